/*
 * Moves every active fleet one game step along its planned route. A fleet hunting a known enemy
 * fleet first has the end of its route moved onto that fleet. Each fleet that has a leg to sail
 * covers one step's distance, and its trail is then extended from where it started to where it
 * stopped.
 */
#include "campaign/fleet_movement.h"

#include <utility>

#include "campaign/route_leg.h"
#include "state/game_state.h"
#include "state/unit_queries.h"

namespace {

constexpr int16_t kOrderAttackFleet = 1;
constexpr int kSpeedModeMoving = 1;
constexpr int kStepsPerHour = 12;

// A pursuer's route ends where its target is now, while the target is known.
void followTarget(Fleet& fleet) {
    const UnitRef target = fleet.target;
    // Only a fleet under the attack-fleet order whose target is a fleet has its route changed.
    // That target must still be active and known, with an information level above 0.
    if (fleet.order != kOrderAttackFleet || target.index < 0 || target.kind != kKindFleet) return;
    const Fleet* quarry = fleetAt(target.side, target.index);
    if (!quarry || !quarry->active || quarry->informationLevel <= 0) return;
    // A route of one node or none is lengthened to two, so the target becomes node 1. A longer
    // route has its last node moved instead: a length of 4 moves node 3.
    int node = 1;
    if (fleet.routeLength >= 2) node = fleet.routeLength - 1;
    else fleet.routeLength = 2;
    fleet.route[node].point.x = quarry->position.x;
    fleet.route[node].point.y = quarry->position.y;
}

void moveFleet(const GameStepContext& context, int side, int index) {
    Fleet& fleet = fleets[side][index];
    clampRouteLength(fleet.routeLength);
    followTarget(fleet);
    if (fleet.routeLength <= 1) return;
    // The trail is taken out of its table for the extension, leaving an empty one in its place
    // until it is stored back.
    std::vector<RouteNode> trail = std::exchange(fleetTrails[side][index], {});
    const MapPosition before = fleet.position;
    // Speed times 100, spread over the 12 steps of an hour. For example, a speed of 24 gives 200
    // per step, with integer division dropping any remainder.
    const int32_t stepLength = fleetSpeed(context.master, side, index, kSpeedModeMoving) * 100 / kStepsPerHour;
    moveAlongRoute({fleet.position, fleet.route, fleet.routeLength, fleet.fixedX, fleet.fixedY}, stepLength);
    extendTrail(trail, before, fleet.position);
    storeFleetTrail(side, index, std::move(trail));
}

}  // namespace

void moveFleets(const GameStepContext& context) {
    for (int side = 0; side < kSideCount; ++side)
        for (int index = 0; index < kFleetsPerSide; ++index)
            if (fleets[side][index].active) moveFleet(context, side, index);
}

void storeFleetTrail(int side, int index, std::vector<RouteNode> trail) {
    if (std::vector<RouteNode>* stored = fleetTrailAt(side, index)) *stored = std::move(trail);
}
