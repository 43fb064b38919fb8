/*
 * Checks the pure layout functions that turn kanji numbers, clock times and message log entries
 * into TextDraw records. columns() reduces each draw to a column index in 24-pixel steps from the
 * given x and to UTF-8 text, and checks that every draw uses the numeral colour. Each case can
 * then compare a short list of (column, text) pairs. The cases cover inputs out of range that give
 * no draws, and entry texts whose last shown line is cut to a byte count without splitting a
 * two-byte character.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panels/message_text.h"
#include "platform/sjis.h"

namespace {

// Column (24-pixel steps from x) and UTF-8 text of each numeral.
std::vector<std::pair<int, std::string>> columns(const std::vector<TextDraw>& texts, int x) {
    std::vector<std::pair<int, std::string>> out;
    for (const TextDraw& t : texts) {
        // Packs r, g and b into one integer so that one EXPECT_EQ reports a wrong colour; every
        // numeral must use the kNumeral colour.
        EXPECT_EQ(t.r * 65536 + t.g * 256 + t.b, kNumeralR * 65536 + kNumeralG * 256 + kNumeralB);
        // Converts back from CP932 so that expectations can be written as UTF-8 literals.
        out.emplace_back((t.x - x) / 24, plat::cp932ToUtf8(t.text));
    }
    return out;
}

using Cols = std::vector<std::pair<int, std::string>>;

}  // namespace

// Numbers sit right-aligned in columns 0 to 2. Units alone go in column 2, and a teen puts the
// ten-sign in column 1. A round ten moves its digit to column 1 with the ten-sign in column 2,
// e.g. 20 gives 二 at 1 and 十 at 2. 31 uses all three columns. 0, negatives and values over 100
// give nothing, and 100 shows as two ten-signs.
TEST(MessageText, KanjiNumbersFillThreeColumnsShiftedForRoundTens) {
    const struct {
        int n;
        Cols expected;
    } cases[] = {
        {0, {}},
        {101, {}},
        {-5, {}},
        {1, {{2, "一"}}},
        {3, {{2, "三"}}},
        {10, {{2, "十"}}},
        {12, {{1, "十"}, {2, "二"}}},
        {20, {{1, "二"}, {2, "十"}}},
        {31, {{0, "三"}, {1, "十"}, {2, "一"}}},
        {100, {{1, "十"}, {2, "十"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(columns(layoutKanjiNumber(100, 7, c.n), 100), c.expected) << c.n;
    // 31 has a draw in every column, so each of them must keep the y that was passed in.
    for (const TextDraw& t : layoutKanjiNumber(100, 7, 31)) EXPECT_EQ(t.y, 7);
}

// Times take five columns: hour tens at 0, hour units at 1, the colon at 2 and the minutes at 3
// and 4. An hour under ten has no draw in column 0, and minutes are always zero-padded. Hours and
// minutes from 0 to 100 are laid out; anything else gives no draws at all.
TEST(MessageText, ClockTimesUseFullWidthDigitsWithABlankHourTens) {
    const struct {
        int hour, minute;
        Cols expected;
    } cases[] = {
        {9, 5, {{1, "９"}, {2, "："}, {3, "０"}, {4, "５"}}},
        {0, 0, {{1, "０"}, {2, "："}, {3, "０"}, {4, "０"}}},
        {0, 30, {{1, "０"}, {2, "："}, {3, "３"}, {4, "０"}}},
        {23, 59, {{0, "２"}, {1, "３"}, {2, "："}, {3, "５"}, {4, "９"}}},
        // Hour or minute 100 (from a damaged save) keeps its last two digits in the columns.
        {100, 100, {{0, "０"}, {1, "０"}, {2, "："}, {3, "０"}, {4, "０"}}},
        {-1, 0, {}},
        {0, 101, {}},
        {101, 0, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(columns(layoutClockTime(50, 0, c.hour, c.minute), 50), c.expected) << c.hour << ":" << c.minute;
}

TEST(MessageText, EntryTextsCutTheLastShownLineWithoutSplittingACharacter) {
    MessageLogEntry e{};
    plat::copyToField(e.speakerName, sizeof e.speakerName, plat::sj("神崎中将"));
    plat::copyToField(e.text[0], kMessageLineSize, plat::sj("敵艦隊を発見"));
    plat::copyToField(e.text[1], kMessageLineSize, plat::sj("攻撃A隊発進"));
    e.month = 6;
    e.day = 5;
    e.hour = 7;
    e.minute = 30;
    // lines(shown, cut) lays the entry out with `shown` lines visible and the last one cut at
    // `cut` bytes. It keeps only the draws at x + 226, the line column.
    auto lines = [&](int shown, int cut) {
        std::vector<std::string> out;
        for (const TextDraw& t : layoutEntryTexts(e, 10, 20, {false, 0, 0, 0, 1, 2, 3, shown, cut}))
            if (t.x == 10 + 226) out.push_back(plat::cp932ToUtf8(t.text));
        return out;
    };
    EXPECT_EQ(lines(0, 0), std::vector<std::string>{});
    // Each character of the first line is two bytes, so a cut at 5 keeps 4 bytes, which is two
    // characters.
    EXPECT_EQ(lines(1, 5), std::vector<std::string>{"敵艦"});  // 5 bytes would split the third
    // Only the last shown line is cut. The first stays whole, and the second keeps 2 + 2 + 1
    // bytes, up to the one-byte "A".
    EXPECT_EQ(lines(2, 5), (std::vector<std::string>{"敵艦隊を発見", "攻撃A"}));
    // A cut past the line's length keeps the whole line.
    EXPECT_EQ(lines(2, 41), (std::vector<std::string>{"敵艦隊を発見", "攻撃A隊発進"}));
    // With -1 nothing is cut, and the empty third line still yields a draw, with empty text.
    EXPECT_EQ(lines(3, -1), (std::vector<std::string>{"敵艦隊を発見", "攻撃A隊発進", ""}));

    // Name only when asked, in its own colour; the date's and time's places.
    const auto all = layoutEntryTexts(e, 10, 20, {true, 255, 255, 255, 1, 2, 3, 3, -1});
    ASSERT_FALSE(all.empty());
    // The name comes first, at 176 right and 12 down from the entry's (10, 20), in the colour
    // given in the options.
    EXPECT_EQ(all[0], (TextDraw{186, 32, plat::sj("神崎中将"), 255, 255, 255}));
    auto at = [&](int x) {
        for (const TextDraw& t : all)
            if (t.x == x && t.y == 32) return plat::cp932ToUtf8(t.text);
        return std::string();
    };
    // Month and day are three-column kanji numbers starting at 416 and 512, so a single numeral
    // lands at +48, column 2, and its unit sign follows at 488 or 584. The time starts at 632:
    // hour 7 leaves column 0 empty and sits at +24, and the minute's units digit is at +96.
    EXPECT_EQ(at(10 + 416 + 48), "六");
    EXPECT_EQ(at(10 + 488), "月");
    EXPECT_EQ(at(10 + 512 + 48), "五");
    EXPECT_EQ(at(10 + 584), "日");
    EXPECT_EQ(at(10 + 632 + 24), "７");
    EXPECT_EQ(at(10 + 632 + 96), "０");
}
