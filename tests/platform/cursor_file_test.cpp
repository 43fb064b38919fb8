#include <gtest/gtest.h>

#include "platform/cursor_file.h"
#include "platform/headless_platform.h"

namespace {
// A 32 x 32 monochrome cursor: black square in the top-left quarter, hotspot (3, 4).
std::vector<uint8_t> monochromeCursor() {
    std::vector<uint8_t> b;
    auto p16 = [&](int v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
    auto p32 = [&](uint32_t v) { p16(int(v & 0xFFFF)); p16(int(v >> 16)); };
    p16(0); p16(2); p16(1);
    b.push_back(32); b.push_back(32); b.push_back(2); b.push_back(0);
    p16(3); p16(4);
    const uint32_t dibSize = 40 + 8 + 128 + 128;
    p32(dibSize); p32(6 + 16);
    p32(40); p32(32); p32(64); p16(1); p16(1); p32(0); p32(256); p32(0); p32(0); p32(2); p32(0);
    p32(0x000000); p32(0xFFFFFF);  // palette
    for (int row = 0; row < 32; ++row) for (int i = 0; i < 4; ++i) b.push_back(0);  // XOR: black
    for (int row = 0; row < 32; ++row) {  // AND: bottom-up; opaque where the square is
        bool inSquare = (31 - row) < 16;
        for (int i = 0; i < 4; ++i) b.push_back(inSquare && i < 2 ? 0x00 : 0xFF);
    }
    return b;
}
}  // namespace

TEST(CursorFile, ReadsMonochromeCursorWithHotspotAndMask) {
    auto img = plat::parseCursorFile(monochromeCursor());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 32);
    EXPECT_EQ(img->height, 32);
    EXPECT_EQ(img->hotX, 3);
    EXPECT_EQ(img->hotY, 4);
    EXPECT_EQ(img->argb[0], 0xFF000000u);           // top-left: opaque black
    EXPECT_EQ(img->argb[31 * 32 + 31] >> 24, 0u);   // bottom-right: transparent
}

TEST(CursorFile, RefusesTruncatedAndForeignBytes) {
    auto good = monochromeCursor();
    for (size_t n : {size_t(0), size_t(5), size_t(22), size_t(60), good.size() - 200})
        EXPECT_FALSE(plat::parseCursorFile(std::span(good.data(), n))) << n;
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 0, 0, 0, 0};
    EXPECT_FALSE(plat::parseCursorFile(png));
    plat::HeadlessPlatform p;
    EXPECT_EQ(p.loadCursor(png), 0);
    EXPECT_NE(p.loadCursor(good), 0);
}
