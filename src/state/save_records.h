#pragma once
// The fixed blocks of a save file: the header that the save and load screens read to describe a
// slot, and the counts that size the variable blocks after the track log.
#include <cstddef>
#include <cstdint>

#include "state/basic_records.h"
#include "state/scenario_records.h"
#include "state/unit_records.h"

constexpr char kSaveVersion[] = "1.51";
constexpr size_t kSaveVersionSize = 5;

#pragma pack(push, 1)

struct SaveHeader {
    char version[kSaveVersionSize];  // "1.51" and a NUL
    I16 clearLevel;  // 0 playing, 1..6 the clear level of an ended stage
    uint8_t reserved7[25];
    ScenarioRecord scenario;
    I16 savedAt[6];  // local year, month, day, hour, minute, second of saving
    GameTime gameTime;
    I32 isNight;
    I32 weatherIndex;
    I32 selectedStageIndex;
    I32 frameCounter;
    I32 elapsedMinutes;
    I16 playTime[3];  // hours, minutes, seconds
    uint8_t objectiveAchieved;
    I32 areaHoldCount;
    I32 damagePoints;
    I32 dateEventHold;
    I32 mapScrollX;
    I32 mapScrollY;
};

struct SaveCounts {
    I32 eventMessageCount;
    I32 eventVariableCount;
    I32 eventFlagCount;
    I32 messageLogCount;
    I32 fleetTrailLengths[kSideCount][kFleetsPerSide];
    I32 airGroupTrailLengths[kSideCount][kAirGroupsPerSide];
};

#pragma pack(pop)

static_assert(sizeof(SaveHeader) == 551);
static_assert(offsetof(SaveHeader, clearLevel) == 5);
static_assert(offsetof(SaveHeader, reserved7) == 7);
static_assert(offsetof(SaveHeader, scenario) == 32);
static_assert(offsetof(SaveHeader, savedAt) == 480);
static_assert(offsetof(SaveHeader, gameTime) == 492);
static_assert(offsetof(SaveHeader, isNight) == 504);
static_assert(offsetof(SaveHeader, weatherIndex) == 508);
static_assert(offsetof(SaveHeader, selectedStageIndex) == 512);
static_assert(offsetof(SaveHeader, frameCounter) == 516);
static_assert(offsetof(SaveHeader, elapsedMinutes) == 520);
static_assert(offsetof(SaveHeader, playTime) == 524);
static_assert(offsetof(SaveHeader, objectiveAchieved) == 530);
static_assert(offsetof(SaveHeader, areaHoldCount) == 531);
static_assert(offsetof(SaveHeader, damagePoints) == 535);
static_assert(offsetof(SaveHeader, dateEventHold) == 539);
static_assert(offsetof(SaveHeader, mapScrollX) == 543);
static_assert(offsetof(SaveHeader, mapScrollY) == 547);

static_assert(sizeof(SaveCounts) == 2224);
static_assert(offsetof(SaveCounts, eventVariableCount) == 4);
static_assert(offsetof(SaveCounts, eventFlagCount) == 8);
static_assert(offsetof(SaveCounts, messageLogCount) == 12);
static_assert(offsetof(SaveCounts, fleetTrailLengths) == 16);
static_assert(offsetof(SaveCounts, airGroupTrailLengths) == 176);
