#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/sound_manager.h"
#include "app/screen_base.h"
#include "app/sprite_sheet.h"
#include "battle/battle_view.h"
#include "support/game_harness.h"
#include "support/image_files.h"

using testing_support::GameHarness;

namespace {

SystemSettings settingsIn(const std::string& bytes) {
    SystemSettings s;
    std::memcpy(&s, bytes.data(), sizeof s);
    return s;
}

// Rewrites the sample settings file through `edit`, starts the game and opens the settings
// from the title menu's button, so that the title is the scene they return to.
void openSettings(GameHarness& game, void (*edit)(SystemSettings&) = nullptr) {
    SystemSettings s = settingsIn(game.folder().readFile("MVSystem.dat"));
    if (edit) edit(s);
    game.folder().writeFile("MVSystem.dat", std::string(reinterpret_cast<const char*>(&s), sizeof s));
    ASSERT_TRUE(game.start());
    game.frame();
    const bool large = s.windowMode == 1;
    game.click(large ? 800 : 600, large ? 520 : 400);  // the title's settings button
    game.frame();
    ASSERT_EQ(game.app().currentScene, 4);
}

// Hover needs a move, so the pointer rests there a frame before the click.
void clickAt(GameHarness& game, int x, int y) {
    game.moveTo(x, y);
    game.frame();
    game.click(x, y);
}

SoundManager& sound(GameHarness& game) { return *game.app().sound; }
// Clicks at (x, y); whether that played the OK click (the output is pulled only by the test, so
// an earlier click would still count as playing: it is stopped first).
bool clickAtSounds(GameHarness& game, int x, int y) {
    SoundManager& s = sound(game);
    s.rewindButtonSound(SoundManager::kClickOk);
    clickAt(game, x, y);
    return s.mixer()->isPlaying(s.clickBuffer(SoundManager::kClickOk));
}

// Centres of the buttons of the 896 x 640 layout.
constexpr int kOkX = 448, kOkY = 608;
constexpr int kSmallX = 431, kLargeX = 729, kSizeY = 134;
constexpr int kMinusX = 376, kPlusX = 784;
constexpr int kSpeedY = 258, kMusicY = 382, kEffectY = 506;

}  // namespace

TEST(SettingsScreen, OkStoresTheEditsWritesTheFileAndReturnsToTheTitle) {
    GameHarness game;
    openSettings(game);  // sample: window 0, speed 2, volumes 7
    auto& app = game.app();
    auto& screen = *app.settingsScreen;
    const std::string before = game.folder().readFile("MVSystem.dat");

    // The size clicked is the one selected, either way round.
    for (const int size : {1, 0, 1}) {
        EXPECT_TRUE(clickAtSounds(game, size ? kLargeX : kSmallX, kSizeY));
        EXPECT_EQ(screen.windowSizeButtons[size].state(), Button::Selected) << size;
        EXPECT_EQ(screen.windowSizeButtons[1 - size].state(), Button::Normal) << size;
        EXPECT_EQ(screen.windowMode, size);
    }
    EXPECT_TRUE(clickAtSounds(game, kPlusX, kSpeedY));
    EXPECT_TRUE(clickAtSounds(game, kMinusX, kMusicY));
    EXPECT_TRUE(clickAtSounds(game, 472 + 24 * 2 + 5, 488 + 10));  // effect bar, third segment
    EXPECT_EQ(screen.windowMode, 1);
    EXPECT_EQ(screen.messageSpeed, 3);
    EXPECT_EQ(screen.musicVolume, 6);
    EXPECT_EQ(screen.effectVolume, 3);
    // Nothing is stored before OK.
    EXPECT_EQ(game.folder().readFile("MVSystem.dat"), before);
    EXPECT_EQ(app.settings.windowMode, 0);
    EXPECT_EQ(app.settings.bgmVolume, 7);

    game.moveTo(kOkX, kOkY);
    game.frame();
    EXPECT_EQ(screen.okButton.state(), Button::Hover);  // lit by the pointer's move onto it
    EXPECT_TRUE(clickAtSounds(game, kOkX, kOkY));
    game.frame();
    EXPECT_EQ(app.currentScene, 1);
    EXPECT_EQ(app.previousScene, 4);
    const std::string after = game.folder().readFile("MVSystem.dat");
    ASSERT_EQ(after.size(), 80u);
    const SystemSettings written = settingsIn(after);
    EXPECT_EQ(written.windowMode, 1);
    EXPECT_EQ(written.messageSpeed, 3);
    EXPECT_EQ(written.bgmVolume, 6);
    EXPECT_EQ(written.effectVolume, 3);
    EXPECT_EQ(after.substr(0, 18), before.substr(0, 18));
    EXPECT_EQ(after.substr(26), before.substr(26));
    EXPECT_EQ(std::memcmp(&app.settings, after.data(), 80), 0);
    // The window keeps its size until the next start.
    EXPECT_EQ(game.platform().windowWidth(), 896);
    EXPECT_EQ(app.largeWindow, 0);
}

