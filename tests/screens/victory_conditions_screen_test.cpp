#include <gtest/gtest.h>

#include "state/map_state.h"

#include <cstring>
#include <filesystem>
#include <tuple>
#include <utility>
#include <vector>

#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "platform/png_write.h"
#include "screens/victory_conditions_screen.h"
#include "state/game_state.h"
#include "support/game_harness.h"
#include "support/image_files.h"

using testing_support::GameHarness;

namespace {

void startInMode(GameHarness& game, int16_t mode) {
    std::string bytes = game.folder().readFile("MVSystem.dat");
    std::memcpy(bytes.data() + 18, &mode, sizeof mode);
    game.folder().writeFile("MVSystem.dat", bytes);
    ASSERT_TRUE(game.start());
    game.frame();
}

// Starts stage 1 from the stage selection, which leads to the briefing (scene 6); the briefing
// then asks for the victory conditions as its own next step would.
void reachFromBriefing(GameHarness& game, int origin) {
    auto& app = game.app();
    app.requestedScene = 5;
    game.frames(2);
    game.click(origin + 32 + 100, origin + 108 + 30);  // stage 1
    game.frame();
    ASSERT_EQ(app.currentScene, 6);
    app.requestedScene = 7;
    game.frames(2);
    ASSERT_EQ(app.currentScene, 7);
    ASSERT_EQ(app.previousScene, 6);
}

bool clickSounds(GameHarness& game, int click, int x, int y) {
    SoundManager& s = *game.app().sound;
    s.rewindButtonSound(click);
    game.moveTo(x, y);
    game.frame();
    game.click(x, y);
    return s.mixer()->isPlaying(s.clickBuffer(click));
}

// What the background sheet shows at (sourceX, sourceY), as the frame's RGB.
uint32_t backgroundTexel(int sourceX, int sourceY) { return sharedBackground->texture()->texel(sourceX, sourceY) & 0xFFFFFFu; }

}  // namespace

TEST(VictoryConditions, PictureNameJoinsScenarioAndStage) {
    EXPECT_EQ(victoryPictureName(1, 5), "GRP\\Victo105.mvg");
    EXPECT_EQ(victoryPictureName(2, 12), "GRP\\Victo212.mvg");
    EXPECT_EQ(victoryPictureName(0, 5), "GRP\\Victo  5.mvg");  // right-aligned in three places
}

TEST(VictoryConditions, AfterTheBriefingStartOpensTheMapAndBackReturns) {
    for (int16_t mode : {0, 1}) {
        GameHarness game;
        startInMode(game, mode);
        const int o = mode == 1 ? 128 : 0;
        reachFromBriefing(game, o);
        auto& app = game.app();
        auto& screen = *app.victoryConditions;
        EXPECT_EQ(screen.inMap, 0);
        EXPECT_EQ(screen.originX, o);

        // The sample stage's picture fills its place; both buttons and the title are drawn.
        game.moveTo(o + 450, o + 300);
        game.frame();
        auto& p = game.platform();
        EXPECT_EQ(p.pixel(o + 128 + 300, o + 128 + 250), 0x203048u) << mode;
        EXPECT_EQ(p.pixel(o + 192 + 20, o + 584 + 40), backgroundTexel(20, 128 + 40)) << mode;
        EXPECT_EQ(p.pixel(o + 448 + 20, o + 584 + 40), backgroundTexel(20, 272 + 40)) << mode;
        EXPECT_EQ(p.pixel(o + 320 + 20, o + 8 + 40), backgroundTexel(20, 416 + 40)) << mode;

        // Each button lights as the pointer moves onto it.
        for (Button* b : {&screen.backButton, &screen.startButton}) {
            game.moveTo(b->originX + b->x + 128, b->originY + b->y + 24);
            game.frame();
            EXPECT_EQ(b->state(), Button::Hover) << mode;
        }
        EXPECT_TRUE(clickSounds(game, SoundManager::kClickCancel, o + 448 + 128, o + 584 + 24));
        game.frame();
        EXPECT_EQ(app.currentScene, 6) << mode;

        app.requestedScene = 7;
        game.frames(2);
        mapMode = -1;
        EXPECT_TRUE(clickSounds(game, SoundManager::kClickOk, o + 192 + 128, o + 584 + 24));
        game.frame();
        EXPECT_EQ(app.currentScene, 8) << mode;
        EXPECT_EQ(app.previousScene, 7) << mode;
        // The map's open step ran, and its first update began the stage's opening messages.
        EXPECT_EQ(mapMode, kModeShowEvent) << mode;
        EXPECT_NE(app.campaignMap->bar.systemMenuButton.layout, nullptr) << mode;
    }
}

// Back goes to whichever scene came before, not to the briefing as such.
TEST(VictoryConditions, BackReturnsToTheSceneItCameFrom) {
    GameHarness game;
    startInMode(game, 0);
    auto& app = game.app();
    scenarioRecord.stageNumber = 1;
    app.requestedScene = 7;
    game.frames(2);
    ASSERT_EQ(app.previousScene, 1);
    EXPECT_TRUE(clickSounds(game, SoundManager::kClickCancel, 448 + 128, 584 + 24));
    EXPECT_EQ(app.requestedScene, 1);
}

