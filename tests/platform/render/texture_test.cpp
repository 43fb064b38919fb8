/*
 * Tests how plat::makeTexture turns an Image into a texture: sides are widened to powers of two
 * with blended columns, fully transparent magenta is cleared to transparent black, and images that
 * cannot be built are refused with an empty result.
 */
#include "platform/render/texture.h"

#include <gtest/gtest.h>

namespace {
// Pixels are given row by row, so their count should be w times h.
plat::Image image(int w, int h, std::vector<uint32_t> pixels, bool alpha = true) {
    return plat::Image{w, h, std::move(pixels), alpha};
}
}  // namespace

TEST(Texture, SidesAreStretchedToPowersOfTwo) {
    EXPECT_EQ(plat::nextPowerOfTwo(1), 1);
    EXPECT_EQ(plat::nextPowerOfTwo(3), 4);
    EXPECT_EQ(plat::nextPowerOfTwo(512), 512);
    EXPECT_EQ(plat::nextPowerOfTwo(896), 1024);

    // 3 by 2 becomes 4 by 2: the outer texels keep the outer colours, the middle ones mix.
    auto t = plat::makeTexture(image(3, 2, {0xFF000000u, 0xFF000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFF000000u, 0xFFFFFFFFu}), false);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->height(), 2);
    // Four texels of four bytes each make a 16-byte row.
    EXPECT_EQ(t->pitchBytes(), 16);
    EXPECT_EQ(t->texel(0, 0), 0xFF000000u);
    EXPECT_EQ(t->texel(3, 1), 0xFFFFFFFFu);
    EXPECT_EQ(t->texel(1, 0), 0xFF000000u);
    // 0x55 is 85, a third of 0xFF.
    EXPECT_EQ(t->texel(2, 0), 0xFF555555u);  // a third of white
    EXPECT_TRUE(t->opaque());
}

TEST(Texture, ColourKeyClearsOnlyTransparentMagenta) {
    // Only the exact key is cleared: 0x00FF00FE differs from it in its blue byte.
    auto t = plat::makeTexture(image(2, 2, {0x00FF00FFu, 0xFFFF00FFu, 0x80FF00FFu, 0x00FF00FEu}), false);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->texel(0, 0), 0x00000000u);  // the key itself becomes transparent black
    EXPECT_EQ(t->texel(1, 0), 0xFFFF00FFu);  // opaque magenta stays visible
    EXPECT_EQ(t->texel(0, 1), 0x80FF00FFu);
    EXPECT_EQ(t->texel(1, 1), 0x00FF00FEu);
    EXPECT_FALSE(t->opaque());
}

TEST(Texture, RefusesImpossibleImages) {
    EXPECT_FALSE(plat::makeTexture(image(0, 2, {}), false));
    // A 2 by 2 image needs four pixels, not three.
    EXPECT_FALSE(plat::makeTexture(image(2, 2, {1, 2, 3}), false));
    EXPECT_FALSE(plat::makeTexture(image(plat::kMaxImageSide + 1, 1, {}), false));
}
