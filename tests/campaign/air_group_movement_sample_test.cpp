// Air groups on a sample stage, flown by the game step with the sample's own aircraft figures.
#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "campaign/air_group_launch.h"
#include "campaign/game_step.h"
#include "campaign/scenario_events.h"
#include "state/game_state.h"
#include "state/stage_start.h"
#include "support/game_harness.h"
#include "support/game_state_reset.h"
#include "support/message_lines.h"

namespace {

using testing_support::GameHarness;

struct PatrolCase {
    const char* name;
    int side;
    int group;            // the fleet's fighters, whose home is the fleet they cover
    int returnStep;       // the step whose fuel check sends the group home
    const char* groupName;
};

// A patrol on station over its own fleet stands (10, 5) off it, 11.18 pixels: it turns home
// once its fuel is at most 11.18 × 1.5 = 16.77. Station is reached in the first step and
// every step burns the fighters' 15 there. Side 0's 1400: 1400 - 15 × 93 = 5 at step 93
// (20 before it). Side 1's 1200: 1200 - 15 × 79 = 15 at step 79. Home is then one short leg
// away: the group lands in the next step.
class PatrolOverItsFleet : public ::testing::TestWithParam<PatrolCase> {};

TEST_P(PatrolOverItsFleet, TurnsHomeWithTheReturnReportAndLandsBeforeItsFuelRunsOut) {
    const PatrolCase c = GetParam();
    testing_support::resetGameState();
    GameHarness game;
    ASSERT_TRUE(game.start());
    Application& app = game.app();
    startScenarioStage(app, 1);
    const MasterTables master = app.masterTables();
    ScenarioEvents events(master);
    const GameStepContext context{.master = master, .events = &events, .land = nullptr, .playTimeOfDayMusic = {}};

    AirGroup& group = airGroups[c.side][c.group];
    ASSERT_EQ(group.homeKind, kKindFleet);
    const int fleet = group.homeNumber - 1;
    ASSERT_TRUE(fleets[c.side][fleet].active);
    const MapPosition home = fleets[c.side][fleet].position;
    placeAirGroupAt(group, MapPoint{home.x, home.y});
    group.route[0].point = home;
    group.route[1].point = home;
    group.routeLength = 2;
    group.target = UnitRef{static_cast<int16_t>(c.side), kKindFleet, static_cast<int16_t>(fleet)};
    launchAirGroup(master, c.side, c.group, 2);

    int returnedAt = -1, landedAt = -1;
    for (int step = 1; step <= 200 && landedAt < 0 && group.active; ++step) {
        runGameStep(context, GameStepHooks{});
        if (returnedAt < 0 && group.mission == 5) returnedAt = step;
        if (group.status == 1) landedAt = step;
        ASSERT_GT(group.fuel, 0) << "step " << step;
    }
    EXPECT_TRUE(group.active) << "the patrol ran dry";
    EXPECT_EQ(returnedAt, c.returnStep);
    EXPECT_EQ(landedAt, c.returnStep + 1);
    // Only side 0 hears of it: the return report, and nothing of a crash.
    std::vector<testing_support::MessageLines> heard;
    for (const EventMessage& m : events.reportQueue) heard.push_back(testing_support::messageLines(m));
    if (c.side == 1) {
        EXPECT_TRUE(heard.empty());
    } else {
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], (testing_support::MessageLines{c.groupName, "燃料が少なくなってきたので帰還します。", ""}));
    }
}

INSTANTIATE_TEST_SUITE_P(SampleStageOne, PatrolOverItsFleet,
                         ::testing::Values(PatrolCase{"PlayersFighters", 0, 0, 93, "第一航空戦隊戦闘機隊"},
                                           PatrolCase{"ComputersFighters", 1, 0, 79, "第十六任務部隊戦闘機隊"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
