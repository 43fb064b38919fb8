#pragma once
// The sighting tests of the game step: search range, the detection roll at full and half chance,
// and whether an airborne group's fuel only just brings it home. Each roll draws exactly one
// number from the game's random generator; the tests change nothing else.
#include <cstdint>
#include <cstdlib>

#include "state/basic_records.h"
#include "state/map_geometry.h"
#include "state/master_tables.h"

// Where a unit looks from and how far.
struct SearchCircle {
    MapPoint centre;
    int range;
};
// False for a unit that does not exist.
bool searchCircleOf(const MasterTables& master, UnitRef unit, SearchCircle& circle);

// A target that is neither a fleet nor an air group is always within range.
bool isWithinRange(const MasterTables& master, UnitRef observer, UnitRef target);
// The same with the observer's circle worked out beforehand, and with the target's position.
bool isWithinRange(const SearchCircle& circle, UnitRef target);
bool isWithinDistance(const SearchCircle& circle, MapPoint target);
// Inline, as a step tries every observer against every target: most pairs on a full map are
// far apart, and a point off the square around the circle, with a margin wider than single
// precision's rounding of the distance and the range, is out of range whatever the square root
// gives, so it is left untried.
inline bool isWithinRange(const SearchCircle& circle, MapPoint target) {
    const int64_t reach = int64_t{circle.range} + circle.range / 1024 + 3;
    if (std::llabs(int64_t{target.x} - circle.centre.x) > reach || std::llabs(int64_t{target.y} - circle.centre.y) > reach)
        return false;
    return isWithinDistance(circle, target);
}
bool rollDetection(const MasterTables& master, UnitRef observer);
bool rollDetectionHalf(const MasterTables& master, UnitRef observer);
// The observer's chance in percent, from its search power, the weather, the light and, for an
// air group, its side's pilots; in 64 bits, as percentages from a data file may be far above
// 100. The rolls against a chance worked out beforehand draw the same one number.
int64_t detectionChance(const MasterTables& master, UnitRef observer);
bool rollDetection(int64_t chance);
bool rollDetectionHalf(int64_t chance);
// False for a group whose home names no fleet or base.
bool mustAirGroupReturn(int side, int group);
