#pragma once
// The few rules that decide which ships and squadrons a unit query looks at, and where an air
// group is at home. Every query uses these, so the rules cannot drift apart.
#include <cstdint>

#include "state/game_state.h"

// Base::damage of a destroyed base.
constexpr int16_t kBaseDestroyed = 4;

// A ship afloat: a ship in the slot that is not sunk.
inline bool isShipAfloat(const Fleet& fleet, int slot) {
    return fleet.shipIds[slot] > 0 && fleet.shipDamage[slot] != kShipSunk;
}
// The ship counts test below sunk, the same ships for valid damage values.
inline bool isShipPresent(const Fleet& fleet, int slot) {
    return fleet.shipIds[slot] > 0 && fleet.shipDamage[slot] < kShipSunk;
}

// The squadron of a group slot when it still flies: active, with aircraft and a type.
inline const AirSquadron* liveSquadron(int side, int slotValue) {
    const AirSquadron* squadron = squadronInSlot(side, slotValue);
    if (!squadron || !squadron->active || squadron->count <= 0 || squadron->aircraftType <= 0) return nullptr;
    return squadron;
}

// Calls visit(squadron) for each squadron of the group that still flies.
template <class Visit>
void forEachLiveSquadron(int side, const AirGroup& group, Visit visit) {
    for (int slot = 0; slot < kSquadronSlots; ++slot)
        if (const AirSquadron* squadron = liveSquadron(side, group.squadrons[slot])) visit(*squadron);
}

struct UnitHome {
    int16_t kind;    // kKindFleet or kKindBase
    int16_t number;  // 1-based, 0 none
};

// The group's home, moved to its current home while that is set.
inline UnitHome airGroupHome(const AirGroup& group) {
    if (group.currentHomeKind != -1) return {group.currentHomeKind, group.currentHomeNumber};
    return {group.homeKind, group.homeNumber};
}

// Home (kind, 0-based index) compared with the group's home.
inline bool isHomedOn(const AirGroup& group, int kind, int index) {
    const UnitHome home = airGroupHome(group);
    return home.kind == kind && home.number == index + 1;
}

// The squadron's carrier, moved to its current carrier while the current home field that the
// caller names is set.
inline int16_t carrierOf(const AirSquadron& squadron, int16_t currentHomeKind) {
    return currentHomeKind != -1 ? squadron.currentCarrierShipId : squadron.carrierShipId;
}

// The first slot of the fleet holding the ship, -1 when it is not among them.
inline int findShipSlot(const Fleet& fleet, int shipId) {
    for (int slot = 0; slot < kShipSlots; ++slot)
        if (fleet.shipIds[slot] == shipId) return slot;
    return -1;
}
