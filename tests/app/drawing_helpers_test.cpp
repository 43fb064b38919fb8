#include <gtest/gtest.h>

#include "app/drawing_helpers.h"

namespace {
// The cells drawn, as (x, digit cell) pairs for one font.
std::vector<std::pair<int, int>> cells(const std::vector<SpriteDraw>& draws) {
    std::vector<std::pair<int, int>> out;
    for (const auto& d : draws) out.push_back({d.x, d.sourceX / d.width});
    return out;
}
using Cells = std::vector<std::pair<int, int>>;
}  // namespace

TEST(DrawNumber, RightAlignedDigitsWithBlanksOrZeros) {
    struct Case {
        int64_t value;
        int digits;
        bool zeros;
        Cells expected;  // font 0: 16 pixels a cell from x = 100
    };
    const Case cases[] = {
        {5, 3, false, {{132, 5}}},
        {5, 3, true, {{100, 0}, {116, 0}, {132, 5}}},
        {1234, 3, false, {{100, 2}, {116, 3}, {132, 4}}},
        {1000, 3, false, {{100, 0}, {116, 0}, {132, 0}}},  // too large: lowest digits with zeros
        {0, 2, false, {{116, 0}}},
        {907, 4, false, {{116, 9}, {132, 0}, {148, 7}}},
        {-1, 3, false, {}},
        {5, 0, false, {}},
        {1234567890123LL, 12, false, {{100, 2}, {116, 3}, {132, 4}, {148, 5}, {164, 6}, {180, 7}, {196, 8}, {212, 9}, {228, 0}, {244, 1}, {260, 2}, {276, 3}}},
    };
    for (const auto& c : cases) EXPECT_EQ(cells(layoutNumber(0, 100, 7, c.value, c.digits, c.zeros)), c.expected) << c.value;
    // Each font has its own row and cell size: "27" in two cells from (0, 0).
    struct Font {
        int width, sourceY, height;
    };
    const Font fonts[10] = {{16, 0, 24},  {16, 24, 24},  {8, 48, 16},   {8, 64, 10}, {16, 74, 24},
                            {16, 98, 24}, {16, 122, 16}, {16, 138, 16}, {8, 154, 16}, {8, 170, 16}};
    for (int font = 0; font < 10; ++font) {
        const Font& f = fonts[font];
        const std::vector<SpriteDraw> expected = {{0, 0, 2 * f.width, f.sourceY, f.width, f.height},
                                                  {f.width, 0, 7 * f.width, f.sourceY, f.width, f.height}};
        EXPECT_EQ(layoutNumber(font, 0, 0, 27, 2, false), expected) << "font " << font;
    }
    EXPECT_TRUE(layoutNumber(10, 0, 0, 7, 1, false).empty());  // no such font
    EXPECT_TRUE(layoutNumber(-1, 0, 0, 7, 1, false).empty());
}

TEST(DrawKanjiNumeral, TensSignAndShift) {
    struct Case {
        int value;
        Cells expected;  // font 0 from x = 0: cells at 0, 16, 32
    };
    const Case cases[] = {
        {7, {{32, 7}}},
        {10, {{32, 10}}},
        {15, {{16, 10}, {32, 5}}},
        {25, {{0, 2}, {16, 10}, {32, 5}}},
        {30, {{16, 3}, {32, 10}}},
        {100, {{16, 10}, {32, 10}}},
        {0, {}},
        {101, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(cells(layoutKanjiNumeral(0, 0, 0, c.value)), c.expected) << c.value;
    EXPECT_TRUE(layoutKanjiNumeral(6, 0, 0, 5).empty());
}

TEST(DrawGaugeBars, OutlinesThenFilling) {
    struct Case {
        int value, bars;
    };
    for (Case c : {Case{0, 0}, {-5, 0}, {1, 1}, {499, 1}, {500, 1}, {501, 2}, {4999, 10}, {5000, 10}, {6000, 10}})
        EXPECT_EQ(gaugeBarCount(c.value), c.bars) << c.value;
    auto d = layoutGaugeBars(20, 30, 499, 501);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0], (SpriteDraw{20, 30, 9, 32, 9, 16}));
    EXPECT_EQ(d[1], (SpriteDraw{30, 30, 9, 32, 9, 16}));
    EXPECT_EQ(d[2], (SpriteDraw{20, 30, 0, 32, 8, 16}));  // the filling is drawn last
}

