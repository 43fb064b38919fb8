#pragma once
// Records of the scenario and event files: the stage record, the computer side's plans, the
// scenario events and the messages around battle clips. Bytes that nothing interprets are
// carried unchanged (the stage record is copied whole into save headers).
#include <cstddef>
#include <cstdint>

#include "state/basic_records.h"

constexpr int kStagesPerScenario = 12;
constexpr int kMessageLines = 3;
constexpr int kMessageLineSize = 41;

#pragma pack(push, 1)

struct JudgementEntry {
    int16_t number;     // ship: WarshipSpec index; base: 1-based base number
    int16_t points[4];  // damage points for damage levels 1..4
};

struct ScenarioRecord {
    int16_t reserved0;
    int16_t stageNumber;  // 1..12: the second number of every per-stage file name
    uint8_t reserved4[33];
    int16_t fullScaleTilesPerRow;
    int16_t reserved39;
    int16_t fullScaleTileCount;  // at most 16
    int16_t fullScaleWidth;
    int16_t fullScaleHeight;
    int16_t halfScaleTilesPerRow;
    int16_t reserved49;
    int16_t halfScaleTileCount;  // at most 4
    int16_t halfScaleWidth;
    int16_t halfScaleHeight;
    int16_t weatherTable[5][5];  // percent chance of the next weather (column) from the current (row)
    int16_t pilotSkill[2];       // percent, per side
    GameTime startTime;
    int16_t startWeather;
    GameTime endTime;
    uint8_t areaVictory;    // non-zero: a fleet must hold an area; 0: ship reduction
    uint8_t areaContinues;  // 0: the stage ends as soon as the area is held
    UnitRef areaTarget;     // the fleet that must hold the area (kind unread)
    int16_t areaHoldMinutes;
    int32_t areaX;
    int32_t areaY;
    int16_t areaRadius;
    uint8_t reserved157;
    uint8_t reductionContinues;  // 0: the stage ends as soon as the reduction is met
    UnitRef reductionTarget;     // index below 0: all 20 fleets of the side
    uint8_t reductionClasses[7];  // non-zero: afloat ships of that class are counted
    int16_t reductionMaxShips;
    JudgementEntry shipJudgement[2][10];
    JudgementEntry baseJudgement[2][3];
    int16_t levelThreshold2;
    int16_t levelThreshold3;
    int16_t startScrollX;
    int16_t startScrollY;
    uint8_t dawnHour;  // first day hour
    uint8_t duskHour;  // first night hour
    uint8_t reserved444[4];
};

struct AssistWaypoint {
    int32_t x;
    int32_t y;
    int16_t radius;  // the destination is drawn within it; 0 or less: no waypoint
    int16_t searchSector;  // 0..15 for search launches, -1 none
};

constexpr int kAssistPlans = 3;
constexpr int kAssistRoutes = 3;
constexpr int kAssistWaypoints = 6;

struct AssistPlan {
    int16_t fleetNumbers[2];  // 1-based computer fleets following the plan, 0 none
    AssistWaypoint routes[kAssistRoutes][kAssistWaypoints];
};

struct AssistInfo {
    uint8_t reserved0[6];
    UnitRef strikeTarget;  // 0-based index
    AssistPlan plans[kAssistPlans];
    uint8_t reserved672[16];
};

struct MessageBody {
    int16_t speaker;  // CharacterRecord index, below 0 none
    int16_t reserved2;
    int16_t position;  // 0 top, 1 bottom
    char text[kMessageLines][kMessageLineSize];
    int16_t extra;  // copied into the message log, never read
    uint8_t reserved131[7];
};

struct EventMessage {
    uint8_t reserved0[4];
    int16_t trigger;
    int16_t triggerA;
    int16_t triggerB;
    GameTime triggerTime;
    int16_t condition;
    int16_t conditionA;
    int16_t conditionB;
    GameTime conditionTime;
    int16_t variableIndex;  // above 0: variable changed when the message is queued
    int16_t variableOp;     // 0 set, 1 add, 2 subtract
    int16_t variableValue;
    int16_t flagIndex;  // above 0: flag set when the message is queued
    uint8_t flagValue;
    int16_t onceOnly;  // 1: skipped by every trigger scan once fired
    uint8_t fired;
    int16_t next;  // above 0: 1-based number of the message queued right after
    MessageBody body;
};

struct BattleImageMessage {
    int16_t viewKind;    // battle-view kind 0..9
    int16_t viewRecord;  // only values above 0 match
    int16_t timing;      // 0 before the clip, 1 after
    MessageBody body;
};

#pragma pack(pop)

static_assert(sizeof(JudgementEntry) == 10);
static_assert(offsetof(JudgementEntry, points) == 2);

