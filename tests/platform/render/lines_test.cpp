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

// The walks that do several steps at once must leave every pixel as the one-step walk does:
// lines of every width and slope, over a background that differs pixel by pixel, crossing the
// clip's edges and ending inside it, in colours with and without alpha, drawn over each other.
TEST(Lines, EveryWalkLeavesTheSamePixels) {
    constexpr int kSize = 96;
    auto canvas = [] {
        std::vector<uint32_t> p(kSize * kSize);
        for (size_t i = 0; i < p.size(); ++i) p[i] = 0x80000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        return p;
    };
    const plat::LineWalk walks[] = {plat::LineWalk::FourAtOnce, plat::LineWalk::EightAtOnce};
    if (!plat::lineWalkAvailable(walks[0])) GTEST_SKIP() << "the wider walks need AVX2";
    std::vector<uint32_t> fast[2] = {canvas(), canvas()}, reference = canvas();
    auto target = [](std::vector<uint32_t>& p) {
        plat::Target t;
        t.pixels = p.data();
        t.width = t.height = kSize;
        t.clip = {7, 5, 90, 88};
        return t;
    };
    uint32_t seed = 99;
    auto next = [&](int below) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(below));
    };
    const float widths[] = {1, 2, 3, 5};
    const uint32_t colours[] = {0xFF00FF00u, 0x40FFFF00u, 0xC01080F0u};
    int changed = 0;
    for (int i = 0; i < 3000; ++i) {
        // Whole and fractional ends, inside and well past the clip.
        const float x1 = static_cast<float>(next(1400) - 300) / 10, y1 = static_cast<float>(next(1400) - 300) / 10;
        const float x2 = i % 3 ? x1 + static_cast<float>(next(61) - 30) : static_cast<float>(next(130) - 20);
        const float y2 = i % 3 ? y1 + static_cast<float>(next(61) - 30) / (1 + i % 4) : static_cast<float>(next(130) - 20);
        const float width = widths[i % 4];
        const uint32_t colour = colours[i % 3];
        const std::vector<uint32_t> before = reference;
        plat::drawLineWalked(target(reference), x1, y1, x2, y2, width, colour, plat::LineWalk::StepByStep);
        for (int k = 0; k < 2; ++k) {
            if (!plat::lineWalkAvailable(walks[k])) continue;  // that walk would be the one-step walk again
            plat::drawLineWalked(target(fast[k]), x1, y1, x2, y2, width, colour, walks[k]);
            ASSERT_EQ(fast[k], reference) << "walk " << k << ", line " << i << ": (" << x1 << ", " << y1 << ") to (" << x2
                                          << ", " << y2 << "), width " << width;
        }
        changed += reference != before;
    }
    EXPECT_GT(changed, 1500);  // most lines cross the clip and draw
}
