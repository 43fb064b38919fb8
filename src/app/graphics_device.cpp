/*
 * Turns the game's drawing requests into DrawCalls passed to submit. While holding back is on,
 * calls matching the last frame's are executed with drawing off, for their results and state, and
 * kept in frame_. They are replayed for real from the frame's starting controls once a call
 * differs, their pixels are needed (renderer(), a texel write to a texture they read), or present
 * comes. present skips drawing, and calls presentUnchanged, for a frame that wholly repeats a
 * frame which left the picture unchanged. Default-pool textures are counted, and a device reset is
 * refused while any exists.
 */
#include "app/graphics_device.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "platform/files.h"
#include "platform/render/font_locate.h"
#include "platform/render/image_decode.h"
#include "platform/render/lines.h"
#include "state/data_file_limits.h"

namespace {
void debugOutput(const char* text) { std::fprintf(stderr, "%s\n", text); }

constexpr int kMaxClientSide = 8192;

// Text ends at its first zero byte, as a C string does.
std::string_view untilZero(std::string_view text) {
    // "ab\0cd" gives "ab".
    const size_t zero = text.find('\0');
    return zero == std::string_view::npos ? text : text.substr(0, zero);
}

int32_t clampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

DrawCall call(DrawCall::Kind kind) {
    DrawCall c;
    c.kind = kind;
    return c;
}

DrawCall spriteCall(const TexturePtr& texture, int x, int y, const plat::Rect& source, uint32_t colour) {
    DrawCall c = call(DrawCall::Kind::Sprite);
    c.texture = &texture;
    c.rect = source;
    c.at = {static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f};
    c.colour = colour;
    return c;
}

DrawCall statesCall(DrawCall::Kind kind, const plat::RenderStates& states) {
    DrawCall c = call(kind);
    c.states = states;
    return c;
}
}  // namespace

GraphicsDevice::GraphicsDevice(plat::Platform& platform, int clientWidth, int clientHeight, bool windowed)
    : platform_(platform),
      width_(clientWidth),
      height_(clientHeight),
      windowed_(windowed),
      liveDefaultPool_(std::make_shared<int>(0)) {
    // Registers this device so beforeTexelsWritten hears of texture writes before they happen; the
    // destructor unregisters it.
    plat::watchTexelWrites(*this);
}

GraphicsDevice::~GraphicsDevice() { plat::stopWatchingTexelWrites(*this); }

int32_t GraphicsDevice::initialize() {
    // Once the renderer exists, further calls return kOk at once.
    if (renderer_) return kOk;
    if (width_ <= 0 || height_ <= 0 || width_ > kMaxClientSide || height_ > kMaxClientSide) {
        debugOutput("IDirect3DDevice9 インターフェイスの取得に失敗しました。");
        return kFail;
    }
    try {
        renderer_ = std::make_unique<plat::Renderer>(width_, height_);
    } catch (const std::bad_alloc&) {
        // Told in the one box that memory ran out.
        debugOutput("IDirect3DDevice9 インターフェイスの取得に失敗しました。");
        // Rethrown so the caller's out-of-memory path ends the game with its single message box.
        throw;
    }
    if (!setViewport(0, 0, width_, height_, 0.0f, 1.0f)) debugOutput("ビューポートの設定に失敗しました。");

    const std::string fontFile = plat::findGothicFontFile();
    // Each size opens the same Gothic font file; any size that fails ends initialization with
    // kFail.
    for (size_t i = 0; i < fonts_.size(); ++i) {
        fonts_[i] = plat::Font::open(fontFile, kFontHeights[i]);
        if (!fonts_[i]) {
            std::fprintf(stderr, "graphics: cannot open the Gothic font (%s); install fonts-ipafont-gothic\n",
                         fontFile.empty() ? "not found" : fontFile.c_str());
            return kFail;
        }
    }
    return kOk;
}

