#pragma once
// Working copies of the aircraft and ships taking part in one battle. The dice are rolled on
// these copies; the results reach the unit tables only through the write-back operations, at
// the points each battle names. A written-back list is consumed.
#include <cstdint>
#include <vector>

#include "state/master_tables.h"

struct AircraftCombatant {
    uint8_t alive;           // 0 once shot down
    int32_t squadronNumber;  // airSquadrons index of the side
    int32_t planeNumber;     // 1..count within the squadron when gathered
    int32_t aircraftType;    // AircraftSpec index
};

// ShipCombatant::flags value that stays in the working copy: aircraft aboard were lost and
// `aircraftLost` of them leave the carrier at the write-back.
constexpr int16_t kAircraftLostAboard = 4;
// ShipCombatant::formationPosition of a slot in no formation position.
constexpr int16_t kNoFormationPosition = 52;
// Formation positions below this are the fleet's core, the rest its screen.
constexpr int16_t kCorePositions = 4;

struct ShipCombatant {
    int32_t slot;    // 0..51 in its fleet
    int32_t shipId;  // WarshipSpec index
    int16_t shipClass;
    int16_t surfaceRole;  // 1 gunfire, 2 torpedo
    int16_t damage;       // 0..4, 4 sunk
    int16_t flags;        // kCannotLaunch, kCannotRecover, kAircraftLostAboard
    int16_t aircraftLost;
    int16_t formationPosition;  // 0..51, kNoFormationPosition
};

enum class AircraftKind { Fighters, NonFighters };
bool isFighterType(const MasterTables& master, int aircraftType);

// The group's aircraft of the kind, one record per aircraft, in squadron-slot order and plane
// number within a squadron. The group's own state is not examined.
std::vector<AircraftCombatant> collectAircraftCombatants(const MasterTables& master, int side, int groupIndex,
                                                         AircraftKind which);
// Each aircraft shot down takes one from its squadron's count; nothing else changes.
void applyAircraftLosses(int side, std::vector<AircraftCombatant> list);

// The fleet's afloat ships in slot order.
std::vector<ShipCombatant> collectShipCombatants(const MasterTables& master, int side, int fleetIndex);
// Stores damage and flags, empties the squadrons of sunk carriers, removes the aircraft lost
// aboard, and retires the fleet's on-deck groups left without aircraft.
void applyShipResults(int side, int fleetIndex, std::vector<ShipCombatant> list);
