// Scenario 1, stages 1 and 2: the fleets, air squadrons, air groups and bases of both sides.
// Each side has a carrier fleet (fleet 1) with fighter, attack and reconnaissance squadrons in
// three air groups, a surface fleet (fleet 2) and a base (base 1) with three squadrons in three
// groups. Side 0's surface fleet has two alternatives (records 3 and 4) of which stage start
// may pick one. Side 1 is named in enemy numbers (fleets 21.., bases 101.., squadrons 256..);
// side 0's parts are padded to their full counts so that side 1's records land on side 1.
// Stage 1: the enemy carriers stand some 600 pixels east of ours, out of each other's strike
// range at dawn; ours set out south-west towards the waters they are to hold, on a first route
// that stops short of them: the player is to take the fleet in.
// Stage 2 is the same order of battle on a wider map, the enemy main force a little further and
// the enemy base further east. Every other fleet waits where it starts for orders or its plan.
#include <initializer_list>
#include <vector>

#include "sampledata/master_ids.h"
#include "sampledata/registry.h"
#include "sampledata/stage_maps.h"
#include "sampledata/unit_builders.h"
#include "sampledata/unit_layout.h"
#include "state/unit_files.h"

namespace {

using namespace sample;

constexpr int kScenario = 1;

// Four start points close round `p`, so the stage plays out much alike whichever is drawn.
FleetPlan::Starts startsRound(MapPoint p, int16_t heading) {
    return {MapPosition{p.x, p.y, heading}, MapPosition{p.x + 12, p.y + 8, heading}, MapPosition{p.x - 8, p.y + 12, heading},
            MapPosition{p.x + 6, p.y - 10, heading}};
}

std::vector<uint8_t> fleetFile(int16_t stage) {
    const StageLayout& at = stageLayout(stage);
    const MapPoint c = at.jpCarriers;
    auto carriers = [&](std::initializer_list<MapPosition> route) {
        return fleetRecord(0, {"第一機動部隊", 0, 0, character::kJpAdmiral,
                               {ship::kJpCarrier1, ship::kJpCarrier2, ship::kJpHeavyCruiser, ship::kJpDestroyer1},
                               startsRound(c, stage == 1 ? kSouthWest : kEast), route});
    };
    const std::vector<Fleet> side0 = {
        // Stage 1's carriers head for the waters to hold; stage 2's wait.
        stage == 1 ? carriers({{c.x - 60, c.y + 60, kSouthWest}, {c.x - 120, c.y + 120, kSouthWest}})
                   : carriers({kNoWaypoint}),
        fleetRecord(0, {"第二艦隊", 0, 1, character::kJpRearAdmiral,
                        {ship::kJpBattleship, ship::kJpLightCruiser, ship::kJpDestroyer2},
                        startsRound(at.jpBattleLine, kEast), {kNoWaypoint}, 2}),
        // The alternatives: the same ships in another order and start.
        fleetRecord(0, {"第二艦隊", 0, 1, character::kJpRearAdmiral,
                        {ship::kJpBattleship, ship::kJpDestroyer2},
                        startsRound(MapPoint{at.jpBattleLine.x + 40, at.jpBattleLine.y + 40}, kEast), {kNoWaypoint}, 0,
                        false}),
        fleetRecord(0, {"第二艦隊", 0, 1, character::kJpRearAdmiral,
                        {ship::kJpLightCruiser, ship::kJpBattleship, ship::kJpDestroyer2},
                        startsRound(MapPoint{at.jpBattleLine.x - 40, at.jpBattleLine.y + 30}, kEast), {kNoWaypoint}, 0,
                        false}),
    };
    const std::vector<Fleet> side1 = {
        fleetRecord(1, {"第十六任務部隊", 1, 0, character::kUsAdmiral,
                        {ship::kUsCarrier1, ship::kUsCarrier2, ship::kUsBattleship, ship::kUsDestroyer1},
                        startsRound(at.usCarriers, kWest), {kNoWaypoint}}),
        fleetRecord(1, {"第十七任務部隊", 1, 1, character::kUsRearAdmiral,
                        {ship::kUsHeavyCruiser, ship::kUsLightCruiser, ship::kUsDestroyer2},
                        startsRound(at.usScreen, kWest), {kNoWaypoint}}),
    };
    return unitFile(side0, side1, kFleetFileRecordSize, kFleetsPerSide, true);
}

// On stage 2 side 1's carriers come with the attack squadrons they kept from the first battle,
// fewer than side 0's.
std::vector<uint8_t> squadronFile(int16_t stage) {
    const int16_t usDive = stage == 1 ? 18 : 10, usTorpedo = stage == 1 ? 14 : 6;
    using namespace sample::aircraft;
    const auto side0 = squadrons(0, {
        {1, "蒼鷹戦闘機隊", kJpFighter, 18, kKindFleet, 1, ship::kJpCarrier1},
        {2, "蒼鷹艦爆隊", kJpDiveBomber, 18, kKindFleet, 1, ship::kJpCarrier1},
        {3, "白鷺戦闘機隊", kJpFighter, 18, kKindFleet, 1, ship::kJpCarrier2},
        {4, "白鷺艦攻隊", kJpTorpedoBomber, 18, kKindFleet, 1, ship::kJpCarrier2},
        {5, "蒼鷹艦偵隊", kJpReconnaissance, 3, kKindFleet, 1, ship::kJpCarrier1},
        {6, "鷺ノ島戦闘機隊", kJpFighter, 24, kKindBase, 1, 0},
        {7, "鷺ノ島艦爆隊", kJpDiveBomber, 18, kKindBase, 1, 0},
        {8, "鷺ノ島偵察隊", kJpReconnaissance, 4, kKindBase, 1, 0},
    });
    const auto side1 = squadrons(1, {
        {1, "ブルーホーク戦闘機隊", kUsFighter, 20, kKindFleet, 1, ship::kUsCarrier1},
        {2, "ブルーホーク爆撃隊", kUsDiveBomber, usDive, kKindFleet, 1, ship::kUsCarrier1},
        {3, "グレイ戦闘機隊", kUsFighter, 20, kKindFleet, 1, ship::kUsCarrier2},
        {4, "グレイ雷撃隊", kUsTorpedoBomber, usTorpedo, kKindFleet, 1, ship::kUsCarrier2},
        {5, "グレイ偵察隊", kUsReconnaissance, 3, kKindFleet, 1, ship::kUsCarrier2},
        {6, "ホープ島戦闘機隊", kUsFighter, 24, kKindBase, 1, 0},
        {7, "ホープ島爆撃隊", kUsDiveBomber, 18, kKindBase, 1, 0},
        {8, "ホープ島偵察隊", kUsReconnaissance, 4, kKindBase, 1, 0},
    });
    return unitFile(side0, side1, kSquadronFileRecordSize, kSquadronsPerSide, false);
}

std::vector<uint8_t> airGroupFile() {
    const auto side0 = groups(0, 0, {
        {0, "第一航空戦隊戦闘機隊", 0, kKindFleet, 1, {1, 3}},
        {1, "第一航空戦隊攻撃隊", 1, kKindFleet, 1, {2, 4}},
        {2, "第一航空戦隊索敵隊", 3, kKindFleet, 1, {5}},
        {3, "鷺ノ島戦闘機隊", 0, kKindBase, 1, {6}},
        {4, "鷺ノ島攻撃隊", 1, kKindBase, 1, {7}},
        {5, "鷺ノ島索敵隊", 3, kKindBase, 1, {8}},
    });
    const auto side1 = groups(1, 1, {
        {0, "第十六任務部隊戦闘機隊", 0, kKindFleet, 1, {1, 3}},
        {1, "第十六任務部隊攻撃隊", 1, kKindFleet, 1, {2, 4}},
        {2, "第十六任務部隊索敵隊", 3, kKindFleet, 1, {5}},
        {3, "ホープ島戦闘機隊", 0, kKindBase, 1, {6}},
        {4, "ホープ島攻撃隊", 1, kKindBase, 1, {7}},
        {5, "ホープ島索敵隊", 3, kKindBase, 1, {8}},
    });
    return unitFile(side0, side1, kAirGroupFileRecordSize, kAirGroupsPerSide, false);
}

std::vector<uint8_t> baseFile(int16_t stage) {
    const MapPoint jp = baseSite(stage, 0), us = baseSite(stage, 1);
    const std::vector<Base> side0 = {baseRecord("鷺ノ島基地", 0, jp.x, jp.y, -1)};
    const std::vector<Base> side1 = {baseRecord("ホープ島基地", 1, us.x, us.y, kWest)};
    return unitFile(side0, side1, kBaseFileRecordSize, kBasesPerSide, false);
}

}  // namespace

SAMPLE_DATA(unit_data) {
    for (int16_t stage = 1; stage <= 2; ++stage) {
        out.write(fleetFileName(kScenario, stage), fleetFile(stage));
        out.write(airSquadronFileName(kScenario, stage), squadronFile(stage));
        out.write(airGroupFileName(kScenario, stage), airGroupFile());
        out.write(baseFileName(kScenario, stage), baseFile(stage));
    }
}
