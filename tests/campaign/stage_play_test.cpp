// Sample stage 1 played the player's way through real frames, from the title menu to the
// results: the clock at the top speed, every message read, every battle skipped through.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/application.h"
#include "campaign/campaign_map_scene.h"
#include "campaign/map_modes.h"
#include "campaign/scenario_events.h"
#include "state/game_state.h"
#include "state/map_state.h"
#include "support/game_harness.h"
#include "support/game_state_reset.h"
#include "support/random_draws.h"
#include "support/map_messages.h"
#include "support/stage_player.h"
#include "platform/sjis.h"

namespace {

using testing_support::GameHarness;

constexpr int kTopSpeedX = 376 + 24, kBarY = 612 + 12;
constexpr int kClockX = 16 + 64;
constexpr int kSkipX = 752 + 72, kSkipY = 16;

using testing_support::pointAndClick;

TEST(StagePlay, SampleStageOneRunsFromTheStageSelectionToTheResults) {
    // As at program start, whatever ran before in this process.
    testing_support::resetGameState();
    testing_support::seedRandom(1);
    GameHarness game;
    ASSERT_TRUE(game.start());
    game.frame();
    Application& app = game.app();
    pointAndClick(game, 600, 260);  // new game
    game.frame();
    ASSERT_EQ(app.currentScene, 5);
    pointAndClick(game, 132, 138);  // stage 1
    game.frame();
    ASSERT_EQ(app.currentScene, 6);
    for (int clicks = 0; app.briefing->nextButton.state() == Button::Disabled && clicks < 60; ++clicks)
        game.click(700, 300);
    pointAndClick(game, 192 + 100, 584 + 20);  // next
    game.frame();
    ASSERT_EQ(app.currentScene, 7);
    pointAndClick(game, 192 + 128, 584 + 24);  // start
    game.moveTo(-10, -10);
    game.frame();
    ASSERT_EQ(app.currentScene, 8);
    EXPECT_EQ(mapMode, kModeShowEvent) << "the opening messages";
    // The opening message and its chained orders, each typed out and then closed.
    EXPECT_EQ(testing_support::clickThroughMessages(game), 4);
    ASSERT_EQ(mapMode, kModeFreeMap);
    EXPECT_EQ(messageLog.size(), 2u);

    pointAndClick(game, kTopSpeedX, kBarY);
    EXPECT_EQ(app.settings.gameSpeed, 2);
    pointAndClick(game, kClockX, kBarY);
    ASSERT_EQ(clockRunning, 1);
    game.moveTo(-10, -10);

    const Fleet& carriers = fleets[0][0];
    const int32_t startX = carriers.position.x;
    std::set<int> modesSeen;
    int firstLaunchHour = -1, battles = 0, endingLevel = 0;
    bool endingEventShown = false;
    int frames = 0;
    for (; frames < 40000 && app.currentScene == 8; ++frames) {
        modesSeen.insert(mapMode);
        if (firstLaunchHour < 0)
            for (const AirGroup& g : airGroups[1])
                if (g.active && g.status >= 6) firstLaunchHour = gameTime.hour;
        if (app.clearLevel != 0 && endingLevel == 0) endingLevel = app.clearLevel;
        if (endingLevel != 0 && mapMode == kModeEventOnScreen) endingEventShown = true;
        if (mapMode == kModeBattle) {
            ++battles;
            game.click(kSkipX, kSkipY);
        } else if (mapMode == kModeEventOnScreen || mapMode == kModeReportOnScreen ||
                   mapMode == kModeAnnouncementOnScreen) {
            game.click(testing_support::kMessageClickX, testing_support::kMessageClickY);
            game.moveTo(-10, -10);
        } else {
            game.frame();
        }
        // The player never stops the clock; a click on the clock in a message would.
        ASSERT_EQ(clockRunning, 1);
    }
    RecordProperty("frames", frames);
    EXPECT_EQ(frames, 2641);
    ASSERT_EQ(app.currentScene, 9) << "after " << frames << " frames at " << gameTime.day << " " << gameTime.hour << ":"
                                   << gameTime.minute;
    // The carriers sailed south-west on their first route from the start point drawn (550 + 12)
    // to its end at (550 - 120, 1000 + 120), 184 pixels from the waters to hold, and were sunk
    // there.
    EXPECT_EQ(startX, 562);
    EXPECT_EQ(carriers.position.x, 430);
    EXPECT_EQ(carriers.position.y, 1120);
    EXPECT_FALSE(carriers.active);
    EXPECT_EQ(firstLaunchHour, 5) << "the computer's first launches come at dawn";
    EXPECT_EQ(battles, 5) << "frames with a battle on screen, each skipped";
    EXPECT_TRUE(modesSeen.count(kModeReportOnScreen));
    EXPECT_EQ(campaignProgress.objectiveAchieved, 0) << "the area north of the island was never entered";
    // The enemy's strikes sank the carrier fleet, both carriers -6 each, the heavy cruiser -3 and
    // the destroyer -2, unpaid: short of the objective and below the stage's first threshold
    // (-10), a great defeat.
    EXPECT_EQ(campaignProgress.damagePoints, -17);
    EXPECT_EQ(app.clearLevel, 1);
    EXPECT_EQ(endingLevel, 1);
    EXPECT_TRUE(endingEventShown);
    EXPECT_EQ(std::string(messageLog.back().text[0]), plat::sj("作戦は失敗に終わった……。"));
    game.frame();
    EXPECT_EQ(app.results->state, 0) << "the results open on the track replay";
    // Every step recorded the fleets' tracks: the carriers' from the first, the battle line's,
    // afloat to the end, at the stage's last step too.
    EXPECT_NE(unitTrackLog.entryAt(1, 0, 0), nullptr);
    EXPECT_NE(unitTrackLog.entryAt(campaignProgress.elapsedMinutes / 5, 0, 1), nullptr);
}

}  // namespace