bool GraphicsDevice::drawTexture(const TexturePtr& texture, int x, int y, const plat::Rect& source) {
    if (!renderer_ || objectsLost_) return false;
    return submit(spriteCall(texture, x, y, source, 0xFFFFFFFFu));
}

bool GraphicsDevice::drawTextureTiled(const TexturePtr& texture, int x, int y, int columns, int rows, const plat::Rect& source) {
    if (!renderer_ || objectsLost_) return false;
    DrawCall c = spriteCall(texture, x, y, source, 0xFFFFFFFFu);
    c.kind = DrawCall::Kind::Tiled;
    c.count = {columns, rows};
    return submit(c);
}

bool GraphicsDevice::drawTextureAlpha(const TexturePtr& texture, int x, int y, const plat::Rect& source, int percent) {
    if (!renderer_ || objectsLost_) return false;
    // Out of range percentages would wrap the alpha byte; they mean "none" or "all".
    const auto alpha = static_cast<uint32_t>(std::clamp(percent, 0, 100) * 255 / 100);
    return submit(spriteCall(texture, x, y, source, alpha << 24 | 0xFFFFFFu));
}

GraphicsDevice::TextLayout GraphicsDevice::layoutText(int x, int y, std::string_view text, int align, int size) {
    TextLayout l;
    // Sizes other than 16 and 24 use font 2.
    l.fontIndex = size == 16 ? 0 : (size == 24 ? 1 : 2);
    const auto bytes = static_cast<int64_t>(untilZero(text).size());
    // Width assumes half a size per byte: "ABC" at size 16 gives a rectangle 24 wide and 16 high.
    // Sums are done in 64 bits and clamped to int32.
    l.rect = {x, y, clampToInt32(x + bytes * (size / 2)), clampToInt32(static_cast<int64_t>(y) + size)};
    l.align = align == 1 ? plat::TextAlign::Centre : (align == 2 ? plat::TextAlign::Right : plat::TextAlign::Left);
    return l;
}

bool GraphicsDevice::drawText(int x, int y, std::string_view text, int align, int size, int r, int g, int b) {
    if (!renderer_ || objectsLost_) return false;
    const TextLayout l = layoutText(x, y, text, align, size);
    if (!fonts_[static_cast<size_t>(l.fontIndex)]) return false;
    DrawCall c = call(DrawCall::Kind::Text);
    c.rect = l.rect;
    c.count = {l.fontIndex, static_cast<int32_t>(l.align)};
    // The alpha is opaque. Each channel keeps its low byte, so 300 becomes 44.
    c.colour = 0xFF000000u | static_cast<uint32_t>(r & 0xFF) << 16 | static_cast<uint32_t>(g & 0xFF) << 8 |
               static_cast<uint32_t>(b & 0xFF);
    c.text = untilZero(text);
    return submit(c);
}

bool GraphicsDevice::drawLine(float x1, float y1, float x2, float y2, int lineIndex, uint32_t colour) {
    if (!renderer_ || objectsLost_ || lineIndex < 0 || lineIndex > 3) return false;
    DrawCall c = call(DrawCall::Kind::Line);
    c.at = {x1, y1, x2, y2};
    c.count = {lineIndex, 0};
    c.colour = colour;
    return submit(c);
}

bool GraphicsDevice::loadTexture(std::string_view path, TexturePtr& out, int usage, int pool) {
    // Reset first, so every failure below leaves out empty.
    out.reset();
    if (!renderer_) return false;
    const bool renderTarget = usage == kUsageRenderTarget;
    if (renderTarget && pool != kPoolDefault) return false;  // render targets live in the default pool only
    const auto bytes = plat::readWholeFile(path, kPictureFileLimit);
    if (!bytes) return false;
    const auto image = plat::decodeImage(*bytes);
    if (!image) return false;
    std::unique_ptr<plat::Texture> texture = plat::makeTexture(*image, renderTarget);
    if (!texture) return false;
    if (pool == kPoolDefault) {
        ++*liveDefaultPool_;
        // The deleter holds its own share of the counter, so the count can still fall when a
        // texture outlives the device.
        out = TexturePtr(texture.release(), [counter = liveDefaultPool_](plat::Texture* t) {
            --*counter;
            delete t;
        });
    } else {
        out = std::move(texture);
    }
    return true;
}

