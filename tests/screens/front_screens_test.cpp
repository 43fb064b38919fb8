#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/button_layout.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "state/game_state.h"
#include "app/screen_base.h"
#include "support/game_harness.h"
#include "support/image_files.h"

using testing_support::GameHarness;

namespace {
bool clickPlaying(SoundManager& s, int click) { return s.mixer()->isPlaying(s.clickBuffer(click)); }

// Starts a game whose settings have been changed by `edit`, in window mode `mode`.
void startWith(GameHarness& game, int16_t mode, void (*edit)(SystemSettings&) = nullptr) {
    std::string bytes = game.folder().readFile("MVSystem.dat");
    SystemSettings s;
    std::memcpy(&s, bytes.data(), sizeof s);
    s.windowMode = mode;
    if (edit) edit(s);
    game.folder().writeFile("MVSystem.dat", std::string(reinterpret_cast<const char*>(&s), sizeof s));
    ASSERT_TRUE(game.start());
    game.frame();
}

// Moves onto (x, y) for a frame (hover needs a move), then clicks there.
void clickAt(GameHarness& game, int x, int y) {
    game.moveTo(x, y);
    game.frame();
    game.click(x, y);
}
}  // namespace

TEST(TitleMenu, ShowsItsButtonsInBothLayouts) {
    for (int16_t mode : {0, 1}) {
        GameHarness game;
        startWith(game, mode);
        auto& menu = *game.app().mainMenu;
        const int x = mode ? 768 : 544, y0 = mode ? 304 : 240, step = mode ? 96 : 72;
        auto& p = game.platform();
        ASSERT_NE(menu.buttons[0].sheet, nullptr);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(menu.buttons[i].x, x);
            EXPECT_EQ(menu.buttons[i].y, y0 + step * i);
            EXPECT_EQ(menu.buttons[i].originX, 0);
            // The normal cell of each button is on screen where its row puts it.
            EXPECT_EQ(p.pixel(x + 10, y0 + step * i + 10), menu.buttons[i].sheet->texture()->texel(10, 56 * i + 10) & 0xFFFFFFu)
                << "mode " << mode << " button " << i;
        }
        if (mode == 1) {
            // The right strip of the large picture, right of the buttons: its upper 512 rows
            // from the strip's left column, the lower 384 from its right one.
            const auto& strip = *sharedBackground2->texture();
            for (const int y : {10, 500})
                EXPECT_EQ(p.pixel(1024 + 120, y), strip.texel(120, y) & 0xFFFFFFu) << y;
            for (const int y : {10, 380})
                EXPECT_EQ(p.pixel(1024 + 120, 512 + y), strip.texel(128 + 120, y) & 0xFFFFFFu) << y;
        }
    }
}

// Each layout's title pictures and the button cells, each texel in a colour of its own (the
// file in the top bits, the texel's place below), so that a probe names the file and the place
// it came from.
TEST(TitleMenu, EachLayoutDrawsItsOwnPictures) {
    auto cell = [](int x, int y) { return 0x200000u * static_cast<uint32_t>(y / 56 + 1) + 0x40u * static_cast<uint32_t>(x / 320 + 1) + 0x0Au; };
    auto texel = [](uint32_t file) {
        return [file](int x, int y) { return file << 22 | static_cast<uint32_t>(x) << 11 | static_cast<uint32_t>(y); };
    };
    const auto small = texel(1), big = texel(2), strip = texel(3);
    for (int16_t mode : {0, 1}) {
        SCOPED_TRACE(mode == 1 ? "1152 x 896" : "896 x 640");
        GameHarness game;
        auto& folder = game.folder();
        folder.writeFile("GRP/Menu00.mvg", testing_support::patternPng(1024, 1024, small));
        folder.writeFile("GRP/BigMenu00.mvg", testing_support::patternPng(1024, 1024, big));
        folder.writeFile("GRP/BigMenu01.mvg", testing_support::patternPng(256, 512, strip));
        folder.writeFile("GRP/Menu01.mvg", testing_support::patternPng(1024, 256, cell));
        startWith(game, mode);
        auto& p = game.platform();
        const auto title = mode ? big : small;
        for (const auto& [x, y] : {std::pair{100, 100}, std::pair{3, 630}, std::pair{mode ? 1000 : 880, mode ? 880 : 630}})
            EXPECT_EQ(p.pixel(x, y), title(x, y)) << x << "," << y;
        if (mode == 1) {
            // The strip's left column beside the upper 512 rows, its right column below them.
            for (const int y : {0, 100, 511}) EXPECT_EQ(p.pixel(1024 + 100, y), strip(100, y)) << y;
            for (const int y : {512, 700, 895}) EXPECT_EQ(p.pixel(1024 + 100, y), strip(128 + 100, y - 512)) << y;
        }
        const int x = mode ? 768 : 544, y0 = mode ? 304 : 240, step = mode ? 96 : 72;
        // Every frame draws the buttons again over the title picture, not only the first.
        for (const int frame : {1, 3}) {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(p.pixel(x + 300, y0 + step * i + 50), cell(0, 56 * i)) << "button " << i << ", frame " << frame;
            game.frames(2);
        }
    }
}

