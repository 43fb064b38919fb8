/*
 * Draws the map's hover windows for fleets, air groups and bases, and works out where such a
 * window goes beside a unit. Each subclass's open loads two frame pictures and a label picture
 * through loadPictures, show records the unit and, for fleets and air groups, how much of it the
 * viewer may see, and draw looks the unit up again by side and index. The MapTooltip helpers all
 * work from the recorded corner: beginWindow opens the scene and draws the frame, figures and
 * marks are placed relative to it, and endWindow draws the title after the sprites end. Below full
 * information the figures show a hidden mark instead of digits.
 */
#include "panels/map_tooltips.h"

#include <algorithm>
#include <cstdio>

#include "app/application.h"
#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "app/sprite_sheet.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "state/map_scroll.h"
#include "state/unit_counts.h"
#include "state/unit_queries.h"

// Width and height of each kind of window, picked in placeTooltip by the kind clamped to 0..2.
const TooltipSize tooltipSizes[3] = {{224, 256}, {224, 240}, {224, 216}};

namespace {

constexpr int kFigureFont = 2;
constexpr int kLabelWidth = 64, kLabelHeight = 16;
// Rows of the attack and defence figures: against aircraft, ships, bases.
constexpr int kCombatRowKinds[3] = {kTargetAircraft, kTargetShips, kTargetBases};
constexpr int kAttackX = 96, kDefenceX = 168, kCombatRowStep = 18;

MasterTables masterTables() {
    // Without an application the figures are computed against these empty tables.
    static const RateTable noRates{};
    static const std::vector<WarshipSpec> noShips;
    static const std::vector<AircraftSpec> noAircraft;
    if (!theApp) return {noRates, noShips, noAircraft};
    return theApp->masterTables();
}

// Source x of a fleet order's label; -1 for an order that has none.
int orderLabelX(int order) {
    switch (order) {
    case -1:
    // Order -1 shares the label column of order 0.
    case 0: return 16;
    case 1: return 8;
    case 2: return 0;
    default: return -1;
    }
}

// Source x of an air-group mission's label; -1 for a mission that has none.
int missionLabelX(int mission) {
    // Missions -1 to 5 take the column at x 16 and mission 6 the one at x 0.
    if (mission < -1 || mission > 6) return -1;
    return mission == 6 ? 0 : 16;
}

}  // namespace

TooltipPosition placeTooltip(int kind, int32_t unitX, int32_t unitY, int32_t largeWindow) {
    const TooltipSize size = tooltipSizes[std::clamp(kind, 0, 2)];
    const int32_t extra = largeWindow == 1 ? kLargeWindowViewExtra : 0;
    const int32_t viewWidth = mapViewLayout.width + extra, viewBottom = mapViewLayout.y + mapViewLayout.height + extra;
    const int32_t half = 32;  // half an icon
    // The window starts half an icon right of and above the unit; in a view 800 wide, a window 224
    // wide for a unit at x 600 would end at 856, so it flips to 600 - 32 - 224 = 344, left of the
    // unit. A window running past the bottom moves up to end on it, and the clamps keep it off the
    // left edge and below the view's top.
    TooltipPosition p{unitX + half, unitY - half};
    if (p.x + size.width > viewWidth) p.x = unitX - half - size.width;
    if (p.y + size.height > viewBottom) p.y = viewBottom - size.height;
    p.x = std::max(p.x, 0);
    p.y = std::max(p.y, int32_t{mapViewLayout.y});
    return p;
}

MapTooltip::MapTooltip(Application* application) : ScreenBase(application) {}

MapTooltip::~MapTooltip() = default;

void MapTooltip::loadPictures(int firstFrame, const char* labelPicture) {
    for (int s = 0; s < 2; ++s) {
        char name[32];
        // Frame pictures firstFrame and firstFrame + 1 are named with two digits; the first serves
        // side 0 and the second every other side.
        std::snprintf(name, sizeof name, "GRP\\PopWin%02d.mvg", firstFrame + s);
        loadSheet(frameSheets[s], name);
    }
    // The digit sheet is the application's and only borrowed here; the label sheet is owned.
    digitSheet = theApp ? theApp->numberSheet0.get() : nullptr;
    loadSheet(labelSheet, labelPicture);
}