TEST(DrawFrameBox, NineSlicesAndTheWrappedLastTile) {
    auto box = layoutFrameBox(0, 0, 896, 640, 0, 0, 64, 64);
    EXPECT_EQ(box.size(), 14u * 10u);
    EXPECT_EQ(box.front(), (SpriteDraw{0, 0, 0, 0, 64, 64}));
    EXPECT_EQ(box.back(), (SpriteDraw{13 * 64, 9 * 64, 0, 64, 64, 64}));  // 8 x 64 = 512: next tile row
    auto small = layoutFrameBox(10, 10, 32, 32, 0, 0, 16, 16);
    // With two tiles each way the middle tiles are left out.
    EXPECT_EQ(small.size(), 4u);
    // Four by three tiles of 16 x 8 from (16, 100): every tile's place and cell, row by row.
    const std::vector<SpriteDraw> fourByThree = {
        {10, 20, 16, 100, 16, 8}, {26, 20, 32, 100, 16, 8}, {42, 20, 32, 100, 16, 8}, {58, 20, 48, 100, 16, 8},
        {10, 28, 64, 100, 16, 8}, {26, 28, 80, 100, 16, 8}, {42, 28, 80, 100, 16, 8}, {58, 28, 96, 100, 16, 8},
        {10, 36, 112, 100, 16, 8}, {26, 36, 128, 100, 16, 8}, {42, 36, 128, 100, 16, 8}, {58, 36, 144, 100, 16, 8},
    };
    EXPECT_EQ(layoutFrameBox(10, 20, 70, 31, 16, 100, 16, 8), fourByThree);  // sizes not a multiple: cut down
    EXPECT_TRUE(layoutFrameBox(0, 0, 10, 10, 0, 0, 0, 16).empty());
}

TEST(DrawWideBorder, FillsTheFrameAroundThePlayArea) {
    auto tiles = layoutWideBorder();
    EXPECT_EQ(tiles.size(), 9u * 2u + 5u * 2u);
    EXPECT_EQ(tiles[1], (SpriteDraw{0, 768, 0, 0, 128, 128}));
    EXPECT_EQ(tiles.back(), (SpriteDraw{1024, 640, 0, 0, 128, 128}));
}

// What the helpers draw, from which sheet and where, read back from the frame.
#include "app/application.h"
#include "app/graphics_device.h"
#include "app/screen_base.h"
#include "app/sprite_sheet.h"
#include "support/game_harness.h"
#include "support/image_files.h"
#include "support/sheet_probe.h"

namespace {
// Whether the cell was drawn at (x, y) over a black frame: every texel of some alpha shows,
// blended over black, within rounding.
bool drawnOverBlack(plat::HeadlessPlatform& p, const SpriteSheet* sheet, int sx, int sy, int w, int h, int x, int y) {
    int seen = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const uint32_t t = sheet->texture()->texel(sx + i, sy + j), a = t >> 24;
            if (a < 0x80) continue;
            ++seen;
            const uint32_t d = p.pixel(x + i, y + j);
            for (int shift : {0, 8, 16}) {
                const int want = static_cast<int>(((t >> shift) & 0xFF) * a / 255), got = static_cast<int>((d >> shift) & 0xFF);
                if (std::abs(want - got) > 2) return false;
            }
        }
    return seen > 0;
}
}  // namespace

