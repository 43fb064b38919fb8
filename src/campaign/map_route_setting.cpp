// Route setting: the player plots up to ten points for an own fleet or air group, each with its
// arrival time; for attack and patrol routes the last point picks the target. Committing writes
// the route, the order or mission and the target into the unit's record.
#include <algorithm>

#include "app/application.h"
#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "app/system_message_box.h"
#include "campaign/air_group_launch.h"
#include "campaign/campaign_map_scene.h"
#include "platform/sjis.h"
#include "state/game_clock.h"
#include "state/game_state.h"
#include "state/map_state.h"
#include "state/unit_queries.h"

namespace {

// Each unit icon is hit-tested as a 64-pixel square centred on its screen position.
constexpr int32_t kIconSide = 64;
// A pointer within 20 pixels of any edge of the map view scrolls the view while plotting.
constexpr int32_t kEdgeStrip = 20;
// The size of the route buttons' row, used by showRouteButtons to centre the row on the pointer
// and keep it inside the view.
constexpr int32_t kRowWidth = 240;
constexpr int32_t kRowHeight = 24;

// The route input's sub-state. Plotting adds points on click; ButtonsShown waits on the row of
// three buttons; ListOpen runs the unit list while several targets are under the last point;
// ListPicked makes the update store pickedUnit as the target and commit; LandMessage shows the
// land warning until it is dismissed.
enum RouteInput : int32_t { kPlotting = 0, kButtonsShown = 1, kListOpen = 2, kListPicked = 3, kLandMessage = 4 };

// Plays nothing when there is no sound manager.
void buttonSound(int index) {
    if (theSound) theSound->playButtonSound(index);
}

// Modes 15 to 17 plan a fleet route; every other route mode is treated as an air group's.
bool fleetMode(int32_t mode) { return mode >= kModeFleetRouteMove && mode <= kModeFleetRouteAttackBase; }

// Route line colour: cyan to move, red to attack, green to patrol.
int routeColour(int32_t mode) {
    switch (mode) {
    case kModeFleetRouteAttackFleet:
    case kModeFleetRouteAttackBase:
    case kModeAirRouteAttack: return 2;
    case kModeAirRoutePatrol: return 1;
    default: return 0;
    }
}

// The list kind handed to buildUnitList when several targets lie under the last point. The move
// modes give -1 but never get that far, because updateRouteTarget leaves them without a target.
int targetListKind(int32_t mode) {
    switch (mode) {
    case kModeFleetRouteAttackFleet: return 3;
    case kModeFleetRouteAttackBase: return 4;
    case kModeAirRouteAttack: return 5;
    case kModeAirRoutePatrol: return 6;
    default: return -1;
    }
}

// Takes full-scale map coordinates, scales them and converts them to screen space; the box is
// half-open. For example, a centre at screen (300, 200) gives hits for x from 268 to 331 and y
// from 168 to 231.
bool insideIcon(const MapViewGeometry& view, int32_t x, int32_t y) {
    const int32_t left = view.screenX(view.scaled(x)) - kIconSide / 2, top = view.screenY(view.scaled(y)) - kIconSide / 2;
    return mouseX >= left && mouseX < left + kIconSide && mouseY >= top && mouseY < top + kIconSide;
}

// The full-scale map point under a client position.
MapPoint mapPointAt(const MapViewGeometry& view, int32_t x, int32_t y) {
    // The map view starts 40 pixels below the top of the client area, so that offset is removed
    // and the scroll added before unscaling to full-scale map coordinates.
    return {view.unscaled(x + view.scrollX), view.unscaled(y - 40 + view.scrollY)};
}

// The same view rectangle, offset 40 pixels down, that mapPointAt assumes.
bool insideView(const MapViewGeometry& view, int32_t x, int32_t y) {
    return x >= 0 && x < view.width && y >= 40 && y < 40 + view.height;
}

// Each segment length is truncated to an integer before summing, so over-range totals round down
// per segment.
int32_t truncatedDistance(const MapPosition& a, MapPoint b) { return truncateToInt(distanceBetween(a.x, a.y, b.x, b.y)); }

UnitRef unitRef(int side, int kind, int index) {
    return {static_cast<int16_t>(side), static_cast<int16_t>(kind), static_cast<int16_t>(index)};
}

}  // namespace

