#pragma once
// Per-pixel arithmetic shared by sprites, text and lines. All products of two bytes are
// divided by 255 with exact rounding, so 255 is one and 0 is zero.
#include <cstdint>

#include "platform/render/render_states.h"
#include "platform/render/target.h"

namespace plat::pixel {

// Exact round(x / 255) for 0 <= x <= 255 * 255.
constexpr uint32_t div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }
constexpr uint32_t mul255(uint32_t a, uint32_t b) { return div255(a * b); }

// The pixel with its alpha scaled by a modulation alpha (255: as it is).
constexpr uint32_t withModulatedAlpha(uint32_t s, uint32_t alpha) {
    return alpha == 255 ? s : (s & 0x00FFFFFFu) | mul255(s >> 24, alpha) << 24;
}

// Texel times colour, channel by channel.
constexpr uint32_t modulate(uint32_t texel, uint32_t colour) {
    if (colour == 0xFFFFFFFFu) return texel;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= mul255((texel >> shift) & 0xFF, (colour >> shift) & 0xFF) << shift;
    return out;
}

// Source over destination by the source's alpha, alpha included (as the device blends it).
// Two channels at a time in 16-bit lanes; each lane stays below 65536, so the exact division
// by 255 above works lane by lane.
constexpr uint32_t blend(uint32_t src, uint32_t dst) {
    const uint32_t a = src >> 24;
    if (a == 0xFF) return src;
    if (a == 0) return dst;
    const uint32_t ia = 255 - a;
    uint32_t rb = (src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((src >> 8) & 0x00FF00FFu) * a + ((dst >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// a + (b - a) x f / 256 per channel, f in 0-256, rounded.
constexpr uint32_t lerp(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f + 0x00800080u) >> 8) & 0x00FF00FFu;
    const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f + 0x00800080u) & 0xFF00FF00u;
    return rb | ag;
}

inline uint8_t applyStencilOp(StencilOp op, uint8_t value, uint8_t ref) {
    switch (op) {
        case StencilOp::Keep: return value;
        case StencilOp::Zero: return 0;
        case StencilOp::Replace: return ref;
        case StencilOp::IncrementClamp: return value == 0xFF ? value : static_cast<uint8_t>(value + 1);
        case StencilOp::DecrementClamp: return value == 0 ? value : static_cast<uint8_t>(value - 1);
        case StencilOp::Invert: return static_cast<uint8_t>(~value);
        case StencilOp::Increment: return static_cast<uint8_t>(value + 1);
        case StencilOp::Decrement: return static_cast<uint8_t>(value - 1);
    }
    return value;
}

// The stencil test on one byte and the operation its outcome picks; true when it passes.
inline bool stencilStep(const RenderStates& rs, uint8_t& s) {
    const bool pass = compare(rs.stencilFunc, rs.stencilRef & rs.stencilMask, s & rs.stencilMask);
    s = applyStencilOp(pass ? rs.stencilPass : rs.stencilFail, s, rs.stencilRef);
    return pass;
}

// One modulated sprite pixel through alpha test, stencil test, colour write and blending.
inline void writeSpritePixel(const Target& t, int x, int y, uint32_t src, const RenderStates& rs) {
    if (rs.alphaTest && !compare(rs.alphaFunc, src >> 24, rs.alphaRef)) return;
    if (rs.stencilTest) {
        if (uint8_t* s = t.stencilAt(x, y); s && !stencilStep(rs, *s)) return;
    }
    if (!rs.colorWrite) return;
    uint32_t* d = t.row(y) + x;
    *d = rs.alphaBlend ? blend(src, *d) : src;
}

// Text and lines: the colour at `coverage` (0-255) of its alpha, always blended.
inline void blendCoverage(uint32_t* d, uint32_t colour, uint32_t coverage) {
    const uint32_t a = mul255(colour >> 24, coverage);
    if (a == 0) return;
    *d = blend((colour & 0x00FFFFFFu) | a << 24, *d);
}

}  // namespace plat::pixel
