#pragma once
// The game's graphics device: one sprite batch for textured rectangles, three fonts and four
// line widths, the texture loader and the lost-device protocol, over our software renderer.
//
// Frame protocol of every draw step: beginScene; setFrameRenderStates; beginSprite; sprite
// draws; endSprite; text and lines; endScene; present. The back buffer is never cleared.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/frame_replay.h"
#include "platform/platform.h"
#include "platform/render/glyphs.h"
#include "platform/render/render_states.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

// Texture usage and memory pool as the loader takes them.
constexpr int kUsageNone = 0;
constexpr int kUsageRenderTarget = 1;
constexpr int kPoolDefault = 0;  // must not exist while the device is reset
constexpr int kPoolManaged = 1;  // survives a reset

using TexturePtr = std::shared_ptr<plat::Texture>;

class GraphicsDevice : private plat::TexelWriteWatcher {
public:
    static constexpr int32_t kOk = 0;
    static constexpr int32_t kFail = -1;
    static constexpr int kFontHeights[3] = {16, 25, 32};
    static constexpr int kLineWidths[4] = {1, 2, 3, 5};

    GraphicsDevice(plat::Platform& platform, int clientWidth, int clientHeight, bool windowed);
    virtual ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // Creates the back buffer, fonts and lines; negative on failure (written to standard
    // error). Until it succeeds every draw fails and does nothing. Running out of memory throws
    // std::bad_alloc, for the game's one box saying so.
    int32_t initialize();

    // The source rectangle with its top-left corner at (x, y), opaque white modulation;
    // only inside a sprite batch.
    bool drawTexture(const TexturePtr& texture, int x, int y, const plat::Rect& source);
    // `columns` x `rows` copies of the source side by side, as that many drawTexture calls.
    bool drawTextureTiled(const TexturePtr& texture, int x, int y, int columns, int rows, const plat::Rect& source);
    // The same at percent (clamped to 0-100) x 255 / 100 alpha.
    bool drawTextureAlpha(const TexturePtr& texture, int x, int y, const plat::Rect& source, int percent);
    // Shift-JIS text at once, outside the sprite batch: font by size (16, 24 → 25, else 32),
    // in the rectangle x, y, x + bytes x (size / 2), y + size; align 1 centre, 2 right, else left.
    bool drawText(int x, int y, std::string_view text, int align, int size, int r, int g, int b);
    // Line index 0-3 gives widths 1, 2, 3, 5; ARGB colour.
    bool drawLine(float x1, float y1, float x2, float y2, int lineIndex, uint32_t colour);
    // A picture file by content (whatever its extension), sides stretched to powers of two,
    // colour key 0x00FF00FF. False, and `out` null, when it cannot be loaded.
    bool loadTexture(std::string_view path, TexturePtr& out, int usage, int pool);

    void onLostDevice();
    // False when the reset failed (the caller tries again next frame); refused while any
    // default-pool texture still exists.
    bool resetDevice();
    bool setViewport(int x, int y, int width, int height, float minZ, float maxZ);

    // Device operations of the draw steps.
    plat::DeviceState testCooperativeLevel();
    bool beginScene();
    bool endScene();
    // Alpha blending on, source alpha over inverse source alpha (no lighting, no depth test:
    // our device has neither).
    void setFrameRenderStates();
    plat::RenderStates& renderStates();
    bool beginSprite();
    bool endSprite();
    void setSpriteTransform(const plat::SpriteTransform& transform);
    void clearStencil(uint8_t value);
    // A render-target texture, or null for the back buffer again.
    bool setRenderTarget(const TexturePtr& target);
    // The whole back buffer to the window; false while the device is lost. A frame whose calls
    // repeat a still frame's is not drawn, and goes to the window as the same picture.
    bool present();
    // On by default; off, every call draws at once and none is followed (to compare the two,
    // and to time every frame drawn whole).
    void setHoldingBack(bool on);

    // Where drawText puts a text and with which font.
    struct TextLayout {
        int fontIndex = 0;  // 0: font 16, 1: font 25, 2: font 32
        plat::Rect rect;
        plat::TextAlign align = plat::TextAlign::Left;
    };
    static TextLayout layoutText(int x, int y, std::string_view text, int align, int size);

    int width() const { return width_; }
    int height() const { return height_; }
    bool windowed() const { return windowed_; }
    // Null before initialize. What the frame held back is drawn first, so that what is read
    // is what was asked for.
    const plat::Renderer* renderer() const;
    plat::Font* font(int index) const { return index >= 0 && index < 3 ? fonts_[static_cast<size_t>(index)].get() : nullptr; }
    int liveDefaultPoolTextures() const { return *liveDefaultPool_; }

private:
    plat::Platform& platform_;
    int width_, height_;
    bool windowed_;
    std::unique_ptr<plat::Renderer> renderer_;
    std::array<std::unique_ptr<plat::Font>, 3> fonts_;
    bool objectsLost_ = false;
    bool resetRefusalReported_ = false;
    std::shared_ptr<int> liveDefaultPool_;
    plat::RenderStates detachedStates_;  // what renderStates() gives before initialize

    // Records a call, and runs it: drawing unless it and every call before it in the frame
    // repeat the last frame's.
    bool submit(const DrawCall& call);
    bool execute(const DrawCall& c);
    void startFrame();
    // Draws the calls held back from the frame's start, and every later call at once.
    void drawHeldBack();
    // Draws what the frame held back; for a frame that repeats the last one, whether the
    // stencil is as it was.
    bool drawFrameHeldBack(bool repeated);
    // Draws what is held back and forgets the last frame.
    void forgetFrames();
    // Texels about to change are drawn first by the held calls that read them, as drawing
    // at once would have.
    void beforeTexelsWritten(const plat::Texture& texture) override;
    bool holdingBack_ = true;
    FrameReplay frame_;
    plat::Renderer::Controls frameStart_;
    bool lastFrameStill_ = false;
    bool lastFrameShown_ = false;
    std::vector<uint8_t> stencilBefore_;
};
