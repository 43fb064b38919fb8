#pragma once
// Air attacks on fleets and bases: each attack aircraft of the group in turn meets its target's
// anti-aircraft fire and, if it survives, attacks. Fighters take no part. Hits on carriers and
// bases go through the context's hit effects.
#include <vector>

#include "battle/combat_context.h"
#include "battle/combatants.h"
#include "battle/hit_effects.h"
#include "state/basic_records.h"
#include "state/master_tables.h"

// Either side may hold the air group; the other unit is the fleet. The aircraft attack in
// squadron-slot order; the first that finds no target (a reconnaissance aircraft, or no ship
// afloat) ends the attack for itself and every aircraft after it.
void resolveAirVsFleet(const CombatContext& context, UnitRef a, UnitRef b);
// Either side may hold the air group; the other unit is the base. Every aircraft makes its run,
// and the base's damage is written at once.
void resolveAirVsBase(const CombatContext& context, UnitRef a, UnitRef b);
// Index into `ships` of the ship that one attacking aircraft goes for, -1 for none: carriers
// below damage 3, else ships of classes 1..3 below damage 3, else any ship
// afloat, with one draw in the tier used. Fighters and reconnaissance aircraft get none.
int pickAirStrikeTarget(const MasterTables& master, const AircraftCombatant& aircraft,
                        const std::vector<ShipCombatant>& ships);
