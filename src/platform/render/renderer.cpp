/*
 * Keeps the state of a software renderer and turns a batch of queued sprite draws into pixel
 * writes. beginBatch snapshots the render states, drawSprite and drawSpriteTiled add to queue_
 * with the transform already applied, and endBatch runs drawQueue. drawQueue first finds large
 * opaque later draws (coversOf), so paintedOver can skip earlier draws they hide, then widens the
 * stencil's dirty rectangle before each draw that writes the stencil. target() builds the Target
 * every draw reads from stencilDirty_ and stencilOutside_ as they stand, so clearStencil and
 * markStencilDirty must keep every stencil byte outside the dirty rectangle equal to
 * stencilOutside_.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace plat {

// Sides below 1 become 1, so both buffers hold at least one element; the back buffer starts opaque
// black and the stencil starts at zero, the value stencilOutside_ starts at.
Renderer::Renderer(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      backBuffer_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0xFF000000u),
      stencil_(backBuffer_.size(), 0),
      viewport_{0, 0, width_, height_} {}

bool Renderer::beginScene() {
    if (inScene_) return false;
    inScene_ = true;
    return true;
}

bool Renderer::endScene() {
    if (!inScene_) return false;
    inScene_ = false;
    return true;
}

bool Renderer::beginBatch() {
    if (batchOpen_) return false;
    batchOpen_ = true;
    // endBatch restores this snapshot, so states changed inside the batch apply to its queued
    // draws when it ends but not after it.
    statesAtBegin_ = states_;
    return true;
}

namespace {

// A draw of at least this many pixels is looked at as one that may paint over earlier ones;
// smaller ones would cost more to test than they could save.
constexpr int64_t kCoverMinArea = 128 * 128;

int64_t area(const Rect& r) { return r.width() * r.height(); }
bool contains(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

}  // namespace

// Collects, in queue order, the draws that write every pixel of their rectangle whatever lies
// beneath: single and untiled, unscaled, fully opaque colour, placed on whole pixels, with the
// source inside the texture and at least kCoverMinArea pixels on screen. The rising index order is
// what paintedOver's reverse walk relies on.
std::vector<Renderer::Cover> Renderer::coversOf(const Target& t) const {
    std::vector<Cover> covers;
    // The states of the whole batch must write every pixel a draw covers, from its texel
    // alone; into a render target a later draw may read what an earlier one drew.
    if (renderTarget_ || states_.stencilTest || states_.alphaTest || !states_.colorWrite) return covers;
    for (size_t i = 0; i < queue_.size(); ++i) {
        const Queued& q = queue_[i];
        const SpriteDraw& d = q.draw;
        const Texture& tex = *q.texture;
        if (q.columns != 1 || q.rows != 1 || d.scaleX != 1.0f || d.scaleY != 1.0f || (d.colour >> 24) != 0xFF) continue;
        if (area(d.source) < kCoverMinArea) continue;  // at 1:1 it covers no more than its source
        // Whole-pixel positions keep texel columns aligned with pixels, as paintedOver's integer
        // offsets assume; the 1e8 limit keeps its later int cast in range.
        if (d.x != std::floor(d.x) || d.y != std::floor(d.y) || std::fabs(d.x) >= 1.0e8f || std::fabs(d.y) >= 1.0e8f) continue;
        const Rect& s = d.source;
        if (s.left < 0 || s.top < 0 || s.right > tex.width() || s.bottom > tex.height()) continue;
        // Texels that change from frame to frame would have their alpha worked out anew each time.
        const bool whole = !states_.alphaBlend || tex.opaque();
        if (!whole && tex.isRenderTarget()) continue;
        const Rect px = spriteCover(t, d);
        if (area(px) < kCoverMinArea) continue;
        covers.push_back({i, px, whole});
    }
    return covers;
}

bool Renderer::paintedOver(size_t index, const Rect& area, const std::vector<Cover>& covers) const {
    // covers is in rising index order, so walking it backwards meets later draws first and stops
    // at the first cover not after index; a draw never counts as covering itself.
    for (auto c = covers.rbegin(); c != covers.rend() && c->index > index; ++c) {
        if (!contains(c->pixels, area)) continue;
        if (c->whole) return true;
        // Every texel under the area solid: within each row's longest run of alpha 0xFF.
        const Queued& q = queue_[c->index];
        const auto x0 = static_cast<int>(q.draw.x), y0 = static_cast<int>(q.draw.y);
        // Maps the area's pixel columns back to texel columns: a draw at x 100 with source.left 0
        // and area columns 120 to 149 gives texels 20 to 49.
        const int first = q.draw.source.left + (area.left - x0), last = q.draw.source.left + (area.right - 1 - x0);
        bool solid = true;
        for (int y = area.top; y < area.bottom && solid; ++y) {
            const Texture::AlphaSpan& span = q.texture->alphaSpan(q.draw.source.top + (y - y0));
            // If any row's longest solid run misses one of those columns, part of the area may
            // still show the earlier draw.
            solid = span.firstSolid <= first && last <= span.lastSolid;
        }
        if (solid) return true;
    }
    return false;
}

bool Renderer::endBatch() {
    if (!batchOpen_) return false;
    // With drawing off the queue is dropped without drawing; clearing and restoring states happen
    // either way, so the bookkeeping matches a drawn frame.
    if (drawing_) drawQueue();
    queue_.clear();
    keepAlive_.clear();
    batchOpen_ = false;
    states_ = statesAtBegin_;
    return true;
}

void Renderer::drawQueue() {
    Target t = target();
    // Only a stencil test whose pass or fail operation changes bytes can write the stencil.
    const bool writesStencil =
        states_.stencilTest && (states_.stencilPass != StencilOp::Keep || states_.stencilFail != StencilOp::Keep);
    // Draws that a later one paints over wholly leave nothing behind: they are skipped.
    const std::vector<Cover> covers = coversOf(t);
    for (size_t i = 0; i < queue_.size(); ++i) {
        const Queued& q = queue_[i];
        // coversOf returns nothing under a stencil test, so a skipped draw never needs its stencil
        // area marked.
        if (!covers.empty() && paintedOver(i, spriteCover(t, q.draw, q.columns, q.rows), covers)) continue;
        if (writesStencil) {
            // The dirty rectangle grows before the draw and is copied into t, so this draw and
            // later ones read the widened area instead of assuming stencilOutside_ there.
            markStencilDirty(spriteCover(t, q.draw, q.columns, q.rows));
            t.stencilDirty = stencilDirty_;
        }
        if (q.columns == 1 && q.rows == 1)
            drawSpriteNow(t, *q.texture, q.draw, states_);
        else
            drawTiledNow(t, *q.texture, q.draw, q.columns, q.rows, states_);
    }
}

bool Renderer::drawSprite(const std::shared_ptr<Texture>& texture, const Rect& source, float x, float y, uint32_t colour) {
    if (!batchOpen_ || !texture) return false;
    SpriteDraw d;
    d.source = source;
    // The transform is applied at queue time: scale 2 and translation 10 put x 5 at 20, and the
    // scale is kept for the draw itself.
    d.x = x * transform_.scaleX + transform_.translateX;
    d.y = y * transform_.scaleY + transform_.translateY;
    d.scaleX = transform_.scaleX;
    d.scaleY = transform_.scaleY;
    d.colour = colour;
    // Only consecutive draws from one texture share an entry; alternating textures add one entry
    // per switch.
    if (keepAlive_.empty() || keepAlive_.back() != texture) keepAlive_.push_back(texture);
    // The raw pointer stays valid because keepAlive_ holds a reference until the queue is cleared.
    queue_.push_back({texture.get(), d});
    return true;
}

bool Renderer::drawSpriteTiled(const std::shared_ptr<Texture>& texture, const Rect& source, float x, float y, int columns,
                               int rows, uint32_t colour) {
    if (!batchOpen_ || !texture) return false;
    // A zero or negative count queues nothing yet still succeeds.
    if (columns <= 0 || rows <= 0) return true;
    const float w = static_cast<float>(source.width()), h = static_cast<float>(source.height());
    if (!transform_.isIdentity()) {
        // Each copy goes through the transform as its own call would.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) drawSprite(texture, source, x + static_cast<float>(c) * w, y + static_cast<float>(r) * h, colour);
        return true;
    }
    // With no transform one entry stands for the whole grid, which drawQueue hands to
    // drawTiledNow.
    if (!drawSprite(texture, source, x, y, colour)) return false;
    queue_.back().columns = columns;
    queue_.back().rows = rows;
    return true;
}

void Renderer::clearStencil(uint8_t value) {
    // With drawing off neither the bytes nor stencilOutside_ nor the dirty rectangle change.
    if (!drawing_) return;
    // Outside the dirty rectangle every byte already holds stencilOutside_.
    if (value != stencilOutside_) {
        std::fill(stencil_.begin(), stencil_.end(), value);
    } else {
        // Only the dirty rows need refilling: with outside value 0, dirty rectangle {10,10,20,20}
        // and value 0, ten rows of ten bytes are written.
        for (int32_t y = stencilDirty_.top; y < stencilDirty_.bottom; ++y)
            std::fill_n(stencil_.begin() + static_cast<std::ptrdiff_t>(index(stencilDirty_.left, y)),
                        static_cast<size_t>(stencilDirty_.width()), value);
    }
    stencilOutside_ = value;
    // After the clear every byte equals stencilOutside_, so the dirty rectangle is reset.
    stencilDirty_ = {};
}

void Renderer::markStencilDirty(const Rect& area) {
    // Clipped to the stencil, which always has the back-buffer size; an area wholly outside leaves
    // the rectangle as it was.
    const Rect inside = intersect(area, Rect{0, 0, width_, height_});
    if (inside.width() <= 0 || inside.height() <= 0) return;
    // An empty rectangle is replaced, not merged, so its coordinates cannot stretch the union.
    if (stencilDirty_.width() <= 0 || stencilDirty_.height() <= 0) {
        stencilDirty_ = inside;
        return;
    }
    // The union is a bounding box and may take in bytes that still hold stencilOutside_; those are
    // then read although they did not need to be.
    stencilDirty_ = {std::min(stencilDirty_.left, inside.left), std::min(stencilDirty_.top, inside.top),
                     std::max(stencilDirty_.right, inside.right), std::max(stencilDirty_.bottom, inside.bottom)};
}

bool Renderer::setRenderTarget(std::shared_ptr<Texture> texture) {
    // Null is accepted and returns drawing to the back buffer.
    if (texture && !texture->isRenderTarget()) return false;
    renderTarget_ = std::move(texture);
    viewport_ = {0, 0, targetWidth(), targetHeight()};
    return true;
}

// intersect never yields negative sides, so a viewport wholly outside the target becomes
// zero-sized.
void Renderer::setViewport(const Rect& viewport) { viewport_ = intersect(viewport, Rect{0, 0, targetWidth(), targetHeight()}); }

// Closes the batch without drawing and without restoring statesAtBegin_; the stencil and the
// drawing flag stay as they are.
void Renderer::restoreControls(const Controls& c) {
    inScene_ = c.inScene;
    batchOpen_ = false;
    queue_.clear();
    keepAlive_.clear();
    states_ = c.states;
    transform_ = c.transform;
    renderTarget_ = c.renderTarget;
    viewport_ = c.viewport;
}

Target Renderer::target() {
    Target t;
    if (renderTarget_) {
        t.pixels = renderTarget_->mutableTexels();
        t.width = renderTarget_->width();
        t.height = renderTarget_->height();
    } else {
        t.pixels = backBuffer_.data();
        t.width = width_;
        t.height = height_;
    }
    // The stencil stays the back-buffer-sized one even for a render target; Target::stencilAt
    // returns null where a larger target reaches past it.
    t.stencil = stencil_.data();
    t.stencilWidth = width_;
    t.stencilHeight = height_;
    t.stencilDirty = stencilDirty_;
    t.stencilOutside = stencilOutside_;
    t.clip = viewport_;
    return t;
}

}  // namespace plat