TEST(VictoryConditions, ShowsThePictureOfTheScenarioAndStage) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    game.frame();
    const std::vector<uint32_t> pixels(1024 * 512, 0xFF5A7D3Cu);
    ASSERT_TRUE(plat::writePngFile(game.folder().freshPath("GRP/Victo212.mvg"), pixels.data(), 1024, 512, false));
    // A background whose nine frame tiles are plain colours, the middle one 0x123456.
    std::vector<uint32_t> background(1024 * 1024, 0xFF000000u);
    for (int tile = 0; tile < 9; ++tile) {
        const int tx = tile < 8 ? tile * 64 : 0, ty = tile < 8 ? 0 : 64;
        for (int y = ty; y < ty + 64; ++y)
            for (int x = tx; x < tx + 64; ++x) background[static_cast<size_t>(y * 1024 + x)] = tile == 4 ? 0xFF123456u : 0xFF100000u * static_cast<uint32_t>(tile + 1);
    }
    ASSERT_TRUE(plat::writePngFile(game.folder().freshPath("GRP/VictorB0.mvg"), background.data(), 1024, 1024, false));
    game.app().settings.scenarioNumber = 2;
    scenarioRecord.stageNumber = 12;
    game.app().requestedScene = 7;
    game.frames(2);
    // The picture fills 640 by 384 from (128, 128), the frame's middle tile around it.
    auto& p = game.platform();
    for (const auto& [x, y, picture] : {std::tuple{128 + 600, 128 + 350, true}, std::tuple{130, 130, true},
                                        std::tuple{765, 509, true}, std::tuple{124, 200, false},
                                        std::tuple{300, 124, false}, std::tuple{771, 200, false},
                                        std::tuple{300, 515, false}})
        EXPECT_EQ(p.pixel(x, y), picture ? 0x5A7D3Cu : 0x123456u) << x << "," << y;

    // A stage without a picture leaves its place to the frame's middle tile.
    scenarioRecord.stageNumber = 11;
    game.app().requestedScene = 1;
    game.frame();
    game.app().requestedScene = 7;
    game.frames(2);
    EXPECT_EQ(game.platform().pixel(128 + 600, 128 + 350), 0x123456u);
}

// Every texel of the stage picture and of the background in a colour of its own; the frame's
// nine tiles see-through, so that the background drawn under them shows.
TEST(VictoryConditions, ThePictureAndTheBackgroundShowFromTheirTopLeftCorners) {
    auto stage = [](int x, int y) { return 0x400000u | static_cast<uint32_t>(x) << 11 | static_cast<uint32_t>(y); };
    auto background = [](int x, int y) { return 0x800000u | static_cast<uint32_t>(x) << 11 | static_cast<uint32_t>(y); };
    for (int16_t mode : {0, 1}) {
        SCOPED_TRACE(mode == 1 ? "1152 x 896" : "896 x 640");
        GameHarness game;
        game.folder().writeFile("GRP/Victo101.mvg", testing_support::patternPng(1024, 512, stage));
        std::vector<uint32_t> pixels(1024 * 1024);
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x)
                pixels[static_cast<size_t>(y * 1024 + x)] = (y < 64 && x < 512) || (y < 128 && x < 64) ? 0u : 0xFF000000u | background(x, y);
        game.folder().writeFile("GRP/VictorB0.mvg", testing_support::asString(testing_support::pngFile(pixels, 1024, 1024)));
        startInMode(game, mode);
        scenarioRecord.stageNumber = 1;
        game.app().requestedScene = 7;
        game.frames(2);
        ASSERT_EQ(game.app().currentScene, 7);
        const int o = mode == 1 ? 128 : 0;
        auto& p = game.platform();
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{639, 383}, std::pair{300, 200}})
            EXPECT_EQ(p.pixel(o + 128 + x, o + 128 + y), stage(x, y)) << x << "," << y;
        for (const auto& [x, y] : {std::pair{100, 100}, std::pair{800, 560}, std::pair{700, 80}})
            EXPECT_EQ(p.pixel(o + x, o + y), background(x, y)) << x << "," << y;
    }
}

TEST(VictoryConditions, OnTheMapOnlyBackIsShownAndNoSceneChanges) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    game.frame();
    auto& app = game.app();
    scenarioRecord.stageNumber = 1;
    app.requestedScene = 8;
    game.frames(2);
    ASSERT_EQ(app.currentScene, 8);
    // The map's system menu opens the screen as its mode; the map runs it after reading the mouse.
    auto& screen = *app.victoryConditions;
    screen.open();
    mapMode = kModeVictoryConditions;
    game.frame();
    EXPECT_EQ(screen.inMap, 1);

    EXPECT_FALSE(clickSounds(game, SoundManager::kClickOk, 192 + 128, 584 + 24));  // where start would be
    EXPECT_TRUE(clickSounds(game, SoundManager::kClickCancel, 448 + 128, 584 + 24));
    game.frame();
    EXPECT_EQ(app.requestedScene, -1);
    EXPECT_EQ(app.currentScene, 8);

    screen.draw();
    auto& p = game.platform();
    // Back keeps the cell of its click, the third of its row: once back has ended the map's mode
    // the screen no longer runs, so its buttons are no longer updated.
    EXPECT_EQ(p.pixel(448 + 20, 584 + 40), backgroundTexel(512 + 20, 272 + 40));
    EXPECT_NE(p.pixel(192 + 20, 584 + 40), backgroundTexel(20, 128 + 40));
    EXPECT_EQ(mapMode, kModeFreeMap) << "back ends the map's mode";

    // The next visit, from the title, is the title's: start shows and opens the map.
    app.requestedScene = 1;
    game.frames(2);
    app.requestedScene = 7;
    game.frames(2);
    ASSERT_EQ(app.currentScene, 7);
    EXPECT_EQ(screen.inMap, 0);
    EXPECT_TRUE(clickSounds(game, SoundManager::kClickOk, 192 + 128, 584 + 24));
    EXPECT_EQ(app.requestedScene, 8);
}
