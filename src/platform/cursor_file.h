#pragma once
// Windows .cur files: the first image (1, 4, 8, 24 or 32 bits per pixel DIB with its AND mask).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace plat {
struct CursorImage {
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
    std::vector<uint32_t> argb;  // row 0 at the top
};
std::optional<CursorImage> parseCursorFile(std::span<const uint8_t> bytes);
}  // namespace plat
