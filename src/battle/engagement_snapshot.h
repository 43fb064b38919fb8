#pragma once
// What the battle sequence notes of both sides of a contact just before and just after its
// combat; the difference picks the battle clips and the entries the panel highlights. Index 0
// is the player's side, 1 the computer's.
#include <cstdint>

#include "state/unit_counts.h"
#include "state/unit_records.h"

struct EngagementSnapshot {
    int32_t shipsByClass[kSideCount][kShipClasses];  // ships below damage 4 per WarshipSpec::shipClass
    int32_t aircraftByCategory[kSideCount][kAircraftCategories];  // aircraft per AircraftSpec::category
    int32_t attackPower[kSideCount];   // against the kind of the other side's unit
    int32_t defencePower[kSideCount];
    int16_t shipDamage[kSideCount][kShipSlots];         // per ship slot holding a ship
    int16_t squadronCount[kSideCount][kSquadronSlots];  // per squadron slot that still flies
    int16_t baseDamage[kSideCount];
};
