#pragma once
// Battles of fleets: two fleets fight in three stages (gunfire, torpedoes, the torpedo ships'
// charge), side 0 firing first in each, both fleets written back after every stage. A fleet
// bombards a base that cannot fire back.
#include <vector>

#include "battle/combat_context.h"
#include "battle/combatants.h"
#include "state/basic_records.h"

// Side 0's fleet a against side 1's fleet b.
void resolveFleetVsFleet(const CombatContext& context, UnitRef a, UnitRef b);
// The ship of the enemy's list that one firing ship aims at: the screen first, then the core,
// then any ship afloat; -1 for none.
int pickGunfireTarget(const std::vector<ShipCombatant>& ships);
// Whichever of the two units is the base is bombarded by the other, a fleet.
void resolveFleetVsBase(const CombatContext& context, UnitRef a, UnitRef b);
