#pragma once
// The small records that the unit, scenario and save records embed. Every record of the game
// state is a packed little-endian byte record whose layout is a file format.
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "records are read and written as little-endian bytes");

// Sides: 0 the player's camp, 1 the computer's.
constexpr int kSideCount = 2;
// Unit kinds.
constexpr int16_t kKindFleet = 0;
constexpr int16_t kKindAirGroup = 1;
constexpr int16_t kKindBase = 2;

#pragma pack(push, 1)

struct GameTime {
    int16_t year;
    int16_t month;   // 1..12
    int16_t day;     // 1..31
    int16_t hour;    // 0..23
    int16_t minute;  // 0..59
    int16_t second;  // copied and compared, never advanced
};

struct MapPosition {
    int32_t x;  // full-scale map pixels, origin top left, y down
    int32_t y;
    int16_t heading;  // compass sector 0..15: 0 west, 4 north, 8 east, 12 south
};

struct RouteNode {
    MapPosition point;
    GameTime arrival;  // when the unit is, or was, at the point
};

struct UnitRef {
    int16_t side;
    int16_t kind;
    int16_t index;  // 0-based table index, -1 none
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
