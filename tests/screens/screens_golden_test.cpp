// The front screens and the results in the table of whole frames (support/screens_golden.h):
// each case in a state that shows its rules, in the small and the large window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/application.h"
#include "app/button.h"
#include "platform/sjis.h"
#include "screens/briefing_screen.h"
#include "screens/load_screen.h"
#include "screens/results_screen.h"
#include "screens/save_screen.h"
#include "state/game_state.h"
#include "state/save_files.h"
#include "state/stage_start.h"
#include "support/screens_golden.h"
#include "support/stage_player.h"

using testing_support::GameHarness;
using testing_support::pointAndClick;
using testing_support::ScreensGolden;

namespace {

// Stage 1's cell of the stage selection, the window's origin added.
constexpr int kStageOneX = 32 + 100, kStageOneY = 108 + 30;

void putTrack(int step, int side, int fleet, int x, int y, const char* utf8Name) {
    TrackEntry& e = unitTrackLog.data().entries[step][side][fleet];
    e.icon = 1;
    e.x = static_cast<uint16_t>(x);
    e.y = static_cast<uint16_t>(y);
    plat::copyToField(e.name, sizeof e.name, plat::utf8ToCp932(utf8Name));
}

// A battle at step `step` between a fleet of each side, each with ships listed at every damage
// that shows (2 to 4) and one that does not (1).
void putBattle(int step, int x, int y) {
    UnitTrackData& d = unitTrackLog.data();
    BattleRecord& b = d.battles[static_cast<int32_t>(d.battleCount)];
    b = BattleRecord{};
    b.step = static_cast<uint16_t>(step);
    b.x = static_cast<uint16_t>(x);
    b.y = static_cast<uint16_t>(y);
    b.result = 2;
    const char* names[2] = {"第一機動部隊", "第十六任務部隊"};
    for (int side = 0; side < 2; ++side) {
        BattleRecordSide& s = b.sides[side];
        s.notFleet = 0;
        s.nation = static_cast<int16_t>(side);
        plat::copyToField(s.name, sizeof s.name, plat::utf8ToCp932(names[side]));
        for (int i = 0; i < 4; ++i) {
            s.ships[i].shipId = 1 + side * 4 + i;
            s.ships[i].damage = static_cast<uint8_t>(4 - i);
        }
    }
    d.battleCount = d.battleCount + 1;
}

template <class Pred>
void framesUntil(GameHarness& game, Pred done, int cap) {
    for (int n = 0; n < cap && !done(); ++n) game.frame();
}

}  // namespace

// The title, then the stage selection with a stage in every state (stage 1 hovered, its
// description shown), the briefing typed to its end and the victory conditions.
TEST_F(ScreensGolden, TitleStageSelectionBriefingAndVictoryConditions) {
    for (const bool large : {false, true}) {
        GameHarness game;
        ASSERT_TRUE(start(game, large, [](SystemSettings& s) {
            s.stagePresent[1] = 1, s.stageState[1] = 0;  // stage 2 locked
            s.stagePresent[2] = 0, s.stageState[2] = 1;  // stage 3 absent though open
            s.stagePresent[10] = 1, s.stageState[10] = 1;  // stage 11 open, not hovered
            for (int level = 0; level <= 6; ++level) {   // stages 4 to 10 played, best 0 to 6
                s.stagePresent[3 + level] = 1;
                s.stageState[3 + level] = 2;
                s.stageBestLevel[3 + level] = static_cast<uint8_t>(level);
            }
        }));
        check("title", game);

        Application& app = game.app();
        app.requestedScene = 5;
        game.frames(2);
        ASSERT_EQ(app.currentScene, 5);
        const int o = origin(game);
        checkWithPointerAt("stage_selection", game, o + kStageOneX, o + kStageOneY);

        game.click(o + kStageOneX, o + kStageOneY);
        game.frame();
        ASSERT_EQ(app.currentScene, 6);
        // Clicks away from the buttons hurry every line and fade.
        for (int clicks = 0; app.briefing->nextButton.state() == Button::Disabled && clicks < 40; ++clicks)
            game.click(o + 700, o + 300);
        ASSERT_EQ(app.briefing->nextButton.state(), Button::Normal);
        checkWithPointerAt("briefing_typed", game, -10, -10);

        app.requestedScene = 7;
        game.frames(2);
        ASSERT_EQ(app.currentScene, 7);
        check("victory_conditions", game);
    }
}

