/*
 * Keeps a land bitmap of 16 fixed blocks, each 1024 by 1024 bits. Every row is packed eight pixels
 * to a byte, with the leftmost pixel in the high bit. reset fixes how the blocks are arranged,
 * mask pictures fill single blocks, and point lookups use that arrangement to find a coordinate's
 * block. Any point that finds no storage counts as land. A route leg is tested by probing it one
 * pixel at a time.
 */
#include "campaign/land_mask.h"

#include <algorithm>

#include "app/sprite_sheet.h"
#include "state/map_geometry.h"

// Storage for all 16 blocks is allocated once, at 131072 bytes each, with every bit clear.
LandMask::LandMask() : bits_(kBlockBytes * kBlockCount, 0) {}

void LandMask::reset(int tilesPerRow, int tileCount) {
    std::fill(bits_.begin(), bits_.end(), uint8_t{0});
    tilesPerRow_ = std::max(tilesPerRow, 0);
    const int count = std::clamp(tileCount, 0, kBlockCount);
    // Rows round up: 4 blocks a row and 6 blocks give 2 rows. With 0 blocks a row there are 0
    // rows, so every lookup fails and every point is land.
    tileRows_ = tilesPerRow_ > 0 ? (count + tilesPerRow_ - 1) / tilesPerRow_ : 0;
}

void LandMask::clearBlock(int block) {
    if (block < 0 || block >= kBlockCount) return;
    const auto start = bits_.begin() + static_cast<std::ptrdiff_t>(kBlockBytes * static_cast<size_t>(block));
    std::fill(start, start + static_cast<std::ptrdiff_t>(kBlockBytes), uint8_t{0});
}

void LandMask::setBlockFromTexels(int block, std::span<const uint32_t> texels, int width, int height, int pitchBytes) {
    // The block is cleared before any check, so a rejected picture leaves it sea.
    clearBlock(block);
    if (block < 0 || block >= kBlockCount) return;
    // Texels are 4 bytes each. The pitch must hold a whole row and a whole number of texels.
    if (width < kBlockSide || height < kBlockSide || pitchBytes < width * 4 || pitchBytes % 4 != 0) return;
    const size_t pitch = static_cast<size_t>(pitchBytes / 4);
    // The texels must cover 1023 full pitches plus the 1024 texels of the last row read.
    if (texels.size() < pitch * (kBlockSide - 1) + kBlockSide) return;
    uint8_t* out = bits_.data() + kBlockBytes * static_cast<size_t>(block);
    for (size_t r = 0; r < kBlockSide; ++r) {
        const uint32_t* row = texels.data() + r * pitch;
        for (size_t c = 0; c < kBlockSide; ++c)
            if (row[c] == 0xFFFFFFFFu) out[r * kRowBytes + c / 8] |= static_cast<uint8_t>(0x80u >> (c % 8));
    }
}

bool LandMask::locate(int32_t x, int32_t y, size_t& byte, uint8_t& bit) const {
    if (x < 0 || y < 0) return false;
    const int64_t column = x / kBlockSide;
    if (column >= tilesPerRow_) return false;
    const int64_t row = y / kBlockSide;
    if (row >= tileRows_) return false;
    const int64_t block = row * tilesPerRow_ + column;
    // The rectangle can have more slots than storage. With 5 blocks a row and 16 blocks there are
    // 4 rows and 20 slots, and slots 16 to 19 count as land.
    if (block >= kBlockCount) return false;
    const size_t r = static_cast<size_t>(y % kBlockSide);
    const size_t c = static_cast<size_t>(x % kBlockSide);
    byte = static_cast<size_t>(block) * kBlockBytes + r * kRowBytes + c / 8;
    bit = static_cast<uint8_t>(0x80u >> (c % 8));
    return true;
}

bool LandMask::isLand(int32_t x, int32_t y) const {
    size_t byte = 0;
    uint8_t bit = 0;
    return !locate(x, y, byte, bit) || (bits_[byte] & bit) != 0;
}

void LandMask::setLand(int32_t x, int32_t y, bool land) {
    size_t byte = 0;
    uint8_t bit = 0;
    if (!locate(x, y, byte, bit)) return;
    if (land) bits_[byte] |= bit;
    else bits_[byte] &= static_cast<uint8_t>(~bit);
}

bool LandMask::segmentCrossesLand(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
    // Probes sit at distances 1 up to the truncated length, along the truncated bearing. A leg of
    // 3.7 pixels is probed at 1, 2 and 3.
    const int32_t length = truncateToInt(distanceBetween(x0, y0, x1, y1));
    const int32_t bearing = truncateToInt(bearingBetween(x0, y0, x1, y1));
    for (int32_t i = 1; i <= length; ++i) {
        const MapPoint p = pointAtBearing(x0, y0, bearing, i);
        if (isLand(p.x, p.y)) return true;
    }
    return false;
}

bool loadMapMask(GraphicsDevice& graphics, std::string_view fileName, LandMask& mask, int block) {
    mask.clearBlock(block);
    const SpriteSheet picture(&graphics, fileName, kUsageNone, kPoolManaged);
    const TexturePtr& texture = picture.texture();
    if (!texture) return false;
    // The texel count is the pitch in texels times the height, so the span also covers any padding
    // at the row ends.
    const auto count = static_cast<size_t>(texture->pitchBytes() / plat::Texture::kBytesPerTexel) * static_cast<size_t>(texture->height());
    mask.setBlockFromTexels(block, {texture->texels(), count}, texture->width(), texture->height(), texture->pitchBytes());
    return true;
}
