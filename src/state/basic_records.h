#pragma once
// The small records that the unit, scenario and save records embed. Every record of the game
// state is a packed little-endian byte record whose layout is a file format.
#include <cstddef>
#include <cstdint>

#include "state/packed_int.h"

// Sides: 0 the player's camp, 1 the computer's.
constexpr int kSideCount = 2;
// Unit kinds.
constexpr int16_t kKindFleet = 0;
constexpr int16_t kKindAirGroup = 1;
constexpr int16_t kKindBase = 2;

#pragma pack(push, 1)

struct GameTime {
    I16 year;
    I16 month;   // 1..12
    I16 day;     // 1..31
    I16 hour;    // 0..23
    I16 minute;  // 0..59
    I16 second;  // copied and compared, never advanced
};

struct MapPosition {
    I32 x;  // full-scale map pixels, origin top left, y down
    I32 y;
    I16 heading;  // compass sector 0..15: 0 west, 4 north, 8 east, 12 south
};

struct RouteNode {
    MapPosition point;
    GameTime arrival;  // when the unit is, or was, at the point
};

struct UnitRef {
    I16 side;
    I16 kind;
    I16 index;  // 0-based table index, -1 none
};

#pragma pack(pop)

static_assert(sizeof(GameTime) == 12);
static_assert(offsetof(GameTime, month) == 2);
static_assert(offsetof(GameTime, day) == 4);
static_assert(offsetof(GameTime, hour) == 6);
static_assert(offsetof(GameTime, minute) == 8);
static_assert(offsetof(GameTime, second) == 10);
static_assert(sizeof(MapPosition) == 10);
static_assert(offsetof(MapPosition, y) == 4);
static_assert(offsetof(MapPosition, heading) == 8);
static_assert(sizeof(RouteNode) == 22);
static_assert(offsetof(RouteNode, arrival) == 10);
static_assert(sizeof(UnitRef) == 6);
static_assert(offsetof(UnitRef, kind) == 2);
static_assert(offsetof(UnitRef, index) == 4);
