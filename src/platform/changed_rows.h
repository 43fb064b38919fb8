#pragma once
// Which rows of a frame differ from the frame shown before it, so that a window is sent only
// the part that changed.
#include <cstdint>

namespace plat {

// Rows [top, bottom) hold every row that differs; top == bottom when none does.
struct RowBand {
    int top = 0, bottom = 0;
    bool empty() const { return top >= bottom; }
};

// Both frames are `width` x `height` pixels, rows packed one after another.
RowBand changedRows(const uint32_t* before, const uint32_t* after, int width, int height);

}  // namespace plat
