/*
 * Lets the player move squadrons between two air groups of one side, A (index 0, top) and B (index
 * 1, bottom). setGroups saves both records and their opening figures, turns an empty B into a
 * fresh group that copies A's identity, and references the quick views of both groups. update
 * selects squadrons within one group and transfers them to the other, after which both formations
 * are laid out again. Cancel writes the saved records back, and OK marks each group active only
 * when it still holds aircraft. A squadron is addressed by one key: kSquadronSlots * group + slot.
 */
#include "panels/air_group_reorganize_panel.h"

#include <cstring>

#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "state/formations.h"
#include "state/game_state.h"
#include "state/unit_counts.h"
#include "state/unit_queries.h"

namespace {

struct GroupPlaces {
    int formationX, formationY, detailsX, detailsY, popupX, popupY;
};
// Per group, in pixels from the panel origin: the formation box, the details box and the pop-up
// position; B's boxes sit 320 below the origin, with their sides swapped.
constexpr GroupPlaces kPlaces[2] = {{0, 64, 512, 64, 16, 344}, {384, 320, 8, 320, 16, 72}};
constexpr int kGroupBTop = 320;
constexpr int kDivisionNumbers = 256;

// Reads the composition entry at index kAircraftCategories, the count the panel compares with 0.
int totalAircraft(int side, int group) { return airGroupComposition(panelMasterTables(), side, group)[kAircraftCategories]; }

}  // namespace

// Returns the index of the first record that exists and is inactive, or -1 when every record is in
// use.
int firstFreeAirGroupRecord(int side) {
    for (int i = 0; i < kAirGroupsPerSide; ++i)
        if (const AirGroup* g = airGroupAt(side, i); g && !g->active) return i;
    return -1;
}

AirGroupReorganizePanel::AirGroupReorganizePanel(Application* application, MapModeSetter setMapMode)
    : ScreenBase(application), setMapMode_(std::move(setMapMode)) {}

AirGroupReorganizePanel::~AirGroupReorganizePanel() { close(); }

AirGroup* AirGroupReorganizePanel::group(int g) const { return g == 0 || g == 1 ? airGroupAt(side, groupIndices[g]) : nullptr; }

void AirGroupReorganizePanel::open() {
    originX = originY = panelOrigin();
    clearSelection();
    // Zeroed figures make every number in the details boxes draw in the plain-comparison fonts
    // until setGroups takes real ones.
    openingFigures[0] = openingFigures[1] = GroupFigures{};
    if (!squadronPopup) squadronPopup = std::make_unique<SquadronPopup>(theApp);
    squadronPopup->open();
    loadSheet(backSheet, "GRP\\KokHenB0.mvg");
    loadSheet(arrowSheet, "GRP\\kokhen02.mvg");
    sheets.load();
    setUpPanelButton(okButton, backSheet.get(), 104, originX, originY, true, Button::Normal);
    setUpPanelButton(cancelButton, backSheet.get(), 105, originX, originY, true, Button::Normal);
    setUpPanelButton(transferButton, arrowSheet.get(), 108, originX, originY, false, Button::Disabled);
    setUpPanelButton(clearSelectionButtons[0], arrowSheet.get(), 109, originX, originY, false, Button::Disabled);
    setUpPanelButton(clearSelectionButtons[1], arrowSheet.get(), 110, originX, originY, false, Button::Disabled);
    prepareSquadronViews(quickViews, 2 * kSquadronSlots);
    hoveredSquadron = -1;
}

// Returns the lowest number from 1 to 255 that no active group with this key uses, or -1 when all
// of them are taken; for example, with 1, 2 and 4 in use, it returns 3.
int AirGroupReorganizePanel::findFreeDivisionNumber(int key) const {
    bool used[kDivisionNumbers] = {};
    for (int i = 0; i < kAirGroupsPerSide; ++i) {
        const AirGroup* g = airGroupAt(side, i);
        if (!g || !g->active || g->divisionKey != key) continue;
        const int number = g->divisionNumber;
        if (number >= 0 && number < kDivisionNumbers) used[number] = true;  // a damaged save may hold others
    }
    for (int number = 1; number < kDivisionNumbers; ++number)
        if (!used[number]) return number;
    return -1;
}

