#include "platform/render/renderer.h"

#include <gtest/gtest.h>

namespace {
std::shared_ptr<plat::Texture> texture(int w, int h, std::vector<uint32_t> texels, bool renderTarget = false) {
    auto t = std::make_shared<plat::Texture>(w, h, renderTarget);
    std::copy(texels.begin(), texels.end(), t->mutableTexels());
    t->updateOpaque();
    return t;
}

std::shared_ptr<plat::Texture> solid(int w, int h, uint32_t colour) {
    return texture(w, h, std::vector<uint32_t>(static_cast<size_t>(w * h), colour));
}

// Covers the whole back buffer with one colour, written straight.
void fill(plat::Renderer& r, uint32_t colour) {
    r.beginBatch();
    r.states().alphaBlend = false;
    r.drawSprite(solid(r.width(), r.height(), colour), {0, 0, r.width(), r.height()}, 0, 0, 0xFFFFFFFFu);
    r.endBatch();
}

uint32_t rgb(const plat::Renderer& r, int x, int y) { return r.backBufferPixel(x, y) & 0xFFFFFF; }
}  // namespace

TEST(Renderer, StartsBlackAndBlendsSourceAlphaOverInverseSourceAlpha) {
    plat::Renderer r(9, 2);
    EXPECT_EQ(r.backBufferPixel(8, 1), 0xFF000000u);
    // Nine pixels wide, so that both the four-at-a-time loop and its remainder run.
    struct Case {
        uint32_t modulation, expected;
    } cases[] = {{0x00FFFFFFu, 0x0000FF}, {0x7FFFFFFFu, 0x7F7FFF}, {0xFFFFFFFFu, 0xFFFFFF}};
    for (const Case& c : cases) {
        fill(r, 0xFF0000FFu);
        r.states().alphaBlend = true;
        r.beginBatch();
        r.drawSprite(solid(9, 2, 0xFFFFFFFFu), {0, 0, 9, 2}, 0, 0, c.modulation);
        r.endBatch();
        for (int x = 0; x < 9; ++x) EXPECT_EQ(rgb(r, x, 1), c.expected) << std::hex << c.modulation << " at " << x;
    }
    // Per-texel alpha, through the same loops.
    fill(r, 0xFF000000u);
    r.beginBatch();
    r.drawSprite(texture(9, 1, {0x00FFFFFF, 0x40FFFFFF, 0x80FFFFFF, 0xFFFFFFFF, 0x80FF0000, 0, 0, 0, 0x80FFFFFF}), {0, 0, 9, 1}, 0, 0,
                 0xFFFFFFFFu);
    r.endBatch();
    EXPECT_EQ(rgb(r, 0, 0), 0x000000u);
    EXPECT_EQ(rgb(r, 1, 0), 0x404040u);
    EXPECT_EQ(rgb(r, 2, 0), 0x808080u);
    EXPECT_EQ(rgb(r, 3, 0), 0xFFFFFFu);
    EXPECT_EQ(rgb(r, 4, 0), 0x800000u);
    EXPECT_EQ(rgb(r, 8, 0), 0x808080u);
}

TEST(Renderer, BatchDrawsAtEndWithTheStatesThenAndRestoresTheStatesOfItsBegin) {
    plat::Renderer r(2, 1);
    fill(r, 0xFF0000FFu);
    r.states().alphaBlend = true;
    ASSERT_TRUE(r.beginBatch());
    EXPECT_FALSE(r.beginBatch());  // nested begin fails and changes nothing
    r.drawSprite(solid(2, 1, 0x80FF0000u), {0, 0, 2, 1}, 0, 0, 0xFFFFFFFFu);
    EXPECT_EQ(rgb(r, 0, 0), 0x0000FFu);  // nothing drawn before the end
    r.states().alphaBlend = false;
    ASSERT_TRUE(r.endBatch());
    EXPECT_EQ(r.backBufferPixel(0, 0), 0x80FF0000u);  // written straight: blending was off at the end
    EXPECT_TRUE(r.states().alphaBlend);
    EXPECT_FALSE(r.endBatch());
    EXPECT_FALSE(r.drawSprite(solid(1, 1, 0xFFFFFFFFu), {0, 0, 1, 1}, 0, 0, 0xFFFFFFFFu));  // outside a batch

    EXPECT_TRUE(r.beginScene());
    EXPECT_FALSE(r.beginScene());
    EXPECT_TRUE(r.endScene());
    EXPECT_FALSE(r.endScene());
}