// OK goes back to whichever scene opened the settings, not to the title as such; in the
// battle-view test too.
TEST(SettingsScreen, OkReturnsToTheSceneThatOpenedIt) {
    const struct {
        const char* switches;
        int okX, okY;
    } cases[] = {{"", kOkX, kOkY}, {"[System]\nbattleVImageTest=1\n", 100, 30}};
    for (const auto& c : cases) {
        GameHarness game;
        game.folder().writeFile("★debugFile707.txt", c.switches);
        ASSERT_TRUE(game.start());
        game.frame();
        auto& app = game.app();
        app.requestedScene = 5;
        game.frames(2);
        app.requestedScene = 4;
        game.frames(2);
        ASSERT_EQ(app.currentScene, 4);
        clickAt(game, c.okX, c.okY);
        game.frame();
        EXPECT_EQ(app.currentScene, 5) << c.switches;
    }
}

TEST(SettingsScreen, StepsStayInRangeAndBarsMapClicksToSegments) {
    GameHarness game;
    openSettings(game);
    auto& screen = *game.app().settingsScreen;
    struct Case {
        const char* what;
        int32_t SettingsScreen::*field;
        int start, x, y, expected;
    };
    const Case cases[] = {
        {"speed 4 plus", &SettingsScreen::messageSpeed, 4, kPlusX, kSpeedY, 4},
        {"speed 1 minus", &SettingsScreen::messageSpeed, 1, kMinusX, kSpeedY, 1},
        {"speed 3 minus", &SettingsScreen::messageSpeed, 3, kMinusX, kSpeedY, 2},
        {"speed bar start", &SettingsScreen::messageSpeed, 3, 472, 240, 1},
        {"speed bar second segment", &SettingsScreen::messageSpeed, 1, 472 + 54, 276, 2},
        {"speed bar end", &SettingsScreen::messageSpeed, 1, 472 + 215, 260, 4},
        {"below the speed bar", &SettingsScreen::messageSpeed, 1, 500, 277, 1},
        {"right of the speed bar", &SettingsScreen::messageSpeed, 1, 688, 260, 1},
        {"music 9 plus", &SettingsScreen::musicVolume, 9, kPlusX, kMusicY, 9},
        {"music 0 minus", &SettingsScreen::musicVolume, 0, kMinusX, kMusicY, 0},
        {"music bar 5 right", &SettingsScreen::musicVolume, 4, 472 + 5, 370, 1},
        {"music bar 215 right", &SettingsScreen::musicVolume, 4, 472 + 215, 400, 9},
        {"music bar at 688", &SettingsScreen::musicVolume, 4, 688, 370, 4},
        {"above the music bar", &SettingsScreen::musicVolume, 4, 500, 363, 4},
        {"effect 1 minus", &SettingsScreen::effectVolume, 1, kMinusX, kEffectY, 0},
        {"effect 8 plus", &SettingsScreen::effectVolume, 8, kPlusX, kEffectY, 9},
        {"effect bar middle", &SettingsScreen::effectVolume, 1, 472 + 100, 524, 5},
    };
    for (const auto& c : cases) {
        screen.*c.field = c.start;
        clickAt(game, c.x, c.y);
        EXPECT_EQ(screen.*c.field, c.expected) << c.what;
    }
    EXPECT_EQ(game.app().currentScene, 4);
}

