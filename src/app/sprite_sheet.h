#pragma once
// One picture file as one texture, from which rectangles are drawn at screen positions. A file
// that cannot be loaded leaves the sheet without a texture, and drawing it draws nothing.
#include <string_view>

#include "app/graphics_device.h"

class SpriteSheet {
public:
    // Usage 0 with the managed pool for pictures; usage 1 with the default pool for render
    // targets.
    SpriteSheet(GraphicsDevice* graphics, std::string_view path, int usage, int pool);
    virtual ~SpriteSheet();
    SpriteSheet(const SpriteSheet&) = delete;
    SpriteSheet& operator=(const SpriteSheet&) = delete;

    // Releases the current texture first, so a missing file leaves the sheet empty.
    void reloadImage(std::string_view path, int usage, int pool);
    // Inside the sprite batch only. The source rectangle is not checked: texels outside the
    // texture repeat its edge.
    void drawSprite(int x, int y, int sourceX, int sourceY, int width, int height);
    void drawSpriteAlpha(int x, int y, int sourceX, int sourceY, int width, int height, int percent);
    // `columns` x `rows` copies of the cell side by side from (x, y), as one draw.
    void drawSpriteTiled(int x, int y, int columns, int rows, int sourceX, int sourceY, int width, int height);

    // Device-lost hooks release render targets but keep the sheet.
    void releaseTexture() { texture_.reset(); }
    const TexturePtr& texture() const { return texture_; }
    GraphicsDevice* graphics() const { return graphics_; }

private:
    GraphicsDevice* graphics_;
    TexturePtr texture_;
};