// Resets the whole plan, then seeds point 0 with the selected unit's current position and the
// current game time, giving a plan of length 1. If the unit is not found, the start stays at the
// origin.
void CampaignMapScene::beginRouteSetting() {
    MapRoutePlan& r = route;
    for (MapPosition& p : r.routePlan) p = {};
    for (GameTime& t : r.routePlanArrivals) t = {};
    r.routePlanLength = 0;
    MapPosition start{};
    if (fleetMode(mapMode)) {
        if (const Fleet* f = fleetAt(0, selectedUnitIndex)) start = f->position;
    } else if (const AirGroup* g = airGroupAt(0, selectedUnitIndex)) {
        start = g->position;
    }
    r.routePlan[0] = {start.x, start.y, 0};
    r.routePlanArrivals[0] = gameTime;
    r.routePlanLength = 1;
    r.routePointerX = mouseX;
    r.routePointerY = mouseY;
    // A target index or kind of -1 means no target. A blink counter of 0 starts its animation,
    // though it only matters once a target exists.
    r.routeTargetIndex = r.routeTargetKind = -1;
    r.routeTargetBlink = 0;
    r.routeInputState = kPlotting;
    r.routeOverRange = 0;
}

// Used both to abandon a route and, from commitRoute, to finish one. Setting the blink to -1 stops
// updateRouteSetting from advancing it until a new target appears.
void CampaignMapScene::cancelRouteSetting() {
    mapMode = kModeFreeMap;
    for (Button& b : route.routeButtons) {
        b.setState(Button::Hidden);
        b.setOrigin(0, 0);
    }
    route.routeTargetIndex = route.routeTargetKind = route.routeTargetBlink = -1;
    theApp->platform().setCursor(theApp->arrowCursor);
}

// Like the other collectors, this appends matches to unitCandidates without clearing the list,
// leaving that to the caller, and reports whether it added any.
bool CampaignMapScene::collectOwnFleetsAtPointer() {
    const MapViewGeometry view = currentMapView();
    bool found = false;
    for (int i = 0; i < kFleetsPerSide; ++i) {
        const Fleet& f = fleets[0][i];
        // Only a fleet's own route leaves the fleet itself out; an air group may cover any fleet.
        if (!f.active || (selectedUnitKind == kKindFleet && i == selectedUnitIndex)) continue;
        if (!insideIcon(view, f.position.x, f.position.y)) continue;
        unitCandidates.push_back(unitRef(0, kKindFleet, i));
        found = true;
    }
    return found;
}

bool CampaignMapScene::collectOwnBasesAtPointer() {
    const MapViewGeometry view = currentMapView();
    bool found = false;
    for (int i = 0; i < kBasesPerSide; ++i) {
        const Base& b = bases[0][i];
        if (!b.active || !insideIcon(view, b.x, b.y)) continue;
        unitCandidates.push_back(unitRef(0, kKindBase, i));
        found = true;
    }
    return found;
}

// Enemy fleets count only once something is known of them, unless debug mode is on.
bool CampaignMapScene::collectEnemyFleetsAtPointer() {
    const MapViewGeometry view = currentMapView();
    const bool debug = theApp->debugMode != 0;
    bool found = false;
    for (int i = 0; i < kFleetsPerSide; ++i) {
        const Fleet& f = fleets[1][i];
        if (!f.active || (f.informationLevel <= 0 && !debug) || !insideIcon(view, f.position.x, f.position.y)) continue;
        unitCandidates.push_back(unitRef(1, kKindFleet, i));
        found = true;
    }
    return found;
}

