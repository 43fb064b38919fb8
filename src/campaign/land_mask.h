#pragma once
// Where the campaign map is land: one bit per full-scale map pixel, in 16 blocks of 1024 by 1024
// pixels laid out in rows like the map's picture blocks. Fleet routes may not touch land.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class GraphicsDevice;

class LandMask {
public:
    static constexpr int kBlockCount = 16;
    static constexpr int kBlockSide = 1024;
    static constexpr size_t kRowBytes = kBlockSide / 8;
    static constexpr size_t kBlockBytes = kRowBytes * kBlockSide;  // 131072

    LandMask();

    // All blocks sea; the layout of the map's blocks for the next lookups: `tilesPerRow` blocks
    // a row, as many rows as `tileCount` blocks fill. Blocks past the count inside the last row
    // stay sea.
    void reset(int tilesPerRow, int tileCount);
    void clearBlock(int block);
    // Level-0 texels of a mask picture: opaque white (0xFFFFFFFF) is land, anything else sea.
    // The top-left 1024 by 1024 texels are read; a smaller picture leaves the block sea.
    void setBlockFromTexels(int block, std::span<const uint32_t> texels, int width, int height, int pitchBytes);

    // A point outside the map's rectangle of blocks (a negative coordinate, right of the last
    // column, below the last row) or in a block past the sixteenth counts as land, so routes
    // keep to the map and a probe walk leaving it ends.
    bool isLand(int32_t x, int32_t y) const;
    // Sets or clears the bit of one point inside the map's rectangle; other points are left.
    void setLand(int32_t x, int32_t y, bool land = true);
    // Probes the leg pixel by pixel along its whole-degree bearing, from one pixel past the start
    // to its truncated length; the start itself is not tested, so a leg under a pixel never
    // crosses land.
    bool segmentCrossesLand(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const;

    int tilesPerRow() const { return tilesPerRow_; }
    std::span<const uint8_t> bytes() const { return bits_; }

private:
    // Byte index and bit of a point inside the map's rectangle, or false.
    bool locate(int32_t x, int32_t y, size_t& byte, uint8_t& bit) const;

    int tilesPerRow_ = 0;
    int tileRows_ = 0;
    std::vector<uint8_t> bits_;
};

// Loads the mask picture through a temporary managed texture and reads it back into `block`,
// which is cleared first; a picture that cannot be loaded leaves it sea. False in that case.
bool loadMapMask(GraphicsDevice& graphics, std::string_view fileName, LandMask& mask, int block);
