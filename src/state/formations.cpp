#include "state/formations.h"

#include "state/game_state.h"

namespace {

// Formation positions (1-based) in the order in which ships take them.
constexpr int kFleetOrder[kFormationPlaces] = {
    1,  4,  2,  3,  11, 19, 7,  15, 5,  13, 9,  17, 6,  14, 20, 12, 8,  16, 10, 18, 27, 35, 23, 31, 21, 29,
    25, 33, 22, 30, 36, 28, 24, 32, 26, 34, 43, 51, 39, 47, 37, 45, 41, 49, 38, 46, 52, 44, 40, 48, 42, 50};
// The first four places belong to classes 6 and 0.
constexpr int kLeadPlaces = 4;
constexpr int16_t kLeadClass = 6;
constexpr int16_t kClassOrder[] = {kLeadClass, 0, 1, 2, 3, 4, 5};

constexpr int kFighterOrder[kAirFormationPlaces] = {10, 5, 15, 9, 4, 14, 8, 3, 13, 7, 2, 12, 6, 1, 11};
constexpr int kAttackOrder[kAirFormationPlaces] = {8, 3, 13, 7, 2, 12, 6, 1, 11, 9, 4, 14, 10, 5, 15};
constexpr int kReconnaissanceOrder[kAirFormationPlaces] = {7, 2, 12, 6, 1, 11, 8, 3, 13, 9, 4, 14, 10, 5, 15};

constexpr int16_t kLastAttackCategory = 3;

// The class of the ship, -1 for an empty slot or a ship id outside the table.
int shipClassOf(const MasterTables& master, int shipId) {
    if (shipId <= 0 || static_cast<size_t>(shipId) >= master.warshipSpecs.size()) return -1;
    return master.warshipSpecs[static_cast<size_t>(shipId)].shipClass;
}

// The aircraft category of the squadron in the slot, -1 when the slot places nothing.
int slotCategory(const MasterTables& master, int side, int slotValue) {
    const AirSquadron* squadron = squadronInSlot(side, slotValue);
    if (!squadron) return -1;
    const int type = squadron->aircraftType;
    if (type <= 0 || static_cast<size_t>(type) >= master.aircraftSpecs.size()) return -1;
    return master.aircraftSpecs[static_cast<size_t>(type)].category;
}

}  // namespace

void layoutFleetFormation(const MasterTables& master, int side, int index) {
    Fleet* fleet = fleetAt(side, index);
    if (!fleet) return;
    for (I16& place : fleet->formation) place = 0;
    int placed = 0;
    for (int16_t shipClass : kClassOrder) {
        if (shipClass == 1 && placed > 0 && placed < kLeadPlaces) placed = kLeadPlaces;
        for (int slot = 0; slot < kShipSlots && placed < kFormationPlaces; ++slot) {
            if (shipClassOf(master, fleet->shipIds[slot]) != shipClass) continue;
            fleet->formation[kFleetOrder[placed] - 1] = static_cast<int16_t>(slot + 1);
            ++placed;
        }
    }
}

void layoutAirGroupFormation(const MasterTables& master, int side, int index) {
    AirGroup* group = airGroupAt(side, index);
    if (!group) return;
    for (I16& place : group->formation) place = 0;
    int category[kSquadronSlots];
    for (int slot = 0; slot < kSquadronSlots; ++slot) category[slot] = slotCategory(master, side, group->squadrons[slot]);

    int fighters = 0;
    for (int slot = 0; slot < kSquadronSlots; ++slot)
        if (category[slot] == kAircraftFighter) group->formation[kFighterOrder[fighters++] - 1] = static_cast<int16_t>(slot + 1);

    // Attack aircraft and then reconnaissance each scan their order for a free place, going on
    // from the last place taken; a squadron that finds none before the end is left out.
    auto placeAlong = [&](const int (&order)[kAirFormationPlaces], auto inCategory) {
        int next = 0;
        for (int slot = 0; slot < kSquadronSlots; ++slot) {
            if (!inCategory(category[slot])) continue;
            while (next < kAirFormationPlaces && group->formation[order[next] - 1] != 0) ++next;
            if (next >= kAirFormationPlaces) continue;
            group->formation[order[next] - 1] = static_cast<int16_t>(slot + 1);
            ++next;
        }
    };
    placeAlong(kAttackOrder, [](int c) { return c > kAircraftFighter && c <= kLastAttackCategory; });
    placeAlong(kReconnaissanceOrder, [](int c) { return c == kAircraftReconnaissance; });
}