// Every button asks for its scene with the OK click, except quit, which is silent.
TEST(TitleMenu, EachButtonAsksForItsScene) {
    const struct {
        int y, scene;
        bool click;
    } cases[] = {{240, 5, true}, {312, 2, true}, {384, 4, true}, {456, 10, false}};
    for (const auto& c : cases) {
        GameHarness game;
        startWith(game, 0);
        clickAt(game, 544 + 300, c.y + 50);
        EXPECT_EQ(game.app().requestedScene, c.scene);
        EXPECT_EQ(clickPlaying(*game.app().sound, SoundManager::kClickOk), c.click) << c.scene;
    }
}

// Coming back to the menu, every button starts in its normal cell: the one clicked to leave,
// still under the unmoved mouse, and quit, left hovered when the scene changed without it.
TEST(TitleMenu, EveryButtonIsNormalAgainWhenTheMenuOpens) {
    auto cell = [](int x, int y) { return 0x200000u * static_cast<uint32_t>(y / 56 + 1) + 0x40u * static_cast<uint32_t>(x / 320 + 1) + 0x0Au; };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        GameHarness game;
        game.folder().writeFile("GRP/Menu01.mvg", testing_support::patternPng(1024, 256, cell));
        startWith(game, 0);
        auto& app = game.app();
        const int x = 544 + 300, y = 240 + 72 * i + 28;
        if (i < 3) {
            clickAt(game, x, y);
        } else {
            game.moveTo(x, y);
            game.frame();
            app.requestedScene = 4;
        }
        ASSERT_EQ(game.platform().pixel(x, y), cell(320 * (i < 3 ? 2 : 1), 56 * i));  // pressed or hovered
        game.frame();
        ASSERT_NE(app.currentScene, 1);
        app.requestedScene = 1;
        game.frames(2);
        ASSERT_EQ(app.currentScene, 1);
        EXPECT_EQ(game.platform().pixel(x, y), cell(0, 56 * i));
    }
}

TEST(TitleMenu, NewGameOpensTheStageSelectionWithItsMusicAndBackReturns) {
    GameHarness game;
    startWith(game, 0);
    auto& app = game.app();
    EXPECT_EQ(app.sound->musicIndex(), 0);
    clickAt(game, 600, 260);  // new game
    EXPECT_TRUE(clickPlaying(*app.sound, SoundManager::kClickOk));
    game.frame();
    EXPECT_EQ(app.currentScene, 5);
    EXPECT_EQ(app.sound->musicIndex(), 1);

    game.moveTo(400, 600);
    game.frame();
    EXPECT_EQ(app.scenarioSelect->backButton.state(), Button::Hover);  // lit by the pointer's move
    clickAt(game, 400, 600);  // back
    EXPECT_TRUE(clickPlaying(*app.sound, SoundManager::kClickCancel));
    game.frame();
    EXPECT_EQ(app.currentScene, 1);
    EXPECT_EQ(app.sound->musicIndex(), 0);
}

TEST(TitleMenu, QuitEndsTheProgramWithoutAClickAndWritesTheSettings) {
    GameHarness game;
    startWith(game, 0);
    game.app().settings.effectVolume = 4;
    clickAt(game, 600, 480);  // quit
    EXPECT_FALSE(clickPlaying(*game.app().sound, SoundManager::kClickOk));
    game.frames(3);
    EXPECT_FALSE(game.running());
    EXPECT_FALSE(game.platform().windowOpen());
    EXPECT_EQ(game.folder().readFile("MVSystem.dat")[24], 4);
}

