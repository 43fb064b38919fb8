/*
 * Computes battle attack and defence values from the master tables. The pilot-skill percent is
 * applied first, then the night and weather factors as tenths, and each step truncates.
 */
#include "battle/combat_values.h"

#include "state/game_state.h"
#include "state/unit_queries.h"

// The test is an "or", so it expects dusk to come after dawn. With dusk 18 and dawn 5, hours 20
// and 3 are night and hour 12 is not.
bool isCombatNight() { return gameTime.hour >= scenarioRecord.duskHour || gameTime.hour < scenarioRecord.dawnHour; }

// Factors compound. An aircraft attack of 50 at night in weather 3 becomes 50*8/10=40, then
// 40*9/10=36.
int applyConditionFactors(int value, ConditionFactors factors) {
    if (isCombatNight()) value = value * factors.night / 10;
    if (weatherIndex == 3) value = value * factors.weather3 / 10;
    if (weatherIndex == 4) value = value * factors.weather4 / 10;
    return value;
}

int pilotSkillOf(int side) { return isValidSide(side) ? int{scenarioRecord.pilotSkill[side]} : 0; }

// Skill scales before the conditions: an attack of 40 with skill 75 gives 30, and only then do the
// factors apply.
int modifiedAircraftAttack(const MasterTables& master, int aircraftType, int k, int skill) {
    const int value = aircraftAttackValue(master, aircraftType, combatValueIndex(k)) * skill / 100;
    return applyConditionFactors(value, kAircraftAttackFactors);
}

// Defence takes the skill percent but no night or weather factor.
int skillAircraftDefence(const MasterTables& master, int aircraftType, int k, int skill) {
    return aircraftDefenceValue(master, aircraftType, combatValueIndex(k)) * skill / 100;
}

int modifiedShipAttack(const MasterTables& master, int shipId, int k) {
    return applyConditionFactors(shipAttackValue(master, shipId, combatValueIndex(k)), kShipAttackFactors);
}