void MapTooltip::place(int32_t atX, int32_t atY, int32_t unitSide, int32_t unitIndex) {
    x = atX;
    y = atY;
    side = unitSide;
    index = unitIndex;
}

void MapTooltip::beginWindow() {
    theGraphics->beginScene();
    theGraphics->setFrameRenderStates();
    theGraphics->beginSprite();
    if (SpriteSheet* frame = frameSheets[side == 0 ? 0 : 1].get()) frame->drawSprite(x, y, 0, 0, 224, 256);
}

void MapTooltip::endWindow(const std::string& title) {
    theGraphics->endSprite();
    // The title is drawn as text after the sprite batch ends, 16 right and 4 down of the corner.
    theGraphics->drawText(x + 16, y + 4, title, 0, 16, 255, 255, 255);
    theGraphics->endScene();
}

void MapTooltip::drawHiddenMark(int32_t atX, int32_t atY) {
    if (digitSheet) digitSheet->drawSprite(x + atX, y + atY, 48, 48, 16, 16);
}

void MapTooltip::drawFigure(int32_t atX, int32_t atY, int64_t value, int digits, bool masked) {
    if (masked)
        drawHiddenMark(atX + (digits > 2 ? 8 : 0), atY);
    else
        drawNumber(kFigureFont, x + atX, y + atY, value, digits, false);
}

void MapTooltip::drawHeadRow(bool masked, int speed, int labelX, int labelValue) {
    // The speed's mark keeps the field's left edge.
    if (masked)
        drawHiddenMark(48, 26);
    else
        drawFigure(48, 26, speed, 3, false);
    // For any side but 0 the label is hidden whatever the information level; for side 0 its row
    // lies value + 1 cells of 16 down, so value -1 takes the first row.
    if (side != 0)
        drawHiddenMark(152, 26);
    else if (labelX >= 0 && labelSheet)
        labelSheet->drawSprite(x + 152, y + 26, labelX, (labelValue + 1) * kLabelHeight, kLabelWidth, kLabelHeight);
}

void MapTooltip::drawCombatRows(int top, const CombatFigures& figures, bool masked) {
    for (int r = 0; r < 3; ++r) {
        const int rowY = top + kCombatRowStep * r;
        drawFigure(kAttackX, rowY, figures[r].attack, 3, masked);
        drawFigure(kDefenceX, rowY, figures[r].defence, 3, masked);
    }
}

FleetTooltip::FleetTooltip(Application* application) : MapTooltip(application) {}

void FleetTooltip::open() { loadPictures(0, "GRP\\Action_f.mvg"); }

void FleetTooltip::show(int32_t atX, int32_t atY, int32_t unitSide, int32_t unitIndex) {
    place(atX, atY, unitSide, unitIndex);
    // Side 0 always sees everything; another side's fleet takes its level from
    // fleetInformationLevel.
    informationLevel = unitSide == 0 ? kFullInformationLevel : fleetInformationLevel(unitSide, unitIndex);
}

void FleetTooltip::draw() {
    const Fleet* fleet = index >= 0 ? fleetAt(side, index) : nullptr;
    if (!fleet || !theGraphics) return;
    const MasterTables master = masterTables();
    const bool masked = informationLevel < kFullInformationLevel;
    beginWindow();
    drawHeadRow(masked, fleetSpeed(master, side, index, 1), orderLabelX(fleet->order), fleet->order);
    const AircraftCounts aircraft = countAircraftOnFleet(master, side, index, kCountAll);
    const int aircraftAt[5][2] = {{64, 48}, {120, 48}, {176, 48}, {120, 64}, {176, 64}};
    for (int k = 0; k < 5; ++k) drawFigure(aircraftAt[k][0], aircraftAt[k][1], aircraft[k], 4, masked);
    const ShipCounts ships = fleetComposition(master, side, index);
    const int shipRows[5] = {ships[0], ships[1] + ships[2], ships[3] + ships[4], ships[5], ships[6]};
    for (int r = 0; r < 5; ++r) drawFigure(192, 88 + 16 * r, shipRows[r], 2, masked);
    CombatFigures combat;
    for (int r = 0; r < 3; ++r)
        combat[r] = {fleetAttackPower(master, side, index, kCombatRowKinds[r]), fleetDefencePower(master, side, index, kCombatRowKinds[r])};
    drawCombatRows(195, combat, masked);
    endWindow(std::string(plat::fieldText(fleet->name, sizeof fleet->name)));
}

