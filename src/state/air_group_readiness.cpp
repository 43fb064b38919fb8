/*
 * Answers launch and landing questions by looking up an air group's home, a fleet or a base, and
 * testing its damage and flags. For a fleet home, each live squadron's carrier is looked up in
 * that fleet and tested on its own. The lists run every active group of a side through a filter on
 * status, home and role. The return order rewrites the group's state and route towards its home's
 * current position.
 */
#include "state/air_group_readiness.h"

#include "state/game_state.h"
#include "state/map_geometry.h"
#include "state/unit_terms.h"

namespace {

constexpr int16_t kStatusReady = 0;
constexpr int16_t kStatusOrderedHome = 7;
constexpr int16_t kMissionReturn = 5;

// Both limits allow damage up to 3, since damage < 4 is the same as damage <= 3 for integers;
// launch and recovery differ only in the flag they test.
bool canLaunchFrom(int16_t damage, int16_t flags) { return damage <= 3 && !(flags & kCannotLaunch); }
bool canRecoverOn(int16_t damage, int16_t flags) { return damage < 4 && !(flags & kCannotRecover); }

// True when at least one carrier of the group's flying squadrons is in the fleet and every one
// that is can launch.
bool carriersCanLaunch(int side, const AirGroup& group, const Fleet& fleet) {
    bool good = false, bad = false;
    forEachLiveSquadron(side, group, [&](const AirSquadron& squadron) {
        const int16_t carrier = carrierOf(squadron, squadron.currentHomeKind);
        const int slot = carrier > 0 ? findShipSlot(fleet, carrier) : -1;
        // A squadron whose carrier is not in this fleet counts neither way, so a group with no
        // carrier found in the fleet cannot launch.
        if (slot < 0) return;
        if (canLaunchFrom(fleet.shipDamage[slot], fleet.shipFlags[slot])) good = true;
        else bad = true;
    });
    return good && !bad;
}

// Filter 4 with role 2 matches and with role 3 does not; filter 1 matches role 1 only.
bool matchesCountFilter(int16_t role, int filter) { return filter == kAnyStrikeRole ? role != 3 : role == filter; }
// Filters 0..3 match that role alone; 4, -1 or any other value matches every role except 3.
bool matchesListFilter(int16_t role, int filter) { return filter >= 0 && filter <= 3 ? role == filter : role != 3; }

template <class Accept>
std::vector<UnitRef> listGroups(int side, Accept accept) {
    std::vector<UnitRef> groups;
    if (!isValidSide(side)) return groups;
    for (int index = 0; index < kAirGroupsPerSide; ++index)
        if (airGroups[side][index].active && accept(airGroups[side][index], index))
            groups.push_back({static_cast<int16_t>(side), kKindAirGroup, static_cast<int16_t>(index)});
    return groups;
}

}  // namespace

int airGroupLandingState(int side, int group) {
    const AirGroup* record = airGroupAt(side, group);
    if (!record || !record->active) return -1;
    const UnitHome home = airGroupHome(*record);
    // Home numbers are 1-based, so a number of 0 or below names no home.
    if (home.number <= 0) return -1;
    if (home.kind != kKindFleet) {
        // Any kind other than a fleet is treated as a base.
        const Base* base = baseByNumber(side, record->homeNumber);
        return base && base->active && canRecoverOn(base->damage, base->flags) ? 0 : -1;
    }
    const Fleet* fleet = fleetByNumber(side, home.number);
    if (!fleet || !fleet->active) return -1;
    bool bad = false;
    int good = 0;
    forEachLiveSquadron(side, *record, [&](const AirSquadron& squadron) {
        const int16_t carrier = carrierOf(squadron, record->currentHomeKind);
        const int slot = carrier > 0 ? findShipSlot(*fleet, carrier) : -1;
        if (slot < 0) return;
        if (canRecoverOn(fleet->shipDamage[slot], fleet->shipFlags[slot])) ++good;
        else bad = true;
    });
    // When no carrier fails, the group can land, and this includes a group none of whose carriers
    // are in the fleet. Two usable carriers and one at damage 4 give -2; all three at damage 4
    // give -1.
    if (!bad) return 0;
    return good > 0 ? -2 : -1;
}