TEST(TitleMenu, AClickReleasedOnAnotherButtonActsOnThatOne) {
    GameHarness game;
    startWith(game, 0);
    game.moveTo(600, 260);
    game.frame();
    game.platform().setButton(0, true);
    game.frame();
    game.moveTo(600, 400);  // settings
    game.frame();
    game.platform().setButton(0, false);
    game.frames(2);
    EXPECT_EQ(game.app().currentScene, 4);
}

// Another program's window has the focus: the pointer over the game still lights a button,
// but a click there is not the game's. With the focus back the same click acts.
TEST(TitleMenu, AClickWhileTheWindowIsInTheBackgroundIsNotTheGames) {
    GameHarness game;
    startWith(game, 0);
    auto& app = game.app();
    Button& newGame = app.mainMenu->buttons[0];
    game.platform().setFocus(false);
    game.moveTo(600, 260);
    game.frame();
    EXPECT_EQ(newGame.state(), Button::Hover);
    game.click(600, 260);
    game.frames(2);
    EXPECT_EQ(newGame.state(), Button::Hover) << "never pressed";
    EXPECT_FALSE(clickPlaying(*app.sound, SoundManager::kClickOk));
    EXPECT_EQ(app.currentScene, 1);

    game.platform().setFocus(true);
    game.click(600, 260);
    EXPECT_TRUE(clickPlaying(*app.sound, SoundManager::kClickOk));
    game.frame();
    EXPECT_EQ(app.currentScene, 5);
}

TEST(StageSelection, OpenStageStartsTheStageAndGoesToTheBriefing) {
    for (int16_t mode : {0, 1}) {
        GameHarness game;
        startWith(game, mode);
        auto& app = game.app();
        app.requestedScene = 5;
        game.frames(2);
        ASSERT_EQ(app.currentScene, 5);
        const int o = mode == 1 ? 128 : 0;
        EXPECT_EQ(app.scenarioSelect->originX, o);
        std::memset(static_cast<void*>(fleets), 0, sizeof fleets);
        clickAt(game, o + 32 + 100, o + 108 + 30);  // stage 1 (open)
        EXPECT_EQ(selectedStageIndex, 0);
        EXPECT_EQ(app.requestedScene, 6);
        EXPECT_EQ(scenarioRecord.stageNumber, 1);
        EXPECT_EQ(fleets[0][0].active, 1);
        EXPECT_EQ(fleets[1][0].active, 1);
        game.frame();
        EXPECT_EQ(app.currentScene, 6);
    }
}

// A stage whose record cannot be read is not played as a stage 0 that ends at once: the box
// names the file, as for the other data files, and the selection stays.
TEST(StageSelection, AStageWithoutItsRecordIsReportedAndNotStarted) {
    const struct {
        const char* how;
        int16_t scenario;
        size_t fileLength;  // of Scenario_01.dat; the whole file when 0
        int stage;
        const char* file;
    } cases[] = {
        {"an empty file", 1, 1, 1, "DAT\\SCEN\\Scenario_01.dat"},
        {"a file cut inside stage 2's record", 1, 448 + 447, 2, "DAT\\SCEN\\Scenario_01.dat"},
        {"a scenario number without a file", 7, 0, 1, "DAT\\SCEN\\Scenario_07.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        GameHarness game;
        if (c.fileLength > 0) {
            const std::string whole = game.folder().readFile("DAT/SCEN/Scenario_01.dat");
            ASSERT_GE(whole.size(), 2 * 448u);
            game.folder().writeFile("DAT/SCEN/Scenario_01.dat", whole.substr(0, c.fileLength == 1 ? 0 : c.fileLength));
        }
        static int16_t scenario;
        scenario = c.scenario;
        startWith(game, 0, [](SystemSettings& s) {
            s.scenarioNumber = scenario;
            s.stagePresent[0] = s.stagePresent[1] = 1, s.stageState[0] = s.stageState[1] = 1;
        });
        auto& app = game.app();
        app.requestedScene = 5;
        game.frames(2);
        ASSERT_EQ(app.currentScene, 5);
        const size_t boxesBefore = game.platform().boxes().size();
        clickAt(game, (c.stage == 1 ? 32 : 256) + 100, 108 + 30);
        game.frames(3);
        EXPECT_EQ(app.currentScene, 5);
        EXPECT_EQ(scenarioRecord.stageNumber, 0);
        ASSERT_EQ(game.platform().boxes().size(), boxesBefore + 1);
        const auto& box = game.platform().boxes().back();
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.text, std::string("シナリオファイル(") + c.file + ")の読み込みに失敗しました。");
        EXPECT_EQ(game.platform().cursorsSet().back(), app.arrowCursor);
    }
}

