#pragma once
// Air-to-air combat between an air group of side 0 (a) and one of side 1 (b): a dogfight of
// their fighters, an interception of one group's attack aircraft by the other's fighters, or
// both in that order. Losses go into the squadron counts; groups left empty stay active here.
#include "battle/combat_context.h"
#include "state/basic_records.h"

// Writes the battle's log head and runs the combat that the groups' roles and aircraft call for.
void resolveAirVsAir(const CombatContext& context, UnitRef a, UnitRef b);
void resolveDogfightThenInterception(const CombatContext& context, UnitRef a, UnitRef b);
void resolveDogfight(const CombatContext& context, UnitRef a, UnitRef b);
void resolveInterception(const CombatContext& context, UnitRef a, UnitRef b);
