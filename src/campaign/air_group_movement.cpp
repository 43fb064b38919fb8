/*
 * Moves each airborne air group one game step and keeps its fuel in step. For each group,
 * moveAirGroup first re-aims the last route node at a moving target or at home. A route under two
 * nodes only burns holding fuel. Otherwise the group advances by its speed for a twelfth of an
 * hour, settles a reached route end, burns fuel for the distance flown, checks its fuel and
 * extends its trail. Groups, squadrons and trails are shared tables changed in place, and landing
 * clears the group and puts its squadrons into service.
 */
#include "campaign/air_group_movement.h"

#include <algorithm>
#include <utility>

#include "campaign/air_group_launch.h"
#include "campaign/route_leg.h"
#include "campaign/scenario_events.h"
#include "state/air_group_readiness.h"
#include "state/detection.h"
#include "state/game_state.h"
#include "state/map_geometry.h"
#include "state/unit_queries.h"
#include "state/unit_terms.h"

namespace {

// Group status codes; statuses from kStatusOnMission up are the airborne ones that moveAirGroups
// moves.
constexpr int16_t kStatusMaintenance = 1;
constexpr int16_t kStatusComputerRearming = 4;
constexpr int16_t kStatusOnMission = 6;
constexpr int16_t kStatusOrderedHome = 7;
constexpr int16_t kStatusNoMission = 8;
constexpr int16_t kStatusNowhereToLand = 9;
constexpr int16_t kFirstAirborneStatus = kStatusOnMission;

// Mission codes held in the group's mission field; -1 means no mission.
constexpr int16_t kMissionNone = -1;
constexpr int16_t kMissionMove = 0;
constexpr int16_t kMissionAttack = 1;
constexpr int16_t kMissionPatrol = 2;
constexpr int16_t kMissionSearch = 3;
constexpr int16_t kMissionJoin = 4;
constexpr int16_t kMissionReturn = 5;
constexpr int16_t kMissionPursue = 6;

// Service kinds written to a squadron when its group lands.
constexpr int16_t kServiceMaintenance = 1;
constexpr int16_t kServiceComputerRearming = 4;

constexpr int kSpeedModeMoving = 1;
// Twelve steps make an hour, so one step's length is the hourly speed in fixed-point units divided
// by 12.
constexpr int kStepsPerHour = 12;
// Where a pursuer aims: off the target's quarter.
constexpr int32_t kPursuitBearing = 135;
constexpr int32_t kPursuitDistance = 20;

UnitRef groupRef(int side, int index) {
    return {static_cast<int16_t>(side), kKindAirGroup, static_cast<int16_t>(index)};
}

// A squadron still in the air with the group: in use and with aircraft, whatever its type.
AirSquadron* flyingSquadron(int side, int slotValue) {
    AirSquadron* squadron = squadronInSlot(side, slotValue);
    return squadron && squadron->active && squadron->count >= 1 ? squadron : nullptr;
}

template <class Visit>
void forEachFlyingSquadron(int side, const AirGroup& group, Visit visit) {
    for (int slot = 0; slot < kSquadronSlots; ++slot)
        if (AirSquadron* squadron = flyingSquadron(side, group.squadrons[slot])) visit(*squadron, group.squadrons[slot]);
}

// Fuel floors at 0, so a burn larger than the tank empties it instead of going negative.
void burn(I16& fuel, int amount) { fuel = static_cast<int16_t>(std::max(0, fuel - amount)); }

// Builds the leg that moveAlongRoute advances from the group's position, route, route length and
// fixed-point coordinates.
RouteLeg legOf(AirGroup& group) { return {group.position, group.route, group.routeLength, group.fixedX, group.fixedY}; }

// The end of the route, or node 1 of a route made two nodes long when it is shorter.
void setRouteEnd(AirGroup& group, MapPoint end) {
    int node = 1;
    // A route of 3 nodes gets its end at node 2. A route of 0 or 1 node becomes 2 long, with node
    // 1 as the end and node 0 left as it was.
    if (group.routeLength >= 2) node = group.routeLength - 1;
    else group.routeLength = 2;
    group.route[node].point.x = end.x;
    group.route[node].point.y = end.y;
}

// A pursuer's route becomes two nodes long, its end placed off the target. A target out of use
// sends the group home. An air target no longer spotted (information level 0 or less) turns the
// mission into a search. A base target, or a target outside its table, leaves the route alone.
void aimPursuit(int side, int index, AirGroup& group) {
    const UnitRef target = group.target;
    MapPoint at;
    if (target.kind == kKindFleet) {
        const Fleet* fleet = fleetAt(target.side, target.index);
        if (!fleet) return;
        if (!fleet->active) return orderAirGroupReturn(side, index);
        at = {fleet->position.x, fleet->position.y};
    } else if (target.kind == kKindAirGroup) {
        const AirGroup* other = airGroupAt(target.side, target.index);
        if (!other) return;
        if (!other->active) return orderAirGroupReturn(side, index);
        if (other->informationLevel <= 0) {
            group.mission = kMissionSearch;
            return;
        }
        at = {other->position.x, other->position.y};
    } else {
        return;
    }
    // The aim is measured from the target's position, not the group's, so the route end moves with
    // the target each step.
    const MapPoint aim = pointAtBearing(at.x, at.y, kPursuitBearing, kPursuitDistance);
    group.route[1].point.x = aim.x;
    group.route[1].point.y = aim.y;
    group.routeLength = 2;
}

// Attack, patrol and join keep the route's end on their target.
void aimAtTarget(int side, int index, AirGroup& group) {
    const UnitRef target = group.target;
    // A negative target index means there is nothing to follow.
    if (target.index < 0) return;
    MapPoint end;
    if (target.kind == kKindFleet) {
        const Fleet* fleet = fleetAt(target.side, target.index);
        if (!fleet) return;
        // An attack keeps its last aim when the fleet is out of use or no longer spotted. Other
        // missions follow the fleet whether it is spotted or not, and go home only once it is out
        // of use.
        if (group.mission == kMissionAttack) {
            if (!fleet->active || fleet->informationLevel <= 0) return;
        } else if (!fleet->active) {
            return orderAirGroupReturn(side, index);
        }
        // Following a fleet sets the on-mission status, whatever the status was before.
        group.status = kStatusOnMission;
        end = {fleet->position.x, fleet->position.y};
    } else if (target.kind == kKindAirGroup) {
        // An air target that is out of use or unspotted leaves the route end where it was, for
        // every mission.
        const AirGroup* other = airGroupAt(target.side, target.index);
        if (!other || !other->active || other->informationLevel <= 0) return;
        end = {other->position.x, other->position.y};
    } else {
        return;  // a base does not move
    }
    // Patrol ends 10 left of and 5 above the target, and join ends 15 below it: a fleet at (100,
    // 50) gives a patrol end of (90, 45) and a join end of (100, 65).
    if (group.mission == kMissionPatrol) end = {end.x - 10, end.y - 5};
    else if (group.mission == kMissionJoin) end.y += 15;
    setRouteEnd(group, end);
}

void aimRouteEnd(int side, int index, AirGroup& group) {
    const int16_t mission = group.mission;
    if (mission == kMissionPursue) return aimPursuit(side, index, group);
    if (mission == kMissionAttack || mission == kMissionPatrol || mission == kMissionJoin)
        return aimAtTarget(side, index, group);
    // Only a search, a return or a group ordered home aims at home. A move keeps its route end
    // unless the group was ordered home.
    if (mission != kMissionSearch && mission != kMissionReturn && group.status != kStatusOrderedHome) return;
    MapPoint home;
    // Without a route or a home there is no last node to aim.
    if (group.target.index < 0 || group.routeLength <= 0 || !airGroupHomePosition(side, group, home)) return;
    group.route[group.routeLength - 1].point.x = home.x;
    group.route[group.routeLength - 1].point.y = home.y;
}

void landGroup(int side, AirGroup& group, const MasterTables& master) {
    // Landing clears the mission, spotting level, position (to -1, -1), route and target, and
    // starts each flying squadron's maintenance timer from its aircraft type.
    group.status = kStatusMaintenance;
    group.mission = kMissionNone;
    group.informationLevel = 0;
    group.position.x = -1;
    group.position.y = -1;
    group.routeLength = 0;
    group.target.index = -1;
    forEachFlyingSquadron(side, group, [&](AirSquadron& squadron, int) {
        const AircraftSpec& type = aircraftSpecAt(master.aircraftSpecs, squadron.aircraftType);
        squadron.serviceMinutes = type.maintenanceMinutes;
        squadron.serviceKind = kServiceMaintenance;
        squadron.serviceBusy = 1;
        // The computer's strike aircraft that spent their weapons take them on again at once.
        const int16_t previous = squadron.previousAircraftType;
        // Re-arming needs side 1, a previous type above 0 that differs from the current one, and a
        // current type without armament. The timer then adds maintenance, unload and arm minutes:
        // 30, 10 and 20 give 60.
        if (side != 1 || squadron.aircraftType == previous || previous <= 0 || type.armament != 0) return;
        const AircraftSpec& rearmed = aircraftSpecAt(master.aircraftSpecs, previous);
        squadron.serviceMinutes = static_cast<int16_t>(type.maintenanceMinutes + type.unloadMinutes + rearmed.armMinutes);
        squadron.aircraftType = previous;
        squadron.serviceKind = kServiceComputerRearming;
        group.status = kStatusComputerRearming;
    });
}

// True when the group has landed; its fuel and trail then stay as they are.
bool tryLanding(const GameStepContext& context, int side, int index, AirGroup& group) {
    // Landing state 0 lands. State -2 first ditches the aircraft that cannot come down, then lands
    // the rest only if the group is still in use. Any other state leaves the group airborne with
    // nowhere to land.
    switch (airGroupLandingState(side, index)) {
    case 0: break;
    case -2:
        ditchUnrecoverable(side, index);
        // A group emptied by ditching reports nothing and does not land.
        if (!group.active) return false;
        if (context.events) context.events->reportDitching(groupRef(side, index));
        break;
    default: group.status = kStatusNowhereToLand; return false;
    }
    landGroup(side, group, context.master);
    return true;
}

// What the end of the route means, by mission; true when the group has landed.
bool settleRouteEnd(const GameStepContext& context, int side, int index, AirGroup& group) {
    // A move ends with no mission. An attack without a target waits at its end with the no-mission
    // status. A search heads home and a return tries to land. Other missions keep flying.
    switch (group.mission) {
    case kMissionMove:
        group.status = kStatusNoMission;
        group.mission = kMissionNone;
        return false;
    case kMissionAttack:
        if (group.target.index < 0) group.status = kStatusNoMission;
        return false;
    case kMissionSearch: orderAirGroupReturn(side, index); return false;
    case kMissionReturn: return tryLanding(context, side, index, group);
    default: return false;
    }
}

void burnAfterMove(const GameStepContext& context, int side, int index, AirGroup& group, int32_t flown, int32_t stepLength) {
    // Fixed-point distance is rounded to whole fuel units: 249 flown burns 2, and 250 burns 3.
    int amount = flown / 100 + (flown % 100 >= 50 ? 1 : 0);
    // On station the engines still run: a patrol or a pursuer that barely moved burns as holding.
    if (flown < stepLength && (group.mission == kMissionPatrol || group.mission == kMissionPursue))
        amount = airGroupMaxFuelUse(context.master, side, index);
    burn(group.fuel, amount);
    forEachFlyingSquadron(side, group, [&](AirSquadron& squadron, int) { burn(squadron.fuel, amount); });
}

void burnHolding(const GameStepContext& context, int side, int index, AirGroup& group) {
    const int16_t status = group.status;
    // Only groups on a mission, without one, or with nowhere to land burn fuel while holding, and
    // only when their home number is above 0.
    if ((status != kStatusOnMission && status != kStatusNoMission && status != kStatusNowhereToLand) || group.homeNumber <= 0)
        return;
    burn(group.fuel, airGroupMaxFuelUse(context.master, side, index));
    forEachFlyingSquadron(side, group, [&](AirSquadron& squadron, int) {
        // Each squadron burns its own type's fuel use, while the group burns the group maximum.
        if (squadron.aircraftType > 0) burn(squadron.fuel, aircraftSpecAt(context.master.aircraftSpecs, squadron.aircraftType).fuelUse);
    });
}

void checkFuel(const GameStepContext& context, int side, int index, AirGroup& group) {
    const UnitRef unit = groupRef(side, index);
    // A group with fuel left that is on or without a mission and has a numbered home turns back
    // when mustAirGroupReturn says so. It also turns back when it patrols a base and has no more
    // than one step's maximum use left. Either turn is reported.
    if (group.fuel > 0) {
        if ((group.status != kStatusOnMission && group.status != kStatusNoMission) || group.homeNumber <= 0) return;
        const bool patrolsBase = group.mission == kMissionPatrol && group.target.kind == kKindBase &&
                                 group.fuel <= airGroupMaxFuelUse(context.master, side, index);
        if (!mustAirGroupReturn(side, index) && !patrolsBase) return;
        orderAirGroupReturn(side, index);
        if (context.events) context.events->reportFuelReturn(unit);
        return;
    }
    bool anyFuelLeft = false;
    // The group tank is empty; what remains to decide is whether any squadron still has fuel.
    forEachFlyingSquadron(side, group, [&](AirSquadron& squadron, int) { anyFuelLeft = anyFuelLeft || squadron.fuel > 0; });
    if (!anyFuelLeft) {
        // The squadrons keep their aircraft counts.
        if (context.events) context.events->reportFuelCrash(unit, -1);
        group.active = 0;
        return;
    }
    // Some squadrons still have fuel, so only the dry ones lose their aircraft, each reported with
    // its slot value.
    forEachFlyingSquadron(side, group, [&](AirSquadron& squadron, int number) {
        if (squadron.fuel > 0) return;
        squadron.count = 0;
        if (context.events) context.events->reportFuelCrash(unit, number);
    });
    // Taken after the crashes, so the empty squadrons no longer hold the group at 0.
    group.fuel = static_cast<int16_t>(airGroupMinSquadronFuel(side, index));
}

void moveAirGroup(const GameStepContext& context, int side, int index) {
    AirGroup& group = airGroups[side][index];
    // The route length is clamped before any node is read or written.
    clampRouteLength(group.routeLength);
    aimRouteEnd(side, index, group);
    if (group.routeLength < 2) {
        // A group with no leg to fly holds: it burns fuel and checks it, but neither moves nor
        // leaves a trail.
        burnHolding(context, side, index, group);
        checkFuel(context, side, index, group);
        return;
    }
    const MapPosition before = group.position;
    const int32_t fromX = group.fixedX;
    const int32_t fromY = group.fixedY;
    // Speed times 100 over 12 steps: a speed of 240 moves 2000 fixed-point units, which is 20 map
    // units, this step.
    const int32_t stepLength = airGroupSpeed(context.master, side, index, kSpeedModeMoving) * 100 / kStepsPerHour;
    moveAlongRoute(legOf(group), stepLength);
    // A route that runs out this step is settled. A group that lands there skips the burn, the
    // fuel check and the trail.
    if (group.routeLength < 2 && settleRouteEnd(context, side, index, group)) return;
    // Distance flown is measured between the fixed-point positions before and after the move, so a
    // group that stopped at its route end burns for the shorter distance.
    const int32_t flown = truncateToInt(distanceBetween(fromX, fromY, group.fixedX, group.fixedY));
    burnAfterMove(context, side, index, group, flown, stepLength);
    // A group lost to ditching has nothing left to crash.
    if (group.active) checkFuel(context, side, index, group);
    // The trail is taken out of the table, extended from the old position to the new one, and
    // stored back.
    std::vector<RouteNode> trail = std::exchange(airGroupTrails[side][index], {});
    extendTrail(trail, before, group.position);
    storeAirGroupTrail(side, index, std::move(trail));
}

}  // namespace

