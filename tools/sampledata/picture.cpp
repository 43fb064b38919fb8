/*
 * Provides the canvas the sample-data generators draw on: an ARGB pixel buffer with clipped fills,
 * frames, bevels, button faces, window-frame tiles, simple silhouettes and text labels, nearly all
 * built on fillRect. Labels go through a run-wide font cache keyed by cell height, and each
 * label's text is also appended to a process-wide list that takeDrawnTexts drains. save rejects
 * sides that are not powers of two and writes the buffer as PNG through the DataWriter. mix and
 * kindColour supply derived and per-kind colours.
 */
#include "sampledata/picture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/png_write.h"
#include "platform/render/font_locate.h"
#include "platform/render/glyphs.h"
#include "platform/sjis.h"

namespace sample {

namespace {
// One font per cell height for the whole run; null when no font is installed (pictures are
// still written, without labels).
plat::Font* fontOf(int cellHeight) {
    // A size whose font failed to open stays null here and is tried again on the next call.
    static std::map<int, std::unique_ptr<plat::Font>> fonts;
    static const std::string file = plat::findGothicFontFile();
    auto& f = fonts[cellHeight];
    if (!f) f = plat::Font::open(file, cellHeight);
    return f.get();
}

// Halves each colour channel and keeps alpha, e.g. 0xFF3060A0 becomes 0xFF183050.
uint32_t darker(uint32_t argb) { return (argb & 0xFF000000u) | ((argb >> 1) & 0x007F7F7Fu); }

// Every label's text since the last take, in drawing order.
std::vector<std::string>& drawnTexts() {
    static std::vector<std::string> texts;
    return texts;
}
}  // namespace

// Out-of-range stages are clamped, so 0 gives the first numeral and 15 the twelfth.
std::string actTitle(int stage) {
    static const char* const kNumerals[12] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二"};
    return std::string("第") + kNumerals[std::clamp(stage, 1, 12) - 1] + "幕";
}

// Hands over the collected texts and leaves the list empty.
std::vector<std::string> takeDrawnTexts() { return std::exchange(drawnTexts(), {}); }

// Sides below 1 become 1, so the buffer is never empty.
Picture::Picture(int width, int height, uint32_t background)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), background) {}

// Reads outside the picture give 0, which blit copies as a transparent pixel.
uint32_t Picture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

// Clips to the picture: x -10, w 30 fills columns 0 to 19; zero or negative sizes fill nothing.
void Picture::fillRect(int x, int y, int w, int h, uint32_t argb) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int yy = y0; yy < y1; ++yy)
        std::fill_n(pixels_.begin() + static_cast<ptrdiff_t>(yy) * width_ + x0, std::max(x1 - x0, 0), argb);
}

// The edges lie inside the rectangle, t pixels thick; corners are painted twice.
void Picture::frame(int x, int y, int w, int h, uint32_t argb, int t) {
    fillRect(x, y, w, t, argb);
    fillRect(x, y + h - t, w, t, argb);
    fillRect(x, y, t, h, argb);
    fillRect(x + w - t, y, t, h, argb);
}

// Without a font the width is 0, so centring callers put the text's start at the box's middle.
int Picture::textWidth(std::string_view utf8, int cellHeight) const {
    plat::Font* f = fontOf(cellHeight);
    return f ? f->measure(plat::utf8ToCp932(utf8)) : 0;
}

void Picture::label(int x, int y, std::string_view utf8, uint32_t argb, int cellHeight) {
    // Recorded before the font check, so the list is complete even when no label can be drawn.
    drawnTexts().emplace_back(utf8);
    plat::Font* f = fontOf(cellHeight);
    if (!f) return;
    plat::Target t;
    t.pixels = pixels_.data();
    t.width = width_;
    t.height = height_;
    t.clip = {0, 0, width_, height_};
    const std::string text = plat::utf8ToCp932(utf8);
    // Eight offset black copies give a one-pixel outline; the coloured text is drawn last on top.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) f->draw(t, x + dx, y + dy, text, 0xFF000000u);
    f->draw(t, x, y, text, argb);
}

