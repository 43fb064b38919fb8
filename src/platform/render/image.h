#pragma once
// A decoded picture: 0xAARRGGBB pixels, rows top to bottom.
#include <cstdint>
#include <vector>

namespace plat {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    // False for formats without an alpha channel; their pixels then carry alpha 0xFF.
    bool hasAlpha = false;
};

// Larger sides are refused: no device takes a bigger texture, and a corrupt header must not
// make us allocate gigabytes.
constexpr int kMaxImageSide = 4096;

inline bool imageSizeAcceptable(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

}  // namespace plat
