#include "platform/render/blit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/blend_rows.h"
#include "platform/render/pixel.h"
#include "platform/render/texture.h"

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

// Every blend path the processor has gives the same bits: each test runs once for each.
class BlendRows : public testing::TestWithParam<plat::BlendVectors> {
protected:
    void SetUp() override {
        if (!plat::useBlendVectors(GetParam())) GTEST_SKIP() << "the processor lacks these vector units";
    }
    void TearDown() override {
        for (const auto widest : {plat::BlendVectors::Avx512, plat::BlendVectors::Avx2, plat::BlendVectors::Sse2})
            if (plat::useBlendVectors(widest)) return;
        plat::useBlendVectors(plat::BlendVectors::None);
    }
};

std::string pathName(const testing::TestParamInfo<plat::BlendVectors>& info) {
    static const char* const kNames[] = {"Scalar", "Sse2", "Avx2", "Avx512"};
    return kNames[static_cast<int>(info.param)];
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(EachPath, BlendRows,
                         testing::Values(plat::BlendVectors::None, plat::BlendVectors::Sse2, plat::BlendVectors::Avx2,
                                         plat::BlendVectors::Avx512),
                         pathName);

// The wide rows must give what the one-pixel blend gives, to the last bit, at every row length
// (the tails past the last whole group included) and every modulation: texels of any alpha,
// and opaque ones through the row that takes their alpha as the modulation's.
TEST_P(BlendRows, EqualThePixelBlendBitForBit) {
    uint32_t state = 7;
    for (const bool opaque : {false, true}) {
        for (int count : {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 33, 100}) {
            for (uint32_t alpha : {0u, 1u, 127u, 128u, 254u, 255u}) {
                std::vector<uint32_t> src(static_cast<size_t>(count)), dst(src.size());
                for (size_t i = 0; i < src.size(); ++i) {
                    src[i] = texel(state) | (opaque ? 0xFF000000u : 0u);
                    dst[i] = nextValue(state);
                }
                std::vector<uint32_t> expected = dst;
                for (size_t i = 0; i < src.size(); ++i) {
                    const uint32_t s = (src[i] & 0x00FFFFFFu) | plat::pixel::mul255(src[i] >> 24, alpha) << 24;
                    expected[i] = plat::pixel::blend(s, expected[i]);
                }
                if (opaque)
                    plat::blendOpaqueRow(dst.data(), src.data(), count, alpha);
                else
                    plat::blendRow(dst.data(), src.data(), count, alpha);
                EXPECT_EQ(dst, expected) << "opaque " << opaque << " count " << count << " alpha " << alpha;
            }
        }
    }
}

// A texture's row blended by its alpha blocks gives what the texel-by-texel blend gives, from
// and to any texel (blocks cut at both ends), and again after the texels change.
TEST_P(BlendRows, TexelRowsByAlphaBlocksEqualTheWholeBlend) {
    // Blocks of 16: clear, clear but for one texel of alpha 1, solid, solid but for one of
    // alpha 254, mixed, nine clear, ten solid, one clear again; the short last block solid.
    enum Kind { C, C1, S, S254, M };
    const Kind kinds[] = {C, C1, S, S254, M, C, C, C, C, C, C, C, C, C, S, S, S, S, S, S, S, S, S, S, C, S};
    constexpr int kWidth = 25 * 16 + 6;
    auto rowTexel = [&](int x, uint32_t rgb) -> uint32_t {
        const int i = x % 16;
        uint32_t alpha = 0;
        switch (kinds[x / 16]) {
            case C: alpha = 0; break;
            case C1: alpha = i == 9 ? 1u : 0u; break;
            case S: alpha = 255; break;
            case S254: alpha = i == 15 ? 254u : 255u; break;
            case M: alpha = 17u * static_cast<uint32_t>(i); break;
        }
        return alpha << 24 | rgb;
    };
    plat::Texture tex(kWidth, 2, false);
    uint32_t state = 5;
    uint32_t* texels = tex.mutableTexels();
    for (int x = 0; x < kWidth; ++x) {
        texels[x] = rowTexel(x, nextValue(state) & 0x00FFFFFFu);
        texels[kWidth + x] = texel(state);
    }
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {  // the clear block takes ink and the solid one a hole
            uint32_t* changed = tex.mutableTexels();
            changed[3] = 0x80FFFFFFu;
            changed[40] = 0x00000000u;
            changed[200] = 0x01000000u;  // in the nine clear blocks
            changed[300] = 0xFE000000u;  // in the ten solid ones
        }
        struct Span {
            int from, count;
        };
        for (int row = 0; row < 2; ++row)
            for (Span span : {Span{0, kWidth}, Span{5, 60}, Span{16, 32}, Span{31, 2}, Span{47, 23}, Span{70, 180},
                              Span{81, 300}, Span{230, 170}, Span{kWidth - 1, 1}})
                for (uint32_t alpha : {255u, 128u, 1u}) {
                    std::vector<uint32_t> dst(static_cast<size_t>(span.count));
                    for (uint32_t& d : dst) d = nextValue(state);
                    std::vector<uint32_t> expected = dst;
                    const uint32_t* src = tex.texels() + row * kWidth + span.from;
                    plat::blendRow(expected.data(), src, span.count, alpha);
                    plat::blendTexelRow(dst.data(), tex, row, span.from, span.count, alpha);
                    EXPECT_EQ(dst, expected) << "pass " << pass << " row " << row << " from " << span.from << " count "
                                             << span.count << " alpha " << alpha;
                }
    }
}

