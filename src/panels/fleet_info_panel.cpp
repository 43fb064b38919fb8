/*
 * Shows one fleet read-only: open loads the sheets and the ship-picture cache, setFleet picks the
 * fleet and fetches its ship pictures and commander face, update follows the close button and the
 * ship under the pointer, and draw paints the ring, the details column and the texts. open must
 * run before setFleet, because setFleet only acquires pictures while the cache exists. The fleet
 * itself is not held; every method looks it up again by side and index. close releases every
 * sheet, the pop-up and the cache, and the destructor calls it.
 */
#include "panels/fleet_info_panel.h"

#include <cstdio>

#include "app/application.h"
#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "state/unit_counts.h"
#include "state/unit_queries.h"

// Top-left corners of the 52 ring places, relative to the formation area at (originX, originY +
// 64); a fleet's formation array tells which ship slot sits at each place.
const int kShipPlaces[kShipSlots][2] = {
    {200, 124}, {216, 132}, {248, 100}, {264, 108}, {160, 150}, {136, 136}, {128, 116}, {136, 96},  {152, 76},
    {192, 68},  {232, 64},  {272, 68},  {304, 78},  {328, 96},  {336, 116}, {328, 136}, {312, 156}, {272, 164},
    {232, 168}, {192, 164}, {112, 184}, {80, 152},  {64, 116},  {80, 80},   {112, 56},  {168, 40},  {232, 32},
    {296, 40},  {352, 48},  {384, 80},  {400, 116}, {384, 152}, {352, 176}, {296, 192}, {232, 200}, {168, 192},
    {64, 192},  {32, 168},  {8, 116},   {32, 64},   {72, 32},   {144, 12},  {232, 2},   {320, 12},  {400, 40},
    {432, 64},  {456, 116}, {432, 168}, {392, 200}, {320, 220}, {232, 230}, {144, 220},
};

namespace {

// The ship slot that ring place p names when it holds a ship, else -1.
int shipSlotOfPlace(const Fleet& fleet, int place) {
    // The formation stores slot + 1, so 0 marks an empty place; a place holding 3 names slot 2,
    // which still needs a positive ship id to count.
    const int slot = fleet.formation[place] - 1;
    return slot >= 0 && slot < kShipSlots && fleet.shipIds[slot] > 0 ? slot : -1;
}

}  // namespace

FleetInfoPanel::FleetInfoPanel(Application* application, MapModeSetter setMapMode)
    : ScreenBase(application), setMapMode_(std::move(setMapMode)) {}

FleetInfoPanel::~FleetInfoPanel() { close(); }

void FleetInfoPanel::open() {
    originX = originY = panelOrigin();
    if (!shipPopup) shipPopup = std::make_unique<ShipPopup>(theApp);
    shipPopup->open();
    loadSheet(backSheet, "GRP\\KanJhoB0.mvg");
    loadSheet(detailsSheet, "GRP\\KanJhoB1.mvg");
    loadSheet(formationSheet, "GRP\\form_f.mvg");
    loadSheet(selectionSheet, "GRP\\SelcQship.mvg");
    loadSheet(damageSheet, "GRP\\Damage.mvg");
    loadSheet(orderSheet, "GRP\\Action_f.mvg");
    loadSheet(flagSheet, "GRP\\Flag.mvg");
    // A reopened panel keeps its cache object and only drops the pictures held for the previous
    // fleet; a new cache holds one entry per ship slot.
    if (quickViews) {
        quickViews->releaseAll();
    } else {
        quickViews = std::make_unique<QuickViewCache>(kShipSlots);
        quickViews->setGraphics(theGraphics);
        quickViews->setFolder("GRP\\shipQV\\");
        quickViews->setPattern("shipQV_%03d.mvg");
    }
    setUpPanelButton(closeButton, backSheet.get(), 96, originX, originY, true, Button::Normal);
    setPopupPosition(*shipPopup, originX + 16, originY + 336);
    hoveredShipSlot = -1;
}

