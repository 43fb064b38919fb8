#pragma once
// Aircraft per category and ships per class that a fleet, base, ship or group holds, and the
// number of groups homed on a fleet or base.
#include <array>
#include <cstdint>

#include "state/master_tables.h"
#include "state/unit_records.h"

constexpr int kAircraftCategories = 5;
constexpr int kShipClasses = 7;
// One count per category or class and the total last.
using AircraftCounts = std::array<int32_t, kAircraftCategories + 1>;
using ShipCounts = std::array<int32_t, kShipClasses + 1>;

// What the aircraft and group counts look at.
constexpr int kCountAsLoaded = 0;  // the squadron records as the stage began
constexpr int kCountAll = 1;       // the groups in use, airborne or not
constexpr int kCountAtHome = 2;    // the groups in use that are not airborne

// Aircraft homed on a carrier of the fleet, on the fleet or at the base (0-based indexes).
// kCountAsLoaded sums the stage's initial counts of the squadron records, whatever became of
// their groups.
AircraftCounts countAircraftOnShip(const MasterTables& master, int side, int fleet, int shipId, int mode);
AircraftCounts countAircraftOnFleet(const MasterTables& master, int side, int fleet, int mode);
AircraftCounts countAircraftAtBase(const MasterTables& master, int side, int base, int mode);
// Aircraft of the group's flying squadrons; all zero for a group not in use.
AircraftCounts airGroupComposition(const MasterTables& master, int side, int group);
// Ships not sunk per class; all zero for a fleet not in use.
ShipCounts fleetComposition(const MasterTables& master, int side, int fleet);
int countAfloatShips(const Fleet& fleet);

// Groups of the role homed on the fleet or base. kCountAsLoaded reads the home the group was
// given at stage start; any mode but the three counts nothing. `launchableOnly` keeps the
// airborne groups and those that can take off.
int countAirGroupsOnFleet(int side, int fleet, int role, int mode, bool launchableOnly);
int countAirGroupsAtBase(int side, int base, int role, int mode);
