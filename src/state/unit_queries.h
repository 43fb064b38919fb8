#pragma once
// Read-only questions about one unit: where it is, what it is called and doing, and what its
// ships or squadrons add up to. Each reads the unit tables and the master tables as they are at
// the call. A unit that does not exist (side or index outside its table) answers the value of
// a unit without ships or aircraft.
#include <cstdint>
#include <string>
#include <vector>

#include "state/basic_records.h"
#include "state/map_geometry.h"
#include "state/master_tables.h"

// Target-kind index of the unit sums. It is not the stored order of the per-type triples
// (kVersusAircraft, kVersusShips, kVersusBases).
constexpr int kTargetShips = 0;
constexpr int kTargetAircraft = 1;
constexpr int kTargetBases = 2;
// The stored triple index a target-kind index reads, -1 for none.
constexpr int storedVersusIndex(int targetKind) {
    switch (targetKind) {
    case kTargetShips: return kVersusShips;
    case kTargetAircraft: return kVersusAircraft;
    case kTargetBases: return kVersusBases;
    default: return -1;
    }
}

// Positions, names and states. Any kind other than fleet and air group is a base.
MapPoint unitPosition(UnitRef unit);
int unitNation(int side, int kind, int index);
// CP932 bytes: the name, and for a group of a division " 分隊" and its number, at most 37 bytes.
std::string unitDisplayName(int side, int kind, int index);
struct AirGroup;
// CP932: the group's name, and for a group of a division " 分隊" and its number; whole, however
// long the name, as the panels and tooltips title it.
std::string airGroupTitle(const AirGroup& group);
// The short CP932 word of what the unit is doing; empty for a value that has none.
const std::string& unitOrderName(int side, int kind, int index);
int fleetInformationLevel(int side, int fleet);
std::vector<RouteNode> copyFleetTrail(int side, int fleet);
std::vector<RouteNode> copyAirGroupTrail(int side, int group);

// Air-group values over the squadrons that still fly. Least values of a group without one are
// 0 (the engagement range 9999).
int airGroupRange(const MasterTables& master, int side, int group);
int airGroupMinSquadronFuel(int side, int group);  // squadrons with aircraft, whatever their type
int airGroupAttackRange(const MasterTables& master, int side, int group);
int airGroupSpeed(const MasterTables& master, int side, int group, int speedMode);
int airGroupMaxFuelUse(const MasterTables& master, int side, int group);
int airGroupSearchRange(const MasterTables& master, int side, int group);
int airGroupSearchPower(const MasterTables& master, int side, int group);
int airGroupEngageRange(const MasterTables& master, int side, int group);
int airGroupAttackPower(const MasterTables& master, int side, int group, int targetKind);
int airGroupDefencePower(const MasterTables& master, int side, int group, int targetKind);
// 1 with attack aircraft of category 1 or 2, else 2 with category 3, else 0 with fighters,
// else 3. Squadrons without aircraft count too.
int airGroupRoleClass(const MasterTables& master, int side, int group);

// Fleet values over the ships afloat; without one the speed and engagement range are 9999.
int fleetSpeed(const MasterTables& master, int side, int fleet, int speedMode);
int fleetSearchRange(const MasterTables& master, int side, int fleet);
int fleetSearchPower(const MasterTables& master, int side, int fleet);
int fleetEngageRange(const MasterTables& master, int side, int fleet);
int fleetAttackPower(const MasterTables& master, int side, int fleet, int targetKind);
int fleetDefencePower(const MasterTables& master, int side, int fleet, int targetKind);

// Per type, in the stored order of the triples.
int shipAttackValue(const MasterTables& master, int shipId, int versus);
int shipDefenceValue(const MasterTables& master, int shipId, int versus);
int aircraftAttackValue(const MasterTables& master, int aircraftType, int versus);
int aircraftDefenceValue(const MasterTables& master, int aircraftType, int versus);

// A base answers while it is active and not destroyed, else 0; bases have no value against
// bases.
int baseSearchRange(int side, int base);
int baseSearchPower(int side, int base);
int baseAttackPower(int side, int base, int targetKind);
int baseDefencePower(int side, int base, int targetKind);

// The fleet, group or base sums by the unit's kind.
int unitAttackPower(const MasterTables& master, UnitRef unit, int targetKind);
int unitDefencePower(const MasterTables& master, UnitRef unit, int targetKind);
