// Scenario 1, stage 3: a short battle that opens at dawn with both sides within search range.
// Side 0's carriers (fleet 1) face side 1's (fleet 21) 400 pixels apart, a battle line (fleet 2)
// closes on side 1's screen (fleet 22) and a cruiser squadron (fleet 3) on side 1's base, and
// the stage is won as soon as the cruisers have held the waters off that base for two hours.
// Side 1 is named in enemy numbers (fleets 21.., bases 101.., squadrons 256..).
#include <cstring>
#include <initializer_list>
#include <vector>

#include "sampledata/master_ids.h"
#include "sampledata/registry.h"
#include "sampledata/stage3_data.h"
#include "sampledata/stage_events.h"
#include "sampledata/stage_maps.h"
#include "sampledata/unit_builders.h"
#include "sampledata/unit_layout.h"
#include "state/map_geometry.h"
#include "state/scenario_files.h"
#include "state/unit_files.h"

namespace {

using namespace sample;

constexpr int kScenario = 1;
constexpr int16_t kStage = 3;

// Where the stage's units stand. Each fleet's four start points lie within 4 pixels of each
// other, so the stage plays out alike whichever one is drawn.
constexpr MapPosition facing(MapPoint p, int16_t heading) { return MapPosition{p.x, p.y, heading}; }
const MapPosition kJpCarriers = facing(stageLayout(kStage).jpCarriers, kEast);
const MapPosition kJpBattleLine = facing(stageLayout(kStage).jpBattleLine, kEast);
constexpr MapPosition kJpCruisers{1400, 1500, kEast};
const MapPosition kUsCarriers = facing(stageLayout(kStage).usCarriers, kWest);
const MapPosition kUsScreen = facing(stageLayout(kStage).usScreen, kWest);

// The waters to hold: within the cruisers' gun range (80 pixels) of side 1's base.
constexpr int16_t kHoldRadius = 80;
constexpr int16_t kHoldMinutes = 120;

GameTime at(int16_t hour, int16_t minute) { return GameTime{1942, 6, 14, hour, minute, 0}; }

// A fleet that waits where it starts until it is given orders.
Fleet waitingFleet(int16_t side, const char* name, int16_t iconType, int16_t commander, std::initializer_list<int16_t> ships,
                   MapPosition p) {
    FleetPlan plan{name, side, iconType, commander, ships, {}, {kNoWaypoint}};
    const int dx[4] = {0, 4, 0, -4}, dy[4] = {0, 0, 4, -4};
    for (int k = 0; k < 4; ++k) plan.starts[k] = MapPosition{p.x + dx[k], p.y + dy[k], p.heading};
    return fleetRecord(side, plan);
}

std::vector<uint8_t> fleetFile() {
    using namespace sample::ship;
    const std::vector<Fleet> side0 = {
        waitingFleet(0, "第一機動部隊", 0, character::kJpAdmiral, {kJpCarrier1, kJpCarrier2, kJpDestroyer1}, kJpCarriers),
        waitingFleet(0, "第二艦隊", 1, character::kJpRearAdmiral, {kJpBattleship, kJpDestroyer2}, kJpBattleLine),
        waitingFleet(0, "第七戦隊", 1, character::kJpRearAdmiral, {kJpHeavyCruiser, kJpLightCruiser}, kJpCruisers),
    };
    const std::vector<Fleet> side1 = {
        waitingFleet(1, "第十六任務部隊", 0, character::kUsAdmiral, {kUsCarrier1, kUsCarrier2, kUsDestroyer1}, kUsCarriers),
        waitingFleet(1, "第十七任務部隊", 1, character::kUsRearAdmiral,
                     {kUsHeavyCruiser, kUsLightCruiser, kUsDestroyer2}, kUsScreen),
    };
    return unitFile(side0, side1, kFleetFileRecordSize, kFleetsPerSide, true);
}

// Each side's carriers carry fighters, a strike of dive and torpedo bombers and scouts; side 1's
// base adds fighters and scouts of its own.
std::vector<uint8_t> squadronFile() {
    using namespace sample::aircraft;
    const auto side0 = squadrons(0, {
        {1, "蒼鷹戦闘機隊", kJpFighter, 18, kKindFleet, 1, ship::kJpCarrier1},
        {2, "蒼鷹艦爆隊", kJpDiveBomber, 18, kKindFleet, 1, ship::kJpCarrier1},
        {3, "白鷺艦攻隊", kJpTorpedoBomber, 18, kKindFleet, 1, ship::kJpCarrier2},
        {4, "白鷺艦偵隊", kJpReconnaissance, 3, kKindFleet, 1, ship::kJpCarrier2},
    });
    const auto side1 = squadrons(1, {
        {1, "ブルーホーク戦闘機隊", kUsFighter, 20, kKindFleet, 1, ship::kUsCarrier1},
        {2, "ブルーホーク爆撃隊", kUsDiveBomber, 12, kKindFleet, 1, ship::kUsCarrier1},
        {3, "グレイ雷撃隊", kUsTorpedoBomber, 10, kKindFleet, 1, ship::kUsCarrier2},
        {4, "グレイ偵察隊", kUsReconnaissance, 3, kKindFleet, 1, ship::kUsCarrier2},
        {5, "ホープ島戦闘機隊", kUsFighter, 16, kKindBase, 1, 0},
        {6, "ホープ島偵察隊", kUsReconnaissance, 4, kKindBase, 1, 0},
    });
    return unitFile(side0, side1, kSquadronFileRecordSize, kSquadronsPerSide, false);
}

std::vector<uint8_t> airGroupFile() {
    const auto side0 = groups(0, 0, {
        {0, "第一航空戦隊戦闘機隊", 0, kKindFleet, 1, {1}},
        {1, "第一航空戦隊攻撃隊", 1, kKindFleet, 1, {2, 3}},
        {2, "第一航空戦隊索敵隊", 3, kKindFleet, 1, {4}},
    });
    const auto side1 = groups(1, 1, {
        {0, "第十六任務部隊戦闘機隊", 0, kKindFleet, 1, {1}},
        {1, "第十六任務部隊攻撃隊", 1, kKindFleet, 1, {2, 3}},
        {2, "第十六任務部隊索敵隊", 3, kKindFleet, 1, {4}},
        {3, "ホープ島戦闘機隊", 0, kKindBase, 1, {5}},
        {4, "ホープ島索敵隊", 3, kKindBase, 1, {6}},
    });
    return unitFile(side0, side1, kAirGroupFileRecordSize, kAirGroupsPerSide, false);
}

std::vector<uint8_t> baseFile() {
    const MapPoint jp = baseSite(kStage, 0), us = baseSite(kStage, 1);
    const std::vector<Base> side0 = {baseRecord("鷺ノ島基地", 0, jp.x, jp.y, -1)};
    const std::vector<Base> side1 = {baseRecord("ホープ島基地", 1, us.x, us.y, kWest)};
    return unitFile(side0, side1, kBaseFileRecordSize, kBasesPerSide, false);
}

struct Speech {
    int16_t speaker, position;
    const char* lines[3];
};

struct EventPlan {
    int16_t trigger, a, b;
    Speech speech;
};

constexpr EventPlan kEvents[] = {
    {kTriggerStart, 0, 0, {character::kJpAdmiral, 1, {"夜明けと共に敵艦隊は目前にあり。", "第七戦隊はホープ島沖を", "二時間確保せよ。"}}},
    {kTriggerSighted, 0, 21, {character::kJpRearAdmiral, 1, {"敵空母を発見！", "攻撃隊、発進せよ。", ""}}},
    {kTriggerFleetBattle, 0, 2, {character::kJpRearAdmiral, 1, {"敵艦隊を捕捉！", "砲撃戦用意！", ""}}},
};

std::vector<EventMessage> stageEvents() {
    std::vector<EventMessage> events;
    for (const EventPlan& p : kEvents) {
        EventMessage m = onceEvent(p.trigger, p.a, p.b);
        setBody(m.body, p.speech.speaker, p.speech.position, p.speech.lines[0], p.speech.lines[1], p.speech.lines[2]);
        events.push_back(m);
    }
    appendEndingEvents(events);
    return events;
}

}  // namespace

