/*
 * Helpers shared by panel tests. They build a digit image in which every digit of every font is a
 * solid block of its own colour, and they read digits back from the screen by matching the colour
 * at each glyph's centre. PanelTest::SetUp can patch the settings file before starting the game,
 * then loads the digits, resets the shared game state and moves the pointer away. TearDown repeats
 * the pointer move and the reset. The pixel helpers compare the presented frame with sprite sheet
 * texels.
 */
#include "panels/panel_test_support.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/drawing_helpers.h"
#include "app/mouse_input.h"
#include "app/sprite_sheet.h"
#include "support/game_state_reset.h"
#include "support/image_files.h"

namespace panel_testing {

// Red depends on the font and green on the digit, so each pair gets its own colour; e.g. font 1,
// digit 3 gives red 43 and green 82, which is 0xFF2B525A.
uint32_t digitColour(int font, int digit) {
    return 0xFF000000u | static_cast<uint32_t>(20 + 23 * font) << 16 | static_cast<uint32_t>(10 + 24 * digit) << 8 | 0x5Au;
}

// Sets the position and the moved flag; a click is leftWasDown with leftDown cleared.
void pointAt(int x, int y, bool click) {
    mouseX = x;
    mouseY = y;
    mouseMoved = 1;
    leftWasDown = click ? 1 : 0;
    leftDown = 0;
}

// Negative coordinates lie outside the window.
void pointNowhere() { pointAt(-100, -100); }

void loadColouredDigits(testing_support::GameHarness& game) {
    std::vector<uint32_t> pixels(256 * 256, 0u);
    for (int font = 0; font < kDigitFontCount; ++font) {
        const DigitFont& f = digitFonts[font];
        for (int d = 0; d < 10; ++d)
            for (int y = f.sourceY; y < f.sourceY + f.height; ++y)
                for (int x = d * f.width; x < (d + 1) * f.width; ++x) pixels[static_cast<size_t>(y * 256 + x)] = digitColour(font, d);
    }
    game.folder().writeFile("GRP/TestDigits.mvg", testing_support::asString(testing_support::pngFile(pixels, 256, 256)));
    game.app().numberSheet1->reloadImage("GRP\\TestDigits.mvg", kUsageNone, kPoolManaged);
}

std::string shownDigits(testing_support::GameHarness& game, int font, int x, int y, int digits) {
    const DigitFont& f = digitFonts[font];
    std::string out;
    for (int i = 0; i < digits; ++i) {
        // Samples the centre of the i-th glyph cell. A pixel matching no digit colour leaves a
        // space, so a blank position reads as ' '.
        const uint32_t p = game.platform().pixel(x + i * f.width + f.width / 2, y + f.height / 2);
        char c = ' ';
        for (int d = 0; d < 10; ++d)
            if (p == (digitColour(font, d) & 0xFFFFFFu)) c = static_cast<char>('0' + d);
        out += c;
    }
    return out;
}

void PanelTest::SetUp() {
    // Only a nonzero windowMode() patches MVSystem.dat, writing the mode at byte 18 before
    // game.start().
    if (const int16_t mode = windowMode()) {
        std::string settings = game.folder().readFile("MVSystem.dat");
        std::memcpy(settings.data() + 18, &mode, sizeof mode);
        game.folder().writeFile("MVSystem.dat", settings);
    }
    ASSERT_TRUE(game.start());
    loadColouredDigits(game);
    testing_support::resetGameState();
    pointNowhere();
}

void PanelTest::TearDown() {
    pointNowhere();
    testing_support::resetGameState();
}

// platform() is called on the harness through const_cast so that these const helpers can read
// pixels.
uint32_t PanelTest::pixel(int x, int y) const { return const_cast<testing_support::GameHarness&>(game).platform().pixel(x, y); }

std::string PanelTest::shownNumber(int font, int x, int y, int digits) const {
    return shownDigits(const_cast<testing_support::GameHarness&>(game), font, x, y, digits);
}

uint32_t PanelTest::texel(const SpriteSheet* sheet, int x, int y) {
    // With no sheet or texture it returns 0xDEADBEEF. That value is above 24 bits, so it can never
    // equal a masked pixel.
    return sheet && sheet->texture() ? sheet->texture()->texel(x, y) & 0xFFFFFFu : 0xDEADBEEFu;
}

bool PanelTest::shows(const SpriteSheet* sheet, int x, int y, int sourceX, int sourceY, int w, int h) const {
    if (!sheet || !sheet->texture()) return false;
    // The opaque texels, which show as they are whatever lies below; labels and frames drawn over
    // a few of them do not matter.
    int total = 0, same = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const uint32_t t = sheet->texture()->texel(sourceX + i, sourceY + j);
            if (t >> 24 != 0xFF) continue;
            ++total;
            if (pixel(x + i, y + j) == (t & 0xFFFFFFu)) ++same;
        }
    // At least 90% of the opaque texels must match, e.g. 18 of 20; an area with no opaque texel
    // gives false.
    return total > 0 && same * 10 >= total * 9;
}

void PanelTest::savePng(const std::string& name) const {
    // Saves only when MAREVANT_PANEL_FRAMES is set, as <folder>/<name>.png.
    if (const char* folder = std::getenv("MAREVANT_PANEL_FRAMES"))
        const_cast<testing_support::GameHarness&>(game).platform().saveFramePng(std::string(folder) + "/" + name + ".png");
}

}  // namespace panel_testing
