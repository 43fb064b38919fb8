/*
 * Checks the stage-ending rules: the clear level judged from damage points and whether the
 * objective was met, the area hold count, the ship reduction objective, and checkStageEnd, which
 * joins them with the end time and a wiped-out player side. Tests set the shared scenarioRecord,
 * campaignProgress and gameTime directly, then call the functions in game-step order:
 * updateAreaHold before checkStageEnd. A stage that ends queues one ending event. The helpers in
 * this file read the level of that event back from triggerA, and some tests read a debug log
 * written to a temporary folder.
 */
#include "campaign/victory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/debug_log.h"
#include "campaign/scenario_events.h"
#include "platform/sjis.h"
#include "support/temp_folder.h"
#include "support/unit_tables.h"

namespace {

// Narrows values to the int16_t fields of the scenario record.
int16_t i16(int value) { return static_cast<int16_t>(value); }

class Victory : public testing::Test {
protected:
    testing_support::UnitTables units;
    ScenarioEvents events{units.master()};
    GameStepContext context{units.master(), &events, nullptr, nullptr, {}};

    void SetUp() override {
        campaignProgress.reset();
        // The end time falls 30 seconds past noon, so the seconds are compared too. The clock
        // starts four hours earlier.
        scenarioRecord.endTime = {1942, 6, 5, 12, 0, 30};
        gameTime = {1942, 6, 5, 8, 0, 0};
        // Level thresholds: under 10 points is the lowest band, 10 to 19 the middle band, and 20
        // or more the top band.
        scenarioRecord.levelThreshold2 = 10;
        scenarioRecord.levelThreshold3 = 20;
        units.placeFleet(0, 0, {}).position = {5000, 5000, 0};  // keeps the player side alive
    }

    // An area stage: fleet (1, 2) must hold the circle of 100 around (1000, 1000).
    Fleet& areaStage(int holdMinutes, int continues) {
        scenarioRecord.areaVictory = 1;
        scenarioRecord.areaContinues = static_cast<uint8_t>(continues);
        scenarioRecord.areaTarget = {1, kKindFleet, 2};
        scenarioRecord.areaHoldMinutes = i16(holdMinutes);
        scenarioRecord.areaX = 1000;
        scenarioRecord.areaY = 1000;
        scenarioRecord.areaRadius = 100;
        Fleet& fleet = units.placeFleet(1, 2, {});
        fleet.position = {2000, 2000, 0};
        return fleet;
    }

    void judgeWith(int shipPoints) {
        // Fleet (1, 5) has one damaged ship of type 9, and the side-1 judgement entry for type 9
        // gives it shipPoints. That becomes the damage-point total once a stage is tallied.
        units.placeFleet(1, 5, {9}).shipDamage[0] = 1;
        scenarioRecord.shipJudgement[1][0] = {9, {i16(shipPoints), 0, 0, 0}};
    }

    // The triggerA of each queued event message, which the ending table sets to the clear level.
    std::vector<int> endingEvents() const {
        std::vector<int> levels;
        for (const EventMessage& m : events.eventQueue) levels.push_back(m.triggerA);
        return levels;
    }

