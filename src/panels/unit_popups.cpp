/*
 * Two pop-ups drawn over the unit panels, one for a squadron and one for a ship. Both share
 * UnitPopup: a position, a frame drawn as two 432 x 224 halves side by side, and a picture sheet
 * reloaded only when its number changes. open loads the sheets, setSquadron or setShip chooses
 * what to show, hide clears it, and draw always shows the frame but shows contents only when
 * something is chosen. SquadronPopup keeps the records found at setSquadron, while ShipPopup keeps
 * indices and looks the fleet and spec up again on every draw.
 */
#include "panels/unit_popups.h"

#include <cstdio>

#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "panels/unit_panel_parts.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "state/unit_counts.h"

UnitPopup::~UnitPopup() = default;

void setPopupPosition(UnitPopup& popup, int32_t x, int32_t y) {
    popup.x = x;
    popup.y = y;
}

// The same number with a loaded sheet skips the reload. The pattern takes the number, so 12 gives
// ..._012; the path is limited to the 64-byte buffer.
void UnitPopup::showPicture(const char* pattern, int number) {
    if (number == pictureNumber_ && pictureSheet) return;
    char path[64];
    std::snprintf(path, sizeof path, pattern, number);
    loadSheet(pictureSheet, path);
    pictureNumber_ = number;
}

// The halves come from source rows 0 and 224 and together span 864 x 224.
void UnitPopup::drawFrame() const {
    if (!frameSheet) return;
    frameSheet->drawSprite(x, y, 0, 0, 432, 224);
    frameSheet->drawSprite(x + 432, y, 0, 224, 432, 224);
}

namespace {

// Callers check theGraphics before calling.
void beginPopupScene() {
    theGraphics->beginScene();
    theGraphics->setFrameRenderStates();
    theGraphics->beginSprite();
}

// Attack and defence against aircraft, ships and bases, one row each.
void drawCombatValues(int x, int y, const I16 (&attack)[3], const I16 (&defence)[3]) {
    // Rows at y + 159, 179 and 199 for aircraft, ships and bases, with attack at x + 740 and
    // defence at x + 812, two digits each.
    for (int k = 0; k < 3; ++k) {
        drawNumber(2, x + 740, y + 159 + 20 * k, attack[k], 2, false);
        drawNumber(2, x + 812, y + 159 + 20 * k, defence[k], 2, false);
    }
}

}  // namespace

SquadronPopup::~SquadronPopup() = default;

void SquadronPopup::open() {
    loadSheet(frameSheet, "GRP\\KokPop01.mvg");
    loadSheet(categorySheet, "GRP\\Category_a.mvg");
    loadSheet(armamentSheet, "GRP\\Arm.mvg");
    loadSheet(variantSheet, "GRP\\ChangeArm.mvg");
    loadSheet(landingSheet, "GRP\\LandingType.mvg");
    loadSheet(conditionSheet, "GRP\\shipconditon.mvg");
}

void SquadronPopup::setSquadron(int side, int group, int slot) {
    // Negative arguments return at once and leave whatever is shown; a missing group, empty slot
    // or unknown type hides the pop-up.
    if (side < 0 || group < 0 || slot < 0) return;
    const AirGroup* record = airGroupAt(side, group);
    const MasterTables master = panelMasterTables();
    const AirSquadron* shown = record ? squadronOfSlot(side, *record, slot) : nullptr;
    const AircraftSpec* type = shown ? aircraftTypeEntry(master, shown->aircraftType) : nullptr;
    if (!type) {
        hide();
        return;
    }
    squadron = shown;
    aircraft = type;
    showPicture("GRP\\aircraftSV\\aircraftSV_%03d.mvg", aircraft->pictureNo);
    // The home's damage, flags and name are read here and kept, so draw shows them as they were at
    // this call.
    const HomeCondition home = squadronHomeCondition(side, *squadron);
    homeName = squadronHomeName(master, side, *squadron);
    homeDamage = home.damage;
    homeFlags = home.flags;
}

void SquadronPopup::hide() {
    squadron = nullptr;
    aircraft = nullptr;
}

