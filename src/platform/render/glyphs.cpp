#include "platform/render/glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

#include "platform/render/pixel.h"
#include "platform/sjis.h"

namespace plat {

struct Font::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Handles() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::unique_ptr<Font> Font::open(const std::string& file, int cellHeight) {
    if (file.empty() || cellHeight <= 0) return nullptr;
    auto h = std::make_unique<Handles>();
    if (FT_Init_FreeType(&h->library) != 0) return nullptr;
    if (FT_New_Face(h->library, file.c_str(), 0, &h->face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(h->face)) return nullptr;
    // The cell is the face's ascent plus descent. The face the game was drawn with has its em
    // equal to that cell; IPA Gothic's typographic ascent and descent add up to its em too
    // (its Windows metrics are taller), so text keeps the game's sizes.
    double up = h->face->ascender, down = -h->face->descender;
    if (up + down <= 0)
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(h->face, FT_SFNT_OS2))) {
            up = os2->usWinAscent;
            down = os2->usWinDescent;
        }
    if (up + down <= 0) return nullptr;
    const double em = cellHeight * h->face->units_per_EM / (up + down);
    if (FT_Set_Char_Size(h->face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72) != 0) return nullptr;
    const int ascent = static_cast<int>(std::lround(up * em / h->face->units_per_EM));
    return std::unique_ptr<Font>(new Font(std::move(h), cellHeight, ascent));
}

Font::Font(std::unique_ptr<Handles> handles, int cellHeight, int ascent)
    : handles_(std::move(handles)), cellHeight_(cellHeight), ascent_(ascent) {}

Font::~Font() = default;

const Font::Glyph& Font::render(uint16_t code, char32_t cp) {
    Glyph g;
    FT_Face face = handles_->face;
    // Control characters and undecodable bytes take no room and show nothing.
    if (cp >= 0x20 && cp != 0xFFFD && FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        g.left = slot->bitmap_left;
        g.top = -slot->bitmap_top;
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.num_grays == 256) {
            g.width = static_cast<int>(bm.width);
            g.height = static_cast<int>(bm.rows);
            g.coverage.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
            for (int y = 0; y < g.height; ++y)
                std::copy_n(bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch, g.width, g.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(g.width));
        }
    }
    return cache_.emplace(code, std::move(g)).first->second;
}

const Font::Glyph& Font::glyphAt(std::string_view text, size_t pos, size_t& length) {
    const auto b = static_cast<uint8_t>(text[pos]);
    length = 1;
    if (isLeadByte(b)) {
        if (pos + 1 >= text.size()) return empty_;  // a lone lead byte at the end
        length = 2;
    }
    const uint16_t code = length == 2 ? static_cast<uint16_t>(b << 8 | static_cast<uint8_t>(text[pos + 1])) : b;
    if (auto it = cache_.find(code); it != cache_.end()) return it->second;
    size_t decoded = 0;
    return render(code, cp932CharAt(text, pos, decoded));
}

int Font::measure(std::string_view text) {
    int width = 0;
    for (size_t i = 0, n = 0; i < text.size(); i += n) width += glyphAt(text, i, n).advance;
    return width;
}

void Font::draw(const Target& t, int left, int top, std::string_view text, uint32_t colour) {
    int pen = left;
    const int baseline = top + ascent_;
    for (size_t i = 0, n = 0; i < text.size(); i += n) {
        const Glyph& g = glyphAt(text, i, n);
        const int gx = pen + g.left, gy = baseline + g.top;
        pen += g.advance;
        const Rect box = intersect(Rect{gx, gy, gx + g.width, gy + g.height}, t.clip);
        for (int y = box.top; y < box.bottom; ++y) {
            const uint8_t* cov = g.coverage.data() + static_cast<size_t>(y - gy) * static_cast<size_t>(g.width);
            uint32_t* row = t.row(y);
            for (int x = box.left; x < box.right; ++x)
                if (const uint8_t c = cov[x - gx]) pixel::blendCoverage(row + x, colour, c);
        }
    }
}

void Font::drawInRect(const Target& t, const Rect& rect, std::string_view text, TextAlign align, uint32_t colour) {
    int left = rect.left;
    if (align != TextAlign::Left) {
        const int64_t spare = rect.width() - measure(text);
        left = static_cast<int>(rect.left + (align == TextAlign::Centre ? spare / 2 : spare));
    }
    draw(t, left, rect.top, text, colour);
}

}  // namespace plat