bool canAirGroupLaunch(int side, int group) {
    const AirGroup* record = airGroupAt(side, group);
    if (!record || !record->active) return false;
    const UnitHome home = airGroupHome(*record);
    // Unlike the landing check, there is no test for a home number of 0 or below here.
    if (home.kind != kKindFleet) {
        const Base* base = baseByNumber(side, record->homeNumber);
        return base && base->active && canLaunchFrom(base->damage, base->flags);
    }
    const Fleet* fleet = fleetByNumber(side, home.number);
    return fleet && fleet->active && carriersCanLaunch(side, *record, *fleet);
}

int countReadyAirGroupsOnFleet(int side, int fleet, int roleFilter) {
    const Fleet* home = fleetAt(side, fleet);
    if (!home) return 0;
    int count = 0;
    // A group counts only when its own carriers in this fleet can all launch, so one damaged
    // carrier removes only the groups whose squadrons fly from it.
    for (const AirGroup& group : airGroups[side])
        if (group.active && group.status == kStatusReady && isHomedOn(group, kKindFleet, fleet) &&
            matchesCountFilter(group.role, roleFilter) && carriersCanLaunch(side, group, *home))
            ++count;
    return count;
}

int countReadyAirGroupsAtBase(int side, int base, int roleFilter) {
    const Base* home = baseAt(side, base);
    // A base that cannot launch returns 0 without counting any groups.
    if (!home || !canLaunchFrom(home->damage, home->flags)) return 0;
    int count = 0;
    for (const AirGroup& group : airGroups[side])
        if (group.active && group.status == kStatusReady && isHomedOn(group, kKindBase, base) &&
            matchesCountFilter(group.role, roleFilter))
            ++count;
    return count;
}

std::vector<UnitRef> listReadyAirGroups(int side, int homeKind, int home, int roleFilter, bool launchableOnly) {
    // With launchableOnly, each matching group's home is looked up again through
    // canAirGroupLaunch.
    return listGroups(side, [&](const AirGroup& group, int index) {
        return group.status == kStatusReady && isHomedOn(group, homeKind, home) &&
               matchesListFilter(group.role, roleFilter) && (!launchableOnly || canAirGroupLaunch(side, index));
    });
}

std::vector<UnitRef> listReadyAirGroupsOnFleet(int side, int fleet, int roleFilter) {
    return listReadyAirGroups(side, kKindFleet, fleet, roleFilter, true);
}

std::vector<UnitRef> listAirGroupsAt(int side, int homeKind, int home, int roleFilter) {
    return listGroups(side, [&](const AirGroup& group, int) {
        // Status 7, which the return order sets, is 5 or more, so groups ordered home are not
        // listed.
        return group.status < 5 && isHomedOn(group, homeKind, home) && matchesListFilter(group.role, roleFilter);
    });
}

void orderAirGroupReturn(int side, int group) {
    AirGroup* record = airGroupAt(side, group);
    if (!record || !record->active) return;
    const UnitHome home = airGroupHome(*record);
    const int16_t kind = home.kind == kKindFleet ? kKindFleet : kKindBase;
    MapPoint point;
    if (kind == kKindFleet) {
        const Fleet* fleet = fleetByNumber(side, home.number);
        // A home that cannot be found returns before any field is written, so the group stays
        // unchanged.
        if (!fleet) return;
        point = {fleet->position.x, fleet->position.y};
    } else {
        const Base* base = baseByNumber(side, home.number);
        if (!base) return;
        point = {base->x, base->y};
    }
    record->status = kStatusOrderedHome;
    record->mission = kMissionReturn;
    // The 1-based home number becomes a 0-based index: fleet number 3 gives index 2.
    record->target = {static_cast<int16_t>(side), kind, static_cast<int16_t>(home.number - 1)};
    // Only the positions of nodes 0 and 1 are written; their headings and arrival times keep their
    // old values. A length of 2 drops any later nodes.
    record->route[0].point.x = record->position.x;
    record->route[0].point.y = record->position.y;
    record->route[1].point.x = point.x;
    record->route[1].point.y = point.y;
    record->routeLength = 2;
}