// Keeps A's name, side, nation, role, homes, status and position, and resets B's squadrons,
// mission, target, route, fuel and armament so that it starts as an empty group.
void AirGroupReorganizePanel::rebuildAsNewGroup(AirGroup& b, const AirGroup& a) {
    b = AirGroup{};
    b.active = 1;
    std::memcpy(b.name, a.name, sizeof b.name);
    b.side = a.side;
    b.nation = a.nation;
    b.role = a.role;
    std::memcpy(b.reserved40, a.reserved40, 2);  // the 16-bit field at byte 40
    b.homeKind = a.homeKind;
    b.homeNumber = a.homeNumber;
    b.squadronCount = 0;
    b.divisionKey = a.divisionKey;
    // Every group's key is 0: the unit files do not hold it and nothing else sets it.
    const int number = findFreeDivisionNumber(0);
    // When every division number is taken, the new group gets 0.
    b.divisionNumber = number < 0 ? 0 : number;
    b.status = a.status;
    b.mission = -1;
    b.target = {0, 0, -1};
    b.informationLevel = 0;
    b.position = a.position;
    b.routeLength = 0;
    b.fuel = 0;
    b.armamentMode = -1;
    b.engageCooldown = 0;
    b.currentHomeKind = -1;
    b.currentHomeNumber = 0;
}

// When either index names no record, the side and both indices become -1, and the panel then shows
// and changes nothing.
void AirGroupReorganizePanel::setGroups(int shownSide, int a, int b) {
    if (!airGroupAt(shownSide, a) || !airGroupAt(shownSide, b)) {
        side = -1;
        groupIndices[0] = groupIndices[1] = -1;
        return;
    }
    side = shownSide;
    groupIndices[0] = a;
    groupIndices[1] = b;
    const MasterTables master = panelMasterTables();
    for (int g = 0; g < 2; ++g) {
        // The records are saved before B may be rebuilt, so cancel brings back B exactly as it
        // was, rebuilt or not.
        savedGroups[g] = *group(g);
        openingFigures[g] = takeGroupFigures(master, side, groupIndices[g]);
    }
    if (totalAircraft(side, b) <= 0) rebuildAsNewGroup(*group(1), *group(0));
    for (int g = 0; g < 2; ++g) acquireSquadronViews(quickViews.get(), master, side, *group(g));
}

// Returns the first slot of group g that holds no squadron, or -1 when the group is full or
// missing.
int AirGroupReorganizePanel::firstFreeSlot(int g) const {
    const AirGroup* record = group(g);
    if (!record) return -1;
    for (int slot = 0; slot < kSquadronSlots; ++slot)
        if (!squadronOfSlot(side, *record, slot)) return slot;
    return -1;
}

void AirGroupReorganizePanel::transferSquadron(int key) {
    // The key splits back into group and slot: key kSquadronSlots + 3 means slot 3 of B, which
    // moves to the first free slot of A.
    const int from = key / kSquadronSlots, slot = key % kSquadronSlots, to = 1 - from;
    AirGroup* source = group(from);
    AirGroup* target = group(to);
    const int free = firstFreeSlot(to);
    if (!source || !target || key < 0 || free < 0) return;
    target->squadrons[free] = source->squadrons[slot];
    source->squadrons[slot] = 0;
    const MasterTables master = panelMasterTables();
    // Both formations are laid out again after every move, so the places shown match the new
    // squadron lists.
    layoutAirGroupFormation(master, side, groupIndices[0]);
    layoutAirGroupFormation(master, side, groupIndices[1]);
    source->squadronCount -= 1;
    target->squadronCount += 1;
}

void AirGroupReorganizePanel::clearSelection() {
    selectionGroup = -1;
    selectedCount = 0;
    std::memset(selected, 0, sizeof selected);
}

