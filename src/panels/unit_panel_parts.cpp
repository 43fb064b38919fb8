/*
 * Helpers shared by the unit panels and pop-ups: the panel origin and master tables taken from the
 * global application, with fallbacks when there is none, the click test, button set-up, frame and
 * text drawing, and lookups from a squadron to its home and from a group slot to its squadron and
 * aircraft record. Where a number is out of range or a record is missing, each lookup gives an
 * empty result (zero condition with found false, empty name, null) rather than failing, so callers
 * test the result before use.
 */
#include "panels/unit_panel_parts.h"

#include <vector>

#include "app/application.h"
#include "app/button.h"
#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/screen_base.h"
#include "app/sprite_sheet.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "state/unit_terms.h"

int32_t panelOrigin() { return theApp && theApp->largeWindow == 1 ? 128 : 0; }

// The empty tables are function statics, built once and kept for the rest of the run.
MasterTables panelMasterTables() {
    static const RateTable kNoRates{};
    static const std::vector<WarshipSpec> kNoShips;
    static const std::vector<AircraftSpec> kNoAircraft;
    if (!theApp) return {kNoRates, kNoShips, kNoAircraft};
    return theApp->masterTables();
}

// True only in the frame of the release: the button was down in the previous frame and is up in
// this one.
bool panelClick() { return leftWasDown && !leftDown; }

void setUpPanelButton(Button& button, SpriteSheet* sheet, int layout, int originX, int originY, bool verticalCells, int32_t state) {
    initButton(&button, sheet, layout, true);
    button.setOrigin(originX, originY);
    button.verticalCells = verticalCells ? 1 : 0;
    button.setState(state);
}

void drawPanelFrame(SpriteSheet* backSheet, int originX, int originY, int titleSourceY) {
    beginFrame();
    drawWideBorder();
    // The frame box covers the 896 x 640 play area from the origin.
    drawFrameBox(backSheet, originX, originY, 896, 640, 0, 0, 64, 64);
    // The 256-wide title cell at x + 320 sits centred in the 896-wide area: (896 - 256) / 2 = 320.
    if (backSheet) backSheet->drawSprite(originX + 320, originY + 8, 0, titleSourceY, 256, 48);
}

void drawPanelText(int x, int y, std::string_view text, int size) {
    // An empty text makes no draw call.
    if (theGraphics && !text.empty()) theGraphics->drawText(x, y, text, 0, size, 255, 255, 255);
}

// homeKind 0 is a carrier: it needs a positive home number and carrier ship id, a fleet of that
// number and the ship in one of its slots. Any other kind is looked up as a base.
HomeCondition squadronHomeCondition(int side, const AirSquadron& squadron) {
    HomeCondition out;
    if (squadron.homeKind == 0) {
        if (squadron.homeNumber <= 0 || squadron.carrierShipId <= 0) return out;
        const Fleet* fleet = fleetByNumber(side, squadron.homeNumber);
        if (!fleet) return out;
        const int slot = findShipSlot(*fleet, squadron.carrierShipId);
        if (slot < 0) return out;
        out = {fleet->shipDamage[slot], fleet->shipFlags[slot], true};
        return out;
    }
    if (const Base* base = baseByNumber(side, squadron.homeNumber)) out = {base->damage, base->flags, true};
    return out;
}

// A carrier's name comes from the master warship record of its ship id, not from the fleet; a
// base's name comes from the base record.
std::string_view squadronHomeName(const MasterTables& master, int side, const AirSquadron& squadron) {
    if (squadron.homeKind == 0) {
        if (squadron.carrierShipId <= 0 || squadron.homeNumber <= 0) return {};
        const WarshipSpec* carrier = warshipEntry(master, squadron.carrierShipId);
        return carrier ? plat::fieldText(carrier->name, sizeof carrier->name) : std::string_view();
    }
    const Base* base = baseByNumber(side, squadron.homeNumber);
    return base ? plat::fieldText(base->name, sizeof base->name) : std::string_view();
}

AirSquadron* squadronOfSlot(int side, const AirGroup& group, int slot) {
    if (slot < 0 || slot >= kSquadronSlots) return nullptr;
    AirSquadron* squadron = squadronInSlot(side, group.squadrons[slot]);
    return squadron && squadron->count > 0 ? squadron : nullptr;
}

// Types index the table directly and 0 is not a type, so a table of size n accepts 1..n-1.
const AircraftSpec* aircraftTypeEntry(const MasterTables& master, int type) {
    if (type <= 0 || static_cast<size_t>(type) >= master.aircraftSpecs.size()) return nullptr;
    return &master.aircraftSpecs[static_cast<size_t>(type)];
}

const WarshipSpec* warshipEntry(const MasterTables& master, int shipId) {
    if (shipId <= 0 || static_cast<size_t>(shipId) >= master.warshipSpecs.size()) return nullptr;
    return &master.warshipSpecs[static_cast<size_t>(shipId)];
}

const AircraftSpec* aircraftEntryOfSlot(const MasterTables& master, int side, const AirGroup& group, int slot) {
    const AirSquadron* squadron = squadronOfSlot(side, group, slot);
    return squadron ? aircraftTypeEntry(master, squadron->aircraftType) : nullptr;
}
