#pragma once
// Attack and defence values of aircraft and ships in battle, with the pilot-skill percent and the
// night and weather factors. Integer arithmetic throughout, each product divided at once.
#include "state/master_tables.h"

// What a value is used against: 0 aircraft, 1 ships, anything else bases.
constexpr int combatValueIndex(int k) { return k == 0 || k == 1 ? k : 2; }

// The hour of the clock lies at or after dusk or before dawn.
bool isCombatNight();

// Night, then weather 3 or 4, each as a fraction of ten.
struct ConditionFactors {
    int night;
    int weather3;
    int weather4;
};
constexpr ConditionFactors kAircraftAttackFactors{8, 9, 8};
constexpr ConditionFactors kShipAttackFactors{8, 8, 6};
constexpr ConditionFactors kAntiAircraftFactors{8, 9, 8};
constexpr ConditionFactors kChargeAttackFactors{8, 8, 6};
int applyConditionFactors(int value, ConditionFactors factors);

// The pilot skill percent of the side, 0 for no side.
int pilotSkillOf(int side);

int modifiedAircraftAttack(const MasterTables& master, int aircraftType, int k, int skill);
int skillAircraftDefence(const MasterTables& master, int aircraftType, int k, int skill);
int modifiedShipAttack(const MasterTables& master, int shipId, int k);
