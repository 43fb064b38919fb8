#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {
// Writes 0xAARRGGBB pixels as PNG; with withAlpha false the alpha bytes are dropped.
bool writePngFile(const std::string& path, const uint32_t* pixels, int width, int height, bool withAlpha);
std::vector<uint8_t> encodePng(const uint32_t* pixels, int width, int height, bool withAlpha);
}  // namespace plat
