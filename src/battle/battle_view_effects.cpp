/*
 * Stateless per-frame helpers for the battle strip: each turns a record part and a frame number
 * into an offset, an alpha percent, a cell rectangle or a cut picture. stripCell divides by
 * stripLength, so callers check that length is above 0 first.
 */
#include "battle/battle_view_effects.h"

#include <algorithm>

// Only the first shake in range counts. Its offset cycles through its table by the frames since it
// started; for example, mode 1 at d = 9 gives kWide[1], which is -16 across.
StripOffset shakeOffset(std::span<const ScreenShake> shakes, int32_t f) {
    static constexpr int kWide[8] = {-8, -16, -8, 0, 8, 16, 8, 0};
    static constexpr int kSmall[8] = {-1, -2, -1, 0, 1, 2, 1, 0};
    static constexpr int kVertical[4] = {-2, 0, 2, 0};
    for (const ScreenShake& s : shakes) {
        const int mode = s.mode;
        if (mode < 1 || mode > 3 || f < s.firstFrame || f > s.lastFrame) continue;
        const int32_t d = f - s.firstFrame;
        if (mode == 1) return {kWide[d % 8], 0};
        if (mode == 2) return {kSmall[d % 8], 0};
        return {0, kVertical[d % 4]};
    }
    return {};
}

std::optional<int> flashAlpha(const ScreenFlash& flash, int32_t f) {
    const int32_t in = flash.fadeInFrames, out = flash.fadeOutFrames;
    const int32_t t = f - flash.firstFrame;
    // The steps use integer division. With in = 3 and out = 4, the fade-in gives 0, 33 and 66,
    // then 100 at t = in, then 75, 50 and 25, and nothing at t = 7.
    if (!flash.enabled || t < 0 || t >= in + out) return std::nullopt;
    // Inside the window t < in means in >= 1, and t >= in means out >= 1: no zero divisor.
    return t < in ? (100 / in) * t : 100 - (t - in) * (100 / out);
}

int64_t stripLength(const EffectStrip& strip) {
    const int cells = strip.cellCount, cellWidth = strip.cellWidth, framesPerCell = strip.framesPerCell;
    if (cells < 1 || cellWidth < 1 || framesPerCell < 1 || strip.imageWidth < cellWidth) return 0;
    return int64_t{cells} * framesPerCell;
}

StripCell stripCell(const EffectStrip& strip, int64_t elapsed) {
    // The modulo wraps the strip into one run, and cells are read row by row. An image 256 wide
    // with cells 64 wide holds 4 cells a row, so cell 5 sits at x 64 in the second row.
    const int64_t n = (elapsed % stripLength(strip)) / strip.framesPerCell;
    const int64_t perRow = strip.imageWidth / strip.cellWidth;
    return {static_cast<int>(strip.cellWidth * (n % perRow)), static_cast<int>(strip.cellHeight * (n / perRow)),
            strip.cellWidth, strip.cellHeight};
}

std::optional<ClippedPicture> clipPicture(int64_t x, int64_t y, StripCell source, const StripRect& area) {
    // Each side is cut by how far the picture crosses that edge. For example, a 50-wide picture at
    // x 0 in an area starting at 16 loses 16 on the left and keeps 34 columns from source.x + 16.
    const int64_t left = std::max<int64_t>(0, area.x - x), top = std::max<int64_t>(0, area.y - y);
    const int64_t right = std::max<int64_t>(0, x + source.width - (area.x + area.width));
    const int64_t bottom = std::max<int64_t>(0, y + source.height - (area.y + area.height));
    const int64_t width = source.width - left - right, height = source.height - top - bottom;
    if (width <= 0 || height <= 0) return std::nullopt;
    return ClippedPicture{static_cast<int>(x + left), static_cast<int>(y + top),
                          {static_cast<int>(source.x + left), static_cast<int>(source.y + top), static_cast<int>(width),
                           static_cast<int>(height)}};
}
