#pragma once
#include <cstdint>

#include "platform/render/target.h"

namespace plat {
// An antialiased line of the given width between two points, with square-cut ends, blended
// in the ARGB colour. Pixel centres sit on whole coordinates, as they do for the device's
// line primitives, so a one-pixel line between whole points fills one row or column.
void drawLineNow(const Target& target, float x1, float y1, float x2, float y2, float width, uint32_t colour);
// How a line's steps are walked. Every walk leaves the same pixels; the wider ones need the
// processor's wider vector units, and drawLineNow takes the widest there is.
enum class LineWalk { StepByStep, FourAtOnce, EightAtOnce };
bool lineWalkAvailable(LineWalk walk);
// The line walked the given way (one step at a time where the processor lacks it): the walks
// are held to each other with this.
void drawLineWalked(const Target& target, float x1, float y1, float x2, float y2, float width, uint32_t colour, LineWalk walk);
}  // namespace plat
