// The command menus of the map's units: the fleet, air-group and base menus with the fleet move
// and air-group order submenus. A menu stands beside the unit's icon; its entries lead into route
// setting, the unit list, the search order and the panels.
#include <algorithm>

#include "app/application.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "campaign/air_group_launch.h"
#include "campaign/campaign_map_scene.h"

#include "panels/air_group_armament_panel.h"
#include "panels/air_group_info_panel.h"
#include "panels/air_group_reorganize_panel.h"
#include "panels/fleet_info_panel.h"
#include "state/air_group_readiness.h"
#include "state/game_state.h"
#include "state/map_scroll.h"
#include "state/map_state.h"
#include "state/unit_counts.h"
#include "state/unit_queries.h"

namespace {

constexpr int32_t kIconSide = 64;
constexpr int32_t kEntryWidth = 112;
constexpr int32_t kEntryHeight = 32;
constexpr int32_t kTitleHeight = 22;
// kReconnaissance is the role passed to the air-group queries and compared with a group's role.
// kReconCategory is an index into the aircraft counts.
constexpr int kReconnaissance = 3;
constexpr int kReconCategory = 4;

void buttonSound(int index) {
    if (theSound) theSound->playButtonSound(index);
}
bool rightReleased() { return rightWasDown && !rightDown; }

void hide(Button& b) {
    b.setState(Button::Hidden);
    // Hidden buttons are also moved to 0,0, so a later open must set their origin again.
    b.setOrigin(0, 0);
}
template <size_t N>
void hideAll(Button (&buttons)[N]) {
    for (Button& b : buttons) hide(b);
}

// The dawn hour counts as day and the dusk hour as night. Example: dawn 6, dusk 18 makes hour 18
// night.
bool isDaytime() { return gameTime.hour >= scenarioRecord.dawnHour && gameTime.hour < scenarioRecord.duskHour; }

// Every button of the menu is updated; the first under the pointer acts on the click.
template <size_t N>
int actingEntry(Button (&buttons)[N], bool click) {
    // Every button is updated, so all hover states refresh. If several report a click, only the
    // lowest index acts.
    int acting = -1;
    for (size_t k = 0; k < N; ++k)
        if (buttons[k].update(mouseX, mouseY, mouseMoved != 0, click) && click && acting < 0) acting = static_cast<int>(k);
    return acting;
}

// The icon box's corner of a full-scale map point at the current scroll.
MapPoint iconCorner(const MapViewGeometry& view, MapPoint p) {
    // This is the same 64-pixel box used by the map's hit test, so a menu placed from it lines up
    // with the icon.
    return {view.screenX(view.scaled(p.x)) - kIconSide / 2, view.screenY(view.scaled(p.y)) - kIconSide / 2};
}

// True when the side has at least one inactive air group record.
bool freeAirGroupRecord(int side) {
    for (int i = 0; i < kAirGroupsPerSide; ++i)
        if (!airGroups[side][i].active) return true;
    return false;
}

// A submenu beside the parent's first entry, to its left when it would pass the view's right
// edge, pushed up to end at the view's bottom.
void placeSubmenu(const MapViewGeometry& view, const Button& parentFirst, int32_t height, int32_t& x, int32_t& y) {
    // Example: parent entry at x 600 in a 640-wide view gives x = 712. Since 712+112 passes 640,
    // the submenu goes to x = 488 instead.
    const int32_t left = parentFirst.originX + parentFirst.x, top = parentFirst.originY + parentFirst.y;
    x = left + kEntryWidth;
    if (x + kEntryWidth > view.width) x = left - kEntryWidth;
    y = top;
    // Only the bottom is enforced. A submenu taller than the view would start above it.
    if (y + height > 40 + view.height) y = 40 + view.height - height;
}

}  // namespace

void CampaignMapScene::hideFleetMenus() {
    hideAll(menus.fleetMenuItems);
    hideAll(menus.fleetMoveItems);
}

void CampaignMapScene::hideAirGroupMenus() {
    hideAll(menus.airGroupMenuItems);
    hideAll(menus.airOrderItems);
}

