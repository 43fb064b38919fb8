#pragma once
// Drawing the sample pictures: an ARGB canvas with fills, frames, cells of a grid and labels in
// Japanese (drawn with the game's own glyph renderer), saved as PNG. Every cell is visibly
// drawn in its place; the front-end screens draw theirs as a plain game would (buttons by
// state, one window frame), the others as framed, coloured and labelled cells.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sampledata/registry.h"

namespace sample {

class Picture {
public:
    Picture(int width, int height, uint32_t background = 0xFF000000u);

    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t pixel(int x, int y) const;
    const std::vector<uint32_t>& pixels() const { return pixels_; }

    // Written straight, alpha included; clipped to the canvas.
    void fill(uint32_t argb) { fillRect(0, 0, width_, height_, argb); }
    void fillRect(int x, int y, int w, int h, uint32_t argb);
    void frame(int x, int y, int w, int h, uint32_t argb, int thickness = 1);
    // UTF-8 text with its cell's top-left corner at (x, y), outlined in black so it reads on
    // any colour; cellHeight as the game's fonts (16, 25, 32 or any other).
    void label(int x, int y, std::string_view utf8, uint32_t argb = 0xFFFFFFFFu, int cellHeight = 16);
    // The label centred in a rectangle, in the largest of 16, 12 and 10 pixels that fits.
    void centredLabel(int x, int y, int w, int h, std::string_view utf8, uint32_t argb = 0xFFFFFFFFu);
    int textWidth(std::string_view utf8, int cellHeight) const;
    // A filled, framed and labelled cell.
    void cell(int x, int y, int w, int h, uint32_t fill, std::string_view utf8Label);
    // columns x rows cells of w by h from (x, y); text(column, row) labels each.
    void grid(int x, int y, int w, int h, int columns, int rows, uint32_t fill,
              const std::function<std::string(int column, int row)>& text);

    // The front-end look: a vertical gradient, a one-colour-a-side edge, buttons by state, the
    // shared window frame (its border the same steel as the large window's border tiles) and
    // small notes for developers.
    void gradient(int x, int y, int w, int h, uint32_t top, uint32_t bottom);
    void bevel(int x, int y, int w, int h, uint32_t light, uint32_t dark, int thickness = 1);
    // A button cell: 0 normal, 1 hover, 2 pressed or chosen (lit), 3 disabled, 4 lit brighter (a
    // blink's other half; any other as normal);
    // the label centred in the label box (the whole cell when labelHeight is 0).
    // A flat face (small cells) is one colour inside its frame, lit and shaded by lines that
    // stop short of the corners.
    void buttonFace(int x, int y, int w, int h, int state, uint32_t hue = kButtonHue, bool flat = false);
    void buttonLabel(int x, int y, int w, int h, int state, std::string_view utf8, int labelHeight = 0);
    void button(int x, int y, int w, int h, int state, std::string_view utf8, uint32_t hue = kButtonHue, bool flat = false) {
        buttonFace(x, y, w, h, state, hue, flat);
        buttonLabel(x, y, w, h, state, utf8);
    }
    // Piece `index` (0-8, row by row: corners, edges and middle) of the window frame, size
    // pixels square; frameTiles draws all nine at (x, y), eight in a row and the ninth below
    // the first, as the screens' sheets hold them.
    void frameTile(int x, int y, int size, int index);
    void frameTiles(int x, int y, int size);
    // The width of a frame tile's steel band, its gold line the innermost pixel. At 64 the line
    // lies 7 pixels in, just outside the screens' cells and strips that start 8 pixels in.
    static constexpr int frameBand(int size) { return size / 8 > 3 ? size / 8 : 3; }
    // A whole framed window, or a title plate with its caption.
    void panel(int x, int y, int w, int h, uint32_t body = kWindowBody);
    void plate(int x, int y, int w, int h, std::string_view utf8);
    // (w x h) of `from` at (sx, sy) copied to (x, y), alpha included.
    void blit(const Picture& from, int sx, int sy, int w, int h, int x, int y);
    // The ellipse of centre (cx, cy) and radii rx, ry, filled.
    void fillEllipse(int cx, int cy, int rx, int ry, uint32_t argb);
    // Silhouettes: a carrier from the side, bow to the right, standing on the waterline; an
    // aircraft seen from below, centred on (x, y).
    void carrier(int x, int waterline, int length, uint32_t argb);
    void aircraft(int x, int y, int span, uint32_t argb);
    // A riveted steel plate: the large window's border tile.
    void steelPlate(int x, int y, int w, int h);
    void note(int x, int y, std::string_view utf8) { label(x, y, utf8, 0xFF8898A8u, 10); }

    static constexpr uint32_t kButtonHue = 0xFF2E5078u;
    static constexpr uint32_t kFrameSteel = 0xFF3A4C62u, kFrameLight = 0xFF8A9CB2u, kFrameDark = 0xFF141C26u;
    static constexpr uint32_t kFrameGold = 0xFFC8A050u, kWindowBody = 0xFF16222Eu;

    std::vector<uint8_t> png(bool withAlpha = true) const;
    // Throws unless both sides are powers of two.
    void save(DataWriter& out, std::string_view gamePath, bool withAlpha = true) const;

private:
    int width_, height_;
    std::vector<uint32_t> pixels_;
};

// a to b by t/256, alpha from a.
uint32_t mix(uint32_t a, uint32_t b, int t);

// Fill colours that tell kinds apart (index taken modulo the palette), opaque.
uint32_t kindColour(int kind);

// A stage's title as the pictures write it, "第一幕" to "第十二幕" (stage 1 to 12).
std::string actTitle(int stage);

// Every text drawn into any picture since the last call (fonts installed or not), oldest first,
// and the record emptied: lets a check read what the pictures say without reading pixels.
std::vector<std::string> takeDrawnTexts();

}  // namespace sample
