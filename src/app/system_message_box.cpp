/*
 * All these functions share the one global box state. showMessageBox resets it through
 * closeMessageBox, then fills in the lines, size, position and buttons. updateMessageBox is polled
 * with the mouse state and closes the box on a click. drawMessageBox draws the tiled frame, the
 * buttons and the text. A negative boxX or boxY marks the box closed and makes drawing skip it.
 */
#include "app/system_message_box.h"

#include <cstring>

#include "app/application.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/screen_base.h"
#include "app/sprite_sheet.h"
#include "platform/sjis.h"

SystemMessageBoxState systemMessageBox;

namespace {
// Without an application, the buttons get no sheet and the frame tiles are skipped.
SpriteSheet* boxSheet() { return theApp ? theApp->systemMessageSheet.get() : nullptr; }
}  // namespace

void closeMessageBox() {
    auto& b = systemMessageBox;
    b.boxX = b.boxY = -1;
    std::memset(b.lines, 0, sizeof b.lines);
    b.lineCount = 0;
    b.buttonSet = 0;
    b.rows = 0;
    Button* buttons[3] = {&b.yesButton, &b.noButton, &b.okButton};
    for (int i = 0; i < 3; ++i) {
        initButton(buttons[i], boxSheet(), 8 + i, true);
        // Every button ends hidden, so none answers updates until showMessageBox makes some
        // Normal.
        buttons[i]->setState(Button::Hidden);
        buttons[i]->setOrigin(0, 0);
    }
}

void showMessageBox(const char* line1, const char* line2, const char* line3, int lineCount, int buttonSet) {
    closeMessageBox();
    auto& b = systemMessageBox;
    // Clamped to 0-3, so 5 lines become 3.
    b.lineCount = lineCount < 0 ? 0 : lineCount > 3 ? 3 : lineCount;
    b.buttonSet = buttonSet;
    const char* given[3] = {line1, line2, line3};
    for (int i = 0; i < 3; ++i)
        if (given[i]) plat::copyToField(b.lines[i], sizeof b.lines[i], given[i]);
    // Height in tiles: 6 for zero or one line, 8 for two, 10 for three.
    b.rows = b.lineCount <= 1 ? 6 : 2 * b.lineCount + 4;
    const int width = theApp ? theApp->clientWidth : 896, height = theApp ? theApp->clientHeight : 640;
    // 34 tiles of 16 pixels make the box 544 wide; on 896 x 640 with three lines the box sits at
    // (176, 240).
    b.boxX = (width - 34 * 16) / 2;
    b.boxY = (height - b.rows * 16) / 2;
    // Buttons move down 32 pixels per line past the first, matching the 32-pixel step between text
    // lines.
    const int originY = b.boxY + (b.lineCount > 1 ? 2 * 16 * (b.lineCount - 1) : 0);
    for (Button* button : {&b.yesButton, &b.noButton, &b.okButton}) button->setOrigin(b.boxX, originY);
    // Any other buttonSet shows no button, so no click can close the box.
    if (buttonSet == 0) {
        b.yesButton.setState(Button::Normal);
        b.noButton.setState(Button::Normal);
    } else if (buttonSet == 1) {
        b.okButton.setState(Button::Normal);
    }
}

int updateMessageBox(bool released) {
    auto& b = systemMessageBox;
    // A click needs both the button's update result and a release in this call.
    auto clicked = [&](Button& button) { return button.update(mouseX, mouseY, mouseMoved != 0, released) && released; };
    if (b.buttonSet == 0) {
        if (clicked(b.yesButton)) {
            closeMessageBox();
            return 0;
        }
        if (clicked(b.noButton)) {
            closeMessageBox();
            return 1;
        }
    } else if (b.buttonSet == 1) {
        if (clicked(b.okButton)) {
            closeMessageBox();
            return 0;
        }
    }
    return -1;
}

void drawMessageBox() {
    auto& b = systemMessageBox;
    if (b.boxX < 0 || b.boxY < 0 || !theGraphics) return;
    // Inside the caller's scene and batch these begins change nothing.
    theGraphics->beginScene();
    theGraphics->setFrameRenderStates();
    theGraphics->beginSprite();
    if (SpriteSheet* s = boxSheet()) {
        auto row = [&](int y, int left, int middle, int right) {
            s->drawSprite(b.boxX, y, left, 0, 16, 16);
            // 32 middle tiles run from x + 16 to x + 512, then the right tile sits at x + 528, for
            // 34 tiles in all.
            for (int k = 0; k < 32; ++k) s->drawSprite(b.boxX + 16 + 16 * k, y, middle, 0, 16, 16);
            s->drawSprite(b.boxX + 528, y, right, 0, 16, 16);
        };
        row(b.boxY, 0, 16, 32);
        // Fills the rows between top and bottom: rows - 2 of them, so 4 for a six-row box.
        for (int i = 0; i < b.rows - 2; ++i) row(b.boxY + 16 + 16 * i, 48, 64, 80);
        row(b.boxY + 16 * (b.rows - 1), 96, 112, 128);
    }
    if (b.buttonSet == 0) {
        b.yesButton.draw(true);
        b.noButton.draw(true);
    } else if (b.buttonSet == 1) {
        b.okButton.draw(true);
    }
    theGraphics->endSprite();
    static const int offsets[3] = {11, 43, 75};
    for (int i = 0; i < 3; ++i)
        if (b.lines[i][0]) theGraphics->drawText(b.boxX + 6, b.boxY + offsets[i], b.lines[i], 0, 24, 205, 205, 205);
    theGraphics->endScene();
}
