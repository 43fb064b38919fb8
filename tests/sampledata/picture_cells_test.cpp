// The sample pictures show what the screens cut from them: the chosen button lit, the results
// replay's marks present, the armament figures' higher and lower colours apart, the faces on
// transparency and each side's aircraft in its own paint.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "app/button_layout.h"
#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "battle/battle_clips.h"
#include "battle/battle_view.h"
#include "panels/message_text.h"
#include "platform/files.h"
#include "platform/render/image_decode.h"
#include "platform/sjis.h"
#include "sampledata/master_ids.h"
#include "state/master_data.h"
#include "support/temp_folder.h"
#include "support/game_files.h"

namespace {

using battle_pictures::picturePath;
using battle_pictures::unitPrefix;

// Holds a decoded picture's width, height and ARGB pixels row after row; at reads column x of row
// y with no bounds check, and alpha is the top byte, which these tests expect to be 0 where
// transparent and 255 where opaque.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    int alpha(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }
};

// Gives nullopt both when the game file cannot be read and when its bytes do not decode, so each
// caller needs only one ASSERT_TRUE.
std::optional<Image> load(const std::string& name) {
    const auto bytes = testing_support::readGameFile(name);
    if (!bytes) return std::nullopt;
    const auto decoded = plat::decodeImage(*bytes);
    if (!decoded) return std::nullopt;
    return Image{decoded->width, decoded->height, decoded->pixels};
}

int red(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int green(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int blue(uint32_t p) { return static_cast<int>(p & 0xFF); }

// Averages the weighted brightness 0.3 red + 0.59 green + 0.11 blue over a w by h rectangle, so w
// and h must be positive; pure white scores 255 and pure green 255 scores 150.45.
double meanLuminance(const Image& image, int x, int y, int w, int h) {
    double sum = 0;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            const uint32_t p = image.at(xx, yy);
            sum += 0.3 * red(p) + 0.59 * green(p) + 0.11 * blue(p);
        }
    return sum / (w * h);
}

}  // namespace

TEST(SamplePictureCells, AChosenButtonsCellIsLitAboveItsNormalOne) {
    // Owners show a chosen button (window size, map scale, game speed, armament mode) with the
    // pressed cell, cell 2.
    testing_support::TempFolder folder;
    // Each entry names a picture sheet, the button layout row cut from it, and whether that
    // button's cells stack downwards (vertical) or run across.
    const struct {
        const char* sheet;
        int row;
        bool vertical;
    } chosen[] = {{"GRP\\KankyoB1.mvg", 133, true}, {"GRP\\KankyoB1.mvg", 135, true}, {"GRP\\main00.mvg", 16, false},
                  {"GRP\\main00.mvg", 17, false},   {"GRP\\main00.mvg", 20, false},   {"GRP\\main00.mvg", 21, false},
                  {"GRP\\main00.mvg", 22, false},   {"GRP\\KokShuB1.mvg", 114, true}, {"GRP\\KokShuB1.mvg", 116, true}};
    for (const auto& c : chosen) {
        SCOPED_TRACE(testing::Message() << c.sheet << " row " << c.row);
        const auto image = load(c.sheet);
        ASSERT_TRUE(image);
        const ButtonLayout* l = buttonLayoutAt(c.row);
        ASSERT_TRUE(l);
        // Cell n starts n cell widths right of the layout's source corner, or n cell heights below
        // it when the cells stack.
        auto cell = [&](int n) {
            return meanLuminance(*image, l->sourceX + (c.vertical ? 0 : n * l->width), l->sourceY + (c.vertical ? n * l->height : 0),
                                 l->width, l->height);
        };
        // The pressed cell must beat the normal cell by more than 20 in mean brightness, not
        // merely differ from it.
        EXPECT_GT(cell(2), cell(0) + 20) << "lit, not darker than normal";
    }
}

TEST(SamplePictureCells, TheReplaysBattleWindowAndMarksHaveTheirCells) {
    testing_support::TempFolder folder;
    const auto marks = load("GRP\\Number00.mvg");
    ASSERT_TRUE(marks);
    // Class labels 0 to 2 show in the 16 pixels their damage mark leaves free.
    for (int label = 0; label < 3; ++label) EXPECT_EQ(marks->alpha(56 * label + 1, 1), 255) << "class label " << label;
    // Damage marks for damage 4, 3 and 2, each a whole 32 x 16 cell.
    for (int m = 0; m < 3; ++m) {
        // These two pixels lie near opposite corners of mark m's 32-pixel-wide cell, so a cell
        // that is only partly drawn fails one of them.
        EXPECT_EQ(marks->alpha(32 * m + 1, 153), 255) << "damage mark " << m;
        EXPECT_EQ(marks->alpha(32 * m + 30, 166), 255) << "damage mark " << m;
    }
    // The battle marks by result 0, 1 and 2: each seen, and each its own colour.
    uint32_t centre[3];
    for (int result = 0; result < 3; ++result) {
        // Battle marks sit in 16-pixel columns from column 6 onward, and the probe is 11 pixels
        // into each; result 0 gives x 107, result 2 gives x 139.
        const int x = (result + 6) * 16 + 8 + 3, y = 160;
        EXPECT_EQ(marks->alpha(x, y), 255) << "battle mark " << result;
        centre[result] = marks->at(x, y);
    }
    EXPECT_NE(centre[0], centre[1]);
    EXPECT_NE(centre[1], centre[2]);
    EXPECT_NE(centre[0], centre[2]);
}

