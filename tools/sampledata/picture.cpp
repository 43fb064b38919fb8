#include "sampledata/picture.h"

#include <algorithm>
#include <bit>
#include <map>
#include <memory>
#include <stdexcept>

#include "platform/png_write.h"
#include "platform/render/font_locate.h"
#include "platform/render/glyphs.h"
#include "platform/sjis.h"

namespace sample {

namespace {
// One font per cell height for the whole run; null when no font is installed (pictures are
// still written, without labels).
plat::Font* fontOf(int cellHeight) {
    static std::map<int, std::unique_ptr<plat::Font>> fonts;
    static const std::string file = plat::findGothicFontFile();
    auto& f = fonts[cellHeight];
    if (!f) f = plat::Font::open(file, cellHeight);
    return f.get();
}

uint32_t darker(uint32_t argb) { return (argb & 0xFF000000u) | ((argb >> 1) & 0x007F7F7Fu); }
}  // namespace

Picture::Picture(int width, int height, uint32_t background)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), background) {}

uint32_t Picture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Picture::fillRect(int x, int y, int w, int h, uint32_t argb) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int yy = y0; yy < y1; ++yy)
        std::fill_n(pixels_.begin() + static_cast<ptrdiff_t>(yy) * width_ + x0, std::max(x1 - x0, 0), argb);
}

void Picture::frame(int x, int y, int w, int h, uint32_t argb, int t) {
    fillRect(x, y, w, t, argb);
    fillRect(x, y + h - t, w, t, argb);
    fillRect(x, y, t, h, argb);
    fillRect(x + w - t, y, t, h, argb);
}

int Picture::textWidth(std::string_view utf8, int cellHeight) const {
    plat::Font* f = fontOf(cellHeight);
    return f ? f->measure(plat::utf8ToCp932(utf8)) : 0;
}

void Picture::label(int x, int y, std::string_view utf8, uint32_t argb, int cellHeight) {
    plat::Font* f = fontOf(cellHeight);
    if (!f) return;
    plat::Target t;
    t.pixels = pixels_.data();
    t.width = width_;
    t.height = height_;
    t.clip = {0, 0, width_, height_};
    const std::string text = plat::utf8ToCp932(utf8);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) f->draw(t, x + dx, y + dy, text, 0xFF000000u);
    f->draw(t, x, y, text, argb);
}

void Picture::centredLabel(int x, int y, int w, int h, std::string_view utf8, uint32_t argb) {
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
    frame(x, y, w, h, darker(fill) | 0xFF000000u);
    if (!utf8Label.empty()) centredLabel(x, y, w, h, utf8Label);
}

void Picture::grid(int x, int y, int w, int h, int columns, int rows, uint32_t fill,
                   const std::function<std::string(int, int)>& text) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) cell(x + c * w, y + r * h, w, h, fill, text ? text(c, r) : std::string());
}

std::vector<uint8_t> Picture::png(bool withAlpha) const { return plat::encodePng(pixels_.data(), width_, height_, withAlpha); }

void Picture::save(DataWriter& out, std::string_view gamePath, bool withAlpha) const {
    // The game's loader stretches other sides, and the cells would no longer be where the
    // game looks for them.
    if (!std::has_single_bit(static_cast<unsigned>(width_)) || !std::has_single_bit(static_cast<unsigned>(height_)))
        throw std::runtime_error("picture sides must be powers of two: " + std::string(gamePath));
    out.write(gamePath, png(withAlpha));
}

uint32_t kindColour(int kind) {
    static const uint32_t kPalette[] = {0xFF3060A0u, 0xFF40A050u, 0xFFB04040u, 0xFFB08830u, 0xFF7050A0u,
                                        0xFF309090u, 0xFFA05080u, 0xFF707070u};
    const int n = static_cast<int>(std::size(kPalette));
    return kPalette[((kind % n) + n) % n];
}

}  // namespace sample
