/*
 * Builds each unit's search circle from its kind and turns its search power into a percent chance.
 * The chance is scaled by weather, light and, for air groups, pilot skill, and each step is
 * truncated by an integer division by 100. Each roll draws one random number and compares its
 * remainder with the chance, and the fuel test compares the fuel with the distance home.
 */
#include "state/detection.h"

#include <cstdint>
#include <cstdlib>

#include "platform/random.h"
#include "state/game_state.h"
#include "state/map_geometry.h"
#include "state/unit_queries.h"

bool searchCircleOf(const MasterTables& master, UnitRef unit, SearchCircle& circle) {
    if (unit.kind == kKindFleet) {
        const Fleet* fleet = fleetAt(unit.side, unit.index);
        if (!fleet) return false;
        circle = {{fleet->position.x, fleet->position.y}, fleetSearchRange(master, unit.side, unit.index)};
    } else if (unit.kind == kKindAirGroup) {
        const AirGroup* group = airGroupAt(unit.side, unit.index);
        if (!group) return false;
        circle = {{group->position.x, group->position.y}, airGroupSearchRange(master, unit.side, unit.index)};
    } else {
        // The stored range: a base out of action still looks as far.
        const Base* base = baseAt(unit.side, unit.index);
        if (!base) return false;
        circle = {{base->x, base->y}, base->searchRange};
    }
    return true;
}

namespace {

// With dawn at 6 and dusk at 18, hours 5 and 18 are night and hour 17 is day.
bool isNightHour(int hour) { return hour < scenarioRecord.dawnHour || hour >= scenarioRecord.duskHour; }

// A weather index outside the table sees nothing.
int weatherPercent(const RateTable& rates) {
    // Valid indices are 0..4.
    return weatherIndex >= 0 && weatherIndex < 5 ? int{rates.weatherPercent[weatherIndex]} : 0;
}

}  // namespace

int64_t detectionChance(const MasterTables& master, UnitRef observer) {
    int64_t value;
    if (observer.kind == kKindAirGroup) value = airGroupSearchPower(master, observer.side, observer.index);
    else if (observer.kind == kKindFleet) value = fleetSearchPower(master, observer.side, observer.index);
    else value = baseSearchPower(observer.side, observer.index);
    // Power 80 in weather at 90 gives 72, daylight at 100 keeps 72, and pilot skill 50 then gives
    // 36.
    int64_t chance = value * weatherPercent(master.rates) / 100;
    const int64_t light = isNightHour(gameTime.hour) ? master.rates.nightPercent : master.rates.dayPercent;
    chance = light * chance / 100;
    if (observer.kind == kKindAirGroup) {
        // An invalid side counts as skill 0, which makes the group's chance 0.
        const int64_t skill = isValidSide(observer.side) ? int{scenarioRecord.pilotSkill[observer.side]} : 0;
        chance = chance * skill / 100;
    }
    return chance;
}

bool isWithinRange(const MasterTables& master, UnitRef observer, UnitRef target) {
    SearchCircle circle;
    return searchCircleOf(master, observer, circle) && isWithinRange(circle, target);
}

bool isWithinRange(const SearchCircle& circle, UnitRef target) {
    // Bases and any other kind are not checked for distance at all.
    if (target.kind != kKindFleet && target.kind != kKindAirGroup) return true;
    if (target.kind == kKindFleet ? !fleetAt(target.side, target.index) : !airGroupAt(target.side, target.index))
        return false;
    return isWithinRange(circle, unitPosition(target));
}

bool isWithinDistance(const SearchCircle& circle, MapPoint target) {
    return distanceBetween(circle.centre.x, circle.centre.y, target.x, target.y) <= static_cast<float>(circle.range);
}

// The test is <=, so a chance of 36 passes on the remainders 0 to 36.
bool rollDetection(int64_t chance) { return plat::gameRandom() % 100 <= chance; }

// The halved chance is truncated: 37 becomes 18.
bool rollDetectionHalf(int64_t chance) { return plat::gameRandom() % 100 <= chance / 2; }

bool rollDetection(const MasterTables& master, UnitRef observer) { return rollDetection(detectionChance(master, observer)); }

bool rollDetectionHalf(const MasterTables& master, UnitRef observer) {
    return rollDetectionHalf(detectionChance(master, observer));
}

bool mustAirGroupReturn(int side, int group) {
    const AirGroup* record = airGroupAt(side, group);
    if (!record) return false;
    MapPoint home;
    // Any home kind other than a fleet is looked up as a base, and the group's active flag is not
    // checked.
    if (record->homeKind == kKindFleet) {
        const Fleet* fleet = fleetByNumber(side, record->homeNumber);
        if (!fleet) return false;
        home = {fleet->position.x, fleet->position.y};
    } else {
        const Base* base = baseByNumber(side, record->homeNumber);
        if (!base) return false;
        home = {base->x, base->y};
    }
    const float distance = distanceBetween(record->position.x, record->position.y, home.x, home.y);
    // The fuel is compared with 1.5 times the distance: at a distance of 200 the limit is 300, so
    // fuel 300 must return and fuel 301 need not.
    return static_cast<float>(record->fuel) <= distance * 15.0f * 0.1f;
}