bool CampaignMapScene::collectEnemyAirGroupsAtPointer() {
    const MapViewGeometry view = currentMapView();
    const bool debug = theApp->debugMode != 0;
    bool found = false;
    for (int i = 0; i < kAirGroupsPerSide; ++i) {
        const AirGroup& g = airGroups[1][i];
        // Enemy air groups count only when their status is at least kAirGroupOnMission and
        // something is known of them, or debug mode is on.
        if (!g.active || g.status < kAirGroupOnMission || (g.informationLevel <= 0 && !debug)) continue;
        if (!insideIcon(view, g.position.x, g.position.y)) continue;
        unitCandidates.push_back(unitRef(1, kKindAirGroup, i));
        found = true;
    }
    return found;
}

bool CampaignMapScene::collectEnemyBasesAtPointer() {
    const MapViewGeometry view = currentMapView();
    // A fleet's attack-base route takes only bases open to fleets, so no other base ever
    // becomes its target, by the highlight or by the list.
    const bool fleetTargetsOnly = mapMode == kModeFleetRouteAttackBase;
    bool found = false;
    for (int i = 0; i < kBasesPerSide; ++i) {
        const Base& b = bases[1][i];
        // Bases with damage 4 or more are never candidates.
        if (!b.active || b.damage >= 4 || (fleetTargetsOnly && !b.fleetTargetable)) continue;
        if (!insideIcon(view, b.x, b.y)) continue;
        unitCandidates.push_back(unitRef(1, kKindBase, i));
        found = true;
    }
    return found;
}

// Rebuilds the candidates under the pointer for the target modes; the move modes return and leave
// the target unchanged. The order of the collectors matters, because the last candidate appended
// becomes the target. For an air attack with a base and a fleet under the pointer, the list is
// [base, fleet] and the fleet is picked; for patrol, own fleets win over own bases.
void CampaignMapScene::updateRouteTarget() {
    MapRoutePlan& r = route;
    switch (mapMode) {
    case kModeFleetRouteAttackFleet:
        unitCandidates.clear();
        collectEnemyFleetsAtPointer();
        break;
    case kModeAirRouteAttack:
        unitCandidates.clear();
        collectEnemyBasesAtPointer();
        collectEnemyFleetsAtPointer();
        collectEnemyAirGroupsAtPointer();
        break;
    case kModeAirRoutePatrol:
        unitCandidates.clear();
        collectOwnBasesAtPointer();
        collectOwnFleetsAtPointer();
        break;
    case kModeFleetRouteAttackBase:
        unitCandidates.clear();
        collectEnemyBasesAtPointer();
        break;
    default: return;
    }
    if (unitCandidates.empty()) {
        r.routeTargetIndex = r.routeTargetKind = r.routeTargetBlink = -1;
        return;
    }
    UnitRef pick = unitCandidates.back();
    if (mapMode == kModeFleetRouteAttackBase) {
        // The highlighted base stays while it is still under the pointer, else the first.
        pick = unitCandidates.front();
        for (const UnitRef& u : unitCandidates)
            if (u.index == r.routeTargetIndex && u.kind == r.routeTargetKind) pick = u;
    }
    // The blink restarts only when the picked unit changes, so a steady hover keeps its animation
    // running.
    if (pick.index != r.routeTargetIndex || pick.kind != r.routeTargetKind) {
        r.routeTargetIndex = pick.index;
        r.routeTargetKind = pick.kind;
        r.routeTargetBlink = 0;
    }
}

