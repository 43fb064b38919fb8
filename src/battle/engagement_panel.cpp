// The engagement panel: the battle background, each side's formation with its ships,
// squadrons or base and their marks, the attack and defence values, the count rows before and
// after, the names, the skip button, and the battle strip or message window over them.
#include <algorithm>

#include "app/application.h"
#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "app/sprite_sheet.h"
#include "battle/battle_view.h"
#include "battle/engagement_sequence.h"
#include "panels/message_window.h"
#include "state/game_state.h"
#include "state/unit_queries.h"

using namespace engagement;

namespace {

struct Point {
    int x, y;
};

// The top-left of each side's formation picture before the window origin is added. Side 1 is drawn
// lower and to the right of side 0.
constexpr Point kFormationOrigin[2] = {{0, 64}, {384, 320}};

// The offset of each formation position within the formation picture. It is indexed by position,
// not by slot.
constexpr Point kShipPositions[kShipSlots] = {
    {200, 124}, {216, 132}, {248, 100}, {264, 108}, {160, 150}, {136, 136}, {128, 116}, {136, 96}, {152, 76},
    {192, 68}, {232, 64}, {272, 68}, {304, 78}, {328, 96}, {336, 116}, {328, 136}, {312, 156}, {272, 164},
    {232, 168}, {192, 164}, {112, 184}, {80, 152}, {64, 116}, {80, 80}, {112, 56}, {168, 40}, {232, 32},
    {296, 40}, {352, 48}, {384, 80}, {400, 116}, {384, 152}, {352, 176}, {296, 192}, {232, 200}, {168, 192},
    {64, 192}, {32, 168}, {8, 116}, {32, 64}, {72, 32}, {144, 12}, {232, 2}, {320, 12}, {400, 40},
    {432, 64}, {456, 116}, {432, 168}, {392, 200}, {320, 220}, {232, 230}, {144, 220}};

// The offset of each air-group formation position within the formation picture, indexed by
// position.
constexpr Point kSquadronPositions[kSquadronSlots] = {
    {240, 8}, {184, 36}, {128, 64}, {72, 92}, {16, 120}, {336, 32}, {280, 60}, {224, 88},
    {168, 116}, {112, 144}, {384, 80}, {328, 108}, {272, 136}, {216, 164}, {160, 192}};

// The digit sheet row for each side, so each side's numbers come from its own row.
constexpr int kDigitRow[2] = {122, 138};
// The source x of the arrow cell, taken from the same row as that side's digits.
constexpr int kArrowCellX = 176;

// Count row geometry of a side's fleet or air group.
struct RowLayout {
    Point label;  // row 0; rows are 20 apart
    int cellY;    // row 0's label cell; cells are 18 apart
    int cellWidth;
    int beforeX, arrowX, afterX;  // from the label, one pixel down
    int digits;
};

// Indexed [side][fleet]. Fleet rows use two digits and air-group rows three. Example: side 1 fleet
// row 2 has its label at (8, 490), from the sheet cell at y 140+36=176.
const RowLayout& rowLayout(int side, bool fleet) {
    static const RowLayout layouts[2][2] = {
        {{{592, 72}, 248, 296, 176, 224, 240, 3}, {{648, 72}, 32, 240, 152, 184, 200, 2}},
        {{{8, 470}, 338, 296, 176, 224, 240, 3}, {{8, 450}, 140, 240, 152, 184, 200, 2}},
    };
    return layouts[side][fleet ? 1 : 0];
}

// The caption row in the parts sheet follows the opposing unit's kind. Anything other than a fleet
// or air group uses 446.
int captionY(int otherKind) {
    if (otherKind == kKindFleet) return 428;
    if (otherKind == kKindAirGroup) return 464;
    return 446;
}

// Draws sprites offset by the origin the caller passes (128 in the large window, otherwise 0). A
// null sheet draws nothing.
class PanelPainter {
public:
    explicit PanelPainter(int origin) : origin_(origin) {}

