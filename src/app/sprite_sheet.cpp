/*
 * Each draw checks that both the graphics device and a texture exist, then forwards the screen
 * position and a source rectangle, built from corner and size, to the device. A null device means
 * no texture is ever loaded.
 */
#include "app/sprite_sheet.h"

#include <algorithm>
#include <cstdint>

namespace {
plat::Rect sourceRect(int x, int y, int width, int height) {
    // The right and bottom edges are summed in 64 bits and clamped: x = 2147483600 with width 100
    // gives INT32_MAX instead of wrapping negative.
    auto edge = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return {x, y, edge(static_cast<int64_t>(x) + width), edge(static_cast<int64_t>(y) + height)};
}
}  // namespace

SpriteSheet::SpriteSheet(GraphicsDevice* graphics, std::string_view path, int usage, int pool) : graphics_(graphics) {
    if (graphics_) graphics_->loadTexture(path, texture_, usage, pool);
}

SpriteSheet::~SpriteSheet() = default;

void SpriteSheet::reloadImage(std::string_view path, int usage, int pool) {
    // Released before loading, so a failed load leaves no stale picture.
    texture_.reset();
    if (graphics_) graphics_->loadTexture(path, texture_, usage, pool);
}

void SpriteSheet::drawSprite(int x, int y, int sourceX, int sourceY, int width, int height) {
    if (graphics_ && texture_) graphics_->drawTexture(texture_, x, y, sourceRect(sourceX, sourceY, width, height));
}

void SpriteSheet::drawSpriteTiled(int x, int y, int columns, int rows, int sourceX, int sourceY, int width, int height) {
    if (graphics_ && texture_) graphics_->drawTextureTiled(texture_, x, y, columns, rows, sourceRect(sourceX, sourceY, width, height));
}

void SpriteSheet::drawSpriteAlpha(int x, int y, int sourceX, int sourceY, int width, int height, int percent) {
    if (graphics_ && texture_)
        graphics_->drawTextureAlpha(texture_, x, y, sourceRect(sourceX, sourceY, width, height), percent);
}
