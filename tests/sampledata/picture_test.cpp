/*
 * Checks the sample picture: a grid of filled, framed, labelled cells read back pixel by pixel,
 * its PNG decoded to the same pixels and saved under a game path, then a blank page loaded through
 * the graphics device as a render target.
 */
#include "sampledata/picture.h"

#include <gtest/gtest.h>

#include "app/graphics_device.h"
#include "platform/headless_platform.h"
#include "platform/render/image_decode.h"
#include "support/temp_folder.h"

TEST(SamplePicture, CellsAreFilledFramedAndLabelled) {
    sample::Picture p(128, 64, 0x00000000u);
    // The checks below read this as two columns and two rows of 64-by-32 cells covering the
    // 128-by-64 picture; the labeller gives row 0 an A and row 1 a kanji, each followed by the
    // column number.
    p.grid(0, 0, 64, 32, 2, 2, sample::kindColour(1), [](int c, int r) { return std::string(r ? "艦" : "A") + std::to_string(c); });
    const uint32_t fill = sample::kindColour(1);
    EXPECT_EQ(p.pixel(2, 2), fill);
    EXPECT_NE(p.pixel(0, 10), fill);  // the frame
    EXPECT_NE(p.pixel(64, 10), fill);
    int white = 0;
    for (int y = 32; y < 64; ++y)
        for (int x = 64; x < 128; ++x) white += p.pixel(x, y) == 0xFFFFFFFFu;
    EXPECT_GT(white, 10) << "label of the last cell";
    // A read outside the picture gives 0.
    EXPECT_EQ(p.pixel(200, 0), 0u);

    const auto decoded = plat::decodeImage(p.png());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, p.pixels());

    testing_support::TempFolder folder(testing_support::TempFolder::Content::Empty);
    sample::DataWriter out(folder.path());
    p.save(out, "GRP\\cells.mvg");
    EXPECT_TRUE(folder.exists("GRP/cells.mvg"));
    EXPECT_THROW(sample::Picture(96, 64).save(out, "GRP\\odd.mvg"), std::runtime_error);
}

TEST(SamplePicture, BlankPageLoadsAsATransparentRenderTarget) {
    testing_support::TempFolder folder;
    plat::HeadlessPlatform platform;
    GraphicsDevice device(platform, 896, 640, true);
    ASSERT_EQ(device.initialize(), GraphicsDevice::kOk);
    TexturePtr page;
    ASSERT_TRUE(device.loadTexture("GRP\\TEX_clear_512.mvg", page, kUsageRenderTarget, kPoolDefault));
    EXPECT_EQ(page->width(), 512);
    EXPECT_EQ(page->height(), 512);
    EXPECT_EQ(page->texel(100, 300), 0u);
}
