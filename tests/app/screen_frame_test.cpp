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
    closeMessageBox();
}

TEST(ScreenFrame, ScreenBasePublishesTheDevices) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    EXPECT_EQ(theApp, &game.app());
    EXPECT_EQ(theGraphics, game.app().graphics.get());
    EXPECT_EQ(theSound, game.app().sound.get());
    EXPECT_EQ(theDebugLog, game.app().debugLog.get());  // the last screens are built after the log
}