TEST(SettingsScreen, VolumesAreHeardAtOnceWhileTheMusicKeepsPlaying) {
    GameHarness game;
    openSettings(game, [](SystemSettings& s) { s.bgmVolume = 1; });
    SoundManager& s = sound(game);
    const plat::Mixer& mixer = *s.mixer();
    EXPECT_EQ(mixer.volume(s.musicBuffer()), SoundManager::volumeForLevel(1));

    clickAt(game, kMinusX, kMusicY);  // 1 -> 0: silence at once
    EXPECT_EQ(mixer.volume(s.musicBuffer()), -10000);
    EXPECT_TRUE(mixer.isPlaying(s.musicBuffer()));
    EXPECT_EQ(s.musicIndex(), 0);
    clickAt(game, 472 + 215, 380);  // music bar end: full
    EXPECT_EQ(mixer.volume(s.musicBuffer()), 0);

    clickAt(game, kMinusX, kEffectY);  // effects 7 -> 6, clicks included
    EXPECT_EQ(mixer.volume(s.clickBuffer(SoundManager::kClickOk)), SoundManager::volumeForLevel(6));
    EXPECT_EQ(mixer.volume(s.effectBuffer(8)), SoundManager::volumeForLevel(6));
    EXPECT_EQ(mixer.volume(s.jingleBuffer(0)), SoundManager::volumeForLevel(6));
    EXPECT_EQ(game.app().settings.bgmVolume, 1);  // stored only by OK
    EXPECT_EQ(game.app().settings.effectVolume, 7);
}

// The title's settings button overlaps where the music plus opens: under the resting pointer
// the plus stays unlit until the pointer moves.
TEST(SettingsScreen, AButtonUnderTheRestingPointerLightsOnlyOnAMove) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    game.frame();
    game.click(750, 400);
    game.frame();
    ASSERT_EQ(game.app().currentScene, 4);
    const Button& plus = game.app().settingsScreen->musicButtons[1];
    for (int frame = 0; frame < 2; ++frame) {
        game.frame();
        EXPECT_EQ(plus.state(), Button::Normal) << frame;
    }
    game.moveTo(751, 400);
    game.frame();
    EXPECT_EQ(plus.state(), Button::Hover);
}

TEST(SettingsScreen, WindowModeFromTheFileMarksItsButtonInEitherLayout) {
    struct Case {
        int16_t fileMode;
        int origin, selected;
    };
    // A mode of 2 opens the large window but not the large layout.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 128, 1}, Case{2, 0, 1}}) {
        GameHarness game;
        static int16_t mode;
        mode = c.fileMode;
        openSettings(game, [](SystemSettings& s) { s.windowMode = mode; });
        auto& screen = *game.app().settingsScreen;
        EXPECT_EQ(screen.originX, c.origin) << c.fileMode;
        EXPECT_EQ(screen.windowSizeButtons[c.selected].state(), Button::Selected) << c.fileMode;
        EXPECT_EQ(screen.windowSizeButtons[1 - c.selected].state(), Button::Normal) << c.fileMode;
        // OK without a change writes the mode back as it was.
        clickAt(game, c.origin + kOkX, c.origin + kOkY);
        EXPECT_EQ(settingsIn(game.folder().readFile("MVSystem.dat")).windowMode, c.fileMode);
    }
}

TEST(SettingsScreen, LargeLayoutPlacesButtonsAndBarsAtTheOrigin) {
    GameHarness game;
    openSettings(game, [](SystemSettings& s) { s.windowMode = 1; });
    auto& screen = *game.app().settingsScreen;
    clickAt(game, 128 + kSmallX, 128 + kSizeY);
    clickAt(game, 128 + 472 + 54 * 3, 128 + 250);
    clickAt(game, 128 + kPlusX, 128 + kMusicY);
    EXPECT_EQ(screen.windowMode, 0);
    EXPECT_EQ(screen.messageSpeed, 4);
    EXPECT_EQ(screen.musicVolume, 8);
    // A click where the small layout's bar is does nothing.
    clickAt(game, 472 + 5, 370);
    EXPECT_EQ(screen.musicVolume, 8);
}

