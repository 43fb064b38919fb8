#include "app/frame_replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/graphics_device.h"
#include "app/screen_base.h"
#include "platform/headless_platform.h"
#include "platform/sjis.h"
#include "screens/results_screen.h"
#include "support/game_state_reset.h"
#include "support/random_draws.h"
#include "support/stage_player.h"

namespace {

constexpr int kWidth = 64, kHeight = 48;

TexturePtr solid(int w, int h, uint32_t colour) {
    auto t = std::make_shared<plat::Texture>(w, h, false);
    std::fill_n(t->mutableTexels(), w * h, colour);
    t->updateOpaque();
    return t;
}

// Opaque in the middle 4 by 4 of 8 by 8, clear around.
TexturePtr circle() {
    auto t = std::make_shared<plat::Texture>(8, 8, false);
    uint32_t* texels = t->mutableTexels();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) texels[y * 8 + x] = x >= 2 && x < 6 && y >= 2 && y < 6 ? 0xFFFFFFFFu : 0u;
    t->updateOpaque();
    return t;
}

void drawBatch(GraphicsDevice& d, const TexturePtr& t, int x, int y, int percent = 100) {
    d.beginSprite();
    d.drawTextureAlpha(t, x, y, {0, 0, t->width(), t->height()}, percent);
    d.endSprite();
}

// One frame of a screen: draws on the device, and puts what it reads back mid-frame in `seen`.
using Frame = std::function<void(GraphicsDevice&, int frame, std::vector<uint32_t>& seen)>;

struct Scenario {
    const char* name;
    // Each device gets its own textures.
    std::function<Frame()> make;
};

void stencilPass(GraphicsDevice& d, const TexturePtr& shape, plat::StencilOp op) {
    d.beginSprite();
    plat::RenderStates& rs = d.renderStates();
    rs.stencilTest = true;
    rs.stencilFunc = plat::CompareFunc::Always;
    rs.stencilRef = 1;
    rs.stencilPass = op;
    rs.colorWrite = false;
    rs.alphaTest = true;
    rs.alphaFunc = plat::CompareFunc::Greater;
    rs.alphaRef = 0;
    d.setSpriteTransform({2.0f, 2.0f, 10.0f, 10.0f});
    d.drawTexture(shape, 0, 0, {0, 0, 8, 8});
    d.setSpriteTransform({});
    d.endSprite();
}

void shadeWhereStencil(GraphicsDevice& d, const TexturePtr& shade, plat::CompareFunc func, uint8_t ref) {
    d.beginSprite();
    plat::RenderStates& rs = d.renderStates();
    rs.stencilTest = true;
    rs.stencilFunc = func;
    rs.stencilRef = ref;
    d.drawTexture(shade, 0, 0, {0, 0, kWidth, kHeight});
    d.endSprite();
}

