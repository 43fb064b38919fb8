/*
 * Tests the row runs built from an alpha plane and the cache that keeps them. addRows appends
 * bands of rows and turns each row's bytes equal to the mark into half-open runs, indexed by
 * rowStart. The cache holds kEntries run sets by key and drops the earliest inserted one when
 * full.
 */
#include "platform/render/alpha_pass_runs.h"

#include <vector>

#include <gtest/gtest.h>

namespace {
using Runs = std::vector<std::pair<int32_t, int32_t>>;
// Row y's runs lie between rowStart[y] and rowStart[y + 1], so rowStart holds one entry past the
// last row.
Runs rowRuns(const plat::AlphaPassRuns& r, int y) {
    Runs out;
    for (uint32_t i = r.rowStart[static_cast<size_t>(y)]; i < r.rowStart[static_cast<size_t>(y) + 1]; ++i)
        out.emplace_back(r.runs[i].from, r.runs[i].to);
    return out;
}
}  // namespace

TEST(AlphaPassRuns, RunsOfTheMarkPerRowAddedBandByBand) {
    // Rows: two runs apart, the second at the row's end; none; all; one byte at the start.
    const std::vector<uint8_t> plane = {0, 1, 1, 0, 2, 1, 1,  //
                                        0, 0, 2, 0, 0, 0, 0,  //
                                        1, 1, 1, 1, 1, 1, 1,  //
                                        1, 0, 0, 0, 0, 0, 0};
    plat::AlphaPassRuns r;
    r.width = 7;
    // Only bytes equal to the mark 1 count: in row 0, the 2 at index 4 splits the ones into {1,3}
    // and {5,7}.
    r.addRows(plane.data(), 3, 1);
    r.addRows(plane.data() + 21, 1, 1);
    ASSERT_EQ(r.height(), 4);
    EXPECT_EQ(rowRuns(r, 0), (Runs{{1, 3}, {5, 7}}));
    EXPECT_EQ(rowRuns(r, 1), Runs{});
    EXPECT_EQ(rowRuns(r, 2), (Runs{{0, 7}}));
    EXPECT_EQ(rowRuns(r, 3), (Runs{{0, 1}}));
}

TEST(AlphaPassRuns, TheCacheFindsEachKeyItKeepsAndForgetsTheOldestWhenFull) {
    plat::AlphaPassCache cache;
    auto key = [](size_t i) {
        plat::AlphaPassKey k;
        k.texture = 7;
        k.scaleX = static_cast<float>(i);
        return k;
    };
    auto runs = [](size_t i) {
        plat::AlphaPassRuns r;
        r.width = static_cast<int>(i) + 1;
        return r;
    };
    for (size_t i = 0; i < plat::AlphaPassCache::kEntries; ++i) cache.insert(key(i), runs(i));
    for (size_t i = 0; i < plat::AlphaPassCache::kEntries; ++i) {
        const plat::AlphaPassRuns* found = cache.find(key(i));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(found->width, static_cast<int>(i) + 1);
    }
    plat::AlphaPassKey other = key(3);
    other.colour = 0x80FFFFFFu;
    // A key that differs only in colour misses.
    EXPECT_EQ(cache.find(other), nullptr);

    cache.insert(key(1000), runs(1000));
    EXPECT_EQ(cache.find(key(0)), nullptr);
    ASSERT_NE(cache.find(key(1000)), nullptr);
    EXPECT_EQ(cache.find(key(1000))->width, 1001);
    ASSERT_NE(cache.find(key(1)), nullptr);
    EXPECT_EQ(cache.find(key(1))->width, 2);
    cache.insert(key(1001), runs(1001));
    // Finding key(1) just before did not spare it, so an entry's age follows its insertion, not
    // its use.
    EXPECT_EQ(cache.find(key(1)), nullptr);
    EXPECT_NE(cache.find(key(1000)), nullptr);
    EXPECT_NE(cache.find(key(2)), nullptr);
}
