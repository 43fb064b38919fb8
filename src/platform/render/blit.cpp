#include "platform/render/blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/render/alpha_pass_runs.h"
#include "platform/render/blend_rows.h"
#include "platform/render/pixel.h"

namespace plat {

namespace {

int clampInt(int64_t v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : static_cast<int>(v)); }

// Up to this width a blend reads every texel: for so few, finding the clear and solid blocks
// of each row costs more than it saves.
constexpr int64_t kSmallDrawWidth = 64;

// 1:1 at whole pixels with the source wholly inside the texture and plain states: rows are
// copied or blended directly.
bool tryFastRows(const Target& t, const Texture& tex, const SpriteDraw& d, const RenderStates& rs, int x0, int y0,
                 const Rect& px) {
    if (rs.alphaTest || rs.stencilTest || !rs.colorWrite) return false;
    const bool white = (d.colour & 0x00FFFFFFu) == 0x00FFFFFFu;
    if (!white) return false;
    const uint32_t alpha = d.colour >> 24;
    const bool copy = alpha == 255 && (!rs.alphaBlend || tex.opaque());
    if (!copy && !rs.alphaBlend) return false;
    const auto n = static_cast<size_t>(px.width());
    if (!copy && tex.uniform()) {
        const uint32_t colour = pixel::withModulatedAlpha(tex.uniformColour(), alpha);
        for (int y = px.top; y < px.bottom; ++y) blendColourRow(t.row(y) + px.left, colour, static_cast<int>(n));
        return true;
    }
    // A texture drawn into itself changes under its own alpha blocks: blended texel by texel.
    const bool byBlocks = tex.texels() != t.pixels;
    const int from = d.source.left + (px.left - x0);
    if (!copy && byBlocks && px.width() <= kSmallDrawWidth) {
        const auto pitch = static_cast<size_t>(tex.width());
        const uint32_t* src = tex.texels() + static_cast<size_t>(d.source.top + (px.top - y0)) * pitch + static_cast<size_t>(from);
        blendRect(t.row(px.top) + px.left, static_cast<size_t>(t.width), src, pitch, static_cast<int>(n), static_cast<int>(px.height()),
                  alpha);
        return true;
    }
    for (int y = px.top; y < px.bottom; ++y) {
        const int row = d.source.top + (y - y0);
        const uint32_t* src = tex.texels() + static_cast<size_t>(row) * static_cast<size_t>(tex.width()) + static_cast<size_t>(from);
        uint32_t* dst = t.row(y) + px.left;
        if (copy)
            std::memcpy(dst, src, n * 4);
        else if (byBlocks)
            blendTexelRow(dst, tex, row, from, static_cast<int>(n), alpha);
        else
            blendRow(dst, src, static_cast<int>(n), alpha);
    }
    return true;
}

// 1:1 stencil-tested draws that keep the stencil as it is (the map's shade outside its search
// ranges): each run of pixels that pass is copied or blended as tryFastRows does a whole row.
bool tryStencilRuns(const Target& t, const Texture& tex, const SpriteDraw& d, const RenderStates& rs, int x0, int y0,
                    const Rect& px) {
    if (!rs.stencilTest || rs.alphaTest || !rs.colorWrite || !t.stencil) return false;
    if (rs.stencilPass != StencilOp::Keep || rs.stencilFail != StencilOp::Keep) return false;
    if ((d.colour & 0x00FFFFFFu) != 0x00FFFFFFu) return false;
    const uint32_t alpha = d.colour >> 24;
    const bool copy = alpha == 255 && (!rs.alphaBlend || tex.opaque());
    if (!copy && !rs.alphaBlend) return false;
    const uint32_t ref = rs.stencilRef & rs.stencilMask;
    bool passes[256];
    for (uint32_t v = 0; v < 256; ++v) passes[v] = compare(rs.stencilFunc, ref, v & rs.stencilMask);
    const bool oneColour = !copy && tex.uniform();
    const uint32_t colour = oneColour ? pixel::withModulatedAlpha(tex.uniformColour(), alpha) : 0;
    for (int y = px.top; y < px.bottom; ++y) {
        const uint32_t* src = tex.texels() + static_cast<size_t>(d.source.top + (y - y0)) * static_cast<size_t>(tex.width()) +
                              static_cast<size_t>(d.source.left - x0);
        uint32_t* dst = t.row(y);
        auto paint = [&](int from, int to) {
            if (from >= to) return;
            if (copy)
                std::memcpy(dst + from, src + from, static_cast<size_t>(to - from) * 4);
            else if (oneColour)
                blendColourRow(dst + from, colour, to - from);
            else
                blendRow(dst + from, src + from, to - from, alpha);
        };
        // Where the stencil does not reach, every pixel passes; outside its dirty rectangle
        // every byte is known.
        const int stencilRight = y < t.stencilHeight ? std::clamp(t.stencilWidth, px.left, px.right) : px.left;
        const uint8_t* stencil = t.stencil + static_cast<size_t>(y) * static_cast<size_t>(t.stencilWidth);
        const bool dirtyRow = y >= t.stencilDirty.top && y < t.stencilDirty.bottom;
        const int dirtyLeft = dirtyRow ? std::clamp(t.stencilDirty.left, px.left, stencilRight) : stencilRight;
        const int dirtyRight = dirtyRow ? std::clamp(t.stencilDirty.right, dirtyLeft, stencilRight) : stencilRight;
        const bool outsidePasses = passes[t.stencilOutside];
        if (outsidePasses) paint(px.left, dirtyLeft);
        int x = dirtyLeft;
        while (x < dirtyRight) {
            const bool pass = passes[stencil[x]];
            // Runs of one stencil value, the usual case, are crossed 32 or 8 bytes at a time.
            uint64_t same = 0x0101010101010101ull * stencil[x];
            int end = x + 1;
            while (end < dirtyRight) {
                if (end + 32 <= dirtyRight) {
                    uint64_t words[4];
                    std::memcpy(words, stencil + end, 32);
                    if (((words[0] ^ same) | (words[1] ^ same) | (words[2] ^ same) | (words[3] ^ same)) == 0) {
                        end += 32;
                        continue;
                    }
                }
                if (end + 8 <= dirtyRight) {
                    uint64_t word = 0;
                    std::memcpy(&word, stencil + end, 8);
                    if (word == same) {
                        end += 8;
                        continue;
                    }
                    // The first byte of another value: the lowest differing bits in memory order.
                    const uint64_t diff = word ^ same;
                    end += (std::endian::native == std::endian::little ? __builtin_ctzll(diff) : __builtin_clzll(diff)) / 8;
                }
                if (passes[stencil[end]] != pass) break;
                same = 0x0101010101010101ull * stencil[end];
                ++end;
            }
            if (pass) paint(x, end);
            x = end;
        }
        if (outsidePasses) paint(dirtyRight, stencilRight);
        paint(stencilRight, px.right);
    }
    return true;
}

void drawExact(const Target& t, const Texture& tex, const SpriteDraw& d, const RenderStates& rs, int x0, int y0,
               const Rect& px) {
    const Rect& s = d.source;
    const bool inside = s.left >= 0 && s.top >= 0 && s.right <= tex.width() && s.bottom <= tex.height();
    if (inside && tryFastRows(t, tex, d, rs, x0, y0, px)) return;
    if (inside && tryStencilRuns(t, tex, d, rs, x0, y0, px)) return;
    if (inside) {  // stencil, alpha-test and colour-write passes: no clamping needed
        for (int y = px.top; y < px.bottom; ++y) {
            const uint32_t* src = tex.texels() + static_cast<size_t>(s.top + (y - y0)) * static_cast<size_t>(tex.width()) +
                                  static_cast<size_t>(s.left + (px.left - x0));
            for (int x = px.left; x < px.right; ++x)
                pixel::writeSpritePixel(t, x, y, pixel::modulate(src[x - px.left], d.colour), rs);
        }
        return;
    }
    const int maxX = tex.width() - 1, maxY = tex.height() - 1;
    for (int y = px.top; y < px.bottom; ++y) {
        const int v = clampInt(static_cast<int64_t>(s.top) + (y - y0), 0, maxY);
        for (int x = px.left; x < px.right; ++x) {
            const int u = clampInt(static_cast<int64_t>(s.left) + (x - x0), 0, maxX);
            pixel::writeSpritePixel(t, x, y, pixel::modulate(tex.texel(u, v), d.colour), rs);
        }
    }
}

// The two texel columns a destination column samples and the weight of the second.
struct Column {
    int a, b;
    uint32_t f;
};

// The two texel rows a destination row samples and the weight of the second.
struct SampledRows {
    int a, b;
    uint32_t f;
};
// What every row of one draw shares, worked out once per draw.
struct RowSampler {
    const SpriteDraw& d;
    const int maxY;
    const double stepV;
    RowSampler(const Texture& tex, const SpriteDraw& draw) : d(draw), maxY(tex.height() - 1), stepV(1.0 / draw.scaleY) {}
    SampledRows operator()(int y) const {
        const double v = std::clamp(d.source.top + (y + 0.5 - d.y) * stepV - 0.5, -1.0e9, 1.0e9);
        const double vf = std::floor(v);
        const auto v0 = static_cast<int64_t>(vf);
        return {clampInt(v0, 0, maxY), clampInt(v0 + 1, 0, maxY), static_cast<uint32_t>((v - vf) * 256.0)};
    }
};

const uint32_t* texelRow(const Texture& tex, int row) { return tex.texels() + static_cast<size_t>(row) * static_cast<size_t>(tex.width()); }

// A scaled pass that writes only the stencil (colour writes off) needs only the texels'
// alpha: the alpha lane of pixel::lerp, worked out alone, then the alpha and stencil tests
// of writeSpritePixel. Where the alpha test turns away alpha 0, a row is worked out only
// between its texels with any alpha, and the columns that sample solid texels alone (alpha
// 0xFF to the last bit) take the stencil operation without sampling.
void drawBilinearStencilOnly(const Target& t, const Texture& tex, const SpriteDraw& d, const RenderStates& rs,
                             const Rect& px, const std::vector<Column>& columns) {
    if (!t.stencil) return;
    const uint32_t colourAlpha = d.colour >> 24;
    const bool white = d.colour == 0xFFFFFFFFu;
    auto alphaLerp = [](uint32_t a, uint32_t b, uint32_t f) { return ((a >> 24) * (256 - f) + (b >> 24) * f + 0x80u) >> 8; };
    auto passesAlphaTest = [&](uint32_t alpha) { return !rs.alphaTest || compare(rs.alphaFunc, alpha, rs.alphaRef); };
    const bool clearSkipped = !passesAlphaTest(0);
    const uint32_t solidAlpha = white ? 0xFFu : pixel::mul255(0xFFu, colourAlpha);
    const bool solidPasses = passesAlphaTest(solidAlpha);
    const uint8_t ref = rs.stencilRef;
    auto stencilOp = [&](uint8_t& s) { pixel::stencilStep(rs, s); };
    const int right = std::min(px.right, t.stencilWidth);
    if (right <= px.left) return;
    // A pass that can only write `ref` leaves a byte already holding it as it is: such bytes
    // need no sample.
    const bool onlyWritesRef = rs.stencilFunc == CompareFunc::Always && rs.stencilPass == StencilOp::Replace;
    // Columns only move right: for every texel column v, the first destination column that
    // samples v or beyond as its first (`firstA`) or its second texel (`firstB`), worked out
    // once, so that each row finds its edges by look-up.
    const int texWidth = tex.width();
    std::vector<int> firstA(static_cast<size_t>(texWidth) + 1), firstB(firstA.size());
    for (int v = 0, ja = 0, jb = 0, count = right - px.left; v <= texWidth; ++v) {
        while (ja < count && columns[static_cast<size_t>(ja)].a < v) ++ja;
        while (jb < count && columns[static_cast<size_t>(jb)].b < v) ++jb;
        firstA[static_cast<size_t>(v)] = px.left + ja;
        firstB[static_cast<size_t>(v)] = px.left + jb;
    }
    auto firstAtLeast = [&](const std::vector<int>& first, int v) { return first[static_cast<size_t>(std::clamp(v, 0, texWidth))]; };
    const RowSampler sampledRows(tex, d);
    for (int y = px.top; y < px.bottom && y < t.stencilHeight; ++y) {
        // Named fields, not a structured binding: the lambdas below use them.
        uint8_t* stencil = t.stencil + static_cast<size_t>(y) * static_cast<size_t>(t.stencilWidth);
        const SampledRows rows = sampledRows(y);
        const int a = rows.a, b = rows.b;
        const uint32_t fv = rows.f;
        const uint32_t* rowA = texelRow(tex, a);
        const uint32_t* rowB = texelRow(tex, b);
        auto sampled = [&](int from, int to) {
            for (int x = from; x < to; ++x) {
                if (onlyWritesRef && stencil[x] == ref) continue;
                const Column& c = columns[static_cast<size_t>(x - px.left)];
                const uint32_t top = alphaLerp(rowA[c.a], rowA[c.b], c.f), bottom = alphaLerp(rowB[c.a], rowB[c.b], c.f);
                uint32_t alpha = ((top * (256 - fv) + bottom * fv + 0x80u) >> 8) & 0xFFu;
                if (!white) alpha = pixel::mul255(alpha, colourAlpha);
                if (passesAlphaTest(alpha)) stencilOp(stencil[x]);
            }
        };
        if (!clearSkipped) {
            sampled(px.left, right);
            continue;
        }
        const Texture::AlphaSpan& spanA = tex.alphaSpan(a);
        const Texture::AlphaSpan& spanB = tex.alphaSpan(b);
        const int visibleFirst = std::min(spanA.firstVisible, spanB.firstVisible);
        const int visibleLast = std::max(spanA.lastVisible, spanB.lastVisible);
        if (visibleFirst > visibleLast) continue;
        const int begin = firstAtLeast(firstB, visibleFirst);
        const int end = firstAtLeast(firstA, visibleLast + 1);
        const int solidFirst = std::max(spanA.firstSolid, spanB.firstSolid);
        const int solidLast = std::min(spanA.lastSolid, spanB.lastSolid);
        int solidBegin = end, solidEnd = end;
        if (solidFirst <= solidLast) {
            solidBegin = std::clamp(firstAtLeast(firstA, solidFirst), begin, end);
            solidEnd = std::clamp(firstAtLeast(firstB, solidLast + 1), solidBegin, end);
        }
        sampled(begin, solidBegin);
        if (solidPasses) {
            if (rs.stencilFunc == CompareFunc::Always && rs.stencilPass == StencilOp::Replace)
                std::memset(stencil + solidBegin, ref, static_cast<size_t>(solidEnd - solidBegin));
            else
                for (int x = solidBegin; x < solidEnd; ++x) stencilOp(stencil[x]);
        }
        sampled(solidEnd, end);
    }
}

// Every row of a draw samples the same columns: worked out once per draw.
std::vector<Column> sampledColumns(const Texture& tex, const SpriteDraw& d, const Rect& px) {
    const int maxX = tex.width() - 1;
    const double stepU = 1.0 / d.scaleX;
    std::vector<Column> columns(static_cast<size_t>(px.width()));
    for (int x = px.left; x < px.right; ++x) {
        const double u = std::clamp(d.source.left + (x + 0.5 - d.x) * stepU - 0.5, -1.0e9, 1.0e9);
        const double uf = std::floor(u);
        const auto u0 = static_cast<int64_t>(uf);
        columns[static_cast<size_t>(x - px.left)] = {clampInt(u0, 0, maxX), clampInt(u0 + 1, 0, maxX),
                                                     static_cast<uint32_t>((u - uf) * 256.0)};
    }
    return columns;
}

// The pixels of `cover` where a draw at (0, 0) passes the alpha test, worked out by the
// stencil-only pass itself in a plane of bands of rows.
AlphaPassRuns findAlphaPassRuns(const Texture& tex, const SpriteDraw& local, const RenderStates& rs, const Rect& cover) {
    const int w = static_cast<int>(cover.right), h = static_cast<int>(cover.bottom);
    constexpr int kBand = 64;
    // Kept all zero between uses: fresh pages for every set cost more than the set itself.
    thread_local std::vector<uint8_t> bytes;
    if (bytes.size() < static_cast<size_t>(w) * kBand) bytes.resize(static_cast<size_t>(w) * kBand);
    Target plane;
    plane.stencil = bytes.data();
    plane.stencilWidth = w;
    plane.clip = cover;
    RenderStates marking = rs;
    marking.stencilFunc = CompareFunc::Always;
    marking.stencilPass = StencilOp::Replace;
    marking.stencilRef = 1;
    const std::vector<Column> columns = sampledColumns(tex, local, {0, 0, w, 1});
    AlphaPassRuns found;
    found.width = w;
    try {
        for (int top = 0; top < h; top += kBand) {
            // A whole shift of the draw: each row of the band samples what row top + y does.
            SpriteDraw band = local;
            band.y = static_cast<float>(-top);
            plane.stencilHeight = std::min(kBand, h - top);
            drawBilinearStencilOnly(plane, tex, band, marking, {0, 0, w, plane.stencilHeight}, columns);
            const size_t first = found.rowStart.size() - 1;
            found.addRows(bytes.data(), plane.stencilHeight, 1);
            // The runs are every byte the pass wrote.
            for (int y = 0; y < plane.stencilHeight; ++y)
                for (uint32_t i = found.rowStart[first + static_cast<size_t>(y)]; i < found.rowStart[first + static_cast<size_t>(y) + 1]; ++i)
                    std::memset(bytes.data() + static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(found.runs[i].from), 0,
                                static_cast<size_t>(found.runs[i].to - found.runs[i].from));
            if (found.runs.size() > AlphaPassRuns::kMaxRuns) {
                AlphaPassRuns mark;
                mark.tooFine = true;
                return mark;
            }
        }
    } catch (...) {
        std::fill(bytes.begin(), bytes.end(), uint8_t{0});
        throw;
    }
    return found;
}

// A stencil-only draw at a whole-pixel position: which of its pixels pass the alpha test
// depends only on where they lie within the draw, so that set is worked out once, unclipped,
// and kept; each draw then takes the stencil operation over its runs.
bool tryStencilOnlyRuns(const Target& t, const Texture& tex, const SpriteDraw& d, const RenderStates& rs, const Rect& px) {
    // Below 2^24 a whole float is exact, and so is every pixel's offset from it: each pixel
    // samples what the same pixel of the plane samples.
    constexpr float kLimit = 16777216.0f;
    if (!(std::fabs(d.x) < kLimit && std::fabs(d.y) < kLimit) || d.x != std::floor(d.x) || d.y != std::floor(d.y))
        return false;
    constexpr int kMaxSide = 2048;
    SpriteDraw local = d;
    local.x = local.y = 0;
    Target unclipped;
    unclipped.clip = {0, 0, kMaxSide, kMaxSide};
    const Rect cover = spriteCover(unclipped, local);
    const int x0 = static_cast<int>(d.x), y0 = static_cast<int>(d.y);
    if (cover.width() <= 0 || px.left - x0 < cover.left || px.top - y0 < cover.top || px.right - x0 > cover.right ||
        px.bottom - y0 > cover.bottom)
        return false;
    AlphaPassKey key{tex.contentId(), d.source.left, d.source.top, d.source.right, d.source.bottom, d.scaleX, d.scaleY, d.colour,
                     rs.alphaTest, rs.alphaTest ? rs.alphaFunc : CompareFunc::Always, rs.alphaTest ? rs.alphaRef : uint8_t{0}};
    thread_local AlphaPassCache cache;
    const AlphaPassRuns* runs = cache.find(key);
    if (!runs) runs = &cache.insert(key, findAlphaPassRuns(tex, local, rs, cover));
    if (runs->tooFine) return false;
    const uint8_t ref = rs.stencilRef;
    const bool replaces = rs.stencilFunc == CompareFunc::Always && rs.stencilPass == StencilOp::Replace;
    const int right = std::min(px.right, t.stencilWidth);
    for (int y = px.top; y < px.bottom && y < t.stencilHeight; ++y) {
        uint8_t* stencil = t.stencil + static_cast<size_t>(y) * static_cast<size_t>(t.stencilWidth);
        const auto row = static_cast<size_t>(y - y0);
        for (uint32_t i = runs->rowStart[row]; i < runs->rowStart[row + 1]; ++i) {
            const int from = std::max(runs->runs[i].from + x0, px.left), to = std::min(runs->runs[i].to + x0, right);
            if (from >= to) continue;
            if (replaces) {
                std::memset(stencil + from, ref, static_cast<size_t>(to - from));
                continue;
            }
            for (int x = from; x < to; ++x) pixel::stencilStep(rs, stencil[x]);
        }
    }
    return true;
}

void drawBilinear(const Target& t, const Texture& tex, const SpriteDraw& d, const RenderStates& rs, const Rect& px) {
    if (!rs.colorWrite && rs.stencilTest) {
        if (t.stencil && !tryStencilOnlyRuns(t, tex, d, rs, px))
            drawBilinearStencilOnly(t, tex, d, rs, px, sampledColumns(tex, d, px));
        return;
    }
    const std::vector<Column> columns = sampledColumns(tex, d, px);
    const bool plainBlend = rs.alphaBlend && !rs.alphaTest && !rs.stencilTest && rs.colorWrite;
    const RowSampler sampledRows(tex, d);
    for (int y = px.top; y < px.bottom; ++y) {
        const auto [a, b, fv] = sampledRows(y);
        const uint32_t* rowA = texelRow(tex, a);
        const uint32_t* rowB = texelRow(tex, b);
        uint32_t* out = t.row(y);
        for (int x = px.left; x < px.right; ++x) {
            const Column& c = columns[static_cast<size_t>(x - px.left)];
            const uint32_t texel = pixel::lerp(pixel::lerp(rowA[c.a], rowA[c.b], c.f), pixel::lerp(rowB[c.a], rowB[c.b], c.f), fv);
            const uint32_t src = pixel::modulate(texel, d.colour);
            if (plainBlend)
                out[x] = pixel::blend(src, out[x]);
            else
                pixel::writeSpritePixel(t, x, y, src, rs);
        }
    }
}

// First pixel whose centre is at or past the edge.
int firstCentreAtOrAfter(double edge) { return static_cast<int>(std::ceil(edge - 0.5)); }

}  // namespace