    void cell(SpriteSheet* sheet, Point at, int sx, int sy, int w, int h) const {
        if (sheet) sheet->drawSprite(origin_ + at.x, origin_ + at.y, sx, sy, w, h);
    }
    // Digit d is the 16-pixel cell at x 16*d in the given source row.
    void digit(SpriteSheet* digits, int x, int y, int d, int row) const { cell(digits, {x, y}, 16 * d, row, 16, 16); }
    // Hundreds when above 0, tens when not 0 or the value has hundreds, units always; values
    // beyond the three digits show as 999.
    void threeDigits(SpriteSheet* digits, int x, int y, int value, int row) const {
        const int v = std::clamp(value, 0, 999);
        if (v / 100 > 0) digit(digits, x, y, v / 100, row);
        // Example: 105 draws 1, 0 and 5, while 7 draws only its units digit at x+32, so the
        // numbers stay right-aligned.
        if ((v / 10) % 10 != 0 || v > 99) digit(digits, x + 16, y, (v / 10) % 10, row);
        digit(digits, x + 32, y, v % 10, row);
    }
    // Tens are drawn only when nonzero, and values above 99 show as 99. Example: 7 draws only the
    // units at x+16.
    void twoDigits(SpriteSheet* digits, int x, int y, int value, int row) const {
        const int v = std::clamp(value, 0, 99);
        if (v / 10 > 0) digit(digits, x, y, v / 10, row);
        digit(digits, x + 16, y, v % 10, row);
    }
    int origin() const { return origin_; }

private:
    int origin_;
};

}  // namespace

namespace engagement {

// While side 0 is highlighted or counted up, the new mark shows only on side 0's ships at or
// before the highlight cursor whose damage rose. In the states from kCountSide1 to kCountUpSide1,
// it shows on all of side 0 and on side 1 up to the cursor. The last look shows any damage of 1 or
// more. A cursor of -1 marks none on the side being walked.
bool shipMarkDue(int state, int side, int position, int highlight, int after, int before) {
    if (state == kHighlightSide0 || state == kCountUpSide0) return side == 0 && position <= highlight && after > before;
    if (state >= kCountSide1 && state <= kCountUpSide1) return after > before && (side == 0 || position <= highlight);
    if (state == kLastLook) return after >= 1;
    return false;
}

// Uses the same staging as the ship marks but without the change test. A due squadron shows its
// after count in place of its before count.
bool squadronCountDue(int state, int side, int position, int highlight) {
    if (state == kHighlightSide0 || state == kCountUpSide0) return side == 0 && position <= highlight;
    if (state >= kCountSide1 && state <= kCountUpSide1) return side == 0 || position <= highlight;
    return state == kLastLook;
}

// A base has no positions, so side 1's mark appears for the whole of side 1's stages, once its
// damage rose.
bool baseMarkDue(int state, int side, int after, int before) {
    if (state == kHighlightSide0 || state == kCountUpSide0) return side == 0 && after > before;
    if (state >= kCountSide1 && state <= kCountUpSide1) return after > before;
    if (state == kLastLook) return after >= 1;
    return false;
}

// During a side's count-up, row k appears once frameCount / kCountRowFrames reaches k. At
// frameCount 2*kCountRowFrames, rows 0..2 are shown. Side 1 shows no rows before its count-up, and
// shown rows stay through the last look.
bool countRowDue(int state, int side, int row, int frameCount) {
    if (state < kCountUpSide0 || state > kLastLook) return false;
    if (state < kCountUpSide1 && side != 0) return false;
    if ((state == kCountUpSide0 && side == 0) || (state == kCountUpSide1 && side == 1))
        return frameCount / kCountRowFrames >= row;
    return true;
}

}  // namespace engagement

