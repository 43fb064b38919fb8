#pragma once
// Drawing one textured rectangle into a target with the given states.
#include <cstddef>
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

// Source over destination for a row of texels scaled by a modulation alpha (255: as they are).
void blendRow(uint32_t* dst, const uint32_t* src, int count, uint32_t alpha);
// `height` rows of `width` texels, `srcPitch` texels apart, over rows `dstPitch` pixels apart:
// each as blendRow blends it. Source and destination must not overlap.
void blendRect(uint32_t* dst, size_t dstPitch, const uint32_t* src, size_t srcPitch, int width, int height, uint32_t alpha);
// Opaque texels over a row, all under the one modulation alpha.
void blendOpaqueRow(uint32_t* dst, const uint32_t* src, int count, uint32_t alpha);
// Texels `from` to `from + count` of a texture's row over a row, as blendRow blends them;
// reads only the texels that are neither all clear nor, at alpha 255, all solid.
void blendTexelRow(uint32_t* dst, const Texture& tex, int row, int from, int count, uint32_t alpha);
// One colour over a row, by its own alpha.
void blendColourRow(uint32_t* dst, uint32_t colour, int count);

}  // namespace plat
