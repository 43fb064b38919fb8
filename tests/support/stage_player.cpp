/*
 * Scripted player input for whole stages, built on GameHarness's moveTo, click and frame. Each
 * step clicks a button or a screen point and then asserts the scene number Application reports, so
 * a fatal gtest failure stops at the first screen that did not come up. Map play reads the global
 * mapMode on every step and either clicks a message away, clicks the battle skip button or runs a
 * frame.
 */
#include "support/stage_player.h"

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/system_message_box.h"
#include "campaign/campaign_map_scene.h"
#include "campaign/map_modes.h"
#include "screens/briefing_screen.h"
#include "screens/load_screen.h"
#include "screens/main_menu_screen.h"
#include "screens/results_screen.h"
#include "screens/save_screen.h"
#include "screens/scenario_select_screen.h"
#include "screens/victory_conditions_screen.h"
#include "state/game_state.h"
#include "state/map_state.h"
#include "support/map_messages.h"

namespace testing_support {

namespace {
constexpr int kSkipX = 752 + 72, kSkipY = 16;  // the battle view's skip button
constexpr int kOffScreen = -10;

// The middle of cell `slot` of a save or load screen.
void clickSlot(GameHarness& game, const SaveSlotScreen& screen, int slot) {
    // Cells lie in a grid three wide. Slot 4 gives column 4 % 3 = 1 and row 4 / 3 = 1, so the
    // click lands at originX + 304 + kSlotWidth / 2, originY + 256 + kSlotHeight / 2.
    constexpr int kSlotX[3] = {8, 304, 600}, kSlotY[3] = {112, 256, 400};
    pointAndClick(game, screen.originX + kSlotX[slot % 3] + SaveSlotScreen::kSlotWidth / 2,
                  screen.originY + kSlotY[slot / 3] + SaveSlotScreen::kSlotHeight / 2);
    game.frame();
}
}  // namespace

void pointAndClick(GameHarness& game, int x, int y) {
    game.moveTo(x, y);
    game.frame();
    game.click(x, y);
}

void clickButton(GameHarness& game, const Button& b) {
    // The button's centre in screen coordinates is the screen origin, plus the button's offset,
    // plus half its layout size.
    pointAndClick(game, b.originX + b.x + b.layout->width / 2, b.originY + b.y + b.layout->height / 2);
    game.frame();
}

void openStageFromTitle(GameHarness& game, int stage) {
    Application& app = game.app();
    ASSERT_EQ(app.currentScene, 1);
    clickButton(game, app.mainMenu->buttons[MainMenuScreen::kNewGame]);
    ASSERT_EQ(app.currentScene, 5);
    clickButton(game, app.scenarioSelect->stageButtons[stage - 1]);
    ASSERT_EQ(app.currentScene, 6) << "stage " << stage << " did not open";
    // Each click at (700, 300) advances the briefing until its next button is enabled. The cap of
    // 60 clicks ends the loop if that never happens, and the scene assert after the next click
    // then fails.
    for (int clicks = 0; app.briefing->nextButton.state() == Button::Disabled && clicks < 60; ++clicks)
        game.click(700, 300);
    clickButton(game, app.briefing->nextButton);
    ASSERT_EQ(app.currentScene, 7);
    clickButton(game, app.victoryConditions->startButton);
    // The pointer is parked off screen at (-10, -10) so it rests over no control while the opening
    // messages are read.
    game.moveTo(kOffScreen, kOffScreen);
    game.frame();
    ASSERT_EQ(app.currentScene, 8);
    clickThroughMessages(game);
    ASSERT_EQ(mapMode, kModeFreeMap);
}

void runClockAtTopSpeed(GameHarness& game) {
    CampaignMapScene& map = *game.app().campaignMap;
    clickButton(game, map.bar.speedButtons[2]);
    ASSERT_EQ(game.app().settings.gameSpeed, 2);
    clickButton(game, map.bar.clockButton);
    ASSERT_EQ(clockRunning, 1);
    game.moveTo(kOffScreen, kOffScreen);
}

namespace {
// One step of play on the map: a message read or a frame of the clock; battles are left to the caller.
void readOrRunFrame(GameHarness& game) {
    if (mapMode == kModeEventOnScreen || mapMode == kModeReportOnScreen || mapMode == kModeAnnouncementOnScreen) {
        game.click(kMessageClickX, kMessageClickY);
        game.moveTo(kOffScreen, kOffScreen);
    } else {
        game.frame();
    }
}
}  // namespace

StagePlay playOnToResults(GameHarness& game, int frameLimit, const std::function<void(int)>& everyFrame) {
    Application& app = game.app();
    StagePlay play;
    // The loop ends at frameLimit or as soon as currentScene is no longer 8. frames counts every
    // step, battle steps included, so battleFrames never exceeds frames.
    for (; play.frames < frameLimit && app.currentScene == 8; ++play.frames) {
        if (everyFrame) everyFrame(play.frames);
        if (mapMode == kModeBattle) {
            ++play.battleFrames;
            game.click(kSkipX, kSkipY);
        } else {
            readOrRunFrame(game);
        }
    }
    return play;
}

int playOnToFirstBattle(GameHarness& game, int frameLimit) {
    int frames = 0;
    // This stops before touching a battle, so the caller finds it still on screen; it returns 0
    // when one already shows.
    for (; frames < frameLimit && game.app().currentScene == 8 && mapMode != kModeBattle; ++frames)
        readOrRunFrame(game);
    return frames;
}

void saveWarReportInto(GameHarness& game, int slot) {
    Application& app = game.app();
    ASSERT_EQ(app.currentScene, 9);
    ResultsScreen& results = *app.results;
    for (int frames = 0; results.state != 3 && frames < 3000; ++frames) {
        // It clicks only once the fade has finished at fadeCount 0 and otherwise runs a frame;
        // 3000 steps bound the wait.
        if (results.fadeCount == 0) game.click(kMessageClickX, kMessageClickY);
        else game.frame();
    }
    ASSERT_EQ(results.state, 3) << "the save offer";
    clickButton(game, systemMessageBox.yesButton);
    ASSERT_EQ(app.currentScene, 3);
    clickSlot(game, *app.saveScreen, slot);
    ASSERT_EQ(app.saveScreen->confirmOpen, 1);
    clickButton(game, app.saveScreen->yesButton);
    // A nonzero stage number in the slot's header shows that the write reached the cell.
    ASSERT_NE(app.saveScreen->headers[slot].scenario.stageNumber, 0) << "the saved cell shows its stage";
    clickButton(game, app.saveScreen->returnButton);
    ASSERT_EQ(app.currentScene, 1);
}

void openLoadScreen(GameHarness& game) {
    ASSERT_EQ(game.app().currentScene, 1);
    clickButton(game, game.app().mainMenu->buttons[MainMenuScreen::kLoad]);
    ASSERT_EQ(game.app().currentScene, 2);
}

void loadFromSlot(GameHarness& game, int slot) {
    Application& app = game.app();
    ASSERT_EQ(app.currentScene, 2);
    clickSlot(game, *app.loadScreen, slot);
    ASSERT_EQ(app.loadScreen->confirmOpen, 1);
    clickButton(game, app.loadScreen->yesButton);
    // No scene is asserted here, so the caller checks where the load led. One frame runs with the
    // pointer off screen.
    game.moveTo(kOffScreen, kOffScreen);
    game.frame();
}

}  // namespace testing_support
