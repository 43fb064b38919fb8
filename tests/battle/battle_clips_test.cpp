/*
 * Tests the battle view clip files. Each of ten kinds has its own file and a fixed record size, a
 * file is cut into whole records of that size, and each record is a variant whose fields sit at
 * fixed little-endian byte offsets. The tests build byte images by hand, either whole records from
 * clipFile or a single marker per field, and read them through readBattleViewRecords. The load
 * tests write files into a TempFolder and read them with loadBattleViewRecords. The last test
 * checks that the sample data holds a record for every clip number the warship and aircraft specs
 * name.
 */
#include "battle/battle_clips.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "state/master_data.h"
#include "support/temp_folder.h"

using testing_support::TempFolder;

namespace {

// Expected facts for one kind: its file name, record size, and the byte offset of the unit picture
// number within a record. Only kinds 4 and 7 keep that number away from offset 0.
struct KindCase {
    int kind;
    const char* file;  // with slashes, as on disk
    size_t recordBytes;
    size_t unitImageOffset;
};
// Listed in kind order, so kKinds[k].kind equals k and the load test can index the table by kind.
const KindCase kKinds[] = {
    {0, "GRP/BtlImage/BtlVIShipGunFire.dat", 112, 0},   {1, "GRP/BtlImage/BtlVIShipAAirShoot.dat", 224, 0},
    {2, "GRP/BtlImage/BtlVIShipHitTorpedo.dat", 160, 0}, {3, "GRP/BtlImage/BtlVIShipHitBomb.dat", 384, 0},
    {4, "GRP/BtlImage/BtlVIAirDiveBomb.dat", 224, 96},   {5, "GRP/BtlImage/BtlVIAirHBombing.dat", 256, 0},
    {6, "GRP/BtlImage/BtlVIAirDogFight.dat", 128, 0},    {7, "GRP/BtlImage/BtlVIAirDiveCrash.dat", 256, 96},
    {8, "GRP/BtlImage/BtlVIAirHBombCrash.dat", 288, 0},  {9, "GRP/BtlImage/BtlVIAirFightCrash.dat", 144, 0},
};

// Casts with no range check, so the tests can also build the invalid kind 10.
BattleViewKind kindNo(int k) { return static_cast<BattleViewKind>(k); }

// Writes the low byte first, matching the little-endian field reads that the spot checks below
// assemble by hand.
void putInt16(std::vector<uint8_t>& bytes, size_t offset, int16_t value) {
    bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// `count` records, record i naming unit picture 100 + i, main frames 10 + i and tail frames -2,
// then `tail` stray bytes.
std::vector<uint8_t> clipFile(const KindCase& c, size_t count, size_t tail = 0) {
    // Bytes the loop does not write keep the nonzero filler 0xA5. The `tail` bytes form a trailing
    // partial record.
    std::vector<uint8_t> bytes(count * c.recordBytes + tail, 0xA5);
    for (size_t i = 0; i < count; ++i) {
        const size_t start = i * c.recordBytes;
        putInt16(bytes, start + c.unitImageOffset, static_cast<int16_t>(100 + i));
        // The timing sits 16 and 14 bytes before the end of each record, whatever the kind's
        // record size.
        putInt16(bytes, start + c.recordBytes - 16, static_cast<int16_t>(10 + i));
        putInt16(bytes, start + c.recordBytes - 14, -2);
    }
    return bytes;
}

// Turns the bytes into a string for TempFolder::writeFile.
std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(BattleClips, EachKindReadsItsRecordSizeAndPlacesUnitAndTiming) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.kind);
        std::string name(battleViewFileName(kindNo(c.kind)));
        // Backslash separators are turned into slashes so the name compares with the table's
        // on-disk form.
        for (char& ch : name) ch = ch == '\\' ? '/' : ch;
        EXPECT_EQ(name, c.file);
        EXPECT_EQ(battleViewRecordSize(kindNo(c.kind)), c.recordBytes);
        // The tail is one byte short of a full record, the largest remainder that still must be
        // dropped.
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

// ShipGunFire records are 112 bytes. So 111 bytes hold none, 250 = 2 * 112 + 26 hold two, and 336
// holds exactly three.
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

// The pattern i * 7 + 3 varies from byte to byte, so memcmp matching across all 384 bytes shows
// the record holds the file's bytes in order, with no padding or reordering.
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

// One marker at a field's offset, zeros elsewhere: a field read from any other place reads 0.
TEST(BattleClips, EachFieldOfTheBuildingBlocksIsReadAtItsOffset) {
    using Read = int32_t (*)(const BattleViewRecord&);
    // The offset and width where the marker is written, and the accessor that should read it back.
    struct Case {
        const char* what;
        int kind;
        size_t offset, bytes;
        Read read;
    };
// Builds a capture-free lambda that picks the variant alternative by its index, which matches the
// kind number as ShipHitBombRecord at index 3 shows. It widens the field to int32_t so one
// function pointer type fits every case.
#define FIELD(kind, field) [](const BattleViewRecord& r) -> int32_t { return std::get<kind>(r).field; }
    // Repeated blocks step by fixed strides, for example explosions of 26 bytes from offset 16 and
    // reflected lights of 18 bytes from offset 96. So an entry's offset is its base plus its index
    // times the stride.
    const Case cases[] = {
        {"ship picture image", 3, 0, 2, FIELD(3, unit.image)},
        {"ship picture width", 3, 2, 2, FIELD(3, unit.width)},
        {"ship picture height", 3, 4, 2, FIELD(3, unit.height)},
        {"ship picture x", 3, 6, 4, FIELD(3, unit.x)},
        {"ship picture y", 3, 10, 4, FIELD(3, unit.y)},
        // The second explosion, a strip with repeats and a layer, from byte 16 + 26.
        {"strip image", 3, 42, 2, FIELD(3, explosions[1].strip.image)},
        {"strip image width", 3, 44, 2, FIELD(3, explosions[1].strip.imageWidth)},
        {"strip cells", 3, 46, 2, FIELD(3, explosions[1].strip.cellCount)},
        {"strip cell width", 3, 48, 2, FIELD(3, explosions[1].strip.cellWidth)},
        {"strip cell height", 3, 50, 2, FIELD(3, explosions[1].strip.cellHeight)},
        {"strip x", 3, 52, 4, FIELD(3, explosions[1].strip.x)},
        {"strip y", 3, 56, 4, FIELD(3, explosions[1].strip.y)},
        {"strip first frame", 3, 60, 2, FIELD(3, explosions[1].strip.firstFrame)},
        {"strip frames per cell", 3, 62, 2, FIELD(3, explosions[1].strip.framesPerCell)},
        {"strip repeats", 3, 64, 2, FIELD(3, explosions[1].repeats)},
        {"strip layer", 3, 66, 2, FIELD(3, explosions[1].layer)},
        // The third reflected light, from byte 96 + 36.
        {"light image", 3, 132, 2, FIELD(3, reflectedLights[2].image)},
        {"light width", 3, 134, 2, FIELD(3, reflectedLights[2].width)},
        {"light height", 3, 136, 2, FIELD(3, reflectedLights[2].height)},
        {"light x", 3, 138, 4, FIELD(3, reflectedLights[2].x)},
        {"light y", 3, 142, 4, FIELD(3, reflectedLights[2].y)},
        {"light first frame", 3, 146, 2, FIELD(3, reflectedLights[2].firstFrame)},
        {"light last frame", 3, 148, 2, FIELD(3, reflectedLights[2].lastFrame)},
        {"rear burst frames per cell", 3, 180, 2, FIELD(3, rearWaterBursts[0].framesPerCell)},
        {"front burst cells", 3, 288, 2, FIELD(3, frontWaterBursts[2].cellCount)},
        // The second shake and the second flash.
        {"shake mode", 3, 328, 2, FIELD(3, shakes[1].mode)},
        {"shake first frame", 3, 330, 2, FIELD(3, shakes[1].firstFrame)},
        {"shake last frame", 3, 332, 2, FIELD(3, shakes[1].lastFrame)},
        {"flash enabled", 3, 352, 1, FIELD(3, flashes[1].enabled)},
        {"flash first frame", 3, 353, 2, FIELD(3, flashes[1].firstFrame)},
        {"flash fade-in", 3, 355, 2, FIELD(3, flashes[1].fadeInFrames)},
        {"flash fade-out", 3, 357, 2, FIELD(3, flashes[1].fadeOutFrames)},
        // The level bomber's path, its second bomb and its third shoot burst.
        {"path width", 5, 2, 2, FIELD(5, unit.width)},
        {"path height", 5, 4, 2, FIELD(5, unit.height)},
        {"path x", 5, 6, 4, FIELD(5, unit.x)},
        {"path y", 5, 10, 4, FIELD(5, unit.y)},
        {"path dx", 5, 14, 2, FIELD(5, unit.dx)},
        {"path dy", 5, 16, 2, FIELD(5, unit.dy)},
        {"path frames per step", 5, 18, 2, FIELD(5, unit.framesPerStep)},
        {"bomb image", 5, 56, 2, FIELD(5, bombs[1].image)},
        {"bomb width", 5, 58, 2, FIELD(5, bombs[1].width)},
        {"bomb height", 5, 60, 2, FIELD(5, bombs[1].height)},
        {"bomb x", 5, 62, 4, FIELD(5, bombs[1].x)},
        {"bomb y", 5, 66, 4, FIELD(5, bombs[1].y)},
        {"bomb dx", 5, 70, 2, FIELD(5, bombs[1].dx)},
        {"bomb dy", 5, 72, 2, FIELD(5, bombs[1].dy)},
        {"bomb frames per step", 5, 74, 2, FIELD(5, bombs[1].framesPerStep)},
        {"bomb first frame", 5, 76, 2, FIELD(5, bombs[1].firstFrame)},
        {"bomb end frame", 5, 78, 2, FIELD(5, bombs[1].endFrame)},
        {"burst repeats", 5, 234, 2, FIELD(5, shootBursts[2].repeats)},
        {"burst layer", 5, 236, 2, FIELD(5, shootBursts[2].layer)},
        {"machine-gun repeats", 6, 54, 2, FIELD(6, machineGun.repeats)},
        {"crash explosion image", 9, 56, 2, FIELD(9, crashExplosion.image)},
        // Each kind's strips, paths, shakes and flashes where its record puts them.
        {"gun fire cell height", 0, 24, 2, FIELD(0, gunFire.cellHeight)},
        {"gun fire shake last frame", 0, 68, 2, FIELD(0, shakes[2].lastFrame)},
        {"first anti-aircraft strip image", 1, 16, 2, FIELD(1, antiAircraftFire[0].strip.image)},
        {"last anti-aircraft strip layer", 1, 144, 2, FIELD(1, antiAircraftFire[4].layer)},
        {"anti-aircraft shake first frame", 1, 178, 2, FIELD(1, shakes[2].firstFrame)},
        {"anti-aircraft flash fade-out", 1, 205, 2, FIELD(1, flashes[2].fadeOutFrames)},
        {"first torpedo burst image", 2, 16, 2, FIELD(2, waterBursts[0].image)},
        {"last torpedo burst frames per cell", 2, 80, 2, FIELD(2, waterBursts[2].framesPerCell)},
        {"torpedo flash fade-in", 2, 123, 2, FIELD(2, flashes[0].fadeInFrames)},
        {"first explosion image", 3, 16, 2, FIELD(3, explosions[0].strip.image)},
        {"first rear burst image", 3, 160, 2, FIELD(3, rearWaterBursts[0].image)},
        {"first front burst image", 3, 240, 2, FIELD(3, frontWaterBursts[0].image)},
        {"second dive escort dx", 4, 46, 2, FIELD(4, escorts[1].dx)},
        {"dive-bomber path y", 4, 106, 4, FIELD(4, unit.y)},
        {"last dive burst layer", 4, 204, 2, FIELD(4, shootBursts[2].layer)},
        {"first level-bomber burst image", 5, 160, 2, FIELD(5, shootBursts[0].strip.image)},
        {"machine-gun first frame", 6, 50, 2, FIELD(6, machineGun.strip.firstFrame)},
        {"dog-fight shake mode", 6, 64, 2, FIELD(6, shakes[0].mode)},
        {"dog-fight flash enabled", 6, 104, 1, FIELD(6, flashes[2].enabled)},
        {"third crash escort frames per step", 7, 82, 2, FIELD(7, escorts[2].framesPerStep)},
        {"first dive-crash burst layer", 7, 152, 2, FIELD(7, shootBursts[0].layer)},
        {"dive-crash explosion frames per cell", 7, 226, 2, FIELD(7, crashExplosion.framesPerCell)},
        {"first bomb image of a bomber crash", 8, 32, 2, FIELD(8, bombs[0].image)},
        {"last bomb end frame of a bomber crash", 8, 150, 2, FIELD(8, bombs[4].endFrame)},
        {"second bomber-crash burst layer", 8, 210, 2, FIELD(8, shootBursts[1].layer)},
        {"bomber-crash explosion y", 8, 252, 4, FIELD(8, crashExplosion.y)},
        {"fight-crash machine-gun cells", 9, 36, 2, FIELD(9, machineGun.strip.cellCount)},
        {"fight-crash explosion y", 9, 70, 4, FIELD(9, crashExplosion.y)},
        {"fight-crash flash enabled", 9, 120, 1, FIELD(9, flashes[2].enabled)},
    };
#undef FIELD
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes(battleViewRecordSize(kindNo(c.kind)), 0);
        // Each marker fills its field's width and stays below that width's sign bit, so a signed
        // field reads it back unchanged. A read at the wrong offset or width sees zeros or part of
        // the marker and fails the comparison.
        const int32_t marker = c.bytes == 1 ? 0x5A : c.bytes == 2 ? 0x1234 : 0x12345678;
        for (size_t i = 0; i < c.bytes; ++i) bytes[c.offset + i] = static_cast<uint8_t>(marker >> (8 * i));
        const auto records = readBattleViewRecords(kindNo(c.kind), bytes);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(c.read(records[0]), marker);
    }
}

