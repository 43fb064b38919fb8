/*
 * Tests the loading of the master data tables, both from byte spans and from their files under
 * DAT. Each table is cut into whole records of its own size, and a partial tail is dropped. A load
 * replaces the table rather than appending, and a missing table file gives false with the table
 * emptied. The rate table reads a fixed 48-byte record and leaves its target untouched when the
 * file is missing. The last test checks that the sample data loads and holds together.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/sjis.h"
#include "state/master_data.h"
#include "state/record_io.h"
#include "support/temp_folder.h"

using testing_support::TempFolder;

namespace {

std::vector<uint8_t> patternBytes(size_t size) {
    std::vector<uint8_t> bytes(size);
    // i % 251 + 1 keeps every byte in 1..251, so no byte is zero and a cleared field stands out.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i % 251 + 1);
    return bytes;
}

TEST(MasterData, RecordCountComesFromTheSizeWithoutAPartialTail) {
    struct Case {
        size_t size;
        size_t records;
    } cases[] = {{0, 0}, {383, 0}, {384, 1}, {768, 2}, {1000, 2}};
    for (const Case& c : cases) {
        const auto bytes = patternBytes(c.size);
        std::vector<WarshipSpec> specs(3);
        EXPECT_TRUE(loadWarshipSpecs(bytes, specs)) << c.size;
        ASSERT_EQ(specs.size(), c.records) << c.size;
        for (size_t r = 0; r < c.records; ++r)
            EXPECT_EQ(std::memcmp(&specs[r], bytes.data() + r * sizeof(WarshipSpec), sizeof(WarshipSpec)), 0);
    }
}

TEST(MasterData, EachTableHasItsOwnRecordSize) {
    const auto bytes = patternBytes(1000);
    std::vector<CharacterRecord> characters;
    std::vector<AircraftSpec> aircraft;
    EXPECT_TRUE(loadCharacters(bytes, characters));
    EXPECT_TRUE(loadAircraftSpecs(bytes, aircraft));
    EXPECT_EQ(characters.size(), 20u);  // 960 of 1000 bytes
    EXPECT_EQ(aircraft.size(), 2u);
}

TEST(MasterData, FilesReadTwiceDoNotDoubleAndMissingFilesLeaveEmptyTables) {
    TempFolder dir(TempFolder::Content::Empty);
    const auto bytes = patternBytes(2 * sizeof(CharacterRecord));
    dir.writeFile("DAT/Character.dat", std::string(bytes.begin(), bytes.end()));
    std::vector<CharacterRecord> characters;
    // Loading the same file twice still leaves two records, not four.
    EXPECT_TRUE(loadCharacters(characters));
    EXPECT_TRUE(loadCharacters(characters));
    EXPECT_EQ(characters.size(), 2u);

    std::vector<WarshipSpec> ships(4);
    std::vector<AircraftSpec> aircraft(4);
    // With no weapon files, both loads fail and clear vectors that held four entries each.
    EXPECT_FALSE(loadWarshipSpecs(ships));
    EXPECT_FALSE(loadAircraftSpecs(aircraft));
    EXPECT_TRUE(ships.empty());
    EXPECT_TRUE(aircraft.empty());
}

TEST(MasterData, EachTableIsReadFromItsOwnFile) {
    TempFolder dir(TempFolder::Content::Empty);
    const auto write = [&dir](const char* name, size_t size) {
        const auto bytes = patternBytes(size);
        dir.writeFile(name, std::string(bytes.begin(), bytes.end()));
    };
    write("DAT/MVSysEachRate.dat", sizeof(RateTable));
    write("DAT/Weap_WarShip.dat", 3 * sizeof(WarshipSpec));
    write("DAT/Weap_AirCraft.dat", 2 * sizeof(AircraftSpec));
    RateTable rates{};
    std::vector<WarshipSpec> ships;
    std::vector<AircraftSpec> aircraft;
    EXPECT_TRUE(readRateTable(rates));
    // The first weather value is read low byte first from pattern bytes 1 and 2, giving 513.
    EXPECT_EQ(rates.weatherPercent[0], 1 | 2 << 8);
    EXPECT_TRUE(loadWarshipSpecs(ships));
    EXPECT_EQ(ships.size(), 3u);
    EXPECT_TRUE(loadAircraftSpecs(aircraft));
    EXPECT_EQ(aircraft.size(), 2u);
}

TEST(RateTable, AShortFileFailsAndKeepsWhatWasRead) {
    RateTable rates;
    // 0xEE marks every byte the short read does not reach.
    std::memset(&rates, 0xEE, sizeof rates);
    const auto bytes = patternBytes(47);
    EXPECT_FALSE(readRateTable(bytes, rates));
    EXPECT_EQ(std::memcmp(&rates, bytes.data(), 47), 0);
    EXPECT_EQ(recordBytes(rates)[47], 0xEE);  // the record is not cleared first

    EXPECT_TRUE(readRateTable(patternBytes(48), rates));
    EXPECT_TRUE(readRateTable(patternBytes(60), rates));  // only the first 48 bytes are read
    // Byte 47 of any pattern is 47 % 251 + 1 = 48, so the read covered bytes 0..47.
    EXPECT_EQ(recordBytes(rates)[47], 48);
}

TEST(RateTable, AMissingFileLeavesTheRecordUntouched) {
    TempFolder dir(TempFolder::Content::Empty);
    RateTable rates{};
    rates.dayPercent = 77;
    // Unlike the table loaders, a missing rate file leaves the record as it was, so 77 survives.
    EXPECT_FALSE(readRateTable(rates));
    EXPECT_EQ(rates.dayPercent, 77);
}

TEST(RateTable, CombinedIndexCoversWeatherDayAndNightOnly) {
    RateTable rates{};
    for (int w = 0; w < 5; ++w) rates.weatherPercent[w] = static_cast<int16_t>(10 + w);
    rates.dayPercent = 100;
    rates.nightPercent = 30;
    // Indexes 0..4 are the weather percents, and the two named constants select day and night. 7
    // and -1 fall outside and answer 0.
    EXPECT_EQ(ratePercentAt(rates, 0), 10);
    EXPECT_EQ(ratePercentAt(rates, 4), 14);
    EXPECT_EQ(ratePercentAt(rates, kRateDayIndex), 100);
    EXPECT_EQ(ratePercentAt(rates, kRateNightIndex), 30);
    EXPECT_EQ(ratePercentAt(rates, 7), 0);
    EXPECT_EQ(ratePercentAt(rates, -1), 0);
}

TEST(MasterData, AnUnterminatedNameIsReadWithinItsField) {
    // A name of 25 'A' bytes with no terminating zero must stop at the field's end.
    std::vector<uint8_t> bytes(sizeof(CharacterRecord), 'A');  // name and faces all non-zero
    std::vector<CharacterRecord> characters;
    ASSERT_TRUE(loadCharacters(bytes, characters));
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_EQ(fieldName(characters[0].name), std::string(25, 'A'));
}

// The sample data set is what the game and the tests play on; its numbers must hold together.
TEST(SampleMasterData, LoadsWhole) {
    // Uses the default TempFolder content, unlike the empty folders above.
    TempFolder dir;
    RateTable rates{};
    std::vector<CharacterRecord> characters;
    std::vector<WarshipSpec> ships;
    std::vector<AircraftSpec> aircraft;
    ASSERT_TRUE(readRateTable(rates));
    ASSERT_TRUE(loadCharacters(characters));
    ASSERT_TRUE(loadWarshipSpecs(ships));
    ASSERT_TRUE(loadAircraftSpecs(aircraft));
    EXPECT_GT(rates.dayPercent, rates.nightPercent);
    EXPECT_GE(characters.size(), 2u);

    const WarshipSpec none{};
    // Ship id 0 must be an all-zero record; every other id needs a name and a moving speed above
    // 0.
    EXPECT_EQ(std::memcmp(&ships[0], &none, sizeof none), 0);
    for (size_t id = 1; id < ships.size(); ++id) {
        EXPECT_FALSE(fieldName(ships[id].name).empty()) << id;
        EXPECT_GT(ships[id].speed[1], 0) << id;
    }
    for (size_t type = 1; type < aircraft.size(); ++type) {
        const AircraftSpec& record = aircraft[type];
        EXPECT_FALSE(fieldName(record.name).empty()) << type;
        EXPECT_NE(record.variants[1], 0) << type;
        // Each aircraft type's variants must index inside the table, and each non-zero variant
        // must share the type's category.
        for (int16_t variant : record.variants) {
            ASSERT_LT(static_cast<size_t>(variant), aircraft.size()) << type;
            if (variant != 0) {
                EXPECT_EQ(aircraftSpecAt(aircraft, variant).category, record.category) << type;
            }
        }
    }
}

}  // namespace
