#include <gtest/gtest.h>

#include "app/mouse_input.h"
#include "app/system_message_box.h"
#include "platform/sjis.h"
#include "support/game_harness.h"

using testing_support::GameHarness;

TEST(SystemMessageBox, GeometryForOneToThreeLinesInBothWindows) {
    struct Case {
        int16_t windowMode;
        int lines, buttonSet;
        int boxX, boxY, rows, buttonOriginY;
    };
    const Case cases[] = {
        {0, 1, 0, 176, 272, 6, 272},
        {0, 2, 0, 176, 256, 8, 256 + 32},
        {0, 3, 1, 176, 240, 10, 240 + 64},
        {0, 5, 1, 176, 240, 10, 240 + 64},  // more than three lines: three
        {0, 0, 0, 176, 272, 6, 272},
        {1, 1, 0, 304, 400, 6, 400},        // centred in the whole large client area
    };
    for (const auto& c : cases) {
        GameHarness game;
        std::string settings = game.folder().readFile("MVSystem.dat");
        settings[18] = static_cast<char>(c.windowMode);
        game.folder().writeFile("MVSystem.dat", settings);
        ASSERT_TRUE(game.start());
        showMessageBox("a", "b", "c", c.lines, c.buttonSet);
        const auto& b = systemMessageBox;
        EXPECT_EQ(b.boxX, c.boxX) << c.lines;
        EXPECT_EQ(b.boxY, c.boxY) << c.lines;
        EXPECT_EQ(b.rows, c.rows) << c.lines;
        EXPECT_EQ(b.yesButton.originY, c.buttonOriginY) << c.lines;
        EXPECT_EQ(b.yesButton.state(), c.buttonSet == 0 ? Button::Normal : Button::Hidden);
        EXPECT_EQ(b.okButton.state(), c.buttonSet == 1 ? Button::Normal : Button::Hidden);
        closeMessageBox();
    }
}

TEST(SystemMessageBox, LinesAreBoundedAtCharacterBoundaries) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    const std::string& longLine = plat::sj("ゲームを終了してメインメニューに戻りますよろしいですか");  // 54 bytes
    showMessageBox(longLine.c_str(), nullptr, "x", 3, 0);
    EXPECT_EQ(std::string(systemMessageBox.lines[0]), longLine.substr(0, 40));
    EXPECT_EQ(systemMessageBox.lines[1][0], 0);
    const std::string odd = "A" + longLine;  // 40 would split a character: 39 bytes kept
    showMessageBox(odd.c_str(), nullptr, nullptr, 1, 0);
    EXPECT_EQ(std::string(systemMessageBox.lines[0]), odd.substr(0, 39));
    closeMessageBox();
}

TEST(SystemMessageBox, AnswersYesNoOkAndNothing) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    int lit = 0;  // buttons lit by the move
    auto answer = [&](int lines, int set, int x, int y) {
        showMessageBox("q", "r", "s", lines, set);
        resetMouseSnapshot();
        // Move there, then press and release: the release edge over a hovered button.
        game.platform().setPointer(x, y);
        game.app().mouse->poll();
        updateMouseSnapshot();
        int r = updateMessageBox(false);
        if (r != -1) return r;
        const auto& b = systemMessageBox;
        lit = (b.yesButton.state() == Button::Hover) + (b.noButton.state() == Button::Hover) + (b.okButton.state() == Button::Hover);
        game.platform().setButton(0, true);
        game.app().mouse->poll();
        updateMouseSnapshot();
        updateMessageBox(false);
        game.platform().setButton(0, false);
        game.app().mouse->poll();
        updateMouseSnapshot();
        return updateMessageBox(leftWasDown && !leftDown);
    };
    // One line at (176, 272): yes at (96, 56), no at (256, 56), 160 x 32.
    EXPECT_EQ(answer(1, 0, 176 + 100, 272 + 60), 0);
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(systemMessageBox.boxX, -1);  // a click closes it
    EXPECT_EQ(answer(1, 0, 176 + 260, 272 + 60), 1);
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(answer(1, 0, 176 + 10, 272 + 10), -1);
    EXPECT_EQ(lit, 0);
    EXPECT_EQ(answer(3, 1, 176 + 180, 240 + 64 + 60), 0);  // OK at (176, 120) in a three-line box
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(answer(1, 1, 176 + 100, 272 + 60), -1);       // no yes button in an OK box
    EXPECT_EQ(lit, 0);
    closeMessageBox();
    EXPECT_EQ(updateMessageBox(true), -1);
}

