#include <gtest/gtest.h>

#include "support/game_harness.h"

using testing_support::GameHarness;

#include "app/graphics_device.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "platform/files.h"
#include "state/game_state.h"
#include "state/map_state.h"

namespace {
// The title's open step shows itself by starting music 0 when it comes from scene 8; the
// map's open step shows itself by setting up its buttons, its update by forgetting the hovered
// unit.
void enter(GameHarness& game, int scene) {
    game.app().requestedScene = scene;
    game.frame();  // switches at the end of this frame
}
bool mapOpened(Application& app) { return app.campaignMap->bar.systemMenuButton.layout != nullptr; }
// The victory conditions' start button, which asks for scene 8 in the screen's update.
constexpr int kStartX = 192 + 128, kStartY = 584 + 24;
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
    EXPECT_FALSE(mapOpened(app));
    app.campaignMap->hoverUnitIndex = 5;
    game.platform().forgetCursorsSet();
    game.frames(2);
    EXPECT_TRUE(mapOpened(app));
    EXPECT_EQ(app.campaignMap->hoverUnitIndex, -1);  // its update ran
    // The map's open step shows the wait cursor while it loads, then the arrow.
    const auto& cursors = game.platform().cursorsSet();
    ASSERT_GE(cursors.size(), 2u);
    EXPECT_EQ(cursors[0], app.waitCursor);
    EXPECT_EQ(cursors[1], app.arrowCursor);
}

TEST(SceneSwitch, RequestInAnUpdateTakesEffectOnTheNextFrame) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    auto& app = game.app();
    enter(game, 7);
    game.frame();
    app.sound->stopBgm();
    game.moveTo(kStartX, kStartY);
    game.frame();
    const int drawsBefore = game.platform().framesPresented();
    game.click(kStartX, kStartY);  // the release frame asks for scene 8
    EXPECT_EQ(game.platform().framesPresented(), drawsBefore + 2);  // scene 7 still drew that frame
    EXPECT_EQ(app.currentScene, 8);
    EXPECT_EQ(app.previousScene, 7);
    EXPECT_FALSE(mapOpened(app));  // the map has not opened yet
    EXPECT_FALSE(app.sound->mixer()->isPlaying(app.sound->musicBuffer()));
    game.frame();
    EXPECT_TRUE(mapOpened(app));
    EXPECT_TRUE(app.sound->mixer()->isPlaying(app.sound->musicBuffer()));
}

TEST(SceneSwitch, SelfRequestOpensNothing) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    auto& app = game.app();
    enter(game, 7);
    game.frame();  // the screen opens outside the map, with its start button
    enter(game, 8);
    game.frame();
    // The map's victory-conditions mode runs the screen's update, whose start button asks for
    // the scene that is current.
    mapMode = kModeVictoryConditions;
    app.campaignMap->bar.systemMenuButton.layout = nullptr;
    game.moveTo(kStartX, kStartY);
    game.frame();
    game.click(kStartX, kStartY);
    game.frame();
    EXPECT_EQ(app.requestedScene, -1);
    EXPECT_EQ(app.currentScene, 8);
    EXPECT_FALSE(mapOpened(app));  // no open step ran
    EXPECT_EQ(mapMode, kModeVictoryConditions);
}

TEST(SceneSwitch, LostDeviceSleepsAndAResettableOneIsReset) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    auto& app = game.app();
    enter(game, 9);
    game.frame();  // the results screen opened with its render targets
    ASSERT_GT(app.graphics->liveDefaultPoolTextures(), 0);
    enter(game, 8);
    game.frame();
    auto& p = game.platform();
    // The frame itself sleeps only while the device is lost, 50 ms each frame.
    const std::pair<plat::DeviceState, uint32_t> frames[] = {
        {plat::DeviceState::Ok, 0}, {plat::DeviceState::Lost, 50}, {plat::DeviceState::Lost, 50}};
    for (const auto& [state, pause] : frames) {
        p.setDeviceState(state);
        app.campaignMap->hoverUnitIndex = 5;
        const uint32_t before = p.milliseconds();
        app.runFrame();
        EXPECT_EQ(p.milliseconds() - before, pause);
        EXPECT_EQ(app.campaignMap->hoverUnitIndex, -1);  // the scene still runs
    }
    EXPECT_EQ(p.resetCount(), 0);
    p.setDeviceState(plat::DeviceState::NotReset);
    const uint32_t before = p.milliseconds();
    app.runFrame();
    EXPECT_EQ(p.milliseconds() - before, 0u);
    EXPECT_EQ(p.resetCount(), 1);
    EXPECT_EQ(p.deviceState(), plat::DeviceState::Ok);
    // The results screen let its render targets go before the reset and, outside its own
    // scene, does not load them again.
    EXPECT_EQ(app.graphics->liveDefaultPoolTextures(), 0);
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
        {1, 5, 1}, {6, 5, -1}, {4, 5, -1}, {1, 9, 6}, {5, 9, 6}, {1, 2, -1}, {1, 4, -1},
        // The map starts its time-of-day music (night, with no stage's clock set) only from 7 and 2.
        {7, 8, 3}, {2, 8, 3}, {3, 8, -1}, {4, 8, -1}, {6, 8, -1}, {9, 8, -1},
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
#include "support/game_files.h"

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