TEST(SettingsScreen, BarsShowTheWorkingValues) {
    for (int16_t mode : {0, 1}) {
        SCOPED_TRACE(mode == 1 ? "1152 x 896" : "896 x 640");
        GameHarness game;
        static int16_t fileMode;
        fileMode = mode;
        openSettings(game, [](SystemSettings& s) { s.windowMode = fileMode, s.messageSpeed = 2, s.bgmVolume = 7, s.effectVolume = 3; });
        const int o = mode == 1 ? 128 : 0;
        game.moveTo(o + 10, o + 10);
        game.frame();
        auto& p = game.platform();
        const auto& sheet = *sharedBackground->texture();
        const uint32_t speedTexel = sheet.texel(5, 432 + 30) & 0xFFFFFFu, volumeTexel = sheet.texel(2, 468 + 32) & 0xFFFFFFu;
        EXPECT_EQ(p.pixel(o + 472 + 54 + 5, o + 240 + 30), speedTexel);
        EXPECT_NE(p.pixel(o + 472 + 108 + 5, o + 240 + 30), speedTexel);
        // Music 7 and effects 3: segment k lit while k is below the value.
        for (int k = 0; k < 9; ++k) {
            EXPECT_EQ(p.pixel(o + 472 + 24 * k + 2, o + 364 + 32) == volumeTexel, k < 7) << "music " << k;
            EXPECT_EQ(p.pixel(o + 472 + 24 * k + 2, o + 488 + 32) == volumeTexel, k < 3) << "effects " << k;
        }
        // A value past the bar from a hand-edited file draws no further than the bar.
        game.app().settingsScreen->musicVolume = 30;
        game.frame();
        EXPECT_EQ(p.pixel(o + 472 + 24 * 8 + 2, o + 364 + 32), volumeTexel);
        EXPECT_NE(p.pixel(o + 472 + 24 * 9 + 2, o + 364 + 32), volumeTexel);
    }
}

// The title plate, bar backgrounds, captions and explanation pieces, each in colours of its
// own in the screen's three pictures, land at their places.
TEST(SettingsScreen, DrawsEachPieceOfItsPicturesAtItsPlace) {
    auto background = [](int, int y) -> uint32_t {
        if (y >= 272 && y < 320) return 0x112233;  // title
        if (y >= 320 && y < 376) return 0x223344;  // speed bar
        if (y >= 376 && y < 432) return 0x334455;  // volume bars
        return 0x010101;
    };
    auto caption = [](int i) { return 0x400000u + 0x100000u * static_cast<uint32_t>(i) + 0x77u; };
    auto piece = [](int k) { return 0x004000u + 0x001000u * static_cast<uint32_t>(k) + 0x990000u; };
    GameHarness game;
    game.folder().writeFile("GRP/KankyoB0.mvg", testing_support::patternPng(1024, 512, background));
    game.folder().writeFile("GRP/KankyoB1.mvg",
                            testing_support::patternPng(1024, 1024, [&](int, int y) { return y >= 672 ? caption((y - 672) / 56) : 0x020202u; }));
    game.folder().writeFile("GRP/envExpString.mvg", testing_support::patternPng(512, 256, [&](int, int y) { return piece(y / 28); }));
    openSettings(game, [](SystemSettings& s) { s.windowMode = 0, s.messageSpeed = 1, s.bgmVolume = 0, s.effectVolume = 0; });
    auto& p = game.platform();
    EXPECT_EQ(p.pixel(320 + 250, 8 + 44), 0x112233u);
    EXPECT_EQ(p.pixel(456 + 3, 230 + 3), 0x223344u);
    EXPECT_EQ(p.pixel(456 + 245, 230 + 52), 0x223344u);
    for (const int y : {354, 478}) {
        EXPECT_EQ(p.pixel(456 + 3, y + 3), 0x334455u) << y;
        EXPECT_EQ(p.pixel(456 + 245, y + 52), 0x334455u) << y;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.pixel(32 + 5, 106 + 124 * i + 3), caption(i)) << "caption " << i;
        EXPECT_EQ(p.pixel(32 + 250, 106 + 124 * i + 55), caption(i)) << "caption " << i;
        // 58 rows tall on a 56-row pitch: its last two rows are the next caption's first.
        EXPECT_EQ(p.pixel(32 + 250, 106 + 124 * i + 57), caption(i + 1)) << "caption " << i;
    }
    for (int j = 0; j < 4; ++j) {
        const int y = 167 + 124 * j;
        EXPECT_EQ(p.pixel(64 + 3, y + 2), piece(2 * j)) << j;
        EXPECT_EQ(p.pixel(64 + 508, y + 27), piece(2 * j)) << j;
        EXPECT_EQ(p.pixel(576 + 3, y + 2), piece(2 * j + 1)) << j;
        EXPECT_EQ(p.pixel(576 + 252, y + 27), piece(2 * j + 1)) << j;
        EXPECT_NE(p.pixel(576 + 260, y + 14), piece(2 * j + 1)) << j;
    }
}

