#pragma once
// A started game for the unit panels' tests: cleared unit tables, a digit sheet whose every
// digit cell is one solid colour of its own (so a probe tells which digit of which font is
// drawn), the mouse snapshot set by hand, and a map mode that the panels write.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "panels/unit_panel_parts.h"
#include "support/game_harness.h"
#include "support/unit_tables.h"

class SpriteSheet;

namespace panel_testing {

// The 52 places of a fleet's formation ring, from the formation picture's corner, written out
// by hand; the fleet panel and the engagement panel draw ships at them.
inline constexpr int kShipRingPlaces[52][2] = {
    {200, 124}, {216, 132}, {248, 100}, {264, 108}, {160, 150}, {136, 136}, {128, 116}, {136, 96},
    {152, 76}, {192, 68}, {232, 64}, {272, 68}, {304, 78}, {328, 96}, {336, 116}, {328, 136},
    {312, 156}, {272, 164}, {232, 168}, {192, 164}, {112, 184}, {80, 152}, {64, 116}, {80, 80},
    {112, 56}, {168, 40}, {232, 32}, {296, 40}, {352, 48}, {384, 80}, {400, 116}, {384, 152},
    {352, 176}, {296, 192}, {232, 200}, {168, 192}, {64, 192}, {32, 168}, {8, 116}, {32, 64},
    {72, 32}, {144, 12}, {232, 2}, {320, 12}, {400, 40}, {432, 64}, {456, 116}, {432, 168},
    {392, 200}, {320, 220}, {232, 230}, {144, 220},
};

uint32_t digitColour(int font, int digit);
// Gives the application's digit sheet a solid colour of its own to every digit of every font.
void loadColouredDigits(testing_support::GameHarness& game);
// Digits of the last presented frame at a number's place, ' ' for a blank position.
std::string shownDigits(testing_support::GameHarness& game, int font, int x, int y, int digits);

// Pointer at (x, y), moved; with a click, the left button released in this frame.
void pointAt(int x, int y, bool click = false);
inline void clickAt(int x, int y) { pointAt(x, y, true); }
// Pointer away, no buttons.
void pointNowhere();

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // 1 for the 1152 by 896 window, whose panels stand at (128, 128).
    virtual int16_t windowMode() const { return 0; }

    MapModeSetter mapModeSetter() {
        return [this](int32_t mode) { mapMode = mode; };
    }
    // Digits of the last presented frame at a number's place, ' ' for a blank position.
    std::string shownNumber(int font, int x, int y, int digits) const;
    uint32_t pixel(int x, int y) const;
    // RGB of a sheet's texel.
    static uint32_t texel(const SpriteSheet* sheet, int x, int y);
    // Whether the frame shows the sheet's source rectangle at (x, y): nine in ten of its opaque
    // texels.
    bool shows(const SpriteSheet* sheet, int x, int y, int sourceX, int sourceY, int w, int h) const;
    void savePng(const std::string& name) const;

    testing_support::GameHarness game;
    testing_support::UnitTables units;
    int32_t mapMode = -1;
};

}  // namespace panel_testing
