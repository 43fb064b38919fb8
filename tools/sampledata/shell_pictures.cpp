// Pictures of the shared screen parts: digit fonts, gauge bars, the message box, the border
// tile, the general dialog and button sheets, and the two cursors.
#include <cmath>
#include <string>
#include <vector>

#include "app/button_layout.h"
#include "app/drawing_helpers.h"
#include "sampledata/picture.h"
#include "sampledata/picture_shapes.h"

namespace {

// Each button row of a sheet with its five state cells side by side.
void buttonCells(sample::Picture& p, int layoutIndex, const std::string& name, bool flat = false) {
    const ButtonLayout* l = buttonLayoutAt(layoutIndex);
    for (int c = 0; c < 5; ++c) p.button(l->sourceX + c * l->width, l->sourceY, l->width, l->height, c, name, sample::Picture::kButtonHue, flat);
}

// The colour of a font's digits: the armament panel's figures above and below their opening
// values (fonts 8 and 9) in green and red, every other font a shade from white to yellow.
uint32_t digitColour(int font) {
    if (font == 8) return 0xFF70FF80u;
    if (font == 9) return 0xFFFF7868u;
    return sample::mix(0xFFFFFFFFu, 0xFFFFE080u, font * 25);
}

// The kanji ten of the month and day numerals: the character at the font's full 16 pixels, as
// wide as the cell, so it reads as a character beside the digits and not as a small plus sign.
void tenSign(sample::Picture& p, int x, int y, int w, int h, uint32_t colour) {
    const int size = w >= 16 ? 16 : 10;
    p.label(x + (w - p.textWidth("十", size)) / 2, y + (h - size) / 2, "十", colour, size);
}

// Font 0 writes the date: the date bar's year, month and day, the save cells' game date. Its
// digits are kanji, so that a day such as 14 reads 十四 beside the ten sign.
constexpr int kKanjiFont = 0;

void kanjiDigit(sample::Picture& p, int x, int y, int w, int h, int digit, uint32_t colour) {
    static const char* const kDigits[10] = {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    p.label(x + (w - p.textWidth(kDigits[digit], 16)) / 2, y + (h - 16) / 2, kDigits[digit], colour, 16);
}

}  // namespace

SAMPLE_DATA(numberSheets) {
    // Number01: the ten digit fonts, one row each, cell 10 the sign for ten; two symbols.
    sample::Picture digits(256, 256, 0x00000000u);
    for (int font = 0; font < kDigitFontCount; ++font) {
        const DigitFont& f = digitFonts[font];
        for (int d = 0; d <= 10; ++d) {
            const int x = d * f.width;
            // A counter's window: a dark see-through plate, the digit light on it, each font
            // a shade of its own.
            digits.fillRect(x, f.sourceY, f.width, f.height, sample::mix(0xC0101820u, sample::kindColour(font), 40));
            if (d == 10)
                tenSign(digits, x, f.sourceY, f.width, f.height, digitColour(font));
            else if (font == kKanjiFont)
                kanjiDigit(digits, x, f.sourceY, f.width, f.height, d, digitColour(font));
            else
                digits.centredLabel(x, f.sourceY, f.width, f.height, std::to_string(d), digitColour(font));
        }
    }
    // The engagement panel's arrow, after the ten digits of fonts 6 and 7.
    for (int font = 6; font <= 7; ++font) digits.cell(176, digitFonts[font].sourceY, 16, 16, 0xFF606060u, "→");
    digits.cell(80, 48, 16, 16, 0xFFC08000u, "◆");
    digits.fillRect(104, 48, 8, 16, 0x00000000u);
    digits.centredLabel(104, 48, 8, 16, ":");
    digits.save(out, "GRP\\Number01.mvg");

    // Number00: the gauge bars, an outline and its filling; the hidden-figure mark; a base's
    // usable and unusable labels; the times sign before a squadron's count on the battle panel.
    sample::Picture bars(256, 256, 0x00000000u);
    bars.fillRect(9, 32, 9, 16, 0xFF404040u);
    bars.frame(9, 32, 9, 16, 0xFFE0E0E0u);
    bars.fillRect(1, 33, 6, 14, 0xFF30D030u);
    bars.cell(48, 48, 16, 16, 0xFF9030C0u, "？");
    bars.cell(0, 64, 80, 16, 0xFF308040u, "使用可");
    bars.cell(80, 64, 80, 16, 0xFF903020u, "使用不能");
    // The count follows 8 pixels on: the sign keeps to the cell's left end.
    bars.centredLabel(0, 138, 8, 11, "×");
    // The results replay's battle window: a listed ship's class label (56 wide, its damage mark
    // goes over all but the first 16 pixels, so the class shows as one character there), the
    // damage marks sunk, heavy and medium, and the map's battle marks by outcome (no large ship
    // hit, ships damaged, a ship sunk).
    const char* const classTags[3] = {"空", "主", "巡"};
    for (int label = 0; label < 3; ++label) bars.cell(56 * label, 0, 16, 16, sample::kindColour(label + 1), classTags[label]);
    const struct {
        const char* word;
        uint32_t fill;
    } damageMarks[3] = {{"沈没", 0xFF901818u}, {"大破", 0xFFB05010u}, {"中破", 0xFF887010u}};
    for (int m = 0; m < 3; ++m) bars.cell(32 * m, 152, 32, 16, damageMarks[m].fill, damageMarks[m].word);
    const uint32_t outcome[3] = {0xFFE0E0E0u, 0xFFFFA030u, 0xFFFF3030u};
    for (int result = 0; result < 3; ++result) {
        const double cx = (result + 6) * 16 + 8, cy = 160;
        std::vector<sample::Point> burst;
        for (int k = 0; k < 16; ++k) {
            const double a = k * 3.14159265358979 / 8, r = k % 2 ? 3.5 : 7.5;
            burst.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        sample::fillPolygon(bars, burst, 0xFF000000u);
        sample::fillDisc(bars, cx, cy, 4, outcome[result]);
        sample::fillPolygon(bars, sample::placed({{0, -6}, {1.5, -1.5}, {6, 0}, {1.5, 1.5}, {0, 6}, {-1.5, 1.5}, {-6, 0}, {-1.5, -1.5}}, cx, cy, 0), outcome[result]);
        if (result == 2) sample::fillDisc(bars, cx, cy, 1.5, 0xFF000000u);
    }
    bars.save(out, "GRP\\Number00.mvg");
}

SAMPLE_DATA(systemMessageSheet) {
    sample::Picture p(1024, 128, 0x00000000u);
    for (int i = 0; i < 9; ++i) p.frameTile(i * 16, 0, 16, i);
    buttonCells(p, 8, "はい");
    buttonCells(p, 9, "いいえ");
    buttonCells(p, 10, "ＯＫ");
    p.save(out, "GRP\\Sysmesse.mvg");
}

SAMPLE_DATA(wideBorder) {
    sample::Picture p(128, 128);
    p.steelPlate(0, 0, 128, 128);
    p.save(out, "GRP\\battleAroundBg.mvg");
}

SAMPLE_DATA(dialogAndButtonSheets) {
    // The unit list's window: nine 16-pixel frame tiles, the page buttons, the rows and the
    // close button with their state cells stacked downwards (a row's disabled cell is the
    // close button's first), the nation flags and the kind marks.
    sample::Picture dialog(512, 512, 0x00000000u);
    const char* const tiles[9] = {"┌", "─", "┐", "│", "　", "│", "└", "─", "┘"};
    for (int i = 0; i < 9; ++i) dialog.cell(16 * i, 0, 16, 16, i == 4 ? 0xFF203040u : 0xFF405870u, tiles[i]);
    const uint32_t shades[4] = {0xFF305078u, 0xFF4878A8u, 0xFF203850u, 0xFF505050u};
    for (int c = 0; c < 4; ++c) {
        dialog.button(0, 16 + 16 * c, 334, 16, c, "前頁", shades[0], true);
        dialog.button(0, 80 + 16 * c, 334, 16, c, "次頁", shades[0], true);
        dialog.button(0, 198 + 24 * c, 334, 24, c, "閉じる", shades[0], true);
    }
    for (int c = 0; c < 3; ++c) dialog.frame(0, 144 + 18 * c, 334, 18, shades[c] | 0x00202020u, 1 + c);
    const char* const nations[3] = {"日", "米", "英"};
    const char* const kinds[3] = {"艦", "空", "基"};
    for (int i = 0; i < 3; ++i) {
        dialog.cell(16 * i, 360, 16, 12, sample::kindColour(i + 1), nations[i]);
        dialog.cell(16 * i, 372, 16, 12, sample::kindColour(i), kinds[i]);
    }
    dialog.save(out, "GRP\\Dialog01.mvg");

    // Botan00: the map's route and search-order buttons (done and OK share a row, as do undo and
    // cancel), the load and save confirmation's strip and yes/no rows, and the arrival label.
    sample::Picture buttons(512, 512, 0x00000000u);
    // Flat faces: each cell one fill inside its frame.
    buttonCells(buttons, 57, "決定", true);
    buttonCells(buttons, 58, "取消", true);
    buttonCells(buttons, 56, "続行", true);
    // The confirmation text is drawn over the strip's left part.
    buttons.fillRect(0, 72, 512, 32, sample::Picture::kWindowBody);
    buttons.frame(0, 72, 512, 32, sample::Picture::kFrameLight);
    buttons.fillRect(2, 72 + 29, 508, 1, sample::Picture::kFrameGold);
    for (int c = 0; c < 3; ++c) {
        buttons.button(c * 160, 104, 160, 30, c, "はい", sample::Picture::kButtonHue, true);
        buttons.button(c * 160, 134, 160, 30, c, "いいえ", sample::Picture::kButtonHue, true);
    }
    buttons.fillRect(0, 164, 48, 16, 0xFF404850u);  // the arrival time's digits fill it
    buttons.frame(0, 164, 48, 16, 0xFFE0E0E0u);
    buttons.save(out, "GRP\\Botan00.mvg");
}

namespace {
// A 32 x 32 monochrome cursor; `shape` says which pixels are drawn (black with a white edge).
std::vector<uint8_t> monochromeCursor(int hotX, int hotY, bool (*shape)(int x, int y)) {
    std::vector<uint8_t> b;
    auto p16 = [&](int v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto p32 = [&](uint32_t v) {
        p16(static_cast<int>(v & 0xFFFF));
        p16(static_cast<int>(v >> 16));
    };
    p16(0), p16(2), p16(1);
    b.push_back(32), b.push_back(32), b.push_back(2), b.push_back(0);
    p16(hotX), p16(hotY);
    p32(40 + 8 + 128 + 128), p32(6 + 16);
    p32(40), p32(32), p32(64), p16(1), p16(1), p32(0), p32(256), p32(0), p32(0), p32(2), p32(0);
    p32(0x000000), p32(0xFFFFFF);
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < 32 && y < 32 && shape(x, y); };
    for (int row = 31; row >= 0; --row)  // colour: white on the outline, black inside
        for (int byte = 0; byte < 4; ++byte) {
            uint8_t v = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = byte * 8 + bit;
                const bool edge = inside(x, row) && !(inside(x - 1, row) && inside(x + 1, row) && inside(x, row - 1) && inside(x, row + 1));
                if (edge) v = static_cast<uint8_t>(v | (0x80 >> bit));
            }
            b.push_back(v);
        }
    for (int row = 31; row >= 0; --row)  // mask: 0 where drawn
        for (int byte = 0; byte < 4; ++byte) {
            uint8_t v = 0xFF;
            for (int bit = 0; bit < 8; ++bit)
                if (inside(byte * 8 + bit, row)) v = static_cast<uint8_t>(v & ~(0x80 >> bit));
            b.push_back(v);
        }
    return b;
}
}  // namespace

SAMPLE_DATA(cursors) {
    auto hand = monochromeCursor(6, 0, [](int x, int y) {
        const bool finger = x >= 5 && x <= 9 && y <= 12;
        const bool palm = x >= 5 && x <= 20 && y >= 10 && y <= 24;
        return finger || palm;
    });
    out.write("GRP\\HandCursor.cur", hand);
    auto cross = monochromeCursor(15, 15, [](int x, int y) { return (x >= 14 && x <= 16) || (y >= 14 && y <= 16); });
    out.write("GRP\\CrossCursor.cur", cross);
}