TEST(StageSelection, LockedAbsentAndPlayedStages) {
    for (int16_t mode : {0, 1}) {
        SCOPED_TRACE(mode == 1 ? "1152 x 896" : "896 x 640");
        GameHarness game;
        // Each stage's description in a colour of its own, so that the picture shown names its stage.
        auto description = [](int stage) { return 0xFF000000u | static_cast<uint32_t>(stage) * 0x101010u; };
        for (int stage = 1; stage <= 12; ++stage) {
            const std::vector<uint32_t> pixels(376 * 408, description(stage));
            game.folder().writeFile("GRP/ScTxt" + std::to_string(100 + stage) + ".mvg",
                                    testing_support::asString(testing_support::pngFile(pixels, 376, 408)));
        }
        startWith(game, mode, [](SystemSettings& s) {
            s.stagePresent[0] = 1, s.stageState[0] = 1;                          // stage 1 open, not played
            s.stagePresent[1] = 1, s.stageState[1] = 0;                          // stage 2 locked
            s.stagePresent[2] = 0, s.stageState[2] = 1;                          // stage 3 absent though open
            s.stagePresent[3] = 1, s.stageState[3] = 2, s.stageBestLevel[3] = 6;  // stage 4 played, best 6
            s.stagePresent[4] = 1, s.stageState[4] = 2, s.stageBestLevel[4] = 0;  // stage 5 played, level 0
            s.stagePresent[5] = 1, s.stageState[5] = 2, s.stageBestLevel[5] = 2;  // stage 6 played, best 2
        });
        auto& app = game.app();
        app.requestedScene = 5;
        game.frames(2);
        auto& screen = *app.scenarioSelect;
        auto& p = game.platform();
        const int o = mode == 1 ? 128 : 0;
        const uint32_t star = 0xE0C000u;
        const uint32_t notPlayed = sharedBackground->texture()->texel(100, 320 + 12) & 0xFFFFFFu;
        const int descX = o + 488 + 200, descY = o + 116 + 300;

        // Over the locked stage 2 (256, 108): no hover, no description, no start.
        clickAt(game, o + 256 + 100, o + 108 + 30);
        EXPECT_EQ(screen.hoveredStage, -1);
        EXPECT_EQ(app.requestedScene, -1);
        EXPECT_EQ(p.pixel(o + 256 + 100, o + 108 + 10), 0x404040u);  // the locked picture
        // Absent stage 3 (32, 180) does not react and shows no button.
        clickAt(game, o + 32 + 100, o + 180 + 30);
        EXPECT_EQ(app.requestedScene, -1);
        EXPECT_EQ(screen.hoveredStage, -1);
        game.moveTo(o + 700, o + 20);
        game.frame();
        const uint32_t emptyFrame = p.pixel(descX, descY);
        EXPECT_NE(emptyFrame, description(1) & 0xFFFFFFu);  // the empty frame only
        // Marks from (x + 16, y + 34): the not-yet-played badge, or one star every 32 pixels
        // per step of the best level.
        EXPECT_EQ(p.pixel(o + 32 + 16 + 100, o + 108 + 34 + 12), notPlayed);
        EXPECT_NE(p.pixel(o + 32 + 16 + 100, o + 180 + 34 + 12), notPlayed);  // absent stage 3
        struct Marks {
            int x, y, stars;
        };
        for (const Marks m : {Marks{256, 180, 6}, Marks{32, 252, 0}, Marks{256, 252, 2}}) {
            for (int k = 0; k < 7; ++k)
                EXPECT_EQ(p.pixel(o + m.x + 16 + 32 * k + 2, o + m.y + 34 + 2) == star, k < m.stars) << m.x << "," << m.y << " " << k;
            EXPECT_NE(p.pixel(o + m.x + 16 + 100, o + m.y + 34 + 12), notPlayed);
        }
        // The hovered stage's own description shows in the same frame.
        for (const auto& [x, y, stage] : {std::tuple{32, 108, 1}, std::tuple{256, 180, 4}, std::tuple{256, 252, 6}}) {
            game.moveTo(o + x + 100, o + y + 30);
            game.frame();
            EXPECT_EQ(screen.hoveredStage, stage - 1);
            EXPECT_EQ(p.pixel(descX, descY), description(stage) & 0xFFFFFFu) << stage;
        }
        // Leaving a stage for a blank place, a locked or an absent stage takes its description.
        for (const auto& [x, y] : {std::pair{700, 20}, std::pair{256 + 100, 108 + 30}, std::pair{32 + 100, 180 + 30}}) {
            game.moveTo(o + 256 + 100, o + 252 + 30);
            game.frame();
            ASSERT_EQ(screen.hoveredStage, 5);
            game.moveTo(o + x, o + y);
            game.frame();
            EXPECT_EQ(screen.hoveredStage, -1) << x << "," << y;
            EXPECT_EQ(p.pixel(descX, descY), emptyFrame) << x << "," << y;
        }
    }
}

