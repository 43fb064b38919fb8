// The sample results of each clear level must say what the stage judgement made of it:
// 1 strategic defeat, 2 tactical defeat, 3 draw, 4 tactical victory, 5 strategic victory,
// 6 great strategic victory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/render/image_decode.h"
#include "platform/sjis.h"
#include "sampledata/picture.h"
#include "screens/result_text.h"
#include "screens/results_screen.h"
#include "support/temp_folder.h"
#include "support/game_files.h"

namespace {

struct Level {
    const char* name;
    const char* stamps[6];  // one character a stamp, in the stamp sheet's cells from `firstCell`
    int firstCell;
};
const Level kLevels[6] = {
    {"戦略的敗北", {"戦", "略", "的", "敗", "北"}, 0},
    {"戦術的敗北", {"戦", "術", "的", "敗", "北"}, 5},
    {"引き分け", {"引", "き", "分", "け"}, 10},
    {"戦術的勝利", {"戦", "術", "的", "勝", "利"}, 0},
    {"戦略的勝利", {"戦", "略", "的", "勝", "利"}, 5},
    {"戦略的大勝利", {"戦", "略", "的", "大", "勝", "利"}, 10},
};

plat::Image picture(const std::string& gamePath) {
    const auto bytes = testing_support::readGameFile(gamePath);
    EXPECT_TRUE(bytes) << gamePath;
    if (!bytes) return {};
    auto image = plat::decodeImage(*bytes);
    EXPECT_TRUE(image) << gamePath;
    return image ? *image : plat::Image{};
}

// Whether `image` holds, from (x, y), the same pixels as `reference` over its whole area (colour
// only for a picture saved without alpha, or where asked).
bool holds(const plat::Image& image, int x, int y, const sample::Picture& reference, bool colourOnly = false) {
    const uint32_t mask = image.hasAlpha && !colourOnly ? 0xFFFFFFFFu : 0x00FFFFFFu;
    if (x + reference.width() > image.width || y + reference.height() > image.height) return false;
    for (int ry = 0; ry < reference.height(); ++ry)
        for (int rx = 0; rx < reference.width(); ++rx)
            if (((image.pixels[static_cast<size_t>((y + ry) * image.width + x + rx)] ^ reference.pixel(rx, ry)) & mask) != 0) return false;
    return true;
}

uint32_t pixelAt(const plat::Image& image, int x, int y) { return image.pixels[static_cast<size_t>(y * image.width + x)]; }

}  // namespace

TEST(SampleResults, EachLevelIsNamedAsTheJudgementTableNamesIt) {
    testing_support::TempFolder folder;
    for (int level = 1; level <= 6; ++level) {
        const Level& l = kLevels[level - 1];
        SCOPED_TRACE(testing::Message() << "level " << level);
        for (int stage = 1; stage <= 3; ++stage) {
            const ResultMessageRead text = readResultMessageFile(resultMessageFileName(1, stage, level));
            ASSERT_GT(text.count, 0);
            const std::string head = "第" + std::to_string(stage) + "ステージ　" + l.name;
            EXPECT_EQ(std::string(text.lines[0].text), plat::utf8ToCp932(head)) << "stage " << stage;
        }

        // The result picture: odd levels in the upper half, even ones in the lower, labelled.
        const plat::Image last = picture(resultLastPictureName(1, level));
        const int top = (level - 1) % 2 * 512;
        constexpr int band = sample::Picture::frameBand(64);
        sample::Picture caption(896 - 2 * band, 96, pixelAt(last, band, top));
        caption.label(32 - band, 32, l.name, 0xFFFFFFFFu, 32);
        // Colour only: the picture is opaque between its clear sides (tested below).
        EXPECT_TRUE(holds(last, band, top, caption, true)) << resultLastPictureName(1, level);

        // The stamps, one character a cell.
        const plat::Image stamps = picture(resultStampPictureName(1, level));
        for (int j = 0; j < 6 && l.stamps[j]; ++j) {
            const int c = l.firstCell + j, x = c % 4 * 128, y = c / 4 * 128;
            sample::Picture cell(128, 128, 0);
            cell.cell(0, 0, 128, 128, pixelAt(stamps, x + 1, y + 1), "");
            cell.label(32, 32, l.stamps[j], 0xFFFFFFFFu, 64);
            sample::Picture lowerPart(128, 104, 0);  // below the small level note
            for (int ry = 0; ry < 104; ++ry)
                for (int rx = 0; rx < 128; ++rx) lowerPart.fillRect(rx, ry, 1, 1, cell.pixel(rx, ry + 24));
            EXPECT_TRUE(holds(stamps, x, y + 24, lowerPart)) << "stamp " << j << " " << l.stamps[j];
        }
    }
}

// The stage's chart and the result pictures span the screen's whole width: their sides stay clear
// where the frame's band and gold line lie, 8 pixels each side, and what lies between is opaque.
TEST(SampleResults, TheWholeWidthPicturesLeaveTheFramesBandClear) {
    testing_support::TempFolder folder;
    struct Shown {
        std::string path;
        int top;
    };
    std::vector<Shown> shown;
    for (int stage = 1; stage <= 3; ++stage) shown.push_back({resultMapPictureName(1, stage), 0});
    for (int level = 1; level <= 6; ++level) shown.push_back({resultLastPictureName(1, level), (level - 1) % 2 * 512});
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.path);
        const plat::Image image = picture(s.path);
        ASSERT_TRUE(image.hasAlpha);
        for (const int y : {s.top, s.top + 255, s.top + 511}) {
            for (const int x : {0, 7, 888, 895}) EXPECT_EQ(pixelAt(image, x, y) >> 24, 0u) << x << ", " << y;
            for (const int x : {8, 447, 887}) EXPECT_EQ(pixelAt(image, x, y) >> 24, 0xFFu) << x << ", " << y;
        }
    }
}