void GraphicsDevice::onLostDevice() {
    // Held calls are drawn before the frame history goes. objectsLost_ then turns away draw calls
    // until resetDevice succeeds.
    forgetFrames();
    objectsLost_ = true;
}

bool GraphicsDevice::resetDevice() {
    if (!renderer_) return false;
    forgetFrames();
    if (*liveDefaultPool_ > 0) {
        // Printed once per run of refusals; a successful reset allows the message again.
        if (!resetRefusalReported_)
            std::fprintf(stderr, "graphics: reset refused while %d default-pool textures exist\n", *liveDefaultPool_);
        resetRefusalReported_ = true;
        return false;
    }
    if (!platform_.resetDevice()) return false;
    resetRefusalReported_ = false;
    // A reset device starts from the default states with the back buffer as its target.
    renderer_->resetStates();
    renderer_->setRenderTarget(nullptr);
    objectsLost_ = false;
    return true;
}

bool GraphicsDevice::setViewport(int x, int y, int width, int height, float, float) {
    if (!renderer_) return false;
    DrawCall c = call(DrawCall::Kind::Viewport);
    // The depth range arguments are ignored. Right and bottom are x + width and y + height,
    // clamped.
    c.rect = {x, y, clampToInt32(static_cast<int64_t>(x) + width), clampToInt32(static_cast<int64_t>(y) + height)};
    submit(c);
    return true;
}

plat::DeviceState GraphicsDevice::testCooperativeLevel() { return platform_.deviceState(); }

bool GraphicsDevice::beginScene() { return renderer_ && submit(call(DrawCall::Kind::BeginScene)); }
bool GraphicsDevice::endScene() { return renderer_ && submit(call(DrawCall::Kind::EndScene)); }

void GraphicsDevice::setFrameRenderStates() { renderStates().alphaBlend = true; }

// Without a renderer, states go to detachedStates_, so callers can set them before initialize.
plat::RenderStates& GraphicsDevice::renderStates() { return renderer_ ? renderer_->states() : detachedStates_; }

bool GraphicsDevice::beginSprite() {
    // A lost device refuses new batches, but endSprite can still close an open one. Both batch
    // calls carry a copy of the current states, which execute reinstates on replay.
    return renderer_ && !objectsLost_ && submit(statesCall(DrawCall::Kind::BeginBatch, renderer_->states()));
}
bool GraphicsDevice::endSprite() { return renderer_ && submit(statesCall(DrawCall::Kind::EndBatch, renderer_->states())); }

void GraphicsDevice::setSpriteTransform(const plat::SpriteTransform& transform) {
    if (!renderer_) return;
    DrawCall c = call(DrawCall::Kind::Transform);
    c.at = {transform.scaleX, transform.scaleY, transform.translateX, transform.translateY};
    submit(c);
}

void GraphicsDevice::clearStencil(uint8_t value) {
    if (!renderer_) return;
    DrawCall c = call(DrawCall::Kind::ClearStencil);
    c.count = {value, 0};
    submit(c);
}

bool GraphicsDevice::setRenderTarget(const TexturePtr& target) {
    if (!renderer_) return false;
    DrawCall c = call(DrawCall::Kind::Target);
    c.texture = &target;
    return submit(c);
}

