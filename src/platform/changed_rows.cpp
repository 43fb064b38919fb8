#include "platform/changed_rows.h"

#include <cstddef>
#include <cstring>

namespace plat {

RowBand changedRows(const uint32_t* before, const uint32_t* after, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const size_t rowPixels = static_cast<size_t>(width);
    const auto differs = [&](int y) {
        const size_t at = static_cast<size_t>(y) * rowPixels;
        return std::memcmp(before + at, after + at, rowPixels * sizeof(uint32_t)) != 0;
    };
    // Each row is compared once: down to the first that differs, then up to the last.
    int top = 0;
    while (top < height && !differs(top)) ++top;
    if (top == height) return {};
    int bottom = height;
    while (bottom - 1 > top && !differs(bottom - 1)) --bottom;
    return {top, bottom};
}

}  // namespace plat
