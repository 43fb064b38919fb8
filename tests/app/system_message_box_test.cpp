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
    auto answer = [&](int lines, int set, int x, int y) {
        showMessageBox("q", "r", "s", lines, set);
        resetMouseSnapshot();
        // Move there, then press and release: the release edge over a hovered button.
        game.platform().setPointer(x, y);
        game.app().mouse->poll();
        updateMouseSnapshot();
        int r = updateMessageBox(false);
        if (r != -1) return r;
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
    EXPECT_EQ(systemMessageBox.boxX, -1);  // a click closes it
    EXPECT_EQ(answer(1, 0, 176 + 260, 272 + 60), 1);
    EXPECT_EQ(answer(1, 0, 176 + 10, 272 + 10), -1);
    EXPECT_EQ(answer(3, 1, 176 + 180, 240 + 64 + 60), 0);  // OK at (176, 120) in a three-line box
    EXPECT_EQ(answer(1, 1, 176 + 100, 272 + 60), -1);       // no yes button in an OK box
    closeMessageBox();
    EXPECT_EQ(updateMessageBox(true), -1);
}
