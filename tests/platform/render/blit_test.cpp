#include "platform/render/blit.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/pixel.h"

namespace {

uint32_t nextValue(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state;
}

// Texels mostly of the alphas that take the shortcuts (0, 255) and of every other value.
uint32_t texel(uint32_t& state) {
    const uint32_t v = nextValue(state);
    const uint32_t pick = v & 3;
    const uint32_t alpha = pick == 0 ? 0 : (pick == 1 ? 255 : nextValue(state) >> 24);
    return alpha << 24 | (nextValue(state) & 0x00FFFFFFu);
}

}  // namespace

// The wide rows must give what the one-pixel blend gives, to the last bit, at every row length
// (the tails past the last whole group included) and every modulation.
TEST(BlendRows, EqualThePixelBlendBitForBit) {
    uint32_t state = 7;
    for (int count : {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 33, 100}) {
        for (uint32_t alpha : {0u, 1u, 127u, 128u, 254u, 255u}) {
            std::vector<uint32_t> src(static_cast<size_t>(count)), dst(src.size());
            for (size_t i = 0; i < src.size(); ++i) {
                src[i] = texel(state);
                dst[i] = nextValue(state);
            }
            std::vector<uint32_t> expected = dst;
            for (size_t i = 0; i < src.size(); ++i) {
                const uint32_t s = (src[i] & 0x00FFFFFFu) | plat::pixel::mul255(src[i] >> 24, alpha) << 24;
                expected[i] = plat::pixel::blend(s, expected[i]);
            }
            plat::blendRow(dst.data(), src.data(), count, alpha);
            EXPECT_EQ(dst, expected) << "count " << count << " alpha " << alpha;
        }
    }
}

TEST(BlendRows, OneColourEqualsThePixelBlendBitForBit) {
    uint32_t state = 11;
    for (int count : {0, 1, 4, 7, 8, 9, 31, 64}) {
        for (uint32_t colour : {0x00FFFFFFu, 0x01000000u, 0x80FFFFFFu, 0x7F102030u, 0xFEABCDEFu, 0xFF000000u}) {
            std::vector<uint32_t> dst(static_cast<size_t>(count));
            for (uint32_t& d : dst) d = nextValue(state);
            std::vector<uint32_t> expected = dst;
            for (uint32_t& e : expected) e = plat::pixel::blend(colour, e);
            plat::blendColourRow(dst.data(), colour, count);
            EXPECT_EQ(dst, expected) << "count " << count << " colour " << std::hex << colour;
        }
    }
}
