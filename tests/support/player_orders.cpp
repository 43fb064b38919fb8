/*
 * Writes player orders straight into the shared fleet and air group tables. Each order gets a
 * two-node route from the unit's current position, an order or mission and a target; air groups
 * also take off with full fuel.
 */
#include "support/player_orders.h"

#include "app/application.h"
#include "state/game_clock.h"
#include "state/unit_queries.h"

namespace testing_support {

void takeOff(const MasterTables& master, int side, int group) {
    AirGroup& g = airGroups[side][group];
    g.status = 6;
    g.fuel = static_cast<int16_t>(airGroupRange(master, side, group));
    // Only squadrons that exist, are active, have aircraft and have a type are refuelled, each to
    // its type's range.
    for (int16_t slot : g.squadrons) {
        AirSquadron* s = squadronInSlot(side, slot);
        if (s && s->active && s->count > 0 && s->aircraftType > 0)
            s->fuel = aircraftSpecAt(master.aircraftSpecs, s->aircraftType).range;
    }
}

namespace {
// Route nodes from the unit's position to `to`, timed from the clock at the unit's speed.
template <class Unit>
void commitRoute(const MasterTables& master, Unit& unit, int side, int index, bool isAirGroup, MapPoint to) {
    // Node 0 is the unit where it stands now; node 1 is reached after the travel time from that
    // position to `to`.
    unit.route[0].point = {unit.position.x, unit.position.y, 0};
    unit.route[0].arrival = gameTime;
    unit.route[1].point = {to.x, to.y, 0};
    unit.route[1].arrival = addMinutes(gameTime, travelTimeMinutes(master, side, index, isAirGroup, unit.position.x,
                                                                   unit.position.y, to.x, to.y));
    unit.routeLength = 2;
}

}  // namespace

void orderFleet(const MasterTables& master, int fleet, int16_t order, UnitRef target, MapPoint to) {
    Fleet& f = fleets[0][fleet];
    commitRoute(master, f, 0, fleet, false, to);
    f.order = order;
    f.target = target;
}

AirGroup& groupOnFleet(int group, int fleet) {
    AirGroup& g = airGroups[0][group];
    // Sets the position and its hundredfold fixed copies together so that they agree.
    g.position = fleets[0][fleet].position;
    g.fixedX = g.position.x * 100;
    g.fixedY = g.position.y * 100;
    return g;
}

void orderAirGroup(const MasterTables& master, int group, int fleet, int16_t mission, UnitRef target) {
    // Placement must come first, because commitRoute starts the route from the group's position.
    AirGroup& g = groupOnFleet(group, fleet);
    commitRoute(master, g, 0, group, true, unitPosition(target));
    g.mission = mission;
    g.target = target;
    // Take-off runs last, setting status 6 and full fuel after the route and mission are in place.
    takeOff(master, 0, group);
}

}  // namespace testing_support
