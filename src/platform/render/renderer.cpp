#include "platform/render/renderer.h"

#include <algorithm>

namespace plat {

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
    statesAtBegin_ = states_;
    return true;
}

bool Renderer::endBatch() {
    if (!batchOpen_) return false;
    Target t = target();
    const bool writesStencil =
        states_.stencilTest && (states_.stencilPass != StencilOp::Keep || states_.stencilFail != StencilOp::Keep);
    for (const Queued& q : queue_) {
        if (writesStencil) {
            markStencilDirty(spriteCover(t, q.draw, q.columns, q.rows));
            t.stencilDirty = stencilDirty_;
        }
        if (q.columns == 1 && q.rows == 1)
            drawSpriteNow(t, *q.texture, q.draw, states_);
        else
            drawTiledNow(t, *q.texture, q.draw, q.columns, q.rows, states_);
    }
    queue_.clear();
    keepAlive_.clear();
    batchOpen_ = false;
    states_ = statesAtBegin_;
    return true;
}

bool Renderer::drawSprite(const std::shared_ptr<Texture>& texture, const Rect& source, float x, float y, uint32_t colour) {
    if (!batchOpen_ || !texture) return false;
    SpriteDraw d;
    d.source = source;
    d.x = x * transform_.scaleX + transform_.translateX;
    d.y = y * transform_.scaleY + transform_.translateY;
    d.scaleX = transform_.scaleX;
    d.scaleY = transform_.scaleY;
    d.colour = colour;
    if (keepAlive_.empty() || keepAlive_.back() != texture) keepAlive_.push_back(texture);
    queue_.push_back({texture.get(), d});
    return true;
}

bool Renderer::drawSpriteTiled(const std::shared_ptr<Texture>& texture, const Rect& source, float x, float y, int columns,
                               int rows, uint32_t colour) {
    if (!batchOpen_ || !texture) return false;
    if (columns <= 0 || rows <= 0) return true;
    const float w = static_cast<float>(source.width()), h = static_cast<float>(source.height());
    if (!transform_.isIdentity()) {
        // Each copy goes through the transform as its own call would.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) drawSprite(texture, source, x + static_cast<float>(c) * w, y + static_cast<float>(r) * h, colour);
        return true;
    }
    if (!drawSprite(texture, source, x, y, colour)) return false;
    queue_.back().columns = columns;
    queue_.back().rows = rows;
    return true;
}

void Renderer::clearStencil(uint8_t value) {
    // Outside the dirty rectangle every byte already holds stencilOutside_.
    if (value != stencilOutside_) {
        std::fill(stencil_.begin(), stencil_.end(), value);
    } else {
        for (int32_t y = stencilDirty_.top; y < stencilDirty_.bottom; ++y)
            std::fill_n(stencil_.begin() + static_cast<std::ptrdiff_t>(index(stencilDirty_.left, y)),
                        static_cast<size_t>(stencilDirty_.width()), value);
    }
    stencilOutside_ = value;
    stencilDirty_ = {};
}

void Renderer::markStencilDirty(const Rect& area) {
    const Rect inside = intersect(area, Rect{0, 0, width_, height_});
    if (inside.width() <= 0 || inside.height() <= 0) return;
    if (stencilDirty_.width() <= 0 || stencilDirty_.height() <= 0) {
        stencilDirty_ = inside;
        return;
    }
    stencilDirty_ = {std::min(stencilDirty_.left, inside.left), std::min(stencilDirty_.top, inside.top),
                     std::max(stencilDirty_.right, inside.right), std::max(stencilDirty_.bottom, inside.bottom)};
}

bool Renderer::setRenderTarget(std::shared_ptr<Texture> texture) {
    if (texture && !texture->isRenderTarget()) return false;
    renderTarget_ = std::move(texture);
    const Target t = target();
    viewport_ = {0, 0, t.width, t.height};
    return true;
}

void Renderer::setViewport(const Rect& viewport) {
    const Target t = target();
    viewport_ = intersect(viewport, Rect{0, 0, t.width, t.height});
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
    t.stencil = stencil_.data();
    t.stencilWidth = width_;
    t.stencilHeight = height_;
    t.stencilDirty = stencilDirty_;
    t.stencilOutside = stencilOutside_;
    t.clip = viewport_;
    return t;
}

}  // namespace plat