const CharacterRecord* FleetInfoPanel::commander() const {
    const Fleet* fleet = fleetAt(side, fleetIndex);
    // The commander id indexes the application's character table directly, so ids of 0 and below,
    // ids at or past its size, or no application give null.
    if (!fleet || fleet->commander <= 0 || !theApp || static_cast<size_t>(fleet->commander) >= theApp->characters.size()) return nullptr;
    return &theApp->characters[static_cast<size_t>(fleet->commander)];
}

void FleetInfoPanel::setFleet(int shownSide, int index) {
    const Fleet* fleet = fleetAt(shownSide, index);
    side = fleet ? shownSide : -1;
    fleetIndex = fleet ? index : -1;
    // An unknown fleet leaves side and index at -1, so update, draw and shipSlotAtPoint all find
    // no fleet.
    if (!fleet) return;
    const MasterTables master = panelMasterTables();
    // Each ship's picture is acquired by its picture number so that draw can fetch it with get;
    // slots with no warship entry are skipped.
    for (int slot = 0; slot < kShipSlots; ++slot)
        if (const WarshipSpec* warship = warshipEntry(master, fleet->shipIds[slot]); warship && quickViews) quickViews->acquire(warship->pictureNo);
    if (const CharacterRecord* c = commander()) {
        char path[64];
        std::snprintf(path, sizeof path, "GRP\\face\\faceS_%03d.mvg", int{c->smallFace});
        loadSheet(faceSheet, path);
    } else {
        faceSheet.reset();  // the last fleet's commander must not show
    }
}

int FleetInfoPanel::shipSlotAtPoint(int x, int y) const {
    const Fleet* fleet = fleetAt(side, fleetIndex);
    if (!fleet) return -1;
    const int fx = originX, fy = originY + 64;
    // Places are tried from last to first because draw paints them in ascending order, so the
    // picture on top wins where two overlap; both edges count as inside, and an empty place under
    // the point does not end the search.
    for (int p = kShipSlots - 1; p >= 0; --p) {
        const int left = fx + kShipPlaces[p][0], top = fy + kShipPlaces[p][1];
        if (x < left || x > left + kShipPictureWidth || y < top || y > top + kShipPictureHeight) continue;
        const int slot = shipSlotOfPlace(*fleet, p);
        if (slot >= 0) return slot;
    }
    return -1;
}

void FleetInfoPanel::update() {
    const bool click = panelClick();
    // A close click plays the cancel sound, hands mode 0 to the map and returns before the hovered
    // ship is updated.
    if (closeButton.update(mouseX, mouseY, mouseMoved != 0, click) && click) {
        if (theSound) theSound->playButtonSound(SoundManager::kClickCancel);
        if (setMapMode_) setMapMode_(0);
        return;
    }
    hoveredShipSlot = shipSlotAtPoint(mouseX, mouseY);
    if (!shipPopup) return;
    const Fleet* fleet = fleetAt(side, fleetIndex);
    // The pop-up follows the ship under the pointer and hides when the pointer is over no ship.
    if (fleet && hoveredShipSlot >= 0 && fleet->shipIds[hoveredShipSlot] > 0)
        shipPopup->setShip(side, fleetIndex, fleet->shipIds[hoveredShipSlot], hoveredShipSlot);
    else
        shipPopup->hide();
}

