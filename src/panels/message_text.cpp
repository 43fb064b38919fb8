/*
 * Builds the screen texts of a message entry as lists of TextDraw values: dates in kanji numerals,
 * clock times in full-width digits, and the speaker's name and message lines. The layout functions
 * only build lists, drawTexts puts a list on the screen, and drawKanjiNumber and drawClockTime
 * join the two. Every position in layoutEntryTexts is an offset from the corner of the entry's
 * frame, which drawEntryPictures draws inside the sprite batch; MessageWindow::draw ends that
 * batch before drawing the texts.
 */
#include "panels/message_text.h"

#include <algorithm>
#include <cstdio>

#include "app/graphics_device.h"
#include "app/sprite_sheet.h"
#include "platform/sjis.h"

namespace {

// Width in pixels of one numeral column, the same as the text size 24 that drawTexts uses.
constexpr int kColumn = 24;

// Takes 1..10 and reads index d - 1, so 10 gives the kanji for ten; layoutKanjiNumber passes
// nothing outside that range.
std::string kanjiDigit(int d) {
    static const char* const kKanji[10] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    return plat::sj(kKanji[d - 1]);
}

// Takes 0..9; layoutClockTime reduces every digit with % 10 before calling.
std::string fullWidthDigit(int d) {
    static const char* const kDigits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    return plat::sj(kDigits[d]);
}

TextDraw numeral(int x, int y, std::string text) { return {x, y, std::move(text), kNumeralR, kNumeralG, kNumeralB}; }

// A fixed field's text up to its terminator or its end.
std::string_view fieldView(const char* field, size_t size) { return {field, static_cast<size_t>(std::find(field, field + size, '\0') - field)}; }

}  // namespace

// Example: 23 puts two at x, ten at x + 24 and three at x + 48; 12 leaves the first column empty
// and puts ten at x + 24 and two at x + 48; 7 puts only seven at x + 48.
std::vector<TextDraw> layoutKanjiNumber(int x, int y, int n) {
    std::vector<TextDraw> out;
    // Anything outside 1..100 gives an empty list, so nothing is drawn.
    if (n < 1 || n > 100) return out;
    const int tens = n / 10, ones = n % 10;
    // A round ten moves one column right so that the ten ends in the last column: 20 puts two at
    // the original x + 24 and ten at x + 48, where 23 puts its three.
    if (ones == 0) x += kColumn;
    // 100 has ten tens; no kanji for it exists in the table, so its tens column stays empty.
    if (tens > 1 && tens <= 10) out.push_back(numeral(x, y, kanjiDigit(tens)));
    // Every n of 10 or more has the ten kanji in the middle column.
    if (tens > 0) out.push_back(numeral(x + kColumn, y, kanjiDigit(10)));
    if (ones > 0) out.push_back(numeral(x + 2 * kColumn, y, kanjiDigit(ones)));
    return out;
}

// Example: 9:05 leaves the first column blank and puts 9 at x + 24, the colon at x + 48, 0 at x +
// 72 and 5 at x + 96; minutes always show two digits. Out-of-range values give an empty list.
std::vector<TextDraw> layoutClockTime(int x, int y, int hour, int minute) {
    std::vector<TextDraw> out;
    if (hour < 0 || hour > 100 || minute < 0 || minute > 100) return out;
    // 100 keeps its last two digits; the columns hold one digit each.
    if (hour / 10 > 0) out.push_back(numeral(x, y, fullWidthDigit(hour / 10 % 10)));
    out.push_back(numeral(x + kColumn, y, fullWidthDigit(hour % 10)));
    out.push_back(numeral(x + 2 * kColumn, y, plat::sj("：")));
    out.push_back(numeral(x + 3 * kColumn, y, fullWidthDigit(minute / 10 % 10)));
    out.push_back(numeral(x + 4 * kColumn, y, fullWidthDigit(minute % 10)));
    return out;
}

// Without a graphics device nothing is drawn; each text goes out at size 24 in its own colour.
void drawTexts(GraphicsDevice* graphics, const std::vector<TextDraw>& texts) {
    if (!graphics) return;
    for (const TextDraw& t : texts) graphics->drawText(t.x, t.y, t.text, 0, 24, t.r, t.g, t.b);
}

void drawKanjiNumber(GraphicsDevice* graphics, int x, int y, int n) { drawTexts(graphics, layoutKanjiNumber(x, y, n)); }

void drawClockTime(GraphicsDevice* graphics, int x, int y, int hour, int minute) {
    drawTexts(graphics, layoutClockTime(x, y, hour, minute));
}

// All texts share row ey + 12 except the lines: the name at ex + 176, the month's three columns
// from ex + 416 with its unit at 488, the day from 512 with its unit at 584, the time from 632.
// Lines go at x 226 on rows 45, 73 and 101.
std::vector<TextDraw> layoutEntryTexts(const MessageLogEntry& entry, int ex, int ey, const EntryTextStyle& style) {
    std::vector<TextDraw> out;
    auto text = [&](int x, int y, std::string_view t) { out.push_back({ex + x, ey + y, std::string(t), style.textR, style.textG, style.textB}); };
    auto append = [&](std::vector<TextDraw> more) { out.insert(out.end(), more.begin(), more.end()); };
    if (style.showName) {
        const std::string_view name = fieldView(entry.speakerName, sizeof entry.speakerName);
        out.push_back({ex + 176, ey + 12, std::string(name), style.nameR, style.nameG, style.nameB});
    }
    append(layoutKanjiNumber(ex + 416, ey + 12, entry.month));
    text(488, 12, plat::sj("月"));
    append(layoutKanjiNumber(ex + 512, ey + 12, entry.day));
    text(584, 12, plat::sj("日"));
    append(layoutClockTime(ex + 632, ey + 12, entry.hour, entry.minute));
    // A negative count shows no lines; more than kMessageLines shows all of them.
    const int lines = std::clamp(style.shownLines, 0, kMessageLines);
    for (int i = 0; i < lines; ++i) {
        std::string_view line = fieldView(entry.text[i], kMessageLineSize);
        // Only a cut inside the line shortens it, through cp932FitLength; a negative cut or one at
        // or past the line's length leaves the line whole.
        if (i == lines - 1 && style.lastLineCut >= 0 && static_cast<size_t>(style.lastLineCut) < line.size())
            line = line.substr(0, plat::cp932FitLength(line, static_cast<size_t>(style.lastLineCut)));
        text(226, 45 + 28 * i, line);
    }
    return out;
}

// The number is zero-padded to three digits, so 7 gives faceL_007.
std::string largeFacePictureName(int face) {
    char name[40];
    std::snprintf(name, sizeof name, "GRP\\face\\faceL_%03d.mvg", face);
    return name;
}

// The frame comes from two source rows, a 512-wide piece and a 288-wide piece placed side by side,
// which makes 800 pixels. A null sheet is skipped.
void drawEntryPictures(SpriteSheet* frame, SpriteSheet* face, int ex, int ey) {
    if (frame) {
        frame->drawSprite(ex, ey, 0, 0, 512, 142);
        frame->drawSprite(ex + 512, ey, 0, 142, 288, 142);
    }
    if (face) face->drawSprite(ex + 8, ey - 28, 0, 0, 160, 160);
}
