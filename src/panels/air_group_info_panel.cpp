/*
 * Shows one air group read-only: open loads the sheets, buttons, pop-up and an empty quick-view
 * cache, then setGroup picks the group and fills the cache and the per-slot home conditions. Every
 * frame, update checks the close button and moves the squadron pop-up to the slot under the
 * pointer, and draw renders the formation and details boxes from live group data, except for the
 * home conditions, which are taken only in setGroup. close, which the destructor also calls,
 * releases everything that open created.
 */
#include "panels/air_group_info_panel.h"

#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "state/game_state.h"
#include "state/unit_queries.h"

AirGroupInfoPanel::AirGroupInfoPanel(Application* application, MapModeSetter setMapMode)
    : ScreenBase(application), setMapMode_(std::move(setMapMode)) {}

AirGroupInfoPanel::~AirGroupInfoPanel() { close(); }

void AirGroupInfoPanel::open() {
    // Both coordinates take the same panelOrigin value.
    originX = originY = panelOrigin();
    if (!squadronPopup) squadronPopup = std::make_unique<SquadronPopup>(theApp);
    squadronPopup->open();
    // The pop-up stays at this position for every squadron; update only changes which squadron it
    // shows.
    setPopupPosition(*squadronPopup, originX + 16, originY + 336);
    loadSheet(backSheet, "GRP\\KokuJoB0.mvg");
    sheets.load();
    prepareSquadronViews(quickViews, kSquadronSlots);
    setUpPanelButton(closeButton, backSheet.get(), 103, originX, originY, true, Button::Normal);
    hoveredSlot = -1;
}

// Must follow open: takeSquadronHomes fills the quick-view cache that open prepares, and with no
// cache yet it only records the home conditions.
void AirGroupInfoPanel::setGroup(int shownSide, int index) {
    const AirGroup* record = airGroupAt(shownSide, index);
    side = record ? shownSide : -1;
    groupIndex = record ? index : -1;
    // Home damage and flags are captured only here, so the condition labels keep showing these
    // values until setGroup is called again.
    if (record) takeSquadronHomes(panelMasterTables(), side, *record, quickViews.get(), homeDamage, homeFlags);
}

int AirGroupInfoPanel::slotAtPoint(int x, int y) const {
    const AirGroup* record = airGroupAt(side, groupIndex);
    return record ? ::slotAtPoint(side, *record, originX, originY + 64, x, y) : -1;
}

void AirGroupInfoPanel::update() {
    const bool click = panelClick();
    // After a close click the method returns at once, so the hovered slot and the pop-up are not
    // updated in that frame.
    if (closeButton.update(mouseX, mouseY, mouseMoved != 0, click) && click) {
        if (theSound) theSound->playButtonSound(SoundManager::kClickCancel);
        if (setMapMode_) setMapMode_(0);
        return;
    }
    // The formation box sits 64 pixels below the origin, matching the offset that draw uses.
    hoveredSlot = slotAtPoint(mouseX, mouseY);
    if (!squadronPopup) return;
    if (hoveredSlot >= 0)
        squadronPopup->setSquadron(side, groupIndex, hoveredSlot);
    else
        squadronPopup->hide();
}

void AirGroupInfoPanel::draw() {
    if (!theGraphics) return;
    drawPanelFrame(backSheet.get(), originX, originY, 272);
    closeButton.draw(true);
    const AirGroup* record = airGroupAt(side, groupIndex);
    if (record) {
        const MasterTables master = panelMasterTables();
        int rows[kSquadronSlots];
        for (int slot = 0; slot < kSquadronSlots; ++slot) rows[slot] = conditionLabelRow(*record, homeDamage[slot], homeFlags[slot]);
        FormationBoxView box;
        box.x = originX;
        box.y = originY + 64;
        // The formation background row is chosen by the record's own side field: 0 for side 0, and
        // 256 otherwise.
        box.backgroundY = record->side != 0 ? 256 : 0;
        box.hoveredSlot = hoveredSlot;
        box.conditionRow = rows;
        drawFormationBox(sheets, quickViews.get(), master, side, *record, box);

        DetailsBoxView details;
        details.x = originX + 512;
        details.y = originY + 64;
        statusLabelSource(*record, details.statusSourceX, details.statusSourceY);
        const int range = airGroupRange(master, side, groupIndex);
        // Once the status is 6 or more, the first gauge shows the remaining fuel against the
        // range; below that, both bars show the range.
        details.gaugeFirst = record->status >= 6 ? int{record->fuel} : range;
        details.gaugeSecond = range;
        details.flagRow = record->nation;
        drawGroupDetails(sheets, takeGroupFigures(master, side, groupIndex), details);
    }
    // The sprite batch must end before drawAirGroupName draws its text, and the pop-up is drawn
    // only after the scene ends.
    theGraphics->endSprite();
    if (record) drawAirGroupName(side, groupIndex, originX + 536, originY + 76);
    theGraphics->endScene();
    if (squadronPopup) squadronPopup->draw();
    theGraphics->present();
}

// Resetting members that are already empty does nothing, so this is harmless when called from the
// destructor after an earlier close.
void AirGroupInfoPanel::close() {
    squadronPopup.reset();
    backSheet.reset();
    sheets.release();
    quickViews.reset();
}
