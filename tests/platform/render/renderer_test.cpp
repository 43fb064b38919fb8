/*
 * Tests the software plat::Renderer. The back buffer starts black, a batch draws only at its end
 * with the states then set and restores the states of its beginning, and blending is source alpha
 * over its inverse. It also checks edge-clamped sampling, exact and bilinear sampling, render
 * targets, the viewport, the alpha test and stencil operations. Several tests draw the same scene
 * by a path that can skip or reuse work and by a path that touches every pixel: tiled against one
 * by one, stencil-only against colour writes, one batch against many. They require identical
 * buffers. Helpers build textures and read back pixels and stencil bytes.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/pixel.h"

namespace {
// texels must hold w * h values, since the copy does not check. updateOpaque follows the copy so
// the texture's record of its opacity matches the new contents.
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
    // Blending is off inside the batch, so the colour is written with its alpha as given. endBatch
    // then restores the caller's earlier states.
    r.beginBatch();
    r.states().alphaBlend = false;
    r.drawSprite(solid(r.width(), r.height(), colour), {0, 0, r.width(), r.height()}, 0, 0, 0xFFFFFFFFu);
    r.endBatch();
}

// Drops alpha so that comparisons see only the colour channels.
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
    // Each texel's own alpha weights white over black: 0x40 gives 0x404040 and 0x80 red gives
    // 0x800000. The clear texels leave black.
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
    // The sprite is only queued until endBatch.
    EXPECT_EQ(rgb(r, 0, 0), 0x0000FFu);  // nothing drawn before the end
    r.states().alphaBlend = false;
    ASSERT_TRUE(r.endBatch());
    EXPECT_EQ(r.backBufferPixel(0, 0), 0x80FF0000u);  // written straight: blending was off at the end
    // alphaBlend was true when the batch began, so endBatch puts it back even though it was false
    // when the batch was drawn.
    EXPECT_TRUE(r.states().alphaBlend);
    EXPECT_FALSE(r.endBatch());
    EXPECT_FALSE(r.drawSprite(solid(1, 1, 0xFFFFFFFFu), {0, 0, 1, 1}, 0, 0, 0xFFFFFFFFu));  // outside a batch

    // Scenes pair up on their own. Each begin and each end succeeds once, and a second one fails.
    EXPECT_TRUE(r.beginScene());
    EXPECT_FALSE(r.beginScene());
    EXPECT_TRUE(r.endScene());
    EXPECT_FALSE(r.endScene());
}

TEST(Renderer, SourceOutsideTheTextureRepeatsItsEdges) {
    plat::Renderer r(4, 4);
    r.beginBatch();
    // The expected values are the raw texels, alpha 0 included, so no blending happens here.
    // Source coordinates of -1 and 2 clamp to the nearest edge texel, which makes each texel a 2
    // by 2 block.
    r.drawSprite(texture(2, 2, {1, 2, 3, 4}), {-1, -1, 3, 3}, 0, 0, 0xFFFFFFFFu);
    r.endBatch();
    const uint32_t want[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(r.backBufferPixel(x, y), want[y][x]) << x << "," << y;
    // Far outside: still only edge texels, and nothing beyond the target.
    r.beginBatch();
    // Pixel (0, 0) maps to source (1000002, -999998). The x clamps to column 1 and the y to row 0,
    // giving texel 6.
    r.drawSprite(texture(2, 2, {5, 6, 7, 8}), {1000000, -1000000, 1000004, -999996}, -2, -2, 0xFFFFFFFFu);
    r.endBatch();
    EXPECT_EQ(r.backBufferPixel(0, 0), 6u);
}

TEST(Renderer, ExactTexelsAtOneToOneAndBilinearWhenScaledOrBetweenPixels) {
    plat::Renderer r(4, 1);
    auto bw = texture(2, 1, {0xFF000000u, 0xFFFFFFFFu});
    r.beginBatch();
    // At scale 1 and a whole position, each texel is copied unchanged.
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
    // The position 4 is scaled to 2, then shifted by 1 to 3. The two-texel width is halved to one
    // pixel, so pixel 2 keeps the blue fill.
    r.setTransform({0.5f, 1.0f, 1.0f, 0.0f});
    r.beginBatch();
    r.drawSprite(solid(2, 1, 0xFFFF0000u), {0, 0, 2, 1}, 4, 0, 0xFFFFFFFFu);  // lands at x 3, one pixel wide
    r.endBatch();
    EXPECT_EQ(rgb(r, 2, 0), 0x0000FFu);
    EXPECT_EQ(rgb(r, 3, 0), 0xFF0000u);
}

TEST(Renderer, RenderTargetsAndViewportClip) {
    plat::Renderer r(4, 4);
    // A texture made without the render-target flag is refused.
    EXPECT_FALSE(r.setRenderTarget(solid(2, 2, 0)));  // not a render target
    auto target = std::make_shared<plat::Texture>(2, 2, true);
    ASSERT_TRUE(r.setRenderTarget(target));
    // The viewport follows the current target's size, and returns to the back buffer's 4 once the
    // target is cleared.
    EXPECT_EQ(r.viewport().right, 2);
    r.beginBatch();
    // At x 1 in a 2 by 2 target, column 0 stays 0 and everything past the target is clipped.
    r.drawSprite(solid(4, 4, 0xFF00FF00u), {0, 0, 4, 4}, 1, 0, 0xFFFFFFFFu);
    r.endBatch();
    EXPECT_EQ(target->texel(0, 0), 0u);
    EXPECT_EQ(target->texel(1, 1), 0xFF00FF00u);
    ASSERT_TRUE(r.setRenderTarget(nullptr));
    EXPECT_EQ(r.viewport().right, 4);
    EXPECT_EQ(r.backBufferPixel(1, 1), 0xFF000000u);

    // The requested bottom of 9 is cut to the buffer's height of 4.
    r.setViewport({1, 1, 3, 9});
    EXPECT_EQ(r.viewport().bottom, 4);
    r.beginBatch();
    r.drawSprite(solid(4, 4, 0xFFFFFFFFu), {0, 0, 4, 4}, 0, 0, 0xFFFFFFFFu);
    r.endBatch();
    EXPECT_EQ(rgb(r, 0, 0), 0u);
    EXPECT_EQ(rgb(r, 1, 1), 0xFFFFFFu);
    EXPECT_EQ(rgb(r, 3, 3), 0u);
}

// A render target drawn into itself: each draw reads the texels as the draws before it in the
// batch left them, whatever was known of them when they were read before.
TEST(Renderer, ARenderTargetDrawnIntoItselfReadsWhatEarlierDrawsWrote) {
    constexpr int kWidth = 32;
    std::vector<uint32_t> texels(2 * kWidth, 0u);  // row 1 clear
    // Row 0 holds distinct colours at alpha 0x80, and row 1 is fully clear.
    for (int x = 0; x < kWidth; ++x) texels[static_cast<size_t>(x)] = 0x80000000u | (0x030507u * static_cast<uint32_t>(x + 1) & 0xFFFFFFu);
    const auto target = texture(kWidth, 2, texels, true);
    plat::Renderer r(4, 4);
    ASSERT_TRUE(r.setRenderTarget(target));
    r.beginBatch();
    r.states().alphaBlend = true;
    // The first draw blends the clear row over row 0 and changes nothing. The third must read row
    // 1 as the second draw left it, not as the clear row the first draw read.
    r.drawSprite(target, {0, 1, kWidth, 2}, 0, 0, 0xFFFFFFFFu);  // clear over row 0: nothing
    r.drawSprite(target, {0, 0, kWidth, 1}, 0, 1, 0xFFFFFFFFu);  // row 0 into row 1
    r.drawSprite(target, {0, 1, kWidth, 2}, 0, 0, 0xFFFFFFFFu);  // row 1, no longer clear, over row 0
    r.endBatch();
    for (int x = 0; x < kWidth; ++x) {
        // pixel::blend takes the source first and the destination second.
        const uint32_t row0 = texels[static_cast<size_t>(x)], row1 = plat::pixel::blend(row0, 0u);
        EXPECT_EQ(target->texel(x, 1), row1) << x;
        EXPECT_EQ(target->texel(x, 0), plat::pixel::blend(row1, row0)) << x;
    }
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
    // Scale 4 turns the two texels into eight columns. Only the two rows the buffer has are drawn.
    r.setTransform({4.0f, 4.0f, 0.0f, 0.0f});
    r.drawSprite(texture(2, 1, {0x00FFFFFFu, 0xFFFFFFFFu}), {0, 0, 2, 1}, 0, 0, 0xFFFFFFFFu);
    r.setTransform({});
    r.endBatch();
    for (int x = 0; x < 8; ++x) {
        // Columns 0 and 1 fail the alpha test and keep stencil 0. With colour writes off, the back
        // buffer stays black everywhere.
        EXPECT_EQ(r.stencilValue(x, 1), x < 2 ? 0 : 1) << x;
        EXPECT_EQ(rgb(r, x, 1), 0u) << x;
    }
    // Blended only where the stencil is still 0, the stencil kept.
    r.beginBatch();
    r.states().alphaBlend = true;
    r.states().stencilTest = true;
    r.states().stencilFunc = plat::CompareFunc::Equal;
    r.states().stencilRef = 0;
    // The Equal test against 0 lets only columns 0 and 1 through, where half-alpha red over black
    // gives 0x800000.
    r.drawSprite(solid(8, 2, 0x80FF0000u), {0, 0, 8, 2}, 0, 0, 0xFFFFFFFFu);
    r.endBatch();
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(rgb(r, x, 0), x < 2 ? 0x800000u : 0u) << x;
        EXPECT_EQ(r.stencilValue(x, 0), x < 2 ? 0 : 1) << x;
    }
}

namespace {
// A background whose every pixel differs, so that any blend or missed pixel shows.
void fillPattern(plat::Renderer& r) {
    std::vector<uint32_t> texels(static_cast<size_t>(r.width() * r.height()));
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    r.beginBatch();
    r.states().alphaBlend = false;
    r.drawSprite(texture(r.width(), r.height(), texels), {0, 0, r.width(), r.height()}, 0, 0, 0xFFFFFFFFu);
    r.endBatch();
}

std::vector<uint32_t> backBuffer(const plat::Renderer& r) {
    // Copies width * height pixels, row by row, from the back buffer.
    return {r.backBuffer(), r.backBuffer() + static_cast<size_t>(r.width()) * static_cast<size_t>(r.height())};
}

std::vector<uint8_t> stencilPlane(const plat::Renderer& r) {
    std::vector<uint8_t> out;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) out.push_back(r.stencilValue(x, y));
    return out;
}

// Rows: none visible; a soft-edged run; two solid runs apart; one texel; all solid.
std::vector<uint32_t> softShapeTexels() {
    // e has alpha 1, exactly the alphaRef of several tests, so it fails a "greater than" test
    // while h and o pass.
    const uint32_t o = 0xFFFFFFFFu, h = 0x80FFFFFFu, e = 0x01FFFFFFu, n = 0;
    return {n, n, n, n, n, n, n, n,  //
            n, e, h, o, o, h, e, n,  //
            o, o, n, n, n, o, o, o,  //
            n, n, n, o, n, n, n, n,  //
            o, o, o, o, o, o, o, o,  //
            h, o, o, o, o, o, o, h,  //
            n, n, h, h, h, n, n, n,  //
            n, n, n, n, n, n, n, n};
}
std::shared_ptr<plat::Texture> softShape() { return texture(8, 8, softShapeTexels()); }
}  // namespace

TEST(Renderer, TiledDrawsEqualTheirCopiesDrawnOneByOne) {
    // A 4x2 cell at (1, 1) of an 8x4 sheet, with translucent, clear and opaque texels.
    std::vector<uint32_t> sheet(32, 0xFF808080u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) sheet[static_cast<size_t>((1 + y) * 8 + 1 + x)] = (x == 0 ? 0u : 0x40u * x + 0x3Fu) << 24 | (0x102030u * (x + 4 * y + 1) & 0xFFFFFFu);
    const auto patterned = texture(8, 4, sheet);
    // One translucent colour in every texel.
    const auto even = solid(8, 8, 0x60000020u);
    const auto opaque = texture(8, 4, std::vector<uint32_t>(32, 0xFF00FF00u));
    enum class States { Blend, Write, StencilTested };
    struct Case {
        const char* name;
        std::shared_ptr<plat::Texture> tex;
        plat::Rect source;
        float x, y;
        int columns, rows;
        uint32_t colour;
        States states;
        plat::SpriteTransform transform;
    } cases[] = {
        {"one colour over the edges", even, {0, 0, 8, 8}, -3, -5, 4, 3, 0xFFFFFFFFu, States::Blend, {}},
        {"one colour at half alpha", even, {0, 0, 8, 8}, 2, 1, 3, 2, 0x80FFFFFFu, States::Blend, {}},
        {"a patterned cell, cut at every side", patterned, {1, 1, 5, 3}, -2, -1, 6, 8, 0xFFFFFFFFu, States::Blend, {}},
        {"a patterned cell at a modulation", patterned, {1, 1, 5, 3}, 3, 2, 3, 4, 0xB0FFFFFFu, States::Blend, {}},
        {"written straight", patterned, {1, 1, 5, 3}, 1, 0, 4, 5, 0xFFFFFFFFu, States::Write, {}},
        {"opaque, blending on", opaque, {0, 0, 3, 3}, 0, 0, 5, 4, 0xFFFFFFFFu, States::Blend, {}},
        {"stencil tested", patterned, {1, 1, 5, 3}, 0, 0, 4, 6, 0xFFFFFFFFu, States::StencilTested, {}},
        {"through a transform", patterned, {1, 1, 5, 3}, 1, 1, 3, 2, 0xFFFFFFFFu, States::Blend, {1.5f, 2.0f, 0.5f, -1.0f}},
        {"tinted", even, {0, 0, 8, 8}, 0, 0, 2, 2, 0xFF80FF80u, States::Blend, {}},
    };
    // Each case draws on two identical renderers: once as one tiled draw, once as columns × rows
    // single draws, each stepped by the source size. The back buffers must match exactly.
    for (const Case& c : cases) {
        std::vector<uint32_t> results[2];
        for (int tiled = 0; tiled < 2; ++tiled) {
            plat::Renderer r(13, 11);
            fillPattern(r);
            r.clearStencil(0);
            // Stencil 1 on the even rows. Only the stencil-tested case turns the stencil test on,
            // so the stripes matter to it alone.
            for (int y = 0; y < 11; y += 2) {  // a stencil of stripes, for the tested case
                r.beginBatch();
                r.states().colorWrite = false;
                r.states().stencilTest = true;
                r.states().stencilRef = 1;
                r.states().stencilPass = plat::StencilOp::Replace;
                r.drawSprite(solid(13, 1, 0xFFFFFFFFu), {0, 0, 13, 1}, 0, static_cast<float>(y), 0xFFFFFFFFu);
                r.endBatch();
            }
            r.beginBatch();
            r.states().alphaBlend = c.states != States::Write;
            if (c.states == States::StencilTested) {
                r.states().stencilTest = true;
                r.states().stencilFunc = plat::CompareFunc::Equal;
                r.states().stencilRef = 0;
            }
            r.setTransform(c.transform);
            // The step is the source size before the transform, which both paths apply to every
            // copy alike.
            const float w = static_cast<float>(c.source.width()), h = static_cast<float>(c.source.height());
            if (tiled) {
                EXPECT_TRUE(r.drawSpriteTiled(c.tex, c.source, c.x, c.y, c.columns, c.rows, c.colour));
            } else {
                for (int row = 0; row < c.rows; ++row)
                    for (int column = 0; column < c.columns; ++column)
                        r.drawSprite(c.tex, c.source, c.x + column * w, c.y + row * h, c.colour);
            }
            r.setTransform({});
            r.endBatch();
            results[tiled] = backBuffer(r);
        }
        EXPECT_EQ(results[1], results[0]) << c.name;
    }
}

// The stencil-only pass skips the columns it can tell from the texels' alpha alone; it must
// leave what a pass with colour writes leaves, which samples every pixel.
TEST(Renderer, StencilOnlyScaledDrawsEqualTheSameDrawWithColourWrites) {
    const auto shape = softShape();
    struct Case {
        plat::SpriteTransform transform;
        uint32_t colour;
        bool alphaTest;
        uint8_t alphaRef;
        plat::CompareFunc stencilFunc;
        plat::StencilOp pass;
    } cases[] = {
        {{3.3f, 2.7f, -1.4f, 0.6f}, 0xFFFFFFFFu, true, 1, plat::CompareFunc::Always, plat::StencilOp::Replace},
        {{1.7f, 4.1f, 2.25f, -3.5f}, 0xFFFFFFFFu, true, 200, plat::CompareFunc::Always, plat::StencilOp::Replace},
        {{2.5f, 2.5f, 0.0f, 0.0f}, 0xB0FFFFFFu, true, 1, plat::CompareFunc::Always, plat::StencilOp::Replace},
        {{3.0f, 2.0f, 0.5f, 0.5f}, 0xFFFFFFFFu, true, 250, plat::CompareFunc::Equal, plat::StencilOp::IncrementClamp},
        {{2.2f, 1.9f, 0.0f, 0.0f}, 0xFFFFFFFFu, false, 1, plat::CompareFunc::Always, plat::StencilOp::Replace},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::vector<uint8_t> planes[2];
        for (int colourWrite = 0; colourWrite < 2; ++colourWrite) {
            plat::Renderer r(29, 23);
            r.clearStencil(0);
            r.beginBatch();
            plat::RenderStates& s = r.states();
            s.colorWrite = colourWrite != 0;
            s.alphaTest = c.alphaTest;
            s.alphaFunc = plat::CompareFunc::Greater;
            s.alphaRef = c.alphaRef;
            s.stencilTest = true;
            s.stencilFunc = c.stencilFunc;
            // Always writes ref 1. Equal against 0 passes only where the stencil is still 0, so
            // the second draw is turned away wherever the first one counted.
            s.stencilRef = c.stencilFunc == plat::CompareFunc::Always ? 1 : 0;
            s.stencilPass = c.pass;
            r.setTransform(c.transform);
            r.drawSprite(shape, {0, 0, 8, 8}, 0, 0, c.colour);
            r.drawSprite(shape, {0, 0, 8, 8}, 1, 1, c.colour);  // over the first: ops meet set bytes
            r.setTransform({});
            r.endBatch();
            planes[colourWrite] = stencilPlane(r);
        }
        EXPECT_EQ(planes[0], planes[1]) << "case " << i;
        // At least one stencil byte must have changed, so the two planes cannot agree by both
        // being untouched.
        EXPECT_NE(std::count(planes[0].begin(), planes[0].end(), 0), static_cast<std::ptrdiff_t>(planes[0].size())) << "case " << i;
    }
}

// Stencil-only draws at whole pixels keep the set of pixels that pass the alpha test per
// texels, source, scale, colour and test, and reuse it wherever the same draw lands. Over a
// stencil that differs pixel by pixel, a run of such draws must leave what the same draws with
// colour writes leave, which sample every pixel.
TEST(Renderer, WholePixelStencilOnlyDrawsEqualTheSameDrawsWithColourWrites) {
    using plat::CompareFunc;
    using plat::StencilOp;
    constexpr int kWidth = 61, kHeight = 47;
    struct Draw {
        float scaleX, scaleY, x, y;
        uint32_t colour = 0xFFFFFFFFu;
        bool changeTexels = false;  // before this draw, the shape's solid row turns clear
    };
    struct Case {
        const char* name;
        bool alphaTest;
        CompareFunc alphaFunc;
        uint8_t alphaRef;
        CompareFunc stencilFunc;
        uint8_t ref, mask;
        StencilOp pass, fail;
        std::vector<Draw> draws;
    } cases[] = {
        {"the map's pass, cut at every side, one draw wider than any kept",
         true, CompareFunc::Greater, 1, CompareFunc::Always, 1, 0xFF, StencilOp::Replace, StencilOp::Keep,
         {{3, 3, -5, -4}, {3, 3, 20, 9}, {3, 3, 50, 40}, {2.5f, 2.5f, 7, 30}, {0.6f, 0.7f, 3, 3}, {3, 3, 40, -13}, {300, 2, -2200, 3}}},
        {"counted, the same scale at two alphas",
         true, CompareFunc::Greater, 100, CompareFunc::Always, 0, 0xFF, StencilOp::IncrementClamp, StencilOp::Keep,
         {{2, 3.5f, 1, 1}, {2, 3.5f, 2, 2, 0xB0FFFFFFu}, {2, 3.5f, 3, 1}, {5.25f, 1.75f, -9, 12}, {2, 3.5f, 30, 20, 0xB0FFFFFFu}}},
        {"tested against the stencil, one draw taller than the plane's bands",
         true, CompareFunc::Greater, 1, CompareFunc::Equal, 2, 0x03, StencilOp::Invert, StencilOp::DecrementClamp,
         {{3.3f, 2, 4, 5}, {3.3f, 2, 25, 6}, {1.5f, 4.5f, 40, 1}, {1.25f, 19.5f, 30, -40}}},
        {"no alpha test",
         false, CompareFunc::Always, 0, CompareFunc::Always, 0, 0xFF, StencilOp::Increment, StencilOp::Keep,
         {{1.5f, 1.5f, 2, 2}, {4, 2, 20, 15}, {1.5f, 1.5f, 50, 30}}},
        {"only solid texels, the texels changed between draws",
         true, CompareFunc::GreaterEqual, 255, CompareFunc::NotEqual, 3, 0xFF, StencilOp::Replace, StencilOp::Zero,
         {{2.5f, 3, 0, 0}, {2.5f, 3, 30, 12, 0xFFFFFFFFu, true}, {2.5f, 3, 10, 20}}},
        {"a position between pixels beside whole ones",
         true, CompareFunc::Greater, 1, CompareFunc::Always, 0, 0xFF, StencilOp::IncrementClamp, StencilOp::Keep,
         {{2.5f, 2.5f, 4, 4}, {2.5f, 2.5f, 10.5f, 4.25f}, {2.5f, 2.5f, 20, 30}}},
    };
    // A background of stencil values 0 to 4 by a pattern of the pixel's place.
    std::vector<uint32_t> marks[4];
    // marks[k] is opaque where (7x + 3y) % 5 is k + 1. Drawing it with ref k + 1 gives stencil 1
    // to 4, and remainder 0 stays 0. For example, (1, 0) gives 7 % 5 = 2, so k is 1 and the
    // stencil is 2.
    for (int k = 0; k < 4; ++k)
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) marks[k].push_back((x * 7 + y * 3) % 5 == k + 1 ? 0xFFFFFFFFu : 0u);
    for (const Case& c : cases) {
        std::vector<uint8_t> planes[2];
        for (int colourWrite = 0; colourWrite < 2; ++colourWrite) {
            plat::Renderer r(kWidth, kHeight);
            r.clearStencil(0);
            plat::RenderStates& s = r.states();
            for (int k = 0; k < 4; ++k) {
                r.beginBatch();
                s.colorWrite = false;
                s.alphaTest = true;
                s.alphaFunc = CompareFunc::Greater;
                s.stencilTest = true;
                s.stencilRef = static_cast<uint8_t>(k + 1);
                s.stencilPass = StencilOp::Replace;
                r.drawSprite(texture(kWidth, kHeight, marks[k]), {0, 0, kWidth, kHeight}, 0, 0, 0xFFFFFFFFu);
                r.endBatch();
            }
            const std::vector<uint8_t> background = stencilPlane(r);
            const auto shape = softShape();
            // The states are set after beginBatch, because each endBatch puts back those of the
            // begin.
            auto begin = [&] {  // a batch ends by restoring the states of its beginning
                r.beginBatch();
                s.colorWrite = colourWrite != 0;
                s.alphaTest = c.alphaTest;
                s.alphaFunc = c.alphaFunc;
                s.alphaRef = c.alphaRef;
                s.stencilTest = true;
                s.stencilFunc = c.stencilFunc;
                s.stencilRef = c.ref;
                s.stencilMask = c.mask;
                s.stencilPass = c.pass;
                s.stencilFail = c.fail;
            };
            begin();
            for (const Draw& d : c.draws) {
                // The batch ends first, so the queued draws use the old texels and later ones the
                // new. updateOpaque then refreshes the opacity record, with row 4, texels 32 to
                // 39, now clear.
                if (d.changeTexels) {
                    r.endBatch();
                    std::vector<uint32_t> texels = softShapeTexels();
                    std::fill_n(texels.begin() + 32, 8, 0u);
                    std::copy(texels.begin(), texels.end(), shape->mutableTexels());
                    shape->updateOpaque();
                    begin();
                }
                // The place and scale come from the transform, so several draws repeat one scale
                // at different whole-pixel offsets.
                r.setTransform({d.scaleX, d.scaleY, d.x, d.y});
                r.drawSprite(shape, {0, 0, 8, 8}, 0, 0, d.colour);
            }
            r.setTransform({});
            r.endBatch();
            planes[colourWrite] = stencilPlane(r);
            // Each case must change the stencil from the background, or the comparison would prove
            // nothing.
            EXPECT_NE(planes[colourWrite], background) << c.name;
        }
        EXPECT_EQ(planes[0], planes[1]) << c.name;
    }
}

// A pattern too fine for its pass runs to be kept is drawn the general way, every time.
TEST(Renderer, StencilOnlyDrawsOfAFinePatternEqualTheSameDrawsWithColourWrites) {
    // A 256 by 256 checkerboard. At scale 1.5, bilinear samples mix clear and solid texels, so the
    // alpha test against 130 passes an irregular set of pixels.
    std::vector<uint32_t> checks;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) checks.push_back((x + y) % 2 ? 0xFFFFFFFFu : 0u);
    std::vector<uint8_t> planes[2];
    for (int colourWrite = 0; colourWrite < 2; ++colourWrite) {
        plat::Renderer r(61, 47);
        r.clearStencil(0);
        const auto tex = texture(256, 256, checks);
        r.beginBatch();
        plat::RenderStates& s = r.states();
        s.colorWrite = colourWrite != 0;
        s.alphaTest = true;
        s.alphaFunc = plat::CompareFunc::Greater;
        s.alphaRef = 130;
        s.stencilTest = true;
        s.stencilPass = plat::StencilOp::Increment;
        for (const float x : {-3.0f, 5.0f}) {
            // The second draw overlaps the first, so Increment meets bytes the first one already
            // raised.
            r.setTransform({1.5f, 1.5f, x, x - 1});
            r.drawSprite(tex, {0, 0, 256, 256}, 0, 0, 0xFFFFFFFFu);
        }
        r.setTransform({});
        r.endBatch();
        planes[colourWrite] = stencilPlane(r);
    }
    EXPECT_EQ(planes[0], planes[1]);
    EXPECT_NE(std::count(planes[0].begin(), planes[0].end(), 0), static_cast<std::ptrdiff_t>(planes[0].size()));
}

TEST(Renderer, StencilClearsForgetEveryEarlierWrite) {
    plat::Renderer r(16, 4);
    // Sets stencil 1 on a 4 by 4 block at column x, leaving the colour alone.
    auto mark = [&](float x) {
        r.beginBatch();
        r.states().colorWrite = false;
        r.states().stencilTest = true;
        r.states().stencilRef = 1;
        r.states().stencilPass = plat::StencilOp::Replace;
        r.drawSprite(solid(4, 4, 0xFFFFFFFFu), {0, 0, 4, 4}, x, 0, 0xFFFFFFFFu);
        r.endBatch();
    };
    auto shadeWhereZero = [&] {
        fill(r, 0xFF000000u);
        r.beginBatch();
        r.states().alphaBlend = true;
        r.states().stencilTest = true;
        r.states().stencilFunc = plat::CompareFunc::Equal;
        r.states().stencilRef = 0;
        r.drawSprite(solid(16, 4, 0xFF0000FFu), {0, 0, 16, 4}, 0, 0, 0xFFFFFFFFu);
        r.endBatch();
    };
    // After the second clear, only columns 10 to 13 hold 1. Blue then lands on every other column.
    r.clearStencil(0);
    mark(2);
    r.clearStencil(0);
    mark(10);
    shadeWhereZero();
    for (int x = 0; x < 16; ++x) EXPECT_EQ(rgb(r, x, 3), x >= 10 && x < 14 ? 0u : 0x0000FFu) << x;
    // Cleared to 1, no pixel equals 0, so nothing is shaded. Cleared to 0 afterwards, every pixel
    // is.
    r.clearStencil(1);
    shadeWhereZero();
    for (int x = 0; x < 16; ++x) EXPECT_EQ(rgb(r, x, 2), 0u) << x;
    r.clearStencil(0);
    shadeWhereZero();
    for (int x = 0; x < 16; ++x) EXPECT_EQ(rgb(r, x, 1), 0x0000FFu) << x;
}

// A batch skips a draw that a later draw paints over; what it leaves must be what the draws
// leave each in a batch of its own, where nothing comes after them.
TEST(Renderer, DrawsPaintedOverLeaveWhatTheyLeaveDrawnOneByOne) {
    constexpr int kSide = 160;
    // Opaque everywhere except a clear 20 by 20 hole at 40 to 59 and one half-alpha texel at (100,
    // 100).
    std::vector<uint32_t> holed(static_cast<size_t>(kSide * kSide), 0xFF3060A0u);
    for (int y = 40; y < 60; ++y)
        for (int x = 40; x < 60; ++x) holed[static_cast<size_t>(y * kSide + x)] = 0x00000000u;
    holed[static_cast<size_t>(100 * kSide + 100)] = 0x80FFFFFFu;
    const auto cover = texture(kSide, kSide, holed);
    const auto opaque = solid(kSide, kSide, 0xFF20C040u);
    const auto red = solid(10, 10, 0xC0FF0000u);
    enum class Into { BackBuffer, RenderTarget };
    struct Case {
        const char* name;
        std::shared_ptr<plat::Texture> over;
        float x, y;       // the small draw's place
        float overX;      // the big one's, at y 0
        uint32_t overColour;
        plat::SpriteTransform overTransform;
        bool overFirst, blend, alphaTest, stencilFails;
        Into into;
    } cases[] = {
        {"under opaque texels", opaque, 20, 20, 0, 0xFFFFFFFFu, {}, false, true, false, false, Into::BackBuffer},
        {"under the solid part", cover, 70, 70, 0, 0xFFFFFFFFu, {}, false, true, false, false, Into::BackBuffer},
        {"under the hole", cover, 45, 45, 0, 0xFFFFFFFFu, {}, false, true, false, false, Into::BackBuffer},
        {"under one translucent texel", cover, 95, 95, 0, 0xFFFFFFFFu, {}, false, true, false, false, Into::BackBuffer},
        {"half outside", opaque, 155, 20, 0, 0xFFFFFFFFu, {}, false, true, false, false, Into::BackBuffer},
        {"under a modulated alpha", opaque, 20, 20, 0, 0xFEFFFFFFu, {}, false, true, false, false, Into::BackBuffer},
        {"tinted, alpha whole", cover, 70, 70, 0, 0xFF808080u, {}, false, true, false, false, Into::BackBuffer},
        // Both beside the hole at 1:1, reaching into it as drawn.
        {"between pixels", cover, 60, 45, 0.5f, 0xFFFFFFFFu, {}, false, true, false, false, Into::BackBuffer},
        {"scaled", cover, 60, 45, 0, 0xFFFFFFFFu, {1.25f, 1.0f, 0, 0}, false, true, false, false, Into::BackBuffer},
        {"drawn before", opaque, 20, 20, 0, 0xFFFFFFFFu, {}, true, true, false, false, Into::BackBuffer},
        {"written straight over the hole", cover, 45, 45, 0, 0xFFFFFFFFu, {}, false, false, false, false, Into::BackBuffer},
        {"alpha test turning the cover away", opaque, 20, 20, 0, 0xFFFFFFFFu, {}, false, true, true, false, Into::BackBuffer},
        {"stencil written by the draw beneath", opaque, 20, 20, 0, 0xFFFFFFFFu, {}, false, true, false, true, Into::BackBuffer},
        {"into a target read between", opaque, 20, 20, 0, 0xFFFFFFFFu, {}, false, true, false, false, Into::RenderTarget},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> results[2];
        // Each case runs once with all draws in one batch and once with each draw in a batch of
        // its own. The results must be equal.
        for (int oneByOne = 0; oneByOne < 2; ++oneByOne) {
            plat::Renderer r(200, 200);
            fillPattern(r);
            r.clearStencil(0);
            const auto target = std::make_shared<plat::Texture>(200, 200, true);
            if (c.into == Into::RenderTarget) r.setRenderTarget(target);
            r.beginBatch();
            plat::RenderStates& s = r.states();
            s.alphaBlend = c.blend;
            s.alphaTest = c.alphaTest;
            s.alphaFunc = plat::CompareFunc::Less;  // the translucent small draw only
            s.alphaRef = 255;
            // With IncrementClamp on pass, the small draw raises the stencil to 1. The cover then
            // fails Equal 0 where the two overlap, so the small draw still shows.
            s.stencilTest = c.stencilFails;  // the small draw passes and turns the big one away
            s.stencilFunc = plat::CompareFunc::Equal;
            s.stencilRef = 0;
            s.stencilPass = plat::StencilOp::IncrementClamp;
            // Copied so that every new batch in the one-by-one run starts with exactly these
            // states.
            const plat::RenderStates states = s;
            auto next = [&] {  // a batch of its own for each draw, with the same states
                if (!oneByOne) return;
                r.endBatch();
                r.beginBatch();
                r.states() = states;
            };
            auto drawOver = [&] {
                r.setTransform(c.overTransform);
                r.drawSprite(c.over, {0, 0, kSide, kSide}, c.overX, 0, c.overColour);
                r.setTransform({});
                next();
            };
            if (c.overFirst) drawOver();
            r.drawSprite(red, {0, 0, 10, 10}, c.x, c.y, 0xFFFFFFFFu);
            next();
            // Into the render target: what the small draw left is read back into a corner.
            if (c.into == Into::RenderTarget) {
                // Copies the target's region 20 to 30, where the small red draw landed, into a
                // corner. The red draw is read before the cover paints over it.
                r.drawSprite(target, {20, 20, 30, 30}, 180, 180, 0xFFFFFFFFu);
                next();
            }
            if (!c.overFirst) drawOver();
            r.endBatch();
            // Draws into the render target are compared in the target, and the others in the back
            // buffer.
            results[oneByOne] = c.into == Into::RenderTarget ? std::vector<uint32_t>(target->texels(), target->texels() + 200 * 200)
                                                             : backBuffer(r);
        }
        EXPECT_EQ(results[0], results[1]) << c.name;
    }
}
