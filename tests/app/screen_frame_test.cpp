#include <gtest/gtest.h>

#include "app/button.h"
#include "app/graphics_device.h"
#include "app/screen_base.h"
#include "app/sprite_sheet.h"
#include "app/system_message_box.h"
#include "support/game_harness.h"

using testing_support::GameHarness;

namespace {
uint32_t sheetTexel(SpriteSheet* sheet, int x, int y) { return sheet->texture()->texel(x, y) & 0xFFFFFFu; }
}  // namespace

TEST(ScreenFrame, ButtonsInEachStateAndTheMessageBoxLandWhereTheTablesPutThem) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    game.frame();
    SpriteSheet* sheet = game.app().systemMessageSheet.get();
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->texture(), nullptr);

    Button buttons[6];
    const int states[6] = {Button::Normal, Button::Hover, Button::Pressed, Button::Disabled, Button::Cell4, Button::Hidden};
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(initButton(&buttons[i], sheet, 8, true));  // 160 x 32 at (96, 56), cells from (0, 16)
        buttons[i].setState(states[i]);
        buttons[i].setOrigin(0, 40 * i);
    }
    Button noGeometry;
    ASSERT_TRUE(initButton(&noGeometry, sheet, -1, true));

    auto& p = game.platform();
    const uint32_t underHidden = p.pixel(96 + 6, 56 + 200 + 6);  // the back buffer is never cleared
    beginFrame();
    for (auto& b : buttons) b.draw(true);
    EXPECT_FALSE(noGeometry.draw(true));
    endFrame();

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p.pixel(96 + 6, 56 + 40 * i + 6), sheetTexel(sheet, 160 * i + 6, 16 + 6)) << "state " << states[i];
    // The hidden button left what was there before.
    EXPECT_EQ(p.pixel(96 + 6, 56 + 200 + 6), underHidden);

    showMessageBox("line", nullptr, nullptr, 1, 0);
    beginFrame();
    drawMessageBox();
    endFrame();
    const int bx = systemMessageBox.boxX, by = systemMessageBox.boxY;
    EXPECT_EQ(p.pixel(bx + 3, by + 3), sheetTexel(sheet, 3, 3));                  // top-left tile
    EXPECT_EQ(p.pixel(bx + 528 + 3, by + 80 + 3), sheetTexel(sheet, 128 + 3, 3));  // bottom-right tile
    EXPECT_EQ(p.pixel(bx + 96 + 6, by + 56 + 6), sheetTexel(sheet, 6, 16 + 6));    // yes, normal
    EXPECT_EQ(p.pixel(bx + 256 + 6, by + 56 + 6), sheetTexel(sheet, 6, 48 + 6));   // no, normal
    // Every frame shows the buttons again, though nothing changed since the last: the box's
    // centre tiles lie under them.
    for (int cell : {16, 48, 80}) ASSERT_NE(sheetTexel(sheet, 64 + 6, 6), sheetTexel(sheet, 6, cell + 6)) << cell;
    for (int frame = 0; frame < 2; ++frame) {
        beginFrame();
        drawMessageBox();
        endFrame();
        EXPECT_EQ(p.pixel(bx + 96 + 6, by + 56 + 6), sheetTexel(sheet, 6, 16 + 6)) << "yes, frame " << frame;
        EXPECT_EQ(p.pixel(bx + 256 + 6, by + 56 + 6), sheetTexel(sheet, 6, 48 + 6)) << "no, frame " << frame;
    }
    showMessageBox("line", nullptr, nullptr, 1, 1);
    for (int frame = 0; frame < 2; ++frame) {
        beginFrame();
        drawMessageBox();
        endFrame();
        EXPECT_EQ(p.pixel(bx + 176 + 6, by + 56 + 6), sheetTexel(sheet, 6, 80 + 6)) << "OK, frame " << frame;
    }
    closeMessageBox();
}

TEST(ScreenFrame, ScreenBasePublishesTheDevices) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    EXPECT_EQ(theApp, &game.app());
    EXPECT_EQ(theGraphics, game.app().graphics.get());
    EXPECT_EQ(theSound, game.app().sound.get());
    EXPECT_EQ(theDebugLog, game.app().debugLog.get());  // the last screens are built after the log

    // Every construction closes the message box; a destruction lets the shared backgrounds go.
    game.frame();  // the title loads its background
    ASSERT_NE(sharedBackground, nullptr);
    showMessageBox("x", "y", nullptr, 2, 0);
    {
        ScreenBase another(&game.app());
        EXPECT_EQ(systemMessageBox.boxX, -1);
        EXPECT_EQ(systemMessageBox.boxY, -1);
        EXPECT_EQ(systemMessageBox.lineCount, 0);
        EXPECT_EQ(systemMessageBox.lines[0][0], 0);
        EXPECT_EQ(systemMessageBox.yesButton.state(), Button::Hidden);
        EXPECT_NE(sharedBackground, nullptr);
    }
    EXPECT_EQ(sharedBackground, nullptr);
    EXPECT_EQ(sharedBackground2, nullptr);
}

