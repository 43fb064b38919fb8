#pragma once
// Drawing one textured rectangle into a target with the given states.
#include <cstdint>

#include "platform/render/render_states.h"
#include "platform/render/target.h"
#include "platform/render/texture.h"

namespace plat {

struct SpriteDraw {
    Rect source;          // in texels; parts outside the texture take its edge texels
    float x = 0, y = 0;   // where the source's top-left corner lands, transform applied
    float scaleX = 1, scaleY = 1;
    uint32_t colour = 0xFFFFFFFFu;  // modulation, ARGB
};

// The pixels a draw (or `columns` x `rows` copies of it side by side) may touch, within the
// clip; empty when it draws nothing.
Rect spriteCover(const Target& target, const SpriteDraw& draw, int columns = 1, int rows = 1);

// Exact texels when the draw is 1:1 at whole pixels, bilinear otherwise. A pixel is covered
// when its centre lies inside the destination rectangle.
void drawSpriteNow(const Target& target, const Texture& texture, const SpriteDraw& draw, const RenderStates& states);

// `columns` x `rows` copies of the draw side by side, each offset by the source's size (the
// transform's scale taken as 1): what that many drawSpriteNow calls draw, done a destination
// row at a time when the copies are 1:1 at whole pixels with plain states.
void drawTiledNow(const Target& target, const Texture& texture, const SpriteDraw& draw, int columns, int rows,
                  const RenderStates& states);

}  // namespace plat
