/*
 * Exercises GraphicsDevice on a headless platform, from construction and initialize through sprite
 * batches, text, lines, stencil passes and render targets to recovery from a lost device. Most
 * tests use the DeviceTest fixture, which supplies an initialized device, its platform, a folder
 * of picture files and helpers that write, load and read back pixels. A frame runs beginScene,
 * setFrameRenderStates, beginSprite, draws, endSprite, endScene, present, and several checks
 * depend on which draws fall inside the sprite batch. Results are read as back-buffer or presented
 * pixels, stencil values, or texture texels.
 */
#include "app/graphics_device.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/sjis.h"
#include "support/device_fixture.h"
#include "support/failing_allocation.h"

namespace ts = testing_support;
using DeviceTest = ts::DeviceTest;

// Until initialize succeeds, every draw and present returns false; a width of 0 makes initialize
// return a negative code, and the idle device still initializes afterwards.
TEST(GraphicsDeviceSetup, NothingDrawsBeforeInitializeAndABadSizeFails) {
    plat::HeadlessPlatform platform;
    GraphicsDevice idle(platform, 896, 640, true);
    EXPECT_FALSE(idle.beginSprite());
    EXPECT_FALSE(idle.drawText(0, 0, "A", 0, 16, 255, 255, 255));
    EXPECT_FALSE(idle.present());
    idle.renderStates().alphaBlend = true;  // harmless before initialize
    GraphicsDevice broken(platform, 0, 640, true);
    EXPECT_LT(broken.initialize(), 0);
    EXPECT_EQ(idle.initialize(), GraphicsDevice::kOk);
    EXPECT_EQ(idle.renderer()->backBufferPixel(895, 639), 0xFF000000u);  // black at start
}

// The framebuffer, the fonts or the lines finding no room: std::bad_alloc for the game's one box
// saying memory ran out, never a device that only failed; with room, the device is made.
TEST(GraphicsDeviceSetup, AnAllocationFailingAnywhereInTheSetUpIsToldAsRunningOutOfMemory) {
    if (!ts::allocationsCounted()) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    plat::HeadlessPlatform platform;
    std::unique_ptr<GraphicsDevice> device;
    int32_t result = 0;
    // The fourth lambda rebuilds the device before each run, the second requires every run with a
    // failed allocation to have thrown, and the third requires the run without a failure to return
    // kOk; the empty string means every check passed.
    EXPECT_EQ(ts::failEachAllocation([&] { result = device->initialize(); },
                                     [](const ts::FailedRun& run) { return run.threw ? "" : "not thrown"; },
                                     [&] { return result == GraphicsDevice::kOk ? "" : "not made"; },
                                     [&] { device = std::make_unique<GraphicsDevice>(platform, 64, 32, true); }),
              "");
}

TEST_F(DeviceTest, AlphaPercentOverAKnownBackground) {
    writeSolid("white.mvg", 4, 4, 0xFFFFFFFFu);
    auto white = load("white.mvg");
    ASSERT_TRUE(white);
    struct Case {
        int percent;
        uint32_t expected;
    } cases[] = {{0, 0x0000FF}, {50, 0x7F7FFF}, {100, 0xFFFFFF}, {150, 0xFFFFFF}, {-20, 0x0000FF}};
    for (const Case& c : cases) {
        fillBackground(0xFF0000FFu);
        device.beginScene();
        device.setFrameRenderStates();
        device.beginSprite();
        // The 4 by 4 sprite at (2, 2) covers pixels 2..5, so (3, 3) is inside it and (1, 1) keeps
        // the background.
        device.drawTextureAlpha(white, 2, 2, {0, 0, 4, 4}, c.percent);
        device.endSprite();
        device.endScene();
        ASSERT_TRUE(device.present());
        EXPECT_EQ(platform.pixel(3, 3), c.expected) << c.percent;
        EXPECT_EQ(platform.pixel(1, 1), 0x0000FFu);
    }
    EXPECT_FALSE(device.drawTexture(white, 0, 0, {0, 0, 4, 4}));  // outside the batch
}