void Picture::centredLabel(int x, int y, int w, int h, std::string_view utf8, uint32_t argb) {
    // Takes the largest of 16, 12 and 10 whose width plus 2 fits; 10 is used even when too wide.
    // E.g. w 80, text 90 wide at 16 and 70 at 12, picks 12.
    for (int size : {16, 12, 10}) {
        const int tw = textWidth(utf8, size);
        if (tw + 2 <= w || size == 10) {
            label(x + (w - tw) / 2, y + (h - size) / 2, utf8, argb, size);
            return;
        }
    }
}

void Picture::cell(int x, int y, int w, int h, uint32_t fill, std::string_view utf8Label) {
    fillRect(x, y, w, h, fill);
    // Alpha is forced opaque, so a transparent cell still gets a visible frame.
    frame(x, y, w, h, darker(fill) | 0xFF000000u);
    if (!utf8Label.empty()) centredLabel(x, y, w, h, utf8Label);
}

void Picture::grid(int x, int y, int w, int h, int columns, int rows, uint32_t fill,
                   const std::function<std::string(int, int)>& text) {
    // The callback gets (column, row); with no callback the cells stay unlabelled.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) cell(x + c * w, y + r * h, w, h, fill, text ? text(c, r) : std::string());
}

void Picture::gradient(int x, int y, int w, int h, uint32_t top, uint32_t bottom) {
    // t runs r × 256 / (h − 1), so the first row is top and the last exactly bottom; h 5 gives 0,
    // 64, 128, 192, 256.
    for (int r = 0; r < h; ++r) fillRect(x, y + r, w, 1, mix(top, bottom, h > 1 ? r * 256 / (h - 1) : 0));
}

// The dark right edge starts below the top strip, so the top-right corner stays light; the dark
// bottom strip covers the light left strip's last rows.
void Picture::bevel(int x, int y, int w, int h, uint32_t light, uint32_t dark, int t) {
    fillRect(x, y, w, t, light);
    fillRect(x, y, t, h, light);
    fillRect(x, y + h - t, w, t, dark);
    fillRect(x + w - t, y + t, t, h - t, dark);
}

namespace {
struct ButtonColours {
    uint32_t top, bottom, light, dark, text;
};
// States 2, 3 and 4 use fixed colours; state 1 and every other state derive theirs from hue. mix
// weights are out of 256.
ButtonColours buttonColours(int state, uint32_t hue) {
    switch (state) {
    case 1: return {mix(hue, 0xFFFFFFFFu, 110), mix(hue, 0xFFFFFFFFu, 40), 0xFFFFF0C0u, mix(hue, 0xFF000000u, 80), 0xFFFFF0A0u};
    // Pressed, and chosen (owners show a chosen button with the pressed cell): lit.
    case 2: return {0xFFC8A050u, 0xFF8A6A28u, 0xFFF0D890u, 0xFF5A4418u, 0xFFFFFFFFu};
    case 3: return {0xFF5C6066u, 0xFF4A4E54u, 0xFF6E7278u, 0xFF3A3E44u, 0xFF9A9EA4u};
    // The other half of a blink with the lit cell: brighter still.
    case 4: return {0xFFF0D080u, 0xFFB08A38u, 0xFFFFF4D0u, 0xFF6A5420u, 0xFFFFFFFFu};
    default: return {mix(hue, 0xFFFFFFFFu, 50), mix(hue, 0xFF000000u, 40), mix(hue, 0xFFFFFFFFu, 120), mix(hue, 0xFF000000u, 120), 0xFFFFFFFFu};
    }
}
}  // namespace

void Picture::buttonFace(int x, int y, int w, int h, int state, uint32_t hue, bool flat) {
    const ButtonColours c = buttonColours(state, hue);
    // Flat faces use one midpoint colour with inset light and dark lines only when both sides
    // exceed 6; raised faces get a gradient and an inner bevel when both exceed 4.
    if (flat) {
        fillRect(x, y, w, h, mix(c.top, c.bottom, 128));
        if (w > 6 && h > 6) {
            fillRect(x + 2, y + 2, w - 4, 1, c.light);
            fillRect(x + 2, y + h - 3, w - 4, 1, c.dark);
        }
    } else {
        gradient(x, y, w, h, c.top, c.bottom);
        if (w > 4 && h > 4) bevel(x + 1, y + 1, w - 2, h - 2, c.light, c.dark);
    }
    // Only states 1 and 2 get the gold frame.
    frame(x, y, w, h, state == 1 || state == 2 ? kFrameGold : 0xFF0A0E14u);
}

