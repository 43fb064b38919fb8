// Scenario 1, stages 1 and 2: the stage records, the computer side's plans, and per stage the
// scenario events, event variables and flags. Stage 1 is won by holding the waters north of
// side 0's island with side 0's fleet 1 for two hours; stage 2 by sinking a carrier of side
// 1's fleet 1, and played on to its deadline so that the second carrier can still be sunk. Either stays won with one carrier of ours lost and is lost with both. Side 1 is named in enemy numbers
// (fleets 21.., bases 101..), as the readers expect.
#include <vector>

#include "sampledata/master_ids.h"
#include "sampledata/registry.h"
#include "sampledata/stage3_data.h"
#include "sampledata/stage_events.h"
#include "sampledata/stage_maps.h"
#include "sampledata/unit_layout.h"
#include "state/scenario_files.h"
#include "state/scenario_records.h"

namespace {

using namespace sample;

constexpr int kScenario = 1;

constexpr int16_t kConditionFlagSet = 26;
constexpr int16_t kConditionVariableAbove = 24;

int16_t dayOf(int16_t stage) { return stage == 1 ? 4 : 8; }
GameTime at(int16_t stage, int16_t hour, int16_t minute) { return GameTime{1942, 6, dayOf(stage), hour, minute, 0}; }

ScenarioRecord stageRecord(int16_t stage) {
    ScenarioRecord r{};
    r.stageNumber = stage;
    setMapSize(r, stage);
    // Each row sums to 100: the weather mostly stays, and moves one step at a time.
    const int16_t weather[5][5] = {
        {70, 20, 10, 0, 0}, {30, 50, 15, 5, 0}, {10, 30, 40, 15, 5}, {0, 10, 30, 45, 15}, {0, 5, 15, 40, 40}};
    for (int from = 0; from < 5; ++from)
        for (int to = 0; to < 5; ++to) r.weatherTable[from][to] = weather[from][to];
    r.pilotSkill[0] = 75;
    r.pilotSkill[1] = 60;
    // Stage 1 from just before dawn to dusk of one day; stage 2 from dawn on to the next noon.
    r.startTime = stage == 1 ? at(stage, 4, 30) : at(stage, 5, 0);
    r.startWeather = stage == 1 ? 0 : 1;
    r.endTime = stage == 1 ? at(stage, 19, 0) : GameTime{1942, 6, 9, 12, 0, 0};

    if (stage == 1) {
        r.areaVictory = 1;
        r.areaContinues = 0;
        r.areaTarget = UnitRef{0, 0, 1};  // side 0's fleet 1
        r.areaHoldMinutes = 120;
        r.areaX = kStage1HoldCentre.x;
        r.areaY = kStage1HoldCentre.y;
        r.areaRadius = kStage1HoldRadius;
        // Held, a victory with up to a carrier and a cruiser lost (-9); both carriers lost
        // (-12), unmatched by the enemy's losses, a defeat; with an enemy carrier sunk and
        // little lost (6), a great victory. Unheld, a draw unless losses pass the same mark.
        r.levelThreshold2 = -10;
        r.levelThreshold3 = 6;
    } else {
        r.areaVictory = 0;
        // Met, the stage goes on to its deadline: the great victory for both carriers that the
        // conditions promise stays within reach.
        r.reductionContinues = 1;
        r.reductionTarget = UnitRef{1, 0, 21};  // side 1's fleet 1, in enemy numbers
        r.reductionClasses[0] = 1;  // carriers: met when one of the two is left
        r.reductionMaxShips = 1;
        // The objective sinks a carrier (6 points): a victory even when one of ours is lost in
        // turn (0) with some damage besides; both of ours lost (-6) make it a defeat; both of
        // theirs sunk (12), a great victory. Short of the objective, a draw down to the same
        // mark and a narrow victory from twelve.
        r.levelThreshold2 = -4;
        r.levelThreshold3 = 12;
    }
    setShipJudgement(r);
    // The view opens on side 0's carriers.
    const MapPoint carriers = stageLayout(stage).jpCarriers;
    r.startScrollX = static_cast<int16_t>(carriers.x - 448);
    r.startScrollY = static_cast<int16_t>(carriers.y - 320);
    r.dawnHour = 5;
    r.duskHour = 19;
    return r;
}

AssistWaypoint waypoint(MapPoint p, int16_t searchSector = 0) { return AssistWaypoint{p.x, p.y, 40, searchSector}; }

// The computer's carriers close on side 0's by one of three roads, searching west; its screen
// stays by its base.
AssistInfo stagePlans(int16_t stage) {
    const StageLayout& at = stageLayout(stage);
    AssistInfo info{};
    info.strikeTarget = UnitRef{0, 0, 0};  // side 0's first fleet
    AssistPlan& carriers = info.plans[0];
    carriers.fleetNumbers[0] = 21;
    const MapPoint from = at.usCarriers, to = at.jpCarriers;
    const int32_t offsets[3] = {-60, 0, 60};
    for (int road = 0; road < 3; ++road)
        for (int k = 0; k < 3; ++k) {
            const int32_t x = from.x + (to.x - from.x) * (k + 1) / 4, y = from.y + (to.y - from.y) * (k + 1) / 4;
            carriers.routes[road][k] = waypoint(MapPoint{x, y + offsets[road] * (3 - k) / 3});
        }
    AssistPlan& screen = info.plans[1];
    screen.fleetNumbers[0] = 22;
    for (auto& route : screen.routes) route[0] = waypoint(at.usScreen, -1);
    return info;
}

std::vector<EventMessage> stageEvents(int16_t stage) {
    std::vector<EventMessage> events;

    // 1, chained to 2: the stage opens.
    EventMessage opening = onceEvent(kTriggerStart, 0, 0);
    opening.next = 2;
    if (stage == 1)
        setBody(opening.body, character::kJpAdmiral, 1, "これより作戦を開始する。", "第一機動部隊は鷺ノ島北方の",
                "海域を二時間確保せよ。");
    else
        setBody(opening.body, character::kJpAdmiral, 1, "第二段作戦を発動する。", "敵第十六任務部隊の空母を",
                "撃沈せよ。");
    events.push_back(opening);
    EventMessage orders = onceEvent(0, 0, 0);
    setBody(orders.body, character::kStaffOfficer, 1, "索敵機を出して敵艦隊を探しましょう。");
    events.push_back(orders);

    // 3: eight o'clock; counts variable 1 up and sets flag 1.
    EventMessage date = onceEvent(kTriggerDate, 0, 0);
    date.triggerTime = at(stage, 8, 0);
    date.variableIndex = 1;
    date.variableOp = 1;
    date.variableValue = 1;
    date.flagIndex = 1;
    date.flagValue = 1;
    setBody(date.body, character::kStaffOfficer, 0, "午前八時になりました。", "日没は十九時です。");
    events.push_back(date);

    // 4: side 1's fleet 1 sighted.
    EventMessage sighted = onceEvent(kTriggerSighted, 0, 21);
    setBody(sighted.body, character::kJpRearAdmiral, 1, "敵機動部隊を発見！", "攻撃隊の発進を急げ。");
    events.push_back(sighted);

    // 5: flag 1 set and variable 1 above 0, the step after eight.
    EventMessage condition = onceEvent(kConditionFlagSet, 1, 0);
    condition.condition = kConditionVariableAbove;
    condition.conditionA = 1;
    condition.conditionB = 0;
    setBody(condition.body, character::kStaffOfficer, 0, "引き続き索敵を続けてください。");
    events.push_back(condition);

    // 6: side 1's fleet 1 fires on a fleet or a base.
    EventMessage battle = onceEvent(kTriggerFleetBattle, 1, 21);
    setBody(battle.body, character::kUsAdmiral, 0, "全艦、砲撃戦用意！");
    events.push_back(battle);

    // 7: after an attack run of side 0's attack group (air group 2).
    EventMessage airRun = onceEvent(kTriggerAirRun, 0, 2);
    setBody(airRun.body, character::kJpRearAdmiral, 1, "攻撃隊、攻撃を終えた。", "帰投させよ。");
    events.push_back(airRun);

    // 8 to 13: the six endings.
    appendEndingEvents(events);
    return events;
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
    }
}