void FleetInfoPanel::drawDetails(const Fleet& fleet) {
    const MasterTables master = panelMasterTables();
    const int bx = originX + 512, by = originY + 64;
    if (detailsSheet) detailsSheet->drawSprite(bx, by, 0, 0, 384, 265);
    if (faceSheet) faceSheet->drawSprite(bx, by + 80, 0, 0, 80, 80);
    drawNumber(2, bx + 68, by + 199, fleetSpeed(master, side, fleetIndex, 1), 3, false);
    drawNumber(2, bx + 132, by + 199, fleetSpeed(master, side, fleetIndex, 0), 3, false);
    const int kinds[3] = {kTargetAircraft, kTargetShips, kTargetBases};
    for (int row = 0; row < 3; ++row) {
        drawNumber(2, bx + 268, by + 211 + 18 * row, fleetAttackPower(master, side, fleetIndex, kinds[row]), 3, false);
        drawNumber(2, bx + 332, by + 211 + 18 * row, fleetDefencePower(master, side, fleetIndex, kinds[row]), 3, false);
    }
    const AircraftCounts aircraft = countAircraftOnFleet(master, side, fleetIndex, kCountAll);
    const int at[5][2] = {{224, 71}, {280, 71}, {336, 71}, {280, 87}, {336, 87}};
    for (int c = 0; c < 5; ++c) drawNumber(2, bx + at[c][0], by + at[c][1], aircraft[static_cast<size_t>(c)], 4, false);
    const ShipCounts ships = fleetComposition(master, side, fleetIndex);
    // Seven ship kinds fill five rows: kinds 1 and 2 share the second row, kinds 3 and 4 the
    // third.
    const int32_t rows[5] = {ships[0], ships[1] + ships[2], ships[3] + ships[4], ships[5], ships[6]};
    for (int r = 0; r < 5; ++r) drawNumber(2, bx + 352, by + 109 + 16 * r, rows[r], 2, false);
    // The order row lies order + 1 cells of 16 down, so order -1 takes the first row; the flag row
    // is the nation times 32.
    if (orderSheet) orderSheet->drawSprite(bx + 92, by + 175, 0, 16 * (fleet.order + 1), 64, 16);
    if (flagSheet) flagSheet->drawSprite(bx - 42, by + 9, 0, 32 * fleet.nation, 42, 32);
}

void FleetInfoPanel::draw() {
    if (!theGraphics) return;
    drawPanelFrame(backSheet.get(), originX, originY, 272);
    closeButton.draw(true);
    const Fleet* fleet = fleetAt(side, fleetIndex);
    if (fleet) {
        const int fx = originX, fy = originY + 64;
        // Side 0 takes the upper half of the formation picture and every other side the lower half
        // at y 256.
        if (formationSheet) formationSheet->drawSprite(fx, fy, 0, side != 0 ? 256 : 0, 512, 256);
        const MasterTables master = panelMasterTables();
        for (int p = 0; p < kShipSlots; ++p) {
            const int slot = shipSlotOfPlace(*fleet, p);
            if (slot < 0) continue;
            const int px = fx + kShipPlaces[p][0], py = fy + kShipPlaces[p][1];
            const WarshipSpec* warship = warshipEntry(master, fleet->shipIds[slot]);
            if (SpriteSheet* picture = warship && quickViews ? quickViews->get(warship->pictureNo) : nullptr)
                picture->drawSprite(px, py, 0, 0, kShipPictureWidth, kShipPictureHeight);
            const int damage = fleet->shipDamage[slot];
            // Damage 1 takes the first 32-pixel row of the damage sheet, damage 2 the second;
            // damage 0 or below draws no mark.
            if (damage > 0 && damageSheet) damageSheet->drawSprite(px, py - 8, 0, 32 * (damage - 1), 48, 32);
            if (slot == hoveredShipSlot && selectionSheet) selectionSheet->drawSprite(px, py, 0, 0, kShipPictureWidth, kShipPictureHeight);
        }
        drawDetails(*fleet);
    }
    // Sprites end before the name texts are drawn, and the pop-up is drawn after the scene ends
    // and before the frame is presented.
    theGraphics->endSprite();
    if (fleet) {
        const int bx = originX + 512, by = originY + 64;
        drawPanelText(bx + 24, by + 11, plat::fieldText(fleet->name, sizeof fleet->name), 24);
        if (const CharacterRecord* c = commander()) drawPanelText(bx + 144, by + 46, plat::fieldText(c->name, sizeof c->name), 16);
    }
    theGraphics->endScene();
    if (shipPopup) shipPopup->draw();
    theGraphics->present();
}

void FleetInfoPanel::close() {
    shipPopup.reset();
    backSheet.reset();
    detailsSheet.reset();
    formationSheet.reset();
    selectionSheet.reset();
    faceSheet.reset();
    damageSheet.reset();
    orderSheet.reset();
    flagSheet.reset();
    quickViews.reset();
}
