/*
 * Checks how a plat::Font opened from the located Gothic font file at size 16 measures and draws
 * text. It covers fixed-pitch advances, a glyph staying inside its cell, a view that ends partway
 * through a two-byte character, one cached glyph per character, alignment in a rectangle, and
 * failed opens. Before each test the fixture opens the font. Targets are built over one shared 64
 * by 32 buffer of opaque black.
 */
#include "platform/render/glyphs.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "platform/render/font_locate.h"
#include "platform/sjis.h"
#include "support/child_process.h"
#include "support/memory_limit.h"

namespace {
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ASSERT stops each test before it uses a null font when no font file was found or it
        // would not open.
        font = plat::Font::open(plat::findGothicFontFile(), 16);
        ASSERT_TRUE(font) << "IPA Gothic is needed (fonts-ipafont-gothic)";
    }
    // The view points at the fixture's own buffer, and its clip covers the whole 64 by 32 area, so
    // a draw can reach any pixel but none beyond.
    plat::Target target() {
        plat::Target t;
        t.pixels = pixels.data();
        t.width = 64;
        t.height = 32;
        t.clip = {0, 0, 64, 32};
        return t;
    }
    std::unique_ptr<plat::Font> font;
    // The background's low byte is zero, so any drawn pixel shows as a nonzero low byte.
    std::vector<uint32_t> pixels = std::vector<uint32_t>(64 * 32, 0xFF000000u);
};
}  // namespace

TEST_F(FontTest, FixedPitchHalfAndFullWidthInItsCell) {
    const int a = font->measure("A");
    EXPECT_GT(a, 0);
    // A full-width character advances exactly two half-width cells, as "AB" does, and empty text
    // advances nothing.
    EXPECT_EQ(font->measure(plat::sj("艦")), 2 * a);
    EXPECT_EQ(font->measure("AB"), 2 * a);
    EXPECT_EQ(font->measure(""), 0);
    EXPECT_GT(font->ascent(), 8);
    EXPECT_LT(font->ascent(), 16);

    font->draw(target(), 0, 0, plat::sj("艦"), 0xFFFFFFFFu);
    int lit = 0, outside = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool on = (pixels[static_cast<size_t>(y * 64 + x)] & 0xFF) != 0;
            lit += on;
            // A lit pixel counts as outside when it lies past two cells, 2 * a wide, or below row
            // 16, the pixel size the font was opened at.
            outside += on && (x >= 2 * a || y >= 16);
        }
    EXPECT_GT(lit, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(FontTest, LoneLeadByteAtTheEndIsNotReadPast) {
    const std::string full = "A" + plat::sj("艦");  // the cut view below ends inside the kanji
    // The two bytes are "A" and the first byte of the kanji, so the measure must equal that of "A"
    // alone. The draw must stay within the view.
    EXPECT_EQ(font->measure(std::string_view(full.data(), 2)), font->measure("A"));
    font->draw(target(), 0, 0, std::string_view(full.data(), 2), 0xFFFFFFFFu);
}

TEST_F(FontTest, GlyphsAreRenderedOncePerCharacter) {
    font->measure("ABABAB");
    // Six characters but only two distinct ones give 2. The three characters that follow add just
    // the two new kanji, 艦 repeating, for 4.
    EXPECT_EQ(font->cachedGlyphs(), 2u);
    font->measure(plat::sj("艦隊艦"));
    EXPECT_EQ(font->cachedGlyphs(), 4u);
}

TEST_F(FontTest, AlignmentInARectangle) {
    const int w = font->measure("AB");
    // Where the text's advance box starts in a 60-pixel-wide rectangle.
    struct Case {
        plat::TextAlign align;
        int start;
    } cases[] = {{plat::TextAlign::Right, 60 - w}, {plat::TextAlign::Centre, (60 - w) / 2}};
    for (const Case& c : cases) {
        std::fill(pixels.begin(), pixels.end(), 0xFF000000u);
        font->drawInRect(target(), {0, 0, 60, 16}, "AB", c.align, 0xFFFFFFFFu);
        int leftmost = 64, rightmost = -1;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 64; ++x)
                if (pixels[static_cast<size_t>(y * 64 + x)] & 0xFF) {
                    leftmost = std::min(leftmost, x);
                    rightmost = std::max(rightmost, x);
                }
        // Every drawn pixel must fall inside [start, start + w), the advance box the alignment
        // placed.
        EXPECT_GE(leftmost, c.start) << static_cast<int>(c.align);
        EXPECT_LT(rightmost, c.start + w) << static_cast<int>(c.align);
    }
}

// The font file mapped for want of address space: running out of memory, not a missing font,
// and a file that is no font is still no font.
TEST(FontFile, NoRoomToMapTheFontThrowsAndAFileThatIsNoFontOpensNothing) {
    if (testing_support::kAddressSanitizer) GTEST_SKIP() << "no address-space limit under the address sanitizer";
    const std::string file = plat::findGothicFontFile();
    ASSERT_FALSE(file.empty()) << "IPA Gothic is needed (fonts-ipafont-gothic)";
    // The limit is applied in a child process so the test process keeps its address space. The
    // lambda returns "" on success and otherwise says what went wrong.
    const std::string wrong = testing_support::inChild([&]() -> std::string {
        // Room for what FreeType allocates, none for the file of several megabytes.
        if (auto failed = testing_support::limitAddressSpace(size_t{1} << 20); !failed.empty()) return failed;
        try {
            // With a 1 MiB address-space limit, opening must throw std::bad_alloc rather than
            // return null like a missing font.
            plat::Font::open(file, 16);
        } catch (const std::bad_alloc&) {
            return "";
        }
        return "no std::bad_alloc";
    });
    EXPECT_EQ(wrong, "");
    // A readable file that is no font, and a path that does not exist, both give null without
    // throwing.
    EXPECT_FALSE(plat::Font::open("/proc/self/status", 16));
    EXPECT_FALSE(plat::Font::open("/nonexistent/font.ttf", 16));
}