const Scenario kScenarios[] = {
    {"still",
     [] {
         return [ground = solid(kWidth, kHeight, 0xFF203040u), white = solid(8, 8, 0xFFFFFFFFu)](GraphicsDevice& d, int,
                                                                                              std::vector<uint32_t>&) {
             d.beginScene();
             d.setFrameRenderStates();
             drawBatch(d, ground, 0, 0);
             drawBatch(d, white, 4, 4, 50);
             d.drawText(20, 2, plat::sj("海"), 0, 16, 255, 255, 0);
             d.drawLine(0, 40, 63, 30, 1, 0xC0FF0000u);
             d.endScene();
         };
     }},
    // The same calls over what the last frame left: every frame differs from the one before.
    {"builds on the last frame",
     [] {
         return [white = solid(kWidth, kHeight, 0xFFFFFFFFu)](GraphicsDevice& d, int, std::vector<uint32_t>&) {
             d.beginScene();
             d.setFrameRenderStates();
             drawBatch(d, white, 0, 0, 10);
             d.drawLine(0, 0, 63, 47, 0, 0x20FF0000u);
             d.endScene();
         };
     }},
    {"read back mid-frame",
     [] {
         return [white = solid(kWidth, kHeight, 0xFFFFFFFFu)](GraphicsDevice& d, int, std::vector<uint32_t>& seen) {
             d.beginScene();
             d.setFrameRenderStates();
             drawBatch(d, white, 0, 0, 10);
             seen.push_back(d.renderer()->backBufferPixel(5, 5));
             d.endScene();
         };
     }},
    {"states set between calls",
     [] {
         return [ground = solid(kWidth, kHeight, 0xFF0000FFu), half = solid(8, 8, 0x80FFFFFFu)](
                    GraphicsDevice& d, int frame, std::vector<uint32_t>& seen) {
             d.beginScene();
             d.setFrameRenderStates();
             drawBatch(d, ground, 0, 0);
             d.beginSprite();
             d.drawTexture(half, 8, 8, {0, 0, 8, 8});
             if (frame >= 3) d.renderStates().alphaBlend = false;  // read when the batch ends
             d.endSprite();
             seen.push_back(d.renderStates().alphaBlend);  // given back by the batch's end
             d.endScene();
         };
     }},
    {"texels rewritten",
     [] {
         return [tex = solid(16, 16, 0xFF00FF00u)](GraphicsDevice& d, int frame, std::vector<uint32_t>&) {
             if (frame == 4) std::fill_n(tex->mutableTexels(), 16 * 16, 0xFFFF00FFu);
             d.beginScene();
             d.setFrameRenderStates();
             drawBatch(d, tex, 10, 10);
             d.endScene();
         };
     }},
    // Texels rewritten while the frame repeats the last one: calls before the write show the
    // old texels, calls after it the new, and a batch open at the write draws at its end.
    {"texels rewritten mid-frame",
     [] {
         return [tex = solid(16, 16, 0xFF00FF00u)](GraphicsDevice& d, int frame, std::vector<uint32_t>&) {
             const auto rewrite = [&](uint32_t colour) { std::fill_n(tex->mutableTexels(), 16 * 16, colour); };
             d.beginScene();
             d.setFrameRenderStates();
             drawBatch(d, tex, 10, 10);
             if (frame == 3) rewrite(0xFF0000FFu);
             d.beginSprite();
             d.drawTexture(tex, 30, 20, {0, 0, 16, 16});
             if (frame == 6) rewrite(0xFFFFFF00u);
             d.endSprite();
             d.endScene();
             if (frame == 1) rewrite(0xFFFF00FFu);
         };
     }},
    // Turned off, the device draws what it held and every call after it; turned on again,
    // it follows from the next call (the device drawing at once holds back from then on too).
    {"holding back turned off and on mid-frame",
     [] {
         return [ground = solid(kWidth, kHeight, 0xFF203040u), white = solid(8, 8, 0xFFFFFFFFu)](GraphicsDevice& d, int frame,
                                                                                              std::vector<uint32_t>&) {
             d.beginScene();
             d.setFrameRenderStates();
             drawBatch(d, ground, 0, 0);
             if (frame == 4) d.setHoldingBack(false);
             if (frame == 5) d.setHoldingBack(true);
             drawBatch(d, white, 4, 4, 50);
             d.drawLine(0, 40, 63, 30, 1, 0xC0FF0000u);
             d.endScene();
         };
     }},
    // The stencil pass and the shade repeat; the text after them changes: what was held back
    // is drawn with each batch's own states.
    {"differs after a stencil pass",
     [] {
         return [ground = solid(kWidth, kHeight, 0xFFFFFFFFu), shape = circle(), shade = solid(kWidth, kHeight, 0x80000080u)](
                    GraphicsDevice& d, int frame, std::vector<uint32_t>&) {
             d.beginScene();
             d.setFrameRenderStates();
             drawBatch(d, ground, 0, 0);
             d.clearStencil(0);
             stencilPass(d, shape, plat::StencilOp::Replace);
             shadeWhereStencil(d, shade, plat::CompareFunc::Equal, 0);
             d.renderStates().alphaBlend = false;  // set with no call: the next batch's own
             d.drawText(30, 30, plat::sj(frame < 4 ? "一" : "二"), 0, 16, 255, 0, 0);
             drawBatch(d, shade, 40, 0);
             d.endScene();
         };
     }},
    // The stencil counts the frames; only the third count shows.
    {"stencil kept across frames",
     [] {
         return [shape = circle(), red = solid(kWidth, kHeight, 0xFFFF0000u)](GraphicsDevice& d, int frame,
                                                                             std::vector<uint32_t>&) {
             d.beginScene();
             d.setFrameRenderStates();
             if (frame == 0) d.clearStencil(0);
             stencilPass(d, shape, plat::StencilOp::IncrementClamp);
             shadeWhereStencil(d, red, plat::CompareFunc::Equal, 3);
             d.renderStates().stencilTest = false;
             d.endScene();
         };
     }},
    {"a render target read back mid-frame",
     [] {
         auto target = std::make_shared<plat::Texture>(32, 32, true);
         return [target, white = solid(8, 8, 0x40FFFFFFu)](GraphicsDevice& d, int, std::vector<uint32_t>& seen) {
             d.beginScene();
             d.setFrameRenderStates();
             d.setRenderTarget(target);
             drawBatch(d, white, 0, 0);
             d.setRenderTarget(nullptr);
             seen.push_back(target->texel(3, 3));
             drawBatch(d, target, 0, 0);
             d.endScene();
         };
     }},
    // A transform set at the end of a frame holds for the next one's draws.
    {"state left by the last frame",
     [] {
         return [ground = solid(kWidth, kHeight, 0xFF000000u), white = solid(4, 4, 0xFFFFFFFFu)](
                    GraphicsDevice& d, int frame, std::vector<uint32_t>&) {
             d.beginScene();
             d.setFrameRenderStates();
             drawBatch(d, ground, 0, 0);
             drawBatch(d, white, 2, 2);
             if (frame == 3) d.setSpriteTransform({3.0f, 3.0f, 1.0f, 0.0f});
             d.endScene();
         };
     }},
};

