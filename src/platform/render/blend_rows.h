#pragma once
// Source-over blends of whole rows of pixels, with the widest vector units the processor has.
#include <cstddef>
#include <cstdint>

#include "platform/render/texture.h"

namespace plat {

// The vector units the blends use: the widest the processor has, unless one is chosen (so that
// every path can be compared). Choosing units the processor lacks changes nothing and is false.
enum class BlendVectors { None, Sse2, Avx2, Avx512 };
bool useBlendVectors(BlendVectors vectors);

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
