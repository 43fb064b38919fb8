/*
 * Builds textures and keeps what is worked out from their texels: an opaque mark, a uniform mark,
 * per-row alpha spans and per-row alpha blocks. mutableTexels forgets all of these when it hands
 * out writable texels; the spans and blocks are rebuilt lazily and the marks by updateOpaque. A
 * process-wide list of watchers is told before texels are handed out for writing, and each handout
 * gets a fresh content id. makeTexture turns a decoded picture into a texture by replacing the
 * colour key and box-filtering sides that are not powers of two up to powers of two, then calls
 * updateOpaque, because writing the texels cleared both marks.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>

namespace plat {

// Sides clamp to at least 1 and texels start at 0, transparent black; both marks stay false until
// updateOpaque runs.
Texture::Texture(int width, int height, bool renderTarget)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      renderTarget_(renderTarget),
      texels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

namespace {
// Never destroyed: a device may outlive the other statics and stop watching at exit.
std::vector<TexelWriteWatcher*>& watchers() {
    static auto* list = new std::vector<TexelWriteWatcher*>;
    return *list;
}
}  // namespace

void watchTexelWrites(TexelWriteWatcher& watcher) { watchers().push_back(&watcher); }

// std::erase removes every registration of this watcher; a watcher that was never registered
// changes nothing.
void stopWatchingTexelWrites(TexelWriteWatcher& watcher) { std::erase(watchers(), &watcher); }

void Texture::tellWatchers() const {
    // A watcher may draw into a render target, which writes texels and tells the watchers
    // again: it is then drawing and holds nothing.
    for (TexelWriteWatcher* w : watchers()) w->beforeTexelsWritten(*this);
}

uint64_t Texture::nextContentId() {
    // Ids start at 1 and only their uniqueness matters, so a relaxed increment is enough even
    // across threads.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Texture::updateOpaque() {
    opaque_ = std::all_of(texels_.begin(), texels_.end(), [](uint32_t t) { return (t >> 24) == 0xFF; });
    // True when every texel equals the first one.
    uniform_ = !texels_.empty() && std::all_of(texels_.begin(), texels_.end(), [&](uint32_t t) { return t == texels_[0]; });
}

// Scans each row once, starting from empty spans (first at width, last at -1). Alpha-0 texels are
// passed over, any other texel extends the visible range, and a run of 0xFF texels replaces the
// solid run only if it is strictly longer, so ties keep the leftmost. Example alphas 0, FF, FF,
// 80, FF give visible 1 to 4 and solid 1 to 2.
void Texture::findAlphaSpans() const {
    alphaSpans_.resize(static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = texels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
        AlphaSpan span{width_, -1, width_, -1};
        for (int x = 0; x < width_;) {
            const uint32_t a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            span.firstVisible = std::min(span.firstVisible, x);
            span.lastVisible = x;
            if (a != 0xFF) {
                ++x;
                continue;
            }
            int end = x;
            while (end + 1 < width_ && (row[end + 1] >> 24) == 0xFF) ++end;
            if (end - x > span.lastSolid - span.firstSolid) span.firstSolid = x, span.lastSolid = end;
            span.lastVisible = end;
            x = end + 1;
        }
        alphaSpans_[static_cast<size_t>(y)] = span;
    }
}

// Moving the generation on marks every row unknown at once without touching alphaBlockRows_; only
// on wrap are the rows reset, since 0 also marks a row never worked out.
void Texture::forgetAlphaBlocks() {
    if (++generation_ == 0) {  // wrapped: no row may keep an old generation that matches
        std::fill(alphaBlockRows_.begin(), alphaBlockRows_.end(), 0u);
        generation_ = 1;
    }
}

void Texture::findAlphaBlocks(int row) const {
    const int perRow = blocksPerRow();
    // Sized once for all rows; the sides never change, so later calls reuse it.
    if (alphaBlocks_.empty()) alphaBlocks_.resize(static_cast<size_t>(height_) * static_cast<size_t>(perRow));
    const uint32_t* texels = texels_.data() + static_cast<size_t>(row) * static_cast<size_t>(width_);
    AlphaBlock* out = alphaBlocks_.data() + static_cast<size_t>(row) * static_cast<size_t>(perRow);
    for (int b = 0; b < perRow; ++b) {
        const int first = b * kAlphaBlock, last = std::min(first + kAlphaBlock, width_);
        // The OR of a block has alpha 0 only when every texel does, and the AND has alpha 0xFF
        // only when every texel does. Width 40 gives blocks of 16, 16 and 8.
        uint32_t any = 0, all = 0xFFFFFFFFu;
        for (int x = first; x < last; ++x) {
            any |= texels[x];
            all &= texels[x];
        }
        out[b] = (any >> 24) == 0 ? AlphaBlock::Clear : (all >> 24) == 0xFF ? AlphaBlock::Solid : AlphaBlock::Mixed;
    }
    alphaBlockRows_[static_cast<size_t>(row)] = generation_;
}

// Doubles from 1, so n of 1 or less gives 1 and 100 gives 128.
int nextPowerOfTwo(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

namespace {
// Each destination texel averages the source area it covers (a box filter), which keeps a
// stretch by a small factor close to the picture and needs no more than the picture itself.
struct Span {
    int first, last;        // source texels touched
    double firstW, lastW;   // their weights where only partly covered
};

std::vector<Span> spans(int from, int to) {
    std::vector<Span> out(static_cast<size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double a = i * step, b = (i + 1) * step;
        Span s;
        s.first = static_cast<int>(a);
        s.last = std::min(static_cast<int>(b - 1e-9), from - 1);
        s.firstW = s.first == s.last ? b - a : (s.first + 1) - a;
        s.lastW = s.first == s.last ? 0 : b - s.last;
        out[static_cast<size_t>(i)] = s;
    }
    return out;
}

// Inner texels count fully; when first equals last the first test wins, so the 0 stored in lastW
// is never used.
double weight(const Span& s, int k) {
    if (k == s.first) return s.firstW;
    if (k == s.last) return s.lastW;
    return 1.0;
}

void stretch(const std::vector<uint32_t>& src, int sw, int sh, uint32_t* dst, int dw, int dh) {
    const auto xs = spans(sw, dw), ys = spans(sh, dh);
    for (int y = 0; y < dh; ++y) {
        const Span& sy = ys[static_cast<size_t>(y)];
        for (int x = 0; x < dw; ++x) {
            const Span& sx = xs[static_cast<size_t>(x)];
            double acc[4] = {0, 0, 0, 0}, total = 0;
            for (int v = sy.first; v <= sy.last; ++v) {
                const double wy = weight(sy, v);
                for (int u = sx.first; u <= sx.last; ++u) {
                    const double w = wy * weight(sx, u);
                    const uint32_t p = src[static_cast<size_t>(v) * static_cast<size_t>(sw) + static_cast<size_t>(u)];
                    // Each byte, from blue up to alpha, is averaged on its own, without weighting
                    // colour by alpha.
                    for (int c = 0; c < 4; ++c) acc[c] += w * ((p >> (8 * c)) & 0xFF);
                    total += w;
                }
            }
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                // Dividing by the total weight normalises the sum, and adding 0.5 rounds to
                // nearest.
                const auto v = static_cast<uint32_t>(std::clamp(acc[c] / total + 0.5, 0.0, 255.0));
                out |= v << (8 * c);
            }
            dst[static_cast<size_t>(y) * static_cast<size_t>(dw) + static_cast<size_t>(x)] = out;
        }
    }
}
}  // namespace

std::unique_ptr<Texture> makeTexture(const Image& image, bool renderTarget) {
    // Rejects sizes that imageSizeAcceptable refuses and any pixel count that disagrees with the
    // sides.
    if (!imageSizeAcceptable(image.width, image.height) ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return nullptr;
    std::vector<uint32_t> keyed = image.pixels;
    for (uint32_t& p : keyed)
        if (p == kColourKey) p = 0;
    const int w = nextPowerOfTwo(image.width), h = nextPowerOfTwo(image.height);
    auto texture = std::make_unique<Texture>(w, h, renderTarget);
    uint32_t* out = texture->mutableTexels();
    if (w == image.width && h == image.height)
        std::copy(keyed.begin(), keyed.end(), out);
    else
        stretch(keyed, image.width, image.height, out, w, h);
    // Needed because mutableTexels cleared both marks.
    texture->updateOpaque();
    return texture;
}

}  // namespace plat