// What a device that draws every call at once showed after each frame.
struct DrawnAtOnce {
    std::vector<std::vector<uint32_t>> pictures;
    std::vector<std::vector<uint8_t>> stencils;
    int heldUnchanged = 0;
};

// Eight frames on a device that holds back repeated calls and on one that draws every call at
// once: the same picture and stencil after every frame, and the same read back mid-frame.
void expectAsDrawnAtOnce(const std::function<Frame()>& make, DrawnAtOnce* drawn = nullptr) {
    plat::HeadlessPlatform heldPlatform, directPlatform;
    GraphicsDevice held(heldPlatform, kWidth, kHeight, true), direct(directPlatform, kWidth, kHeight, true);
    ASSERT_EQ(held.initialize(), GraphicsDevice::kOk);
    ASSERT_EQ(direct.initialize(), GraphicsDevice::kOk);
    direct.setHoldingBack(false);
    // What initialize set goes with the frame before the first.
    ASSERT_TRUE(held.present());
    ASSERT_TRUE(direct.present());
    Frame heldFrame = make(), directFrame = make();
    std::vector<uint32_t> heldSeen, directSeen;
    for (int frame = 0; frame < 8; ++frame) {
        heldFrame(held, frame, heldSeen);
        directFrame(direct, frame, directSeen);
        ASSERT_TRUE(held.present());
        ASSERT_TRUE(direct.present());
        ASSERT_EQ(heldPlatform.frame(), directPlatform.frame()) << "frame " << frame;
        ASSERT_EQ(held.renderer()->stencil(), direct.renderer()->stencil()) << "frame " << frame;
        ASSERT_EQ(heldSeen, directSeen) << "frame " << frame;
        if (drawn) {
            drawn->pictures.push_back(directPlatform.frame());
            drawn->stencils.push_back(direct.renderer()->stencil());
        }
    }
    EXPECT_EQ(directPlatform.framesUnchanged(), 0);
    if (drawn) drawn->heldUnchanged = heldPlatform.framesUnchanged();
}

TEST(FrameReplay, HoldingBackRepeatedCallsLeavesEveryFrameAsDrawnAtOnce) {
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        DrawnAtOnce drawn;
        expectAsDrawnAtOnce(s.make, &drawn);
        if (std::string(s.name) == "still") {
            // Drawn, drawn again to find it still, then the same picture six times.
            EXPECT_EQ(drawn.heldUnchanged, 6);
        }
    }
}

// Columns 0 and 1 of alpha 0x30, the rest 0xC0; every texel of its own colour.
TexturePtr pattern(uint32_t red) {
    auto t = std::make_shared<plat::Texture>(16, 16, false);
    uint32_t* texels = t->mutableTexels();
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            texels[y * 16 + x] = (x < 2 ? 0x30000000u : 0xC0000000u) | ((x * 16 + red) & 0xFF) << 16 | y * 16 << 8 | 0x80u;
    t->updateOpaque();
    return t;
}