TEST(SamplePictureCells, HigherAndLowerFiguresDifferInColour) {
    testing_support::TempFolder folder;
    const auto digits = load("GRP\\Number01.mvg");
    ASSERT_TRUE(digits);
    // The brightest pixel of a font's cell for digit 8 is its digits' colour.
    auto inkOf = [&](int font) {
        const DigitFont& f = digitFonts[font];
        uint32_t best = 0;
        for (int y = f.sourceY; y < f.sourceY + f.height; ++y)
            for (int x = 8 * f.width; x < 9 * f.width; ++x)
                if (red(digits->at(x, y)) + green(digits->at(x, y)) > red(best) + green(best)) best = digits->at(x, y);
        return best;
    };
    // Fonts 8, 9 and 2 are compared in pairs, and every pair must differ by more than 120 in
    // summed channel distance.
    const uint32_t higher = inkOf(8), lower = inkOf(9), same = inkOf(2);
    for (const auto& [a, b] : {std::pair{higher, lower}, std::pair{higher, same}, std::pair{lower, same}})
        EXPECT_GT(std::abs(red(a) - red(b)) + std::abs(green(a) - green(b)) + std::abs(blue(a) - blue(b)), 120)
            << std::hex << a << " against " << b;
}

TEST(SamplePictureCells, LargeFacesStandOnTransparency) {
    testing_support::TempFolder folder;
    for (const int c : sample::character::kNamed) {
        SCOPED_TRACE(c);
        const auto face = load(largeFacePictureName(c));
        ASSERT_TRUE(face);
        // The four probes stand near the corners of the 160-pixel-wide face box, where nothing of
        // the face may be drawn.
        for (const auto& [x, y] : {std::pair{1, 1}, std::pair{158, 1}, std::pair{1, 100}, std::pair{158, 100}}) EXPECT_EQ(face->alpha(x, y), 0);
        EXPECT_EQ(face->alpha(80, 80), 255) << "the face";
        EXPECT_EQ(face->alpha(80, 158), 255) << "the shoulders";
    }
}

TEST(SamplePictureCells, EachSidesAircraftFlyInTheirOwnPicture) {
    testing_support::TempFolder folder;
    std::vector<AircraftSpec> aircraft;
    ASSERT_TRUE(loadAircraftSpecs(aircraft));
    for (const BattleViewKind kind : {BattleViewKind::AirDiveBomb, BattleViewKind::AirDogFight, BattleViewKind::AirFightCrash}) {
        const int k = static_cast<int>(kind);
        SCOPED_TRACE(k);
        std::vector<BattleViewRecord> records;
        ASSERT_TRUE(loadBattleViewRecords(kind, records));
        auto pictureOf = [&](int16_t type) {
            // The kind's value minus 4 picks the clip row for these air kinds, and the first
            // clip's record is taken; an out-of-range record fails the expectation and gives an
            // empty path rather than reading past the records.
            const int record = aircraft[static_cast<size_t>(type)].battleClips[k - 4][0];
            EXPECT_LT(record, static_cast<int>(records.size()));
            return record < static_cast<int>(records.size()) ? picturePath(unitPrefix(kind), unitImageNumber(records[static_cast<size_t>(record)]))
                                                              : std::string();
        };
        // Both Japanese types must share one picture path and both American types another; the two
        // paths must differ, and so must the bytes of their files.
        const std::string japanese = pictureOf(sample::aircraft::kJpFighter), american = pictureOf(sample::aircraft::kUsFighter);
        EXPECT_EQ(pictureOf(sample::aircraft::kJpTorpedoBomber), japanese);
        EXPECT_EQ(pictureOf(sample::aircraft::kUsDiveBomber), american);
        ASSERT_NE(japanese, american);
        const auto a = testing_support::readGameFile(japanese), b = testing_support::readGameFile(american);
        ASSERT_TRUE(a && b) << japanese << " " << american;
        EXPECT_NE(*a, *b);
    }
}

// The fleet panel draws its commander's name at size 16 from (144, 46) of the details box: the
// row it runs along, to the box's frame, holds nothing of the picture but its ground, and every
// name in the character file fits in it.
TEST(SamplePictureCells, TheFleetPanelsCommanderNameRunsOnClearGround) {
    testing_support::TempFolder folder;
    const auto details = load("GRP/KanJhoB1.mvg");
    ASSERT_TRUE(details);
    // The name field ends at 382, two pixels short of the box's 384-pixel width, so a name may be
    // at most 238 pixels wide.
    constexpr int kNameX = 144, kNameY = 46, kSize = 16, kFieldEnd = 384 - 2;
    // The colour at the name's origin is taken as the ground, and every pixel of the 16-row band
    // out to the field's end must match it.
    const uint32_t ground = details->at(kNameX, kNameY);
    int marked = 0;
    for (int y = kNameY; y < kNameY + kSize; ++y)
        for (int x = kNameX; x < kFieldEnd; ++x) marked += details->at(x, y) != ground;
    EXPECT_EQ(marked, 0);
    std::vector<CharacterRecord> characters;
    ASSERT_TRUE(loadCharacters(characters));
    for (const CharacterRecord& c : characters) {
        // The name is bounded by its field's size, since a name that fills the field has no
        // terminator.
        const std::string name(c.name, strnlen(c.name, sizeof c.name));
        // Each name is measured by the same text layout at size 16 that the panel draws with, so a
        // width change there shows up here.
        EXPECT_LE(kNameX + GraphicsDevice::layoutText(kNameX, kNameY, name, 0, kSize).rect.width(), kFieldEnd) << plat::cp932ToUtf8(name);
    }
}
