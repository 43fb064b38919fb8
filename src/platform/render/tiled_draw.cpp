/*
 * Draws a sprite's source cell repeated over a grid of columns by rows. drawTiledNow first tests
 * whether a direct texel path applies. The cell must lie inside the texture, the position must be
 * whole pixels at scale 1, there must be no alpha or stencil test, and the tint must be white.
 * Anything else goes to drawEachTile, which hands each copy to drawSpriteNow. The direct path
 * clips the grid to the target's clip. For each destination row it builds one row of the cell,
 * starting at the right phase and repeated to the clipped width, then copies or alpha-blends it
 * in.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/render/blend_rows.h"
#include "platform/render/blit.h"
#include "platform/render/pixel.h"

namespace plat {

namespace {

// Keeps the value within int32_t before the cast, so a grid far off the target still gives valid
// edges for the intersection.
int32_t clampEdge(double v) { return static_cast<int32_t>(std::clamp(v, -1.0e8, 1.0e8)); }

// Every copy drawn on its own: the general case, and the meaning of the fast one.
void drawEachTile(const Target& t, const Texture& tex, const SpriteDraw& d, int columns, int rows, const RenderStates& rs) {
    // Kept in double so that c * w and r * h cannot overflow int for large grids.
    const double w = static_cast<double>(d.source.width()), h = static_cast<double>(d.source.height());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            SpriteDraw one = d;
            // Copy (c, r) sits whole cells from the origin, for example w = 16 and c = 3 gives d.x
            // + 48.
            one.x = static_cast<float>(static_cast<double>(d.x) + c * w);
            one.y = static_cast<float>(static_cast<double>(d.y) + r * h);
            drawSpriteNow(t, tex, one, rs);
        }
}

}  // namespace

void drawTiledNow(const Target& t, const Texture& tex, const SpriteDraw& d, int columns, int rows, const RenderStates& rs) {
    const Rect& s = d.source;
    const int64_t w = s.width(), h = s.height();
    // An empty grid or an empty cell draws nothing.
    if (columns <= 0 || rows <= 0 || w <= 0 || h <= 0) return;
    // The direct path reads texels by index, so the cell must lie wholly within the texture.
    const bool inside = s.left >= 0 && s.top >= 0 && s.right <= tex.width() && s.bottom <= tex.height();
    // Integer positions at scale 1 map each destination pixel to exactly one texel; the bound
    // keeps positions far below the clamp.
    const bool whole = d.scaleX == 1.0f && d.scaleY == 1.0f && d.x == std::floor(d.x) && d.y == std::floor(d.y) &&
                       std::fabs(d.x) < 1.0e7f && std::fabs(d.y) < 1.0e7f;
    // With a white tint only the alpha byte of the colour still changes the result.
    const bool plain = !rs.alphaTest && !rs.stencilTest && rs.colorWrite && (d.colour & 0x00FFFFFFu) == 0x00FFFFFFu;
    const uint32_t alpha = d.colour >> 24;
    // Texels replace the destination unchanged only at full alpha, with blending off or an opaque
    // texture.
    const bool copy = alpha == 255 && (!rs.alphaBlend || tex.opaque());
    // The direct path knows only a plain copy or an alpha blend; any other mix goes copy by copy.
    if (!inside || !whole || !plain || (!copy && !rs.alphaBlend)) {
        drawEachTile(t, tex, d, columns, rows, rs);
        return;
    }
    // The copies do not overlap, so each pixel of the area takes one texel of the cell, and a
    // destination row is the cell's row repeated.
    const auto x0 = static_cast<int64_t>(d.x), y0 = static_cast<int64_t>(d.y);
    // Example: x0 = -5, columns = 3, w = 16 gives [-5, 43), then a clip starting at 0 leaves [0,
    // 43).
    const Rect area = intersect({clampEdge(static_cast<double>(x0)), clampEdge(static_cast<double>(y0)),
                                 clampEdge(static_cast<double>(x0) + static_cast<double>(columns) * static_cast<double>(w)),
                                 clampEdge(static_cast<double>(y0) + static_cast<double>(rows) * static_cast<double>(h))},
                                t.clip);
    const auto n = static_cast<int>(area.width());
    if (n <= 0 || area.height() <= 0) return;
    // A texture of one colour needs no pattern: that colour, with its alpha modulated by alpha, is
    // blended over each row.
    if (!copy && tex.uniform()) {
        const uint32_t colour = pixel::withModulatedAlpha(tex.uniformColour(), alpha);
        for (int y = area.top; y < area.bottom; ++y) blendColourRow(t.row(y) + area.left, colour, n);
        return;
    }
    std::vector<uint32_t> pattern(static_cast<size_t>(n));
    // Column of the cell under area.left; the double modulo keeps it non-negative, for example x0
    // = -5, area.left = 0, w = 16 gives 5.
    const auto phase = static_cast<int>(((area.left - x0) % w + w) % w);
    const auto cell = static_cast<int>(w);
    for (int y = area.top; y < area.bottom; ++y) {
        // Cell row for y, for example y0 = 10, h = 8, y = 27 gives s.top + 1.
        const int64_t v = s.top + ((y - y0) % h + h) % h;
        const uint32_t* src = tex.texels() + static_cast<size_t>(v) * static_cast<size_t>(tex.width()) + static_cast<size_t>(s.left);
        // The cell's row from the phase of the area's left edge, then doubled up to the width.
        int filled = std::min(cell - phase, n);
        // For cell = 16 and phase = 5, this takes texels 5 to 15, 11 in all.
        std::memcpy(pattern.data(), src + phase, static_cast<size_t>(filled) * 4);
        if (filled < n) {
            // Then the cell's start up to the phase, so the pattern so far is exactly one cell
            // period.
            const int rest = std::min(phase, n - filled);
            std::memcpy(pattern.data() + filled, src, static_cast<size_t>(rest) * 4);
            filled += rest;
        }
        // The pattern repeats every cell width, so copying its first filled texels to position
        // filled extends it without overlap: 16, 32, then 43 for n = 43.
        while (filled < n) {
            const int more = std::min(filled, n - filled);
            std::memcpy(pattern.data() + filled, pattern.data(), static_cast<size_t>(more) * 4);
            filled += more;
        }
        uint32_t* dst = t.row(y) + area.left;
        if (copy)
            std::memcpy(dst, pattern.data(), static_cast<size_t>(n) * 4);
        else
            blendRow(dst, pattern.data(), n, alpha);
    }
}

}  // namespace plat
