// Scenario 1, stages 1 and 2: the stage records, the computer side's plans, and per stage the
// scenario events, event variables and flags and the messages around battle clips. Stage 1 is
// won by holding an area with side 0's fleet 1; stage 2 by sinking the carriers and battleships
// of side 1's fleet 1. Side 1 is named in enemy numbers (fleets 21.., bases 101..), as the
// readers expect.
#include <vector>

#include "sampledata/master_ids.h"
#include "sampledata/registry.h"
#include "sampledata/sample_text.h"
#include "sampledata/stage3_data.h"
#include "state/scenario_files.h"
#include "state/scenario_records.h"

namespace {

using namespace sample;

constexpr int kScenario = 1;

// Event triggers and conditions used here.
constexpr int16_t kTriggerAirRun = 2;
constexpr int16_t kTriggerFleetBattle = 3;
constexpr int16_t kTriggerSighted = 1;
constexpr int16_t kTriggerDate = 7;
constexpr int16_t kTriggerStart = 9;
constexpr int16_t kTriggerEnd = 10;
constexpr int16_t kConditionFlagSet = 26;
constexpr int16_t kConditionVariableAbove = 24;

GameTime at(int16_t day, int16_t hour, int16_t minute) { return GameTime{1942, 6, day, hour, minute, 0}; }

ScenarioRecord stageRecord(int16_t stage) {
    ScenarioRecord r{};
    r.stageNumber = stage;
    if (stage == 1) {
        r.fullScaleTilesPerRow = 2;
        r.fullScaleTileCount = 4;
        r.fullScaleWidth = 2048;
        r.fullScaleHeight = 2048;
        r.halfScaleTilesPerRow = 1;
        r.halfScaleTileCount = 1;
        r.halfScaleWidth = 1024;
        r.halfScaleHeight = 1024;
    } else {
        r.fullScaleTilesPerRow = 3;
        r.fullScaleTileCount = 6;
        r.fullScaleWidth = 3072;
        r.fullScaleHeight = 2048;
        r.halfScaleTilesPerRow = 2;
        r.halfScaleTileCount = 2;
        r.halfScaleWidth = 1536;
        r.halfScaleHeight = 1024;
    }
    // Each row sums to 100: the weather mostly stays, and moves one step at a time.
    const int16_t weather[5][5] = {
        {70, 20, 10, 0, 0}, {30, 50, 15, 5, 0}, {10, 30, 40, 15, 5}, {0, 10, 30, 45, 15}, {0, 5, 15, 40, 40}};
    for (int from = 0; from < 5; ++from)
        for (int to = 0; to < 5; ++to) r.weatherTable[from][to] = weather[from][to];
    r.pilotSkill[0] = 75;
    r.pilotSkill[1] = 60;
    r.startTime = stage == 1 ? at(4, 4, 30) : at(8, 5, 0);
    r.startWeather = stage == 1 ? 0 : 1;
    r.endTime = stage == 1 ? at(6, 18, 0) : at(11, 18, 0);

    if (stage == 1) {
        r.areaVictory = 1;
        r.areaContinues = 0;
        r.areaTarget = UnitRef{0, 0, 1};  // side 0's fleet 1
        r.areaHoldMinutes = 120;
        // Round the carriers' second waypoint: at their pace they reach it on the second
        // night, hours before the stage's end.
        r.areaX = 1200;
        r.areaY = 620;
        r.areaRadius = 200;
    } else {
        r.areaVictory = 0;
        r.reductionContinues = 1;
        r.reductionTarget = UnitRef{1, 0, 21};  // side 1's fleet 1, in enemy numbers
        r.reductionClasses[0] = 1;  // carriers
        r.reductionClasses[2] = 1;  // battleships
        r.reductionMaxShips = 0;
    }

    // Own losses cost points, the enemy's earn them.
    const JudgementEntry ownShips[] = {{ship::kJpCarrier1, {-1, -2, -3, -6}},
                                       {ship::kJpCarrier2, {-1, -2, -3, -6}},
                                       {ship::kJpBattleship, {-1, -1, -2, -5}}};
    const JudgementEntry enemyShips[] = {{ship::kUsCarrier1, {1, 2, 3, 6}},
                                         {ship::kUsCarrier2, {1, 2, 3, 6}},
                                         {ship::kUsBattleship, {1, 1, 2, 5}}};
    for (int i = 0; i < 3; ++i) {
        r.shipJudgement[0][i] = ownShips[i];
        r.shipJudgement[1][i] = enemyShips[i];
    }
    r.baseJudgement[0][0] = JudgementEntry{1, {-1, -2, -3, -4}};
    r.baseJudgement[1][0] = JudgementEntry{101, {1, 2, 3, 4}};  // side 1's base 1
    r.levelThreshold2 = 4;
    r.levelThreshold3 = 10;
    r.startScrollX = stage == 1 ? 512 : 1024;
    r.startScrollY = 256;
    r.dawnHour = 5;
    r.duskHour = 19;
    return r;
}

AssistWaypoint waypoint(int32_t x, int32_t y, int16_t searchSector = -1) { return AssistWaypoint{x, y, 60, searchSector}; }

AssistInfo stagePlans(int16_t stage) {
    AssistInfo info{};
    info.strikeTarget = UnitRef{0, 0, 0};  // side 0's first fleet
    const int32_t shift = stage == 1 ? 0 : 600;
    // Plan 0: side 1's fleet 1 heads west by one of three roads.
    AssistPlan& carriers = info.plans[0];
    carriers.fleetNumbers[0] = 21;
    carriers.routes[0][0] = waypoint(1700 + shift, 400, 0);
    carriers.routes[0][1] = waypoint(1400 + shift, 500, 0);
    carriers.routes[0][2] = waypoint(1100 + shift, 600, 0);
    carriers.routes[1][0] = waypoint(1750 + shift, 800, 2);
    carriers.routes[1][1] = waypoint(1450 + shift, 700, 2);
    carriers.routes[2][0] = waypoint(1650 + shift, 1200, 14);
    carriers.routes[2][1] = waypoint(1350 + shift, 1000, 14);
    carriers.routes[2][2] = waypoint(1200 + shift, 800, 14);
    // Plan 1: side 1's fleet 2 screens the base.
    AssistPlan& screen = info.plans[1];
    screen.fleetNumbers[0] = 22;
    for (auto& route : screen.routes) {
        route[0] = waypoint(1800 + shift, 1500);
        route[1] = waypoint(1600 + shift, 1500);
    }
    return info;
}

void setBody(MessageBody& body, int16_t speaker, int16_t position, const char* line0, const char* line1 = "",
             const char* line2 = "") {
    body.speaker = speaker;
    body.position = position;
    setText(body.text[0], line0);
    setText(body.text[1], line1);
    setText(body.text[2], line2);
}

EventMessage event(int16_t trigger, int16_t a, int16_t b) {
    EventMessage m{};
    m.trigger = trigger;
    m.triggerA = a;
    m.triggerB = b;
    m.onceOnly = 1;
    return m;
}

std::vector<EventMessage> stageEvents(int16_t stage) {
    std::vector<EventMessage> events;

    // 1, chained to 2: the stage opens.
    EventMessage opening = event(kTriggerStart, 0, 0);
    opening.next = 2;
    setBody(opening.body, character::kJpAdmiral, 1, stage == 1 ? "これより作戦を開始する。" : "第二段作戦を発動する。",
            "各艦隊は所定の海域へ進出せよ。");
    events.push_back(opening);
    EventMessage orders = event(0, 0, 0);
    setBody(orders.body, character::kStaffOfficer, 1, "索敵機を出して敵艦隊を探しましょう。");
    events.push_back(orders);

    // 3: a date; counts variable 1 up and sets flag 1.
    EventMessage date = event(kTriggerDate, 0, 0);
    date.triggerTime = stage == 1 ? at(4, 8, 0) : at(8, 9, 0);
    date.variableIndex = 1;
    date.variableOp = 1;
    date.variableValue = 1;
    date.flagIndex = 1;
    date.flagValue = 1;
    setBody(date.body, character::kStaffOfficer, 0, "夜が明けました。", "敵の動きに注意してください。");
    events.push_back(date);

    // 4: side 1's fleet 1 sighted.
    EventMessage sighted = event(kTriggerSighted, 0, 21);
    setBody(sighted.body, character::kJpRearAdmiral, 1, "敵機動部隊を発見！", "直ちに攻撃隊を発進させよ。");
    events.push_back(sighted);

    // 5: flag 1 set and variable 1 above 0.
    EventMessage condition = event(kConditionFlagSet, 1, 0);
    condition.condition = kConditionVariableAbove;
    condition.conditionA = 1;
    condition.conditionB = 0;
    setBody(condition.body, character::kStaffOfficer, 0, "敵の哨戒が強まっています。");
    events.push_back(condition);

    // 6: side 1's fleet 1 in a fleet battle.
    EventMessage battle = event(kTriggerFleetBattle, 1, 21);
    setBody(battle.body, character::kUsAdmiral, 0, "全艦、砲撃戦用意！");
    events.push_back(battle);

    // 7: after an air attack run of side 0's first air group.
    EventMessage airRun = event(kTriggerAirRun, 0, 1);
    setBody(airRun.body, character::kJpRearAdmiral, 1, "攻撃隊、帰投します。");
    events.push_back(airRun);

    // 8 and 9: the stage ends in victory or in defeat.
    EventMessage victory = event(kTriggerEnd, 5, 0);
    setBody(victory.body, character::kJpAdmiral, 1, "作戦目的を達成した。", "よくやってくれた。");
    events.push_back(victory);
    EventMessage defeat = event(kTriggerEnd, 2, 0);
    setBody(defeat.body, character::kJpAdmiral, 1, "作戦は失敗に終わった……。");
    events.push_back(defeat);
    // 10 to 13: the other four clear levels, so that every ending has its words.
    const struct {
        int16_t level;
        const char* line;
    } otherEndings[] = {{1, "我が方の大敗である……。"}, {3, "勝敗は決しなかった。"}, {4, "辛うじて目的を果たした。"},
                        {6, "見事な大勝利である！"}};
    for (const auto& ending : otherEndings) {
        EventMessage m = event(kTriggerEnd, ending.level, 0);
        setBody(m.body, character::kJpAdmiral, 1, ending.line);
        events.push_back(m);
    }
    return events;
}

std::vector<BattleImageMessage> stageBattleImageMessages() {
    std::vector<BattleImageMessage> messages;
    auto add = [&](int16_t viewKind, int16_t timing, int16_t speaker, const char* line) {
        BattleImageMessage m{};
        m.viewKind = viewKind;
        m.viewRecord = kBattleClipRecord;
        m.timing = timing;
        setBody(m.body, speaker, 0, line);
        messages.push_back(m);
    };
    add(0, 0, character::kJpRearAdmiral, "撃ち方始め！");
    add(0, 1, character::kStaffOfficer, "命中弾を確認！");
    // Two messages for one clip and timing: the battle picks one of them.
    add(4, 0, character::kJpRearAdmiral, "敵戦闘機、接近！");
    add(4, 0, character::kStaffOfficer, "迎撃機が上がってきます！");
    add(4, 1, character::kJpRearAdmiral, "空戦終了。");
    return messages;
}

}  // namespace

SAMPLE_DATA(scenario_data) {
    out.writeRecords(scenarioFileName(kScenario),
                     std::vector<ScenarioRecord>{stageRecord(1), stageRecord(2), stage3Record()});
    out.writeRecords(assistInfoFileName(kScenario), std::vector<AssistInfo>{stagePlans(1), stagePlans(2), stage3Plans()});
    for (int16_t stage = 1; stage <= 2; ++stage) {
        out.writeRecords(eventMessageFileName(kScenario, stage), stageEvents(stage));
        // Index 0 of both is never written by an event.
        out.writeRecords(eventVariableFileName(kScenario, stage), std::vector<int16_t>(4, 0));
        out.writeRecords(eventFlagFileName(kScenario, stage), std::vector<uint8_t>(4, 0));
        out.writeRecords(battleImageMessageFileName(kScenario, stage), stageBattleImageMessages());
    }
}
