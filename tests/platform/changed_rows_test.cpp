#include <gtest/gtest.h>

#include <vector>

#include "platform/changed_rows.h"

namespace {

constexpr int kWidth = 5, kHeight = 7;

struct BandCase {
    std::vector<std::pair<int, int>> changed;  // (x, y) of each pixel that differs
    int top, bottom;
};

TEST(ChangedRows, BandRunsFromTheFirstToTheLastRowThatDiffers) {
    const BandCase cases[] = {
        {{}, 0, 0},
        {{{0, 0}}, 0, 1},
        {{{4, 6}}, 6, 7},                  // the last pixel of the frame
        {{{4, 2}}, 2, 3},                  // the last pixel of a row, not the next row's first
        {{{0, 3}}, 3, 4},
        {{{1, 1}, {3, 5}}, 1, 6},          // unchanged rows between two changes are in the band
        {{{2, 0}, {2, 6}}, 0, 7},
    };
    for (const BandCase& c : cases) {
        const std::vector<uint32_t> before(kWidth * kHeight, 0xFF102030u);
        std::vector<uint32_t> after = before;
        for (auto [x, y] : c.changed) after[static_cast<size_t>(y * kWidth + x)] ^= 0x00000001u;
        const plat::RowBand band = plat::changedRows(before.data(), after.data(), kWidth, kHeight);
        EXPECT_EQ(band.top, c.top) << c.changed.size() << " changes";
        EXPECT_EQ(band.bottom, c.bottom) << c.changed.size() << " changes";
        EXPECT_EQ(band.empty(), c.changed.empty());
    }
}

}  // namespace
