#pragma once
// Records of the unit track log: where every fleet was at every game step of the stage, and
// where fleet battles happened. Save files carry the whole data block byte for byte.
#include <cstddef>
#include <cstdint>

#include "state/unit_records.h"

constexpr int kTrackSteps = 2016;  // seven game days of five-minute steps
constexpr int kBattleRecordLimit = 10000;
constexpr int kBattleShipEntries = 5;
constexpr int32_t kInitialTrackMapSize = 3840;

#pragma pack(push, 1)

struct TrackEntry {
    I32 icon;  // Fleet::iconType + 1, 0 no entry
    char name[64];
    U16 x;  // x * 512 / map width
    U16 y;  // y * 512 / map height
};

struct BattleShipEntry {
    I32 shipId;  // WarshipSpec index, 0 no entry
    uint8_t damage;
    uint8_t padding[3];
};

struct BattleRecordSide {
    I16 notFleet;  // -1 when the participant is not a fleet, else 0
    I16 nation;
    I16 annihilated;  // 1 when no ship of the fleet is afloat after the battle
    char name[64];
    BattleShipEntry ships[kBattleShipEntries];
};

struct BattleRecord {
    I16 result;  // 0 no ship listed, 1 ships damaged, 2 a listed ship sunk
    U16 step;
    U16 x;  // scaled to 0..511 when added
    U16 y;
    BattleRecordSide sides[kSideCount];
};

// The block that save files store whole: entry (step, side, fleet), the battle count, then the
// battle records.
struct UnitTrackData {
    TrackEntry entries[kTrackSteps][kSideCount][kFleetsPerSide];
    I32 battleCount;
    BattleRecord battles[kBattleRecordLimit];
};

#pragma pack(pop)

static_assert(sizeof(TrackEntry) == 72);
static_assert(offsetof(TrackEntry, name) == 4);
static_assert(offsetof(TrackEntry, x) == 68);
static_assert(offsetof(TrackEntry, y) == 70);
static_assert(sizeof(BattleShipEntry) == 8);
static_assert(offsetof(BattleShipEntry, damage) == 4);
static_assert(sizeof(BattleRecordSide) == 110);
static_assert(offsetof(BattleRecordSide, nation) == 2);
static_assert(offsetof(BattleRecordSide, annihilated) == 4);
static_assert(offsetof(BattleRecordSide, name) == 6);
static_assert(offsetof(BattleRecordSide, ships) == 70);
static_assert(sizeof(BattleRecord) == 228);
static_assert(offsetof(BattleRecord, step) == 2);
static_assert(offsetof(BattleRecord, x) == 4);
static_assert(offsetof(BattleRecord, y) == 6);
static_assert(offsetof(BattleRecord, sides) == 8);
static_assert(offsetof(BattleRecord, sides[1]) == 118);
static_assert(offsetof(UnitTrackData, battleCount) == 5806080);
static_assert(offsetof(UnitTrackData, battles) == 5806084);
static_assert(sizeof(UnitTrackData) == 8086084);
