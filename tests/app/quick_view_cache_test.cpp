#include "app/quick_view_cache.h"

#include <gtest/gtest.h>

#include "support/device_fixture.h"

namespace ts = testing_support;

namespace {
class QuickViewCacheTest : public ts::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        writeSolid("GRP/shipQV/shipQV_005.mvg", 4, 4, 0xFF00FF00u);
        writeSolid("GRP/shipQV/shipQV_009.mvg", 4, 4, 0xFF0000FFu);
        writeSolid("GRP/shipQV/shipQV_011.mvg", 4, 4, 0xFFFF0000u);
    }
    void configure(QuickViewCache& c) {
        c.setFolder("GRP\\shipQV\\");
        c.setPattern("shipQV_%03d.mvg");
        c.setGraphics(&device);
    }
};
}  // namespace

TEST_F(QuickViewCacheTest, SameKeyTwiceSharesOneSlotUntilTheLastRelease) {
    QuickViewCache cache(52);
    configure(cache);
    EXPECT_TRUE(cache.acquire(5));
    EXPECT_TRUE(cache.acquire(5));
    const int slot = cache.find(5);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(cache.referenceCount(slot), 2);
    EXPECT_EQ(cache.used(), 1);
    SpriteSheet* sheet = cache.get(5);
    ASSERT_TRUE(sheet && sheet->texture());
    EXPECT_EQ(sheet->texture()->texel(0, 0), 0xFF00FF00u);
    cache.release(slot);
    EXPECT_EQ(cache.get(5), sheet);  // still loaded, not loaded again
    cache.release(slot);
    EXPECT_EQ(cache.used(), 0);
    EXPECT_EQ(cache.get(5), nullptr);  // the slot keeps the key but no sheet
    EXPECT_EQ(cache.find(5), slot);
    // A release too many is ignored: the slot stays free for the next key.
    cache.release(slot);
    EXPECT_EQ(cache.referenceCount(slot), 0);
    EXPECT_EQ(cache.used(), 0);
    EXPECT_EQ(cache.findFree(), slot);
    // A released key comes back to its own slot, not to the first free one.
    QuickViewCache three(3);
    configure(three);
    three.acquire(5);
    three.acquire(9);
    three.release(0);
    three.release(1);
    EXPECT_TRUE(three.acquire(9));
    EXPECT_EQ(three.find(9), 1);
    EXPECT_EQ(three.used(), 1);
    ASSERT_TRUE(three.get(9) && three.get(9)->texture());
    EXPECT_EQ(three.get(9)->texture()->texel(0, 0), 0xFF0000FFu);
}

TEST_F(QuickViewCacheTest, FullCacheRefusesUntilASlotIsReleased) {
    QuickViewCache cache(2);
    configure(cache);
    EXPECT_TRUE(cache.acquire(5));
    EXPECT_TRUE(cache.acquire(9));
    EXPECT_FALSE(cache.acquire(11));
    EXPECT_EQ(cache.get(11), nullptr);
    EXPECT_EQ(cache.findFree(), -1);
    const int slotOf5 = cache.find(5);
    cache.release(slotOf5);
    EXPECT_TRUE(cache.acquire(11));
    EXPECT_EQ(cache.find(11), slotOf5);
    EXPECT_EQ(cache.find(5), -1);
    ASSERT_TRUE(cache.get(11));
    EXPECT_EQ(cache.get(11)->texture()->texel(0, 0), 0xFFFF0000u);

    cache.release(-1);  // out of range and already free slots are ignored
    cache.release(2);
    cache.releaseAll();
    EXPECT_EQ(cache.used(), 0);
    cache.release(0);
    EXPECT_EQ(cache.used(), 0);
    EXPECT_EQ(cache.get(9), nullptr);
}

TEST_F(QuickViewCacheTest, MissingPicturesAndNeverAcquiredKeys) {
    QuickViewCache cache(15);
    configure(cache);
    EXPECT_EQ(cache.get(5), nullptr);  // never acquired: nothing loaded
    EXPECT_TRUE(cache.acquire(77));
    SpriteSheet* missing = cache.get(77);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->texture());
    EXPECT_EQ(cache.get(77), missing);  // not tried again
    // A fresh cache: every slot holds key 0 without references, so key 0 finds slot 0 but
    // has no sheet.
    QuickViewCache fresh(3);
    EXPECT_EQ(fresh.find(0), 0);
    EXPECT_EQ(fresh.get(0), nullptr);
    QuickViewCache none(0);
    EXPECT_FALSE(none.acquire(1));
    none.load(0, "x.mvg");
}

TEST(QuickViewCacheNames, PatternsAndTextsAreBounded) {
    EXPECT_EQ(QuickViewCache::formatName("shipQV_%03d.mvg", 7), "shipQV_007.mvg");
    EXPECT_EQ(QuickViewCache::formatName("aircraftQV_%03d.mvg", 123), "aircraftQV_123.mvg");
    // Only the first integer conversion takes the key; nothing else is read.
    EXPECT_EQ(QuickViewCache::formatName("%s%n_%-4i|%d%%", 7), "%s%n_7   |%d%");
    QuickViewCache c(1);
    c.setFolder("GRP\\x\\");
    c.setFolder(nullptr);
    EXPECT_STREQ(c.folder(), "GRP\\x\\");
    const std::string longText(400, 'a');
    c.setFolder(longText.c_str());
    c.setPattern(longText.c_str());
    EXPECT_EQ(std::string(c.folder()).size(), 259u);
    EXPECT_EQ(std::string(c.pattern()).size(), 63u);
}
