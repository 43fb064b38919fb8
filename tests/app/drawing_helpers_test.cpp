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
    auto inSheet = layoutFrameBox(0, 0, 48, 48, 16, 100, 16, 16);
    EXPECT_EQ(inSheet.back().sourceX, 16 + 8 * 16);
    EXPECT_EQ(inSheet.back().sourceY, 100);
    EXPECT_TRUE(layoutFrameBox(0, 0, 10, 10, 0, 0, 0, 16).empty());
}

TEST(DrawWideBorder, FillsTheFrameAroundThePlayArea) {
    auto tiles = layoutWideBorder();
    EXPECT_EQ(tiles.size(), 9u * 2u + 5u * 2u);
    EXPECT_EQ(tiles[1], (SpriteDraw{0, 768, 0, 0, 128, 128}));
    EXPECT_EQ(tiles.back(), (SpriteDraw{1024, 640, 0, 0, 128, 128}));
}
