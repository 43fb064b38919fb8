/*
 * Tests SpriteSheet loading and drawing on a device fixture whose screen pixels are read back with
 * at(), without the alpha byte. Each test writes a picture into the fixture folder, builds a sheet
 * from a backslash path, and draws between beginSprite and endSprite after setFrameRenderStates.
 * The cases cover empty sheets from missing or unreadable files, a picture stretched to a larger
 * width, reloading and releasing textures, and cutting cells from source rectangles.
 */
#include "app/sprite_sheet.h"

#include <gtest/gtest.h>

#include "support/device_fixture.h"

namespace ts = testing_support;
using SpriteSheetTest = ts::DeviceTest;

TEST_F(SpriteSheetTest, MissingOrUnreadableFilesGiveAnEmptySheetThatDrawsNothing) {
    // The bytes are not a readable picture, so this sheet ends up as empty as the missing one.
    folder.writeFile("GRP/garbage.mvg", "GIF89a? no: just bytes");
    fillBackground(0xFF112233u);
    device.setFrameRenderStates();
    for (const char* path : {"GRP\\missing.mvg", "GRP\\garbage.mvg"}) {
        SpriteSheet sheet(&device, path, kUsageNone, kPoolManaged);
        EXPECT_FALSE(sheet.texture()) << path;
        device.beginSprite();
        sheet.drawSprite(0, 0, 0, 0, 64, 48);
        sheet.drawSpriteAlpha(0, 0, 0, 0, 64, 48, 50);
        device.endSprite();
    }
    // A sheet with no device must also draw nothing.
    SpriteSheet detached(nullptr, "GRP\\missing.mvg", kUsageNone, kPoolManaged);
    detached.drawSprite(0, 0, 0, 0, 4, 4);
    // The background survives, so none of the empty sheets drew anything.
    EXPECT_EQ(at(10, 10), 0x112233u);
}

TEST_F(SpriteSheetTest, ReloadReleasesFirstAndSourcesAddressTheStretchedPicture) {
    // 3 by 1: red, green, blue; stretched to 4 by 1 the last texel is pure blue.
    folder.writeFile("GRP/rgb.mvg", ts::asString(ts::pngFile({0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}, 3, 1)));
    SpriteSheet sheet(&device, "GRP\\rgb.mvg", kUsageNone, kPoolManaged);
    ASSERT_TRUE(sheet.texture());
    // The picture is 3 texels wide and is stretched to 4.
    EXPECT_EQ(sheet.texture()->width(), 4);
    device.setFrameRenderStates();
    device.beginSprite();
    // Source x 3 is the fourth stretched texel, the pure blue one; source x 0 is red.
    sheet.drawSprite(5, 6, 3, 0, 1, 1);
    sheet.drawSprite(6, 6, 0, 0, 1, 1);
    sheet.drawSpriteAlpha(7, 6, 3, 0, 1, 1, 50);
    device.endSprite();
    EXPECT_EQ(at(5, 6), 0x0000FFu);
    EXPECT_EQ(at(6, 6), 0xFF0000u);
    // Alpha 50 halves the blue: 0xFF * 50 / 100 = 127, which is 0x7F.
    EXPECT_EQ(at(7, 6), 0x00007Fu);

    // A failed reload leaves no texture, and the next reload can load one again.
    sheet.reloadImage("GRP\\missing.mvg", kUsageNone, kPoolManaged);
    EXPECT_FALSE(sheet.texture());
    sheet.reloadImage("GRP\\rgb.mvg", kUsageNone, kPoolManaged);
    EXPECT_TRUE(sheet.texture());
}

TEST_F(SpriteSheetTest, RenderTargetSheetReleasesItsTextureAndKeepsTheSheet) {
    writeSolid("GRP/TEX_clear_512.mvg", 16, 16, 0);
    SpriteSheet sheet(&device, "GRP\\TEX_clear_512.mvg", kUsageRenderTarget, kPoolDefault);
    ASSERT_TRUE(sheet.texture() && sheet.texture()->isRenderTarget());
    // The render-target texture in the default pool is counted live until releaseTexture; the
    // sheet stays usable and reloadImage makes it again.
    EXPECT_EQ(device.liveDefaultPoolTextures(), 1);
    sheet.releaseTexture();
    EXPECT_EQ(device.liveDefaultPoolTextures(), 0);
    sheet.reloadImage("GRP\\TEX_clear_512.mvg", kUsageRenderTarget, kPoolDefault);
    EXPECT_TRUE(sheet.texture());
}

TEST_F(SpriteSheetTest, CellsAreCutAtTheirSourceAndDrawnAtTheirPosition) {
    // A 4 by 4 picture whose every texel is its own colour: 0xFF00 | (y << 4 | x).
    std::vector<uint32_t> px(16);
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x) px[y * 4 + x] = 0xFF00FF00u | (y << 4 | x);
    folder.writeFile("GRP/cells.mvg", ts::asString(ts::pngFile(px, 4, 4)));
    SpriteSheet sheet(&device, "GRP\\cells.mvg", kUsageNone, kPoolManaged);
    ASSERT_TRUE(sheet.texture());
    fillBackground(0xFF000000u);
    device.setFrameRenderStates();
    device.beginSprite();
    sheet.drawSprite(20, 10, 1, 2, 3, 1);           // source (1, 2) to (4, 3)
    sheet.drawSpriteAlpha(30, 20, 2, 0, 1, 3, 100);  // source (2, 0) to (3, 3)
    device.endSprite();
    for (int y = 8; y < 25; ++y)
        for (int x = 18; x < 34; ++x) {
            uint32_t expected = 0;
            // Row 2, columns 1 to 3: x = 20 gives column 1, x = 22 gives column 3.
            if (y == 10 && x >= 20 && x < 23) expected = 0x00FF00u | (2u << 4 | static_cast<uint32_t>(x - 19));
            // Column 2, rows 0 to 2: y = 20 gives row 0. At alpha 100 the colour is drawn
            // unchanged.
            if (x == 30 && y >= 20 && y < 23) expected = 0x00FF00u | (static_cast<uint32_t>(y - 20) << 4 | 2u);
            ASSERT_EQ(at(x, y), expected) << x << "," << y;
        }
}