#include "support/sheet_probe.h"
#include "support/text_probe.h"

TEST(ScreenFrame, ButtonCellsOverlaysAndLabelsDrawWhereTheirFieldsSay) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    game.frame();
    SpriteSheet* sheet = game.app().systemMessageSheet.get();
    ASSERT_NE(sheet, nullptr);
    auto& p = game.platform();
    // Layout 8: 160 x 32 at (96, 56), cell 0 at (0, 16) of the sheet; each case one row lower.
    struct Case {
        int state;
        bool vertical;
        int cell;
    };
    const Case cases[] = {{Button::Selected, false, 2}, {Button::Blink01, false, 1}, {Button::Blink24, false, 2},
                          {Button::Hover, true, 1},     {Button::Pressed, true, 2}};
    // A cell's middle row, through its label, drawn at the row y.
    auto cellRow = [&](bool vertical, int cell, int y) {
        return vertical ? testing_support::probeSheet(p, *sheet, 0, 16 + 32 * cell + 16, 160, 1, 96, y)
                        : testing_support::probeSheet(p, *sheet, 160 * cell, 16 + 16, 160, 1, 96, y);
    };
    ASSERT_NE(cellRow(false, 2, 0).texels, cellRow(false, 0, 0).texels);
    ASSERT_NE(cellRow(false, 2, 0).texels, cellRow(false, 1, 0).texels);
    ASSERT_NE(cellRow(true, 1, 0).texels, cellRow(false, 1, 0).texels);
    ASSERT_NE(cellRow(true, 2, 0).texels, cellRow(false, 2, 0).texels);
    Button buttons[std::size(cases) + 1];
    for (size_t i = 0; i < std::size(buttons); ++i) {
        ASSERT_TRUE(initButton(&buttons[i], sheet, 8, true));
        buttons[i].setOrigin(0, 40 * static_cast<int>(i));
        if (i == std::size(cases)) break;
        buttons[i].setState(cases[i].state);
        buttons[i].verticalCells = cases[i].vertical;
    }
    // The last one, normal: an overlay from the box's top-left tile at (20, 4), and a label at (40, 8).
    Button& last = buttons[std::size(cases)];
    const int lastY = 56 + 40 * static_cast<int>(std::size(cases));
    last.overlaySheets[1] = sheet;
    last.overlayShown[1] = 1;
    last.setOverlay(1, (4 << 16) | 20, (8 << 16) | 8, 0, 0);
    last.graphics = game.app().graphics.get();
    last.setLabel(0, "OK", 40, 8);
    // And the other overlay, from the middle rows' left tile at (60, 4), and the other label at (100, 8).
    last.overlaySheets[0] = sheet;
    last.overlayShown[0] = 1;
    last.setOverlay(0, (4 << 16) | 60, (8 << 16) | 8, 48, 0);
    last.setLabel(1, "NO", 100, 8);
    ASSERT_NE(sheetTexel(sheet, 2, 2), sheetTexel(sheet, 22, 16 + 6));
    ASSERT_NE(sheetTexel(sheet, 48 + 2, 2), sheetTexel(sheet, 62, 16 + 6));
    beginFrame();
    for (auto& b : buttons) EXPECT_TRUE(b.draw(false));  // fresh buttons are dirty
    EXPECT_FALSE(last.draw(false));                       // drawn: no longer dirty
    endFrame();
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_TRUE(cellRow(cases[i].vertical, cases[i].cell, 56 + 40 * static_cast<int>(i) + 16).shows()) << "state " << cases[i].state << (cases[i].vertical ? " vertical" : "");
    }
    EXPECT_EQ(p.pixel(96 + 20 + 2, lastY + 4 + 2), sheetTexel(sheet, 2, 2));
    EXPECT_EQ(p.pixel(96 + 20 + 9, lastY + 4 + 2), sheetTexel(sheet, 29, 16 + 6));  // past the overlay's width
    EXPECT_TRUE(testing_support::showsText(*game.app().graphics, 96 + 40, lastY + 8, "OK", 16, 0xFFFFFF));
    EXPECT_EQ(p.pixel(96 + 60 + 2, lastY + 4 + 2), sheetTexel(sheet, 48 + 2, 2));
    EXPECT_TRUE(testing_support::showsText(*game.app().graphics, 96 + 100, lastY + 8, "NO", 16, 0xFFFFFF));
}