// The side-1 emblem cell is chosen by its unit's nation, while side 0 always uses the first cell.
// Each side then gets a caption picked by the opponent's kind, plus its attack and defence totals.
void EngagementSequence::drawHeader() const {
    const PanelPainter paint(theApp->largeWindow == 1 ? 128 : 0);
    const UnitRef side1 = unitOf(1);
    paint.cell(partsSheet.get(), {8, 40}, 0, 482, 24, 16);
    paint.cell(partsSheet.get(), {8, 585}, 24 * unitNation(side1.side, side1.kind, side1.index), 482, 24, 16);
    for (int s = 0; s < 2; ++s) {
        const int y = s == 0 ? 39 : 584;
        const int captionRow = captionY(unitOf(1 - s).kind);
        paint.cell(partsSheet.get(), {424, y}, s == 0 ? 0 : 208, captionRow, 104, 18);
        // The values come from the snapshot before the battle, so they stay fixed while the
        // sequence plays.
        paint.threeDigits(digitSheet, 528, y + 1, snapshotBefore.attackPower[s], kDigitRow[s]);
        paint.cell(partsSheet.get(), {674, y}, s == 0 ? 104 : 312, captionRow, 104, 18);
        paint.threeDigits(digitSheet, 778, y + 1, snapshotBefore.defencePower[s], kDigitRow[s]);
    }
}

// Draws the side's formation picture, then its ships, squadrons or base by unit kind, with their
// damage or loss marks. Formation positions, not slots, place each entry.
void EngagementSequence::drawSide(int s) const {
    const PanelPainter paint(theApp->largeWindow == 1 ? 128 : 0);
    const Point f = kFormationOrigin[s];
    paint.cell(formationSheets[s].get(), f, 0, s == 0 ? 0 : 256, 512, 256);
    const UnitRef unit = unitOf(s);
    if (unit.kind == kKindFleet) {
        const Fleet* fleet = fleetAt(unit.side, unit.index);
        if (!fleet) return;
        for (int p = 0; p < kShipSlots; ++p) {
            const int slot = fleet->formation[p] - 1;
            // A position naming an empty slot shows nothing: the slot's sheet may be a picture
            // left from another fleet.
            if (slot < 0 || slot >= kShipSlots || fleet->shipIds[slot] <= 0) continue;
            // Ships sunk before the battle (damage 4) are not drawn. A ship sunk in this battle
            // stays drawn, and its mark comes from row 32*3.
            const int b = snapshotBefore.shipDamage[s][slot], a = snapshotAfter.shipDamage[s][slot];
            if (b >= 4) continue;
            const Point at{f.x + kShipPositions[p].x, f.y + kShipPositions[p].y};
            paint.cell(shipViews[s][slot].get(), at, 0, 0, 48, 24);
            // The mark row is 32*(damage-1), so damage 2 uses the row at y 32. The new mark is
            // drawn at the same spot over the old one once due.
            if (b >= 1) paint.cell(damageSheet.get(), {at.x, at.y - 8}, 0, 32 * (b - 1), 48, 32);
            if (shipMarkDue(state, s, p, highlightIndex, a, b))
                paint.cell(damageSheet.get(), {at.x, at.y - 8}, 0, 32 * (a - 1), 48, 32);
        }
    } else if (unit.kind == kKindAirGroup) {
        const AirGroup* group = airGroupAt(unit.side, unit.index);
        if (!group) return;
        for (int p = 0; p < kSquadronSlots; ++p) {
            const int slot = group->formation[p] - 1;
            if (slot < 0 || slot >= kSquadronSlots || !squadronViews[s][slot]) continue;
            const int b = snapshotBefore.squadronCount[s][slot], a = snapshotAfter.squadronCount[s][slot];
            const bool due = squadronCountDue(state, s, p, highlightIndex);
            // A squadron shows its after count once due, and its before count until then.
            const int n = due ? a : b;
            const Point at{f.x + kSquadronPositions[p].x, f.y + kSquadronPositions[p].y};
            // The picture shows up to three aircraft via row 56*(min(n,3)-1). Example: n 5 uses
            // the third row and also gets the number below.
            if (n > 0) paint.cell(squadronViews[s][slot].get(), at, 0, 56 * (std::min(n, 3) - 1), 96, 56);
            // Above three aircraft, a small label and the count in two digits are drawn over the
            // picture.
            if (n > 3) {
                paint.cell(theApp->numberSheet0.get(), {at.x + 32, at.y + 21}, 0, 138, 24, 11);
                drawNumber(3, paint.origin() + at.x + 40, paint.origin() + at.y + 21, n, 2, false);
            }
            // Loss mark: the first cell when some aircraft remain, the second when the squadron
            // was wiped out.
            if (due && a < b)
                paint.cell(damageSheet.get(), {at.x + 24, at.y + 12}, 48, a > 0 ? 0 : 32, 48, 32);
        }
    } else if (baseViews[s]) {
        // Base marks come from the base damage sheet, row 32*(damage-1), at a fixed spot in the
        // formation picture.
        const int b = snapshotBefore.baseDamage[s], a = snapshotAfter.baseDamage[s];
        paint.cell(baseViews[s].get(), {f.x + 128, f.y + 64}, 0, 0, 256, 128);
        if (b > 0) paint.cell(baseDamageSheet.get(), {f.x + 232, f.y + 112}, 0, 32 * (b - 1), 48, 32);
        if (baseMarkDue(state, s, a, b)) paint.cell(baseDamageSheet.get(), {f.x + 232, f.y + 112}, 0, 32 * (a - 1), 48, 32);
    }
}

