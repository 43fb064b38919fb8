#pragma once
// A graphics device on the headless platform in an empty current folder, with helpers that
// write picture files and read the presented frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/graphics_device.h"
#include "platform/headless_platform.h"
#include "support/image_files.h"
#include "support/temp_folder.h"

namespace testing_support {

class DeviceTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64, kHeight = 48;

    void SetUp() override { ASSERT_EQ(device.initialize(), GraphicsDevice::kOk); }

    // A PNG with alpha of one colour.
    void writeSolid(const std::string& relative, int w, int h, uint32_t colour) {
        folder.writeFile(relative, asString(pngFile(std::vector<uint32_t>(static_cast<size_t>(w * h), colour), w, h)));
    }
    TexturePtr load(const std::string& gamePath, int usage = kUsageNone, int pool = kPoolManaged) {
        TexturePtr t;
        device.loadTexture(gamePath, t, usage, pool);
        return t;
    }
    // Covers the back buffer with one colour.
    void fillBackground(uint32_t colour) {
        auto t = std::make_shared<plat::Texture>(kWidth, kHeight, false);
        std::fill_n(t->mutableTexels(), kWidth * kHeight, colour);
        t->updateOpaque();
        device.beginSprite();
        device.drawTexture(t, 0, 0, {0, 0, kWidth, kHeight});
        device.endSprite();
    }
    // RGB of the back buffer.
    uint32_t at(int x, int y) const { return device.renderer()->backBufferPixel(x, y) & 0xFFFFFF; }

    TempFolder folder{TempFolder::Content::Empty};
    plat::HeadlessPlatform platform;
    GraphicsDevice device{platform, kWidth, kHeight, true};
};

}  // namespace testing_support
