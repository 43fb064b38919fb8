#include "platform/render/glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "platform/render/pixel.h"
#include "platform/render/simd_div255.h"
#include "platform/sjis.h"

namespace plat {

namespace {

void blendCoverageRowScalar(uint32_t* dst, const uint8_t* coverage, int count, uint32_t colour) {
    for (int i = 0; i < count; ++i)
        if (coverage[i]) pixel::blendCoverage(dst + i, colour, coverage[i]);
}

#if defined(__x86_64__)
using pixel::div255x8;

// Two pixels in 16-bit lanes: the colour at alpha `a` (a per lane, the same for the four
// lanes of a pixel) over the destination, as pixel::blend does it.
inline __m128i blendTwo(__m128i colour16, __m128i alphaLanes, __m128i a, __m128i d) {
    const __m128i src = _mm_or_si128(colour16, _mm_and_si128(a, alphaLanes));
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return div255x8(_mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(d, ia)));
}
#endif

// A row of glyph coverage in one colour: four pixels at a time, rows of nothing skipped.
void blendCoverageRow(uint32_t* dst, const uint8_t* coverage, int count, uint32_t colour) {
    int i = 0;
#if defined(__x86_64__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i colourAlpha = _mm_set1_epi16(static_cast<int16_t>(colour >> 24));
    const __m128i colour16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour & 0x00FFFFFFu)), zero);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    for (; i + 4 <= count; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        if (four == 0) continue;
        // Alpha per pixel, then spread over the four lanes of each pixel.
        const __m128i cov = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
        const __m128i a = div255x8(_mm_mullo_epi16(cov, colourAlpha));
        const __m128i pairs = _mm_unpacklo_epi16(a, a);
        const __m128i a01 = _mm_unpacklo_epi32(pairs, pairs), a23 = _mm_unpackhi_epi32(pairs, pairs);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = blendTwo(colour16, alphaLanes, a01, _mm_unpacklo_epi8(d, zero));
        const __m128i hi = blendTwo(colour16, alphaLanes, a23, _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    blendCoverageRowScalar(dst + i, coverage + i, count - i, colour);
}

}  // namespace

struct Font::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    void* file = MAP_FAILED;
    size_t fileSize = 0;
    ~Handles() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
        if (file != MAP_FAILED) ::munmap(file, fileSize);
    }
};

namespace {

// FreeType running out of memory is told as running out of memory.
FT_Error checked(FT_Error error) {
    if (error == FT_Err_Out_Of_Memory) throw std::bad_alloc();
    return error;
}

// FreeType would map the file itself and tell a mapping refused for want of address space as a
// file it cannot open: it is mapped here, so that the want is told as running out of memory.
bool mapFontFile(const std::string& path, void*& file, size_t& fileSize) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return false;
    }
    void* mapped = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    const int error = errno;
    ::close(fd);
    if (mapped == MAP_FAILED) {
        if (error == ENOMEM) throw std::bad_alloc();
        return false;
    }
    file = mapped;
    fileSize = static_cast<size_t>(st.st_size);
    return true;
}

}  // namespace

std::unique_ptr<Font> Font::open(const std::string& file, int cellHeight) {
    if (file.empty() || cellHeight <= 0) return nullptr;
    auto h = std::make_unique<Handles>();
    if (checked(FT_Init_FreeType(&h->library)) != 0 || !mapFontFile(file, h->file, h->fileSize)) return nullptr;
    if (checked(FT_New_Memory_Face(h->library, static_cast<const FT_Byte*>(h->file), static_cast<FT_Long>(h->fileSize), 0,
                                   &h->face)) != 0)
        return nullptr;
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
    if (checked(FT_Set_Char_Size(h->face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72)) != 0) return nullptr;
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
    if (cp >= 0x20 && cp != 0xFFFD && checked(FT_Load_Char(face, cp, FT_LOAD_DEFAULT)) == 0 &&
        checked(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) == 0) {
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
    glyphIndex_[code] = static_cast<int32_t>(glyphs_.size());
    return glyphs_.emplace_back(std::move(g));
}

const Font::Glyph& Font::glyphAt(std::string_view text, size_t pos, size_t& length) {
    const auto b = static_cast<uint8_t>(text[pos]);
    length = 1;
    if (isLeadByte(b)) {
        if (pos + 1 >= text.size()) return empty_;  // a lone lead byte at the end
        length = 2;
    }
    const uint16_t code = length == 2 ? static_cast<uint16_t>(b << 8 | static_cast<uint8_t>(text[pos + 1])) : b;
    if (const int32_t index = glyphIndex_[code]; index >= 0) return glyphs_[static_cast<size_t>(index)];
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
            blendCoverageRow(t.row(y) + box.left, cov + (box.left - gx), box.width(), colour);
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
