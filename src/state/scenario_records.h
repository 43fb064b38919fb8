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
    I16 number;     // ship: WarshipSpec index; base: 1-based base number
    I16 points[4];  // damage points for damage levels 1..4
};

struct ScenarioRecord {
    I16 reserved0;
    I16 stageNumber;  // 1..12: the second number of every per-stage file name
    uint8_t reserved4[33];
    I16 fullScaleTilesPerRow;
    I16 reserved39;
    I16 fullScaleTileCount;  // at most 16
    I16 fullScaleWidth;
    I16 fullScaleHeight;
    I16 halfScaleTilesPerRow;
    I16 reserved49;
    I16 halfScaleTileCount;  // at most 4
    I16 halfScaleWidth;
    I16 halfScaleHeight;
    I16 weatherTable[5][5];  // percent chance of the next weather (column) from the current (row)
    I16 pilotSkill[2];       // percent, per side
    GameTime startTime;
    I16 startWeather;
    GameTime endTime;
    uint8_t areaVictory;    // non-zero: a fleet must hold an area; 0: ship reduction
    uint8_t areaContinues;  // 0: the stage ends as soon as the area is held
    UnitRef areaTarget;     // the fleet that must hold the area (kind unread)
    I16 areaHoldMinutes;
    I32 areaX;
    I32 areaY;
    I16 areaRadius;
    uint8_t reserved157;
    uint8_t reductionContinues;  // 0: the stage ends as soon as the reduction is met
    UnitRef reductionTarget;     // index below 0: all 20 fleets of the side
    uint8_t reductionClasses[7];  // non-zero: afloat ships of that class are counted
    I16 reductionMaxShips;
    JudgementEntry shipJudgement[2][10];
    JudgementEntry baseJudgement[2][3];
    I16 levelThreshold2;
    I16 levelThreshold3;
    I16 startScrollX;
    I16 startScrollY;
    uint8_t dawnHour;  // first day hour
    uint8_t duskHour;  // first night hour
    uint8_t reserved444[4];
};

struct AssistWaypoint {
    I32 x;
    I32 y;
    I16 radius;  // the destination is drawn within it; 0 or less: no waypoint
    I16 searchSector;  // 0..15 for search launches, -1 none
};

constexpr int kAssistPlans = 3;
constexpr int kAssistRoutes = 3;
constexpr int kAssistWaypoints = 6;

struct AssistPlan {
    I16 fleetNumbers[2];  // 1-based computer fleets following the plan, 0 none
    AssistWaypoint routes[kAssistRoutes][kAssistWaypoints];
};

struct AssistInfo {
    uint8_t reserved0[6];
    UnitRef strikeTarget;  // 0-based index
    AssistPlan plans[kAssistPlans];
    uint8_t reserved672[16];
};

struct MessageBody {
    I16 speaker;  // CharacterRecord index, below 0 none
    I16 reserved2;
    I16 position;  // 0 top, 1 bottom
    char text[kMessageLines][kMessageLineSize];
    I16 extra;  // copied into the message log, never read
    uint8_t reserved131[7];
};

struct EventMessage {
    uint8_t reserved0[4];
    I16 trigger;
    I16 triggerA;
    I16 triggerB;
    GameTime triggerTime;
    I16 condition;
    I16 conditionA;
    I16 conditionB;
    GameTime conditionTime;
    I16 variableIndex;  // above 0: variable changed when the message is queued
    I16 variableOp;     // 0 set, 1 add, 2 subtract
    I16 variableValue;
    I16 flagIndex;  // above 0: flag set when the message is queued
    uint8_t flagValue;
    I16 onceOnly;  // 1: skipped by every trigger scan once fired
    uint8_t fired;
    I16 next;  // above 0: 1-based number of the message queued right after
    MessageBody body;
};

struct BattleImageMessage {
    I16 viewKind;    // battle-view kind 0..9
    I16 viewRecord;  // only values above 0 match
    I16 timing;      // 0 before the clip, 1 after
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