struct StillTextures {
    TexturePtr ground = solid(kWidth, kHeight, 0xFF203040u), wash = solid(kWidth, kHeight, 0xFFFFFFFFu),
               stencilShape = solid(32, 32, 0xFFFFFFFFu), pattern = ::pattern(0), otherPattern = ::pattern(0x40);
    TexturePtr target = std::make_shared<plat::Texture>(32, 32, true);
};

// Drawn where the stencil pass left 1 (x and y 8 to 40), with a texture of two alphas.
plat::RenderStates stencilledStates() {
    plat::RenderStates s;
    s.alphaBlend = true;
    s.alphaTest = true;
    s.alphaFunc = plat::CompareFunc::Greater;
    s.alphaRef = 0x40;
    s.stencilTest = true;
    s.stencilFunc = plat::CompareFunc::Equal;
    s.stencilRef = 1;
    return s;
}

// Every field of every kind of call a frame makes, as a still screen makes them.
struct StillFields {
    int viewportX = 8, viewportY = 6, viewportWidth = 48, viewportHeight = 36;
    uint8_t stencilClear = 0;
    // The batch's states at its begin, given back at its end for the batch after it.
    plat::RenderStates begin = stencilledStates(), end = stencilledStates();
    bool otherSpriteTexture = false;
    int spriteX = 4, spriteY = 10, percent = 100;
    plat::Rect spriteSource{0, 0, 16, 16};
    bool otherTiledTexture = false;
    int tiledX = 24, tiledY = 10, columns = 3, rows = 2;
    plat::Rect tiledSource{0, 0, 4, 4};
    plat::SpriteTransform transform{1.0f, 1.0f, 40.0f, 2.0f};
    // Ten bytes, the first six left of the frame: bytes past the first eight show.
    int textX = 24 - 8 * 12, textY = 22, align = 0, size = 24, red = 255, green = 255, blue = 0;
    std::string text = "12345678ab";
    float lineX1 = 2, lineY1 = 46, lineX2 = 62, lineY2 = 43;
    int lineWidth = 0;
    uint32_t lineColour = 0xC0FF0000u;
    bool intoTarget = false;
};

// The frame's calls one by one, so that a frame can stop after any of them.
using Step = std::function<void(GraphicsDevice&)>;
std::vector<Step> stillSteps(const StillFields& f, const StillTextures& t) {
    const auto full = [](const TexturePtr& x) { return plat::Rect{0, 0, x->width(), x->height()}; };
    const auto begin = [](GraphicsDevice& d) { d.beginSprite(); };
    const auto end = [](GraphicsDevice& d) { d.endSprite(); };
    return {
        [](GraphicsDevice& d) {
            d.renderStates() = {};
            d.setFrameRenderStates();
        },
        [](GraphicsDevice& d) { d.beginScene(); },
        begin,
        [&](GraphicsDevice& d) { d.drawTexture(t.ground, 0, 0, full(t.ground)); },
        end,
        [=](GraphicsDevice& d) { d.setViewport(f.viewportX, f.viewportY, f.viewportWidth, f.viewportHeight, 0, 1); },
        begin,
        [&](GraphicsDevice& d) { d.drawTextureAlpha(t.wash, 0, 0, full(t.wash), 25); },
        end,
        [](GraphicsDevice& d) { d.setViewport(0, 0, kWidth, kHeight, 0, 1); },
        [=](GraphicsDevice& d) { d.clearStencil(f.stencilClear); },
        begin,
        [](GraphicsDevice& d) {
            plat::RenderStates& rs = d.renderStates();
            rs.stencilTest = true;
            rs.stencilRef = 1;
            rs.stencilPass = plat::StencilOp::Replace;
            rs.colorWrite = false;
        },
        [&](GraphicsDevice& d) { d.drawTexture(t.stencilShape, 8, 8, full(t.stencilShape)); },
        end,
        [=](GraphicsDevice& d) { d.renderStates() = f.begin; },
        begin,
        [=, &t](GraphicsDevice& d) {
            d.drawTextureAlpha(f.otherSpriteTexture ? t.otherPattern : t.pattern, f.spriteX, f.spriteY, f.spriteSource, f.percent);
        },
        [=, &t](GraphicsDevice& d) {
            d.drawTextureTiled(f.otherTiledTexture ? t.otherPattern : t.pattern, f.tiledX, f.tiledY, f.columns, f.rows, f.tiledSource);
        },
        [=](GraphicsDevice& d) { d.renderStates() = f.end; },
        end,
        // Drawn with the states the batch before gave back.
        begin,
        [&](GraphicsDevice& d) { d.drawTexture(t.pattern, 8, 30, full(t.pattern)); },
        end,
        [](GraphicsDevice& d) {
            d.renderStates() = {};
            d.setFrameRenderStates();
        },
        [=](GraphicsDevice& d) { d.setSpriteTransform(f.transform); },
        begin,
        [&](GraphicsDevice& d) { d.drawTexture(t.pattern, 1, 1, full(t.pattern)); },
        end,
        [](GraphicsDevice& d) { d.setSpriteTransform({}); },
        [=](GraphicsDevice& d) { d.drawText(f.textX, f.textY, f.text, f.align, f.size, f.red, f.green, f.blue); },
        [=](GraphicsDevice& d) { d.drawLine(f.lineX1, f.lineY1, f.lineX2, f.lineY2, f.lineWidth, f.lineColour); },
        [=, &t](GraphicsDevice& d) { d.setRenderTarget(f.intoTarget ? t.target : nullptr); },
        begin,
        [&](GraphicsDevice& d) { d.drawTexture(t.pattern, 44, 26, full(t.pattern)); },
        end,
        [](GraphicsDevice& d) { d.setRenderTarget(nullptr); },
        [](GraphicsDevice& d) { d.endScene(); },
    };
}

