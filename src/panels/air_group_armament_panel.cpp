/*
 * Runs the panel where the player picks one of three armament modes for an air group. open loads
 * the sheets, buttons and views, and setGroup then snapshots the group and its squadrons. Each
 * mode click restores that snapshot first, then switches every squadron whose aircraft entry has a
 * type for the mode, so modes never stack. Cancel writes the snapshot back and OK keeps the
 * changes; both set the map mode to 0. Each mode's rearm time is the longest over the squadrons,
 * measured against the snapshot.
 */
#include "panels/air_group_armament_panel.h"

#include <algorithm>

#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "state/game_state.h"
#include "state/unit_queries.h"

namespace {

// These are the x offsets of the three mode columns; each column's rearm time is drawn 168 and 192
// pixels further right.
constexpr int kModeColumns[3] = {16, 232, 448};
constexpr int kModeButtonLayouts[3] = {114, 115, 116};
constexpr int16_t kStatusRearming = 2;
constexpr int16_t kServiceMaintenance = 1;
constexpr int16_t kServiceRearmOrdered = 2;

// The type of the entry's variant for the mode; 0 when it names none in the table.
int namedVariant(const MasterTables& master, const AircraftSpec& entry, int mode) {
    // A mode outside 0 to 3, or a variant naming no table entry, gives 0, which the callers take
    // as no type.
    return mode >= 0 && mode < 4 && aircraftTypeEntry(master, entry.variants[mode]) ? int{entry.variants[mode]} : 0;
}

}  // namespace

int armamentVariant(const MasterTables& master, const AircraftSpec& entry, int mode) {
    // Falls back to the mode-1 variant and then the mode-0 variant, so an entry with no mode-3
    // type takes its mode-1 type for mode 3. The result is 0 when none of these names an entry.
    if (const int t = namedVariant(master, entry, mode)) return t;
    if (const int t = namedVariant(master, entry, 1)) return t;
    return namedVariant(master, entry, 0);
}

AirGroupArmamentPanel::AirGroupArmamentPanel(Application* application, MapModeSetter setMapMode)
    : ScreenBase(application), setMapMode_(std::move(setMapMode)) {}

AirGroupArmamentPanel::~AirGroupArmamentPanel() { close(); }

AirGroup* AirGroupArmamentPanel::group() const { return airGroupAt(side, groupIndex); }

void AirGroupArmamentPanel::open() {
    // The panel is placed at the same offset on both axes.
    originX = originY = panelOrigin();
    if (!squadronPopup) squadronPopup = std::make_unique<SquadronPopup>(theApp);
    squadronPopup->open();
    setPopupPosition(*squadronPopup, originX + 16, originY + 344);
    loadSheet(backSheet, "GRP\\KokShuB0.mvg");
    loadSheet(modeSheet, "GRP\\KokShuB1.mvg");
    sheets.load();
    prepareSquadronViews(quickViews, kSquadronSlots);
    setUpPanelButton(okButton, backSheet.get(), 111, originX, originY, true, Button::Normal);
    setUpPanelButton(cancelButton, backSheet.get(), 112, originX, originY, true, Button::Normal);
    for (int m = 0; m < 3; ++m) setUpPanelButton(modeButtons[m], modeSheet.get(), kModeButtonLayouts[m], originX, originY, true, Button::Normal);
    // -1 means no slot is under the mouse.
    hoveredSlot = -1;
}

void AirGroupArmamentPanel::setGroup(int shownSide, int index) {
    const AirGroup* record = airGroupAt(shownSide, index);
    // An unknown group leaves side and groupIndex at -1 and empty snapshots.
    side = record ? shownSide : -1;
    groupIndex = record ? index : -1;
    // This snapshot is what cancel writes back and what every mode click starts from.
    savedGroup = record ? *record : AirGroup{};
    const MasterTables master = panelMasterTables();
    openingFigures = takeGroupFigures(master, side, groupIndex);
    for (int slot = 0; slot < kSquadronSlots; ++slot) {
        const AirSquadron* squadron = record ? squadronOfSlot(side, *record, slot) : nullptr;
        // restoreSaved skips slots whose saved count is not above zero.
        savedSquadrons[slot] = squadron ? *squadron : AirSquadron{};
    }
    if (quickViews) quickViews->releaseAll();
    if (record) takeSquadronHomes(master, side, *record, quickViews.get(), homeDamage, homeFlags);
    refreshModeButtons();
    // This runs after the snapshot is taken, because the times compare against the saved
    // squadrons.
    computeRearmTimes();
}

