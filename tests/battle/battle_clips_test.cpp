#include "battle/battle_clips.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "state/master_data.h"
#include "support/temp_folder.h"

using testing_support::TempFolder;

namespace {

struct KindCase {
    int kind;
    const char* file;  // with slashes, as on disk
    size_t recordBytes;
    size_t unitImageOffset;
};
const KindCase kKinds[] = {
    {0, "GRP/BtlImage/BtlVIShipGunFire.dat", 112, 0},   {1, "GRP/BtlImage/BtlVIShipAAirShoot.dat", 224, 0},
    {2, "GRP/BtlImage/BtlVIShipHitTorpedo.dat", 160, 0}, {3, "GRP/BtlImage/BtlVIShipHitBomb.dat", 384, 0},
    {4, "GRP/BtlImage/BtlVIAirDiveBomb.dat", 224, 96},   {5, "GRP/BtlImage/BtlVIAirHBombing.dat", 256, 0},
    {6, "GRP/BtlImage/BtlVIAirDogFight.dat", 128, 0},    {7, "GRP/BtlImage/BtlVIAirDiveCrash.dat", 256, 96},
    {8, "GRP/BtlImage/BtlVIAirHBombCrash.dat", 288, 0},  {9, "GRP/BtlImage/BtlVIAirFightCrash.dat", 144, 0},
};

BattleViewKind kindNo(int k) { return static_cast<BattleViewKind>(k); }

void putInt16(std::vector<uint8_t>& bytes, size_t offset, int16_t value) {
    bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// `count` records, record i naming unit picture 100 + i, main frames 10 + i and tail frames -2,
// then `tail` stray bytes.
std::vector<uint8_t> clipFile(const KindCase& c, size_t count, size_t tail = 0) {
    std::vector<uint8_t> bytes(count * c.recordBytes + tail, 0xA5);
    for (size_t i = 0; i < count; ++i) {
        const size_t start = i * c.recordBytes;
        putInt16(bytes, start + c.unitImageOffset, static_cast<int16_t>(100 + i));
        putInt16(bytes, start + c.recordBytes - 16, static_cast<int16_t>(10 + i));
        putInt16(bytes, start + c.recordBytes - 14, -2);
    }
    return bytes;
}

std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(BattleClips, EachKindReadsItsRecordSizeAndPlacesUnitAndTiming) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.kind);
        std::string name(battleViewFileName(kindNo(c.kind)));
        for (char& ch : name) ch = ch == '\\' ? '/' : ch;
        EXPECT_EQ(name, c.file);
        EXPECT_EQ(battleViewRecordSize(kindNo(c.kind)), c.recordBytes);
        const auto records = readBattleViewRecords(kindNo(c.kind), clipFile(c, 3, c.recordBytes - 1));
        ASSERT_EQ(records.size(), 3u) << "a partial last record is dropped";
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(kindOf(records[i]), kindNo(c.kind));
            EXPECT_EQ(unitImageNumber(records[i]), 100 + static_cast<int>(i));
            EXPECT_EQ(battleViewTiming(records[i]).mainFrames, 10 + static_cast<int>(i));
            EXPECT_EQ(battleViewTiming(records[i]).tailFrames, -2);
        }
    }
}

TEST(BattleClips, RecordCountIsTheWholeRecordsOfTheFile) {
    struct Case {
        size_t size;
        size_t records;
    } cases[] = {{0, 0}, {111, 0}, {112, 1}, {250, 2}, {336, 3}};
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes(c.size, 0x11);
        EXPECT_EQ(readBattleViewRecords(BattleViewKind::ShipGunFire, bytes).size(), c.records) << c.size;
    }
}