// A still screen whose fifth frame has `changed` fields and makes only its first `calls` calls.
using Change = std::function<void(StillFields&)>;
std::function<Frame()> stillScreen(const Change& change, size_t calls) {
    return [change, calls] {
        return [t = std::make_shared<StillTextures>(), change, calls](GraphicsDevice& d, int frame, std::vector<uint32_t>&) {
            StillFields f;
            if (frame == 4) change(f);
            const std::vector<Step> steps = stillSteps(f, *t);
            for (size_t i = 0; i < steps.size() && (frame != 4 || i < calls); ++i) steps[i](d);
        };
    };
}

TEST(FrameReplay, AFrameOfFewerCallsThanTheStillFrameBeforeItIsDrawnAsAtOnce) {
    const size_t steps = stillSteps({}, StillTextures{}).size();
    for (size_t calls = 0; calls < steps; ++calls) {
        SCOPED_TRACE(testing::Message() << "first " << calls << " calls");
        DrawnAtOnce drawn;
        expectAsDrawnAtOnce(stillScreen([](StillFields&) {}, calls), &drawn);
        ASSERT_FALSE(HasFatalFailure());
        // Frames 2 and 3 repeat a still frame.
        EXPECT_GE(drawn.heldUnchanged, 2);
    }
}

struct FieldChange {
    const char* name;
    void (*change)(StillFields&);
};

// Each state, changed from stencilledStates() to a value that draws otherwise.
struct StateChange {
    const char* name;
    void (*change)(plat::RenderStates&);
};
const StateChange kStateChanges[] = {
    {"alpha blend", [](plat::RenderStates& s) { s.alphaBlend = false; }},
    {"alpha test", [](plat::RenderStates& s) { s.alphaTest = false; }},
    {"alpha function", [](plat::RenderStates& s) { s.alphaFunc = plat::CompareFunc::Less; }},
    {"alpha reference", [](plat::RenderStates& s) { s.alphaRef = 0x20; }},
    {"colour write", [](plat::RenderStates& s) { s.colorWrite = false; }},
    {"stencil test", [](plat::RenderStates& s) { s.stencilTest = false; }},
    {"stencil function", [](plat::RenderStates& s) { s.stencilFunc = plat::CompareFunc::NotEqual; }},
    {"stencil reference", [](plat::RenderStates& s) { s.stencilRef = 0; }},
    {"stencil mask", [](plat::RenderStates& s) { s.stencilMask = 0; }},
    {"stencil fail", [](plat::RenderStates& s) { s.stencilFail = plat::StencilOp::IncrementClamp; }},
    {"stencil pass", [](plat::RenderStates& s) { s.stencilPass = plat::StencilOp::IncrementClamp; }},
};

