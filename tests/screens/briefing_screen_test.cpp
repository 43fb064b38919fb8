#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "screens/briefing_screen.h"
#include "state/game_state.h"
#include "support/game_harness.h"
#include "support/image_files.h"
#include "support/script_support.h"

using testing_support::GameHarness;
using testing_support::scriptBytes;
using testing_support::scriptCommand;
using testing_support::scriptLine;
using testing_support::textCellInked;

namespace {

constexpr int kNextX = 192, kBackX = 448, kButtonY = 584;  // 256 by 48 each

bool clickPlaying(SoundManager& s, int click) { return s.mixer()->isPlaying(s.clickBuffer(click)); }
uint32_t backgroundTexel(int x, int y) { return sharedBackground->texture()->texel(x, y) & 0xFFFFFFu; }

// Starts a game in window mode `mode` and chooses stage 1, so the next frame opens its briefing.
void chooseStageOne(GameHarness& game, int16_t mode) {
    std::string bytes = game.folder().readFile("MVSystem.dat");
    SystemSettings s;
    std::memcpy(&s, bytes.data(), sizeof s);
    s.windowMode = mode;
    game.folder().writeFile("MVSystem.dat", std::string(reinterpret_cast<const char*>(&s), sizeof s));
    ASSERT_TRUE(game.start());
    game.frame();
    game.app().requestedScene = 5;
    game.frames(2);
    const int o = mode == 1 ? 128 : 0;
    game.moveTo(o + 132, o + 138);
    game.frame();
    game.click(o + 132, o + 138);
    ASSERT_EQ(game.app().currentScene, 6);
}

void enterBriefing(GameHarness& game, int16_t mode = 0) {
    chooseStageOne(game, mode);
    game.frame();
}

}  // namespace

TEST(Briefing, TheSampleScriptPlaysThroughThenNextGoesOnToTheVictoryConditions) {
    GameHarness game;
    enterBriefing(game);
    auto& b = *game.app().briefing;
    auto& p = game.platform();
    EXPECT_EQ(b.originX, 0);
    EXPECT_EQ(b.nextButton.state(), Button::Disabled);
    EXPECT_EQ(p.pixel(kBackX + 10, kButtonY + 10), backgroundTexel(10, 272 + 10));  // back, normal cell
    EXPECT_NE(p.pixel(kNextX + 10, kButtonY + 10), backgroundTexel(10, 128 + 10));  // next not shown
    EXPECT_EQ(p.pixel(320 + 10, 8 + 10), backgroundTexel(10, 416 + 10));             // title plate

    // Clicks away from the buttons hurry every line and fade and answer every wait.
    int clicks = 0;
    while (b.nextButton.state() == Button::Disabled && clicks < 40) {
        game.click(700, 300);
        ++clicks;
    }
    ASSERT_EQ(b.nextButton.state(), Button::Normal);
    EXPECT_EQ(game.app().requestedScene, -1);
    EXPECT_EQ(p.pixel(kNextX + 10, kButtonY + 10), backgroundTexel(10, 128 + 10));
    // Both of the stage's pictures were found; the second lies over the first, opaque now.
    ScriptPlayer& player = b.scriptPlayer;
    ASSERT_TRUE(player.previousPicture && player.previousPicture->texture());
    ASSERT_TRUE(player.currentPicture && player.currentPicture->texture());
    EXPECT_EQ(p.pixel(32 + 200, 64 + 300), player.currentPicture->texture()->texel(200, 300) & 0xFFFFFFu);
    // The last line typed after the clear is the only text left.
    EXPECT_TRUE(textCellInked(*player.textTexture, 0, 0));
    EXPECT_FALSE(textCellInked(*player.textTexture, 0, 1));

    game.moveTo(kNextX + 100, kButtonY + 20);
    game.frame();
    EXPECT_EQ(b.nextButton.state(), Button::Hover);  // lit by the pointer's move onto it
    game.app().sound->rewindButtonSound(SoundManager::kClickOk);  // the stage's choice played it
    game.click(kNextX + 100, kButtonY + 20);
    EXPECT_TRUE(clickPlaying(*game.app().sound, SoundManager::kClickOk));
    EXPECT_EQ(game.app().currentScene, 7);

    // The victory conditions' back button lies where the briefing's does: the briefing opens
    // again under the resting pointer with its back button unlit until the pointer moves, and
    // its script from the start.
    game.frame();
    game.moveTo(kBackX + 100, kButtonY + 20);
    game.frame();
    game.click(kBackX + 100, kButtonY + 20);
    ASSERT_EQ(game.app().currentScene, 6);
    for (int frame = 0; frame < 2; ++frame) {
        game.frame();
        EXPECT_EQ(b.backButton.state(), Button::Normal) << frame;
        EXPECT_EQ(p.pixel(kBackX + 10, kButtonY + 10), backgroundTexel(10, 272 + 10)) << frame;
    }
    EXPECT_EQ(b.nextButton.state(), Button::Disabled);
    game.moveTo(kBackX + 101, kButtonY + 20);
    game.frame();
    EXPECT_EQ(b.backButton.state(), Button::Hover);
}