TEST(BattleClips, LoadReadsEachKindsFileAndReportsMissingOnes) {
    TempFolder folder(TempFolder::Content::Empty);
    folder.writeFile(kKinds[0].file, std::string(250, '\1'));
    folder.writeFile(kKinds[4].file, "");
    folder.writeFile(kKinds[9].file, text(clipFile(kKinds[9], 2)));

    // Starting with five entries shows that a load replaces the vector's contents rather than
    // appending to it.
    std::vector<BattleViewRecord> records(5);
    // 250 bytes of ship gun fire data give two whole records, and the remaining 26 bytes are
    // dropped.
    EXPECT_TRUE(loadBattleViewRecords(BattleViewKind::ShipGunFire, records));
    EXPECT_EQ(records.size(), 2u);
    EXPECT_TRUE(loadBattleViewRecords(BattleViewKind::AirDiveBomb, records)) << "an empty file is read";
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(loadBattleViewRecords(BattleViewKind::AirFightCrash, records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(unitImageNumber(records[1]), 101);

    // No file was written for ShipHitBomb, so loading it fails.
    EXPECT_FALSE(loadBattleViewRecords(BattleViewKind::ShipHitBomb, records));
    EXPECT_TRUE(records.empty()) << "a missing file leaves the kind without records";
}

// battleViewKindFrom accepts only 0 to 9, and -1 and 10 give an empty result.
TEST(BattleClips, NumbersOutsideTheTenKindsAreNoKind) {
    EXPECT_EQ(battleViewKindFrom(0), BattleViewKind::ShipGunFire);
    EXPECT_EQ(battleViewKindFrom(9), BattleViewKind::AirFightCrash);
    EXPECT_FALSE(battleViewKindFrom(-1));
    EXPECT_FALSE(battleViewKindFrom(10));

    // An empty folder, so no file can be found for the bad kind either.
    TempFolder folder(TempFolder::Content::Empty);
    const auto bad = kindNo(10);
    // An invalid kind has no record size and no file name, reads no records from 1000 bytes, and
    // fails to load while still clearing the vector.
    EXPECT_EQ(battleViewRecordSize(bad), 0u);
    EXPECT_TRUE(battleViewFileName(bad).empty());
    EXPECT_TRUE(readBattleViewRecords(bad, std::vector<uint8_t>(1000)).empty());
    std::vector<BattleViewRecord> records(1);
    EXPECT_FALSE(loadBattleViewRecords(bad, records));
    EXPECT_TRUE(records.empty());
}

// The default TempFolder content is expected to hold a clip file for every kind. Every record in
// it must have a positive main frame count.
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
    // A clip number must be an index within its kind's loaded records.
    auto expectPresent = [&](int kind, int number) {
        EXPECT_LT(number, static_cast<int>(records[kind].size())) << "kind " << kind;
    };
    // Warship specs name clips of kinds 0 to 3, one list per kind.
    for (const WarshipSpec& s : ships)
        for (int k = 0; k < 4; ++k)
            for (const auto& number : s.battleClips[k]) expectPresent(k, number);
    // Aircraft specs name clips of kinds 4 to 9, so aircraft list k maps to kind 4 + k.
    for (const AircraftSpec& a : aircraft)
        for (int k = 0; k < 6; ++k)
            for (const auto& number : a.battleClips[k]) expectPresent(4 + k, number);
}

}  // namespace
