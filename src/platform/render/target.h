#pragma once
// Where drawing lands: 32-bit pixels, an optional 8-bit stencil laid over the same
// coordinates, and the clip rectangle (the viewport within the surface).
#include <algorithm>
#include <cstdint>

#include "platform/render/render_states.h"

namespace plat {

struct Target {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;  // rows are `width` pixels apart
    uint8_t* stencil = nullptr;
    int stencilWidth = 0, stencilHeight = 0;
    // Every stencil byte outside `stencilDirty` holds `stencilOutside`; by default nothing is
    // known, so every byte is read.
    Rect stencilDirty{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    uint8_t stencilOutside = 0;
    Rect clip;

    uint32_t* row(int y) const { return pixels + static_cast<size_t>(y) * static_cast<size_t>(width); }
    // The stencil byte under (x, y), or null where the stencil does not reach.
    uint8_t* stencilAt(int x, int y) const {
        if (!stencil || x >= stencilWidth || y >= stencilHeight) return nullptr;
        return stencil + static_cast<size_t>(y) * static_cast<size_t>(stencilWidth) + static_cast<size_t>(x);
    }
};

inline Rect intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

}  // namespace plat
