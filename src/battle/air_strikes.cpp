#include "battle/air_strikes.h"

// Not resolved yet: an air attack changes nothing.
void resolveAirVsFleet(const CombatContext&, UnitRef, UnitRef) {}
void resolveAirVsBase(const CombatContext&, UnitRef, UnitRef) {}
int pickAirStrikeTarget(const AircraftCombatant&, const std::vector<ShipCombatant>&) { return -1; }
ShipCombatant PlayHitEffects::carrierHit(ShipCombatant ship, int, UnitRef, int) { return ship; }
void PlayHitEffects::baseHit(int, int, int) {}
