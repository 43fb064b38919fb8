/*
 * Checks UnitTrackLog, which scales raw map positions of fleets into 9-bit map coordinates and
 * stores them, with icon and name, in a flat byte block indexed by step, side and fleet slot. It
 * also checks that out-of-range places and missing fleets are refused, that battle records are
 * scaled, capped and bounds-checked, that clearing zeroes the block, and that test data fills it.
 * makeFleet builds the inputs. blockIsZero is the evidence that nothing was stored, because a
 * stored entry always has a non-zero name.
 */
#include "state/unit_track_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/random.h"
#include "platform/sjis.h"
#include "state/record_io.h"

namespace {

// The position is in raw map units and the icon type defaults to 2; the tests expect the stored
// icon to be one more than the icon type.
Fleet makeFleet(int side, int x, int y, int iconType = 2) {
    Fleet fleet{};
    fleet.side = static_cast<int16_t>(side);
    fleet.iconType = static_cast<int16_t>(iconType);
    fleet.position.x = x;
    fleet.position.y = y;
    plat::copyToField(fleet.name, sizeof fleet.name, "Fleet A");
    return fleet;
}

// Any stored entry leaves non-zero bytes (at least its name), so an all-zero block means no write
// happened.
bool blockIsZero(const UnitTrackLog& log) {
    const auto bytes = log.bytes();
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

TEST(UnitTrackLog, RecordsScaledPositionIconAndNameUnderTheFleetsOwnSide) {
    UnitTrackLog log;
    // With the default map size, both coordinates scale as value * 512 / 3840 and truncate: 3839
    // gives 511 and 1920 gives 256.
    const Fleet fleet = makeFleet(1, 3839, 1920);
    log.recordFleet(7, 19, &fleet);

    const TrackEntry* entry = log.entryAt(7, 1, 19);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->icon, 3);
    EXPECT_EQ(entry->x, 511);
    EXPECT_EQ(entry->y, 256);
    EXPECT_EQ(fieldName(entry->name), "Fleet A");
    EXPECT_EQ(log.entryAt(7, 0, 19), nullptr);  // the side comes from the record
    EXPECT_EQ(log.entryAt(6, 1, 19), nullptr);  // never recorded

    // x scales by the map's width and y by its height.
    log.setMapSize(2048, 1536);
    // 1024 * 512 / 2048 = 256 across and 1152 * 512 / 1536 = 384 down, so each axis uses its own
    // map dimension.
    const Fleet wide = makeFleet(0, 1024, 1152);
    log.recordFleet(8, 4, &wide);
    ASSERT_NE(log.entryAt(8, 0, 4), nullptr);
    EXPECT_EQ(log.entryAt(8, 0, 4)->x, 256);
    EXPECT_EQ(log.entryAt(8, 0, 4)->y, 384);
}

// Save files carry the block byte for byte: entry (step, side, fleet) at
// ((step * 2 + side) * 20 + fleet) * 72, little-endian.
TEST(UnitTrackLog, EntriesLieInStepSideFleetOrder) {
    UnitTrackLog log;
    const Fleet fleet = makeFleet(1, 3839, 1920, 0x0102);
    log.recordFleet(3, 5, &fleet);
    // ((3 * 2 + 1) * 20 + 5) * 72 = 145 * 72 = 10440, the byte where step 3, side 1, fleet 5
    // begins.
    const size_t at = ((3 * 2 + 1) * 20 + 5) * 72;
    const auto bytes = log.bytes();
    // The icon is 0x0102 + 1 = 0x0103, stored low byte first, and the name follows it directly.
    const uint8_t expected[] = {0x03, 0x01, 0x00, 0x00, 'F', 'l', 'e', 'e', 't', ' ', 'A', 0x00};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), bytes.begin() + at));
    // x = 511 = 0x01FF sits at bytes 68 and 69, and y = 256 = 0x0100 at bytes 70 and 71, both
    // little-endian.
    EXPECT_EQ(bytes[at + 68], 0xFF);  // 511
    EXPECT_EQ(bytes[at + 69], 0x01);
    EXPECT_EQ(bytes[at + 70], 0x00);  // 256
    EXPECT_EQ(bytes[at + 71], 0x01);
    // and nothing else is written: 2 + 7 + 2 + 1 bytes are not zero
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), uint8_t{0}), static_cast<ptrdiff_t>(bytes.size() - 12));
}

