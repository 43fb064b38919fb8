/*
 * Plays the computer side's turn in the game step by reading and changing the global fleet, base,
 * air group and assist-plan records directly. Fleets with no leg left are steered towards the next
 * waypoint of their assist plan, and a leg that would run over land is shortened or turned aside.
 * By day, ready reconnaissance groups fly search fans, attack groups strike one chosen enemy
 * point, and one fighter group patrols over each fleet or base that has no patrol yet.
 * runComputerCommander runs the seven orders in a fixed order: steering, searches, strikes, then
 * patrols, with fleets before bases in each pair.
 */
#include "campaign/computer_commander.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "campaign/air_group_launch.h"
#include "campaign/land_mask.h"
#include "campaign/search_route.h"
#include "platform/random.h"
#include "state/air_group_readiness.h"
#include "state/game_state.h"
#include "state/map_geometry.h"
#include "state/unit_counts.h"
#include "state/unit_queries.h"
#include "state/unit_terms.h"

namespace {

// Order, status, mission and role codes as the records hold them; a steered fleet that waits (-1)
// is set to move (0).
constexpr int16_t kOrderWait = -1;
constexpr int16_t kOrderMove = 0;
constexpr int16_t kStatusOnMission = 6;
constexpr int16_t kMissionStrike = 1;
constexpr int16_t kMissionPatrol = 2;
constexpr int16_t kMissionSearch = 3;
constexpr int kRoleFighters = 0;
constexpr int kRoleAttack = 1;
constexpr int kRoleReconnaissance = 3;
// A waypoint index at or past the plan's waypoint count means the fleet has finished its route,
// and steerComputerFleets leaves it alone.
constexpr int kPlanFinished = kAssistWaypoints;
// A leg stops this far short of the coast it would run into.
constexpr int kCoastMargin = 21;
// Legs tried when turning along a coast.
constexpr int kTurnLeg = 30;
// One fan launches at most this many reconnaissance groups; any further ready groups stay where
// they are.
constexpr int kMaxSearchLaunches = 16;

// Dawn counts as day and dusk as night: with dawn 6 and dusk 18, hour 6 is day and hour 18 is
// night. Searches, strikes and patrols are only given by day.
bool isDaytime() { return gameTime.hour >= scenarioRecord.dawnHour && gameTime.hour < scenarioRecord.duskHour; }

// Without a land mask in the context nothing counts as land, so no leg is ever shortened or
// turned.
bool landAt(const GameStepContext& context, MapPoint p) { return context.land && context.land->isLand(p.x, p.y); }
bool legCrossesLand(const GameStepContext& context, MapPoint from, MapPoint to) {
    return context.land && context.land->segmentCrossesLand(from.x, from.y, to.x, to.y);
}

int32_t truncatedDistance(MapPoint a, MapPoint b) { return truncateToInt(distanceBetween(a.x, a.y, b.x, b.y)); }

MapPoint fleetPoint(const Fleet& fleet) { return {fleet.position.x, fleet.position.y}; }
MapPoint basePoint(const Base& base) { return {base.x, base.y}; }

// The waypoints a fleet follows, or null when its plan or route index names no plan.
const AssistWaypoint* planRoute(const Fleet& fleet) {
    const int plan = fleet.assistPlanIndex, route = fleet.assistRouteIndex;
    if (plan < 0 || plan >= kAssistPlans || route < 0 || route >= kAssistRoutes) return nullptr;
    return assistInfo.plans[plan].routes[route];
}

// A base that may send aircraft: in use, not destroyed, its runway open.
bool canBaseLaunch(const Base& base) {
    return base.active && base.damage < kBaseDestroyed && !(base.flags & kCannotLaunch);
}

// Writes only the first two route nodes and sets the length to 2, so the route array must hold at
// least two nodes.
void setRouteLeg(RouteNode* route, I16& length, MapPoint from, MapPoint to) {
    route[0].point.x = from.x;
    route[0].point.y = from.y;
    route[1].point.x = to.x;
    route[1].point.y = to.y;
    length = 2;
}

// The destination of a leg towards `target` that land is in the way of: 21 pixels short of the
// first coast along it, or else the first 30-pixel leg clear of land on bearings turning ever
// further from it.
MapPoint avoidLand(const GameStepContext& context, MapPoint from, MapPoint target) {
    // The scan walks the straight line in 1-pixel steps. With land first met at k = 50, at least
    // 21 clear steps lie before it, so the leg ends at step 29. Land within the first 21 steps, or
    // no land met on any step, falls through to turning.
    const int32_t distance = truncatedDistance(from, target);
    const int32_t bearing = truncateToInt(bearingBetween(from.x, from.y, target.x, target.y));
    for (int32_t k = 1; k <= distance; ++k) {
        if (!landAt(context, pointAtBearing(from.x, from.y, bearing, k))) continue;
        if (k - 1 >= kCoastMargin) return pointAtBearing(from.x, from.y, bearing, k - kCoastMargin);
        break;
    }
    // The turn grows by 10 more degrees on each try, so bearing 90 tries 100, 120, 150, 190, 240,
    // 300, 10 and so on. If none of the 36 tries is clear, the last point tried is returned.
    int32_t turned = bearing;
    MapPoint candidate = from;
    for (int32_t n = 10; n <= 360; n += 10) {
        turned = (turned + n) % 360;
        candidate = pointAtBearing(from.x, from.y, turned, kTurnLeg);
        if (!landAt(context, candidate) && !legCrossesLand(context, from, candidate)) break;
    }
    return candidate;
}

void steerFleet(const GameStepContext& context, Fleet& fleet) {
    const AssistWaypoint* route = planRoute(fleet);
    const int next = fleet.assistWaypointIndex;
    // Negative indexes are refused here, and the caller checks that the index is below the
    // waypoint count.
    if (!route || next < 0) return;  // a record naming no plan has nowhere to go
    const AssistWaypoint& waypoint = route[next];
    // A zero radius would make the modulo below divide by zero, so such a waypoint is never aimed
    // at.
    if (waypoint.radius <= 0) return;
    // The target lands at a random distance from 0 to radius - 1 on a random bearing around the
    // waypoint, so repeated steps scatter fleets over its circle.
    const int32_t spread = plat::gameRandom() % waypoint.radius;
    const int32_t bearing = plat::gameRandom() % 360;
    const MapPoint from = fleetPoint(fleet);
    MapPoint target = pointAtBearing(waypoint.x, waypoint.y, bearing, spread);
    const bool landInTheWay = landAt(context, target) || legCrossesLand(context, from, target);
    if (landInTheWay) target = avoidLand(context, from, target);

    setRouteLeg(fleet.route, fleet.routeLength, from, target);
    // A fleet with any other order keeps it and only gets the new leg.
    if (fleet.order == kOrderWait) fleet.order = kOrderMove;
    // Past the coast the same waypoint is aimed at again from the end of this leg.
    if (!landInTheWay) fleet.assistWaypointIndex = static_cast<int16_t>(next + 1);
}

// Each group starts from `home`, so its search route begins at the fleet or base. The k-th group
// takes the k-th fan sector around `sector`.
void launchSearchFan(const MasterTables& master, const std::vector<UnitRef>& groups, MapPoint home, int sector) {
    for (size_t k = 0; k < groups.size() && k < kMaxSearchLaunches; ++k) {
        const UnitRef g = groups[k];
        placeAirGroupAt(airGroups[g.side][g.index], home);
        planSearchRoute(master, g.side, g.index, searchFanSector(sector, static_cast<int>(k)));
        launchAirGroup(master, g.side, g.index, kMissionSearch);
    }
}

// The waypoint whose circle the fleet is in, else the one it last left.
const AssistWaypoint& waypointAt(const Fleet& fleet, const AssistWaypoint* route) {
    // The fallback is the index minus one, clamped into range: index 0 gives waypoint 0, and the
    // finished index gives the last waypoint.
    const int fallback = std::clamp(fleet.assistWaypointIndex - 1, 0, kAssistWaypoints - 1);
    const MapPoint p = fleetPoint(fleet);
    for (int j = 0; j < kAssistWaypoints; ++j) {
        const AssistWaypoint& w = route[j];
        const int64_t r = w.radius;
        // A cheap square test comes before the distance test. The first waypoint whose square
        // holds the fleet decides the answer: inside its circle it is returned, otherwise the
        // fallback is, and later waypoints are not checked.
        if (r <= 0 || p.x < w.x - r || p.x > w.x + r || p.y < w.y - r || p.y > w.y + r) continue;
        return truncatedDistance(p, {w.x, w.y}) <= r ? w : route[fallback];
    }
    return route[fallback];
}

struct StrikePoint {
    UnitRef target;
    MapPoint point;
};

// The plan's target while it is known (a base always is), else the first known enemy fleet.
std::optional<StrikePoint> findStrikePoint(int enemySide) {
    // A planned fleet or air group is only struck while its information level is above 0. A
    // planned base only has to exist.
    const UnitRef planned = assistInfo.strikeTarget;
    if (planned.kind == kKindFleet) {
        if (const Fleet* fleet = fleetAt(planned.side, planned.index); fleet && fleet->informationLevel > 0)
            return StrikePoint{planned, fleetPoint(*fleet)};
    } else if (planned.kind == kKindAirGroup) {
        if (const AirGroup* group = airGroupAt(planned.side, planned.index); group && group->informationLevel > 0)
            return StrikePoint{planned, {group->position.x, group->position.y}};
    } else if (planned.kind == kKindBase) {
        if (const Base* base = baseAt(planned.side, planned.index)) return StrikePoint{planned, basePoint(*base)};
    }
    if (!isValidSide(enemySide)) return std::nullopt;
    // The fallback is the active enemy fleet with the lowest index that has any information level.
    for (int i = 0; i < kFleetsPerSide; ++i) {
        const Fleet& fleet = fleets[enemySide][i];
        if (fleet.active && fleet.informationLevel > 0)
            return StrikePoint{{static_cast<int16_t>(enemySide), kKindFleet, static_cast<int16_t>(i)}, fleetPoint(fleet)};
    }
    return std::nullopt;
}

void launchStrikesFrom(const MasterTables& master, const std::vector<UnitRef>& groups, MapPoint home,
                       const StrikePoint& strike) {
    // The range is measured from the launch point, and groups whose attack range falls short of it
    // are not launched. Each launched group flies one straight leg to the strike point.
    const int32_t distance = truncatedDistance(home, strike.point);
    for (const UnitRef g : groups) {
        if (airGroupAttackRange(master, g.side, g.index) < distance) continue;
        AirGroup& group = airGroups[g.side][g.index];
        placeAirGroupAt(group, home);
        launchAirGroup(master, g.side, g.index, kMissionStrike);
        group.target = strike.target;
        setRouteLeg(group.route, group.routeLength, home, strike.point);
    }
}

// Compares only the target's kind and index, among this side's own groups that are out on patrol.
bool hasPatrolOver(int side, int16_t kind, int index) {
    for (const AirGroup& group : airGroups[side])
        if (group.active && group.status == kStatusOnMission && group.mission == kMissionPatrol &&
            group.target.kind == kind && group.target.index == index)
            return true;
    return false;
}

// Only the first ready fighter group goes up, circling from home to home over the unit named by
// `over`.
void launchPatrolFrom(const MasterTables& master, const std::vector<UnitRef>& fighters, MapPoint home, UnitRef over) {
    if (fighters.empty()) return;
    const UnitRef g = fighters.front();
    AirGroup& group = airGroups[g.side][g.index];
    placeAirGroupAt(group, home);
    launchAirGroup(master, g.side, g.index, kMissionPatrol);
    group.target = over;
    setRouteLeg(group.route, group.routeLength, home, home);
}

UnitRef ref(int side, int16_t kind, int index) {
    return {static_cast<int16_t>(side), kind, static_cast<int16_t>(index)};
}

}  // namespace

