#pragma once
// The software device under the game's graphics: a 32-bit back buffer of the client size
// (black at start, never cleared by us), an 8-bit stencil beside it, scenes and a sprite batch
// that nest as Direct3D's do, render states, render targets and a viewport.
//
// Sprite draws are queued and drawn when the batch ends, in call order, with the states in
// force then; a draw that a later one of the batch wholly paints over is left out, as it would
// leave nothing. The batch gives back the states it found at its begin. Text and lines draw at
// once into the current target.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/aligned_buffer.h"
#include "platform/render/blit.h"
#include "platform/render/render_states.h"
#include "platform/render/target.h"
#include "platform/render/texture.h"

namespace plat {

class Renderer {
public:
    Renderer(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const uint32_t* backBuffer() const { return backBuffer_.data(); }
    uint32_t backBufferPixel(int x, int y) const { return backBuffer_[index(x, y)]; }
    uint8_t stencilValue(int x, int y) const { return stencil_[index(x, y)]; }
    const std::vector<uint8_t>& stencil() const { return stencil_; }

    // A second begin fails and changes nothing; so does an end without a begin.
    bool beginScene();
    bool endScene();
    bool inScene() const { return inScene_; }
    bool beginBatch();
    bool endBatch();
    bool batchOpen() const { return batchOpen_; }

    // Applies to the sprite draws that follow, until it is set again.
    void setTransform(const SpriteTransform& t) { transform_ = t; }
    const SpriteTransform& transform() const { return transform_; }
    // Queues the source rectangle with its top-left corner at (x, y) before the transform;
    // false outside a batch or without a texture.
    bool drawSprite(const std::shared_ptr<Texture>& texture, const Rect& source, float x, float y, uint32_t colour);
    // `columns` x `rows` copies of the source side by side from (x, y): the same as that many
    // drawSprite calls in row order, queued as one.
    bool drawSpriteTiled(const std::shared_ptr<Texture>& texture, const Rect& source, float x, float y, int columns, int rows,
                         uint32_t colour);

    RenderStates& states() { return states_; }
    void resetStates() { states_ = RenderStates{}; }
    void clearStencil(uint8_t value);

    // Draws into a render-target texture from now on; null returns to the back buffer. Either
    // way the viewport becomes the whole new target. False (and nothing changes) for a texture
    // that is not a render target.
    bool setRenderTarget(std::shared_ptr<Texture> texture);
    // Clipped to the current target.
    void setViewport(const Rect& viewport);
    const Rect& viewport() const { return viewport_; }

    // The current target, for drawing at once (text, lines).
    Target target();

    // While off, every call keeps its bookkeeping and its answer (scene, batch, states,
    // transform, target, viewport) but writes no pixel and no stencil byte: a frame can be
    // followed without being drawn, and drawn later by calling it again from its start.
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }
    // What the calls of a frame start from, outside a batch.
    struct Controls {
        bool inScene = false;
        RenderStates states;
        SpriteTransform transform;
        std::shared_ptr<Texture> renderTarget;
        Rect viewport;
    };
    Controls controls() const { return {inScene_, states_, transform_, renderTarget_, viewport_}; }
    // Closes any open batch, dropping what it queued.
    void restoreControls(const Controls& c);

private:
    struct Queued {
        const Texture* texture;
        SpriteDraw draw;
        int columns = 1, rows = 1;
    };
    // A queued draw that writes every pixel of `pixels` (`whole`) or those whose texels are
    // solid, whatever lies beneath.
    struct Cover {
        size_t index;
        Rect pixels;
        bool whole;
    };
    std::vector<Cover> coversOf(const Target& t) const;
    // Whether a draw after the one at `index` leaves none of `area` as the earlier one drew it.
    bool paintedOver(size_t index, const Rect& area, const std::vector<Cover>& covers) const;
    void drawQueue();
    int targetWidth() const { return renderTarget_ ? renderTarget_->width() : width_; }
    int targetHeight() const { return renderTarget_ ? renderTarget_->height() : height_; }
    size_t index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }

    int width_, height_;
    AlignedBuffer<uint32_t> backBuffer_;
    std::vector<uint8_t> stencil_;
    // Only sprite draws write the stencil: outside the rectangle they covered since the last
    // clear, every byte holds the value of that clear.
    Rect stencilDirty_;
    uint8_t stencilOutside_ = 0;
    void markStencilDirty(const Rect& area);
    bool inScene_ = false;
    bool batchOpen_ = false;
    bool drawing_ = true;
    RenderStates states_;
    RenderStates statesAtBegin_;
    SpriteTransform transform_;
    std::vector<Queued> queue_;
    // Holds each queued texture until the batch ends, even if its owner lets go meanwhile; a
    // run of draws from one texture holds it once.
    std::vector<std::shared_ptr<Texture>> keepAlive_;
    std::shared_ptr<Texture> renderTarget_;
    Rect viewport_;
};

}  // namespace plat