TEST(UnitTrackLog, ScalingTruncatesAndSurvivesDegenerateSizes) {
    struct Case {
        int32_t value, size;
        uint16_t scaled;
    };
    // scale is value * 512 / size, truncated toward zero, and 0 whenever size is not positive. For
    // example, -10 * 512 / 3840 truncates to -1, which wraps to 65535 as uint16. The last case is
    // worked in 64 bits to show that large values do not overflow a 32-bit product.
    const Case cases[] = {
        {0, 3840, 0},        {3839, 3840, 511},        {1920, 3840, 256},       {7, 3840, 0},
        {1000, 2000, 256},   {100, 0, 0},              {100, -5, 0},            {-10, 3840, 65535},
        {1, 1, 512},  // the smallest size that scales
        {2000000000, 3840, static_cast<uint16_t>(int64_t{2000000000} * 512 / 3840)},
    };
    for (const Case& c : cases) EXPECT_EQ(UnitTrackLog::scale(c.value, c.size), c.scaled) << c.value << " / " << c.size;

    UnitTrackLog log;
    // A zero map size must still store the entry, with its coordinates scaled to 0 instead of
    // dividing by zero.
    log.setMapSize(0, 0);
    const Fleet fleet = makeFleet(0, 500, 500);
    log.recordFleet(0, 0, &fleet);
    ASSERT_NE(log.entryAt(0, 0, 0), nullptr);
    EXPECT_EQ(log.entryAt(0, 0, 0)->x, 0);
}

// The table holds steps 0 to 2015, sides 0 and 1, and fleets 0 to 19. The side is read from the
// fleet record itself, so a bad side in the record is refused just like a bad argument.
TEST(UnitTrackLog, RecordFleetOutsideTheTableStoresNothing) {
    UnitTrackLog log;
    const Fleet side0 = makeFleet(0, 10, 10);
    const Fleet side2 = makeFleet(2, 10, 10);
    const Fleet sideMinus = makeFleet(-1, 10, 10);
    log.recordFleet(0, 0, nullptr);
    log.recordFleet(2016, 0, &side0);
    log.recordFleet(-1, 0, &side0);
    log.recordFleet(0, 20, &side0);
    log.recordFleet(0, -1, &side0);
    log.recordFleet(0, 0, &side2);
    log.recordFleet(0, 0, &sideMinus);
    EXPECT_TRUE(blockIsZero(log));

    // The last valid place is accepted, so each limit is an inclusive upper end.
    log.recordFleet(2015, 19, &side0);
    EXPECT_NE(log.entryAt(2015, 0, 19), nullptr);
    struct Place {
        int step, side, index;
    };
    for (Place p : {Place{2016, 0, 19}, Place{-1, 0, 0}, Place{0, 2, 0}, Place{0, -1, 0}, Place{0, 0, 20}, Place{0, 0, -1}})
        EXPECT_EQ(log.entryAt(p.step, p.side, p.index), nullptr) << p.step << " " << p.side << " " << p.index;
}

TEST(UnitTrackLog, NameIsCopiedWithinItsFieldEvenWhenUnterminated) {
    UnitTrackLog log;
    Fleet fleet = makeFleet(0, 0, 0);
    // Fills the name with no terminator, so the copy must stop at the field's size rather than run
    // into the next field.
    std::memset(fleet.name, 'N', sizeof fleet.name);  // no terminator; the next field follows
    log.recordFleet(0, 0, &fleet);
    EXPECT_EQ(fieldName(log.entryAt(0, 0, 0)->name), std::string(sizeof fleet.name, 'N'));
}