void CampaignMapScene::showRouteButtons(int32_t x, int32_t y, bool limitContinue) {
    const MapViewGeometry view = currentMapView();
    // Worked example with a view 896 wide: x = 100 gives -20, which clamps to 0; x = 850 gives
    // 730, and since 730 + 240 reaches 896 it becomes 656. The bottom of the row is kept at or
    // above the bottom of the view.
    x = std::max(x - kRowWidth / 2, 0);
    if (x + kRowWidth >= view.width) x = view.width - kRowWidth;
    if (y + kRowHeight > 40 + view.height) y = 40 + view.height - kRowHeight;
    for (Button& b : route.routeButtons) {
        b.setState(Button::Normal);
        b.setOrigin(x, y);
    }
    // Button 0 adds more points, so it is disabled once the plan already holds kMaxPoints.
    if (limitContinue && route.routePlanLength >= MapRoutePlan::kMaxPoints) route.routeButtons[0].setState(Button::Disabled);
    route.routeInputState = kButtonsShown;
}

// One frame of route input. The order is: advance the blink, drop out if the unit is gone, let an
// open list or message take the frame, edge-scroll, refresh the target, handle a click or the
// buttons, handle backing out, and finally record the pointer and refresh the over-range state.
void CampaignMapScene::updateRouteSetting(bool click) {
    MapRoutePlan& r = route;
    // The counter cycles 0 to 29 while a target is shown; the draw divides it by 6 to get five
    // animation frames.
    if (r.routeTargetBlink >= 0) r.routeTargetBlink = (r.routeTargetBlink + 1) % 30;
    const bool isFleet = fleetMode(mapMode);
    const int32_t index = selectedUnitIndex;
    if ((isFleet && !fleetAt(0, index)) || (!isFleet && !airGroupAt(0, index))) {
        cancelRouteSetting();
        return;
    }
    const MasterTables master = theApp->masterTables();
    const int32_t state = r.routeInputState;
    if (state == kListOpen) {
        updateUnitList(click);
        updateRouteOverRangeAndCursor();
        return;
    }
    if (state == kLandMessage) {
        // The rejected point was never added, so once the box reports 0 the player resumes from
        // the same last point.
        if (updateMessageBox(click) == 0) {
            buttonSound(SoundManager::kClickOk);
            r.routeInputState = kPlotting;
        }
        updateRouteOverRangeAndCursor();
        return;
    }
    if (state == kListPicked) {
        if (isFleet)
            fleets[0][index].target = r.pickedUnit;
        else
            airGroups[0][index].target = r.pickedUnit;
        commitRoute();
        return;
    }

    const MapViewGeometry view = currentMapView();
    // A frame that scrolls handles no click or target. Example at full scale with scrollX 0 and
    // the pointer at x 5: dx is -1, but sx clamps back to 0, so nothing moves and the frame goes
    // on to normal input.
    if (state == kPlotting && insideView(view, mouseX, mouseY)) {
        // Edge scrolling, at either scale 24 full-scale pixels a frame, never past the map.
        const int dx = mouseX < kEdgeStrip ? -1 : mouseX >= view.width - kEdgeStrip ? 1 : 0;
        const int dy = mouseY < 40 + kEdgeStrip ? -1 : mouseY >= 40 + view.height - kEdgeStrip ? 1 : 0;
        const int32_t step = view.fullScale ? 24 : 12;
        const int32_t sx = std::clamp(view.scrollX + dx * step, 0, std::max(view.mapWidth - view.width, 0));
        const int32_t sy = std::clamp(view.scrollY + dy * step, 0, std::max(view.mapHeight - view.height, 0));
        const bool movedX = dx != 0 && sx != view.scrollX;
        const bool movedY = dy != 0 && sy != view.scrollY;
        // Scroll is stored in full-scale units, so half scale steps 12 view pixels to move the
        // same 24 map pixels.
        if (movedX) mapScrollX = view.unscaled(sx);
        if (movedY) mapScrollY = view.unscaled(sy);
        if (movedX || movedY) {
            updateRouteOverRangeAndCursor();
            return;
        }
    }
    if (state == kPlotting) updateRouteTarget();

    // Releasing the right button backs out, just as the third button does.
    bool backOut = rightWasDown && !rightDown;
    if (state == kPlotting && click && insideView(view, mouseX, mouseY)) {
        const MapPoint p = mapPointAt(view, mouseX, mouseY);
        const MapPosition& last = r.routePlan[r.routePlanLength - 1];
        // A fleet may not place a point on land or draw a segment from the last point across land.
        // The point is refused and the warning box takes over input.
        if (isFleet && (isLand(p.x, p.y) || segmentCrossesLand(last.x, last.y, p.x, p.y))) {
            showMessageBox(plat::sj("選択経路が陸地にかかっている為、").c_str(), plat::sj("移動不可能です。").c_str(),
                           plat::sj("経路を設定しなおしてください。").c_str(), 3, 1);
            r.routeInputState = kLandMessage;
        } else if (r.routePlanLength < MapRoutePlan::kMaxPoints) {
            const int32_t k = r.routePlanLength;
            r.routePlan[k] = {p.x, p.y, 0};
            // Each arrival is the previous arrival plus the travel time of the new segment for
            // this unit.
            r.routePlanArrivals[k] = addMinutes(
                r.routePlanArrivals[k - 1], travelTimeMinutes(master, 0, index, !isFleet, last.x, last.y, p.x, p.y));
            r.routePlanLength = k + 1;
            // A point placed on a target ends the plan. One candidate commits at once; several
            // open a list at the pointer, and the choice comes back through kListPicked.
            if (r.routeTargetIndex >= 0) {
                if (unitCandidates.size() == 1) {
                    if (isFleet)
                        fleets[0][index].target = unitCandidates.front();
                    else
                        airGroups[0][index].target = unitCandidates.front();
                    commitRoute();
                    return;
                }
                unitList.listX = mouseX;
                unitList.listY = mouseY;
                buildUnitList(targetListKind(mapMode));
                r.routeInputState = kListOpen;
                updateRouteOverRangeAndCursor();
                return;
            }
            // A point with no target opens the button row at the pointer.
            showRouteButtons(mouseX, mouseY, true);
        }
    } else if (state == kButtonsShown) {
        int acting = -1;
        // All three buttons are updated so each tracks hover, but only the first one clicked acts.
        for (int b = 0; b < 3; ++b)
            if (r.routeButtons[b].update(mouseX, mouseY, mouseMoved != 0, click) && click && acting < 0) acting = b;
        if (acting == 0) {
            buttonSound(SoundManager::kClickOk);
            r.routeInputState = kPlotting;
        } else if (acting == 1) {
            buttonSound(SoundManager::kClickOk);
            commitRoute();
            return;
        } else if (acting == 2) {
            buttonSound(SoundManager::kClickCancel);
            backOut = true;
        }
    }

    if (backOut) {
        // Backing out with only the start point left abandons route setting altogether.
        if (r.routePlanLength <= 1) {
            cancelRouteSetting();
            return;
        }
        // From the buttons, backing out removes the point just added and returns to plotting. From
        // plotting, it opens the buttons at the last point instead of removing it.
        if (r.routeInputState == kButtonsShown) {
            --r.routePlanLength;
            r.routePlan[r.routePlanLength].x = r.routePlan[r.routePlanLength].y = 0;
            for (Button& b : r.routeButtons) {
                b.setState(Button::Hidden);
                b.setOrigin(0, 0);
            }
            r.routeInputState = kPlotting;
        } else if (r.routeInputState == kPlotting) {
            const MapPosition& last = r.routePlan[r.routePlanLength - 1];
            showRouteButtons(view.screenX(view.scaled(last.x)), view.screenY(view.scaled(last.y)), false);
        }
    }
    // The pointer is stored so that the draw's trailing line and the over-range sum use the same
    // position as this update.
    r.routePointerX = mouseX;
    r.routePointerY = mouseY;
    updateRouteOverRangeAndCursor();
}

