#pragma once
// The battle strip's arithmetic, frame by frame: screen shakes, white-flash alphas, the cells
// of effect strips and the cut of a picture at the strip's edges. Records that break a rule of
// the clip files (a divisor below 1, a cell row of no cells) give "nothing" rather than a
// division by zero or a cell outside the picture.
#include <cstdint>
#include <optional>
#include <span>

#include "battle/battle_clips.h"

struct StripOffset {
    int x = 0, y = 0;
    bool operator==(const StripOffset&) const = default;
};

// The offset of the first shake in force at frame f (first <= f <= last); modes other than 1
// to 3 mean no shake, and the search goes on past them.
StripOffset shakeOffset(std::span<const ScreenShake> shakes, int32_t f);

// The percent of an enabled flash at frame f while it shows (start <= f < start + in + out),
// rising by 100 / in a frame and falling by 100 / out; nothing otherwise.
std::optional<int> flashAlpha(const ScreenFlash& flash, int32_t f);

struct StripCell {
    int x, y, width, height;
    bool operator==(const StripCell&) const = default;
};

// Frames of one run of the strip (cells x frames per cell); 0 for a strip that cannot be drawn
// (frames per cell, cell width or cells below 1, or an image narrower than a cell).
int64_t stripLength(const EffectStrip& strip);
// The cell shown `elapsed` frames (>= 0) into the strip; only for a strip of length above 0.
StripCell stripCell(const EffectStrip& strip, int64_t elapsed);

struct StripRect {
    int64_t x, y, width, height;
};
struct ClippedPicture {
    int x, y;  // where the cut picture goes
    StripCell source;
    bool operator==(const ClippedPicture&) const = default;
};
// A picture of width x height from (sourceX, sourceY) placed at (x, y), cut by as much as it
// sticks out of `area` on each side; nothing when no part of it lies inside.
std::optional<ClippedPicture> clipPicture(int64_t x, int64_t y, StripCell source, const StripRect& area);
