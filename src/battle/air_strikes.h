#pragma once
// Air attacks on fleets and bases, and what a hit does to a carrier's deck or a base's runway.
#include <vector>

#include "battle/combat_context.h"
#include "battle/combatants.h"
#include "state/basic_records.h"

class ScenarioEvents;

// Either side may hold the air group; the other unit is the fleet (kind 0) or the base (kind 2).
void resolveAirVsFleet(const CombatContext& context, UnitRef a, UnitRef b);
void resolveAirVsBase(const CombatContext& context, UnitRef a, UnitRef b);
// Index into `ships` of the ship that one attacking aircraft goes for, or -1.
int pickAirStrikeTarget(const AircraftCombatant& aircraft, const std::vector<ShipCombatant>& ships);

// The hit effects used in play: decks, runways and the aircraft on them, with their reports
// (events may be null: no reports).
class PlayHitEffects : public HitEffects {
public:
    explicit PlayHitEffects(ScenarioEvents* events) : events_(events) {}
    ShipCombatant carrierHit(ShipCombatant ship, int increment, UnitRef fleet, int shipId) override;
    void baseHit(int side, int baseIndex, int increment) override;

private:
    ScenarioEvents* events_;
};