TEST(Briefing, BackReturnsToTheStageSelectionAndChoosingAgainRestartsTheScript) {
    GameHarness game;
    enterBriefing(game);
    auto& b = *game.app().briefing;
    game.frames(25);  // past the first picture's fade
    EXPECT_GT(b.scriptPlayer.commandIndex, 1);

    game.moveTo(kBackX + 100, kButtonY + 20);
    game.frame();
    EXPECT_EQ(b.backButton.state(), Button::Hover);
    game.click(kBackX + 100, kButtonY + 20);
    EXPECT_TRUE(clickPlaying(*game.app().sound, SoundManager::kClickCancel));
    EXPECT_EQ(game.app().currentScene, 5);
    // The stage selection opens with the resting pointer on its own back button, which stays
    // unlit until the pointer moves.
    const Button& selectBack = game.app().scenarioSelect->backButton;
    for (int frame = 0; frame < 2; ++frame) {
        game.frame();
        EXPECT_EQ(selectBack.state(), Button::Normal) << frame;
        EXPECT_EQ(game.platform().pixel(320 + 5, 584 + 5), backgroundTexel(5, 128 + 5)) << frame;
    }

    game.moveTo(132, 138);
    game.frame();
    game.click(132, 138);
    game.frame();
    EXPECT_EQ(game.app().currentScene, 6);
    EXPECT_EQ(b.scriptPlayer.commandIndex, 1);  // the first command started in this frame
    EXPECT_EQ(b.nextButton.state(), Button::Disabled);
}

TEST(Briefing, WithoutAScriptNextShowsAtOnceOverAnEmptyTextArea) {
    GameHarness game;
    std::filesystem::remove(game.folder().path() / "DAT/SCEN/Script101.dat");
    enterBriefing(game);
    auto& b = *game.app().briefing;
    EXPECT_EQ(b.nextButton.state(), Button::Normal);
    EXPECT_EQ(game.platform().pixel(kNextX + 10, kButtonY + 10), backgroundTexel(10, 128 + 10));
    // The frame's middle tile shows through the blank text texture.
    constexpr int x = 480 + 37, y = 76 + 17;
    EXPECT_EQ(game.platform().pixel(x, y), backgroundTexel(4 * 64 + x % 64, y % 64));
    EXPECT_EQ(b.scriptPlayer.currentPicture, nullptr);
}