TEST_F(DeviceTest, ColourKeyAffectsOnlyTransparentMagenta) {
    // Alpha-0 magenta and opaque magenta side by side; and a file without alpha.
    folder.writeFile("keyed.mvg", ts::asString(ts::pngFile({0x00FF00FFu, 0xFFFF00FFu}, 2, 1)));
    folder.writeFile("flat.mvg", ts::asString(ts::bmpFile({0xFFFF00FFu, 0xFF123456u}, 2, 1)));
    auto keyed = load("keyed.mvg"), flat = load("flat.mvg");
    ASSERT_TRUE(keyed && flat);
    // The loader turns the alpha-0 magenta texel into all zeros, so it blends away and the green
    // background shows at (0, 0), while the opaque magenta beside it is drawn as is.
    EXPECT_EQ(keyed->texel(0, 0), 0u);
    fillBackground(0xFF00FF00u);
    device.setFrameRenderStates();
    device.beginSprite();
    device.drawTexture(keyed, 0, 0, {0, 0, 2, 1});
    device.drawTexture(flat, 0, 1, {0, 0, 2, 1});
    device.endSprite();
    EXPECT_EQ(at(0, 0), 0x00FF00u);
    EXPECT_EQ(at(1, 0), 0xFF00FFu);
    // The file without alpha keeps its magenta opaque, so no colour key applies to it.
    EXPECT_EQ(at(0, 1), 0xFF00FFu);
    EXPECT_EQ(at(1, 1), 0x123456u);
}

TEST_F(DeviceTest, PicturesAreRecognisedByContentWhateverTheName) {
    const std::vector<uint32_t> px(6, 0xFF808080u);
    folder.writeFile("GRP/png.mvg", ts::asString(ts::pngFile(px, 3, 2)));
    folder.writeFile("GRP/jpeg.mvg", ts::asString(ts::jpegFile(px, 3, 2)));
    folder.writeFile("GRP/bmp.mvg", ts::asString(ts::bmpFile(px, 3, 2)));
    folder.writeFile("GRP/tga.mvg", ts::asString(ts::tgaFile(px, 3, 2, false, false)));
    folder.writeFile("GRP/garbage.mvg", "not a picture at all, just some text in a file");
    folder.writeFile("GRP/empty.mvg", "");
    // The files were written with forward slashes and lower-case tga, so loading these backslash
    // and mixed-case names shows that lookup maps the separator and ignores case.
    for (const char* name : {"GRP\\png.mvg", "GRP\\jpeg.mvg", "GRP\\bmp.mvg", "grp\\TGA.MVG"}) {
        auto t = load(name);
        ASSERT_TRUE(t) << name;
        EXPECT_EQ(t->width(), 4) << name;  // 3 by 2 becomes 4 by 2
        EXPECT_EQ(t->height(), 2) << name;
    }
    for (const char* name : {"GRP\\garbage.mvg", "GRP\\empty.mvg", "GRP\\missing.mvg"}) {
        // The pointer starts non-null so that the check after the failed load shows loadTexture
        // clearing it.
        TexturePtr t = std::make_shared<plat::Texture>(1, 1, false);
        EXPECT_FALSE(device.loadTexture(name, t, kUsageNone, kPoolManaged)) << name;
        EXPECT_FALSE(t) << name;
    }
}

TEST_F(DeviceTest, TextRectangleAndFontBySize) {
    const std::string text = plat::sj("艦隊A");  // 5 bytes
    struct Case {
        int size, font, width, height;
    } cases[] = {{16, 0, 40, 16}, {24, 1, 60, 24}, {20, 2, 50, 20}, {32, 2, 80, 32}, {25, 2, 60, 25}};
    for (const Case& c : cases) {
        const auto l = GraphicsDevice::layoutText(10, 7, text, 0, c.size);
        EXPECT_EQ(l.fontIndex, c.font) << c.size;
        EXPECT_EQ(l.rect.left, 10);
        EXPECT_EQ(l.rect.top, 7);
        EXPECT_EQ(l.rect.width(), c.width) << c.size;
        EXPECT_EQ(l.rect.height(), c.height) << c.size;
    }
    const auto empty = GraphicsDevice::layoutText(10, 7, "", 1, 16);
    EXPECT_EQ(empty.rect.width(), 0);
    EXPECT_EQ(GraphicsDevice::layoutText(0, 0, "A", 1, 16).align, plat::TextAlign::Centre);
    EXPECT_EQ(GraphicsDevice::layoutText(0, 0, "A", 2, 16).align, plat::TextAlign::Right);
    EXPECT_EQ(GraphicsDevice::layoutText(0, 0, "A", 7, 16).align, plat::TextAlign::Left);
    // Only "AB" is measured, 2 bytes * 8 = 16, because the length stops at the embedded zero.
    EXPECT_EQ(GraphicsDevice::layoutText(0, 0, std::string_view("AB\0CD", 5), 0, 16).rect.width(), 16);  // to the zero
    const int fontHeights[3] = {16, 25, 32};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(device.font(i)->cellHeight(), fontHeights[i]) << i;
}

