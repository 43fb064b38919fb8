#include "platform/render/lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct Canvas {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(20 * 20, 0xFF000000u);
    plat::Target target() {
        plat::Target t;
        t.pixels = pixels.data();
        t.width = t.height = 20;
        t.clip = {0, 0, 20, 20};
        return t;
    }
    uint32_t red(int x, int y) const { return (pixels[static_cast<size_t>(y * 20 + x)] >> 16) & 0xFF; }
    int rowsTouched(int x) const {
        int n = 0;
        for (int y = 0; y < 20; ++y) n += red(x, y) > 0;
        return n;
    }
};
}  // namespace

TEST(Lines, WidthsOnWholeCoordinates) {
    struct Case {
        float width;
        int fullRows, touchedRows;
    } cases[] = {{1, 1, 1}, {2, 1, 3}, {3, 3, 3}, {5, 5, 5}};
    for (const Case& c : cases) {
        Canvas k;
        plat::drawLineNow(k.target(), 2, 10, 17, 10, c.width, 0xFFFF0000u);
        int full = 0;
        for (int y = 0; y < 20; ++y) full += k.red(9, y) == 255;
        EXPECT_EQ(full, c.fullRows) << c.width;
        EXPECT_EQ(k.rowsTouched(9), c.touchedRows) << c.width;
        EXPECT_EQ(k.red(10, 10), 255u);
        EXPECT_EQ(k.red(0, 10), 0u);   // ends are cut square
        EXPECT_EQ(k.red(19, 10), 0u);
    }
}

TEST(Lines, DiagonalsAreAntialiasedAndOddInputIsHarmless) {
    Canvas k;
    plat::drawLineNow(k.target(), 0, 0, 19, 7, 1, 0xFFFF0000u);
    bool partial = false;
    for (int x = 1; x < 19; ++x)
        for (int y = 0; y < 20; ++y) partial |= k.red(x, y) > 0 && k.red(x, y) < 255;
    EXPECT_TRUE(partial);
    // Half-transparent colour blends.
    Canvas h;
    plat::drawLineNow(h.target(), 0, 5, 19, 5, 1, 0x80FF0000u);
    EXPECT_EQ(h.red(5, 5), 0x80u);

    Canvas z;
    plat::drawLineNow(z.target(), 5, 5, 5, 5, 3, 0xFFFF0000u);  // no length
    plat::drawLineNow(z.target(), 0, 0, 0, 0.0f / 0.0f, 1, 0xFFFF0000u);
    for (int x = 0; x < 20; ++x) EXPECT_EQ(z.rowsTouched(x), 0) << x;
    plat::drawLineNow(z.target(), -1e30f, 3, 1e30f, 3, 1, 0xFFFF0000u);  // far ends: only what shows is visited
    EXPECT_EQ(z.red(10, 3), 255u);
}
