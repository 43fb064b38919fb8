#pragma once
// Drawing the sample pictures: an ARGB canvas with fills, frames, cells of a grid and labels in
// Japanese (drawn with the game's own glyph renderer), saved as PNG. Every sample picture shows
// its cells visibly framed, coloured by kind and labelled, so a person can see what is drawn
// where.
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

    std::vector<uint8_t> png(bool withAlpha = true) const;
    // Throws unless both sides are powers of two.
    void save(DataWriter& out, std::string_view gamePath, bool withAlpha = true) const;

private:
    int width_, height_;
    std::vector<uint32_t> pixels_;
};

// Fill colours that tell kinds apart (index taken modulo the palette), opaque.
uint32_t kindColour(int kind);

}  // namespace sample
