#include <gtest/gtest.h>

#include "support/game_harness.h"

using testing_support::GameHarness;

TEST(SceneSwitch, FirstFrameOpensTheTitle) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    auto& app = game.app();
    EXPECT_EQ(app.currentScene, 1);
    EXPECT_EQ(app.requestedScene, 1);
    EXPECT_EQ(app.previousScene, -1);
    game.frame();
    EXPECT_EQ(app.mainMenu->opens, 1);
    EXPECT_EQ(app.requestedScene, -1);
    game.frame();
    EXPECT_EQ(app.mainMenu->opens, 1);
    EXPECT_EQ(app.mainMenu->updates, 2);
}

TEST(SceneSwitch, RequestInAnUpdateTakesEffectOnTheNextFrame) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    auto& app = game.app();
    game.frame();
    app.mainMenu->onUpdate = [&] { app.requestedScene = 5; };
    game.frame();
    EXPECT_EQ(app.currentScene, 5);
    EXPECT_EQ(app.previousScene, 1);
    EXPECT_EQ(app.scenarioSelect->opens, 0);  // the title still drew this frame
    app.mainMenu->onUpdate = nullptr;
    game.frame();
    EXPECT_EQ(app.scenarioSelect->opens, 1);
    EXPECT_EQ(app.scenarioSelect->updates, 1);
}

TEST(SceneSwitch, SelfRequestOpensNothingAndTheLastRequestWins) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    auto& app = game.app();
    game.frame();
    app.mainMenu->onUpdate = [&] { app.requestedScene = 1; };
    game.frames(2);
    EXPECT_EQ(app.mainMenu->opens, 1);
    EXPECT_EQ(app.requestedScene, -1);
    app.mainMenu->onUpdate = [&] {
        app.requestedScene = 2;
        app.requestedScene = 4;
    };
    game.frame();
    app.mainMenu->onUpdate = nullptr;
    game.frame();
    EXPECT_EQ(app.currentScene, 4);
    EXPECT_EQ(app.settingsScreen->opens, 1);
    EXPECT_EQ(app.loadScreen->opens, 0);
}

TEST(SceneSwitch, LostDeviceSleepsAndAResettableOneIsReset) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    game.frame();
    auto& p = game.platform();
    p.setDeviceState(plat::DeviceState::Lost);
    uint32_t before = p.milliseconds();
    game.frame();
    EXPECT_GE(p.milliseconds() - before, 50u);
    EXPECT_EQ(game.app().mainMenu->updates, 2);  // the scene still runs
    p.setDeviceState(plat::DeviceState::NotReset);
    game.frame();
    EXPECT_EQ(p.resetCount(), 1);
    EXPECT_EQ(p.deviceState(), plat::DeviceState::Ok);
}
