#include "app/frame_replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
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

// A device that holds back repeated calls and one that draws every call at once show the
// same after every frame, and read back the same mid-frame.
TEST(FrameReplay, HoldingBackRepeatedCallsLeavesEveryFrameAsDrawnAtOnce) {
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        plat::HeadlessPlatform heldPlatform, directPlatform;
        GraphicsDevice held(heldPlatform, kWidth, kHeight, true), direct(directPlatform, kWidth, kHeight, true);
        ASSERT_EQ(held.initialize(), GraphicsDevice::kOk);
        ASSERT_EQ(direct.initialize(), GraphicsDevice::kOk);
        direct.setHoldingBack(false);
        // What initialize set goes with the frame before the first.
        ASSERT_TRUE(held.present());
        ASSERT_TRUE(direct.present());
        Frame heldFrame = s.make(), directFrame = s.make();
        std::vector<uint32_t> heldSeen, directSeen;
        for (int frame = 0; frame < 8; ++frame) {
            heldFrame(held, frame, heldSeen);
            directFrame(direct, frame, directSeen);
            ASSERT_TRUE(held.present());
            ASSERT_TRUE(direct.present());
            ASSERT_EQ(heldPlatform.frame(), directPlatform.frame()) << "frame " << frame;
            ASSERT_EQ(held.renderer()->stencil(), direct.renderer()->stencil()) << "frame " << frame;
            ASSERT_EQ(heldSeen, directSeen) << "frame " << frame;
        }
        EXPECT_EQ(directPlatform.framesUnchanged(), 0);
        if (std::string(s.name) == "still") {
            // Drawn, drawn again to find it still, then the same picture six times.
            EXPECT_EQ(heldPlatform.framesUnchanged(), 6);
        }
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