// The frame, the buttons and the title plate come from the briefing's own picture, each 48-pixel
// band below the frame tiles and each 256-pixel column in a colour of its own. The buttons' cells
// lie in a column: next's from y 128, back's from 272, the hovered one 48 below the normal one.
TEST(Briefing, DrawsFromItsOwnPicture) {
    constexpr uint32_t frame = 0x102030;
    auto band = [](int x, int y) {
        return y < 128 ? frame : 0x400000u | static_cast<uint32_t>((y - 128) / 48) << 8 | static_cast<uint32_t>(x / 256);
    };
    GameHarness game;
    game.folder().writeFile("GRP/SenkyoB0.mvg", testing_support::patternPng(1024, 512, band));
    std::filesystem::remove(game.folder().path() / "DAT/SCEN/Script101.dat");  // next shows at once
    enterBriefing(game);
    auto& p = game.platform();
    EXPECT_EQ(p.pixel(10, 10), frame);
    EXPECT_EQ(p.pixel(880, 630), frame);
    EXPECT_EQ(p.pixel(320 + 240, 8 + 40), band(240, 416 + 40));
    const struct {
        int hoverX;
        uint32_t next, back;
    } cases[] = {{100, band(240, 128 + 40), band(240, 272 + 40)},
                 {kNextX + 100, band(240, 176 + 40), band(240, 272 + 40)},
                 {kBackX + 100, band(240, 128 + 40), band(240, 320 + 40)}};
    for (const auto& c : cases) {
        game.moveTo(c.hoverX, kButtonY + 20);
        game.frame();
        EXPECT_EQ(p.pixel(kNextX + 240, kButtonY + 40), c.next) << c.hoverX;
        EXPECT_EQ(p.pixel(kBackX + 240, kButtonY + 40), c.back) << c.hoverX;
    }
}

// The script's number is the scenario's hundreds and the stage: scenario 2, stage 3 plays
// Script203, not Script302.
TEST(Briefing, PlaysTheScriptOfTheScenarioAndStage) {
    GameHarness game;
    game.folder().writeFile("DAT/SCEN/Script203.dat", scriptBytes({scriptLine("一二三"), scriptCommand(3), scriptCommand(5)}));
    ASSERT_TRUE(game.start());
    game.frame();
    auto& app = game.app();
    app.settings.scenarioNumber = 2;
    scenarioRecord.stageNumber = 3;
    app.requestedScene = 6;
    game.frames(5);
    ASSERT_EQ(app.currentScene, 6);
    auto& b = *app.briefing;
    EXPECT_EQ(b.nextButton.state(), Button::Disabled);
    EXPECT_TRUE(textCellInked(*b.scriptPlayer.textTexture, 2, 0));
}