    // One ending message with trigger 10 for each level from 1 to 6, so every level a stage can
    // end on has one message to queue.
    void endingTable() {
        eventMessages.clear();
        for (int level = 1; level <= 6; ++level) {
            EventMessage m{};
            m.trigger = 10;
            m.triggerA = i16(level);
            eventMessages.push_back(m);
        }
    }
};

TEST_F(Victory, ClearLevelAtTheThresholds) {
    struct Case {
        int points;
        int met, notMet;
    };
    // With the objective met, the bands give levels 2, 5 and 6; without it, 1, 3 and 4. The
    // smallest int16_t value falls in the lowest band.
    const Case cases[] = {{9, 2, 1}, {10, 5, 3}, {19, 5, 3}, {20, 6, 4}, {-32768, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        campaignProgress.objectiveAchieved = 1;
        EXPECT_EQ(judgeClearLevel(c.points), c.met);
        campaignProgress.objectiveAchieved = 0;
        EXPECT_EQ(judgeClearLevel(c.points), c.notMet);
    }
}

TEST_F(Victory, TheJudgementIsLogged) {
    testing_support::TempFolder dir(testing_support::TempFolder::Content::Empty);
    DebugLog log(true, [] { return plat::LocalTime{1942, 6, 5, 9, 0, 0, 0}; });
    campaignProgress.objectiveAchieved = 1;
    // Every judgement writes four lines, each stamped with the log's clock: the points, both
    // thresholds, whether the objective was met, and the level.
    judgeClearLevel(15, &log);
    std::string expected;
    for (const char* line : {"◆シナリオクリアレベル判定処理 (損害ポイント=15)", "　　◆判定レベル２基準値=10 / 判定レベル３基準値=20",
                             "◆シナリオ目標達成！", "　　◆クリアレベル：日本軍勝利(戦略的勝利)"})
        expected += "1942/06/05 09:00:00 " + plat::utf8ToCp932(line) + "\r\n";
    EXPECT_EQ(dir.readFile("★debugLog.txt"), expected);
}

TEST_F(Victory, TheAreaHoldCountsFromEntryAndRestartsOutside) {
    Fleet& fleet = areaStage(60, 1);
    scenarioRecord.areaY = 2500;  // a centre off the diagonal, so that x and y cannot stand in for each other
    struct Step {
        int32_t x, y;
        int32_t count;
    };
    // 2600 is exactly on the radius, 2601 just outside; (71, 71) off the centre is 100.4 away,
    // whole pixels 100, and (71, 72) 101.1.
    const Step steps[] = {{1000, 2601, -1}, {1000, 2600, 0}, {1000, 2550, 5},  {1000, 2500, 10}, {1071, 2571, 15},
                          {1071, 2572, -1}, {1000, 2601, -1}, {1000, 2500, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.x << ", " << s.y);
        fleet.position = {s.x, s.y, 0};
        updateAreaHold(context);
        EXPECT_EQ(campaignProgress.areaHoldCount, s.count);
    }
    fleet.active = 0;  // a sunk fleet in the area still holds it
    updateAreaHold(context);
    EXPECT_EQ(campaignProgress.areaHoldCount, 5);
}

// A save may hold the count at its largest value: it wraps to the most negative one, which the
// next step takes as not counting and starts again.
TEST_F(Victory, AnAreaHoldAtItsLargestCountWrapsAndStartsAgain) {
    areaStage(60, 1).position = {1000, 1000, 0};
    campaignProgress.areaHoldCount = INT32_MAX;
    updateAreaHold(context);
    // INT32_MAX + 5 wraps to 2147483652 - 4294967296 = -2147483644. The next step sees a negative
    // count and starts again from 0.
    EXPECT_EQ(campaignProgress.areaHoldCount, -2147483644);
    updateAreaHold(context);
    EXPECT_EQ(campaignProgress.areaHoldCount, 0);
}

TEST_F(Victory, TheAreaHoldIsLogged) {
    testing_support::TempFolder dir(testing_support::TempFolder::Content::Empty);
    DebugLog log(true, [] { return plat::LocalTime{1942, 6, 5, 9, 0, 0, 0}; });
    context.log = &log;
    Fleet& fleet = areaStage(60, 1);
    // Two steps inside log the start once; the first step 1000 px outside logs the reset once, and
    // the second logs nothing.
    for (int32_t y : {1000, 1000, 2000, 2000}) {
        fleet.position = {1000, y, 0};
        updateAreaHold(context);
    }
    std::string expected;
    for (const char* line : {"◆勝利条件タイプ１：時間カウント開始！", "◆勝利条件タイプ１：範囲外に出た為、時間カウントリセット！"})
        expected += "1942/06/05 09:00:00 " + plat::utf8ToCp932(line) + "\r\n";
    EXPECT_EQ(dir.readFile("★debugLog.txt"), expected);
}

TEST_F(Victory, AnAreaFleetOutsideTheTablesIsNeverInTheArea) {
    areaStage(0, 0).position = {1000, 1000, 0};
    fleets[1][0].position = {1000, 1000, 0};
    // Fleet index 20, side 2 and index -1 all miss the fleet table. Fleet (1, 0), placed at the
    // centre, must not be taken for the target.
    for (UnitRef target : {UnitRef{1, kKindFleet, 20}, UnitRef{2, kKindFleet, 2}, UnitRef{1, kKindFleet, -1}}) {
        scenarioRecord.areaTarget = target;
        EXPECT_FALSE(isTargetFleetInArea());
        updateAreaHold(context);
        EXPECT_EQ(checkStageEnd(context), kNoClearLevel);
        EXPECT_EQ(campaignProgress.areaHoldCount, -1);
    }
}

TEST_F(Victory, NoAreaHoldOnAShipReductionStage) {
    areaStage(60, 1).position = {1000, 1000, 0};
    scenarioRecord.areaVictory = 0;
    updateAreaHold(context);
    // With areaVictory off, updateAreaHold leaves the count at its reset value.
    EXPECT_EQ(campaignProgress.areaHoldCount, -1);
}

// Steps of one game step: the hold, then the stage end; the step on which the stage ended.
int stepsUntilEnd(const GameStepContext& context, Fleet& fleet, int limit, int& level) {
    fleet.position = {1000, 1000, 0};
    // The hold reaches its minutes on step minutes / 5 + 1. For 60 minutes the count runs 0, 5,
    // ..., 60 and arrives on step 13.
    for (int step = 1; step <= limit; ++step) {
        updateAreaHold(context);
        level = checkStageEnd(context);
        if (level != kNoClearLevel) return step;
    }
    return -1;
}

TEST_F(Victory, HoldingTheAreaEndsTheStageWhenItsTimeIsUp) {
    for (int minutes : {0, 60}) {
        SCOPED_TRACE(minutes);
        campaignProgress.reset();
        endingTable();
        events.clearQueues();
        Fleet& fleet = areaStage(minutes, 0);
        judgeWith(15);
        int level = 0;
        EXPECT_EQ(stepsUntilEnd(context, fleet, 20, level), minutes / 5 + 1);
        // 15 points with the objective met falls in the middle band, level 5.
        EXPECT_EQ(level, 5);
        EXPECT_EQ(campaignProgress.objectiveAchieved, 1);
        EXPECT_EQ(campaignProgress.damagePoints, 15);
        EXPECT_EQ(endingEvents(), (std::vector<int>{5}));
    }
}

TEST_F(Victory, WithTheContinueByteTheStageRunsOnToItsEndTime) {
    endingTable();
    Fleet& fleet = areaStage(0, 1);
    judgeWith(25);
    int level = 0;
    // With the continue byte set, a met objective ends nothing. Points are not tallied and stay 0
    // until the end time.
    EXPECT_EQ(stepsUntilEnd(context, fleet, 3, level), -1);
    EXPECT_EQ(campaignProgress.objectiveAchieved, 1);
    EXPECT_EQ(campaignProgress.damagePoints, 0);

    fleet.position = {3000, 3000, 0};  // leaving the area loses nothing once it is met
    updateAreaHold(context);
    gameTime = {1942, 6, 5, 12, 0, 29};  // a second short of the end time
    EXPECT_EQ(checkStageEnd(context), kNoClearLevel);
    gameTime = {1942, 6, 5, 12, 0, 30};
    // At the end time, the 25 points and the earlier met objective give level 6.
    EXPECT_EQ(checkStageEnd(context), 6);
    EXPECT_EQ(campaignProgress.damagePoints, 25);
    EXPECT_EQ(endingEvents(), (std::vector<int>{6}));
}

TEST_F(Victory, PastTheEndTimeAnUnmetObjectiveIsJudgedSo) {
    areaStage(60, 0);
    judgeWith(25);
    gameTime = {1942, 6, 6, 0, 0, 0};
    // 25 points without the objective gives the top unmet level, 4.
    EXPECT_EQ(checkStageEnd(context), 4);
    EXPECT_EQ(campaignProgress.objectiveAchieved, 0);
}

TEST_F(Victory, AnObjectiveMetAtTheEndTimeIsTalliedAndJudgedTwiceAlike) {
    testing_support::TempFolder dir(testing_support::TempFolder::Content::Empty);
    DebugLog log(true, [] { return plat::LocalTime{1942, 6, 5, 9, 0, 0, 0}; });
    context.log = &log;
    endingTable();
    areaStage(0, 0).position = {1000, 1000, 0};
    judgeWith(5);
    gameTime = scenarioRecord.endTime;
    updateAreaHold(context);
    // The met hold and the end time both lead to a tally on the same step, so it is logged twice.
    // The 5 points give level 2 both times, yet only one ending event is queued.
    EXPECT_EQ(checkStageEnd(context), 2);
    EXPECT_EQ(endingEvents(), (std::vector<int>{2}));  // queued once
    const std::string text = dir.readFile("★debugLog.txt");
    auto count = [&](const char* utf8) {
        const std::string needle = plat::utf8ToCp932(utf8);
        int n = 0;
        for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("◆勝利条件タイプ１：終了条件達成！(必要時間=0, 経過時間=0)"), 1);
    EXPECT_EQ(count("◆勝利条件目標達成後即時終了タイプ！"), 1);
    EXPECT_EQ(count("◆シナリオ終了期日に到達：設定期日1942年6月5日 12時0分 / 現在日時1942年6月5日 12時0分"), 1);
    EXPECT_EQ(count("◆◆損害ポイント総計の算出◆◆"), 2);
    EXPECT_EQ(count("　　◆クリアレベル：日本軍敗北(戦術的敗北)"), 2);
}

TEST_F(Victory, ShipReductionCountsAfloatShipsOfTheFlaggedClasses) {
    const int16_t carrier = i16(units.addShipType(0));
    const int16_t cruiser = i16(units.addShipType(3));
    const int16_t battleship = i16(units.addShipType(2));
    const int16_t oddClass = i16(units.addShipType(9));
    const int16_t unknown = i16(units.warships.size());  // beyond the master table
    scenarioRecord.areaVictory = 0;
    scenarioRecord.reductionClasses[0] = 1;
    scenarioRecord.reductionClasses[2] = 1;
    scenarioRecord.reductionMaxShips = 1;
    Fleet& named = units.placeFleet(1, 2, {carrier, battleship, cruiser, battleship, oddClass, unknown});
    named.shipDamage[1] = 4;
    named.shipDamage[3] = 3;
    Fleet& other = units.placeFleet(1, 4, {carrier});

    scenarioRecord.reductionTarget = {1, kKindFleet, 2};
    // Classes 0 and 2 are flagged with at most one ship afloat. Damage 4 takes the battleship at
    // index 1 off the count; the carrier and the battleship at 3 (damage 3) remain, so 2 > 1.
    // Class 9 and a type beyond the master table are not counted.
    EXPECT_FALSE(isShipReductionMet(units.master()));  // a carrier and a damaged battleship afloat
    named.shipDamage[0] = 4;
    // Damage 4 on the carrier leaves one flagged ship afloat, which is within the limit.
    EXPECT_TRUE(isShipReductionMet(units.master()));

    scenarioRecord.reductionTarget = {1, kKindFleet, -1};  // every fleet in use of side 1
    EXPECT_FALSE(isShipReductionMet(units.master()));
    other.active = 0;
    EXPECT_TRUE(isShipReductionMet(units.master()));

    scenarioRecord.reductionTarget = {1, kKindFleet, 7};  // a named fleet out of use: met at once
    EXPECT_TRUE(isShipReductionMet(units.master()));
    scenarioRecord.reductionTarget = {1, kKindFleet, 20};  // no such fleet: never met
    EXPECT_FALSE(isShipReductionMet(units.master()));
    scenarioRecord.reductionTarget = {2, kKindFleet, -1};
    EXPECT_FALSE(isShipReductionMet(units.master()));

    scenarioRecord.reductionTarget = {1, kKindFleet, 7};
    scenarioRecord.areaVictory = 1;  // an area stage has no reduction objective
    EXPECT_FALSE(isShipReductionMet(units.master()));
}

// One afloat ship of each class in turn against a limit of none: only the flagged classes count.
TEST_F(Victory, EachOfTheSevenClassesCountsOnlyWhenFlagged) {
    scenarioRecord.areaVictory = 0;
    scenarioRecord.reductionTarget = {1, kKindFleet, 3};
    scenarioRecord.reductionMaxShips = 0;
    scenarioRecord.reductionClasses[1] = scenarioRecord.reductionClasses[4] = scenarioRecord.reductionClasses[6] = 1;
    // A limit of 0 is met only when the single ship belongs to an unflagged class: here 0, 2, 3
    // and 5.
    const bool met[7] = {true, false, true, true, false, true, false};
    for (int16_t shipClass = 0; shipClass < 7; ++shipClass) {
        units.placeFleet(1, 3, {i16(units.addShipType(shipClass))});
        EXPECT_EQ(isShipReductionMet(units.master()), met[shipClass]) << "class " << shipClass;
    }
}

TEST_F(Victory, AMetReductionEndsTheStageUnlessItContinues) {
    scenarioRecord.areaVictory = 0;
    scenarioRecord.reductionTarget = {1, kKindFleet, 7};
    scenarioRecord.reductionContinues = 1;
    // The continue byte makes a met reduction set objectiveAchieved without ending the stage.
    EXPECT_EQ(checkStageEnd(context), kNoClearLevel);
    EXPECT_EQ(campaignProgress.objectiveAchieved, 1);
    scenarioRecord.reductionContinues = 0;
    EXPECT_EQ(checkStageEnd(context), 2);  // 0 points, below the first threshold
}

TEST_F(Victory, APlayerSideWithoutFleetsOrCombatGroupsIsWipedOut) {
    endingTable();
    areaStage(60, 0);
    scenarioRecord.levelThreshold2 = -10;
    fleets[0][0].active = 0;
    units.placeGroup(0, 3, kKindBase, 1, {}).role = 3;
    AirGroup& fighters = units.placeGroup(0, 8, kKindBase, 1, {});
    fighters.status = 1;  // in maintenance still counts
    // A group with role 3 does not keep the side alive, but a group at status 1 does.
    EXPECT_EQ(checkStageEnd(context), kNoClearLevel);
    fighters.active = 0;
    // Once the fighters are inactive the side is wiped out and judged normally: 0 points is at or
    // above -10 but the objective is unmet, so level 3.
    EXPECT_EQ(checkStageEnd(context), 3);
    EXPECT_EQ(endingEvents(), (std::vector<int>{3}));
}

TEST_F(Victory, AStageEndedByItsTimeIsNotAlsoWipedOut) {
    testing_support::TempFolder dir(testing_support::TempFolder::Content::Empty);
    DebugLog log(true, [] { return plat::LocalTime{1942, 6, 5, 9, 0, 0, 0}; });
    GameStepContext logged{units.master(), &events, &log, nullptr, {}};
    endingTable();
    areaStage(60, 1);
    fleets[0][0].active = 0;
    gameTime = scenarioRecord.endTime;
    // At the end time with the player's fleet gone, the stage is judged by time alone: 0 points,
    // unmet and under 10 gives level 1. The log has no wiped-out line.
    EXPECT_EQ(checkStageEnd(logged), 1);
    EXPECT_EQ(endingEvents(), (std::vector<int>{1}));
    const std::string text = dir.readFile("★debugLog.txt");
    EXPECT_NE(text.find(plat::utf8ToCp932("◆シナリオ終了期日に到達")), std::string::npos);
    EXPECT_EQ(text.find(plat::utf8ToCp932("◆プレイヤー側陣営全滅！！")), std::string::npos);
}

}  // namespace
