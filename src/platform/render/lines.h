#pragma once
#include <cstdint>

#include "platform/render/target.h"

namespace plat {
// An antialiased line of the given width between two points, with square-cut ends, blended
// in the ARGB colour. Pixel centres sit on whole coordinates, as they do for the device's
// line primitives, so a one-pixel line between whole points fills one row or column.
void drawLineNow(const Target& target, float x1, float y1, float x2, float y2, float width, uint32_t colour);
// The same line walked one step at a time, never several steps at once: the reference the
// faster walk is held to.
void drawLineStepByStep(const Target& target, float x1, float y1, float x2, float y2, float width, uint32_t colour);
}  // namespace plat