bool AirGroupArmamentPanel::canUseArmamentMode(int mode) const {
    const AirGroup* record = group();
    // Only modes 1 to 3 exist; a single squadron with a type for the mode is enough to enable it.
    if (!record || mode < 1 || mode > 3) return false;
    const MasterTables master = panelMasterTables();
    for (int slot = 0; slot < kSquadronSlots; ++slot)
        if (const AircraftSpec* entry = aircraftEntryOfSlot(master, side, *record, slot); entry && namedVariant(master, *entry, mode))
            return true;
    return false;
}

void AirGroupArmamentPanel::refreshModeButtons() {
    const AirGroup* record = group();
    for (int m = 1; m <= 3; ++m) {
        Button& b = modeButtons[m - 1];
        // The group's current mode shows as selected whether or not any squadron has a type for
        // it.
        if (record && record->armamentMode == m)
            b.setState(Button::Selected);
        else
            b.setState(canUseArmamentMode(m) ? Button::Normal : Button::Disabled);
    }
}

void AirGroupArmamentPanel::computeRearmTimes() {
    const AirGroup* record = group();
    const MasterTables master = panelMasterTables();
    for (int m = 1; m <= 3; ++m) {
        int32_t longest = 0;
        for (int slot = 0; record && slot < kSquadronSlots; ++slot) {
            const AircraftSpec* entry = aircraftEntryOfSlot(master, side, *record, slot);
            if (!entry) continue;
            const AirSquadron& saved = savedSquadrons[slot];
            const int type = armamentVariant(master, *entry, m);
            const AircraftSpec* armed = aircraftTypeEntry(master, type);
            // A squadron that would change type needs its entry's unload time plus the new type's
            // arm time; one that keeps its saved type shows its saved service time. Unload 20 and
            // arm 45 give 65 minutes, drawn as 01 and 05.
            const int32_t minutes = armed && type != saved.aircraftType ? entry->unloadMinutes + armed->armMinutes : int32_t{saved.serviceMinutes};
            longest = std::max(longest, minutes);
        }
        rearmMinutes[m - 1] = longest;
    }
}

void AirGroupArmamentPanel::restoreSaved() {
    AirGroup* record = group();
    if (!record) return;
    *record = savedGroup;
    for (int slot = 0; slot < kSquadronSlots; ++slot) {
        if (savedSquadrons[slot].count <= 0) continue;  // the slot had no squadron at opening
        if (AirSquadron* squadron = squadronOfSlot(side, *record, slot)) *squadron = savedSquadrons[slot];
    }
}

void AirGroupArmamentPanel::retakeQuickViews() {
    const AirGroup* record = group();
    if (!quickViews || !record) return;
    // The new types may show other pictures; take the views of the types the squadrons have now.
    quickViews->releaseAll();
    acquireSquadronViews(quickViews.get(), panelMasterTables(), side, *record);
}

void AirGroupArmamentPanel::applyArmamentMode(int mode) {
    AirGroup* record = group();
    if (!record) return;
    // Restoring first makes every mode start from the opening state, so clicking mode 2 and then
    // mode 3 ends as mode 3 alone would.
    restoreSaved();
    record->armamentMode = static_cast<int16_t>(mode);
    const MasterTables master = panelMasterTables();
    for (int slot = 0; slot < kSquadronSlots; ++slot) {
        AirSquadron* squadron = squadronOfSlot(side, *record, slot);
        const AircraftSpec* entry = squadron ? aircraftTypeEntry(master, squadron->aircraftType) : nullptr;
        if (!entry) continue;
        const int type = armamentVariant(master, *entry, mode);
        const AircraftSpec* armed = aircraftTypeEntry(master, type);
        const int savedType = savedSquadrons[slot].aircraftType;
        if (!armed || type == savedType) continue;  // no type for the mode: the squadron keeps its own
        squadron->aircraftType = static_cast<int16_t>(type);
        // The snapshot's type is recorded as the previous type.
        squadron->previousAircraftType = static_cast<int16_t>(savedType);
        const int arming = armed->armMinutes + entry->unloadMinutes;
        // Maintenance under way gets the arming time added to what is left: 30 left plus 65 gives
        // 95. Any other service is replaced by the arming time.
        if (squadron->serviceKind == kServiceMaintenance)
            squadron->serviceMinutes = static_cast<int16_t>(squadron->serviceMinutes + arming);
        else
            squadron->serviceMinutes = static_cast<int16_t>(arming);
        squadron->serviceBusy = 1;
        squadron->serviceKind = kServiceRearmOrdered;
        // Any changed squadron puts the group into status 2.
        record->status = kStatusRearming;
    }
    retakeQuickViews();
}