void steerComputerFleets(const GameStepContext& context, int side) {
    if (!isValidSide(side)) return;
    // A fleet is only steered when it has no leg left (fewer than two route points), no target,
    // and a route it has not finished.
    for (Fleet& fleet : fleets[side])
        if (fleet.active && fleet.routeLength < 2 && fleet.target.index < 0 && fleet.assistWaypointIndex < kPlanFinished)
            steerFleet(context, fleet);
}

void launchFleetSearches(const GameStepContext& context, int side) {
    if (!isValidSide(side) || !isDaytime()) return;
    for (int i = 0; i < kFleetsPerSide; ++i) {
        const Fleet& fleet = fleets[side][i];
        if (!fleet.active) continue;
        // Counts every reconnaissance group aboard and compares the count with the ready ones, so
        // a fan is only launched when all of them can fly together.
        const int expected = countAirGroupsOnFleet(side, i, kRoleReconnaissance, kCountAll, true);
        const std::vector<UnitRef> ready = listReadyAirGroupsOnFleet(side, i, kRoleReconnaissance);
        if (ready.empty()) continue;
        // Searches already out (or not yet ready) hold back every later fleet too.
        if (static_cast<int>(ready.size()) != expected) return;
        const AssistWaypoint* route = planRoute(fleet);
        if (!route) continue;
        // A negative sector at the fleet's waypoint means no search is flown there.
        const int sector = waypointAt(fleet, route).searchSector;
        if (sector < 0) continue;
        launchSearchFan(context.master, ready, fleetPoint(fleet), sector);
    }
}