// Both volumes set and different, a message speed other than the sample's; every explanation.
TEST_F(ScreensGolden, Settings) {
    for (const bool large : {false, true}) {
        GameHarness game;
        ASSERT_TRUE(start(game, large, [](SystemSettings& s) {
            s.messageSpeed = 3;
            s.bgmVolume = 5;
            s.effectVolume = 2;
        }));
        game.click(large ? 800 : 600, large ? 520 : 400);  // the title's settings button
        game.moveTo(-10, -10);
        game.frames(2);
        ASSERT_EQ(game.app().currentScene, 4);
        check("settings", game);
    }
}

// Cells of three stages, saved with and without a clear level (the result mark), one hovered;
// the confirmation over a chosen cell; the save screen with the same cells.
TEST_F(ScreensGolden, LoadAndSaveCells) {
    for (const bool large : {false, true}) {
        GameHarness game;
        ASSERT_TRUE(start(game, large));
        Application& app = game.app();
        game.platform().setLocalTime({2027, 3, 4, 5, 6, 7, 0});
        const struct {
            int stage, slot, level;
        } saves[] = {{1, 1, 6}, {3, 2, 0}, {2, 5, 3}, {3, 9, 0}};  // slot n is cell n - 1
        for (const auto& s : saves) {
            startScenarioStage(app, s.stage);
            ASSERT_TRUE(saveGame(saveBaseName(1, s.slot), SaveStamp{s.level, game.platform().localTime()}, nullptr));
        }
        const int o = origin(game);
        app.requestedScene = 2;
        game.frames(2);
        ASSERT_EQ(app.currentScene, 2);
        checkWithPointerAt("load_cells", game, o + 304 + 250, o + 112 + 60);  // over cell 1
        pointAndClick(game, o + 304 + 144, o + 256 + 64);  // cell 4
        ASSERT_EQ(app.loadScreen->confirmOpen, 1);
        checkWithPointerAt("load_confirmation", game, -10, -10);

        app.currentScene = 1;
        app.requestedScene = 3;
        game.frames(2);
        ASSERT_EQ(app.currentScene, 3);
        checkWithPointerAt("save_cells", game, o + 8 + 250, o + 112 + 60);  // over cell 0
    }
}

// The replay of both sides' tracks with their marks and names and a battle's window; two
// consecutive frames of the text's scroll; the stamps while the picture shakes.
TEST_F(ScreensGolden, Results) {
    for (const bool large : {false, true}) {
        unitTrackLog.clear();
        for (int step = 0; step <= 3; ++step) {
            putTrack(step, 0, 0, 60 + 30 * step, 100 + 10 * step, "第一機動部隊");
            putTrack(step, 1, 2, 400 - 20 * step, 300, "第十六任務部隊");
        }
        putTrack(0, 0, 1, 200, 420, "第二艦隊");  // only at step 0: no segment
        putBattle(2, 150, 140);
        GameHarness game;
        ASSERT_TRUE(start(game, large));
        Application& app = game.app();
        app.settings.scenarioNumber = 1;
        scenarioRecord.stageNumber = 2;
        app.clearLevel = 6;
        app.requestedScene = 8;
        game.frame();
        app.requestedScene = 9;
        game.frames(2);
        ASSERT_EQ(app.currentScene, 9);
        ResultsScreen& screen = *app.results;

        framesUntil(game, [&] { return screen.nextBattleIndex == 1; }, 20);
        ASSERT_EQ(screen.replayStep, 2);
        game.frames(31);  // the battle's window shows from its 31st frame
        check("results_replay_battle", game);

        framesUntil(game, [&] { return screen.state == 1; }, 600);
        ASSERT_EQ(screen.state, 1);
        game.frames(120);
        check("results_text_scroll_0", game);
        game.frame();
        check("results_text_scroll_1", game);

        game.click(400, 400);
        framesUntil(game, [&] { return screen.state == 2; }, 40);
        ASSERT_EQ(screen.state, 2);
        // A stamp arrives every 20 frames and shakes the picture for the next five.
        framesUntil(game, [&] { return screen.stampFrames == 62; }, 200);
        ASSERT_GT(resultShakeFrames, 0);
        check("results_stamps_shaking", game);

        game.frames(100);
        game.click(400, 400);
        framesUntil(game, [&] { return screen.state == 3; }, 80);
        ASSERT_EQ(screen.state, 3);
        checkWithPointerAt("results_save_offer", game, -10, -10);
    }
}