const FieldChange kFieldChanges[] = {
    {"viewport x", [](StillFields& f) { f.viewportX = 0; }},
    {"viewport y", [](StillFields& f) { f.viewportY = 0; }},
    {"viewport width", [](StillFields& f) { f.viewportWidth = 56; }},
    {"viewport height", [](StillFields& f) { f.viewportHeight = 42; }},
    {"stencil clear value", [](StillFields& f) { f.stencilClear = 1; }},
    {"sprite texture", [](StillFields& f) { f.otherSpriteTexture = true; }},
    {"sprite x", [](StillFields& f) { f.spriteX = 6; }},
    {"sprite y", [](StillFields& f) { f.spriteY = 12; }},
    {"sprite alpha", [](StillFields& f) { f.percent = 50; }},
    {"sprite source left", [](StillFields& f) { f.spriteSource.left = 3; }},
    {"sprite source top", [](StillFields& f) { f.spriteSource.top = 3; }},
    {"sprite source right", [](StillFields& f) { f.spriteSource.right = 12; }},
    {"sprite source bottom", [](StillFields& f) { f.spriteSource.bottom = 12; }},
    {"tiled texture", [](StillFields& f) { f.otherTiledTexture = true; }},
    {"tiled x", [](StillFields& f) { f.tiledX = 25; }},
    {"tiled y", [](StillFields& f) { f.tiledY = 11; }},
    {"tiled columns", [](StillFields& f) { f.columns = 4; }},
    {"tiled rows", [](StillFields& f) { f.rows = 1; }},
    {"tiled source left", [](StillFields& f) { f.tiledSource.left = 1; }},
    {"tiled source top", [](StillFields& f) { f.tiledSource.top = 1; }},
    {"tiled source right", [](StillFields& f) { f.tiledSource.right = 5; }},
    {"tiled source bottom", [](StillFields& f) { f.tiledSource.bottom = 5; }},
    {"transform scale x", [](StillFields& f) { f.transform.scaleX = 1.5f; }},
    {"transform scale y", [](StillFields& f) { f.transform.scaleY = 1.5f; }},
    {"transform translation x", [](StillFields& f) { f.transform.translateX = 42.0f; }},
    {"transform translation y", [](StillFields& f) { f.transform.translateY = 4.0f; }},
    {"text x", [](StillFields& f) { f.textX += 2; }},
    {"text y", [](StillFields& f) { f.textY = 24; }},
    {"text's eighth byte", [](StillFields& f) { f.text = "12345679ab"; }},
    {"text's tenth byte", [](StillFields& f) { f.text = "12345678ac"; }},
    {"text alignment", [](StillFields& f) { f.align = 1; }},
    {"text size", [](StillFields& f) { f.size = 16; }},
    {"text red", [](StillFields& f) { f.red = 0; }},
    {"text green", [](StillFields& f) { f.green = 0; }},
    {"text blue", [](StillFields& f) { f.blue = 255; }},
    {"line first x", [](StillFields& f) { f.lineX1 = 10; }},
    {"line first y", [](StillFields& f) { f.lineY1 = 40; }},
    {"line second x", [](StillFields& f) { f.lineX2 = 50; }},
    {"line second y", [](StillFields& f) { f.lineY2 = 47; }},
    {"line width", [](StillFields& f) { f.lineWidth = 2; }},
    {"line colour", [](StillFields& f) { f.lineColour = 0xC000FF00u; }},
    {"render target", [](StillFields& f) { f.intoTarget = true; }},
};

TEST(FrameReplay, AFrameThatDiffersFromAStillFrameInOneFieldIsDrawnAsAtOnce) {
    std::vector<std::pair<std::string, Change>> changes;
    for (const FieldChange& c : kFieldChanges) changes.emplace_back(c.name, c.change);
    // The states a batch begins with reach the batch after it; those it ends with, its own draws.
    for (const StateChange& c : kStateChanges) {
        changes.emplace_back(std::string("batch begin ") + c.name, [c](StillFields& f) { c.change(f.begin); });
        changes.emplace_back(std::string("batch end ") + c.name, [c](StillFields& f) { c.change(f.end); });
    }
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        DrawnAtOnce drawn;
        expectAsDrawnAtOnce(stillScreen(change, SIZE_MAX), &drawn);
        ASSERT_FALSE(HasFatalFailure());
        // Frames 2 and 3 repeat a still frame, and 7 the still frame after the change.
        EXPECT_EQ(drawn.heldUnchanged, 3);
        // The field is one the picture depends on.
        EXPECT_TRUE(drawn.pictures[4] != drawn.pictures[3] || drawn.stencils[4] != drawn.stencils[3]);
    }
}

