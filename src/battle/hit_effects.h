#pragma once
// What a hit on a carrier or a base does beyond its damage: a wrecked flight deck or runway and
// aircraft destroyed on it, with the player's reports of both. Surface fire, bombardment and air
// attacks all use these, so they are always supplied in play: their draws belong to the order
// of every battle's draws.
#include "battle/combat_context.h"
#include "battle/combatants.h"
#include "state/basic_records.h"
#include "state/master_tables.h"

class ScenarioEvents;

// The hit ship's record, whose damage the hit has already raised, with its flags and aircraft
// lost brought up to date. Only a carrier left afloat is affected; anything else comes back
// unchanged with no draw. The aircraft leave the carrier when the list is written back.
ShipCombatant applyCarrierHitEffects(ShipCombatant ship, int increment, UnitRef fleet, int shipId,
                                     ScenarioEvents* events);
// Acts on the base, whose damage the hit has already raised, and on the air groups at home on
// it. A destroyed base loses every aircraft on the ground with no draw and no report.
void applyBaseHitEffects(const MasterTables& master, int side, int baseIndex, int increment, ScenarioEvents* events);

// The hit effects used in play (events may be null: no reports).
class PlayHitEffects : public HitEffects {
public:
    PlayHitEffects(MasterTables master, ScenarioEvents* events) : master_(master), events_(events) {}
    ShipCombatant carrierHit(ShipCombatant ship, int increment, UnitRef fleet, int shipId) override {
        return applyCarrierHitEffects(ship, increment, fleet, shipId, events_);
    }
    void baseHit(int side, int baseIndex, int increment) override {
        applyBaseHitEffects(master_, side, baseIndex, increment, events_);
    }

private:
    MasterTables master_;
    ScenarioEvents* events_;
};