void AirGroupReorganizePanel::disableSelectionButtons() {
    transferButton.setState(Button::Disabled);
    clearSelectionButtons[0].setState(Button::Disabled);
    clearSelectionButtons[1].setState(Button::Disabled);
}

// Counts the slots of group g that hold a squadron; a missing group counts 0.
int AirGroupReorganizePanel::squadronsWithAircraft(int g) const {
    const AirGroup* record = group(g);
    int n = 0;
    for (int slot = 0; record && slot < kSquadronSlots; ++slot)
        if (squadronOfSlot(side, *record, slot)) ++n;
    return n;
}

int AirGroupReorganizePanel::squadronAtPoint(int x, int y) const {
    // The pointer's height alone chooses the group: at or below B's top row, only B's formation is
    // tested.
    const int g = y >= originY + kGroupBTop ? 1 : 0;
    const AirGroup* record = group(g);
    if (!record) return -1;
    const int slot = ::slotAtPoint(side, *record, originX + kPlaces[g].formationX, originY + kPlaces[g].formationY, x, y);
    return slot < 0 ? -1 : kSquadronSlots * g + slot;
}

// Clicking a selected squadron deselects it. A new selection is refused once the other group's
// squadrons plus those already selected reach kSquadronSlots, so the chosen squadrons always fit
// in the free slots of the target.
void AirGroupReorganizePanel::select(int g, int slot) {
    const int room = squadronsWithAircraft(1 - g);
    if (selected[g][slot] && selectedCount > 0) {
        selected[g][slot] = false;
        --selectedCount;
    } else if (room + selectedCount >= kSquadronSlots) {
        return;  // the other group has no room for one more
    } else {
        selected[g][slot] = true;
        ++selectedCount;
    }
    disableSelectionButtons();
    // When the last selection is removed, the selection's group is reset as well, letting the next
    // click start in either group.
    if (selectedCount == 0) {
        clearSelection();
        return;
    }
    selectionGroup = g;
    transferButton.setState(Button::Normal);
    clearSelectionButtons[g].setState(Button::Normal);
}

void AirGroupReorganizePanel::update() {
    const bool click = panelClick();
    const bool moved = mouseMoved != 0;
    auto clicked = [&](Button& b) { return b.update(mouseX, mouseY, moved, click) && click; };
    if (clicked(cancelButton)) {
        if (setMapMode_) setMapMode_(0);
        if (theSound) theSound->playButtonSound(SoundManager::kClickCancel);
        // Cancel writes the saved records back over both groups, which also undoes any rebuild of
        // B.
        for (int g = 0; g < 2; ++g)
            if (AirGroup* record = group(g)) *record = savedGroups[g];
    }
    if (clicked(okButton)) {
        if (setMapMode_) setMapMode_(0);
        if (theSound) theSound->playButtonSound(SoundManager::kClickOk);
        for (int g = 0; g < 2; ++g)
            if (AirGroup* record = group(g)) record->active = totalAircraft(side, groupIndices[g]) > 0 ? 1 : 0;
    }
    if (clicked(transferButton)) {
        if (theSound) theSound->playButtonSound(SoundManager::kClickOk);
        // Every selected squadron of the selection's group moves, in slot order; each one takes
        // the target's next free slot.
        if (selectionGroup == 0 || selectionGroup == 1)
            for (int slot = 0; slot < kSquadronSlots; ++slot)
                if (selected[selectionGroup][slot]) transferSquadron(kSquadronSlots * selectionGroup + slot);
        clearSelection();
        disableSelectionButtons();
    }
    for (Button& b : clearSelectionButtons) {
        if (!clicked(b)) continue;
        if (theSound) theSound->playButtonSound(SoundManager::kClickCancel);
        clearSelection();
        disableSelectionButtons();
    }
    hoveredSquadron = squadronAtPoint(mouseX, mouseY);
    if (hoveredSquadron < 0) {
        if (squadronPopup) squadronPopup->hide();
        return;
    }
    const int g = hoveredSquadron / kSquadronSlots, slot = hoveredSquadron % kSquadronSlots;
    if (squadronPopup) {
        setPopupPosition(*squadronPopup, originX + kPlaces[g].popupX, originY + kPlaces[g].popupY);
        squadronPopup->setSquadron(side, groupIndices[g], slot);
    }
    // A click selects a squadron only in the group that already holds the selection, or in either
    // group when nothing is selected.
    if (click && (selectionGroup == g || selectionGroup == -1)) select(g, slot);
}