// Copies the plan into the selected unit's record. mapMode must still be the route mode here,
// since order (mode minus 15: move, attack fleet, attack base) and mission (mode minus 23: move,
// attack, patrol) are derived from it. cancelRouteSetting then returns the map to free mode last.
void CampaignMapScene::commitRoute() {
    MapRoutePlan& r = route;
    const MasterTables master = theApp->masterTables();
    const bool isFleet = fleetMode(mapMode);
    const int32_t index = selectedUnitIndex;
    RouteNode* nodes = nullptr;
    if (Fleet* f = isFleet ? fleetAt(0, index) : nullptr) {
        nodes = f->route;
        f->routeLength = static_cast<int16_t>(r.routePlanLength);
        f->order = static_cast<int16_t>(mapMode - kModeFleetRouteMove);
        // With no target, the unit's target is cleared; otherwise the caller has already written
        // it.
        if (r.routeTargetIndex < 0) f->target = {-1, -1, -1};
    } else if (AirGroup* g = !isFleet ? airGroupAt(0, index) : nullptr) {
        nodes = g->route;
        g->routeLength = static_cast<int16_t>(r.routePlanLength);
        g->mission = static_cast<int16_t>(mapMode - kModeAirRouteMove);
        if (r.routeTargetIndex < 0) g->target = {-1, -1, -1};
    }
    if (nodes) {
        // Every arrival again from the clock now.
        nodes[0].arrival = gameTime;
        for (int i = 0; i < MapRoutePlan::kMaxPoints; ++i) {
            const bool used = i < r.routePlanLength;
            nodes[i].point = used ? MapPosition{r.routePlan[i].x, r.routePlan[i].y, 0} : MapPosition{0, 0, 0};
            if (i > 0 && used) {
                const MapPosition& a = r.routePlan[i - 1];
                const MapPosition& b = r.routePlan[i];
                nodes[i].arrival = addMinutes(nodes[i - 1].arrival, travelTimeMinutes(master, 0, index, !isFleet, a.x, a.y, b.x, b.y));
            }
        }
    }
    if (AirGroup* g = !isFleet ? airGroupAt(0, index) : nullptr) {
        // An air group with a status above kAirGroupOnMission, up to 9, is switched to the
        // mission. One below it is launched with the new mission. One exactly at
        // kAirGroupOnMission keeps its status.
        if (g->status > kAirGroupOnMission && g->status <= 9)
            g->status = kAirGroupOnMission;
        else if (g->status < kAirGroupOnMission)
            launchAirGroup(master, 0, index, g->mission);
    }
    cancelRouteSetting();
}

