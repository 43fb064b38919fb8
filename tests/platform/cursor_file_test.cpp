#include <gtest/gtest.h>

#include <algorithm>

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

// An 8 by 2 cursor of 8 bits with `used` in its header, `palette` entries written after the
// header, then the colour rows (bottom-up, as given) and an AND mask of all zeros.
std::vector<uint8_t> eightBitCursor(uint32_t used, const std::vector<uint32_t>& palette, const std::vector<uint8_t>& rows) {
    std::vector<uint8_t> b;
    auto p16 = [&](int v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
    auto p32 = [&](uint32_t v) { p16(int(v & 0xFFFF)); p16(int(v >> 16)); };
    const uint32_t dibSize = static_cast<uint32_t>(40 + 4 * palette.size() + rows.size() + 2 * 4);
    p16(0); p16(2); p16(1);
    b.push_back(8); b.push_back(2); b.push_back(0); b.push_back(0);
    p16(0); p16(0);
    p32(dibSize); p32(6 + 16);
    p32(40); p32(8); p32(4); p16(1); p16(8); p32(0); p32(0); p32(0); p32(0); p32(used); p32(0);
    for (uint32_t c : palette) p32(c);
    b.insert(b.end(), rows.begin(), rows.end());
    for (int i = 0; i < 8; ++i) b.push_back(0);
    return b;
}
}  // namespace

// An 8-bit cursor's palette holds the header's count of colours, or 256 when it says 0; past
// 256 the file is refused. An index past the palette is black.
TEST(CursorFile, EightBitPalettesByTheHeadersCount) {
    std::vector<uint32_t> palette(256);
    for (uint32_t i = 0; i < 256; ++i) palette[i] = (i << 16) | ((255 - i) << 8) | (i ^ 0x5A);
    // Top row: indices 255, 1, 3, 0 ...; bottom row all 2.
    std::vector<uint8_t> rows(16, 2);
    rows[8] = 255, rows[9] = 1, rows[10] = 3, rows[11] = 0;
    const struct {
        uint32_t used, written;
        bool read;
        uint32_t first, third;  // the top row's first and third pixels
    } cases[] = {
        {0, 256, true, 0xFFFF00A5u, 0xFF03FC59u},
        {256, 256, true, 0xFFFF00A5u, 0xFF03FC59u},
        {3, 3, true, 0xFF000000u, 0xFF000000u},
        {257, 257, false, 0, 0},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> written(palette.begin(), palette.begin() + std::min<uint32_t>(c.written, 256));
        written.resize(c.written, 0);
        const auto img = plat::parseCursorFile(eightBitCursor(c.used, written, rows));
        ASSERT_EQ(img.has_value(), c.read) << c.used;
        if (!img) continue;
        EXPECT_EQ(img->argb[0], c.first) << c.used;
        EXPECT_EQ(img->argb[1], 0xFF01FE5Bu) << c.used;
        EXPECT_EQ(img->argb[2], c.third) << c.used;
        EXPECT_EQ(img->argb[8], 0xFF02FD58u) << c.used;
    }
}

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