TEST(Renderer, SourceOutsideTheTextureRepeatsItsEdges) {
    plat::Renderer r(4, 4);
    r.beginBatch();
    r.drawSprite(texture(2, 2, {1, 2, 3, 4}), {-1, -1, 3, 3}, 0, 0, 0xFFFFFFFFu);
    r.endBatch();
    const uint32_t want[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(r.backBufferPixel(x, y), want[y][x]) << x << "," << y;
    // Far outside: still only edge texels, and nothing beyond the target.
    r.beginBatch();
    r.drawSprite(texture(2, 2, {5, 6, 7, 8}), {1000000, -1000000, 1000004, -999996}, -2, -2, 0xFFFFFFFFu);
    r.endBatch();
    EXPECT_EQ(r.backBufferPixel(0, 0), 6u);
}

TEST(Renderer, ExactTexelsAtOneToOneAndBilinearWhenScaledOrBetweenPixels) {
    plat::Renderer r(4, 1);
    auto bw = texture(2, 1, {0xFF000000u, 0xFFFFFFFFu});
    r.beginBatch();
    r.drawSprite(bw, {0, 0, 2, 1}, 1, 0, 0xFFFFFFFFu);
    r.endBatch();
    EXPECT_EQ(rgb(r, 1, 0), 0x000000u);
    EXPECT_EQ(rgb(r, 2, 0), 0xFFFFFFu);

    // Twice as wide: pixel centres at texel positions -0.25, 0.25, 0.75, 1.25.
    r.setTransform({2.0f, 1.0f, 0.0f, 0.0f});
    r.beginBatch();
    r.drawSprite(bw, {0, 0, 2, 1}, 0, 0, 0xFFFFFFFFu);
    r.endBatch();
    EXPECT_EQ(rgb(r, 0, 0), 0x000000u);
    EXPECT_EQ(rgb(r, 1, 0), 0x404040u);
    EXPECT_EQ(rgb(r, 2, 0), 0xBFBFBFu);
    EXPECT_EQ(rgb(r, 3, 0), 0xFFFFFFu);

    // Scale then translate: the position is scaled too.
    fill(r, 0xFF0000FFu);
    r.setTransform({0.5f, 1.0f, 1.0f, 0.0f});
    r.beginBatch();
    r.drawSprite(solid(2, 1, 0xFFFF0000u), {0, 0, 2, 1}, 4, 0, 0xFFFFFFFFu);  // lands at x 3, one pixel wide
    r.endBatch();
    EXPECT_EQ(rgb(r, 2, 0), 0x0000FFu);
    EXPECT_EQ(rgb(r, 3, 0), 0xFF0000u);
}

TEST(Renderer, RenderTargetsAndViewportClip) {
    plat::Renderer r(4, 4);
    EXPECT_FALSE(r.setRenderTarget(solid(2, 2, 0)));  // not a render target
    auto target = std::make_shared<plat::Texture>(2, 2, true);
    ASSERT_TRUE(r.setRenderTarget(target));
    EXPECT_EQ(r.viewport().right, 2);
    r.beginBatch();
    r.drawSprite(solid(4, 4, 0xFF00FF00u), {0, 0, 4, 4}, 1, 0, 0xFFFFFFFFu);
    r.endBatch();
    EXPECT_EQ(target->texel(0, 0), 0u);
    EXPECT_EQ(target->texel(1, 1), 0xFF00FF00u);
    ASSERT_TRUE(r.setRenderTarget(nullptr));
    EXPECT_EQ(r.viewport().right, 4);
    EXPECT_EQ(r.backBufferPixel(1, 1), 0xFF000000u);

    r.setViewport({1, 1, 3, 9});
    EXPECT_EQ(r.viewport().bottom, 4);
    r.beginBatch();
    r.drawSprite(solid(4, 4, 0xFFFFFFFFu), {0, 0, 4, 4}, 0, 0, 0xFFFFFFFFu);
    r.endBatch();
    EXPECT_EQ(rgb(r, 0, 0), 0u);
    EXPECT_EQ(rgb(r, 1, 1), 0xFFFFFFu);
    EXPECT_EQ(rgb(r, 3, 3), 0u);
}

TEST(Renderer, StencilOnlyScaledDrawsAndStencilTestedCopies) {
    plat::Renderer r(8, 2);
    fill(r, 0xFF000000u);
    r.clearStencil(0);
    // Clear then opaque, scaled four times: the columns sample alpha 0, 0, 32, 96, 160, 224,
    // 255, 255; the alpha test "greater than 1" lets columns 2 to 7 through.
    r.beginBatch();
    plat::RenderStates& s = r.states();
    s.colorWrite = false;
    s.alphaBlend = false;
    s.alphaTest = true;
    s.alphaFunc = plat::CompareFunc::Greater;
    s.alphaRef = 1;
    s.stencilTest = true;
    s.stencilFunc = plat::CompareFunc::Always;
    s.stencilRef = 1;
    s.stencilPass = plat::StencilOp::Replace;
    r.setTransform({4.0f, 4.0f, 0.0f, 0.0f});
    r.drawSprite(texture(2, 1, {0x00FFFFFFu, 0xFFFFFFFFu}), {0, 0, 2, 1}, 0, 0, 0xFFFFFFFFu);
    r.setTransform({});
    r.endBatch();
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(r.stencilValue(x, 1), x < 2 ? 0 : 1) << x;
        EXPECT_EQ(rgb(r, x, 1), 0u) << x;
    }
    // Blended only where the stencil is still 0, the stencil kept.
    r.beginBatch();
    r.states().alphaBlend = true;
    r.states().stencilTest = true;
    r.states().stencilFunc = plat::CompareFunc::Equal;
    r.states().stencilRef = 0;
    r.drawSprite(solid(8, 2, 0x80FF0000u), {0, 0, 8, 2}, 0, 0, 0xFFFFFFFFu);
    r.endBatch();
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(rgb(r, x, 0), x < 2 ? 0x800000u : 0u) << x;
        EXPECT_EQ(r.stencilValue(x, 0), x < 2 ? 0 : 1) << x;
    }
}