void launchBaseSearches(const GameStepContext& context, int side) {
    if (!isValidSide(side) || !isDaytime()) return;
    for (int i = 0; i < kBasesPerSide; ++i) {
        const Base& base = bases[side][i];
        if (!canBaseLaunch(base)) continue;
        const int expected = countAirGroupsAtBase(side, i, kRoleReconnaissance, kCountAll);
        const std::vector<UnitRef> ready = listReadyAirGroups(side, kKindBase, i, kRoleReconnaissance, true);
        if (ready.empty()) continue;
        if (static_cast<int>(ready.size()) != expected) return;
        // A sector outside the compass range sends no search, but later bases are still tried.
        if (base.searchSector < 0 || base.searchSector >= kCompassSectors) continue;
        launchSearchFan(context.master, ready, basePoint(base), base.searchSector);
    }
}

void launchFleetStrikes(const GameStepContext& context, int side, int enemySide) {
    if (!isValidSide(side) || !isDaytime()) return;
    // The strike point is chosen once, and every fleet strikes that same point.
    const std::optional<StrikePoint> strike = findStrikePoint(enemySide);
    if (!strike) return;
    for (int i = 0; i < kFleetsPerSide; ++i) {
        const Fleet& fleet = fleets[side][i];
        if (fleet.active)
            launchStrikesFrom(context.master, listReadyAirGroupsOnFleet(side, i, kRoleAttack), fleetPoint(fleet), *strike);
    }
}