// The faint line, the cross cursor and the over-range caption follow from the plan and the
// pointer of the last update, so an update without a draw sees them too.
void CampaignMapScene::updateRouteOverRangeAndCursor() {
    MapRoutePlan& r = route;
    // Does nothing outside the route-setting modes. Fleets always end with routeOverRange 0.
    if (mapModeInfo(mapMode).update != MapUpdate::RouteSetting) return;
    r.routeOverRange = 0;
    if (!fleetMode(mapMode)) {
        // Example: planned segments of 100.7 and 50.9, plus a 30.4 line to the pointer while
        // plotting, sum to 100 + 50 + 30 = 180. Against an attack range of 170 this sets
        // routeOverRange.
        int32_t length = 0;
        for (int i = 1; i < r.routePlanLength; ++i)
            length += truncatedDistance(r.routePlan[i - 1], {r.routePlan[i].x, r.routePlan[i].y});
        if (r.routeInputState == kPlotting)
            length += truncatedDistance(r.routePlan[r.routePlanLength - 1], mapPointAt(currentMapView(), r.routePointerX, r.routePointerY));
        if (length > airGroupAttackRange(theApp->masterTables(), 0, selectedUnitIndex)) r.routeOverRange = 1;
    }
    // The client area is 896 by 640, or 256 larger in each direction for the large window. The
    // cursor is changed only while the pointer is inside it.
    const int32_t clientWidth = 896 + 256 * (theApp->largeWindow == 1 ? 1 : 0);
    const int32_t clientHeight = 640 + 256 * (theApp->largeWindow == 1 ? 1 : 0);
    if (mouseX >= 0 && mouseX < clientWidth && mouseY >= 0 && mouseY < clientHeight)
        theApp->platform().setCursor(r.routeOverRange && r.routeInputState == kPlotting ? theApp->crossCursor : theApp->arrowCursor);
}