namespace sample {

ScenarioRecord stage3Record() {
    ScenarioRecord r{};
    r.stageNumber = kStage;
    setMapSize(r, kStage);
    // A fine summer day: clear or fair weather mostly holds, worse weather clears.
    const int16_t weather[5][5] = {
        {80, 15, 5, 0, 0}, {40, 45, 10, 5, 0}, {20, 30, 35, 10, 5}, {5, 20, 30, 35, 10}, {0, 10, 25, 35, 30}};
    std::memcpy(r.weatherTable, weather, sizeof weather);
    r.pilotSkill[0] = 75;
    r.pilotSkill[1] = 60;
    r.startTime = at(5, 0);
    r.startWeather = 0;
    r.endTime = at(18, 0);
    r.areaVictory = 1;
    r.areaContinues = 0;
    r.areaTarget = UnitRef{0, 0, 3};  // side 0's fleet 3
    r.areaHoldMinutes = kHoldMinutes;
    const MapPoint holdCentre = baseSite(kStage, 1);
    r.areaX = holdCentre.x;
    r.areaY = holdCentre.y;
    r.areaRadius = kHoldRadius;
    setShipJudgement(r);
    // Held, a victory with up to a carrier and a cruiser lost (-9); both carriers lost (-12),
    // unmatched by the enemy's losses, a defeat; an enemy carrier sunk with little lost (6), a
    // great victory. Unheld, a draw unless losses pass the same mark.
    r.levelThreshold2 = -10;
    r.levelThreshold3 = 6;
    // The view opens on side 0's carriers.
    r.startScrollX = kJpCarriers.x - 448;
    r.startScrollY = kJpCarriers.y - 320;
    r.dawnHour = 5;
    r.duskHour = 19;
    return r;
}

AssistInfo stage3Plans() {
    AssistInfo info{};
    info.strikeTarget = UnitRef{0, 0, 0};  // side 0's carriers
    // Plan 0: the carriers close on side 0's by one of three roads, searching west.
    AssistPlan& carriers = info.plans[0];
    carriers.fleetNumbers[0] = 21;
    const MapPoint roads[3][2] = {{{1000, 720}, {900, 700}}, {{1000, 800}, {900, 850}}, {{1050, 680}, {950, 640}}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 2; ++k) carriers.routes[r][k] = AssistWaypoint{roads[r][k].x, roads[r][k].y, 30, 0};
    // Plan 1: the screen holds where it stands.
    AssistPlan& screen = info.plans[1];
    screen.fleetNumbers[0] = 22;
    for (auto& route : screen.routes) route[0] = AssistWaypoint{kUsScreen.x, kUsScreen.y, 0, -1};
    return info;
}

}  // namespace sample

SAMPLE_DATA(stage3_data) {
    out.write(fleetFileName(kScenario, kStage), fleetFile());
    out.write(airSquadronFileName(kScenario, kStage), squadronFile());
    out.write(airGroupFileName(kScenario, kStage), airGroupFile());
    out.write(baseFileName(kScenario, kStage), baseFile());
    out.writeRecords(eventMessageFileName(kScenario, kStage), stageEvents());
    out.writeRecords(eventVariableFileName(kScenario, kStage), std::vector<int16_t>(4, 0));
    out.writeRecords(eventFlagFileName(kScenario, kStage), std::vector<uint8_t>(4, 0));
}