AirGroupTooltip::AirGroupTooltip(Application* application) : MapTooltip(application) {}

void AirGroupTooltip::open() { loadPictures(2, "GRP\\Action_a.mvg"); }

void AirGroupTooltip::show(int32_t atX, int32_t atY, int32_t unitSide, int32_t unitIndex) {
    place(atX, atY, unitSide, unitIndex);
    const AirGroup* group = unitSide == 0 ? nullptr : airGroupAt(unitSide, unitIndex);
    // An air group of another side that cannot be found counts as level 0.
    informationLevel = unitSide == 0 ? kFullInformationLevel : group ? int32_t{group->informationLevel} : 0;
}

void AirGroupTooltip::draw() {
    const AirGroup* group = index >= 0 ? airGroupAt(side, index) : nullptr;
    if (!group || !theGraphics) return;
    const MasterTables master = masterTables();
    const bool masked = informationLevel < kFullInformationLevel;
    beginWindow();
    drawHeadRow(masked, airGroupSpeed(master, side, index, 1), missionLabelX(group->mission), group->mission);
    // What fuel is left shows at every information level.
    drawGaugeBars(x + 85, y + 46, group->fuel, airGroupRange(master, side, index));
    const AircraftCounts aircraft = airGroupComposition(master, side, index);
    for (int k = 0; k < 5; ++k) drawFigure(176, 72 + 16 * k, aircraft[k], 4, masked);
    CombatFigures combat;
    for (int r = 0; r < 3; ++r)
        combat[r] = {airGroupAttackPower(master, side, index, kCombatRowKinds[r]), airGroupDefencePower(master, side, index, kCombatRowKinds[r])};
    drawCombatRows(179, combat, masked);
    endWindow(airGroupTitle(*group));
}

BaseTooltip::BaseTooltip(Application* application) : MapTooltip(application) {}

void BaseTooltip::open() { loadPictures(4, "GRP\\Condition.mvg"); }

// Bases record no information level, and their draw masks nothing.
void BaseTooltip::show(int32_t atX, int32_t atY, int32_t unitSide, int32_t unitIndex) { place(atX, atY, unitSide, unitIndex); }

void BaseTooltip::draw() {
    const Base* base = index >= 0 ? baseAt(side, index) : nullptr;
    if (!base || !theGraphics) return;
    const MasterTables master = masterTables();
    beginWindow();
    // Both the condition label and the status cell need the digit sheet; the cell comes from x 0
    // below damage 3 and from x 80 at 3 and above.
    if (digitSheet) {
        // Damage 0 to 4 have a condition label; any other value shows none.
        if (labelSheet && base->damage >= 0 && base->damage <= 4)
            labelSheet->drawSprite(x + 64, y + 26, 0, kLabelHeight * base->damage, kLabelWidth, kLabelHeight);
        digitSheet->drawSprite(x + 128, y + 26, base->damage < 3 ? 0 : 80, 64, 80, 16);
    }
    const AircraftCounts aircraft = countAircraftAtBase(master, side, index, kCountAll);
    for (int k = 0; k < 5; ++k) drawFigure(176, 48 + 16 * k, aircraft[k], 4, false);
    CombatFigures combat;
    for (int r = 0; r < 3; ++r)
        combat[r] = {baseAttackPower(side, index, kCombatRowKinds[r]), baseDefencePower(side, index, kCombatRowKinds[r])};
    drawCombatRows(155, combat, false);
    endWindow(std::string(plat::fieldText(base->name, sizeof base->name)));
}