// Each stage button shows its own cell of the stage-name sheet, a locked stage the locked
// picture; the title plate and the empty description frame come from their own files; and the
// stage clicked is the one started.
TEST(StageSelection, EachStageShowsItsOwnCellAndStartsItsOwnStage) {
    GameHarness game;
    auto cell = [](int x, int y) { return 0x100000u * static_cast<uint32_t>(x / 216 + 1) + 0x000800u * static_cast<uint32_t>(y / 64 + 1) + 0x11u; };
    constexpr uint32_t title = 0x5588AA, frame = 0xAA5588;
    game.folder().writeFile("GRP/scnam01.mvg", testing_support::patternPng(1024, 1024, cell));
    game.folder().writeFile("GRP/ScNamB1.mvg", testing_support::patternPng(512, 512, [](int, int) { return frame; }));
    // Outside the title plate, each 48-pixel band and 256-pixel column in a colour of its own.
    auto background = [](int x, int y) {
        return y >= 272 && y < 320 ? title : static_cast<uint32_t>(x / 256) << 16 | static_cast<uint32_t>(y / 48) << 8 | 0x03u;
    };
    auto description = [](int x, int y) { return 0x800000u | static_cast<uint32_t>(x) << 10 | static_cast<uint32_t>(y); };
    game.folder().writeFile("GRP/ScNamB0.mvg", testing_support::patternPng(512, 512, background));
    game.folder().writeFile("GRP/ScTxt103.mvg", testing_support::patternPng(512, 512, description));
    startWith(game, 0, [](SystemSettings& s) {
        for (int i = 0; i < 12; ++i) s.stagePresent[i] = 1, s.stageState[i] = 1;
        s.stageState[7] = 0;  // stage 8 locked
    });
    auto& app = game.app();
    app.requestedScene = 5;
    game.moveTo(880, 630);
    game.frames(2);
    ASSERT_EQ(app.currentScene, 5);
    auto& p = game.platform();
    for (int i = 0; i < 12; ++i) {
        const ButtonLayout& l = buttonLayouts[77 + i];
        EXPECT_EQ(p.pixel(l.x + 5, l.y + 5), i == 7 ? cell(0, 960) : cell(l.sourceX, l.sourceY)) << "stage " << i + 1;
    }
    EXPECT_EQ(p.pixel(320 + 250, 8 + 44), title);
    EXPECT_EQ(p.pixel(488 + 3, 116 + 3), frame);
    EXPECT_EQ(p.pixel(488 + 372, 116 + 404), frame);
    EXPECT_EQ(p.pixel(320 + 5, 584 + 5), background(5, 128 + 5));  // back, normal

    // The hovered cells lie below the normal ones; the description shows from its top-left corner.
    game.moveTo(320 + 100, 584 + 20);
    game.frame();
    EXPECT_EQ(p.pixel(320 + 5, 584 + 5), background(5, 176 + 5));
    game.moveTo(32 + 100, 180 + 30);
    game.frame();
    EXPECT_EQ(p.pixel(32 + 5, 180 + 5), cell(0, 384 + 64 + 5));
    for (const auto& [x, y] : {std::pair{3, 3}, std::pair{372, 404}, std::pair{200, 100}})
        EXPECT_EQ(p.pixel(488 + x, 116 + y), description(x, y)) << x << "," << y;

    clickAt(game, 32 + 100, 180 + 30);  // stage 3
    EXPECT_TRUE(clickPlaying(*app.sound, SoundManager::kClickOk));
    EXPECT_EQ(selectedStageIndex, 2);
    EXPECT_EQ(scenarioRecord.stageNumber, 3);
    EXPECT_EQ(app.requestedScene, 6);
}