TEST(UnitTrackLog, BattleRecordsAreScaledForTheCallerAndCappedAtTheLimit) {
    UnitTrackLog log;
    // x becomes 3839 * 512 / 3840 = 511 and y becomes 1920 * 512 / 2048 = 480. The caller's record
    // is rewritten in place before it is stored.
    log.setMapSize(3840, 2048);  // x by the width, y by the height
    BattleRecord record{};
    record.x = 3839;
    record.y = 1920;
    record.step = 12;
    log.addBattleRecord(record);
    EXPECT_EQ(record.x, 511);
    EXPECT_EQ(record.y, 480);
    ASSERT_NE(log.battleRecordAt(0), nullptr);
    EXPECT_EQ(log.battleRecordAt(0)->x, 511);
    EXPECT_EQ(log.battleRecordAt(0)->step, 12);
    EXPECT_EQ(log.battleRecordAt(1), nullptr);
    EXPECT_EQ(log.battleRecordAt(-1), nullptr);

    // Fills the table up to kBattleRecordLimit, which the checks below expect to be 10000. A
    // record added past the limit is neither stored nor scaled.
    for (int i = 1; i < kBattleRecordLimit; ++i) {
        BattleRecord more{};
        more.step = static_cast<uint16_t>(i);
        log.addBattleRecord(more);
    }
    EXPECT_EQ(log.data().battleCount, 10000);
    BattleRecord extra{};
    extra.x = 3839;
    log.addBattleRecord(extra);
    EXPECT_EQ(log.data().battleCount, 10000);
    EXPECT_EQ(extra.x, 3839);  // dropped, untouched
    EXPECT_EQ(log.battleRecordAt(9999)->step, 9999);
    EXPECT_EQ(log.battleRecordAt(10000), nullptr);

    // With a negative count, adding does nothing and no index is readable.
    log.data().battleCount = -3;  // a count that no reader should have let in
    log.addBattleRecord(extra);
    EXPECT_EQ(log.data().battleCount, -3);
    EXPECT_EQ(log.battleRecordAt(0), nullptr);
}

TEST(UnitTrackLog, ClearEmptiesTheBlockAndKeepsTheMapSize) {
    UnitTrackLog log;
    log.setMapSize(2000, 1000);
    const Fleet fleet = makeFleet(0, 1000, 1000);
    log.recordFleet(3, 4, &fleet);
    BattleRecord record{};
    log.addBattleRecord(record);
    // 1000 * 512 / 1000 = 512.
    EXPECT_EQ(log.entryAt(3, 0, 4)->y, 512);
    log.clear();
    EXPECT_TRUE(blockIsZero(log));
    EXPECT_EQ(log.mapWidth, 2000);
    EXPECT_EQ(log.mapHeight, 1000);
    EXPECT_EQ(log.airGroupEntryAt(0, 0, 0), nullptr);
}

TEST(UnitTrackLog, TestDataFillsEveryFleetTrackAndTenBattles) {
    // A fixed random seed keeps the generated data repeatable. The names are compared in the
    // Shift-JIS encoding that plat::sj produces.
    plat::setRandomState(1);
    UnitTrackLog log;
    log.fillTestData();
    EXPECT_EQ(log.data().battleCount, 10);
    for (int side = 0; side < kSideCount; ++side)
        for (int index = 0; index < kFleetsPerSide; ++index)
            for (int step : {0, 2015}) {
                const TrackEntry* entry = log.entryAt(step, side, index);
                ASSERT_NE(entry, nullptr);
                EXPECT_LT(entry->x, 512);
                EXPECT_LT(entry->y, 512);
            }
    EXPECT_EQ(fieldName(log.entryAt(0, 1, 0)->name), plat::sj("艦隊021"));
    EXPECT_EQ(fieldName(log.battleRecordAt(9)->sides[1].name), plat::sj("適当艦隊10-2"));
}

}  // namespace
