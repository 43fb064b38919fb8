// The map's system menu on sample stage 1: the log, save, load, quit and close.
#include <gtest/gtest.h>

#include "app/sound_manager.h"
#include "app/system_message_box.h"
#include "campaign/map_orders_support.h"
#include "panels/log_window.h"
#include "panels/message_window.h"
#include "platform/sjis.h"
#include "screens/victory_conditions_screen.h"

namespace {

using map_test::MapGame;

// The menu button opens the system menu from the free map, and openMenu checks for that mode.
constexpr int kMenuButtonX = 40, kMenuButtonY = 40;
// Entry k of the menu, 128 by 32 at (64, 64 + 32 k).
int entryY(int k) { return 64 + 32 * k + 16; }
// The horizontal centre of the 128-pixel-wide entries.
constexpr int kEntryX = 64 + 64;
// Menu entries listed in order from top to bottom. The values are the k passed to entryY, so
// adding or moving an entry shifts every one below it.
enum { kVictory, kLog, kSave, kLoad, kSettings, kQuit, kClose };

// True while the mixer is still playing the click buffer for that kind. Callers rewind the buffers
// first so that only the sounds of the click under test count.
bool clickPlaying(MapGame& g, int click) { return g.app().sound->mixer()->isPlaying(g.app().sound->clickBuffer(click)); }

// Every click in these tests goes through a rest at the point first, and then the press.
void pointAndClick(MapGame& g, int x, int y) {
    g.restAt(x, y);
    g.game.click(x, y);
}
void openMenu(MapGame& g) {
    pointAndClick(g, kMenuButtonX, kMenuButtonY);
    // An ASSERT inside a void helper returns from the helper only, so the calling test carries on
    // after a failure here.
    ASSERT_EQ(mapMode, kModeSystemMenu);
}
// The entry's own sound only: the menu button's is stopped first.
void choose(MapGame& g, int entry) {
    openMenu(g);
    // Both buttons are rewound, so a later clickPlaying check sees only the sound made by the
    // entry.
    for (int click : {SoundManager::kClickOk, SoundManager::kClickCancel}) g.app().sound->rewindButtonSound(click);
    pointAndClick(g, kEntryX, entryY(entry));
}
// The first cell of the save and load screens, then yes.
void pickFirstSlotAndConfirm(MapGame& g) {
    // The centre of the first slot cell on both the save and the load screen.
    pointAndClick(g, 8 + 144, 112 + 64);
    // The yes button of the confirmation that follows the slot pick.
    pointAndClick(g, 280 + 80, 336 + 15);
}

TEST(SystemMenu, TheLogOpensWithTheEntriesOfThatMomentAndItsCloseButtonReturnsToTheMap) {
    MapGame g;
    ASSERT_TRUE(g.started);
    ASSERT_EQ(messageLog.size(), 2u) << "the two opening messages";
    choose(g, kLog);
    EXPECT_EQ(mapMode, kModeMessageLog);
    EXPECT_TRUE(clickPlaying(g, SoundManager::kClickOk));
    // The window holds the two entries that were in the log when it opened.
    EXPECT_EQ(g.map().logWindow->entryCount, 2);
    messageLog.clear();
    g.game.frame();
    // Clearing the log and running a frame leaves the count unchanged, so the window keeps its own
    // entries and does not read the live log.
    EXPECT_EQ(g.map().logWindow->entryCount, 2) << "a copy";
    // The log window's close button, 256 by 48 at (320, 584).
    pointAndClick(g, 320 + 128, 584 + 24);
    EXPECT_EQ(mapMode, kModeFreeMap);
}

TEST(SystemMenu, TheVictoryConditionsEntryOpensThemWithTheButtonSound) {
    MapGame g;
    ASSERT_TRUE(g.started);
    VictoryConditionsScreen& screen = *g.app().victoryConditions;
    screen.inMap = 0;  // as the briefing before the stage leaves it
    openMenu(g);
    g.app().sound->rewindButtonSound(SoundManager::kClickOk);
    pointAndClick(g, kEntryX, entryY(kVictory));
    EXPECT_EQ(mapMode, kModeVictoryConditions);
    EXPECT_TRUE(clickPlaying(g, SoundManager::kClickOk));
    // Opened for the map: its back button returns to the free map, not to the scene before.
    EXPECT_EQ(screen.inMap, 1);
    pointAndClick(g, 448 + 128, 584 + 24);
    EXPECT_EQ(mapMode, kModeFreeMap);
    // One more frame shows that the back button stayed in the map scene (8) and did not go back to
    // an earlier scene.
    g.game.frame();
    EXPECT_EQ(g.app().currentScene, 8);
}

TEST(SystemMenu, RightClickClosesSilentlyAndCloseWithTheCancelSound) {
    MapGame g;
    ASSERT_TRUE(g.started);
    openMenu(g);
    // Every entry, on the frames after the one that opened the menu too.
    for (int frame = 0; frame < 2; ++frame) {
        g.restAt(600, 500);
        // Each system menu button must be drawn on both frames, including the frame after the one
        // that opened the menu.
        for (const Button& item : g.map().menus.systemMenuItems) EXPECT_TRUE(map_test::showsButton(g, item)) << frame;
    }
    SoundManager& sound = *g.app().sound;
    for (int click : {SoundManager::kClickOk, SoundManager::kClickCancel}) sound.rewindButtonSound(click);
    // A right-button press and release over two frames closes the menu, and neither click sound
    // plays.
    g.game.platform().setButton(1, true);
    g.game.frame();
    g.game.platform().setButton(1, false);
    g.game.frame();
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_FALSE(clickPlaying(g, SoundManager::kClickOk));
    EXPECT_FALSE(clickPlaying(g, SoundManager::kClickCancel));
    choose(g, kClose);
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_TRUE(clickPlaying(g, SoundManager::kClickCancel));
    EXPECT_FALSE(clickPlaying(g, SoundManager::kClickOk));
}

TEST(SystemMenu, SettingsSwitchesSceneAndLeavesTheModeToTheMapsNextOpening) {
    MapGame g;
    ASSERT_TRUE(g.started);
    choose(g, kSettings);
    EXPECT_TRUE(clickPlaying(g, SoundManager::kClickOk));
    EXPECT_FALSE(clickPlaying(g, SoundManager::kClickCancel));
    // Scene 4 is entered at once, while mapMode stays on the system menu until the map scene opens
    // again and resets it.
    EXPECT_EQ(g.app().currentScene, 4);
    EXPECT_EQ(mapMode, kModeSystemMenu);
    // A message speed chosen there types the map's next messages.
    const int16_t speed = g.app().settings.messageSpeed == 3 ? 2 : 3;
    g.app().settings.messageSpeed = speed;
    // Going back to the map by request takes two frames before currentScene reads 8.
    g.app().requestedScene = 8;
    g.game.frames(2);
    ASSERT_EQ(g.app().currentScene, 8);
    EXPECT_EQ(mapMode, kModeFreeMap);
    // Message speed 3 types one character per frame and speed 2 types one every two frames. This
    // holds only if the map reads the setting when it reopens.
    EXPECT_EQ(g.map().messageWindow->framesPerCharacter, speed == 3 ? 1 : 2);
}

TEST(SystemMenu, ASaveWritesItsSlotAndALoadComesBackToTheFreeMapWithTheClockStoppedAndNoOldBattles) {
    MapGame g;
    ASSERT_TRUE(g.started);
    choose(g, kSave);
    ASSERT_EQ(mapMode, kModeSave);
    EXPECT_TRUE(clickPlaying(g, SoundManager::kClickOk));
    const int16_t savedDay = gameTime.day;
    pickFirstSlotAndConfirm(g);
    // The first slot is written as sav1001.sav under SAV in the game folder.
    EXPECT_TRUE(g.game.folder().exists("SAV/sav1001.sav"));
    EXPECT_EQ(mapMode, kModeSave) << "the screen stays to show the slot";
    pointAndClick(g, 320 + 128, 584 + 24);
    EXPECT_EQ(mapMode, kModeFreeMap);

    // The game moves on, a battle is waiting: the load puts the saved game back without it.
    gameTime.day = static_cast<int16_t>(savedDay + 1);
    clockRunning = 1;
    g.map().refreshClockButton();
    choose(g, kLoad);
    ASSERT_EQ(mapMode, kModeLoad);
    EXPECT_TRUE(clickPlaying(g, SoundManager::kClickOk));
    // A contact between the two sides' first fleets stands in for a battle waiting to be fought,
    // which the load must drop.
    g.map().contacts = {ContactRecord{{0, kKindFleet, 0}, {1, kKindFleet, 0}, 0}};
    pickFirstSlotAndConfirm(g);
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_EQ(gameTime.day, savedDay);
    EXPECT_EQ(clockRunning, 0);
    // The clock button blinks once the load stops the clock.
    EXPECT_EQ(g.map().bar.clockButton.state(), Button::Blink01);
    EXPECT_TRUE(g.map().contacts.empty());
    // Resting afterwards shows that nothing left over from the load screen leaves the free map.
    g.restAt(-10, -10);
    EXPECT_EQ(mapMode, kModeFreeMap);
}

TEST(SystemMenu, QuitAsksFirstThenNoReturnsToTheMapAndYesGoesToTheTitle) {
    MapGame g;
    ASSERT_TRUE(g.started);
    choose(g, kQuit);
    EXPECT_EQ(mapMode, kModeQuitConfirmation);
    EXPECT_TRUE(clickPlaying(g, SoundManager::kClickOk));
    EXPECT_GE(systemMessageBox.boxX, 0);
    EXPECT_EQ(systemMessageBox.lineCount, 2);
    EXPECT_EQ(systemMessageBox.buttonSet, 0);
    EXPECT_EQ(std::string(systemMessageBox.lines[0]), plat::sj("ゲームを終了してメインメニューに戻ります"));
    EXPECT_EQ(std::string(systemMessageBox.lines[1]), plat::sj("よろしいですか？"));
    g.restAt(-10, -10);
    EXPECT_TRUE(map_test::showsButton(g, g.map().menus.systemMenuItems[0])) << "the menu stays under the box";
    // Two lines: the buttons stand 32 pixels below the box's top row of text.
    const int buttonsY = systemMessageBox.boxY + 32 + 56 + 16;
    // No, at boxX + 256, centred 80 pixels in. It closes the box with the cancel sound and keeps
    // the map scene.
    pointAndClick(g, systemMessageBox.boxX + 256 + 80, buttonsY);
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_TRUE(clickPlaying(g, SoundManager::kClickCancel));
    EXPECT_EQ(g.app().currentScene, 8);

    choose(g, kQuit);
    g.app().sound->rewindButtonSound(SoundManager::kClickOk);
    // Yes, at boxX + 96. It plays the OK sound and switches to scene 1.
    pointAndClick(g, systemMessageBox.boxX + 96 + 80, buttonsY);
    EXPECT_TRUE(clickPlaying(g, SoundManager::kClickOk));
    EXPECT_EQ(g.app().currentScene, 1);
}

}  // namespace
