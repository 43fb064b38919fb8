#include "campaign/search_contacts.h"

#include <cstdint>
#include <vector>

#include "campaign/scenario_events.h"
#include "state/detection.h"
#include "state/game_state.h"
#include "state/map_geometry.h"
#include "state/unit_queries.h"
#include "state/unit_terms.h"

namespace {

constexpr int16_t kStatusAirborne = 6;  // from here on a group is in the air
constexpr int16_t kMissionAttack = 1;
constexpr int16_t kMissionPatrol = 2;
constexpr int16_t kMissionSearch = 3;
constexpr int16_t kMissionPursue = 6;
constexpr int16_t kRoleAttack = 1;
constexpr int16_t kRoleHeavyAttack = 2;
constexpr int16_t kRoleReconnaissance = 3;
constexpr int16_t kOrderAttackFleet = 1;
constexpr int16_t kOrderAttackBase = 2;
constexpr int kTopInformationLevel = 6;
constexpr int32_t kReconnaissanceCadence = 15;  // minutes
constexpr int kSighted = 1;
constexpr int kLost = 8;
constexpr int kFleetBattle = 3;
constexpr int kAirBattle = 4;

UnitRef unitRef(int side, int16_t kind, int index) {
    return {static_cast<int16_t>(side), kind, static_cast<int16_t>(index)};
}

using DetectionRoll = bool (*)(int64_t chance);

struct SearchResult {
    bool inRange = false;  // some observer had the target within its search range
    bool found = false;
    UnitRef finder{};
};

// The observers of a side in their fixed order, airborne groups, fleets, then bases still
// standing, each with its search circle and its detection chance. Nothing the search does moves
// an observer, changes its aircraft, takes it out or changes the weather, the hour or the pilots,
// so one list serves the side's whole scan.
struct Observer {
    UnitRef unit;
    SearchCircle circle;
    int64_t chance;
};
using Observers = std::vector<Observer>;

Observers observersOf(const MasterTables& master, int side) {
    Observers list;
    auto add = [&](UnitRef unit) {
        Observer o{unit, {}, 0};
        if (!searchCircleOf(master, unit, o.circle)) return;
        o.chance = detectionChance(master, unit);
        list.push_back(o);
    };
    for (int g = 0; g < kAirGroupsPerSide; ++g) {
        const AirGroup& group = airGroups[side][g];
        if (group.active && group.status >= kStatusAirborne) add(unitRef(side, kKindAirGroup, g));
    }
    for (int f = 0; f < kFleetsPerSide; ++f)
        if (fleets[side][f].active) add(unitRef(side, kKindFleet, f));
    for (int b = 0; b < kBasesPerSide; ++b) {
        const Base& base = bases[side][b];
        if (base.active && base.damage != kBaseDestroyed) add(unitRef(side, kKindBase, b));
    }
    return list;
}

// Each observer that has the target in range rolls once; the first success ends the scan. The
// target is a fleet or air group of the tables, whose position is read once for all observers.
SearchResult searchFor(const Observers& observers, UnitRef target, DetectionRoll roll) {
    SearchResult result;
    const MapPoint point = unitPosition(target);
    for (const Observer& o : observers) {
        if (!isWithinRange(o.circle, point)) continue;
        result.inRange = true;
        if (!roll(o.chance)) continue;
        result.found = true;
        result.finder = o.unit;
        return result;
    }
    return result;
}

// A search group that has found a fleet follows it from now on.
void pursue(AirGroup& group, UnitRef target, const Fleet& fleet) {
    group.target = target;
    group.mission = kMissionPursue;
    group.routeLength = 2;
    group.route[1].point = fleet.position;
}

void searchForFleet(const GameStepContext& context, const Observers& observers, int side, int enemy, int index) {
    Fleet& fleet = fleets[enemy][index];
    if (!fleet.active) return;
    const UnitRef target = unitRef(enemy, kKindFleet, index);
    const SearchResult result = searchFor(observers, target, rollDetection);
    ScenarioEvents* events = context.events;
    if (fleet.informationLevel <= 0) {
        if (!result.found) return;
        fleet.informationLevel = 1;
        if (events) {
            events->reportEnemySighted(target);
            events->queueSightingEvents(kSighted, target);
        }
        if (result.finder.kind == kKindAirGroup) {
            AirGroup& finder = airGroups[side][result.finder.index];
            if (finder.mission == kMissionSearch) pursue(finder, target, fleet);
        }
    } else if (result.found) {
        if (fleet.informationLevel >= kTopInformationLevel) return;
        ++fleet.informationLevel;
        if (events) events->reportEnemySighted(target);
    } else if (!result.inRange) {
        fleet.informationLevel = 0;
        if (events) {
            events->reportContactLost(target);
            events->queueSightingEvents(kLost, target);
        }
    }
}

void searchForAirGroup(const GameStepContext& context, const Observers& observers, int enemy, int index) {
    AirGroup& group = airGroups[enemy][index];
    if (!group.active || group.status < kStatusAirborne) return;
    const UnitRef target = unitRef(enemy, kKindAirGroup, index);
    ScenarioEvents* events = context.events;
    // Reconnaissance aircraft are known only in the step they were seen, and seen only on the
    // quarter hour, at half the chance.
    if (group.role == kRoleReconnaissance) {
        group.informationLevel = 0;
        if (campaignProgress.elapsedMinutes % kReconnaissanceCadence != 0) return;
        if (!searchFor(observers, target, rollDetectionHalf).found) return;
        group.informationLevel = 1;
        if (events) events->queueSightingEvents(kSighted, target);
        return;
    }
    const SearchResult result = searchFor(observers, target, rollDetection);
    if (group.informationLevel <= 0) {
        if (!result.found) return;
        group.informationLevel = 1;
        if (events) events->queueSightingEvents(kSighted, target);
    } else if (result.found) {
        if (group.informationLevel < kTopInformationLevel) ++group.informationLevel;
    } else if (!result.inRange) {
        group.informationLevel = 0;
        if (events) {
            events->reportContactLost(target);
            events->queueSightingEvents(kLost, target);
        }
    }
}

// Each participant goes into the slot of its side.
void addContact(const GameStepContext& context, ContactList& contacts, UnitRef actor, UnitRef opponent,
                int battleKind) {
    ContactRecord record;
    if (actor.side == 0) {
        record.side0Unit = actor;
        record.side1Unit = opponent;
    } else {
        record.side0Unit = opponent;
        record.side1Unit = actor;
    }
    contacts.push_back(record);
    if (!context.events) return;
    context.events->reportBattleStart(actor, opponent);
    context.events->queueBattleEvents(battleKind, actor);
}

bool withinReach(MapPoint from, MapPoint to, int range) {
    return distanceBetween(from.x, from.y, to.x, to.y) <= static_cast<float>(range);
}

// The fleet or base in use that a patrol covers; false for any other target.
bool patrolCentre(UnitRef covered, MapPoint& centre) {
    if (covered.kind == kKindFleet) {
        const Fleet* fleet = fleetAt(covered.side, covered.index);
        if (!fleet || !fleet->active) return false;
        centre = {fleet->position.x, fleet->position.y};
        return true;
    }
    if (covered.kind == kKindBase) {
        const Base* base = baseAt(covered.side, covered.index);
        if (!base || !base->active) return false;
        centre = {base->x, base->y};
        return true;
    }
    return false;
}

// The first known enemy group of the roles within the square and the circle of `range` around
// the centre, -1 for none.
template <class RoleTest>
int findIntruder(int enemy, MapPoint centre, int range, RoleTest roleTest) {
    for (int g = 0; g < kAirGroupsPerSide; ++g) {
        const AirGroup& group = airGroups[enemy][g];
        if (!group.active || group.informationLevel <= 0 || !roleTest(group.role)) continue;
        const int64_t x = group.position.x, y = group.position.y;
        if (x < int64_t{centre.x} - range || x > int64_t{centre.x} + range) continue;
        if (y < int64_t{centre.y} - range || y > int64_t{centre.y} + range) continue;
        if (withinReach(centre, {group.position.x, group.position.y}, range)) return g;
    }
    return -1;
}

void collectPatrol(const GameStepContext& context, ContactList& contacts, int side, int index) {
    const AirGroup& patrol = airGroups[side][index];
    if (!patrol.active || patrol.status != kStatusAirborne || patrol.mission != kMissionPatrol ||
        patrol.engageCooldown > 0 || patrol.routeLength >= 2)
        return;
    MapPoint centre;
    if (!patrolCentre(patrol.target, centre)) return;
    const int range = airGroupEngageRange(context.master, side, index);
    const int enemy = 1 - side;
    // Fighters pass unchallenged; attack aircraft are met before reconnaissance.
    const auto attackers = [](int role) { return role == kRoleAttack || role == kRoleHeavyAttack; };
    const auto scouts = [](int role) { return role == kRoleReconnaissance; };
    int caught = findIntruder(enemy, centre, range, attackers);
    if (caught < 0) caught = findIntruder(enemy, centre, range, scouts);
    if (caught < 0) return;
    addContact(context, contacts, unitRef(side, kKindAirGroup, index), unitRef(enemy, kKindAirGroup, caught),
               kAirBattle);
}

// Where an attacker's target stands when it may be attacked. A target that is gone (an inactive
// fleet or group, a base inactive or destroyed) clears the attacker's target; one that names no
// unit of the other side is refused and left as it is.
enum class TargetState { Open, Hidden, Gone, Refused };

TargetState targetState(int side, UnitRef target, bool needsSighting) {
    if (target.side == side) return TargetState::Refused;
    if (target.kind == kKindFleet) {
        const Fleet* fleet = fleetAt(target.side, target.index);
        if (!fleet) return TargetState::Refused;
        if (!fleet->active) return TargetState::Gone;
        return needsSighting && fleet->informationLevel <= 0 ? TargetState::Hidden : TargetState::Open;
    }
    if (target.kind == kKindAirGroup) {
        const AirGroup* group = airGroupAt(target.side, target.index);
        if (!group) return TargetState::Refused;
        if (!group->active) return TargetState::Gone;
        return needsSighting && group->informationLevel <= 0 ? TargetState::Hidden : TargetState::Open;
    }
    if (target.kind == kKindBase) {
        const Base* base = baseAt(target.side, target.index);
        if (!base) return TargetState::Refused;
        return !base->active || base->damage == kBaseDestroyed ? TargetState::Gone : TargetState::Open;
    }
    return TargetState::Refused;
}

// Whether the attacker may go on; a target that is gone is cleared on the way.
template <class Unit>
bool targetOpen(Unit& attacker, int side, bool needsSighting) {
    const TargetState state = targetState(side, attacker.target, needsSighting);
    if (state == TargetState::Gone) attacker.target.index = -1;
    return state == TargetState::Open;
}

void collectStrike(const GameStepContext& context, ContactList& contacts, int side, int index) {
    AirGroup& group = airGroups[side][index];
    if (!group.active || group.status != kStatusAirborne || group.mission != kMissionAttack ||
        group.engageCooldown > 0 || group.target.index < 0)
        return;
    if (!targetOpen(group, side, true)) return;
    const UnitRef target = group.target;
    const int range = airGroupEngageRange(context.master, side, index);
    if (!withinReach({group.position.x, group.position.y}, unitPosition(target), range)) return;
    addContact(context, contacts, unitRef(side, kKindAirGroup, index), target, kAirBattle);
}

void collectFleetAttack(const GameStepContext& context, ContactList& contacts, int side, int index) {
    Fleet& fleet = fleets[side][index];
    if (!fleet.active || (fleet.order != kOrderAttackFleet && fleet.order != kOrderAttackBase) ||
        fleet.engageCooldown > 0 || fleet.target.index < 0)
        return;
    const int16_t wantedKind = fleet.order == kOrderAttackFleet ? kKindFleet : kKindBase;
    if (fleet.target.kind != wantedKind) return;
    // A fleet closes in on what it has been sent against, seen or not.
    if (!targetOpen(fleet, side, false)) return;
    const UnitRef target = fleet.target;
    const int range = fleetEngageRange(context.master, side, index);
    if (!withinReach({fleet.position.x, fleet.position.y}, unitPosition(target), range)) return;
    addContact(context, contacts, unitRef(side, kKindFleet, index), target, kFleetBattle);
}

}  // namespace

void runSearch(const GameStepContext& context) {
    for (int side = 0; side < kSideCount; ++side) {
        const int enemy = 1 - side;
        const Observers observers = observersOf(context.master, side);
        for (int f = 0; f < kFleetsPerSide; ++f) searchForFleet(context, observers, side, enemy, f);
        for (int g = 0; g < kAirGroupsPerSide; ++g) searchForAirGroup(context, observers, enemy, g);
    }
}

bool collectContacts(const GameStepContext& context, ContactList& contacts) {
    contacts.clear();
    for (int side = 0; side < kSideCount; ++side)
        for (int g = 0; g < kAirGroupsPerSide; ++g) collectPatrol(context, contacts, side, g);
    for (int side = 0; side < kSideCount; ++side) {
        for (int g = 0; g < kAirGroupsPerSide; ++g) collectStrike(context, contacts, side, g);
        for (int f = 0; f < kFleetsPerSide; ++f) collectFleetAttack(context, contacts, side, f);
    }
    return !contacts.empty();
}