TEST_P(BlendRows, OneColourEqualsThePixelBlendBitForBit) {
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

// Small blended draws (a whole draw's rows at once) and wider ones (row by row) give, pixel for
// pixel, the one-pixel blend of each texel over what was there, and leave every pixel around
// them as it was: draws of every width across the sixteen-pixel steps, from any texel of a row,
// clipped on every side, under several modulations.
TEST_P(BlendRows, OneToOneDrawsEqualThePixelBlendAndTouchNothingAround) {
    constexpr int kTexSide = 128, kW = 90, kH = 40;
    plat::Texture tex(kTexSide, kTexSide, false);
    uint32_t state = 3;
    uint32_t* texels = tex.mutableTexels();
    for (int y = 0; y < kTexSide; ++y)
        for (int x = 0; x < kTexSide; ++x) {
            // Runs of clear and of solid texels among texels of any alpha.
            const int band = (x / 8 + y / 4) % 4;
            uint32_t t = texel(state);
            if (band == 0) t &= 0x00FFFFFFu;
            if (band == 1) t |= 0xFF000000u;
            texels[y * kTexSide + x] = t;
        }
    tex.updateOpaque();
    std::vector<uint32_t> background(static_cast<size_t>(kW * kH));
    for (uint32_t& p : background) p = nextValue(state);
    plat::RenderStates states;
    states.alphaBlend = true;
    struct Case {
        int x, y;           // where the draw lands
        plat::Rect source;  // in the texture
    } cases[] = {
        {3, 2, {0, 0, 1, 1}},      {3, 2, {5, 7, 13, 23}},   {10, 5, {1, 0, 17, 16}},   {20, 1, {0, 9, 24, 25}},
        {0, 0, {30, 3, 78, 19}},   {7, 3, {2, 40, 65, 48}},  {4, 4, {0, 60, 64, 124}},  {9, 6, {33, 1, 113, 9}},
        {-5, -3, {10, 10, 30, 26}}, {80, 30, {0, 0, 16, 16}}, {-20, 35, {64, 64, 128, 80}}, {85, -10, {40, 20, 49, 40}},
    };
    for (const Case& c : cases)
        for (uint32_t alpha : {255u, 128u, 1u}) {
            std::vector<uint32_t> pixels = background;
            plat::Target t;
            t.pixels = pixels.data();
            t.width = kW;
            t.height = kH;
            t.clip = {0, 0, kW, kH};
            plat::SpriteDraw d;
            d.source = c.source;
            d.x = static_cast<float>(c.x);
            d.y = static_cast<float>(c.y);
            d.colour = alpha << 24 | 0x00FFFFFFu;
            plat::drawSpriteNow(t, tex, d, states);
            int wrong = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const int u = c.source.left + x - c.x, v = c.source.top + y - c.y;
                    uint32_t expected = background[static_cast<size_t>(y * kW + x)];
                    if (u >= c.source.left && u < c.source.right && v >= c.source.top && v < c.source.bottom)
                        expected = plat::pixel::blend(plat::pixel::withModulatedAlpha(tex.texel(u, v), alpha), expected);
                    if (pixels[static_cast<size_t>(y * kW + x)] != expected && wrong++ < 3)
                        ADD_FAILURE() << "at " << x << "," << y << " drawn at " << c.x << "," << c.y << " from "
                                      << c.source.left << "," << c.source.top << " size " << c.source.width() << "x"
                                      << c.source.height() << " alpha " << alpha;
                }
        }
}