void SquadronPopup::draw() {
    if (!theGraphics) return;
    beginPopupScene();
    drawFrame();
    // The frame is drawn even when nothing is chosen.
    const bool shown = squadron && aircraft;
    if (shown) {
        // The count goes first: the picture, drawn over it, leaves its place clear.
        drawNumber(5, x + 312, y + 8, squadron->count, 3, false);
        if (pictureSheet) pictureSheet->drawSprite(x + 176, y + 8, 0, 0, 512, 128);
        // The category picks a 16-pixel source row: category 2 reads from y 32.
        if (categorySheet) categorySheet->drawSprite(x + 60, y + 145, 0, 16 * aircraft->category, 80, 16);
        drawNumber(2, x + 220, y + 145, aircraft->speed[1], 3, false);
        drawGaugeBars(x + 400, y + 144, aircraft->range, aircraft->range);
        if (landingSheet) {
            if (aircraft->landingMark0) landingSheet->drawSprite(x + 120, y + 199, 0, 0, 48, 16);
            // Both marks share one place, so the second is drawn over the first.
            if (aircraft->landingMark1) landingSheet->drawSprite(x + 120, y + 199, 0, 16, 48, 16);
        }
        if (armamentSheet) armamentSheet->drawSprite(x + 60, y + 172, 0, 16 * aircraft->armament, 48, 16);
        // Variants 1 to 3 sit 92 pixels apart (2 at x + 480, reading source row 32); index 0 is
        // not drawn.
        if (variantSheet)
            for (int m = 1; m <= 3; ++m)
                if (aircraft->variants[m] != 0) variantSheet->drawSprite(x + 388 + 92 * (m - 1), y + 172, 0, 16 * m, 48, 16);
        drawCombatValues(x, y, aircraft->attack, aircraft->defence);
        // Shown only for a damaged home. b picks the carrier rows (0) or the base rows (32). A
        // sunk home shows one mark from row 64 for a carrier and 80 for a base; otherwise the
        // launch and recovery marks sit side by side at x + 488 and x + 568.
        if (homeDamage > 0 && conditionSheet) {
            const int b = squadron->homeKind == 0 ? 0 : 32;
            if (homeDamage == kShipSunk) {
                conditionSheet->drawSprite(x + 488, y + 199, 0, 64 + b / 2, 64, 16);
            } else {
                if (homeFlags & kCannotLaunch) conditionSheet->drawSprite(x + 488, y + 199, 0, b, 64, 16);
                if (homeFlags & kCannotRecover) conditionSheet->drawSprite(x + 568, y + 199, 0, b + 16, 64, 16);
            }
        }
    }
    theGraphics->endSprite();
    // Names are written as text after the sprite batch ends.
    if (shown) {
        drawPanelText(x + 24, y + 7, plat::fieldText(aircraft->name, sizeof aircraft->name), 24);
        drawPanelText(x + 280, y + 199, homeName, 16);
    }
    theGraphics->endScene();
}

ShipPopup::~ShipPopup() = default;

void ShipPopup::open() {
    loadSheet(frameSheet, "GRP\\KanPop01.mvg");
    loadSheet(classSheet, "GRP\\Category_f.mvg");
    loadSheet(damageSheet, "GRP\\break0.mvg");
    loadSheet(flagSheet, "GRP\\break1.mvg");
}

// The ship's spec, its fleet and a slot inside the table must all exist, or the pop-up hides. Only
// the indices are kept.
void ShipPopup::setShip(int shownSide, int fleet, int number, int shipSlot) {
    const WarshipSpec* warship = warshipEntry(panelMasterTables(), number);
    if (!fleetAt(shownSide, fleet) || !warship || shipSlot < 0 || shipSlot >= kShipSlots) {
        hide();
        return;
    }
    side = shownSide;
    fleetIndex = fleet;
    shipNumber = number;
    slot = shipSlot;
    showPicture("GRP\\shipSV\\shipSV_%03d.mvg", warship->pictureNo);
}

// Every index at -1 makes draw's checks fail, so only the frame shows.
void ShipPopup::hide() { side = fleetIndex = shipNumber = slot = -1; }

void ShipPopup::draw() {
    if (!theGraphics) return;
    beginPopupScene();
    drawFrame();
    const MasterTables master = panelMasterTables();
    // The fleet and spec are looked up again on each draw; if either is gone, only the frame
    // shows.
    const Fleet* fleet = fleetAt(side, fleetIndex);
    const WarshipSpec* warship = warshipEntry(master, shipNumber);
    const bool shown = fleet && warship && slot >= 0 && slot < kShipSlots;
    if (shown) {
        if (pictureSheet) pictureSheet->drawSprite(x + 176, y + 8, 0, 0, 512, 128);
        if (classSheet) classSheet->drawSprite(x + 60, y + 145, 0, 16 * warship->shipClass, 80, 16);
        drawNumber(2, x + 220, y + 145, warship->speed[1], 3, false);
        drawNumber(2, x + 284, y + 145, warship->speed[0], 3, false);
        const AircraftCounts aboard = countAircraftOnShip(master, side, fleetIndex, shipNumber, kCountAll);
        // Five aircraft counts: three on row 178 at 184, 384 and 584, and two on row 198 at 184
        // and 384.
        const int at[5][2] = {{184, 178}, {384, 178}, {584, 178}, {184, 198}, {384, 198}};
        for (int c = 0; c < 5; ++c) drawNumber(2, x + at[c][0], y + at[c][1], aboard[static_cast<size_t>(c)], 3, false);
        drawCombatValues(x, y, warship->attack, warship->defence);
        const int damage = fleet->shipDamage[slot], flags = fleet->shipFlags[slot];
        // Damage 1 or more picks a 24-pixel source row: damage 3 reads from y 48.
        if (damage >= 1 && damageSheet) damageSheet->drawSprite(x + 528, y + 8, 0, 24 * (damage - 1), 104, 24);
        if (flagSheet) {
            if (flags & kCannotLaunch) flagSheet->drawSprite(x + 640, y + 8, 0, 0, 104, 24);
            if (flags & kCannotRecover) flagSheet->drawSprite(x + 752, y + 8, 0, 24, 104, 24);
        }
    }
    theGraphics->endSprite();
    if (shown) drawPanelText(x + 24, y + 8, plat::fieldText(warship->name, sizeof warship->name), 24);
    theGraphics->endScene();
}