// Two pixels a word, alpha left out, over four independent lanes: thousands of frames a play.
uint64_t pictureHash(const std::vector<uint32_t>& frame) {
    std::array<uint64_t, 4> lanes{1, 2, 3, 4};
    const size_t words = frame.size() / 2;
    for (size_t i = 0; i < words; ++i) {
        uint64_t w;
        std::memcpy(&w, frame.data() + 2 * i, sizeof w);
        uint64_t& h = lanes[i % 4];
        h = (h ^ (w & 0x00FFFFFF00FFFFFFull)) * 0x9E3779B97F4A7C15ull;
    }
    uint64_t h = frame.size() % 2 ? frame.back() & 0xFFFFFFu : 0;
    for (uint64_t lane : lanes) h = (h ^ lane) * 0x94D049BB133111EBull + (h >> 29);
    return h;
}

struct Pictures {
    std::vector<uint64_t> frames;
    int unchanged = 0;
};

// Stage 1 from the title to its saved war report, through briefing, map, battles and results.
Pictures stageOnePictures(bool holdingBack) {
    testing_support::resetGameState();
    testing_support::seedRandom(1);
    resultShakeFrames = 0;  // lives for the process: each play starts it as a fresh process does
    testing_support::GameHarness game;
    Pictures pictures;
    EXPECT_TRUE(game.start());
    if (!theGraphics) return pictures;
    theGraphics->setHoldingBack(holdingBack);
    game.afterEachFrame = [&] { pictures.frames.push_back(pictureHash(game.platform().frame())); };
    game.frame();
    testing_support::openStageFromTitle(game, 1);
    testing_support::runClockAtTopSpeed(game);
    testing_support::playOnToResults(game, 40000);
    testing_support::saveWarReportInto(game, 4);
    pictures.unchanged = game.platform().framesUnchanged();
    return pictures;
}

TEST(FrameReplay, AStagePlayedThroughShowsTheSamePicturesHeldBackOrDrawnAtOnce) {
    const Pictures held = stageOnePictures(true);
    ASSERT_FALSE(HasFatalFailure());
    const Pictures direct = stageOnePictures(false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(held.frames.size(), direct.frames.size());
    for (size_t i = 0; i < held.frames.size(); ++i) ASSERT_EQ(held.frames[i], direct.frames[i]) << "frame " << i;
    EXPECT_EQ(direct.unchanged, 0);
    EXPECT_GT(held.unchanged, 0) << "of " << held.frames.size() << " frames";
}

// A frame past the most calls that are kept draws every call, and no frame repeats it.
TEST(FrameReplay, AFrameOfMoreCallsThanAreKeptIsDrawnWhole) {
    plat::HeadlessPlatform heldPlatform, directPlatform;
    GraphicsDevice held(heldPlatform, kWidth, kHeight, true), direct(directPlatform, kWidth, kHeight, true);
    ASSERT_EQ(held.initialize(), GraphicsDevice::kOk);
    ASSERT_EQ(direct.initialize(), GraphicsDevice::kOk);
    direct.setHoldingBack(false);
    for (int frame = 0; frame < 3; ++frame) {
        for (GraphicsDevice* d : {&held, &direct}) {
            for (size_t i = 0; i < FrameReplay::kMostCalls + 50; ++i) {
                const float y = static_cast<float>(i % kHeight);
                d->drawLine(0, y, 63, y, 0, 0x08000000u | static_cast<uint32_t>(i * 2654435761u & 0xFFFFFFu));
            }
            ASSERT_TRUE(d->present());
        }
        ASSERT_EQ(heldPlatform.frame(), directPlatform.frame()) << "frame " << frame;
    }
    EXPECT_EQ(heldPlatform.framesUnchanged(), 0);
}

}  // namespace