TEST(Briefing, TheClickThatEndsTheScriptShowsNextWithoutPressingIt) {
    // In the large layout, where a fifteen-character line and its click mark fit on screen.
    GameHarness game;
    game.folder().writeFile("DAT/SCEN/Script101.dat",
                            scriptBytes({scriptLine("一二三四五六七八九十一二三四五"), scriptCommand(3), scriptCommand(5)}));
    auto icon = [](int x, int y) { return 0x00C000u | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y); };
    game.folder().writeFile("GRP/ClickBottan.mvg", testing_support::patternPng(32, 32, icon));
    enterBriefing(game, 1);
    auto& b = *game.app().briefing;
    auto& p = game.platform();
    constexpr int o = 128;
    EXPECT_EQ(b.originX, o);
    EXPECT_EQ(b.scriptPlayer.originY, o);
    EXPECT_EQ(p.pixel(o + 10, o + 10), backgroundTexel(10, 10));  // the frame's top-left tile
    EXPECT_EQ(p.pixel(o + kBackX + 10, o + kButtonY + 10), backgroundTexel(10, 272 + 10));
    EXPECT_EQ(p.pixel(o + 320 + 10, o + 8 + 10), backgroundTexel(10, 416 + 10));

    game.frames(15);
    ASSERT_EQ(b.scriptPlayer.state, ScriptPlayer::WaitingForClick);
    // The click mark just after the last character: x 480 + 30 x 14 + 14, on the first line.
    for (const int x : {0, 12, 24}) EXPECT_EQ(p.pixel(o + 914 + x, o + 76 + 12), icon(x, 12)) << x;
    EXPECT_NE(p.pixel(o + 914 + 25, o + 76 + 12), icon(25, 12));
    // The fifteenth character shows whole, 14 x 28 pixels on.
    const TexturePtr& text = b.scriptPlayer.textTexture->texture();
    int inked = 0;
    for (int y = 0; y < 37; ++y)
        for (int x = 14 * 28; x < 15 * 28; ++x)
            if (text->texel(x, y) >> 24 == 0xFF) {
                ++inked;
                EXPECT_EQ(p.pixel(o + 480 + x, o + 76 + y), text->texel(x, y) & 0xFFFFFFu) << x << "," << y;
            }
    EXPECT_GT(inked, 0);

    // Press, then move over the hidden next button and release there: a move with the release
    // would hover and press an enabled button in one update.
    p.setButton(0, true);
    game.frame();
    game.moveTo(o + kNextX + 100, o + kButtonY + 20);
    p.setButton(0, false);
    game.frame();
    EXPECT_EQ(b.nextButton.state(), Button::Normal);
    EXPECT_EQ(p.pixel(o + kNextX + 10, o + kButtonY + 10), backgroundTexel(10, 128 + 10));  // shown in that frame
    // Under the resting pointer the next button stays unlit on the frames after.
    for (int frame = 0; frame < 2; ++frame) {
        game.frame();
        EXPECT_EQ(b.nextButton.state(), Button::Normal) << frame;
        EXPECT_EQ(p.pixel(o + kNextX + 10, o + kButtonY + 10), backgroundTexel(10, 128 + 10)) << frame;
    }
    EXPECT_EQ(game.app().currentScene, 6);
    EXPECT_NE(p.pixel(o + 914 + 12, o + 76 + 12), icon(12, 12));  // no longer waiting
}

TEST(Briefing, ADeviceResetReloadsTheTextTextureAndTypingGoesOn) {
    GameHarness game;
    game.folder().writeFile("DAT/SCEN/Script101.dat", scriptBytes({scriptLine("一二三四五六"), scriptCommand(5)}));
    enterBriefing(game);
    auto& player = game.app().briefing->scriptPlayer;
    auto& p = game.platform();
    game.frame();
    ASSERT_TRUE(textCellInked(*player.textTexture, 0, 0));

    p.setDeviceState(plat::DeviceState::NotReset);
    game.frame();
    EXPECT_EQ(p.resetCount(), 1);
    EXPECT_EQ(p.deviceState(), plat::DeviceState::Ok);
    ASSERT_NE(player.textTexture->texture(), nullptr);
    EXPECT_FALSE(textCellInked(*player.textTexture, 0, 0));  // typed before the reset: lost
    EXPECT_TRUE(textCellInked(*player.textTexture, 1, 0));
    game.frames(4);
    EXPECT_TRUE(textCellInked(*player.textTexture, 5, 0));
    EXPECT_EQ(game.app().briefing->nextButton.state(), Button::Normal);

    // Reset in another scene: the texture stays released until the briefing opens again.
    game.moveTo(kBackX + 100, kButtonY + 20);
    game.frame();
    game.click(kBackX + 100, kButtonY + 20);
    ASSERT_EQ(game.app().currentScene, 5);
    p.setDeviceState(plat::DeviceState::NotReset);
    game.frame();
    EXPECT_EQ(p.resetCount(), 2);
    EXPECT_EQ(p.deviceState(), plat::DeviceState::Ok);
    EXPECT_EQ(player.textTexture->texture(), nullptr);
    game.moveTo(132, 138);
    game.frame();
    game.click(132, 138);
    game.frame();
    ASSERT_EQ(game.app().currentScene, 6);
    EXPECT_NE(player.textTexture->texture(), nullptr);
}
