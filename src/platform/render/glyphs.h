#pragma once
// Text in one face at one cell height (ascent plus descent, as the game's font heights are
// meant), Shift-JIS in, antialiased, with a cache of rendered glyphs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <deque>
#include <vector>

#include "platform/render/render_states.h"
#include "platform/render/target.h"

namespace plat {

enum class TextAlign { Left, Centre, Right };

class Font {
public:
    // Null when the file cannot be read as a font.
    static std::unique_ptr<Font> open(const std::string& file, int cellHeight);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int cellHeight() const { return cellHeight_; }
    int ascent() const { return ascent_; }
    // Width in pixels of the text's glyph advances.
    int measure(std::string_view cp932);
    // The text with its cell's top-left corner at (left, top); not clipped but to the target.
    void draw(const Target& target, int left, int top, std::string_view cp932, uint32_t colour);
    // In a rectangle: left, centred or right-aligned on its width, at its top; never clipped
    // to it.
    void drawInRect(const Target& target, const Rect& rect, std::string_view cp932, TextAlign align, uint32_t colour);

    size_t cachedGlyphs() const { return glyphs_.size(); }

private:
    struct Glyph {
        int left = 0, top = 0;  // bitmap corner relative to the pen on the baseline
        int width = 0, height = 0;
        int advance = 0;
        std::vector<uint8_t> coverage;
    };
    struct Handles;
    Font(std::unique_ptr<Handles> handles, int cellHeight, int ascent);
    // The glyph of the character at text[pos]; `length` gets its byte count.
    const Glyph& glyphAt(std::string_view text, size_t pos, size_t& length);
    const Glyph& render(uint16_t code, char32_t codePoint);

    std::unique_ptr<Handles> handles_;
    int cellHeight_;
    int ascent_;
    // Rendered glyphs, found by their one- or two-byte code through a flat table (-1: not yet).
    std::deque<Glyph> glyphs_;
    std::vector<int32_t> glyphIndex_ = std::vector<int32_t>(65536, -1);
    Glyph empty_;
};

}  // namespace plat