int AirGroupArmamentPanel::slotAtPoint(int x, int y) const {
    const AirGroup* record = group();
    // Slot rows start 64 pixels below the origin, where the formation box is drawn.
    return record ? ::slotAtPoint(side, *record, originX, originY + 64, x, y) : -1;
}

void AirGroupArmamentPanel::update() {
    const bool click = panelClick();
    const bool moved = mouseMoved != 0;
    for (int m = 1; m <= 3; ++m) {
        if (!(modeButtons[m - 1].update(mouseX, mouseY, moved, click) && click)) continue;
        if (theSound) theSound->playButtonSound(SoundManager::kClickOk);
        applyArmamentMode(m);
        refreshModeButtons();
    }
    if (cancelButton.update(mouseX, mouseY, moved, click) && click) {
        if (theSound) theSound->playButtonSound(SoundManager::kClickCancel);
        // The snapshot is restored first and the views are taken afterwards, since the restored
        // types may show other pictures.
        restoreSaved();
        retakeQuickViews();
        if (setMapMode_) setMapMode_(0);
    }
    if (okButton.update(mouseX, mouseY, moved, click) && click) {
        if (theSound) theSound->playButtonSound(SoundManager::kClickOk);
        if (setMapMode_) setMapMode_(0);
    }
    // The popup follows the slot under the mouse and hides when there is none.
    hoveredSlot = slotAtPoint(mouseX, mouseY);
    if (!squadronPopup) return;
    if (hoveredSlot >= 0) {
        setPopupPosition(*squadronPopup, originX + 16, originY + 344);
        squadronPopup->setSquadron(side, groupIndex, hoveredSlot);
    } else {
        squadronPopup->hide();
    }
}

void AirGroupArmamentPanel::draw() {
    if (!theGraphics) return;
    drawPanelFrame(backSheet.get(), originX, originY, 416);
    okButton.draw(true);
    cancelButton.draw(true);
    // This closes a sprite batch begun before draw is called; each box below then gets its own
    // batch.
    theGraphics->endSprite();

    const AirGroup* record = group();
    const MasterTables master = panelMasterTables();
    if (record) {
        theGraphics->beginSprite();
        int rows[kSquadronSlots];
        for (int slot = 0; slot < kSquadronSlots; ++slot) rows[slot] = conditionLabelRow(*record, homeDamage[slot], homeFlags[slot]);
        FormationBoxView box;
        box.x = originX;
        box.y = originY + 64;
        box.hoveredSlot = hoveredSlot;
        box.conditionRow = rows;
        drawFormationBox(sheets, quickViews.get(), master, side, *record, box);
        theGraphics->endSprite();

        theGraphics->beginSprite();
        DetailsBoxView details;
        details.x = originX + 512;
        details.y = originY + 64;
        statusLabelSource(*record, details.statusSourceX, details.statusSourceY);
        details.opening = &openingFigures;
        // Both gauges show the group's range.
        details.gaugeFirst = details.gaugeSecond = airGroupRange(master, side, groupIndex);
        details.flagRow = side;
        drawGroupDetails(sheets, takeGroupFigures(master, side, groupIndex), details);
        theGraphics->endSprite();
        drawAirGroupName(side, groupIndex, details.x + 24, details.y + 12);
    }

    theGraphics->beginSprite();
    for (int m = 0; m < 3; ++m) {
        modeButtons[m].draw(true);
        // Disabled modes show no time.
        if (modeButtons[m].state() == Button::Disabled) continue;
        // The minutes are split into hours and minutes, so 65 is drawn as 1 and 5.
        drawNumber(2, originX + kModeColumns[m] + 168, originY + 322, rearmMinutes[m] / 60, 2, true);
        drawNumber(2, originX + kModeColumns[m] + 192, originY + 322, rearmMinutes[m] % 60, 2, true);
    }
    theGraphics->endSprite();
    theGraphics->endScene();
    // The popup draws after the scene has ended, and only then is the frame presented.
    if (squadronPopup) squadronPopup->draw();
    theGraphics->present();
}

void AirGroupArmamentPanel::close() {
    // The destructor also calls close, so these are released when the panel is destroyed too.
    squadronPopup.reset();
    backSheet.reset();
    modeSheet.reset();
    sheets.release();
    quickViews.reset();
}
