#pragma once
// A cleared game state with small master tables, and builders that put units into the tables
// the way stage start leaves them (in use, current homes unset, squadrons linked to their group's
// home).
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "state/game_state.h"
#include "state/master_tables.h"

namespace testing_support {

struct UnitTables {
    RateTable rates{};
    std::vector<WarshipSpec> warships = std::vector<WarshipSpec>(1);   // record 0 stands for none
    std::vector<AircraftSpec> aircraft = std::vector<AircraftSpec>(1);

    UnitTables();  // resets the game state
    MasterTables master() const { return {rates, warships, aircraft}; }

    int addShipType(int16_t shipClass);
    int addAircraftType(int16_t category);

    Fleet& placeFleet(int side, int index, std::initializer_list<int16_t> shipIds);
    AirSquadron& placeSquadron(int side, int index, int16_t aircraftType, int16_t count, int16_t carrierShipId = 0);
    // Links the listed squadrons to the group's home.
    AirGroup& placeGroup(int side, int index, int16_t homeKind, int16_t homeNumber, std::initializer_list<int16_t> squadrons);
    Base& placeBase(int side, int index, int32_t x, int32_t y);
};

}  // namespace testing_support