// A box that opens under a pointer resting on its button keeps the button unlit until the
// pointer moves; a click there still answers, as owners go by the release and the position.
TEST(SystemMessageBox, AButtonUnderAStillPointerLightsOnlyOnAMove) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    auto step = [&](int x, int y, bool down) {
        game.platform().setPointer(x, y);
        game.platform().setButton(0, down);
        game.app().mouse->poll();
        updateMouseSnapshot();
        return updateMessageBox(leftWasDown && !leftDown);
    };
    const int yesX = 176 + 100, yesY = 272 + 60;
    resetMouseSnapshot();
    step(yesX, yesY, false);
    step(yesX, yesY, false);  // the pointer rests where the yes button will open
    showMessageBox("q", nullptr, nullptr, 1, 0);
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(step(yesX, yesY, false), -1);
        EXPECT_EQ(systemMessageBox.yesButton.state(), Button::Normal) << frame;
    }
    EXPECT_EQ(step(yesX + 1, yesY, false), -1);
    EXPECT_EQ(systemMessageBox.yesButton.state(), Button::Hover);

    showMessageBox("q", nullptr, nullptr, 1, 0);
    EXPECT_EQ(step(yesX + 1, yesY, true), -1);
    EXPECT_EQ(systemMessageBox.yesButton.state(), Button::Normal);
    EXPECT_EQ(step(yesX + 1, yesY, false), 0);
    closeMessageBox();
}

#include "app/graphics_device.h"
#include "app/screen_base.h"
#include "app/sprite_sheet.h"
#include "support/sheet_probe.h"
#include "support/text_probe.h"

TEST(SystemMessageBox, ThreeLinesWithOkDrawEveryTileTheLinesAndTheButton) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    game.frame();
    SpriteSheet* sheet = game.app().systemMessageSheet.get();
    ASSERT_TRUE(sheet && sheet->texture());
    auto& p = game.platform();
    // The 16 x 16 tile (or button corner) of the sheet at (sx, sy).
    auto tile = [&](int sx, int sy, int x, int y) { return testing_support::probeSheet(p, *sheet, sx, sy, 16, 16, x, y); };
    showMessageBox("a", "b", "c", 3, 1);
    beginFrame();
    drawMessageBox();
    endFrame();
    const int bx = systemMessageBox.boxX, by = systemMessageBox.boxY;
    ASSERT_EQ(bx, 176);
    ASSERT_EQ(by, 240);
    struct Probe {
        const char* piece;
        int sx, sy, x, y;  // x, y inside the box
    };
    const Probe probes[] = {
        {"top-left", 0, 0, 0, 0},          {"top", 16, 0, 16 + 16 * 31, 0},      {"top-right", 32, 0, 528, 0},
        {"left", 48, 0, 0, 16 * 8},        {"centre", 64, 0, 16 * 32, 16 * 5},   {"right", 80, 0, 528, 16},
        {"bottom-left", 96, 0, 0, 16 * 9}, {"bottom", 112, 0, 16, 16 * 9},       {"bottom-right", 128, 0, 528, 16 * 9},
        {"OK, normal", 0, 80, 176, 120},   {"OK's far corner", 144, 96, 176 + 144, 120 + 16},
    };
    for (const Probe& pr : probes) {
        EXPECT_TRUE(tile(pr.sx, pr.sy, bx + pr.x, by + pr.y).shows()) << pr.piece;
    }
    // The tiles differ from one another, so each probe names its own.
    for (int a = 0; a < 9; ++a)
        for (int b = a + 1; b < 9; ++b)
            EXPECT_NE(tile(16 * a, 0, 0, 0).texels, tile(16 * b, 0, 0, 0).texels) << a << " " << b;
    // Each line alone in a three-line box, so that no other line lies in the probe's reach.
    const std::pair<const char*, int> lines[] = {{"a", 11}, {"b", 43}, {"c", 75}};
    for (int i = 0; i < 3; ++i) {
        const char* only[3] = {"", "", ""};
        only[i] = lines[i].first;
        showMessageBox(only[0], only[1], only[2], 3, 1);
        beginFrame();
        drawMessageBox();
        endFrame();
        EXPECT_TRUE(testing_support::showsText(*game.app().graphics, bx + 6, by + lines[i].second, lines[i].first, 24, 0xCDCDCD))
            << lines[i].first;
    }
    closeMessageBox();
}
