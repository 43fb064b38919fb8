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
    const Target t = target();
    for (const Queued& q : queue_) drawSpriteNow(t, *q.texture, q.draw, states_);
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

void Renderer::clearStencil(uint8_t value) { std::fill(stencil_.begin(), stencil_.end(), value); }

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
    t.clip = viewport_;
    return t;
}

}  // namespace plat
