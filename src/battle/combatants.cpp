/*
 * Moves aircraft and ships between a side's unit tables and the per-battle working lists. The
 * collect functions build one record per aircraft or per afloat ship. The apply functions write
 * losses, damage and flags back. Ship write-back also reaches the fleet's on-deck air groups: it
 * empties the squadrons of sunk carriers, takes aircraft lost aboard from matching squadrons, and
 * deactivates groups left with none.
 */
#include "battle/combatants.h"

#include "state/game_state.h"
#include "state/unit_terms.h"

namespace {

// The group's squadron of a slot while it is active and holds aircraft, whatever its type.
AirSquadron* manned(int side, int slotValue) {
    AirSquadron* squadron = squadronInSlot(side, slotValue);
    return squadron && squadron->active && squadron->count > 0 ? squadron : nullptr;
}

// Groups in use on the fleet's decks, by their stage home: airborne groups keep their aircraft.
bool isOnDeck(const AirGroup& group, int fleetIndex) {
    // homeNumber counts fleets from 1, so fleet index 0 matches home number 1. Groups with status
    // 6 or above are excluded.
    return group.active && group.homeKind == kKindFleet && group.homeNumber == fleetIndex + 1 && group.status < 6;
}

bool holdsAircraft(int side, const AirGroup& group) {
    for (int slot = 0; slot < kSquadronSlots; ++slot)
        if (manned(side, group.squadrons[slot])) return true;
    return false;
}

// Visits the on-deck groups in index order. The visitor returns false to stop the walk early.
template <class Visit>
void forEachOnDeckGroup(int side, int fleetIndex, Visit visit) {
    for (int index = 0; index < kAirGroupsPerSide; ++index) {
        AirGroup& group = airGroups[side][index];
        if (isOnDeck(group, fleetIndex) && !visit(group)) return;
    }
}

void retireEmptyOnDeckGroups(int side, int fleetIndex) {
    forEachOnDeckGroup(side, fleetIndex, [&](AirGroup& group) {
        if (!holdsAircraft(side, group)) group.active = 0;
        return true;
    });
}

// Zeroes every manned squadron whose carrier is this ship. A group with no other manned squadron
// is deactivated in the same pass.
void emptyCarrierSquadrons(int side, int fleetIndex, int shipId) {
    forEachOnDeckGroup(side, fleetIndex, [&](AirGroup& group) {
        for (int slot = 0; slot < kSquadronSlots; ++slot) {
            AirSquadron* squadron = manned(side, group.squadrons[slot]);
            if (squadron && squadron->carrierShipId == shipId) squadron->count = 0;
        }
        if (!holdsAircraft(side, group)) group.active = 0;
        return true;
    });
}

// Takes `remaining` aircraft from the ship's squadrons in group order, then slot order. Example:
// remaining 10 with squadrons of 6 and 8 aboard: the first drops to 0 and remaining becomes 4; the
// second drops to 4 and the walk stops.
void removeAircraftAboard(int side, int fleetIndex, int shipId, int remaining) {
    bool done = false;
    forEachOnDeckGroup(side, fleetIndex, [&](AirGroup& group) {
        for (int slot = 0; slot < kSquadronSlots && !done; ++slot) {
            AirSquadron* squadron = manned(side, group.squadrons[slot]);
            if (!squadron || squadron->carrierShipId != shipId) continue;
            if (squadron->count >= remaining) {
                squadron->count = static_cast<int16_t>(squadron->count - remaining);
                done = true;
            } else {
                remaining -= squadron->count;
                squadron->count = 0;
            }
        }
        // Moves on to the next group only while aircraft are still owed.
        return !done && remaining > 0;
    });
    // Retiring afterwards also covers a group emptied in the pass where the walk stopped.
    retireEmptyOnDeckGroups(side, fleetIndex);
}

// The formation holds 1-based slot numbers by position, and the first position naming the slot
// wins. Example: formation[3] == 6 gives slot 5 position 3.
int16_t formationPositionOf(const Fleet& fleet, int slot) {
    for (int position = 0; position < kShipSlots; ++position)
        if (fleet.formation[position] == slot + 1) return static_cast<int16_t>(position);
    return kNoFormationPosition;
}

}  // namespace

bool isFighterType(const MasterTables& master, int aircraftType) {
    return aircraftSpecAt(master.aircraftSpecs, aircraftType).category == kAircraftFighter;
}

std::vector<AircraftCombatant> collectAircraftCombatants(const MasterTables& master, int side, int groupIndex,
                                                         AircraftKind which) {
    std::vector<AircraftCombatant> list;
    const AirGroup* group = airGroupAt(side, groupIndex);
    if (!group) return list;
    for (int slot = 0; slot < kSquadronSlots; ++slot) {
        const int number = group->squadrons[slot];
        const AirSquadron* squadron = liveSquadron(side, number);
        if (!squadron) continue;
        // Keeps only fighters or only non-fighters, matching the requested kind.
        if (isFighterType(master, squadron->aircraftType) != (which == AircraftKind::Fighters)) continue;
        // A squadron of 3 yields three records, numbered 1..3, each starting alive.
        for (int plane = 1; plane <= squadron->count; ++plane)
            list.push_back({1, number, plane, squadron->aircraftType});
    }
    return list;
}

// Each record with alive 0 takes one from its squadron. Three downed records from one squadron
// take three.
void applyAircraftLosses(int side, std::vector<AircraftCombatant> list) {
    for (const AircraftCombatant& aircraft : list) {
        if (aircraft.alive) continue;
        if (AirSquadron* squadron = squadronAt(side, aircraft.squadronNumber))
            squadron->count = static_cast<int16_t>(squadron->count - 1);
    }
}

std::vector<ShipCombatant> collectShipCombatants(const MasterTables& master, int side, int fleetIndex) {
    std::vector<ShipCombatant> list;
    const Fleet* fleet = fleetAt(side, fleetIndex);
    if (!fleet) return list;
    for (int slot = 0; slot < kShipSlots; ++slot) {
        if (!isShipPresent(*fleet, slot)) continue;
        const WarshipSpec& shipRecord = warshipSpecAt(master.warshipSpecs, fleet->shipIds[slot]);
        list.push_back({slot, fleet->shipIds[slot], shipRecord.shipClass, shipRecord.surfaceRole, fleet->shipDamage[slot],
                        fleet->shipFlags[slot], 0, formationPositionOf(*fleet, slot)});
    }
    return list;
}

void applyShipResults(int side, int fleetIndex, std::vector<ShipCombatant> list) {
    Fleet* fleet = fleetAt(side, fleetIndex);
    if (!fleet) return;
    for (const ShipCombatant& ship : list) {
        // Records whose slot lies outside 0..51 are skipped.
        if (ship.slot < 0 || ship.slot >= kShipSlots) continue;
        fleet->shipDamage[ship.slot] = ship.damage;
        int16_t flags = ship.flags;
        // A sunk ship's flags are cleared, and every manned squadron based on it is emptied,
        // whatever aircraftLost holds.
        if (ship.damage >= kShipSunk) {
            flags = 0;
            emptyCarrierSquadrons(side, fleetIndex, ship.shipId);
        } else if (flags & kAircraftLostAboard) {
            flags = static_cast<int16_t>(flags & ~kAircraftLostAboard);
            removeAircraftAboard(side, fleetIndex, ship.shipId, ship.aircraftLost);
        }
        fleet->shipFlags[ship.slot] = flags;
    }
}