TEST_F(DeviceTest, TextIsNotClippedToItsRectangleAndEmptyTextDrawsNothing) {
    // Size 20 draws with the 32-pixel font: glyphs reach below the 20-pixel rectangle.
    device.drawText(0, 0, plat::sj("田"), 0, 20, 255, 255, 255);
    // Counts lit pixels in rows 20 to 31, the part of the 32-pixel font's cell below the 20-pixel
    // rectangle.
    int below = 0;
    for (int y = 20; y < 32; ++y)
        for (int x = 0; x < 32; ++x) below += at(x, y) != 0;
    EXPECT_GT(below, 0);

    fillBackground(0xFF000000u);
    // Empty text still reports success, yet the loop below finds every pixel black.
    EXPECT_TRUE(device.drawText(5, 5, "", 1, 16, 255, 255, 255));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) ASSERT_EQ(at(x, y), 0u);

    // Colour channels are bytes in the order red, green, blue; right alignment ends at the
    // rectangle's right edge.
    device.drawText(0, 0, "AAAA", 2, 16, 0x112, 0x134, 0x156);
    int rightmost = -1, full = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (at(x, y)) {
                rightmost = std::max(rightmost, x);
                full += at(x, y) == 0x123456u;
            }
    EXPECT_GT(full, 0);
    EXPECT_GE(rightmost, 24);
    EXPECT_LT(rightmost, 32);
}

TEST_F(DeviceTest, TextInAnOpenBatchLandsUnderItsSprites) {
    writeSolid("red.mvg", 16, 32, 0xFFFF0000u);
    auto red = load("red.mvg");
    device.beginScene();
    device.setFrameRenderStates();
    device.beginSprite();
    device.drawTexture(red, 0, 0, {0, 0, 16, 32});
    device.drawText(0, 0, "WWWW", 0, 32, 255, 255, 255);  // drawn now, under the sprite drawn at the end
    device.endSprite();
    device.drawText(0, 32, "WWWW", 0, 16, 255, 255, 255);  // after the batch: on top
    device.endScene();
    auto whiteIn = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += at(x, y) == 0xFFFFFFu;
        return n;
    };
    // Every pixel under the 16 by 32 sprite is pure red, so no glyph drawn earlier in the batch
    // survived on top of it.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(at(x, y), 0xFF0000u) << x << "," << y;
    EXPECT_GT(whiteIn(16, 64, 0, 32), 0);  // the text beside the sprite shows
    EXPECT_GT(whiteIn(0, 16, 32, 48), 0);
}

TEST_F(DeviceTest, LinesOfTheFourWidths) {
    // Line i runs horizontally at y = 4 + 10i with width index i, so each line sits in its own
    // 10-row band.
    for (int i = 0; i < 4; ++i) device.drawLine(0, 4.0f + 10 * i, 60, 4.0f + 10 * i, i, 0xFF00FFFFu);
    const int rows[4] = {1, 1, 3, 5};  // width 2 on a whole coordinate: one full row, two half rows
    for (int i = 0; i < 4; ++i) {
        int full = 0;
        // Only pixels of exactly the line colour count, so the half-covered rows of a width-2
        // line, blended with the background, are left out.
        for (int y = 10 * i; y < 10 * i + 9; ++y) full += at(30, y) == 0x00FFFFu;
        EXPECT_EQ(full, rows[i]) << i;
    }
    // Width indexes outside 0..3 are refused, on both sides.
    EXPECT_FALSE(device.drawLine(0, 0, 1, 1, 4, 0xFFFFFFFFu));
    EXPECT_FALSE(device.drawLine(0, 0, 1, 1, -1, 0xFFFFFFFFu));
}