void CampaignMapScene::openUnitMenu(UnitRef unit) {
    const int s = unit.side, k = unit.kind, i = unit.index;
    // An invalid side opens nothing, and neither does a side 1 base. The mode is left unchanged.
    if (!isValidSide(s)) return;
    if (k == kKindBase && s == 1) return;
    Fleet* fleet = k == kKindFleet ? fleetAt(s, i) : nullptr;
    AirGroup* group = k == kKindAirGroup ? airGroupAt(s, i) : nullptr;
    Base* base = k == kKindBase ? baseAt(s, i) : nullptr;
    // A lookup that finds no unit leaves the mode and selection as they were.
    if (!fleet && !group && !base) return;

    // A grounded own group starts from its home; one whose home number names nothing stays
    // where it is and can take no order.
    bool homeKnown = true;
    // Only side 0 groups with a status below the on-mission value are moved. Groups on a mission
    // keep their map position.
    if (group && s == 0 && group->status < kAirGroupOnMission) {
        MapPoint home{};
        homeKnown = airGroupHomePosition(0, *group, home);
        if (homeKnown) placeAirGroupAt(*group, home);
    }

    const MapViewGeometry view = currentMapView();
    // The icon corner is recorded for the search order and list placement.
    const MapPoint corner = iconCorner(view, unitPosition(unit));
    search.unitIconX = corner.x;
    search.unitIconY = corner.y;
    const int32_t viewTop = 40, viewBottom = 40 + view.height;
    // The menu goes right of the icon, or to its left when it would pass the view's right edge.
    int32_t x = corner.x + kIconSide;
    if (x + kEntryWidth > view.width) x = corner.x - kEntryWidth;

    Button* column = fleet ? menus.fleetMenuItems : group ? menus.airGroupMenuItems : menus.baseMenuItems;
    // The base menu has three entries; the fleet and air-group menus have five.
    const int n = base ? 3 : 5;
    // Side 1 units and reconnaissance groups get the short menu. A side 1 base never gets here, so
    // a short menu always has a fleet or a group.
    const bool shortMenu = s == 1 || (group && group->role == kReconnaissance);
    int32_t y = corner.y;
    if (!shortMenu) {
        // The column is pushed up to end at the view's bottom, then down to leave room for the
        // title. When both apply, the second wins.
        if (y + kEntryHeight * n > viewBottom) y = viewBottom - kEntryHeight * n;
        if (y - kTitleHeight < viewTop) y = viewTop + kTitleHeight;
        for (int e = 0; e < n; ++e) {
            column[e].setState(Button::Normal);
            column[e].setOrigin(x, y);
        }
    } else {
        // Only information and close, the fourth and fifth entries, standing at the icon's top;
        // the title stays above the column's hidden head.
        if (y + 2 * kEntryHeight > viewBottom) y = viewBottom - 2 * kEntryHeight;
        y -= 3 * kEntryHeight;
        if (y - kTitleHeight < viewTop) y = viewTop + kTitleHeight;
        for (int e = 0; e < 3; ++e) hide(column[e]);
        for (int e = 3; e < 5; ++e) {
            column[e].setState(Button::Normal);
            column[e].setOrigin(x, y);
        }
        // The unit here is a fleet or a group, since only those can take the short menu.
        const int level = fleet ? fleet->informationLevel : group->informationLevel;
        // An enemy's information entry is disabled below information level 6, unless debug mode is
        // on.
        if (s == 1 && level < 6 && !theApp->debugMode) column[3].setState(Button::Disabled);
    }

    const MasterTables master = theApp->masterTables();
    if (!shortMenu && (fleet || base)) {
        const AircraftCounts c = fleet ? countAircraftOnFleet(master, 0, i, kCountAtHome) : countAircraftAtBase(master, s, i, kCountAtHome);
        // The counts array holds one count per category, with the total at the index
        // kAircraftCategories.
        const int32_t total = c[kAircraftCategories];
        const int ready = fleet ? countReadyAirGroupsOnFleet(0, i, kReconnaissance) : countReadyAirGroupsAtBase(0, i, kReconnaissance);
        Button& airGroupsEntry = column[fleet ? 1 : 0];
        Button& searchEntry = column[fleet ? 2 : 1];
        // The air groups entry needs at least one aircraft outside the reconnaissance category.
        // Example: total 10 with 10 reconnaissance aircraft disables it.
        if (!(total > 0 && total - c[kReconCategory] > 0)) airGroupsEntry.setState(Button::Disabled);
        // Search needs reconnaissance aircraft, daytime, and at least one ready reconnaissance
        // group.
        if (!(total > 0 && c[kReconCategory] > 0 && isDaytime() && ready > 0)) searchEntry.setState(Button::Disabled);
    } else if (!shortMenu && group) {
        Button* m = menus.airGroupMenuItems;
        const int status = group->status;
        // Each status range disables its own entries: on a mission, entries 1 and 2; status 1,
        // entries 0 to 2; any other status except 0, entries 0 and 1.
        if (status >= kAirGroupOnMission) {
            m[1].setState(Button::Disabled);
            m[2].setState(Button::Disabled);
        } else if (status == 0) {
            if (!homeKnown || !isDaytime() || !canAirGroupLaunch(0, i)) m[0].setState(Button::Disabled);
            // The ready groups at the home are kept in unitCandidates. Entry 1 stays enabled with
            // two or more of them, or with a free air group record.
            if (homeKnown) unitCandidates = listReadyAirGroups(0, group->homeKind, group->homeNumber - 1, kAnyStrikeRole, false);
            if (!homeKnown || (unitCandidates.size() <= 1 && !freeAirGroupRecord(0))) m[1].setState(Button::Disabled);
        } else if (status == 1) {
            for (int e = 0; e < 3; ++e) m[e].setState(Button::Disabled);
        } else {
            m[0].setState(Button::Disabled);
            m[1].setState(Button::Disabled);
        }
    }

    // The update and draw methods read this selection back, so it must be set before the mode
    // switches.
    selectedUnitKind = k;
    selectedUnitSide = s;
    selectedUnitIndex = i;
    menus.menuX = x;
    // The title strip is drawn one title height above the first entry.
    menus.menuY = y - kTitleHeight;
    mapMode = fleet ? kModeFleetMenu : group ? kModeAirGroupMenu : kModeBaseMenu;
}