void AirGroupReorganizePanel::draw() {
    if (!theGraphics) return;
    drawPanelFrame(backSheet.get(), originX, originY, 416);
    okButton.draw(true);
    cancelButton.draw(true);
    const MasterTables master = panelMasterTables();
    for (int g = 0; g < 2; ++g) {
        const AirGroup* record = group(g);
        if (!record) continue;
        int rows[kSquadronSlots];
        for (int slot = 0; slot < kSquadronSlots; ++slot) {
            rows[slot] = -1;
            const AirSquadron* squadron = squadronOfSlot(side, *record, slot);
            // Only a squadron whose group status is below 6 and whose home is found with
            // kCannotLaunch set gets a label: row 0 for carrier homes and row 40 for others.
            if (!squadron || record->status >= 6) continue;
            const HomeCondition home = squadronHomeCondition(side, *squadron);
            if (home.found && (home.flags & kCannotLaunch)) rows[slot] = record->homeKind == 0 ? 0 : 40;
        }
        FormationBoxView box;
        box.x = originX + kPlaces[g].formationX;
        box.y = originY + kPlaces[g].formationY;
        // Marks the hovered slot only in the box of the group that hovered key belongs to.
        box.hoveredSlot = hoveredSquadron / kSquadronSlots == g && hoveredSquadron >= 0 ? hoveredSquadron % kSquadronSlots : -1;
        box.conditionRow = rows;
        box.selected = selected[g];
        box.markSheet = arrowSheet.get();
        drawFormationBox(sheets, quickViews.get(), master, side, *record, box);

        DetailsBoxView details;
        details.x = originX + kPlaces[g].detailsX;
        details.y = originY + kPlaces[g].detailsY;
        details.backgroundY = 256 * g;
        // The status label always comes from column 0, chosen by mission, unlike the info panel's
        // status-based choice.
        details.statusSourceY = 16 * (record->mission + 1);
        details.opening = &openingFigures[g];
        details.gaugeFirst = details.gaugeSecond = airGroupRange(master, side, groupIndices[g]);
        // Only group A shows a flag, using the side as its row.
        details.flagRow = g == 0 ? side : -1;
        drawGroupDetails(sheets, takeGroupFigures(master, side, groupIndices[g]), details);
    }
    // The arrow sprite shown depends on which group holds the selection.
    if (arrowSheet && selectionGroup == 0) arrowSheet->drawSprite(originX + 360, originY + 240, 0, 64, 112, 56);
    if (arrowSheet && selectionGroup == 1) arrowSheet->drawSprite(originX + 432, originY + 344, 112, 64, 112, 56);
    transferButton.draw(true);
    clearSelectionButtons[0].draw(true);
    clearSelectionButtons[1].draw(true);
    // Names are text drawn after the sprite batch ends, at the details box offset by (24, 12).
    theGraphics->endSprite();
    for (int g = 0; g < 2; ++g)
        if (group(g)) drawAirGroupName(side, groupIndices[g], originX + kPlaces[g].detailsX + 24, originY + kPlaces[g].detailsY + 12);
    theGraphics->endScene();
    if (squadronPopup && hoveredSquadron != -1) squadronPopup->draw();
    theGraphics->present();
}

void AirGroupReorganizePanel::close() {
    squadronPopup.reset();
    backSheet.reset();
    arrowSheet.reset();
    sheets.release();
    quickViews.reset();
}