static_assert(sizeof(ScenarioRecord) == 448);
static_assert(offsetof(ScenarioRecord, stageNumber) == 2);
static_assert(offsetof(ScenarioRecord, reserved4) == 4);
static_assert(offsetof(ScenarioRecord, fullScaleTilesPerRow) == 37);
static_assert(offsetof(ScenarioRecord, reserved39) == 39);
static_assert(offsetof(ScenarioRecord, fullScaleTileCount) == 41);
static_assert(offsetof(ScenarioRecord, fullScaleWidth) == 43);
static_assert(offsetof(ScenarioRecord, fullScaleHeight) == 45);
static_assert(offsetof(ScenarioRecord, halfScaleTilesPerRow) == 47);
static_assert(offsetof(ScenarioRecord, reserved49) == 49);
static_assert(offsetof(ScenarioRecord, halfScaleTileCount) == 51);
static_assert(offsetof(ScenarioRecord, halfScaleWidth) == 53);
static_assert(offsetof(ScenarioRecord, halfScaleHeight) == 55);
static_assert(offsetof(ScenarioRecord, weatherTable) == 57);
static_assert(offsetof(ScenarioRecord, pilotSkill) == 107);
static_assert(offsetof(ScenarioRecord, startTime) == 111);
static_assert(offsetof(ScenarioRecord, startWeather) == 123);
static_assert(offsetof(ScenarioRecord, endTime) == 125);
static_assert(offsetof(ScenarioRecord, areaVictory) == 137);
static_assert(offsetof(ScenarioRecord, areaContinues) == 138);
static_assert(offsetof(ScenarioRecord, areaTarget) == 139);
static_assert(offsetof(ScenarioRecord, areaHoldMinutes) == 145);
static_assert(offsetof(ScenarioRecord, areaX) == 147);
static_assert(offsetof(ScenarioRecord, areaY) == 151);
static_assert(offsetof(ScenarioRecord, areaRadius) == 155);
static_assert(offsetof(ScenarioRecord, reserved157) == 157);
static_assert(offsetof(ScenarioRecord, reductionContinues) == 158);
static_assert(offsetof(ScenarioRecord, reductionTarget) == 159);
static_assert(offsetof(ScenarioRecord, reductionClasses) == 165);
static_assert(offsetof(ScenarioRecord, reductionMaxShips) == 172);
static_assert(offsetof(ScenarioRecord, shipJudgement) == 174);
static_assert(offsetof(ScenarioRecord, baseJudgement) == 374);
static_assert(offsetof(ScenarioRecord, levelThreshold2) == 434);
static_assert(offsetof(ScenarioRecord, levelThreshold3) == 436);
static_assert(offsetof(ScenarioRecord, startScrollX) == 438);
static_assert(offsetof(ScenarioRecord, startScrollY) == 440);
static_assert(offsetof(ScenarioRecord, dawnHour) == 442);
static_assert(offsetof(ScenarioRecord, duskHour) == 443);
static_assert(offsetof(ScenarioRecord, reserved444) == 444);

static_assert(sizeof(AssistWaypoint) == 12);
static_assert(offsetof(AssistWaypoint, y) == 4);
static_assert(offsetof(AssistWaypoint, radius) == 8);
static_assert(offsetof(AssistWaypoint, searchSector) == 10);
static_assert(sizeof(AssistPlan) == 220);
static_assert(offsetof(AssistPlan, routes) == 4);
static_assert(sizeof(AssistInfo) == 688);
static_assert(offsetof(AssistInfo, strikeTarget) == 6);
static_assert(offsetof(AssistInfo, plans) == 12);
static_assert(offsetof(AssistInfo, reserved672) == 672);

static_assert(sizeof(MessageBody) == 138);
static_assert(offsetof(MessageBody, reserved2) == 2);
static_assert(offsetof(MessageBody, position) == 4);
static_assert(offsetof(MessageBody, text) == 6);
static_assert(offsetof(MessageBody, extra) == 129);
static_assert(offsetof(MessageBody, reserved131) == 131);

static_assert(sizeof(EventMessage) == 192);
static_assert(offsetof(EventMessage, trigger) == 4);
static_assert(offsetof(EventMessage, triggerA) == 6);
static_assert(offsetof(EventMessage, triggerB) == 8);
static_assert(offsetof(EventMessage, triggerTime) == 10);
static_assert(offsetof(EventMessage, condition) == 22);
static_assert(offsetof(EventMessage, conditionA) == 24);
static_assert(offsetof(EventMessage, conditionB) == 26);
static_assert(offsetof(EventMessage, conditionTime) == 28);
static_assert(offsetof(EventMessage, variableIndex) == 40);
static_assert(offsetof(EventMessage, variableOp) == 42);
static_assert(offsetof(EventMessage, variableValue) == 44);
static_assert(offsetof(EventMessage, flagIndex) == 46);
static_assert(offsetof(EventMessage, flagValue) == 48);
static_assert(offsetof(EventMessage, onceOnly) == 49);
static_assert(offsetof(EventMessage, fired) == 51);
static_assert(offsetof(EventMessage, next) == 52);
static_assert(offsetof(EventMessage, body) == 54);

static_assert(sizeof(BattleImageMessage) == 144);
static_assert(offsetof(BattleImageMessage, viewRecord) == 2);
static_assert(offsetof(BattleImageMessage, timing) == 4);
static_assert(offsetof(BattleImageMessage, body) == 6);