TEST(ApplicationStart, CursorsAreTheSystemOnesAndTheirFiles) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    auto& app = game.app();
    auto& p = game.platform();
    EXPECT_EQ(app.arrowCursor, p.systemCursor(plat::SystemCursor::Arrow));
    EXPECT_EQ(app.waitCursor, p.systemCursor(plat::SystemCursor::Wait));
    EXPECT_EQ(p.currentCursor(), app.arrowCursor);
    // The sample hand and cross differ in shape and hot spot, so each names its file.
    const std::pair<plat::CursorId, const char*> files[] = {{app.handCursor, "GRP\\HandCursor.cur"},
                                                            {app.crossCursor, "GRP\\CrossCursor.cur"}};
    for (const auto& [id, path] : files) {
        SCOPED_TRACE(path);
        const plat::CursorImage* loaded = p.fileCursorImage(id);
        ASSERT_NE(loaded, nullptr);
        auto bytes = testing_support::readGameFile(path);
        ASSERT_TRUE(bytes);
        auto expected = plat::parseCursorFile(*bytes);
        ASSERT_TRUE(expected);
        EXPECT_EQ(loaded->hotX, expected->hotX);
        EXPECT_EQ(loaded->hotY, expected->hotY);
        EXPECT_EQ(loaded->argb, expected->argb);
    }
    EXPECT_NE(p.fileCursorImage(app.handCursor)->argb, p.fileCursorImage(app.crossCursor)->argb);
    EXPECT_EQ(p.liveFileCursors(), 2);
    // Leaving the game destroys the two file cursors.
    app.requestedScene = 10;
    game.frame();
    game.frame();
    EXPECT_FALSE(game.frame());
    EXPECT_EQ(p.liveFileCursors(), 0);
}

TEST(ApplicationStart, SharedSheetsHoldTheirOwnFiles) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    auto& app = game.app();
    const std::pair<SpriteSheet*, const char*> sheets[] = {{app.numberSheet0.get(), "GRP\\Number00.mvg"},
                                                           {app.numberSheet1.get(), "GRP\\Number01.mvg"},
                                                           {app.dialogSheet.get(), "GRP\\Dialog01.mvg"},
                                                           {app.buttonSheet.get(), "GRP\\Botan00.mvg"},
                                                           {app.systemMessageSheet.get(), "GRP\\Sysmesse.mvg"}};
    auto texels = [](const SpriteSheet& s) {
        const auto& t = *s.texture();
        return std::vector<uint32_t>(t.texels(), t.texels() + static_cast<size_t>(t.width()) * t.height());
    };
    std::vector<std::vector<uint32_t>> seen;
    for (const auto& [sheet, path] : sheets) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(sheet && sheet->texture());
        SpriteSheet fromFile(app.graphics.get(), path, kUsageNone, kPoolManaged);
        ASSERT_TRUE(fromFile.texture());
        EXPECT_EQ(texels(*sheet), texels(fromFile));
        for (const auto& other : seen) EXPECT_NE(texels(*sheet), other);  // the sample pictures differ
        seen.push_back(texels(*sheet));
    }
}

TEST(ApplicationForwarding, ProgressValuesAreSetReadAndResetForAStageStart) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    auto& app = game.app();
    app.setFrameCounter(11);
    app.setElapsedMinutes(22);
    app.setDamagePoints(33);
    app.setDateEventHold(44);
    app.setAreaHoldCount(55);
    app.setObjectiveAchieved(1);
    app.setPlayTime(6, 7, 8);
    int16_t h = 0, m = 0, sec = 0;
    app.getPlayTime(h, m, sec);
    EXPECT_EQ((std::vector<int>{app.getFrameCounter(), app.getElapsedMinutes(), campaignProgress.damagePoints,
                                app.getDateEventHold(), app.getAreaHoldCount(), app.getObjectiveAchieved(), h, m, sec}),
              (std::vector<int>{11, 22, 33, 44, 55, 1, 6, 7, 8}));
    // A stage start: everything 0, but the area hold count -1 (not counting).
    app.resetCampaignProgress();
    app.getPlayTime(h, m, sec);
    EXPECT_EQ((std::vector<int>{app.getFrameCounter(), app.getElapsedMinutes(), campaignProgress.damagePoints,
                                app.getDateEventHold(), app.getAreaHoldCount(), app.getObjectiveAchieved(), h, m, sec}),
              (std::vector<int>{0, 0, 0, 0, -1, 0, 0, 0, 0}));
}

// The switch file's presence counts in the current folder, its keys in the program's folder.
TEST(ApplicationStart, DebugKeysComeFromTheProgramsFolderAndTheSwitchFromTheCurrentOne) {
    const std::string& name = plat::sj("★debugFile707.txt");
    {
        GameHarness game;
        testing_support::TempFolder programFolder(testing_support::TempFolder::Content::Empty);
        programFolder.writeFile(name, "[System]\nbattleVImageTest=-3\nwarResultDispTest=0\n");
        game.platform().setProgramFolder(programFolder.str());
        std::filesystem::current_path(game.folder().path());  // a new folder is made current
        ASSERT_TRUE(game.start());
        EXPECT_EQ(game.app().debugMode, 0);
        EXPECT_EQ(game.app().battleVImageTest, 1);  // any non-zero value
        EXPECT_EQ(game.app().warResultDispTest, 0);
    }
    {
        GameHarness game;
        testing_support::TempFolder programFolder(testing_support::TempFolder::Content::Empty);
        game.folder().writeFile(name, "[System]\nbattleVImageTest=1\nwarResultDispTest=1\n");
        game.platform().setProgramFolder(programFolder.str());
        std::filesystem::current_path(game.folder().path());  // a new folder is made current
        ASSERT_TRUE(game.start());
        EXPECT_EQ(game.app().debugMode, 1);
        EXPECT_EQ(game.app().battleVImageTest, 0);
        EXPECT_EQ(game.app().warResultDispTest, 0);
    }
}