void CampaignMapScene::placeUnitList(MapPoint unitPoint) {
    const MapPoint corner = iconCorner(currentMapView(), unitPoint);
    unitList.listX = corner.x + kIconSide;
    unitList.listY = corner.y;
}

void CampaignMapScene::openSearchOrder(MapPoint unitPoint) {
    search.searchStep = 1;
    search.searchSector = -1;
    MapViewGeometry view = currentMapView();
    // The view is centred on the unit, clamped, and only then measured again, because clamping can
    // move the scroll. The icon and circle positions must match the final scroll.
    mapScrollX = view.unscaled(view.scaled(unitPoint.x) - view.width / 2);
    mapScrollY = view.unscaled(view.scaled(unitPoint.y) - view.height / 2);
    clampMapScroll(*theApp);
    view = currentMapView();
    const MapPoint corner = iconCorner(view, unitPoint);
    search.unitIconX = corner.x;
    search.unitIconY = corner.y;
    search.searchPlannedCount = 0;
    // The circle's corner starts 28 pixels above and left of the icon's corner.
    search.searchCircleX = corner.x - 28;
    search.searchCircleY = corner.y - 28;
    mapMode = kModeSearchOrder;
}

void CampaignMapScene::updateFleetMenu(bool click) {
    const int s = selectedUnitSide, i = selectedUnitIndex;
    Button* m = menus.fleetMenuItems;
    bool close = false;
    switch (actingEntry(menus.fleetMenuItems, click)) {
    case 0: {
        buttonSound(SoundManager::kClickOk);
        // While the move submenu is open, only entry 0 of the fleet menu stays enabled.
        // hideFleetMenus later hides both columns.
        for (int e = 1; e < 5; ++e) m[e].setState(Button::Disabled);
        int32_t x = 0, y = 0;
        placeSubmenu(currentMapView(), m[0], 4 * kEntryHeight, x, y);
        for (Button& b : menus.fleetMoveItems) {
            b.setState(Button::Normal);
            b.setOrigin(x, y);
        }
        const MasterTables master = theApp->masterTables();
        // The attack and bombard moves are disabled when the fleet has no power against ships or
        // against bases.
        if (fleetAttackPower(master, s, i, kTargetShips) <= 0) menus.fleetMoveItems[1].setState(Button::Disabled);
        if (fleetAttackPower(master, s, i, kTargetBases) <= 0) menus.fleetMoveItems[2].setState(Button::Disabled);
        mapMode = kModeFleetMoveMenu;
        return;
    }
    case 1:
        buttonSound(SoundManager::kClickOk);
        // With no air groups on the fleet, the click only sounds and the menu stays open.
        unitCandidates = listAirGroupsAt(s, kKindFleet, i, kAnyStrikeRole);
        if (!unitCandidates.empty()) {
            placeUnitList(unitPosition({static_cast<int16_t>(s), kKindFleet, static_cast<int16_t>(i)}));
            mapMode = kModeUnitList;
            buildUnitList(1);
            hideFleetMenus();
        }
        return;
    case 2:
        buttonSound(SoundManager::kClickOk);
        unitCandidates = listReadyAirGroupsOnFleet(s, i, kReconnaissance);
        if (!unitCandidates.empty()) {
            openSearchOrder(unitPosition({static_cast<int16_t>(s), kKindFleet, static_cast<int16_t>(i)}));
            hideFleetMenus();
        }
        return;
    case 3:
        buttonSound(SoundManager::kClickOk);
        if (fleetInfoPanel && i >= 0) {
            hideAll(menus.fleetMenuItems);
            mapMode = kModeFleetInfo;
            fleetInfoPanel->open();
            fleetInfoPanel->setFleet(s, i);
        }
        return;
    case 4:
        buttonSound(SoundManager::kClickCancel);
        close = true;
        break;
    default: break;
    }
    // A right-button release closes the menus even when no entry acted.
    if (close || rightReleased()) {
        hideFleetMenus();
        mapMode = kModeFreeMap;
    }
}

