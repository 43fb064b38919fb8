#pragma once
// Picture files built in memory for decoder and loader tests: 0xAARRGGBB pixels in, file bytes
// out.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

std::vector<uint8_t> jpegFile(const std::vector<uint32_t>& pixels, int width, int height, int quality = 95);
// Bottom-up 24-bit, or 32-bit with an alpha mask in a V4 header when withAlpha.
std::vector<uint8_t> bmpFile(const std::vector<uint32_t>& pixels, int width, int height, bool withAlpha = false);
// 8-bit palette bitmap (top-down) from indices.
std::vector<uint8_t> bmpPaletteFile(const std::vector<uint8_t>& indices, const std::vector<uint32_t>& palette, int width,
                                    int height);
// 32-bit with 8 alpha bits; run-length encoded when rle; rows bottom-up unless topDown.
std::vector<uint8_t> tgaFile(const std::vector<uint32_t>& pixels, int width, int height, bool rle, bool topDown);
std::vector<uint8_t> pngFile(const std::vector<uint32_t>& pixels, int width, int height, bool withAlpha = true);

std::string asString(const std::vector<uint8_t>& bytes);
// An opaque PNG whose pixel (x, y) is colour(x, y), as the bytes of a file.
std::string patternPng(int width, int height, const std::function<uint32_t(int, int)>& colour);

}  // namespace testing_support