TEST_F(DeviceTest, SearchOverlayStencilWritesThenTests) {
    // A circle picture: opaque in its middle 4 by 4, transparent around; a half-black shade.
    std::vector<uint32_t> circle(64, 0x00000000u);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) circle[static_cast<size_t>(y * 8 + x)] = 0xFFFFFFFFu;
    folder.writeFile("circle.mvg", ts::asString(ts::pngFile(circle, 8, 8)));
    writeSolid("shade.mvg", 64, 64, 0x80000000u);
    auto circleTex = load("circle.mvg"), shade = load("shade.mvg");
    fillBackground(0xFFFFFFFFu);

    device.beginScene();
    device.setFrameRenderStates();
    // The stencil pass.
    device.beginSprite();
    device.clearStencil(0);
    // rs keeps referring to the device's states after endSprite, so the second pass edits them
    // through the same reference.
    plat::RenderStates& rs = device.renderStates();
    rs.stencilTest = true;
    rs.stencilMask = 0xFF;
    rs.stencilRef = 1;
    rs.stencilFunc = plat::CompareFunc::Always;
    rs.stencilPass = plat::StencilOp::Replace;
    rs.colorWrite = false;
    rs.alphaBlend = false;
    rs.alphaTest = true;
    rs.alphaRef = 1;
    // Alpha must be greater than 1, so only the opaque middle texels pass and write the reference
    // value 1 into the stencil.
    rs.alphaFunc = plat::CompareFunc::Greater;
    // Scale 2 and offset 10 map the opaque texels 2..5 to pixels 14..21, so (16, 16) is written
    // while (11, 11) falls on a transparent texel.
    device.setSpriteTransform({2.0f, 2.0f, 10.0f, 10.0f});  // the 8 by 8 picture becomes 16 by 16 at (10, 10)
    device.drawTexture(circleTex, 0, 0, {0, 0, 8, 8});
    device.setSpriteTransform({});
    device.endSprite();
    EXPECT_FALSE(device.renderStates().stencilTest);  // the pass's states ended with its batch
    EXPECT_TRUE(device.renderStates().alphaBlend);
    EXPECT_EQ(at(16, 16), 0xFFFFFFu);  // colour writes were off
    EXPECT_EQ(device.renderer()->stencilValue(16, 16), 1);
    EXPECT_EQ(device.renderer()->stencilValue(11, 11), 0);  // transparent part of the circle

    // The shade pass.
    device.beginSprite();
    rs.stencilTest = true;
    rs.stencilMask = 0xFF;
    // Equal to 0 lets the shade through only where the circle wrote nothing in the stencil.
    rs.stencilFunc = plat::CompareFunc::Equal;
    rs.stencilRef = 0;
    rs.stencilPass = plat::StencilOp::Keep;
    rs.alphaBlend = true;
    device.drawTexture(shade, 0, 0, {0, 0, 64, 48});
    device.endSprite();
    device.renderStates().stencilTest = false;
    device.clearStencil(0);
    device.endScene();

    EXPECT_EQ(at(16, 16), 0xFFFFFFu);  // inside the range: clear
    // The 0x80 black over white leaves 255 * (1 - 128 / 255) = 127, that is 0x7F per channel.
    EXPECT_EQ(at(11, 11), 0x7F7F7Fu);  // outside: shaded
    EXPECT_EQ(at(40, 40), 0x7F7F7Fu);
    EXPECT_EQ(device.renderer()->stencilValue(16, 16), 0);
}

