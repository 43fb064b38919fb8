// The panels and tooltips draw a unit's combat figures in three digits; a sum of 1000 or more
// would show its last three digits only. Every unit of every sample stage, at full strength as
// the stage starts, keeps within them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/application.h"
#include "state/game_state.h"
#include "state/stage_start.h"
#include "state/unit_queries.h"
#include "support/game_harness.h"

namespace {

constexpr int kThreeDigits = 999;

TEST(SampleStagePanelFigures, EveryUnitsAttackAndDefenceFitThreeDigitsAtFullStrength) {
    testing_support::GameHarness game;
    ASSERT_TRUE(game.start());
    Application& app = game.app();
    const MasterTables master = app.masterTables();
    for (int stage = 1; stage <= 3; ++stage) {
        startScenarioStage(app, stage);
        ASSERT_EQ(scenarioRecord.stageNumber, stage);
        int largestGroup = 0;
        for (int side = 0; side < 2; ++side) {
            for (int k = 0; k < 3; ++k) {
                const std::string where = "stage " + std::to_string(stage) + " side " + std::to_string(side) + " kind " +
                                          std::to_string(k);
                for (int g = 0; g < kAirGroupsPerSide; ++g) {
                    if (!airGroups[side][g].active) continue;
                    EXPECT_LE(airGroupAttackPower(master, side, g, k), kThreeDigits) << where << " air group " << g;
                    EXPECT_LE(airGroupDefencePower(master, side, g, k), kThreeDigits) << where << " air group " << g;
                    largestGroup = std::max(largestGroup, airGroupAttackPower(master, side, g, k));
                }
                for (int f = 0; f < kFleetsPerSide; ++f) {
                    if (!fleets[side][f].active) continue;
                    EXPECT_LE(fleetAttackPower(master, side, f, k), kThreeDigits) << where << " fleet " << f;
                    EXPECT_LE(fleetDefencePower(master, side, f, k), kThreeDigits) << where << " fleet " << f;
                }
                for (int b = 0; b < kBasesPerSide; ++b) {
                    EXPECT_LE(baseAttackPower(side, b, k), kThreeDigits) << where << " base " << b;
                    EXPECT_LE(baseDefencePower(side, b, k), kThreeDigits) << where << " base " << b;
                }
            }
        }
        // The groups are full: a figure of hundreds, not a sum over empty squadrons.
        EXPECT_GE(largestGroup, 500) << "stage " << stage;
    }
}

}  // namespace