// Draws in one scene: the planned segments, the trailing line to the pointer while plotting, then
// the sprites. Line alpha follows routeOverRange. The unit list and the message box draw after the
// scene is closed, in passes of their own.
void CampaignMapScene::drawRouteSetting() {
    const MapRoutePlan& r = route;
    const MapViewGeometry view = currentMapView();
    const int colour = routeColour(mapMode);
    const int alphaRow = r.routeOverRange ? 1 : 0;
    theGraphics->beginScene();
    theGraphics->setFrameRenderStates();
    for (int i = 1; i < r.routePlanLength; ++i)
        drawRouteLine(r.routePlan[i - 1].x, r.routePlan[i - 1].y, r.routePlan[i].x, r.routePlan[i].y, alphaRow, colour);
    if (r.routeInputState == kPlotting && r.routePlanLength > 0) {
        const MapPosition& last = r.routePlan[r.routePlanLength - 1];
        const MapPoint pointer = mapPointAt(view, r.routePointerX, r.routePointerY);
        drawRouteLine(last.x, last.y, pointer.x, pointer.y, alphaRow, colour);
    }

    theGraphics->beginSprite();
    SpriteSheet* marks = sheets.waypointSheet.get();
    SpriteSheet* labels = theApp->buttonSheet.get();
    // Point 0 is the unit itself, so marks and arrival times start from point 1, drawn as hour,
    // colon, minute above the mark.
    for (int i = 1; i < r.routePlanLength; ++i) {
        const int32_t x = view.screenX(view.scaled(r.routePlan[i].x)), y = view.screenY(view.scaled(r.routePlan[i].y));
        if (marks) marks->drawSprite(x - 4, y - 4, 8 + 16 * colour, 80, 8, 8);
        if (labels) labels->drawSprite(x - 20, y - 18, 0, 164, 48, 16);
        drawNumber(2, x - 16, y - 18, r.routePlanArrivals[i].hour, 2, true);
        drawTimeColon(x, y - 18);
        drawNumber(2, x + 8, y - 18, r.routePlanArrivals[i].minute, 2, true);
    }
    // Red attack targets are looked up on the enemy side (side 1) and green patrol targets on the
    // own side. The blink picks one of five 40-pixel frames; for example, blink 17 gives frame 2,
    // at source x 120.
    if (r.routeTargetIndex >= 0 && (colour == 1 || colour == 2) && marks) {
        const int side = colour == 2 ? 1 : 0;
        const MapPoint p = unitPosition(unitRef(side, r.routeTargetKind, r.routeTargetIndex));
        const int frame = std::clamp(r.routeTargetBlink / 6, 0, 4);
        marks->drawSprite(view.screenX(view.scaled(p.x)) - 20, view.screenY(view.scaled(p.y)) - 20, 40 + 40 * frame,
                          colour == 2 ? 0 : 40, 40, 40);
    }
    if (r.routeInputState == kButtonsShown)
        for (Button& b : route.routeButtons) b.draw(true);
    theGraphics->endSprite();
    theGraphics->endScene();
    if (r.routeInputState == kListOpen) drawUnitList();
    if (r.routeInputState == kLandMessage) drawMessageBox();
}

void CampaignMapScene::drawRouteHint() {
    theGraphics->beginScene();
    theGraphics->setFrameRenderStates();
    theGraphics->beginSprite();
    // Caption 196 replaces the mode's own help caption while the air route is over range.
    drawHelpStrip(route.routeOverRange ? 196 : mapModeInfo(mapMode).helpCaption);
    theGraphics->endSprite();
    theGraphics->endScene();
}
