#include "battle/hit_effects.h"

#include <algorithm>

#include "campaign/scenario_events.h"
#include "platform/random.h"
#include "state/game_state.h"
#include "state/unit_counts.h"
#include "state/unit_terms.h"

namespace {

constexpr int16_t kDeckWrecked = kCannotLaunch | kCannotRecover;
// Most aircraft one hit destroys, drawn 1..this.
constexpr int kMostAircraftLost = 20;

// Chance in percent that a hit wrecks the deck, and again that it destroys aircraft: certain at
// damage 3, else 20 per step of the hit.
int effectChance(int damage, int increment) { return damage == 3 ? 100 : increment * 20; }

bool drawBelow(int chance) { return plat::gameRandom() % 100 < chance; }

// The base's groups on the ground, by the home the stage gave them.
bool isOnGround(const AirGroup& group, int baseIndex) {
    return group.active && group.homeKind == kKindBase && group.homeNumber == baseIndex + 1 && group.status < 6;
}

// The squadron of a slot while it is active and holds aircraft, whatever its type.
AirSquadron* mannedSquadron(int side, int slotValue) {
    AirSquadron* squadron = squadronInSlot(side, slotValue);
    return squadron && squadron->active && squadron->count > 0 ? squadron : nullptr;
}

template <class Visit>
void forEachOnGroundGroup(int side, int baseIndex, Visit visit) {
    for (AirGroup& group : airGroups[side])
        if (isOnGround(group, baseIndex)) visit(group);
}

void destroyAircraftOnGround(int side, int baseIndex) {
    forEachOnGroundGroup(side, baseIndex, [&](AirGroup& group) {
        for (int slot = 0; slot < kSquadronSlots; ++slot)
            if (AirSquadron* squadron = mannedSquadron(side, group.squadrons[slot])) squadron->count = 0;
        group.active = 0;
    });
}

// One aircraft at a time from each squadron in turn, group by group, until `loss` is taken. A
// round that finds nothing to take ends the walk, so a loss counted over other groups than
// those the walk reaches cannot keep it going.
void takeAircraftRoundRobin(int side, int baseIndex, int loss) {
    while (loss > 0) {
        bool took = false;
        forEachOnGroundGroup(side, baseIndex, [&](AirGroup& group) {
            for (int slot = 0; slot < kSquadronSlots && loss > 0; ++slot) {
                AirSquadron* squadron = mannedSquadron(side, group.squadrons[slot]);
                if (!squadron) continue;
                squadron->count = static_cast<int16_t>(squadron->count - 1);
                --loss;
                took = true;
            }
        });
        if (!took) return;
    }
}

void retireEmptyGroundGroups(int side, int baseIndex) {
    forEachOnGroundGroup(side, baseIndex, [&](AirGroup& group) {
        bool holds = false;
        for (int slot = 0; slot < kSquadronSlots && !holds; ++slot) holds = mannedSquadron(side, group.squadrons[slot]);
        if (!holds) group.active = 0;
    });
}

}  // namespace

ShipCombatant applyCarrierHitEffects(ShipCombatant ship, int increment, UnitRef fleet, int shipId,
                                     ScenarioEvents* events) {
    if (ship.shipClass != kShipClassCarrier || ship.damage < 1 || ship.damage > 3) return ship;
    const int chance = effectChance(ship.damage, increment);
    if (drawBelow(chance) && (ship.flags & kDeckWrecked) == 0) {
        ship.flags = static_cast<int16_t>(ship.flags | kDeckWrecked);
        if (events) events->reportDeckState(fleet, shipId, false);
    }
    if (drawBelow(chance)) {
        ship.flags = static_cast<int16_t>(ship.flags | kAircraftLostAboard);
        // A later hit in the same battle replaces the number of an earlier one.
        ship.aircraftLost = static_cast<int16_t>(plat::gameRandom() % kMostAircraftLost + 1);
        if (events) events->reportAircraftDamage(fleet, shipId);
    }
    return ship;
}

void applyBaseHitEffects(const MasterTables& master, int side, int baseIndex, int increment, ScenarioEvents* events) {
    Base* base = baseAt(side, baseIndex);
    if (!base || base->damage <= 0) return;
    if (base->damage >= kBaseDestroyed) {
        base->flags = 0;
        destroyAircraftOnGround(side, baseIndex);
        return;
    }
    const UnitRef unit{static_cast<int16_t>(side), kKindBase, static_cast<int16_t>(baseIndex)};
    const int chance = effectChance(base->damage, increment);
    if (drawBelow(chance) && (base->flags & kDeckWrecked) == 0) {
        base->flags = static_cast<int16_t>(base->flags | kDeckWrecked);
        if (events) events->reportDeckState(unit, 0, false);
    }
    if (!drawBelow(chance)) return;
    const int total = countAircraftAtBase(master, side, baseIndex, kCountAtHome)[kAircraftCategories];
    const int loss = std::min(plat::gameRandom() % kMostAircraftLost + 1, total);
    takeAircraftRoundRobin(side, baseIndex, loss);
    if (events) events->reportAircraftDamage(unit, 0);
    retireEmptyGroundGroups(side, baseIndex);
}