TEST(DrawHelpers, SymbolsBarsAndDigitsComeFromTheirSheetsAndCells) {
    testing_support::GameHarness game;
    // Sheets opaque in every texel, each its own colour, so a cell drawn a row or a column too
    // large shows beside it.
    for (const uint32_t sheet : {0u, 1u}) {
        const auto pattern = [sheet](int x, int y) { return 0xFF000040u | uint32_t(x + 1) << 16 | uint32_t(y + 1) << 8 | sheet << 7; };
        game.folder().writeFile("GRP/Number0" + std::to_string(sheet) + ".mvg", testing_support::patternPng(256, 256, pattern));
    }
    ASSERT_TRUE(game.start());  // no frame yet: the back buffer is still black
    auto& app = game.app();
    auto& p = game.platform();
    SpriteSheet* numbers = app.numberSheet1.get();
    SpriteSheet* bars = app.numberSheet0.get();
    ASSERT_TRUE(numbers && bars && numbers->texture() && bars->texture());
    struct Case {
        const char* name;
        const SpriteSheet* sheet;
        int sx, sy, w, h, x, y;
    };
    const Case cases[] = {
        {"symbol", numbers, 80, 48, 16, 16, 100, 100},
        {"colon", numbers, 104, 48, 8, 16, 140, 100},
        {"digit 7 of font 4", numbers, 7 * 16, 74, 16, 24, 180, 100},
        {"second value's first bar", bars, 9, 32, 9, 16, 300, 100},  // 501: two outlines, nothing over them
        {"second value's second bar", bars, 9, 32, 9, 16, 310, 100},
        {"first value's bar", bars, 0, 32, 8, 16, 300, 200},  // 499 alone: one filling
    };
    beginFrame();
    theGraphics->beginSprite();
    drawNumberSheetSymbol(100, 100);
    drawTimeColon(140, 100);
    drawNumber(4, 180, 100, 7, 1, false);
    drawGaugeBars(300, 100, 0, 501);
    drawGaugeBars(300, 200, 499, 0);
    theGraphics->endSprite();
    endFrame();
    for (const Case& c : cases) {
        EXPECT_TRUE(drawnOverBlack(p, c.sheet, c.sx, c.sy, c.w, c.h, c.x, c.y)) << c.name;
        // Nothing past the cell's right column or bottom row.
        for (int j = 0; j <= c.h; ++j) EXPECT_EQ(p.pixel(c.x + c.w, c.y + j) & 0xFFFFFFu, 0u) << c.name << " row " << j;
        for (int i = 0; i < c.w; ++i) EXPECT_EQ(p.pixel(c.x + i, c.y + c.h) & 0xFFFFFFu, 0u) << c.name << " column " << i;
    }
    // Nothing lands where a third bar or a second filling would be.
    for (auto [x, y] : {std::pair{320 + 4, 100 + 8}, {310 + 4, 200 + 8}}) EXPECT_EQ(p.pixel(x, y) & 0xFFFFFFu, 0u) << x;
    // The cells differ, so each probe names its own.
    EXPECT_FALSE(drawnOverBlack(p, numbers, 104, 48, 8, 16, 100, 100));
    EXPECT_FALSE(drawnOverBlack(p, numbers, 80, 48, 8, 16, 140, 100));
    EXPECT_FALSE(drawnOverBlack(p, bars, 0, 32, 8, 16, 300, 100));
    EXPECT_FALSE(drawnOverBlack(p, numbers, 0, 32, 8, 16, 300, 200));
}

TEST(DrawHelpers, BackgroundAndBorderFollowTheLargeLayoutOnly) {
    testing_support::GameHarness game;
    std::string settings = game.folder().readFile("MVSystem.dat");
    settings[18] = 1;  // the 1152 x 896 window
    game.folder().writeFile("MVSystem.dat", settings);
    ASSERT_TRUE(game.start());
    game.frame();
    auto& app = game.app();
    auto& p = game.platform();
    ASSERT_NE(sharedBackground, nullptr);
    auto border = std::make_unique<SpriteSheet>(theGraphics, "GRP\\battleAroundBg.mvg", kUsageNone, kPoolManaged);
    ASSERT_NE(border->texture(), nullptr);
    auto probe = [&](const SpriteSheet* sheet, int sx, int sy, int x, int y) {
        return testing_support::probeSheet(p, *sheet, sx, sy, 64, 64, x, y).shows();
    };
    // The window mode's value 2 keeps the large window but not its layout.
    for (int large : {1, 2}) {
        SCOPED_TRACE(large);
        app.largeWindow = large;
        beginFrame();
        // Cover the whole window with the background shifted, so nothing of an earlier frame shows.
        theGraphics->beginSprite();
        for (auto [x, y] : {std::pair{-200, -200}, {600, -200}, {-200, 400}, {600, 400}, {64, 64}})
            sharedBackground->drawSprite(x, y, 0, 0, 896, 640);
        theGraphics->endSprite();
        drawScreenBackground();
        theGraphics->beginSprite();
        drawWideBorder();
        theGraphics->endSprite();
        endFrame();
        const int origin = large == 1 ? 128 : 0;
        EXPECT_TRUE(probe(sharedBackground, 300, 200, origin + 300, origin + 200));
        // The border's tiles: the corners and one on each side.
        for (auto [x, y] : {std::pair{0, 0}, {1024, 0}, {0, 768}, {1024, 768}, {512, 0}, {0, 384}, {1024, 640}, {640, 768}})
            EXPECT_EQ(probe(border.get(), 0, 0, x, y), large == 1) << x << "," << y;
    }
}