void CampaignMapScene::updateFleetMoveMenu(bool click) {
    const int e = actingEntry(menus.fleetMoveItems, click);
    if (e >= 0 && e < 3) {
        buttonSound(SoundManager::kClickOk);
        hideFleetMenus();
        // Entries 0 to 2 map to the three route modes that follow kModeFleetRouteMove in order.
        mapMode = kModeFleetRouteMove + e;
        beginRouteSetting();
        return;
    }
    if (e == 3) buttonSound(SoundManager::kClickCancel);
    if (e == 3 || rightReleased()) {
        hideFleetMenus();
        mapMode = kModeFreeMap;
    }
}

void CampaignMapScene::updateAirGroupMenu(bool click) {
    const int s = selectedUnitSide, i = selectedUnitIndex;
    AirGroup* group = airGroupAt(s, i);
    Button* m = menus.airGroupMenuItems;
    bool close = false;
    const int e = actingEntry(menus.airGroupMenuItems, click);
    // The sound plays before the group lookup is checked, so entries 0 to 3 sound even when no
    // group is found.
    if (e >= 0 && e < 4) buttonSound(SoundManager::kClickOk);
    // With no group, only a right-button release can close the menu.
    switch (group ? e : -1) {
    case 0: {
        for (int k = 1; k < 5; ++k) m[k].setState(Button::Disabled);
        int32_t x = 0, y = 0;
        placeSubmenu(currentMapView(), m[0], 5 * kEntryHeight, x, y);
        for (Button& b : menus.airOrderItems) {
            b.setState(Button::Normal);
            b.setOrigin(x, y);
        }
        const MasterTables master = theApp->masterTables();
        bool anyAttack = false;
        // The attack entry stays enabled if any of the three target kinds 0 to 2 gives power above
        // 0.
        for (int kind = 0; kind < 3; ++kind) anyAttack = anyAttack || airGroupAttackPower(master, 0, i, kind) > 0;
        if (!anyAttack) menus.airOrderItems[1].setState(Button::Disabled);
        if (airGroupAttackPower(master, 0, i, kTargetAircraft) <= 0) menus.airOrderItems[2].setState(Button::Disabled);
        // The return entry is enabled only for statuses 6 and 8.
        if (group->status != 6 && group->status != 8) menus.airOrderItems[3].setState(Button::Disabled);
        mapMode = kModeAirOrderMenu;
        return;
    }
    case 1: {
        // The list leads to the reorganisation panel: without one the entry does nothing.
        if (!airGroupReorganizePanel) return;
        MapPoint home{};
        // A group whose home number is 0 or below, or whose home cannot be found, closes the
        // menus.
        if (group->homeNumber <= 0 || !airGroupHomePosition(0, *group, home)) {
            close = true;
            break;
        }
        unitCandidates = listReadyAirGroups(0, group->homeKind, group->homeNumber - 1, kAnyStrikeRole, false);
        // The group itself is removed, so the list holds only the other ready groups at its home.
        std::erase_if(unitCandidates, [&](const UnitRef& u) { return u.side == 0 && u.kind == kKindAirGroup && u.index == i; });
        if (unitCandidates.empty() && !freeAirGroupRecord(0)) {
            close = true;
            break;
        }
        placeUnitList(home);
        mapMode = kModeReorganizeList;
        buildUnitList(2);
        return;
    }
    case 2:
        if (airGroupArmamentPanel && i >= 0) {
            hideAll(menus.airGroupMenuItems);
            mapMode = kModeArmament;
            airGroupArmamentPanel->open();
            airGroupArmamentPanel->setGroup(0, i);
        }
        return;
    case 3:
        if (airGroupInfoPanel && i >= 0) {
            hideAll(menus.airGroupMenuItems);
            mapMode = kModeAirGroupInfo;
            airGroupInfoPanel->open();
            airGroupInfoPanel->setGroup(s, i);
        }
        return;
    case 4:
        buttonSound(SoundManager::kClickCancel);
        close = true;
        break;
    default: break;
    }
    if (close || rightReleased()) {
        hideAirGroupMenus();
        mapMode = kModeFreeMap;
    }
}