TEST(SettingsScreen, BattleViewTestShowsOnlyItsButtonAndChangesNothing) {
    GameHarness game;
    game.folder().writeFile("★debugFile707.txt", "[System]\nbattleVImageTest=1\n");
    // The test's own button picture, each texel in a colour of its own.
    auto button = [](int x, int y) { return 0x400000u | static_cast<uint32_t>(x) << 8 | static_cast<uint32_t>(y); };
    game.folder().writeFile("GRP/dmy/dmy_btn.bmp", testing_support::patternPng(1024, 256, button));
    openSettings(game);
    auto& app = game.app();
    ASSERT_EQ(app.battleVImageTest, 1);
    auto& screen = *app.settingsScreen;
    const std::string before = game.folder().readFile("MVSystem.dat");

    clickAt(game, kPlusX, kSpeedY);
    clickAt(game, 472 + 5, 370);
    EXPECT_EQ(app.requestedScene, -1);
    EXPECT_EQ(app.settings.messageSpeed, 2);
    EXPECT_EQ(app.settings.bgmVolume, 7);
    ASSERT_NE(screen.okButton.sheet, nullptr);
    EXPECT_EQ(game.platform().pixel(100, 40), button(256 + 100, 40));

    game.moveTo(100, 30);
    game.frame();
    EXPECT_EQ(screen.okButton.state(), Button::Hover);
    EXPECT_FALSE(clickAtSounds(game, 100, 30));  // the test's button, at the top left
    game.frame();
    EXPECT_EQ(app.currentScene, 1);
    EXPECT_EQ(game.folder().readFile("MVSystem.dat"), before);
}

TEST(SettingsScreen, BattleViewTestPlaysTheSwitchFilesClipAndOkReturns) {
    GameHarness game;
    // The sample's full gun-fire clip: the gun fires on frame 10, 90 main frames.
    game.folder().writeFile("★debugFile707.txt", "[System]\nbattleVImageTest=1\nbattleVImageKind=0\nbattleVImageNo=1\n");
    auto background = [](int x, int y) { return 0x800000u | static_cast<uint32_t>(x) << 10 | static_cast<uint32_t>(y); };
    game.folder().writeFile("GRP/battleBG_FF01.mvg", testing_support::patternPng(1024, 1024, background));
    openSettings(game);
    auto& app = game.app();
    auto& screen = *app.settingsScreen;
    ASSERT_NE(screen.battleView, nullptr);
    BattleView& view = *screen.battleView;
    EXPECT_EQ(view.kind, 0);
    EXPECT_EQ(view.record, 1);
    EXPECT_EQ(view.frameCount, 1);  // ticked by the opening frame's update

    sound(game).startCallLog();
    std::vector<std::pair<int, SoundCall>> heard;
    while (view.frameCount < 12) {
        game.frame();
        for (const SoundCall& c : sound(game).takeCalls()) heard.emplace_back(view.frameCount, c);
        if (view.frameCount == 5) {
            // The strip's background band and the ship stand where the clip puts them.
            const auto frame = view.composeFrame();
            ASSERT_GE(frame.sprites.size(), 2u);
            const BattleViewSprite& band = frame.sprites[0];
            EXPECT_EQ(band.sheet, view.cutbackSheet.get());
            const auto& texels = *view.cutbackSheet->texture();
            EXPECT_EQ(game.platform().pixel(16 + 800, 192 + 100), texels.texel(800, band.sourceY + 100) & 0xFFFFFFu);
            EXPECT_EQ(game.platform().pixel(16 + 400, 192 + 200), view.unitSheet->texture()->texel(224, 104) & 0xFFFFFFu);
            // Around the strip the test's battle background, not what the title left there.
            for (const auto& [x, y] : {std::pair{450, 120}, std::pair{8, 300}, std::pair{700, 600}})
                EXPECT_EQ(game.platform().pixel(x, y), background(x, y)) << x << "," << y;
        }
    }
    using Heard = std::vector<std::pair<int, SoundCall>>;
    EXPECT_EQ(heard, (Heard{{10, {SoundCall::PlayEffect, 1}}}));

    // The button back, at the top left: no click sound, the loops silenced.
    clickAt(game, 100, 30);
    game.frame();
    EXPECT_EQ(app.currentScene, 1);
    bool silenced = false;
    for (const SoundCall& c : sound(game).takeCalls()) {
        EXPECT_NE(c.op, SoundCall::PlayClick);
        silenced = silenced || c.op == SoundCall::StopAllEffects;
    }
    EXPECT_TRUE(silenced);

    // Back in: the same view, the clip from its start again.
    game.click(600, 400);
    game.frame();
    ASSERT_EQ(app.currentScene, 4);
    EXPECT_EQ(screen.battleView.get(), &view);
    EXPECT_EQ(view.frameCount, 1);
}