void Picture::buttonLabel(int x, int y, int w, int h, int state, std::string_view utf8, int labelHeight) {
    if (utf8.empty()) return;
    // A positive labelHeight centres the text in that many top rows instead of the whole face.
    centredLabel(x, y, w, labelHeight > 0 ? labelHeight : h, utf8, buttonColours(state, kButtonHue).text);
}

// Index 0 to 8 maps to column index % 3 and row index / 3; only outer sides get the steel band,
// edge lights and gold line.
void Picture::frameTile(int x, int y, int size, int index) {
    const int column = index % 3, row = index / 3, band = frameBand(size);
    fillRect(x, y, size, size, kWindowBody);
    const bool left = column == 0, right = column == 2, top = row == 0, bottom = row == 2;
    // The steel band along each outer side, lit from the top left, with a gold line inside it.
    if (top) fillRect(x, y, size, band, kFrameSteel);
    if (bottom) fillRect(x, y + size - band, size, band, kFrameSteel);
    if (left) fillRect(x, y, band, size, kFrameSteel);
    if (right) fillRect(x + size - band, y, band, size, kFrameSteel);
    if (top) fillRect(x, y, size, 1, kFrameLight);
    if (left) fillRect(x, y, 1, size, kFrameLight);
    if (bottom) fillRect(x, y + size - 1, size, 1, kFrameDark);
    if (right) fillRect(x + size - 1, y, 1, size, kFrameDark);
    // The horizontal gold line starts and ends at the side bands' gold lines so the corners join.
    const int from = left ? band - 1 : 0, to = right ? size - band + 1 : size;
    if (top) fillRect(x + from, y + band - 1, to - from, 1, kFrameGold);
    if (bottom) fillRect(x + from, y + size - band, to - from, 1, kFrameGold);
    const int fromY = top ? band - 1 : 0, toY = bottom ? size - band + 1 : size;
    if (left) fillRect(x + band - 1, y + fromY, 1, toY - fromY, kFrameGold);
    if (right) fillRect(x + size - band, y + fromY, 1, toY - fromY, kFrameGold);
}

void Picture::frameTiles(int x, int y, int size) {
    // Same layout as a panel back: eight tiles in one row, the ninth under the first.
    for (int i = 0; i < 9; ++i) frameTile(i < 8 ? x + i * size : x, i < 8 ? y : y + size, size, i);
}

void Picture::panel(int x, int y, int w, int h, uint32_t body) {
    fillRect(x, y, w, h, kFrameSteel);
    bevel(x, y, w, h, kFrameLight, kFrameDark);
    // The body is inset one pixel further than the gold fill, leaving a one-pixel gold line.
    fillRect(x + 5, y + 5, w - 10, h - 10, kFrameGold);
    fillRect(x + 6, y + 6, w - 12, h - 12, body);
}

void Picture::plate(int x, int y, int w, int h, std::string_view utf8) {
    gradient(x, y, w, h, 0xFF4A3A20u, 0xFF2A2010u);
    frame(x, y, w, h, 0xFF0A0E14u);
    frame(x + 2, y + 2, w - 4, h - 4, kFrameGold);
    if (utf8.empty()) return;
    // Size 25 needs a height of at least 40 and 16 pixels of spare width; otherwise the text is
    // centred at the largest size that fits.
    const int size = h >= 40 && textWidth(utf8, 25) + 16 <= w ? 25 : 0;
    if (size) label(x + (w - textWidth(utf8, size)) / 2, y + (h - size) / 2, utf8, 0xFFFFE0A0u, size);
    else centredLabel(x, y, w, h, utf8, 0xFFFFE0A0u);
}

// Pixels are replaced, alpha included, not blended.
void Picture::blit(const Picture& from, int sx, int sy, int w, int h, int x, int y) {
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) fillRect(x + c, y + r, 1, 1, from.pixel(sx + c, sy + r));
}

