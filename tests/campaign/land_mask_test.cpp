#include "campaign/land_mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kSide = LandMask::kBlockSide;

// A mask picture's texels, sea everywhere, with `pitch` texels a row.
struct Texels {
    explicit Texels(int width = kSide, int height = kSide, int pitch = kSide)
        : width(width), height(height), pitch(pitch), data(static_cast<size_t>(pitch) * static_cast<size_t>(height), 0xFF000000u) {}
    uint32_t& at(int x, int y) { return data[static_cast<size_t>(y) * static_cast<size_t>(pitch) + static_cast<size_t>(x)]; }
    void into(LandMask& mask, int block) const { mask.setBlockFromTexels(block, data, width, height, pitch * 4); }
    int width, height, pitch;
    std::vector<uint32_t> data;
};

TEST(LandMask, PointFindsItsBlockRowAndBitMostSignificantFirst) {
    LandMask mask;
    mask.reset(2, 4);
    Texels t;
    t.at(476, 76) = 0xFFFFFFFFu;
    t.into(mask, 3);
    EXPECT_EQ(mask.bytes()[3 * LandMask::kBlockBytes + 76 * 128 + 59], 1u << 3);
    EXPECT_TRUE(mask.isLand(1500, 1100));
    for (auto [x, y] : {std::pair{1499, 1100}, {1501, 1100}, {1500, 1099}, {1500, 1101}, {476, 76}, {476 + kSide, 76}})
        EXPECT_FALSE(mask.isLand(x, y)) << x << "," << y;
}

TEST(LandMask, OnlyOpaqueWhiteIsLand) {
    struct Case {
        uint32_t texel;
        bool land;
    } cases[] = {{0xFFFFFFFFu, true}, {0xFEFFFFFFu, false}, {0x00FFFFFFu, false}, {0xFFFFFFFEu, false}, {0xFFFEFFFFu, false}};
    for (const Case& c : cases) {
        LandMask mask;
        mask.reset(1, 1);
        Texels t;
        t.at(10, 20) = c.texel;
        t.into(mask, 0);
        EXPECT_EQ(mask.isLand(10, 20), c.land) << std::hex << c.texel;
    }
}

TEST(LandMask, RowPitchIsHonouredAndSmallPicturesLeaveTheBlockSea) {
    LandMask mask;
    mask.reset(2, 2);
    Texels wide(2048, kSide, 2100);  // only the top-left 1024 by 1024 texels count
    wide.at(1023, 1023) = 0xFFFFFFFFu;
    wide.at(1024, 0) = 0xFFFFFFFFu;
    wide.into(mask, 1);
    EXPECT_TRUE(mask.isLand(kSide + 1023, 1023));
    EXPECT_FALSE(mask.isLand(kSide, 0));

    Texels small(512, 512);
    small.data.assign(small.data.size(), 0xFFFFFFFFu);
    small.into(mask, 1);
    EXPECT_FALSE(mask.isLand(kSide + 1023, 1023)) << "the block is cleared before reading";
    EXPECT_FALSE(mask.isLand(kSide + 10, 10));

    Texels full;
    full.data.assign(full.data.size(), 0xFFFFFFFFu);
    full.data.resize(full.data.size() - 1);  // one texel short of what the pitch promises
    full.into(mask, 0);
    EXPECT_FALSE(mask.isLand(0, 0));
    full.into(mask, 16);  // no such block: nothing written
    full.into(mask, -1);
}

TEST(LandMask, PointsOutsideTheMapsRectangleAreLandButBlocksPastTheCountInItAreSea) {
    LandMask mask;
    mask.reset(2, 3);  // two rows of two blocks, block 3 never loaded
    struct Case {
        int32_t x, y;
        bool land;
    } cases[] = {
        {0, 0, false},          {2047, 1023, false},   {2047, 2047, false},  // block 3 lies inside
        {-1, 0, true},          {0, -1, true},         {2048, 0, true},      {2048, 2047, true},
        {0, 2048, true},        {100, 2100, true},     {2047, 8191, true},   {0, 8192, true},
        {INT32_MAX, 0, true},   {0, INT32_MAX, true},  {INT32_MIN, INT32_MIN, true},
    };
    for (const Case& c : cases) EXPECT_EQ(mask.isLand(c.x, c.y), c.land) << c.x << "," << c.y;

    mask.reset(3, 16);  // six rows of three: blocks 16 and 17 have no bits
    EXPECT_FALSE(mask.isLand(0, 5 * kSide));
    EXPECT_TRUE(mask.isLand(kSide, 5 * kSide));
    EXPECT_TRUE(mask.isLand(0, 6 * kSide));

    mask.reset(0, 4);  // a stage record without blocks has no sea
    EXPECT_TRUE(mask.isLand(0, 0));
    mask.reset(2, 0);
    EXPECT_TRUE(mask.isLand(0, 0));
}

// A block number outside the table (a map file's tile past the sixteenth) writes nothing: the
// last block takes its picture, the table's neighbours in memory stay as they were.
TEST(LandMask, PicturesForBlocksOutsideTheTableAreDropped) {
    LandMask mask;
    mask.reset(4, LandMask::kBlockCount);
    const std::vector<uint8_t> before(mask.bytes().begin(), mask.bytes().end());
    Texels land;
    for (uint32_t& t : land.data) t = 0xFFFFFFFFu;
    for (int block : {-1, LandMask::kBlockCount, LandMask::kBlockCount + 1}) land.into(mask, block);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), mask.bytes().begin(), mask.bytes().end()));
    land.into(mask, LandMask::kBlockCount - 1);
    EXPECT_TRUE(mask.isLand(3 * kSide, 3 * kSide));
    EXPECT_EQ(mask.bytes().back(), 0xFFu);
    EXPECT_EQ(mask.bytes().size(), before.size());
}

TEST(LandMask, LegsFollowTheirBearingPastTheStart) {
    LandMask mask;
    mask.reset(1, 1);
    Texels t;
    for (int y = 200; y < 800; ++y) t.at(500, y) = 0xFFFFFFFFu;  // an island one pixel wide
    t.at(100, 100) = 0xFFFFFFFFu;                                 // a rock
    t.into(mask, 0);
    struct Case {
        int32_t x0, y0, x1, y1;
        bool crosses;
    } cases[] = {
        {100, 300, 900, 300, true},   // straight across
        {900, 300, 100, 300, true},   // and back
        {100, 250, 900, 750, true},   // slanting: a probe every pixel cannot step over it
        {100, 300, 499, 300, false},  // up to the shore
        {499, 300, 900, 300, true},   // from the shore: the first probe, a pixel on, is land
        {100, 300, 100, 900, false},  // along it
        {100, 100, 300, 100, false},  // from the rock: the start is not probed
        {300, 100, 100, 100, true},   // to the rock
        {100, 100, 100, 100, false},  // equal points, on land
        {10, 10, 1200, 10, true},     // off the map's side
        {10, 1000, 10, 1100, true},   // below its last row
    };
    for (const Case& c : cases)
        EXPECT_EQ(mask.segmentCrossesLand(c.x0, c.y0, c.x1, c.y1), c.crosses)
            << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    EXPECT_TRUE(mask.isLand(100, 100));
    // A leg from a corrupt record ends at the first probe off the mask, not after 2^31 probes.
    EXPECT_TRUE(mask.segmentCrossesLand(10, 10, INT32_MAX, INT32_MAX));
}

}  // namespace
