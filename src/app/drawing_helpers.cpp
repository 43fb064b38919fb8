/*
 * Lays out and draws pieces many screens share: layout functions return SpriteDraw lists, and draw
 * functions pass them to a SpriteSheet through drawSprites, which ignores a null sheet. Digits and
 * kanji numerals use number sheet 1, gauges use sheet 0, and the large-window border uses a sheet
 * kept from its first use until releaseWideBorderSheet. The large layout (largeWindow 1) places
 * the 896 x 640 screen at 128, 128 inside that border.
 */
#include "app/drawing_helpers.h"

#include <memory>

#include "app/application.h"
#include "app/graphics_device.h"
#include "app/screen_base.h"
#include "app/sprite_sheet.h"

// Each entry is cell width, the row's top on the number sheet, and cell height; digit d is read
// from x = d * width on that row.
const DigitFont digitFonts[kDigitFontCount] = {
    {16, 0, 24}, {16, 24, 24}, {8, 48, 16}, {8, 64, 10}, {16, 74, 24},
    {16, 98, 24}, {16, 122, 16}, {16, 138, 16}, {8, 154, 16}, {8, 170, 16},
};

namespace {
std::unique_ptr<SpriteSheet> borderSheet;
// Set by the first attempt, so the sheet is not made again each frame until releaseWideBorderSheet
// clears the flag.
bool borderLoaded = false;

bool largeLayout() { return theApp && theApp->largeWindow == 1; }
SpriteSheet* numberSheet(int which) {
    if (!theApp) return nullptr;
    return which == 0 ? theApp->numberSheet0.get() : theApp->numberSheet1.get();
}
}  // namespace

// Tiles 0-8 lie side by side from sourceX: the top, middle and bottom rows of corners and edges.
// Only whole tiles count, so width 100 with 32-pixel tiles gives n = 3 and a box 96 wide.
std::vector<SpriteDraw> layoutFrameBox(int x, int y, int width, int height, int sourceX, int sourceY, int tw, int th) {
    std::vector<SpriteDraw> out;
    if (tw <= 0 || th <= 0) return out;
    const int n = width / tw, m = height / th;
    auto tile = [&](int px, int py, int index) {
        int sx = sourceX + index * tw, sy = sourceY;
        // With 64-pixel tiles from sourceX 0, tile 8 would start at 512; it is read from x 0 one
        // tile row lower instead.
        if (index == 8 && sx >= 512) {  // the last tile wraps to the sheet's next tile row
            sx = 0;
            sy = sourceY + th;
        }
        out.push_back({px, py, sx, sy, tw, th});
    };
    auto row = [&](int py, int left, int middle, int right) {
        tile(x, py, left);
        for (int k = 1; k <= n - 2; ++k) tile(x + k * tw, py, middle);
        tile(x + (n - 1) * tw, py, right);
    };
    row(y, 0, 1, 2);
    for (int j = 1; j <= m - 2; ++j) row(y + j * th, 3, 4, 5);
    row(y + (m - 1) * th, 6, 7, 8);
    return out;
}

// Leading zeros are skipped but keep their cells: 42 in 4 cells without leading zeros draws 4 in
// the third cell and 2 in the fourth.
std::vector<SpriteDraw> layoutNumber(int font, int x, int y, int64_t value, int digits, bool leadingZeros) {
    std::vector<SpriteDraw> out;
    if (font < 0 || font >= kDigitFontCount || value < 0 || digits <= 0) return out;
    // Beyond 18 digits the field only gets more blank cells.
    const DigitFont& f = digitFonts[font];
    // 10^18 is the largest power of ten an int64_t holds, hence the 18-cell cap.
    int shown = digits > 18 ? 18 : digits;
    x += (digits - shown) * f.width;
    int64_t limit = 1;
    for (int i = 0; i < shown; ++i) limit *= 10;
    bool zeros = leadingZeros;
    // A value too wide for the field keeps its low digits and shows every one of them: 12005 in 3
    // cells draws 005.
    if (value >= limit) {
        value %= limit;
        zeros = true;
    }
    int64_t place = limit / 10;
    for (int pos = 0; pos < shown; ++pos, place /= 10) {
        const int digit = static_cast<int>(value / place);
        if (digit != 0 || pos == shown - 1) zeros = true;
        if (digit != 0 || zeros) out.push_back({x, y, digit * f.width, f.sourceY, f.width, f.height});
        value -= digit * place;
        x += f.width;
    }
    return out;
}

