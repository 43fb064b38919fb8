/*
 * Builders that overwrite one slot of the global fleet, squadron, group and base tables with a
 * cleared record marked active, and that grow the master spec vectors. Each place call resets its
 * whole slot, so a squadron must be placed before the group that lists it: placeSquadron clears
 * the home that placeGroup wrote.
 */
#include "support/unit_tables.h"

#include <cstring>

#include "support/game_state_reset.h"

namespace testing_support {

UnitTables::UnitTables() { resetGameState(); }

int UnitTables::addShipType(int16_t shipClass) {
    warships.push_back({});
    warships.back().shipClass = shipClass;
    // Record 0 already exists, so the first added type gets index 1.
    return static_cast<int>(warships.size() - 1);
}

int UnitTables::addAircraftType(int16_t category) {
    aircraft.push_back({});
    aircraft.back().category = category;
    return static_cast<int>(aircraft.size() - 1);
}

Fleet& UnitTables::placeFleet(int side, int index, std::initializer_list<int16_t> shipIds) {
    Fleet& fleet = fleets[side][index];
    fleet = {};
    fleet.active = 1;
    fleet.side = static_cast<int16_t>(side);
    std::strcpy(fleet.name, "Fleet");
    int slot = 0;
    // Ships fill slots from 0 in list order, and the later slots keep the zeros of the cleared
    // record.
    for (int16_t id : shipIds) fleet.shipIds[slot++] = id;
    return fleet;
}

AirSquadron& UnitTables::placeSquadron(int side, int index, int16_t aircraftType, int16_t count, int16_t carrierShipId) {
    AirSquadron& squadron = airSquadrons[side][index];
    squadron = {};
    squadron.active = 1;
    squadron.side = static_cast<int16_t>(side);
    squadron.aircraftType = aircraftType;
    squadron.initialCount = count;
    squadron.count = count;
    squadron.carrierShipId = carrierShipId;
    squadron.currentHomeKind = -1;
    return squadron;
}

AirGroup& UnitTables::placeGroup(int side, int index, int16_t homeKind, int16_t homeNumber,
                                 std::initializer_list<int16_t> squadrons) {
    AirGroup& group = airGroups[side][index];
    group = {};
    group.active = 1;
    group.side = static_cast<int16_t>(side);
    std::strcpy(group.name, "Group");
    group.homeKind = homeKind;
    group.homeNumber = homeNumber;
    group.currentHomeKind = -1;
    group.position = {-1, -1, 0};
    int slot = 0;
    for (int16_t number : squadrons) {
        group.squadrons[slot++] = number;
        if (number < 0 || number >= kSquadronsPerSide) continue;  // a slot naming no squadron, on purpose
        airSquadrons[side][number].homeKind = homeKind;
        airSquadrons[side][number].homeNumber = homeNumber;
    }
    // This counts every listed entry, skipped ones too. {0, -1, 3} gives squadronCount 3 and links
    // squadrons 0 and 3.
    group.squadronCount = static_cast<int16_t>(slot);
    return group;
}

Base& UnitTables::placeBase(int side, int index, int32_t x, int32_t y) {
    Base& base = bases[side][index];
    base = {};
    base.active = 1;
    // Unlike the other builders, this one writes no side into the record.
    std::strcpy(base.name, "Base");
    base.x = x;
    base.y = y;
    return base;
}

}  // namespace testing_support