// Draws each row's label and before value. The arrow and after value follow only when countRowDue
// allows.
void EngagementSequence::drawCountRows(int s) const {
    const int rows = countRows(s);
    if (rows == 0) return;
    const bool fleet = unitOf(s).kind == kKindFleet;
    const RowLayout& l = rowLayout(s, fleet);
    const PanelPainter paint(theApp->largeWindow == 1 ? 128 : 0);
    // Air-group row k reads aircraft category k. Fleet rows merge ship classes 1 and 2 into row 1,
    // so fleet rows 0..5 read classes 0, 1+2, 3, 4, 5 and 6.
    auto value = [&](const Snapshot& shot, int k) {
        if (!fleet) return shot.aircraftByCategory[s][k];
        if (k == 0) return shot.shipsByClass[s][0];
        if (k == 1) return shot.shipsByClass[s][1] + shot.shipsByClass[s][2];
        return shot.shipsByClass[s][k + 1];
    };
    for (int k = 0; k < rows; ++k) {
        const Point at{l.label.x, l.label.y + 20 * k};
        paint.cell(partsSheet.get(), at, 0, l.cellY + 18 * k, l.cellWidth, 18);
        auto number = [&](int dx, int v) {
            if (l.digits == 3)
                paint.threeDigits(digitSheet, at.x + dx, at.y + 1, v, kDigitRow[s]);
            else
                paint.twoDigits(digitSheet, at.x + dx, at.y + 1, v, kDigitRow[s]);
        };
        number(l.beforeX, value(snapshotBefore, k));
        if (!countRowDue(state, s, k, frameCount)) continue;
        paint.cell(digitSheet, {at.x + l.arrowX, at.y + 1}, kArrowCellX, kDigitRow[s], 16, 16);
        number(l.afterX, value(snapshotAfter, k));
    }
}

// Draws nothing before state 1, or without graphics or the application. One sprite pass draws the
// background, border, header, both sides, count rows and skip button. The names follow as text,
// then the battle view only while a clip plays.
void EngagementSequence::draw() {
    if (state < 1 || !theGraphics || !theApp) return;
    emptyHook();
    theGraphics->beginScene();
    theGraphics->setFrameRenderStates();
    drawScreenBackground();
    theGraphics->beginSprite();
    drawWideBorder();
    drawHeader();
    for (int s = 0; s < 2; ++s) drawSide(s);
    for (int s = 0; s < 2; ++s) drawCountRows(s);
    skipButton.draw(true);
    theGraphics->endSprite();

    const int origin = theApp->largeWindow == 1 ? 128 : 0;
    const UnitRef a = unitOf(0), b = unitOf(1);
    // Side 0's name goes at the top and side 1's at the bottom, each in its own colour.
    theGraphics->drawText(origin + 40, origin + 35, unitDisplayName(a.side, a.kind, a.index), 0, 24, 0, 174, 239);
    theGraphics->drawText(origin + 40, origin + 580, unitDisplayName(b.side, b.kind, b.index), 0, 24, 237, 28, 36);

    if (state == kClip && battleView) {
        theGraphics->beginSprite();
        battleView->drawBattleView();
        theGraphics->endSprite();
    }
    theGraphics->endScene();
    // The message window is drawn after the scene ends, and only while a message is being read.
    if ((state == kReadingBefore || state == kReadingAfter) && messageWindow) messageWindow->draw();
    theGraphics->present();
}
