/*
 * Checks the pure helpers the battle view builds its frames from: which of three screen shakes is
 * in force and its offset at a frame, a flash's alpha at a frame, an animated strip's length and
 * current cell, and how a picture is cut against the strip's area. Each test is a table of cases
 * whose expected values are worked out from the record fields.
 */
#include "battle/battle_view_effects.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

ScreenShake shake(int16_t mode, int16_t first, int16_t last) { return ScreenShake{mode, first, last, 0}; }
ScreenFlash flash(int16_t first, int16_t in, int16_t out, uint8_t enabled = 1) {
    return ScreenFlash{enabled, first, in, out, 0};
}
// Eight 64 x 64 cells, four a row, two frames each.
EffectStrip strip() { return EffectStrip{1, 256, 8, 64, 64, 0, 0, 0, 2}; }

}  // namespace

// Each mode from frame 10 to 25: its steps over and over, nothing the frame before or after.
TEST(BattleViewShake, EachModeRunsItsStepsThroughItsFrames) {
    struct Case {
        int16_t mode;
        StripOffset steps[8];
        int cycle;
    };
    const Case cases[] = {
        {1, {{-8, 0}, {-16, 0}, {-8, 0}, {0, 0}, {8, 0}, {16, 0}, {8, 0}, {0, 0}}, 8},
        {2, {{-1, 0}, {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {1, 0}, {0, 0}}, 8},
        {3, {{0, -2}, {0, 0}, {0, 2}, {0, 0}}, 4},
    };
    for (const Case& c : cases) {
        const ScreenShake shakes[3] = {shake(c.mode, 10, 25), {}, {}};
        // The step is counted from the entry's first frame and wraps by the mode's cycle. For
        // example, mode 1 at frame 19 is step 9 % 8 = 1, which gives offset -16.
        for (int f = 10; f <= 25; ++f) EXPECT_EQ(shakeOffset(shakes, f), c.steps[(f - 10) % c.cycle]) << c.mode << ": " << f;
        EXPECT_EQ(shakeOffset(shakes, 9), StripOffset{}) << c.mode;
        EXPECT_EQ(shakeOffset(shakes, 26), StripOffset{}) << c.mode;
    }
}

// Entries are checked in order. One is passed over when the frame lies outside its first and last
// frames, or when its mode is 0, negative or unknown; the first entry left decides. For example,
// mode 5 is skipped, and mode 2 at frame 1 is its second step, -2.
TEST(BattleViewShake, ModesByFrameAndTheFirstEntryInForce) {
    struct Case {
        const char* what;
        ScreenShake shakes[3];
        int32_t f;
        StripOffset expected;
    };
    const Case cases[] = {
        {"small, third step", {shake(2, 0, 20), {}, {}}, 2, {-1, 0}},
        {"small, sixth step", {shake(2, 0, 20), {}, {}}, 5, {2, 0}},
        {"small, eighth step", {shake(2, 0, 20), {}, {}}, 7, {0, 0}},
        {"small, ninth step wraps", {shake(2, 0, 20), {}, {}}, 8, {-1, 0}},
        {"vertical, first step", {shake(3, 4, 20), {}, {}}, 4, {0, -2}},
        {"vertical, third step", {shake(3, 4, 20), {}, {}}, 6, {0, 2}},
        {"vertical, fifth step wraps", {shake(3, 4, 20), {}, {}}, 8, {0, -2}},
        {"the last frame is inside", {shake(3, 4, 6), {}, {}}, 6, {0, 2}},
        {"an entry out of its frames is passed over", {shake(1, 0, 3), shake(3, 0, 20), {}}, 6, {0, 2}},
        {"the first entry in force wins", {shake(2, 0, 20), shake(1, 0, 20), {}}, 1, {-2, 0}},
        {"mode 0 is none", {shake(0, 0, 20), shake(3, 0, 20), {}}, 0, {0, -2}},
        {"an unknown mode is none", {shake(5, 0, 20), shake(2, 0, 20), shake(1, 0, 20)}, 1, {-2, 0}},
        {"nothing in force", {shake(1, 5, 8), shake(-1, 0, 20), {}}, 2, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(shakeOffset(c.shakes, c.f), c.expected) << c.what;
}

TEST(BattleViewFlash, RisesByFivesToNinetyFiveAndFallsByFoursFromAHundred) {
    const ScreenFlash f = flash(30, 20, 25);
    EXPECT_EQ(flashAlpha(f, 29), std::nullopt);
    // The flash lasts from its first frame for fade-in plus fade-out frames, 30 to 74 here. The
    // fade-in rises by 100 / 20 = 5 a frame up to 95, and the fade-out starts at 100 and falls by
    // 100 / 25 = 4.
    for (int t = 0; t < 20; ++t) EXPECT_EQ(flashAlpha(f, 30 + t), 5 * t) << t;
    for (int t = 20; t < 45; ++t) EXPECT_EQ(flashAlpha(f, 30 + t), 100 - 4 * (t - 20)) << t;
    EXPECT_EQ(flashAlpha(f, 75), std::nullopt);
}

// Step sizes are 100 divided by the fade length in whole numbers, so a fade may never reach 100. A
// fade-out of 7 steps moves by 14, so five steps in, at frame 9, it gives 100 - 70 = 30. A
// negative fade-in of -5 puts frame 0 five steps down the fade-out, at 75, and makes the window
// only 15 frames long.
TEST(BattleViewFlash, IntegerStepsAndRecordsWithoutFrames) {
    struct Case {
        const char* what;
        ScreenFlash flash;
        int32_t f;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"fade-in of 3 steps by 33", flash(0, 3, 3), 2, 66},
        {"fade-out of 3 steps by 33", flash(0, 3, 3), 5, 34},
        {"fade-out of 7 steps by 14", flash(0, 4, 7), 9, 30},
        {"fade-in of 150 frames rises by 0", flash(0, 150, 10), 120, 0},
        {"no fade-in starts at 100", flash(10, 0, 10), 10, 100},
        {"no fade-in, then down by 10", flash(10, 0, 10), 12, 80},
        {"no fade-out ends after the fade-in", flash(0, 4, 0), 4, std::nullopt},
        {"no frames at all shows nothing", flash(0, 0, 0), 0, std::nullopt},
        {"disabled", flash(0, 4, 4, 0), 1, std::nullopt},
        {"a negative fade-in starts down the fade-out", flash(0, -5, 20), 0, 75},
        {"a negative fade-in shortens the window", flash(0, -5, 20), 15, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(flashAlpha(c.flash, c.f), c.expected) << c.what;
}

TEST(BattleViewStrip, CellsGoRowByRowAndWrapAfterTheRun) {
    const EffectStrip s = strip();
    // The length is cells times frames per cell: 8 x 2 = 16.
    EXPECT_EQ(stripLength(s), 16);
    const std::pair<int, StripCell> cases[] = {
        {0, {0, 0, 64, 64}},   {1, {0, 0, 64, 64}},    {2, {64, 0, 64, 64}}, {7, {192, 0, 64, 64}},
        {8, {0, 64, 64, 64}},  {15, {192, 64, 64, 64}}, {16, {0, 0, 64, 64}}, {21, {128, 0, 64, 64}},
    };
    // The cell number is elapsed / frames per cell, wrapped by the cell count, and cells are laid
    // out imageWidth / cellWidth = 4 to a row. Elapsed 21 is cell 10 % 8 = 2, at x 128 of the
    // first row.
    for (const auto& [elapsed, cell] : cases) EXPECT_EQ(stripCell(s, elapsed), cell) << elapsed;
    // Three cells a row: the fourth cell opens the second row.
    EffectStrip narrow = s;
    narrow.imageWidth = 200;
    EXPECT_EQ(stripCell(narrow, 6), (StripCell{0, 64, 64, 64}));
}

TEST(BattleViewStrip, StripsThatBreakTheirRulesHaveNoLength) {
    struct Case {
        const char* what;
        void (*breakIt)(EffectStrip&);
    };
    const Case cases[] = {
        {"no frames per cell", [](EffectStrip& s) { s.framesPerCell = 0; }},
        {"negative frames per cell", [](EffectStrip& s) { s.framesPerCell = -2; }},
        {"no cell width", [](EffectStrip& s) { s.cellWidth = 0; }},
        {"no cells", [](EffectStrip& s) { s.cellCount = 0; }},
        {"an image narrower than a cell", [](EffectStrip& s) { s.imageWidth = 63; }},
    };
    for (const Case& c : cases) {
        EffectStrip s = strip();
        c.breakIt(s);
        // Any one of these faults leaves no cell that can be shown, so the strip's length is 0.
        EXPECT_EQ(stripLength(s), 0) << c.what;
    }
}

TEST(BattleViewClip, PicturesAreCutAtTheAreaEdgesAndVanishOutside) {
    // The area is x, y, width, height, so its right edge is 880 and its bottom 448.
    const StripRect area{16, 192, 864, 256};
    struct Case {
        const char* what;
        int64_t x, y;
        std::optional<ClippedPicture> expected;
    };
    const StripCell whole{0, 0, 128, 64};
    const Case cases[] = {
        {"inside", 100, 300, ClippedPicture{100, 300, whole}},
        {"over the left edge", -84, 300, ClippedPicture{16, 300, {100, 0, 28, 64}}},
        {"over the right edge", 800, 300, ClippedPicture{800, 300, {0, 0, 80, 64}}},
        {"over the top", 100, 172, ClippedPicture{100, 192, {0, 20, 128, 44}}},
        {"over the bottom", 100, 420, ClippedPicture{100, 420, {0, 0, 128, 28}}},
        {"touching the left edge from outside", -112, 300, std::nullopt},
        {"wholly right", 880, 300, std::nullopt},
        {"wholly below", 100, 448, std::nullopt},
        {"far out", int64_t{1} << 40, 300, std::nullopt},
    };
    // A picture partly outside keeps only its visible part. At x -84, 100 of its 128 columns lie
    // left of 16, leaving 28 columns from source column 100. One that merely touches an edge from
    // outside (-112 + 128 = 16) has nothing left, and a position as far out as 2^40 is still found
    // wholly outside.
    for (const Case& c : cases) EXPECT_EQ(clipPicture(c.x, c.y, whole, area), c.expected) << c.what;
    // A cell further into its picture is cut from where it starts.
    EXPECT_EQ(clipPicture(0, 300, {64, 64, 64, 64}, area), (ClippedPicture{16, 300, {80, 64, 48, 64}}));
}
