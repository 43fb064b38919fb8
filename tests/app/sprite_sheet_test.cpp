#include "app/sprite_sheet.h"

#include <gtest/gtest.h>

#include "support/device_fixture.h"

namespace ts = testing_support;
using SpriteSheetTest = ts::DeviceTest;

TEST_F(SpriteSheetTest, MissingOrUnreadableFilesGiveAnEmptySheetThatDrawsNothing) {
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
    SpriteSheet detached(nullptr, "GRP\\missing.mvg", kUsageNone, kPoolManaged);
    detached.drawSprite(0, 0, 0, 0, 4, 4);
    EXPECT_EQ(at(10, 10), 0x112233u);
}

TEST_F(SpriteSheetTest, ReloadReleasesFirstAndSourcesAddressTheStretchedPicture) {
    // 3 by 1: red, green, blue; stretched to 4 by 1 the last texel is pure blue.
    folder.writeFile("GRP/rgb.mvg", ts::asString(ts::pngFile({0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}, 3, 1)));
    SpriteSheet sheet(&device, "GRP\\rgb.mvg", kUsageNone, kPoolManaged);
    ASSERT_TRUE(sheet.texture());
    EXPECT_EQ(sheet.texture()->width(), 4);
    device.setFrameRenderStates();
    device.beginSprite();
    sheet.drawSprite(5, 6, 3, 0, 1, 1);
    sheet.drawSprite(6, 6, 0, 0, 1, 1);
    sheet.drawSpriteAlpha(7, 6, 3, 0, 1, 1, 50);
    device.endSprite();
    EXPECT_EQ(at(5, 6), 0x0000FFu);
    EXPECT_EQ(at(6, 6), 0xFF0000u);
    EXPECT_EQ(at(7, 6), 0x00007Fu);

    sheet.reloadImage("GRP\\missing.mvg", kUsageNone, kPoolManaged);
    EXPECT_FALSE(sheet.texture());
    sheet.reloadImage("GRP\\rgb.mvg", kUsageNone, kPoolManaged);
    EXPECT_TRUE(sheet.texture());
}

TEST_F(SpriteSheetTest, RenderTargetSheetReleasesItsTextureAndKeepsTheSheet) {
    writeSolid("GRP/TEX_clear_512.mvg", 16, 16, 0);
    SpriteSheet sheet(&device, "GRP\\TEX_clear_512.mvg", kUsageRenderTarget, kPoolDefault);
    ASSERT_TRUE(sheet.texture() && sheet.texture()->isRenderTarget());
    EXPECT_EQ(device.liveDefaultPoolTextures(), 1);
    sheet.releaseTexture();
    EXPECT_EQ(device.liveDefaultPoolTextures(), 0);
    sheet.reloadImage("GRP\\TEX_clear_512.mvg", kUsageRenderTarget, kPoolDefault);
    EXPECT_TRUE(sheet.texture());
}
