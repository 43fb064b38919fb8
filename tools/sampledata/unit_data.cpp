// Scenario 1, stages 1 and 2: the fleets, air squadrons, air groups and bases of both sides.
// Each side has a carrier fleet (fleet 1) with fighter, attack and reconnaissance squadrons in
// three air groups, a surface fleet (fleet 2) and a base (base 1) with three squadrons in three
// groups. Side 0's surface fleet has two alternatives (records 3 and 4) of which stage start
// may pick one. Side 1 is named in enemy numbers (fleets 21.., bases 101.., squadrons 256..);
// side 0's parts are padded to their full counts so that side 1's records land on side 1.
// Stage 2 is the same order of battle on a wider map, side 1 standing 600 pixels further east.
#include <initializer_list>
#include <vector>

#include "sampledata/master_ids.h"
#include "sampledata/registry.h"
#include "sampledata/unit_builders.h"
#include "state/unit_files.h"

namespace {

using namespace sample;

constexpr int kScenario = 1;

std::vector<uint8_t> fleetFile(int16_t stage) {
    const int32_t east = stage == 1 ? 0 : 600;
    const std::vector<Fleet> side0 = {
        fleetRecord(0, {"第一機動部隊", 0, 0, character::kJpAdmiral,
                        {ship::kJpCarrier1, ship::kJpCarrier2, ship::kJpHeavyCruiser, ship::kJpDestroyer1},
                        {{300, 700, kEast}, {320, 780, kEast}, {280, 860, kEast}, {350, 740, kEast}},
                        {{800, 650, kEast}, {1200, 620, kEast}, {1500, 600, kEast}}}),
        // Waits where it starts: its first waypoint is none.
        fleetRecord(0, {"第二艦隊", 0, 1, character::kJpRearAdmiral,
                        {ship::kJpBattleship, ship::kJpLightCruiser, ship::kJpDestroyer2},
                        {{400, 1100, kEast}, {420, 1180, kEast}, {380, 1240, kEast}, {450, 1140, kEast}},
                        {kNoWaypoint},
                        2}),
        fleetRecord(0, {"第二艦隊", 0, 1, character::kJpRearAdmiral,
                        {ship::kJpBattleship, ship::kJpDestroyer2},
                        {{500, 1400, kEast}, {520, 1450, kEast}, {480, 1500, kEast}, {540, 1420, kEast}},
                        {{900, 1300, kEast}},
                        0,
                        false}),
        fleetRecord(0, {"第二艦隊", 0, 1, character::kJpRearAdmiral,
                        {ship::kJpLightCruiser, ship::kJpBattleship, ship::kJpDestroyer2},
                        {{600, 900, kEast}, {640, 950, kEast}, {580, 980, kEast}, {620, 880, kEast}},
                        {{1000, 900, kEast}, {1300, 1000, kEast}},
                        0,
                        false}),
    };
    const std::vector<Fleet> side1 = {
        fleetRecord(1, {"第十六任務部隊", 1, 0, character::kUsAdmiral,
                        {ship::kUsCarrier1, ship::kUsCarrier2, ship::kUsBattleship, ship::kUsDestroyer1},
                        {{1800 + east, 350, kWest}, {1850 + east, 450, kWest}, {1900 + east, 400, kWest},
                         {1750 + east, 500, kWest}},
                        {{1700 + east, 420, kWest}}}),
        fleetRecord(1, {"第十七任務部隊", 1, 1, character::kUsRearAdmiral,
                        {ship::kUsHeavyCruiser, ship::kUsLightCruiser, ship::kUsDestroyer2},
                        {{1850 + east, 1500, kWest}, {1900 + east, 1600, kWest}, {1800 + east, 1550, kWest},
                         {1900 + east, 1450, kWest}},
                        {kNoWaypoint}}),
    };
    return unitFile(side0, side1, kFleetFileRecordSize, kFleetsPerSide, true);
}


std::vector<uint8_t> squadronFile() {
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
        {2, "ブルーホーク爆撃隊", kUsDiveBomber, 18, kKindFleet, 1, ship::kUsCarrier1},
        {3, "グレイ戦闘機隊", kUsFighter, 20, kKindFleet, 1, ship::kUsCarrier2},
        {4, "グレイ雷撃隊", kUsTorpedoBomber, 14, kKindFleet, 1, ship::kUsCarrier2},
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
    const int32_t east = stage == 1 ? 0 : 600;
    const std::vector<Base> side0 = {baseRecord("鷺ノ島基地", 0, 250, 1500, -1)};
    const std::vector<Base> side1 = {baseRecord("ホープ島基地", 1, 1850 + east, 1750, kWest)};
    return unitFile(side0, side1, kBaseFileRecordSize, kBasesPerSide, false);
}

}  // namespace

SAMPLE_DATA(unit_data) {
    for (int16_t stage = 1; stage <= 2; ++stage) {
        out.write(fleetFileName(kScenario, stage), fleetFile(stage));
        out.write(airSquadronFileName(kScenario, stage), squadronFile());
        out.write(airGroupFileName(kScenario, stage), airGroupFile());
        out.write(baseFileName(kScenario, stage), baseFile(stage));
    }
}
