#include "platform/render/image_decode.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/image_files.h"

namespace ts = testing_support;

namespace {
// 3 by 2: distinct colours, one half-transparent and one fully transparent pixel.
const std::vector<uint32_t> kPixels{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu, 0x00000000u, 0xFF102030u};

struct Case {
    const char* name;
    std::function<std::vector<uint8_t>()> file;
    plat::ImageFormat format;
    bool hasAlpha;
};

std::vector<uint32_t> opaque(std::vector<uint32_t> p) {
    for (uint32_t& v : p) v |= 0xFF000000u;
    return p;
}
}  // namespace

TEST(ImageDecode, EachFormatIsRecognisedByContentAndDecodedExactly) {
    const std::vector<Case> cases{
        {"png", [] { return ts::pngFile(kPixels, 3, 2, true); }, plat::ImageFormat::Png, true},
        {"png without alpha", [] { return ts::pngFile(kPixels, 3, 2, false); }, plat::ImageFormat::Png, false},
        {"bmp 24", [] { return ts::bmpFile(kPixels, 3, 2, false); }, plat::ImageFormat::Bmp, false},
        {"bmp 32 with alpha mask", [] { return ts::bmpFile(kPixels, 3, 2, true); }, plat::ImageFormat::Bmp, true},
        {"tga raw bottom-up", [] { return ts::tgaFile(kPixels, 3, 2, false, false); }, plat::ImageFormat::Tga, true},
        {"tga rle top-down", [] { return ts::tgaFile(kPixels, 3, 2, true, true); }, plat::ImageFormat::Tga, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = c.file();
        EXPECT_EQ(plat::detectImageFormat(bytes), c.format);
        const auto image = plat::decodeImage(bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 3);
        EXPECT_EQ(image->height, 2);
        EXPECT_EQ(image->hasAlpha, c.hasAlpha);
        EXPECT_EQ(image->pixels, c.hasAlpha ? kPixels : opaque(kPixels));
    }
}

// Two 16-bit pixels, top-down: red with the top bit set, blue without it. Only a 16-bit file
// that says it has an alpha bit takes that bit as the alpha; 15-bit colour has none.
TEST(ImageDecode, FifteenAndSixteenBitTargaTakeTheTopBitAsAlphaOnlyWhenTheyHaveIt) {
    const struct {
        uint8_t depth, alphaBits;
        bool hasAlpha;
        std::vector<uint32_t> pixels;
    } cases[] = {
        {16, 1, true, {0xFFFF0000u, 0x000000FFu}},
        {16, 0, false, {0xFFFF0000u, 0xFF0000FFu}},
        {15, 1, false, {0xFFFF0000u, 0xFF0000FFu}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.depth} << " bits, alpha bits " << int{c.alphaBits});
        std::vector<uint8_t> file(18, 0);
        file[2] = 2;  // uncompressed true colour
        file[12] = 2;
        file[14] = 1;
        file[16] = c.depth;
        file[17] = static_cast<uint8_t>(0x20 | c.alphaBits);
        for (const uint16_t v : {uint16_t{0x8000 | 31 << 10}, uint16_t{31}}) {
            file.push_back(static_cast<uint8_t>(v));
            file.push_back(static_cast<uint8_t>(v >> 8));
        }
        const auto image = plat::decodeImage(file);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->hasAlpha, c.hasAlpha);
        EXPECT_EQ(image->pixels, c.pixels);
    }
}

TEST(ImageDecode, PaletteBitmapAndJpeg) {
    // No entry is black, the colour of entries the file does not give.
    const auto bmp = plat::decodeImage(ts::bmpPaletteFile({0, 1, 2, 2, 1, 0}, {0xFF102030u, 0xFFFF00FFu, 0xFF336699u}, 3, 2));
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->pixels, (std::vector<uint32_t>{0xFF102030u, 0xFFFF00FFu, 0xFF336699u, 0xFF336699u, 0xFFFF00FFu, 0xFF102030u}));

    // Flat 16 by 16 blocks survive the lossy coding within a few steps per channel.
    std::vector<uint32_t> blocks(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) blocks[static_cast<size_t>(y * 32 + x)] = x < 16 ? 0xFFC00000u : 0xFF0000C0u;
    const auto jpeg = plat::decodeImage(ts::jpegFile(blocks, 32, 16));
    ASSERT_TRUE(jpeg);
    EXPECT_FALSE(jpeg->hasAlpha);
    ASSERT_EQ(jpeg->width, 32);
    for (int x : {4, 27}) {
        const uint32_t p = jpeg->pixels[static_cast<size_t>(8 * 32 + x)], want = blocks[static_cast<size_t>(8 * 32 + x)];
        EXPECT_EQ(p >> 24, 0xFFu);
        for (int shift : {0, 8, 16}) EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 6);
    }
}

TEST(ImageDecode, BadInputGivesNoImage) {
    EXPECT_FALSE(plat::decodeImage({}));
    const std::vector<uint8_t> text{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!', '!', '!', '!', '!'};
    EXPECT_EQ(plat::detectImageFormat(text), plat::ImageFormat::Unknown);
    EXPECT_FALSE(plat::decodeImage(text));

    // Every format cut short, and headers that promise more than any device takes.
    for (auto full : {ts::pngFile(kPixels, 3, 2), ts::bmpFile(kPixels, 3, 2), ts::tgaFile(kPixels, 3, 2, false, false),
                      ts::tgaFile(kPixels, 3, 2, true, false)}) {
        for (size_t keep : {size_t{2}, size_t{20}, full.size() * 3 / 4}) {
            std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<ptrdiff_t>(keep));
            EXPECT_FALSE(plat::decodeImage(cut)) << keep << " of " << full.size();
        }
    }
    auto huge = ts::bmpFile(kPixels, 3, 2);
    huge[18] = 0x00;
    huge[19] = 0x00;
    huge[20] = 0x01;  // width 65536
    EXPECT_FALSE(plat::decodeImage(huge));
    auto jpeg = ts::jpegFile(std::vector<uint32_t>(64, 0xFF808080u), 8, 8);
    jpeg.resize(jpeg.size() / 3);
    plat::decodeImage(jpeg);  // libjpeg may fill the missing rows; it must not crash
}
