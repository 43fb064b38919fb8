#pragma once
// The player's orders written into the records as the map's route setting and order commands
// commit them, for tests that play a stage without clicking the orders in.
#include <cstdint>

#include "state/game_state.h"
#include "state/map_geometry.h"

struct MasterTables;

namespace testing_support {

// An air group on deck takes off: status 6, its fuel and its flying squadrons' fuel full.
void takeOff(const MasterTables& master, int side, int group);
// Side 0's fleet `fleet` sails for `to` with an order at a target.
void orderFleet(const MasterTables& master, int fleet, int16_t order, UnitRef target, MapPoint to);
// A carrier group of side 0 on deck, placed on its fleet as the orders place it.
AirGroup& groupOnFleet(int group, int fleet);
// A carrier group of side 0 takes off from its fleet with a mission at a target.
void orderAirGroup(const MasterTables& master, int group, int fleet, int16_t mission, UnitRef target);

}  // namespace testing_support
