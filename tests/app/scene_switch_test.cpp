#include <gtest/gtest.h>

#include "support/game_harness.h"

using testing_support::GameHarness;

#include "app/sound_manager.h"

namespace {
// Scene 8 stays a stand-in here: its steps are counted and can act as a screen would. The
// title's open step shows itself by starting music 0 when it comes from scene 8.
void enter(GameHarness& game, int scene) {
    game.app().requestedScene = scene;
    game.frame();  // switches at the end of this frame
}
bool titleMusicPlaying(Application& app) {
    return app.sound->musicIndex() == 0 && app.sound->mixer()->isPlaying(app.sound->musicBuffer());
}
}  // namespace

TEST(SceneSwitch, FirstFrameOpensTheTitle) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    auto& app = game.app();
    EXPECT_EQ(app.currentScene, 1);
    EXPECT_EQ(app.requestedScene, 1);
    EXPECT_EQ(app.previousScene, -1);
    game.frame();
    EXPECT_NE(app.mainMenu->buttons[0].layout, nullptr);  // its open step ran
    EXPECT_EQ(app.requestedScene, -1);
    enter(game, 8);
    EXPECT_EQ(app.campaignMap->opens, 0);
    game.frames(2);
    EXPECT_EQ(app.campaignMap->opens, 1);
    EXPECT_EQ(app.campaignMap->updates, 2);
}

TEST(SceneSwitch, RequestInAnUpdateTakesEffectOnTheNextFrame) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    auto& app = game.app();
    enter(game, 8);
    game.frame();
    app.sound->stopBgm();
    app.campaignMap->onUpdate = [&] { app.requestedScene = 1; };
    const int drawsBefore = game.platform().framesPresented();
    game.frame();
    EXPECT_EQ(game.platform().framesPresented(), drawsBefore + 1);  // scene 8 still drew this frame
    EXPECT_EQ(app.currentScene, 1);
    EXPECT_EQ(app.previousScene, 8);
    EXPECT_FALSE(titleMusicPlaying(app));  // the title has not opened yet
    app.campaignMap->onUpdate = nullptr;
    game.frame();
    EXPECT_TRUE(titleMusicPlaying(app));
    EXPECT_EQ(app.campaignMap->updates, 2);
}

TEST(SceneSwitch, SelfRequestOpensNothingAndTheLastRequestWins) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    auto& app = game.app();
    enter(game, 8);
    game.frame();
    app.campaignMap->onUpdate = [&] { app.requestedScene = 8; };
    game.frames(2);
    EXPECT_EQ(app.campaignMap->opens, 1);
    EXPECT_EQ(app.requestedScene, -1);
    app.sound->stopBgm();
    app.campaignMap->onUpdate = [&] {
        app.requestedScene = 2;
        app.requestedScene = 1;
    };
    game.frame();
    app.campaignMap->onUpdate = nullptr;
    game.frame();
    EXPECT_EQ(app.currentScene, 1);
    EXPECT_EQ(app.previousScene, 8);
    EXPECT_TRUE(titleMusicPlaying(app));
}

TEST(SceneSwitch, LostDeviceSleepsAndAResettableOneIsReset) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    enter(game, 8);
    game.frame();
    auto& p = game.platform();
    p.setDeviceState(plat::DeviceState::Lost);
    uint32_t before = p.milliseconds();
    game.frame();
    EXPECT_GE(p.milliseconds() - before, 50u);
    EXPECT_EQ(game.app().campaignMap->updates, 2);  // the scene still runs
    p.setDeviceState(plat::DeviceState::NotReset);
    game.frame();
    EXPECT_EQ(p.resetCount(), 1);
    EXPECT_EQ(p.deviceState(), plat::DeviceState::Ok);
}


namespace {
bool musicPlaying(Application& app) { return app.sound->mixer()->isPlaying(app.sound->musicBuffer()); }
}  // namespace

TEST(SceneSwitch, OpenStepsStartTheMusicOfTheSceneTable) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    auto& app = game.app();
    game.frame();
    EXPECT_EQ(app.sound->musicIndex(), 0);  // first frame: title music
    EXPECT_TRUE(musicPlaying(app));

    struct Case {
        int from, to, music;  // music -1: the open step starts none
    };
    const Case cases[] = {
        {3, 1, 0}, {5, 1, 0}, {8, 1, 0}, {9, 1, 0}, {2, 1, -1}, {4, 1, -1}, {6, 1, -1}, {7, 1, -1},
        {1, 5, 1}, {6, 5, -1}, {1, 9, 6}, {5, 9, 6}, {1, 2, -1}, {1, 4, -1},
    };
    for (const auto& c : cases) {
        app.sound->stopBgm();
        app.currentScene = c.from;
        app.requestedScene = -1;
        app.requestedScene = c.to;  // as if the scene `from` asked in its update
        game.frame();                // switch at the end of the frame
        game.frame();                // the new scene opens
        ASSERT_EQ(app.currentScene, c.to);
        if (c.music < 0) {
            EXPECT_FALSE(musicPlaying(app)) << c.from << "->" << c.to;
        } else {
            EXPECT_TRUE(musicPlaying(app)) << c.from << "->" << c.to;
            EXPECT_EQ(app.sound->musicIndex(), c.music) << c.from << "->" << c.to;
        }
    }
}

#include "app/debug_log.h"
#include "platform/sjis.h"

TEST(ApplicationStart, LoadsTheMasterTablesAndTheDebugSwitch) {
    GameHarness game;
    game.folder().writeFile("★debugFile707.txt", "[System]\nwarResultDispTest=1\nbattleVImageTest=0\n");
    ASSERT_TRUE(game.start());
    auto& app = game.app();
    EXPECT_EQ(app.characters.size(), 44u);  // through the reports' speakers 42 and 43
    EXPECT_EQ(app.warshipSpecs.size(), 15u);
    EXPECT_EQ(app.aircraftSpecs.size(), 14u);
    EXPECT_EQ(app.rates.dayPercent, 100);
    EXPECT_EQ(app.debugMode, 1);
    EXPECT_EQ(app.warResultDispTest, 1);
    EXPECT_EQ(app.battleVImageTest, 0);
    ASSERT_NE(app.debugLog, nullptr);
    EXPECT_TRUE(app.debugLog->write("x"));
    EXPECT_TRUE(game.folder().exists("★debugLog.txt"));
}

TEST(ApplicationStart, WithoutTheSwitchFileNoLogIsWritten) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    EXPECT_EQ(game.app().debugMode, 0);
    EXPECT_TRUE(game.app().debugLog->write("x"));
    EXPECT_FALSE(game.folder().exists("★debugLog.txt"));
}