Rect spriteCover(const Target& t, const SpriteDraw& d, int columns, int rows) {
    const int64_t w = d.source.width(), h = d.source.height();
    if (w <= 0 || h <= 0 || columns <= 0 || rows <= 0 || !(d.scaleX > 0) || !(d.scaleY > 0) || !std::isfinite(d.x) ||
        !std::isfinite(d.y))
        return {};
    constexpr int64_t kFar = 100000000;  // edges are clamped to +-kFar before they become pixels
    if (d.scaleX == 1.0f && d.scaleY == 1.0f && columns == 1 && rows == 1 && std::fabs(d.x) < kFar && std::fabs(d.y) < kFar) {
        // At whole pixels, the usual case, each edge is its own first pixel: what the general
        // path below works out, without its floating point.
        const auto x = static_cast<int32_t>(d.x), y = static_cast<int32_t>(d.y);
        if (static_cast<float>(x) == d.x && static_cast<float>(y) == d.y) {
            auto edge = [&](int64_t e) { return static_cast<int32_t>(std::min(e, kFar)); };
            const Rect px = intersect({x, y, edge(x + w), edge(y + h)}, t.clip);
            return px.width() > 0 && px.height() > 0 ? px : Rect{};
        }
    }
    const double x1 = d.x + static_cast<double>(w) * columns * d.scaleX, y1 = d.y + static_cast<double>(h) * rows * d.scaleY;
    // Clamp before converting, so that absurd positions cannot overflow an int.
    auto toPixel = [](double edge) { return firstCentreAtOrAfter(std::clamp(edge, -1.0e8, 1.0e8)); };
    const Rect px = intersect({toPixel(d.x), toPixel(d.y), toPixel(x1), toPixel(y1)}, t.clip);
    return px.width() > 0 && px.height() > 0 ? px : Rect{};
}

void drawSpriteNow(const Target& t, const Texture& tex, const SpriteDraw& d, const RenderStates& rs) {
    const Rect px = spriteCover(t, d);
    if (px.width() <= 0 || px.height() <= 0) return;
    // Below 1e8 a float is a whole number exactly when it survives the trip through an int.
    const bool near = std::fabs(d.x) < 1.0e8f && std::fabs(d.y) < 1.0e8f;
    const int x0 = near ? static_cast<int>(d.x) : 0, y0 = near ? static_cast<int>(d.y) : 0;
    const bool whole = near && static_cast<float>(x0) == d.x && static_cast<float>(y0) == d.y;
    if (d.scaleX == 1.0f && d.scaleY == 1.0f && whole)
        drawExact(t, tex, d, rs, x0, y0, px);
    else
        drawBilinear(t, tex, d, rs, px);
}

}  // namespace plat
