#pragma once
// Drawing operations many screens share: the background, nine-slice frame boxes, the border of
// the large window, sprite-font numbers, kanji numerals, two symbols and bar gauges. All but
// drawScreenBackground draw inside the caller's sprite batch.
#include <cstdint>
#include <vector>

class SpriteSheet;

// One rectangle of a sheet placed on the screen.
struct SpriteDraw {
    int x, y, sourceX, sourceY, width, height;
    bool operator==(const SpriteDraw&) const = default;
};

struct DigitFont {
    int width, sourceY, height;
};
constexpr int kDigitFontCount = 10;
extern const DigitFont digitFonts[kDigitFontCount];

// Where each piece goes; the draw operations below draw exactly these.
std::vector<SpriteDraw> layoutFrameBox(int x, int y, int width, int height, int sourceX, int sourceY, int tileWidth, int tileHeight);
std::vector<SpriteDraw> layoutNumber(int font, int x, int y, int64_t value, int digits, bool leadingZeros);
std::vector<SpriteDraw> layoutKanjiNumeral(int font, int x, int y, int value);
// Second value's outline bars (9 x 16) first, then the first value's bars (8 x 16) over them.
std::vector<SpriteDraw> layoutGaugeBars(int x, int y, int first, int second);
int gaugeBarCount(int value);
std::vector<SpriteDraw> layoutWideBorder();

void drawSprites(SpriteSheet* sheet, const std::vector<SpriteDraw>& draws);

void drawScreenBackground();
void drawFrameBox(SpriteSheet* sheet, int x, int y, int width, int height, int sourceX, int sourceY, int tileWidth, int tileHeight);
void drawWideBorder();
void drawNumber(int font, int x, int y, int64_t value, int digits, bool leadingZeros);
void drawKanjiNumeralSprites(int font, int x, int y, int value);
void drawNumberSheetSymbol(int x, int y);
void drawTimeColon(int x, int y);
void drawGaugeBars(int x, int y, int first, int second);
// The border sheet lives until the process ends; this releases it (at shut-down and in tests).
void releaseWideBorderSheet();