// Uses up to three cells: tens digit, ten sign (cell 10), ones digit. 23 gives 2, 10, 3; 15 drops
// the tens digit, giving 10, 5 in the last two cells.
std::vector<SpriteDraw> layoutKanjiNumeral(int font, int x, int y, int value) {
    std::vector<SpriteDraw> out;
    if (font < 0 || font > 5 || value < 1 || value > 100) return out;
    const DigitFont& f = digitFonts[font];
    const int w = f.width;
    int ones = value % 10, tens = value / 10;
    // With no ones digit the group moves one cell right, so 20 ends where 23 ends.
    if (ones == 0) x += w;
    auto cellAt = [&](int px, int cell) { out.push_back({px, y, cell * w, f.sourceY, w, f.height}); };
    if (tens > 0) {
        if (tens > 1) cellAt(x, tens);
        cellAt(x + w, 10);
    }
    if (ones > 0) cellAt(x + 2 * w, ones);
    return out;
}

// One bar per started 500, at most 10: 500 gives 1, 501 gives 2, and anything above 4500 gives 10.
int gaugeBarCount(int value) {
    if (value <= 0) return 0;
    if (value >= 5000) return 10;
    return value / 500 + (value % 500 ? 1 : 0);
}

std::vector<SpriteDraw> layoutGaugeBars(int x, int y, int first, int second) {
    std::vector<SpriteDraw> out;
    for (int i = 0, n = gaugeBarCount(second); i < n; ++i) out.push_back({x + 10 * i, y, 9, 32, 9, 16});
    for (int i = 0, n = gaugeBarCount(first); i < n; ++i) out.push_back({x + 10 * i, y, 0, 32, 8, 16});
    return out;
}

// Nine 128-pixel tiles run across y 0 and y 768, and five run down x 0 and x 1024. Together they
// frame the area from 128 to 1024 by 128 to 768 that drawScreenBackground fills.
std::vector<SpriteDraw> layoutWideBorder() {
    std::vector<SpriteDraw> out;
    for (int x = 0; x <= 1024; x += 128) {
        out.push_back({x, 0, 0, 0, 128, 128});
        out.push_back({x, 768, 0, 0, 128, 128});
    }
    for (int y = 128; y <= 640; y += 128) {
        out.push_back({0, y, 0, 0, 128, 128});
        out.push_back({1024, y, 0, 0, 128, 128});
    }
    return out;
}

void drawSprites(SpriteSheet* sheet, const std::vector<SpriteDraw>& draws) {
    if (!sheet) return;
    for (const auto& d : draws) sheet->drawSprite(d.x, d.y, d.sourceX, d.sourceY, d.width, d.height);
}

void drawScreenBackground() {
    if (!theGraphics) return;
    theGraphics->beginSprite();
    const int origin = largeLayout() ? 128 : 0;
    if (sharedBackground) sharedBackground->drawSprite(origin, origin, 0, 0, 896, 640);
    theGraphics->endSprite();
}

void drawFrameBox(SpriteSheet* sheet, int x, int y, int width, int height, int sourceX, int sourceY, int tw, int th) {
    drawSprites(sheet, layoutFrameBox(x, y, width, height, sourceX, sourceY, tw, th));
}

void drawWideBorder() {
    if (!borderLoaded) {
        borderLoaded = true;
        borderSheet = std::make_unique<SpriteSheet>(theGraphics, "GRP\\battleAroundBg.mvg", kUsageNone, kPoolManaged);
    }
    if (largeLayout()) drawSprites(borderSheet.get(), layoutWideBorder());
}

void releaseWideBorderSheet() {
    borderSheet.reset();
    borderLoaded = false;
}

void drawNumber(int font, int x, int y, int64_t value, int digits, bool leadingZeros) {
    drawSprites(numberSheet(1), layoutNumber(font, x, y, value, digits, leadingZeros));
}

void drawKanjiNumeralSprites(int font, int x, int y, int value) {
    drawSprites(numberSheet(1), layoutKanjiNumeral(font, x, y, value));
}

void drawNumberSheetSymbol(int x, int y) {
    if (SpriteSheet* s = numberSheet(1)) s->drawSprite(x, y, 80, 48, 16, 16);
}

void drawTimeColon(int x, int y) {
    if (SpriteSheet* s = numberSheet(1)) s->drawSprite(x, y, 104, 48, 8, 16);
}

void drawGaugeBars(int x, int y, int first, int second) { drawSprites(numberSheet(0), layoutGaugeBars(x, y, first, second)); }
