/*
 * Counts the aircraft per category and ships per class held by a fleet, a carrier, a base or an
 * air group, and the groups of a role homed on a fleet or base. Every aircraft count goes through
 * countAircraftAt and every group count through countGroupsAt; the public functions only fix the
 * home kind and the ship filter. kCountAsLoaded reads the squadron or group records by their
 * stored home and initial count. The other two modes walk the active groups that isHomedOn places
 * at the home, adding their live squadrons' current counts. Nothing here changes the unit tables.
 */
#include "state/unit_counts.h"

#include "state/air_group_readiness.h"
#include "state/game_state.h"
#include "state/unit_terms.h"

namespace {

// Passed as the ship filter for fleet and base totals, so that carriedBy accepts every squadron.
constexpr int kAnyShip = -1;

// The total counts every aircraft; a category outside the table only adds to the total.
void addAircraft(AircraftCounts& counts, const MasterTables& master, int aircraftType, int aircraft) {
    // Example: 12 aircraft of category 2 add 12 to counts[2] and 12 to the total in counts[5];
    // with a category of 7, only counts[5] grows.
    const int category = aircraftSpecAt(master.aircraftSpecs, aircraftType).category;
    if (category >= 0 && category < kAircraftCategories) counts[category] += aircraft;
    counts[kAircraftCategories] += aircraft;
}

// The carrier is looked up for the squadron's current home kind, not for the home kind it was
// given at stage start.
bool carriedBy(const AirSquadron& squadron, int shipId) {
    return shipId == kAnyShip || carrierOf(squadron, squadron.currentHomeKind) == shipId;
}

// An invalid side, or a mode outside the three, yields all zeros.
AircraftCounts countAircraftAt(const MasterTables& master, int side, int homeKind, int home, int shipId, int mode) {
    AircraftCounts counts{};
    if (!isValidSide(side)) return counts;
    if (mode == kCountAsLoaded) {
        for (const AirSquadron& squadron : airSquadrons[side]) {
            // Stored home numbers start at 1 while callers pass 0-based homes, so fleet index 3
            // matches homeNumber 4. Groups are not consulted at all in this mode.
            if (!squadron.active || squadron.side != side || squadron.homeKind != homeKind ||
                squadron.homeNumber != home + 1 || !carriedBy(squadron, shipId))
                continue;
            addAircraft(counts, master, squadron.aircraftType, squadron.initialCount);
        }
        return counts;
    }
    if (mode != kCountAll && mode != kCountAtHome) return counts;
    for (const AirGroup& group : airGroups[side]) {
        if (!group.active || !isHomedOn(group, homeKind, home)) continue;
        // Groups with a status of 6 or above are left out of the at-home count.
        if (mode == kCountAtHome && group.status >= 6) continue;
        forEachLiveSquadron(side, group, [&](const AirSquadron& squadron) {
            if (carriedBy(squadron, shipId)) addAircraft(counts, master, squadron.aircraftType, squadron.count);
        });
    }
    return counts;
}

int countGroupsAt(int side, int homeKind, int home, int role, int mode, bool launchableOnly) {
    if (!isValidSide(side) || (mode != kCountAsLoaded && mode != kCountAll && mode != kCountAtHome)) return 0;
    int count = 0;
    for (int index = 0; index < kAirGroupsPerSide; ++index) {
        const AirGroup& group = airGroups[side][index];
        if (!group.active || group.role != role) continue;
        if (mode == kCountAsLoaded) {
            if (group.homeKind == homeKind && group.homeNumber == home + 1) ++count;
            continue;
        }
        if (!isHomedOn(group, homeKind, home)) continue;
        if (mode == kCountAtHome && group.status >= 6) continue;
        // Groups with a status above 5 are counted without the launch test; only those at 5 or
        // below must pass canAirGroupLaunch.
        if (launchableOnly && group.status <= 5 && !canAirGroupLaunch(side, index)) continue;
        ++count;
    }
    return count;
}

}  // namespace

AircraftCounts countAircraftOnShip(const MasterTables& master, int side, int fleet, int shipId, int mode) {
    return countAircraftAt(master, side, kKindFleet, fleet, shipId, mode);
}

AircraftCounts countAircraftOnFleet(const MasterTables& master, int side, int fleet, int mode) {
    return countAircraftAt(master, side, kKindFleet, fleet, kAnyShip, mode);
}

AircraftCounts countAircraftAtBase(const MasterTables& master, int side, int base, int mode) {
    return countAircraftAt(master, side, kKindBase, base, kAnyShip, mode);
}

AircraftCounts airGroupComposition(const MasterTables& master, int side, int group) {
    AircraftCounts counts{};
    const AirGroup* record = airGroupAt(side, group);
    if (!record || !record->active) return counts;
    forEachLiveSquadron(side, *record, [&](const AirSquadron& squadron) {
        addAircraft(counts, master, squadron.aircraftType, squadron.count);
    });
    return counts;
}

// A ship class outside the table still adds to the total in counts[7].
ShipCounts fleetComposition(const MasterTables& master, int side, int fleet) {
    ShipCounts counts{};
    const Fleet* record = fleetAt(side, fleet);
    if (!record || !record->active) return counts;
    for (int slot = 0; slot < kShipSlots; ++slot) {
        if (!isShipPresent(*record, slot)) continue;
        const int shipClass = warshipSpecAt(master.warshipSpecs, record->shipIds[slot]).shipClass;
        if (shipClass >= 0 && shipClass < kShipClasses) ++counts[shipClass];
        ++counts[kShipClasses];
    }
    return counts;
}

// Unlike fleetComposition, this does not check whether the fleet is active.
int countAfloatShips(const Fleet& fleet) {
    int count = 0;
    for (int slot = 0; slot < kShipSlots; ++slot)
        if (isShipPresent(fleet, slot)) ++count;
    return count;
}

int countAirGroupsOnFleet(int side, int fleet, int role, int mode, bool launchableOnly) {
    return countGroupsAt(side, kKindFleet, fleet, role, mode, launchableOnly);
}

// Base counts never filter on whether a group can launch.
int countAirGroupsAtBase(int side, int base, int role, int mode) {
    return countGroupsAt(side, kKindBase, base, role, mode, false);
}