void moveAirGroups(const GameStepContext& context) {
    for (int side = 0; side < kSideCount; ++side)
        for (int index = 0; index < kAirGroupsPerSide; ++index) {
            const AirGroup& group = airGroups[side][index];
            // Only groups in use with an airborne status move; groups in maintenance or re-arming
            // stay where they are.
            if (group.active && group.status >= kFirstAirborneStatus) moveAirGroup(context, side, index);
        }
}

void ditchUnrecoverable(int side, int index) {
    AirGroup* group = airGroupAt(side, index);
    if (!group) return;
    const UnitHome home = airGroupHome(*group);
    // A group whose home number is not above 0 has nothing to check.
    if (home.number <= 0) return;
    auto loseAll = [&] {
        // Losing everything zeroes each flying squadron's count and takes the group out of use.
        forEachFlyingSquadron(side, *group, [](AirSquadron& squadron, int) { squadron.count = 0; });
        group->active = 0;
    };
    if (home.kind != kKindFleet) {
        const Base* base = baseByNumber(side, home.number);
        if (!base || !base->active) return;
        // At a base, the aircraft are lost only when the base is destroyed or flagged as unable to
        // recover. A base that is missing or out of use changes nothing.
        if (base->damage == kBaseDestroyed || (base->flags & kCannotRecover)) loseAll();
        return;
    }
    const Fleet* fleet = fleetByNumber(side, home.number);
    if (!fleet) return;
    // A home fleet out of use takes every flying squadron with it.
    if (!fleet->active) return loseAll();
    int landed = 0;
    forEachFlyingSquadron(side, *group, [&](AirSquadron& squadron, int) {
        const int16_t carrier = carrierOf(squadron, group->currentHomeKind);
        // Each squadron checks its own carrier. No carrier means the squadron is lost, a sunk or
        // flagged carrier loses it, and a sound one counts it as landed. A carrier not found in
        // the fleet leaves the squadron as it is but uncounted, so a group made only of such
        // squadrons also goes out of use.
        if (carrier <= 0) {
            squadron.count = 0;
            return;
        }
        const int slot = findShipSlot(*fleet, carrier);
        if (slot < 0) return;
        if (fleet->shipDamage[slot] == kShipSunk || (fleet->shipFlags[slot] & kCannotRecover)) squadron.count = 0;
        else ++landed;
    });
    if (landed == 0) group->active = 0;
}

void storeAirGroupTrail(int side, int index, std::vector<RouteNode> trail) {
    // Nothing is stored when the side or index has no trail slot.
    if (std::vector<RouteNode>* stored = airGroupTrailAt(side, index)) *stored = std::move(trail);
}