TEST(BattleClips, RecordKeepsEveryByteOfTheFile) {
    std::vector<uint8_t> bytes(384);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    const auto records = readBattleViewRecords(BattleViewKind::ShipHitBomb, bytes);
    ASSERT_EQ(records.size(), 1u);
    const auto& r = std::get<ShipHitBombRecord>(records[0]);
    EXPECT_EQ(std::memcmp(&r, bytes.data(), bytes.size()), 0);
    // Spot checks of the layout: the second front water burst's x, the third flash's fade-out.
    EXPECT_EQ(static_cast<int32_t>(r.frontWaterBursts[1].x), static_cast<int32_t>(bytes[272] | bytes[273] << 8 | bytes[274] << 16 | bytes[275] << 24));
    EXPECT_EQ(static_cast<int16_t>(r.flashes[2].fadeOutFrames), static_cast<int16_t>(bytes[365] | bytes[366] << 8));
}

TEST(BattleClips, LoadReadsEachKindsFileAndReportsMissingOnes) {
    TempFolder folder(TempFolder::Content::Empty);
    folder.writeFile(kKinds[0].file, std::string(250, '\1'));
    folder.writeFile(kKinds[4].file, "");
    folder.writeFile(kKinds[9].file, text(clipFile(kKinds[9], 2)));

    std::vector<BattleViewRecord> records(5);
    EXPECT_TRUE(loadBattleViewRecords(BattleViewKind::ShipGunFire, records));
    EXPECT_EQ(records.size(), 2u);
    EXPECT_TRUE(loadBattleViewRecords(BattleViewKind::AirDiveBomb, records)) << "an empty file is read";
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(loadBattleViewRecords(BattleViewKind::AirFightCrash, records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(unitImageNumber(records[1]), 101);

    EXPECT_FALSE(loadBattleViewRecords(BattleViewKind::ShipHitBomb, records));
    EXPECT_TRUE(records.empty()) << "a missing file leaves the kind without records";
}

TEST(BattleClips, NumbersOutsideTheTenKindsAreNoKind) {
    EXPECT_EQ(battleViewKindFrom(0), BattleViewKind::ShipGunFire);
    EXPECT_EQ(battleViewKindFrom(9), BattleViewKind::AirFightCrash);
    EXPECT_FALSE(battleViewKindFrom(-1));
    EXPECT_FALSE(battleViewKindFrom(10));

    TempFolder folder(TempFolder::Content::Empty);
    const auto bad = kindNo(10);
    EXPECT_EQ(battleViewRecordSize(bad), 0u);
    EXPECT_TRUE(battleViewFileName(bad).empty());
    EXPECT_TRUE(readBattleViewRecords(bad, std::vector<uint8_t>(1000)).empty());
    std::vector<BattleViewRecord> records(1);
    EXPECT_FALSE(loadBattleViewRecords(bad, records));
    EXPECT_TRUE(records.empty());
}

TEST(BattleClips, SampleDataHoldsEveryClipTheMasterDataNames) {
    TempFolder folder;
    std::vector<WarshipSpec> ships;
    std::vector<AircraftSpec> aircraft;
    ASSERT_TRUE(loadWarshipSpecs(ships));
    ASSERT_TRUE(loadAircraftSpecs(aircraft));
    std::vector<BattleViewRecord> records[kBattleViewKindCount];
    for (int k = 0; k < kBattleViewKindCount; ++k) {
        ASSERT_TRUE(loadBattleViewRecords(kindNo(k), records[k])) << k;
        for (const BattleViewRecord& r : records[k]) EXPECT_GT(battleViewTiming(r).mainFrames, 0) << k;
    }
    auto expectPresent = [&](int kind, int number) {
        EXPECT_LT(number, static_cast<int>(records[kind].size())) << "kind " << kind;
    };
    for (const WarshipSpec& s : ships)
        for (int k = 0; k < 4; ++k)
            for (const auto& number : s.battleClips[k]) expectPresent(k, number);
    for (const AircraftSpec& a : aircraft)
        for (int k = 0; k < 6; ++k)
            for (const auto& number : a.battleClips[k]) expectPresent(4 + k, number);
}

}  // namespace
