// The unit list: ten units a page from the candidates, for choosing among overlapping units, a
// carried air group, a reorganisation partner or the target of a route.
#include <algorithm>

#include "app/application.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "campaign/campaign_map_scene.h"

#include "panels/air_group_armament_panel.h"
#include "panels/air_group_info_panel.h"
#include "panels/air_group_reorganize_panel.h"
#include "panels/fleet_info_panel.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "state/map_state.h"
#include "state/unit_queries.h"

namespace {

// The list frame's size, used by buildUnitList to keep the frame inside the view.
constexpr int32_t kListWidth = 352;
constexpr int32_t kListHeight = 256;
// Row buttons per page; the reorganisation list gives row 0 to the new group, so it holds nine
// entries a page.
constexpr int kRows = 10;
// Help caption by list kind, indexed by unitListKind in drawUnitList; a kind outside 0..6 draws no
// caption.
constexpr int16_t kListCaptions[7] = {183, 185, 195, 188, 189, 192, 193};

void buttonSound(int index) {
    if (theSound) theSound->playButtonSound(index);
}

// The reorganisation list begins every page with the new-group row.
bool reorganisationList() { return mapMode == kModeReorganizeList; }

// Fills overlay slot index with a 16x12 cell taken from (sourceX,sourceY) and drawn at (x,y) in
// the row, then marks the slot shown.
void setOverlay(Button& b, int index, int16_t x, int16_t y, int16_t sourceX, int16_t sourceY) {
    b.overlays[index] = {x, y, 16, 12, sourceX, sourceY, 0, 0};
    b.overlayShown[index] = 1;
}

// Lowest index of an inactive air-group record of the side, or -1 for an invalid side or when
// every record is active.
int firstFreeAirGroup(int side) {
    if (!isValidSide(side)) return -1;
    for (int i = 0; i < kAirGroupsPerSide; ++i)
        if (!airGroups[side][i].active) return i;
    return -1;
}

}  // namespace

// unitCandidates must already hold the entries; this places the list, counts pages, starts at page
// 0, readies buttons and rows, clears any picked route unit and fills the first page.
void CampaignMapScene::buildUnitList(int32_t kind) {
    const MapViewGeometry view = currentMapView();
    MapUnitListState& l = unitList;
    // The list is first pulled back inside the view, then floored at 0 and 40, so on a narrow view
    // the left edge wins; at width 300, x goes to 300-352 = -52 and then to 0.
    if (l.listX + kListWidth > view.width) l.listX = view.width - kListWidth;
    if (l.listY + kListHeight > 40 + view.height) l.listY = 40 + view.height - kListHeight;
    l.listX = std::max(l.listX, 0);
    l.listY = std::max(l.listY, 40);

    const int32_t n = static_cast<int32_t>(unitCandidates.size());
    l.unitListEntryCount = n;
    if (reorganisationList())
        l.unitListPageCount = n == 0 ? 1 : (n + 8) / 9;
    else
        l.unitListPageCount = (n + 9) / 10;
    l.unitListKind = kind;
    l.unitListPage = 0;
    for (Button& b : l.unitListButtons) b.setOrigin(l.listX, l.listY);
    // Only the close button is enabled here; fillUnitListPage sets previous and next.
    l.unitListButtons[2].setState(Button::Normal);
    for (Button& row : l.unitListRows) {
        row.setOrigin(l.listX, l.listY);
        row.setState(Button::Normal);
        row.graphics = theGraphics;
    }
    // Any route unit picked earlier is cleared, so a pick counts only when it comes from this
    // list.
    route.pickedUnit = {-1, -1, -1};
    fillUnitListPage();
}

void CampaignMapScene::fillUnitListPage() {
    MapUnitListState& l = unitList;
    const int32_t n = l.unitListEntryCount, pages = l.unitListPageCount, p = l.unitListPage;
    const bool reorganise = reorganisationList();
    int32_t rows = kRows;
    // Every page before the last is full.
    if (p < pages - 1) {
        l.unitListButtons[1].setState(Button::Normal);
    } else {
        // The last page shows what remains: 25 entries on 3 pages leave 25-30+10 = 5 rows;
        // reorganising 10 entries on 2 pages leaves 10-18+10 = 2 rows, the new-group row and entry
        // 9.
        rows = reorganise ? n - 9 * pages + 10 : n - 10 * pages + 10;
        l.unitListButtons[1].setState(Button::Disabled);
    }
    // An empty list outside the reorganisation list would count ten rows of nothing.
    rows = std::clamp(rows, 0, std::min(kRows, reorganise ? n - 9 * p + 1 : n - 10 * p));
    l.unitListRowCount = rows;
    // Previous is disabled on the first page.
    l.unitListButtons[0].setState(p == 0 ? Button::Disabled : Button::Normal);

    for (int r = 0; r < kRows; ++r) {
        Button& row = l.unitListRows[r];
        // Every row is cleared first, so a shorter page keeps no names from the page before.
        row.setLabel(0, "", 0, 0);
        row.setLabel(1, "", 0, 0);
        row.overlayShown[0] = row.overlayShown[1] = 0;
        if (r >= rows) continue;
        if (reorganise && r == 0) {
            row.setLabel(0, plat::sj("新　規　航　空　隊").c_str(), 40, 1);
            // With every record of the side in use there is no record for a new group.
            row.setState(firstFreeAirGroup(selectedUnitSide) < 0 ? Button::Disabled : Button::Normal);
            continue;
        }
        // Maps a row to its candidate: reorganising, page 1 row 3 is entry 9+3-1 = 11; otherwise
        // it is 13.
        const int32_t entry = reorganise ? 9 * p + r - 1 : 10 * p + r;
        const UnitRef u = unitCandidates[static_cast<size_t>(entry)];
        setOverlay(row, 0, 2, 4, static_cast<int16_t>(16 * unitNation(u.side, u.kind, u.index)), 360);
        setOverlay(row, 1, 18, 4, static_cast<int16_t>(16 * u.kind), 372);
        row.setLabel(0, unitDisplayName(u.side, u.kind, u.index).c_str(), 40, 1);
        // The second label, the order name, appears only for side 0's fleets and air groups.
        if (u.side == 0 && (u.kind == kKindFleet || u.kind == kKindAirGroup))
            row.setLabel(1, unitOrderName(u.side, u.kind, u.index).c_str(), 296, 1);
    }
}

