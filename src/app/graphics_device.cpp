#include "app/graphics_device.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "platform/files.h"
#include "platform/render/font_locate.h"
#include "platform/render/image_decode.h"
#include "platform/render/lines.h"

namespace {
void debugOutput(const char* text) { std::fprintf(stderr, "%s\n", text); }

constexpr int kMaxClientSide = 8192;

// Text ends at its first zero byte, as a C string does.
std::string_view untilZero(std::string_view text) {
    const size_t zero = text.find('\0');
    return zero == std::string_view::npos ? text : text.substr(0, zero);
}

int32_t clampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
}  // namespace

GraphicsDevice::GraphicsDevice(plat::Platform& platform, int clientWidth, int clientHeight, bool windowed)
    : platform_(platform),
      width_(clientWidth),
      height_(clientHeight),
      windowed_(windowed),
      liveDefaultPool_(std::make_shared<int>(0)) {}

GraphicsDevice::~GraphicsDevice() = default;

int32_t GraphicsDevice::initialize() {
    if (renderer_) return kOk;
    if (width_ <= 0 || height_ <= 0 || width_ > kMaxClientSide || height_ > kMaxClientSide) {
        debugOutput("IDirect3DDevice9 インターフェイスの取得に失敗しました。");
        return kFail;
    }
    try {
        renderer_ = std::make_unique<plat::Renderer>(width_, height_);
    } catch (const std::bad_alloc&) {
        debugOutput("IDirect3DDevice9 インターフェイスの取得に失敗しました。");
        return kFail;
    }
    if (!setViewport(0, 0, width_, height_, 0.0f, 1.0f)) debugOutput("ビューポートの設定に失敗しました。");

    const std::string fontFile = plat::findGothicFontFile();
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
    return renderer_->drawSprite(texture, source, static_cast<float>(x), static_cast<float>(y), 0xFFFFFFFFu);
}

bool GraphicsDevice::drawTextureTiled(const TexturePtr& texture, int x, int y, int columns, int rows, const plat::Rect& source) {
    if (!renderer_ || objectsLost_) return false;
    return renderer_->drawSpriteTiled(texture, source, static_cast<float>(x), static_cast<float>(y), columns, rows, 0xFFFFFFFFu);
}

bool GraphicsDevice::drawTextureAlpha(const TexturePtr& texture, int x, int y, const plat::Rect& source, int percent) {
    if (!renderer_ || objectsLost_) return false;
    // Out of range percentages would wrap the alpha byte; they mean "none" or "all".
    const auto alpha = static_cast<uint32_t>(std::clamp(percent, 0, 100) * 255 / 100);
    return renderer_->drawSprite(texture, source, static_cast<float>(x), static_cast<float>(y), alpha << 24 | 0xFFFFFFu);
}

GraphicsDevice::TextLayout GraphicsDevice::layoutText(int x, int y, std::string_view text, int align, int size) {
    TextLayout l;
    l.fontIndex = size == 16 ? 0 : (size == 24 ? 1 : 2);
    const auto bytes = static_cast<int64_t>(untilZero(text).size());
    l.rect = {x, y, clampToInt32(x + bytes * (size / 2)), clampToInt32(static_cast<int64_t>(y) + size)};
    l.align = align == 1 ? plat::TextAlign::Centre : (align == 2 ? plat::TextAlign::Right : plat::TextAlign::Left);
    return l;
}

bool GraphicsDevice::drawText(int x, int y, std::string_view text, int align, int size, int r, int g, int b) {
    if (!renderer_ || objectsLost_) return false;
    const TextLayout l = layoutText(x, y, text, align, size);
    plat::Font* f = fonts_[static_cast<size_t>(l.fontIndex)].get();
    if (!f) return false;
    const uint32_t colour = 0xFF000000u | static_cast<uint32_t>(r & 0xFF) << 16 | static_cast<uint32_t>(g & 0xFF) << 8 |
                            static_cast<uint32_t>(b & 0xFF);
    f->drawInRect(renderer_->target(), l.rect, untilZero(text), l.align, colour);
    return true;
}

bool GraphicsDevice::drawLine(float x1, float y1, float x2, float y2, int lineIndex, uint32_t colour) {
    if (!renderer_ || objectsLost_ || lineIndex < 0 || lineIndex > 3) return false;
    plat::drawLineNow(renderer_->target(), x1, y1, x2, y2, static_cast<float>(kLineWidths[lineIndex]), colour);
    return true;
}

bool GraphicsDevice::loadTexture(std::string_view path, TexturePtr& out, int usage, int pool) {
    out.reset();
    if (!renderer_) return false;
    const bool renderTarget = usage == kUsageRenderTarget;
    if (renderTarget && pool != kPoolDefault) return false;  // render targets live in the default pool only
    const auto bytes = plat::readWholeFile(path);
    if (!bytes) return false;
    const auto image = plat::decodeImage(*bytes);
    if (!image) return false;
    std::unique_ptr<plat::Texture> texture = plat::makeTexture(*image, renderTarget);
    if (!texture) return false;
    if (pool == kPoolDefault) {
        ++*liveDefaultPool_;
        out = TexturePtr(texture.release(), [counter = liveDefaultPool_](plat::Texture* t) {
            --*counter;
            delete t;
        });
    } else {
        out = std::move(texture);
    }
    return true;
}

void GraphicsDevice::onLostDevice() { objectsLost_ = true; }

bool GraphicsDevice::resetDevice() {
    if (!renderer_) return false;
    if (*liveDefaultPool_ > 0) {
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
    renderer_->setViewport({x, y, clampToInt32(static_cast<int64_t>(x) + width), clampToInt32(static_cast<int64_t>(y) + height)});
    return true;
}

plat::DeviceState GraphicsDevice::testCooperativeLevel() { return platform_.deviceState(); }

bool GraphicsDevice::beginScene() { return renderer_ && renderer_->beginScene(); }
bool GraphicsDevice::endScene() { return renderer_ && renderer_->endScene(); }

void GraphicsDevice::setFrameRenderStates() { renderStates().alphaBlend = true; }

plat::RenderStates& GraphicsDevice::renderStates() { return renderer_ ? renderer_->states() : detachedStates_; }

bool GraphicsDevice::beginSprite() { return renderer_ && !objectsLost_ && renderer_->beginBatch(); }
bool GraphicsDevice::endSprite() { return renderer_ && renderer_->endBatch(); }

void GraphicsDevice::setSpriteTransform(const plat::SpriteTransform& transform) {
    if (renderer_) renderer_->setTransform(transform);
}

void GraphicsDevice::clearStencil(uint8_t value) {
    if (renderer_) renderer_->clearStencil(value);
}

bool GraphicsDevice::setRenderTarget(const TexturePtr& target) { return renderer_ && renderer_->setRenderTarget(target); }

bool GraphicsDevice::present() {
    if (!renderer_ || platform_.deviceState() != plat::DeviceState::Ok) return false;
    platform_.present(renderer_->backBuffer(), renderer_->width(), renderer_->height());
    return true;
}
