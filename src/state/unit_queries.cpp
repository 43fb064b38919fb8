/*
 * Answers read-only questions about units: where a fleet, air group or base is, its nation,
 * display name, order word and trail, and its combat figures taken from the master spec tables.
 * Air-group figures fold one spec value over the group's live squadrons, and fleet figures over
 * its afloat ships, as a least, a greatest or a sum. Base figures come from the base record
 * itself, and only while the base is active and not destroyed. The unit-wide functions dispatch on
 * kind and treat every kind other than fleet or air group as a base. A missing record answers 0,
 * (0, 0), an empty string or an empty trail.
 */
#include "state/unit_queries.h"

#include <algorithm>

#include "platform/sjis.h"
#include "state/game_state.h"
#include "state/unit_terms.h"

namespace {

// The longest text the name fields of the panels were laid out for.
constexpr size_t kDisplayNameLimit = 37;

// Starting value for group minima; a spec value above it is capped to it.
constexpr int kGroupStart = 99999;
// For the engage range this is also the answer when the group has no live squadron.
constexpr int kEngageStart = 9999;
// leastOfFleet returns this for a fleet with no afloat ship or no record, whereas the group minima
// return 0.
constexpr int kFleetStart = 9999;

template <class Visit>
void forEachLiveSquadron(int side, int group, Visit visit) {
    // An index without a record visits nothing.
    if (const AirGroup* record = airGroupAt(side, group)) forEachLiveSquadron(side, *record, visit);
}

template <class Visit>
void forEachAfloatShip(int side, int fleet, Visit visit) {
    const Fleet* record = fleetAt(side, fleet);
    if (!record) return;
    for (int slot = 0; slot < kShipSlots; ++slot)
        if (isShipAfloat(*record, slot)) visit(record->shipIds[slot]);
}

// The least of a type value over the live squadrons, `none` without one.
template <class Value>
int leastOfGroup(const MasterTables& master, int side, int group, int start, int none, Value value) {
    // Example: ranges of 800 and 1200 give 800. With no live squadron the result is `none`, not
    // the start value.
    int least = start;
    bool any = false;
    forEachLiveSquadron(side, group, [&](const AirSquadron& squadron) {
        any = true;
        least = std::min(least, int{value(aircraftSpecAt(master.aircraftSpecs, squadron.aircraftType))});
    });
    return any ? least : none;
}

template <class Value>
int greatestOfGroup(const MasterTables& master, int side, int group, Value value) {
    // Starting at 0 makes an empty group answer 0 and keeps negative values from ever winning.
    int greatest = 0;
    forEachLiveSquadron(side, group, [&](const AirSquadron& squadron) {
        greatest = std::max(greatest, int{value(aircraftSpecAt(master.aircraftSpecs, squadron.aircraftType))});
    });
    return greatest;
}

template <class Value>
int leastOfFleet(const MasterTables& master, int side, int fleet, Value value) {
    int least = kFleetStart;
    forEachAfloatShip(side, fleet, [&](int shipId) {
        least = std::min(least, int{value(warshipSpecAt(master.warshipSpecs, shipId))});
    });
    return least;
}

template <class Value>
int greatestOfFleet(const MasterTables& master, int side, int fleet, Value value) {
    int greatest = 0;
    forEachAfloatShip(side, fleet, [&](int shipId) {
        greatest = std::max(greatest, int{value(warshipSpecAt(master.warshipSpecs, shipId))});
    });
    return greatest;
}

// Only versus indexes 0 to 2 exist; any other index answers 0.
template <class Record>
int attackValue(const Record& record, int versus) { return versus >= 0 && versus < 3 ? int{record.attack[versus]} : 0; }
template <class Record>
int defenceValue(const Record& record, int versus) { return versus >= 0 && versus < 3 ? int{record.defence[versus]} : 0; }
template <class Record>
int tripleValue(const Record& record, bool attack, int versus) {
    return attack ? attackValue(record, versus) : defenceValue(record, versus);
}
// Only speed modes 0 and 1 exist; any other mode reads 0, which then wins every minimum.
template <class Record>
int speedValue(const Record& record, int mode) { return mode == 0 || mode == 1 ? int{record.speed[mode]} : 0; }

int groupSum(const MasterTables& master, int side, int group, int targetKind, bool attack) {
    const int versus = storedVersusIndex(targetKind);
    int64_t sum = 0;  // 15 full squadrons of the greatest values pass the 32-bit range
    forEachLiveSquadron(side, group, [&](const AirSquadron& squadron) {
        const AircraftSpec& record = aircraftSpecAt(master.aircraftSpecs, squadron.aircraftType);
        // Each squadron weighs its spec value by its current count. Example: 12 aircraft with an
        // attack of 40 add 480.
        sum += int64_t{squadron.count} * tripleValue(record, attack, versus);
    });
    return static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Each ship adds its spec value once, with no count weighting, and the sum stays in plain int.
int fleetSum(const MasterTables& master, int side, int fleet, int targetKind, bool attack) {
    const int versus = storedVersusIndex(targetKind);
    int sum = 0;
    forEachAfloatShip(side, fleet, [&](int shipId) {
        const WarshipSpec& record = warshipSpecAt(master.warshipSpecs, shipId);
        sum += tripleValue(record, attack, versus);
    });
    return sum;
}

// An inactive or destroyed base answers 0 to every search, attack and defence query below.
const Base* answeringBase(int side, int base) {
    const Base* record = baseAt(side, base);
    return record && record->active && record->damage != kBaseDestroyed ? record : nullptr;
}

// Bases store only the values against aircraft and against ships.
int baseValue(const Base& base, bool attack, int targetKind) {
    // Index 0 holds the value against aircraft and index 1 the value against ships. Other target
    // kinds answer 0, and no storedVersusIndex mapping applies here.
    const int index = targetKind == kTargetShips ? 1 : targetKind == kTargetAircraft ? 0 : -1;
    if (index < 0) return 0;
    return attack ? base.attack[index] : base.defence[index];
}

const std::string& noWord() {
    // A static empty string gives the word functions something to return by reference.
    static const std::string empty;
    return empty;
}

const std::string& fleetOrderWord(int order) {
    // Orders -1 and 3 share the same word; any order outside -1 to 3 shows nothing.
    switch (order) {
    case -1: return plat::sj("待機");
    case 0: return plat::sj("移動");
    case 1: return plat::sj("艦戦");
    case 2: return plat::sj("基戦");
    case 3: return plat::sj("待機");
    default: return noWord();
    }
}

const std::string& groupOrderWord(const AirGroup& group) {
    // Status takes precedence over mission. Status 1 gives one word; a negative status, or 2 to 5,
    // gives another. Only status 0, or 6 and above, shows the mission word, so a group of status 3
    // on mission 1 shows the status word.
    if (group.status == 1) return plat::sj("整備");
    if (group.status < 0 || (group.status >= 2 && group.status <= 5)) return plat::sj("装備");
    switch (group.mission) {
    case -1: return plat::sj("待機");
    case 0: return plat::sj("移動");
    case 1: return plat::sj("攻撃");
    case 2: return plat::sj("直衛");
    case 3: return plat::sj("索敵");
    case 4: return plat::sj("合流");
    case 5: return plat::sj("帰還");
    case 6: return plat::sj("追尾");
    default: return noWord();
    }
}

}  // namespace

// A kind that is neither fleet nor air group is read as a base. A missing record answers (0, 0),
// which callers cannot tell apart from a unit at that point.
MapPoint unitPosition(UnitRef unit) {
    if (unit.kind == kKindFleet) {
        const Fleet* fleet = fleetAt(unit.side, unit.index);
        return fleet ? MapPoint{fleet->position.x, fleet->position.y} : MapPoint{0, 0};
    }
    if (unit.kind == kKindAirGroup) {
        const AirGroup* group = airGroupAt(unit.side, unit.index);
        return group ? MapPoint{group->position.x, group->position.y} : MapPoint{0, 0};
    }
    const Base* base = baseAt(unit.side, unit.index);
    return base ? MapPoint{base->x, base->y} : MapPoint{0, 0};
}

int unitNation(int side, int kind, int index) {
    if (kind == kKindFleet) {
        const Fleet* fleet = fleetAt(side, index);
        return fleet ? int{fleet->nation} : 0;
    }
    if (kind == kKindAirGroup) {
        const AirGroup* group = airGroupAt(side, index);
        return group ? int{group->nation} : 0;
    }
    const Base* base = baseAt(side, index);
    return base ? int{base->nation} : 0;
}

// Only air-group titles, which may carry the division suffix, are cut to kDisplayNameLimit bytes;
// fleet and base names come from their fields uncut.
std::string unitDisplayName(int side, int kind, int index) {
    if (kind == kKindFleet) {
        const Fleet* fleet = fleetAt(side, index);
        return fleet ? std::string(plat::fieldText(fleet->name, sizeof fleet->name)) : std::string();
    }
    if (kind == kKindAirGroup) {
        const AirGroup* group = airGroupAt(side, index);
        return group ? plat::truncateCp932(airGroupTitle(*group), kDisplayNameLimit) : std::string();
    }
    const Base* base = baseAt(side, index);
    return base ? std::string(plat::fieldText(base->name, sizeof base->name)) : std::string();
}

std::string airGroupTitle(const AirGroup& group) {
    std::string title(plat::fieldText(group.name, sizeof group.name));
    // Division 0 adds nothing; division 2 appends a space, the division word and "2".
    if (group.divisionNumber != 0) title += " " + plat::sj("分隊") + std::to_string(group.divisionNumber);
    return title;
}

// A base answers with the same word as a group of status 1 whenever its record exists, active or
// destroyed, since only baseAt is checked.
const std::string& unitOrderName(int side, int kind, int index) {
    if (kind == kKindFleet) {
        const Fleet* fleet = fleetAt(side, index);
        return fleet ? fleetOrderWord(fleet->order) : noWord();
    }
    if (kind == kKindAirGroup) {
        const AirGroup* group = airGroupAt(side, index);
        return group ? groupOrderWord(*group) : noWord();
    }
    return baseAt(side, index) ? plat::sj("整備") : noWord();
}

int fleetInformationLevel(int side, int fleet) {
    const Fleet* record = fleetAt(side, fleet);
    return record ? int{record->informationLevel} : 0;
}

// Returns a copy, so the result does not follow later changes to the trail.
std::vector<RouteNode> copyFleetTrail(int side, int fleet) {
    const std::vector<RouteNode>* trail = fleetTrailAt(side, fleet);
    return trail ? *trail : std::vector<RouteNode>{};
}

std::vector<RouteNode> copyAirGroupTrail(int side, int group) {
    const std::vector<RouteNode>* trail = airGroupTrailAt(side, group);
    return trail ? *trail : std::vector<RouteNode>{};
}

// The shortest range among the live squadrons; 0 when none is left.
int airGroupRange(const MasterTables& master, int side, int group) {
    return leastOfGroup(master, side, group, kGroupStart, 0, [](const AircraftSpec& s) { return s.range; });
}

// A squadron counts when its slot resolves, it is active and it has aircraft. With none, the
// answer is 0 rather than kGroupStart.
int airGroupMinSquadronFuel(int side, int group) {
    const AirGroup* record = airGroupAt(side, group);
    if (!record) return 0;
    int least = kGroupStart;
    bool any = false;
    for (int slot = 0; slot < kSquadronSlots; ++slot) {
        const AirSquadron* squadron = squadronInSlot(side, record->squadrons[slot]);
        if (!squadron || !squadron->active || squadron->count <= 0) continue;
        any = true;
        least = std::min(least, int{squadron->fuel});
    }
    return any ? least : 0;
}

int airGroupAttackRange(const MasterTables& master, int side, int group) {
    return leastOfGroup(master, side, group, kGroupStart, 0, [](const AircraftSpec& s) { return s.attackRange; });
}

// The slowest squadron sets the speed; a speed mode other than 0 or 1 gives 0.
int airGroupSpeed(const MasterTables& master, int side, int group, int speedMode) {
    return leastOfGroup(master, side, group, kGroupStart, 0,
                        [speedMode](const AircraftSpec& s) { return speedValue(s, speedMode); });
}

// The greatest fuelUse among the live squadrons sets the figure; 0 without squadrons.
int airGroupMaxFuelUse(const MasterTables& master, int side, int group) {
    return greatestOfGroup(master, side, group, [](const AircraftSpec& s) { return s.fuelUse; });
}

// The search figures are set by the best squadron, not the worst.
int airGroupSearchRange(const MasterTables& master, int side, int group) {
    return greatestOfGroup(master, side, group, [](const AircraftSpec& s) { return s.searchRange; });
}

int airGroupSearchPower(const MasterTables& master, int side, int group) {
    return greatestOfGroup(master, side, group, [](const AircraftSpec& s) { return s.searchPower; });
}

int airGroupEngageRange(const MasterTables& master, int side, int group) {
    return leastOfGroup(master, side, group, kEngageStart, kEngageStart,
                        [](const AircraftSpec& s) { return s.engageRange; });
}

int airGroupAttackPower(const MasterTables& master, int side, int group, int targetKind) {
    return groupSum(master, side, group, targetKind, true);
}

int airGroupDefencePower(const MasterTables& master, int side, int group, int targetKind) {
    return groupSum(master, side, group, targetKind, false);
}

// Precedence: any category 1 or 2 squadron gives 1; else any category 3 gives 2; else any category
// 0 gives 0; else 3, which is also the answer for a missing group. A squadron takes part when it
// is active with an aircraft type above 0, whatever its count. Example: fighters plus category 3
// give 2.
int airGroupRoleClass(const MasterTables& master, int side, int group) {
    const AirGroup* record = airGroupAt(side, group);
    if (!record) return 3;
    bool fighters = false, attack = false, category3 = false;
    for (int slot = 0; slot < kSquadronSlots; ++slot) {
        const AirSquadron* squadron = squadronInSlot(side, record->squadrons[slot]);
        if (!squadron || !squadron->active || squadron->aircraftType <= 0) continue;
        switch (aircraftSpecAt(master.aircraftSpecs, squadron->aircraftType).category) {
        case 0: fighters = true; break;
        case 1:
        case 2: attack = true; break;
        case 3: category3 = true; break;
        default: break;
        }
    }
    if (attack) return 1;
    if (category3) return 2;
    if (fighters) return 0;
    return 3;
}

// The slowest afloat ship sets the fleet's speed; 9999 when no ship is afloat.
int fleetSpeed(const MasterTables& master, int side, int fleet, int speedMode) {
    return leastOfFleet(master, side, fleet, [speedMode](const WarshipSpec& s) { return speedValue(s, speedMode); });
}

// The search figures are set by the best afloat ship.
int fleetSearchRange(const MasterTables& master, int side, int fleet) {
    return greatestOfFleet(master, side, fleet, [](const WarshipSpec& s) { return s.searchRange; });
}

int fleetSearchPower(const MasterTables& master, int side, int fleet) {
    return greatestOfFleet(master, side, fleet, [](const WarshipSpec& s) { return s.searchPower; });
}

// The least engage range among the afloat ships; 9999 when none is afloat.
int fleetEngageRange(const MasterTables& master, int side, int fleet) {
    return leastOfFleet(master, side, fleet, [](const WarshipSpec& s) { return s.engageRange; });
}

int fleetAttackPower(const MasterTables& master, int side, int fleet, int targetKind) {
    return fleetSum(master, side, fleet, targetKind, true);
}

int fleetDefencePower(const MasterTables& master, int side, int fleet, int targetKind) {
    return fleetSum(master, side, fleet, targetKind, false);
}

// These take the stored versus index directly, with no storedVersusIndex mapping from a target
// kind.
int shipAttackValue(const MasterTables& master, int shipId, int versus) {
    return attackValue(warshipSpecAt(master.warshipSpecs, shipId), versus);
}

int shipDefenceValue(const MasterTables& master, int shipId, int versus) {
    return defenceValue(warshipSpecAt(master.warshipSpecs, shipId), versus);
}

int aircraftAttackValue(const MasterTables& master, int aircraftType, int versus) {
    return attackValue(aircraftSpecAt(master.aircraftSpecs, aircraftType), versus);
}

int aircraftDefenceValue(const MasterTables& master, int aircraftType, int versus) {
    return defenceValue(aircraftSpecAt(master.aircraftSpecs, aircraftType), versus);
}

int baseSearchRange(int side, int base) {
    const Base* record = answeringBase(side, base);
    return record ? int{record->searchRange} : 0;
}

int baseSearchPower(int side, int base) {
    const Base* record = answeringBase(side, base);
    return record ? int{record->searchPower} : 0;
}

// Only aircraft and ship targets get a nonzero value.
int baseAttackPower(int side, int base, int targetKind) {
    const Base* record = answeringBase(side, base);
    return record ? baseValue(*record, true, targetKind) : 0;
}

int baseDefencePower(int side, int base, int targetKind) {
    const Base* record = answeringBase(side, base);
    return record ? baseValue(*record, false, targetKind) : 0;
}

int unitAttackPower(const MasterTables& master, UnitRef unit, int targetKind) {
    if (unit.kind == kKindFleet) return fleetAttackPower(master, unit.side, unit.index, targetKind);
    if (unit.kind == kKindAirGroup) return airGroupAttackPower(master, unit.side, unit.index, targetKind);
    return baseAttackPower(unit.side, unit.index, targetKind);
}

int unitDefencePower(const MasterTables& master, UnitRef unit, int targetKind) {
    if (unit.kind == kKindFleet) return fleetDefencePower(master, unit.side, unit.index, targetKind);
    if (unit.kind == kKindAirGroup) return airGroupDefencePower(master, unit.side, unit.index, targetKind);
    return baseDefencePower(unit.side, unit.index, targetKind);
}