void CampaignMapScene::hideUnitList() {
    for (Button& b : unitList.unitListButtons) {
        b.setState(Button::Hidden);
        b.setOrigin(0, 0);
    }
    for (Button& b : unitList.unitListRows) {
        b.setState(Button::Hidden);
        b.setOrigin(0, 0);
    }
}

// Handles close, then paging, then row picks; a close or a pick returns at once, so only one row
// acts per frame.
void CampaignMapScene::updateUnitList(bool click) {
    MapUnitListState& l = unitList;
    const bool moved = mouseMoved != 0;
    // True when the list was opened to pick a route target; closing or picking then changes only
    // routeInputState and does not leave the mode.
    const bool inRouteSetting = mapModeInfo(mapMode).update == MapUpdate::RouteSetting && route.routeInputState == 2;

    const bool closeClicked = l.unitListButtons[2].update(mouseX, mouseY, moved, click) && click;
    if (closeClicked) buttonSound(SoundManager::kClickCancel);
    if (closeClicked || (rightWasDown && !rightDown)) {
        hideUnitList();
        if (inRouteSetting)
            route.routeInputState = 0;
        else
            mapMode = kModeFreeMap;
        return;
    }

    const bool previousClicked = l.unitListButtons[0].update(mouseX, mouseY, moved, click) && click;
    // The wheel also turns pages, but only while that button is enabled, and the sound plays only
    // for clicks.
    if (previousClicked || (wheelUp && l.unitListButtons[0].state() == Button::Normal)) {
        if (l.unitListPage > 0) {
            --l.unitListPage;
            fillUnitListPage();
            if (previousClicked) buttonSound(SoundManager::kClickOk);
        }
    }
    const bool nextClicked = l.unitListButtons[1].update(mouseX, mouseY, moved, click) && click;
    if (nextClicked || (wheelDown && l.unitListButtons[1].state() == Button::Normal)) {
        if (l.unitListPage < l.unitListPageCount - 1) {
            ++l.unitListPage;
            fillUnitListPage();
            if (nextClicked) buttonSound(SoundManager::kClickOk);
        }
    }

    const bool reorganise = reorganisationList();
    for (int r = 0; r < l.unitListRowCount; ++r) {
        if (!(l.unitListRows[r].update(mouseX, mouseY, moved, click) && click)) continue;
        buttonSound(SoundManager::kClickOk);
        UnitRef picked{};
        if (reorganise && r == 0) {
            // The new-group row picks the side's first free record; when none is free the index is
            // -1, which the reorganise branch refuses.
            picked = {static_cast<int16_t>(selectedUnitSide), kKindAirGroup, static_cast<int16_t>(firstFreeAirGroup(selectedUnitSide))};
        } else {
            const int32_t entry = reorganise ? 9 * l.unitListPage + r - 1 : 10 * l.unitListPage + r;
            picked = unitCandidates[static_cast<size_t>(entry)];
        }
        if (inRouteSetting) {
            route.pickedUnit = picked;
            // State 3 tells route setting that pickedUnit holds its target.
            route.routeInputState = 3;
            hideUnitList();
        } else if (reorganise) {
            // A partner that names no record never reaches the panel.
            if (!airGroupReorganizePanel || picked.index < 0) return;
            hideAirGroupMenus();
            mapMode = kModeReorganize;
            airGroupReorganizePanel->open();
            // The panel opens first and then gets the selected group and the partner.
            airGroupReorganizePanel->setGroups(0, selectedUnitIndex, picked.index);
            hideUnitList();
        } else {
            hideUnitList();
            // The list is hidden before the unit's menu opens.
            openUnitMenu(picked);
        }
        return;
    }
}

void CampaignMapScene::drawUnitList() {
    theGraphics->beginScene();
    theGraphics->setFrameRenderStates();
    theGraphics->beginSprite();
    drawUnitListFrame(unitList.listX, unitList.listY);
    const int32_t kind = unitList.unitListKind;
    if (kind >= 0 && kind < 7) drawHelpStrip(kListCaptions[kind]);
    theGraphics->endSprite();
    theGraphics->endScene();
}