void Picture::fillEllipse(int cx, int cy, int rx, int ry, uint32_t argb) {
    if (rx <= 0 || ry <= 0) return;
    for (int dy = -ry; dy <= ry; ++dy) {
        const double f = 1.0 - static_cast<double>(dy) * dy / (static_cast<double>(ry) * ry);
        // Half-width from the ellipse equation, rounded: rx 10, ry 5, dy 3 gives f 0.64, half 8, a
        // 17-pixel row.
        const int half = static_cast<int>(rx * std::sqrt(std::max(f, 0.0)) + 0.5);
        fillRect(cx - half, cy + dy, half * 2 + 1, 1, argb);
    }
}

void Picture::carrier(int x, int waterline, int length, uint32_t argb) {
    // Length 140 gives a 10-row hull, a 3-row deck and the deck top 13 rows above the waterline.
    const int hull = length / 14, deckHeight = length / 60 + 1, deck = waterline - hull - deckHeight;
    // Rows narrow downward, so the hull is widest just below the deck.
    for (int r = 0; r < hull; ++r) fillRect(x + r / 2, waterline - hull + r, length - r * 2, 1, argb);
    fillRect(x - length / 40, deck, length + length / 20, deckHeight, argb);
    const int island = x + length * 62 / 100;
    fillRect(island, deck - length / 18, length / 14, length / 18, argb);
    fillRect(island + length / 50, deck - length / 18 - length / 12, 3, length / 12, argb);
}

void Picture::aircraft(int x, int y, int span, uint32_t argb) {
    fillRect(x - span / 2, y, span, 2, argb);
    fillRect(x - 1, y - span / 4, 3, span * 3 / 4, argb);
    fillRect(x - span / 6, y + span / 2 - 2, span / 3, 2, argb);
}

void Picture::steelPlate(int x, int y, int w, int h) {
    gradient(x, y, w, h, mix(kFrameSteel, 0xFFFFFFFFu, 24), mix(kFrameSteel, 0xFF000000u, 40));
    bevel(x, y, w, h, kFrameLight, kFrameDark, 2);
    // Four rivets, 10 pixels in from the top and left and 13 from the bottom and right, each a
    // light dot over a dark one offset by a pixel.
    for (int cy : {y + 10, y + h - 13})
        for (int cx : {x + 10, x + w - 13}) {
            fillRect(cx + 1, cy + 1, 3, 3, kFrameDark);
            fillRect(cx, cy, 3, 3, kFrameLight);
        }
}

std::vector<uint8_t> Picture::png(bool withAlpha) const { return plat::encodePng(pixels_.data(), width_, height_, withAlpha); }

void Picture::save(DataWriter& out, std::string_view gamePath, bool withAlpha) const {
    // The game's loader stretches other sides, and the cells would no longer be where the
    // game looks for them.
    if (!std::has_single_bit(static_cast<unsigned>(width_)) || !std::has_single_bit(static_cast<unsigned>(height_)))
        throw std::runtime_error("picture sides must be powers of two: " + std::string(gamePath));
    out.write(gamePath, png(withAlpha));
}

// t is clamped to 0..256 and alpha comes from a; mix(0xFF000000, 0xFFFFFFFF, 128) gives
// 0xFF7F7F7F.
uint32_t mix(uint32_t a, uint32_t b, int t) {
    t = std::clamp(t, 0, 256);
    uint32_t out = a & 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const int ca = static_cast<int>(a >> shift & 0xFFu), cb = static_cast<int>(b >> shift & 0xFFu);
        out |= static_cast<uint32_t>(ca + (cb - ca) * t / 256) << shift;
    }
    return out;
}

uint32_t kindColour(int kind) {
    static const uint32_t kPalette[] = {0xFF3060A0u, 0xFF40A050u, 0xFFB04040u, 0xFFB08830u, 0xFF7050A0u,
                                        0xFF309090u, 0xFFA05080u, 0xFF707070u};
    const int n = static_cast<int>(std::size(kPalette));
    // Wraps negative kinds too: −1 gives the last colour.
    return kPalette[((kind % n) + n) % n];
}

}  // namespace sample