void CampaignMapScene::updateAirOrderMenu(bool click) {
    const int e = actingEntry(menus.airOrderItems, click);
    if (e >= 0 && e < 3) {
        buttonSound(SoundManager::kClickOk);
        // As with the fleet moves, entries 0 to 2 map to the route modes that follow
        // kModeAirRouteMove.
        mapMode = kModeAirRouteMove + e;
        beginRouteSetting();
        hideAirGroupMenus();
        return;
    }
    if (e == 3) {
        buttonSound(SoundManager::kClickOk);
        // The return order is given at once, without route setting.
        orderAirGroupReturn(selectedUnitSide, selectedUnitIndex);
        mapMode = kModeFreeMap;
        hideAirGroupMenus();
        return;
    }
    if (e == 4) buttonSound(SoundManager::kClickCancel);
    if (e == 4 || rightReleased()) {
        hideAirGroupMenus();
        mapMode = kModeFreeMap;
    }
}

void CampaignMapScene::updateBaseMenu(bool click) {
    const int s = selectedUnitSide, i = selectedUnitIndex;
    const UnitRef self{static_cast<int16_t>(s), kKindBase, static_cast<int16_t>(i)};
    const int e = actingEntry(menus.baseMenuItems, click);
    if (e == 0) {
        buttonSound(SoundManager::kClickOk);
        unitCandidates = listAirGroupsAt(s, kKindBase, i, kAnyStrikeRole);
        if (!unitCandidates.empty()) {
            placeUnitList(unitPosition(self));
            mapMode = kModeUnitList;
            buildUnitList(1);
        }
        return;
    }
    if (e == 1) {
        buttonSound(SoundManager::kClickOk);
        unitCandidates = listReadyAirGroups(s, kKindBase, i, kReconnaissance, true);
        // With no ready reconnaissance groups, the click only sounds and the menu stays open.
        if (!unitCandidates.empty()) openSearchOrder(unitPosition(self));
        return;
    }
    if (e == 2) buttonSound(SoundManager::kClickCancel);
    if (e == 2 || rightReleased()) {
        hideAll(menus.baseMenuItems);
        mapMode = kModeFreeMap;
    }
}

void CampaignMapScene::drawCommandMenu() {
    theGraphics->beginScene();
    theGraphics->setFrameRenderStates();
    theGraphics->beginSprite();
    // The title strip is one 22-pixel row of the sheet, picked by selectedUnitKind. It is drawn
    // only for kinds 0 to 2.
    if (SpriteSheet* titles = sheets.menuTitleSheet.get(); titles && selectedUnitKind >= 0 && selectedUnitKind <= 2)
        titles->drawSprite(menus.menuX, menus.menuY, 0, kTitleHeight * selectedUnitKind, kEntryWidth, kTitleHeight);
    auto drawAll = [](auto& buttons) {
        for (Button& b : buttons) b.draw(true);
    };
    // In a submenu mode the parent column is drawn first, so the submenu lies over it.
    switch (mapMode) {
    case kModeFleetMenu: drawAll(menus.fleetMenuItems); break;
    case kModeFleetMoveMenu:
        drawAll(menus.fleetMenuItems);
        drawAll(menus.fleetMoveItems);
        break;
    case kModeAirGroupMenu: drawAll(menus.airGroupMenuItems); break;
    case kModeAirOrderMenu:
        drawAll(menus.airGroupMenuItems);
        drawAll(menus.airOrderItems);
        break;
    case kModeBaseMenu: drawAll(menus.baseMenuItems); break;
    default: break;
    }
    // A help caption of 0 means no help strip is drawn.
    if (const int caption = mapModeInfo(mapMode).helpCaption) drawHelpStrip(caption);
    theGraphics->endSprite();
    theGraphics->endScene();
}