bool GraphicsDevice::present() {
    if (!renderer_) return false;
    // The frame is repeated when every call matched the last frame's and the counts are equal. It
    // is unchanged when the last frame was such a repeat and changed nothing too, so this one need
    // not be drawn.
    const bool repeated = frame_.started() && frame_.repeatedWholly();
    const bool unchanged = repeated && lastFrameStill_;
    bool stencilKept = true;
    if (!unchanged) stencilKept = drawFrameHeldBack(repeated);
    // Between present and the next frame's first call, calls draw at once.
    renderer_->setDrawing(true);
    frame_.endFrame();
    frameStart_ = {};
    lastFrameStill_ = false;
    // The window shows the back buffer as the frame found it only if the last frame reached it.
    const bool shownBefore = lastFrameShown_;
    lastFrameShown_ = false;
    // A device that is not Ok presents nothing, and the next frame cannot count on the window
    // showing this one.
    if (platform_.deviceState() != plat::DeviceState::Ok) return false;
    lastFrameShown_ = true;
    if (unchanged) {
        platform_.presentUnchanged();
        lastFrameStill_ = true;
        return true;
    }
    // The same calls once more, leaving the picture and the stencil as they were: a frame that
    // repeats them changes nothing either.
    const bool changed = platform_.present(renderer_->backBuffer(), renderer_->width(), renderer_->height());
    // For example, frame 1 is drawn. Frame 2 repeats it and is drawn; if present reports no change
    // and the stencil was kept, lastFrameStill_ is set. Frame 3, repeating again, takes the
    // presentUnchanged path, which keeps it set.
    lastFrameStill_ = repeated && stencilKept && shownBefore && !changed;
    return true;
}

const plat::Renderer* GraphicsDevice::renderer() const {
    // Drawing what is held back changes nothing the caller asked for: the pixels are those
    // its calls make either way.
    if (renderer_ && !renderer_->drawing()) const_cast<GraphicsDevice*>(this)->drawHeldBack();
    return renderer_.get();
}

void GraphicsDevice::setHoldingBack(bool on) {
    // Turning it off flushes held calls and drops the history, so direct drawing starts from the
    // real state.
    if (!on) forgetFrames();
    holdingBack_ = on;
}

bool GraphicsDevice::submit(const DrawCall& c) {
    if (!holdingBack_) return execute(c);
    // A frame starts on the first call after present or forget.
    if (!frame_.started()) startFrame();
    // Frames that long are never kept, so none repeats that far: it is drawing at once.
    if (frame_.full()) return execute(c);
    frame_.add(c);
    // What a frame draws into a texture may be read back before the frame ends.
    if (c.kind == DrawCall::Kind::Target && c.texture && *c.texture) frame_.stopRepeating();
    if (!frame_.repeating()) {
        drawHeldBack();
        // Held calls go first, so pixels come out in call order.
        return execute(c);
    }
    // Followed without drawing, for its answer and what later calls take from it.
    frame_.hold(c);
    // Drawing is off here, so execute only keeps state and return values in step.
    return execute(c);
}

void GraphicsDevice::startFrame() {
    // The starting controls go into a Start call, so a frame beginning with another target,
    // viewport, transform or scene state never matches the last.
    frameStart_ = renderer_->controls();
    // States reach pixels only through the batches' calls, which carry their own.
    DrawCall start = call(DrawCall::Kind::Start);
    start.texture = &frameStart_.renderTarget;
    start.rect = frameStart_.viewport;
    const plat::SpriteTransform& t = frameStart_.transform;
    start.at = {t.scaleX, t.scaleY, t.translateX, t.translateY};
    start.count = {frameStart_.inScene ? 1 : 0, 0};
    frame_.add(start);
    // A batch open across frames would have to be followed back to its begin.
    if (renderer_->batchOpen()) frame_.stopRepeating();
    // After forget there are no last keys, so adding Start already ends repeating and the first
    // frame draws at once.
    renderer_->setDrawing(!frame_.repeating());
}

void GraphicsDevice::drawHeldBack() {
    // Stopping first makes every later submit of this frame execute directly.
    frame_.stopRepeating();
    if (renderer_->drawing()) return;
    // The caller may have set states since its last call; the replay sets each call's own.
    const plat::RenderStates live = renderer_->states();
    // The held calls already moved the controls when executed undrawn. Restoring the frame's start
    // and replaying them all leaves the controls where they were, now with pixels.
    renderer_->restoreControls(frameStart_);
    renderer_->setDrawing(true);
    for (size_t i = 0; i < frame_.heldCount(); ++i) execute(frame_.held(i));
    frame_.dropHeld();
    renderer_->states() = live;
}