TEST_F(DeviceTest, RenderTargetIsDrawnIntoThenDrawnAndReadBack) {
    writeSolid("GRP/TEX_clear_512.mvg", 32, 32, 0x00000000u);
    EXPECT_FALSE(load("GRP\\TEX_clear_512.mvg", kUsageRenderTarget, kPoolManaged));  // render targets need the default pool
    auto target = load("GRP\\TEX_clear_512.mvg", kUsageRenderTarget, kPoolDefault);
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->isRenderTarget());
    // The render target is counted among live default-pool textures while a pointer to it exists.
    EXPECT_EQ(device.liveDefaultPoolTextures(), 1);
    EXPECT_FALSE(device.setRenderTarget(load("GRP\\TEX_clear_512.mvg")));  // a managed picture is no target

    fillBackground(0xFF0000FFu);
    device.beginScene();
    device.setFrameRenderStates();
    ASSERT_TRUE(device.setRenderTarget(target));
    device.drawText(0, 0, plat::sj("田"), 0, 24, 255, 255, 255);
    // The line at y 30 goes into the texture, leaving the back buffer's blue untouched there.
    device.drawLine(0, 30, 31, 30, 0, 0xFFFF0000u);
    device.endScene();
    ASSERT_TRUE(device.setRenderTarget(nullptr));
    EXPECT_EQ(at(5, 30), 0x0000FFu);  // nothing went to the back buffer

    // Read-back: the texture holds the text with its own alpha and the line.
    EXPECT_EQ(target->pitchBytes(), 32 * plat::Texture::kBytesPerTexel);
    EXPECT_EQ(target->texel(5, 30), 0xFFFF0000u);
    // Texels with nothing drawn keep alpha 0, which lets the blue show through when the target is
    // drawn below.
    EXPECT_EQ(target->texel(5, 27) >> 24, 0u);

    device.beginScene();
    device.setFrameRenderStates();
    device.beginSprite();
    device.drawTexture(target, 0, 0, {0, 0, 32, 32});
    device.endSprite();
    device.endScene();
    EXPECT_EQ(at(5, 30), 0xFF0000u);
    EXPECT_EQ(at(5, 27), 0x0000FFu);  // transparent where nothing was drawn
    int white = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) white += at(x, y) == 0xFFFFFFu;
    EXPECT_GT(white, 10);
    // Dropping the last pointer releases the target, and the live count falls back to 0.
    target.reset();
    EXPECT_EQ(device.liveDefaultPoolTextures(), 0);
}

TEST_F(DeviceTest, LostDeviceResetsOnlyWithoutDefaultPoolTextures) {
    writeSolid("GRP/TEX_clear_512.mvg", 8, 8, 0);
    auto target = load("GRP\\TEX_clear_512.mvg", kUsageRenderTarget, kPoolDefault);
    device.renderStates().alphaBlend = true;

    platform.setDeviceState(plat::DeviceState::NotReset);
    EXPECT_EQ(device.testCooperativeLevel(), plat::DeviceState::NotReset);
    // A device that is not reset refuses to present, and the platform counts no frame.
    EXPECT_FALSE(device.present());
    EXPECT_EQ(platform.framesPresented(), 0);
    // After onLostDevice, sprites, text and lines are all refused until a successful reset.
    device.onLostDevice();
    EXPECT_FALSE(device.beginSprite());
    EXPECT_FALSE(device.drawText(0, 0, "A", 0, 16, 1, 1, 1));
    EXPECT_FALSE(device.drawLine(0, 0, 5, 5, 0, 0xFFFFFFFFu));

    EXPECT_FALSE(device.resetDevice());  // the render target still exists
    EXPECT_EQ(platform.resetCount(), 0);
    target.reset();
    platform.setDeviceState(plat::DeviceState::Lost);  // a reset that fails leaves the objects lost
    // With the platform still lost, the reset is attempted and fails; that attempt is the first of
    // the two counted below.
    EXPECT_FALSE(device.resetDevice());
    EXPECT_FALSE(device.beginSprite());
    platform.setDeviceState(plat::DeviceState::NotReset);
    EXPECT_TRUE(device.resetDevice());
    EXPECT_EQ(platform.resetCount(), 2);  // the failed try and this one
    EXPECT_EQ(device.testCooperativeLevel(), plat::DeviceState::Ok);
    EXPECT_FALSE(device.renderStates().alphaBlend);  // a reset device starts from the defaults
    EXPECT_TRUE(device.beginSprite());
    device.endSprite();
    EXPECT_TRUE(device.present());
    EXPECT_EQ(platform.framesPresented(), 1);
    // The presented frame has the device's own width, kWidth.
    EXPECT_EQ(platform.frameWidth(), kWidth);
}