void launchBaseStrikes(const GameStepContext& context, int side, int enemySide) {
    if (!isValidSide(side) || !isDaytime()) return;
    // Chosen again here, so bases strike the point found after the fleet strikes have been
    // launched.
    const std::optional<StrikePoint> strike = findStrikePoint(enemySide);
    if (!strike) return;
    for (int i = 0; i < kBasesPerSide; ++i) {
        const Base& base = bases[side][i];
        if (canBaseLaunch(base))
            launchStrikesFrom(context.master, listReadyAirGroups(side, kKindBase, i, kRoleAttack, true), basePoint(base),
                              *strike);
    }
}

void launchFleetPatrols(const GameStepContext& context, int side, int /*enemySide*/) {
    if (!isValidSide(side) || !isDaytime()) return;
    for (int i = 0; i < kFleetsPerSide; ++i) {
        const Fleet& fleet = fleets[side][i];
        // A unit that already has a patrol over it gets no second one, which keeps patrols to one
        // per fleet per side.
        if (!fleet.active || hasPatrolOver(side, kKindFleet, i)) continue;
        launchPatrolFrom(context.master, listReadyAirGroupsOnFleet(side, i, kRoleFighters), fleetPoint(fleet),
                         ref(side, kKindFleet, i));
    }
}

void launchBasePatrols(const GameStepContext& context, int side, int /*enemySide*/) {
    if (!isValidSide(side) || !isDaytime()) return;
    for (int i = 0; i < kBasesPerSide; ++i) {
        const Base& base = bases[side][i];
        // Bases that cannot launch, or already have a patrol over them, are skipped.
        if (!canBaseLaunch(base) || hasPatrolOver(side, kKindBase, i)) continue;
        launchPatrolFrom(context.master, listReadyAirGroups(side, kKindBase, i, kRoleFighters, true), basePoint(base),
                         ref(side, kKindBase, i));
    }
}

// Every order checks the side itself, and all but the steering return at once at night.
void runComputerCommander(const GameStepContext& context) {
    steerComputerFleets(context, kComputerSide);
    launchFleetSearches(context, kComputerSide);
    launchBaseSearches(context, kComputerSide);
    launchFleetStrikes(context, kComputerSide, kComputerEnemySide);
    launchBaseStrikes(context, kComputerSide, kComputerEnemySide);
    launchFleetPatrols(context, kComputerSide, kComputerEnemySide);
    launchBasePatrols(context, kComputerSide, kComputerEnemySide);
}