namespace {
// Stencil writes come from clears and from batches closed with the stencil test on and a pass or
// fail operation other than Keep.
bool writesStencil(const DrawCall& c) {
    if (c.kind == DrawCall::Kind::ClearStencil) return true;
    const plat::RenderStates& s = c.states;
    return c.kind == DrawCall::Kind::EndBatch && s.stencilTest &&
           (s.stencilPass != plat::StencilOp::Keep || s.stencilFail != plat::StencilOp::Keep);
}
}  // namespace

bool GraphicsDevice::drawFrameHeldBack(bool repeated) {
    bool stencilWritten = false;
    // Only a repeated frame can count as changing nothing, so only then is the stencil copied, and
    // only when some held call may write it.
    for (size_t i = 0; repeated && i < frame_.heldCount() && !stencilWritten; ++i) stencilWritten = writesStencil(frame_.held(i));
    if (!stencilWritten) {
        drawHeldBack();
        return true;
    }
    stencilBefore_ = renderer_->stencil();
    drawHeldBack();
    return stencilBefore_ == renderer_->stencil();
}

void GraphicsDevice::beforeTexelsWritten(const plat::Texture& texture) {
    // Held calls that sample this texture are drawn before its texels change, so they see the
    // texels they were made with.
    if (renderer_ && !renderer_->drawing() && frame_.heldReads(texture)) drawHeldBack();
}

void GraphicsDevice::forgetFrames() {
    if (frame_.started()) drawHeldBack();
    frame_.forget();
    lastFrameStill_ = false;
    lastFrameShown_ = false;
}

bool GraphicsDevice::execute(const DrawCall& c) {
    plat::Renderer& r = *renderer_;
    switch (c.kind) {
        case DrawCall::Kind::Start:
            return true;
        case DrawCall::Kind::BeginScene:
            return r.beginScene();
        case DrawCall::Kind::EndScene:
            return r.endScene();
        case DrawCall::Kind::BeginBatch:
            r.states() = c.states;
            return r.beginBatch();
        case DrawCall::Kind::EndBatch:
            r.states() = c.states;
            return r.endBatch();
        case DrawCall::Kind::Sprite:
            return r.drawSprite(c.texture ? *c.texture : nullptr, c.rect, c.at[0], c.at[1], c.colour);
        case DrawCall::Kind::Tiled:
            return r.drawSpriteTiled(c.texture ? *c.texture : nullptr, c.rect, c.at[0], c.at[1], c.count[0], c.count[1], c.colour);
        case DrawCall::Kind::Transform:
            r.setTransform({c.at[0], c.at[1], c.at[2], c.at[3]});
            return true;
        case DrawCall::Kind::ClearStencil:
            // count[0] was filled from a uint8_t, so the cast gives the value back.
            r.clearStencil(static_cast<uint8_t>(c.count[0]));
            return true;
        case DrawCall::Kind::Target:
            return r.setRenderTarget(c.texture ? *c.texture : nullptr);
        case DrawCall::Kind::Viewport:
            r.setViewport(c.rect);
            return true;
        case DrawCall::Kind::Text:
            // Text and lines draw straight into the target, so they are skipped while drawing is
            // off. Their font and line indexes were checked when the call was made.
            if (r.drawing())
                fonts_[static_cast<size_t>(c.count[0])]->drawInRect(r.target(), c.rect, c.text,
                                                                    static_cast<plat::TextAlign>(c.count[1]), c.colour);
            return true;
        case DrawCall::Kind::Line:
            if (r.drawing())
                plat::drawLineNow(r.target(), c.at[0], c.at[1], c.at[2], c.at[3],
                                  static_cast<float>(kLineWidths[static_cast<size_t>(c.count[0])]), c.colour);
            return true;
    }
    return false;
}
