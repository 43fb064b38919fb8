// Layouts are pinned by static_asserts beside the records; these tests check what a layout
// alone cannot: that copies keep every byte and that lookups stay inside their tables.
#include <gtest/gtest.h>

#include <cstring>

#include "state/game_state.h"
#include "state/master_records.h"
#include "state/record_io.h"
#include "support/game_state_reset.h"

namespace {

// Writes i * 7 + 3 (mod 256) to every byte of the record, including bytes that no named field
// covers.
template <class Record>
void fillPattern(Record& record) {
    auto bytes = recordBytes(record);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
}

template <class Record>
void expectCopyKeepsEveryByte() {
    Record original;
    fillPattern(original);
    const Record copy = original;
    std::vector<Record> sequence{copy};
    EXPECT_EQ(std::memcmp(&sequence[0], &original, sizeof(Record)), 0);
}

TEST(Records, CopyKeepsUnreadBytes) {
    expectCopyKeepsEveryByte<Fleet>();
    expectCopyKeepsEveryByte<AirGroup>();
    expectCopyKeepsEveryByte<AirSquadron>();
    expectCopyKeepsEveryByte<Base>();
    expectCopyKeepsEveryByte<ScenarioRecord>();
    expectCopyKeepsEveryByte<AssistInfo>();
    expectCopyKeepsEveryByte<EventMessage>();
    expectCopyKeepsEveryByte<BattleImageMessage>();
    expectCopyKeepsEveryByte<MessageLogEntry>();
    expectCopyKeepsEveryByte<WarshipSpec>();
    expectCopyKeepsEveryByte<AircraftSpec>();
    expectCopyKeepsEveryByte<CharacterRecord>();
    expectCopyKeepsEveryByte<RateTable>();
    expectCopyKeepsEveryByte<BattleRecord>();
}

TEST(Records, FieldsReadLittleEndianAtTheirOffsets) {
    Fleet fleet{};
    auto bytes = recordBytes(fleet);
    // The ship slot at offset 119 + 2 * 51 = 221 reads as 0x1234, and bytes 885..888 read as
    // 0x12345678, so the fields are little-endian at fixed offsets. reserved223 stays 0, so
    // writing the slot did not reach it.
    bytes[119 + 2 * 51] = 0x34;  // last ship slot
    bytes[119 + 2 * 51 + 1] = 0x12;
    bytes[885] = 0x78;  // fixedX
    bytes[886] = 0x56;
    bytes[887] = 0x34;
    bytes[888] = 0x12;
    EXPECT_EQ(fleet.shipIds[51], 0x1234);
    EXPECT_EQ(fleet.fixedX, 0x12345678);
    EXPECT_EQ(fleet.reserved223, 0);
}

TEST(UnitLookups, NumbersOutsideTheirTablesAnswerNone) {
    testing_support::resetGameState();
    // fleetByNumber and baseByNumber are 1-based (1..20 and 1..100). squadronInSlot maps slot n to
    // index n but refuses 0. squadronAt, airGroupAt, fleetAt and the trail lookups take 0-based
    // indexes. The side must be 0 or 1, and anything outside these ranges answers nullptr.
    EXPECT_EQ(fleetByNumber(0, 1), &fleets[0][0]);
    EXPECT_EQ(fleetByNumber(1, 20), &fleets[1][19]);
    EXPECT_EQ(baseByNumber(1, 100), &bases[1][99]);
    EXPECT_EQ(squadronAt(0, 255), &airSquadrons[0][255]);
    EXPECT_EQ(airGroupAt(1, 0), &airGroups[1][0]);
    EXPECT_EQ(squadronInSlot(0, 3), &airSquadrons[0][3]);
    EXPECT_EQ(fleetTrailAt(1, 19), &fleetTrails[1][19]);

    EXPECT_EQ(fleetByNumber(0, 0), nullptr);
    EXPECT_EQ(fleetByNumber(0, 21), nullptr);
    EXPECT_EQ(fleetByNumber(0, -1), nullptr);
    EXPECT_EQ(fleetAt(0, 20), nullptr);
    EXPECT_EQ(fleetAt(2, 0), nullptr);
    EXPECT_EQ(fleetAt(-1, 0), nullptr);
    EXPECT_EQ(baseByNumber(0, 0), nullptr);
    EXPECT_EQ(baseByNumber(0, 101), nullptr);
    EXPECT_EQ(squadronAt(0, 256), nullptr);
    EXPECT_EQ(squadronInSlot(0, 0), nullptr);
    EXPECT_EQ(airGroupAt(0, 256), nullptr);
    EXPECT_EQ(airGroupTrailAt(0, -1), nullptr);
}

TEST(MasterLookups, IndexPastTheTableAnswersAnAllZeroRecord) {
    std::vector<WarshipSpec> ships(2);
    fillPattern(ships[1]);
    // Inside the table the lookup returns a reference to the stored record; past either end it
    // returns an all-zero record, as it does for empty tables.
    EXPECT_EQ(&warshipSpecAt(ships, 1), &ships[1]);
    const WarshipSpec zero{};
    for (int id : {2, 1000, -1}) {
        const WarshipSpec& record = warshipSpecAt(ships, id);
        EXPECT_EQ(std::memcmp(&record, &zero, sizeof zero), 0) << id;
    }
    EXPECT_EQ(aircraftSpecAt({}, 0).category, 0);
    EXPECT_EQ(characterAt({}, 5).name[0], '\0');
}

TEST(UnitTrackLog, StartsWithTheInitialMapSizeAndAnEmptyBlock) {
    UnitTrackLog log;
    // The log starts with a 3840 by 3840 map, a fixed-size byte block, no battles, and a zero icon
    // at entry [2015][1][19].
    EXPECT_EQ(log.mapWidth, 3840);
    EXPECT_EQ(log.mapHeight, 3840);
    EXPECT_EQ(log.bytes().size(), 8086084u);
    EXPECT_EQ(log.data().battleCount, 0);
    EXPECT_EQ(log.data().entries[2015][1][19].icon, 0);
}

}  // namespace

namespace {

TEST(PackedInt, BehavesAsItsIntegerAtAnyOffset) {
    // Packed fields take assignment, compound operators, increments, |= and const references like
    // plain integers, yet still write little-endian bytes in place: order -1 fills bytes 224..225
    // with 0xFF.
    Fleet fleet{};
    fleet.order = -1;
    fleet.routeLength += 3;
    ++fleet.routeLength;
    fleet.fixedX = -200;
    fleet.fixedX /= 100;
    fleet.shipFlags[0] |= kCannotRecover;
    const auto& order = fleet.order;  // a reference to an odd-offset field is well-defined
    EXPECT_EQ(order, -1);
    EXPECT_EQ(fleet.routeLength, 4);
    EXPECT_EQ(fleet.fixedX, -2);
    EXPECT_EQ(fleet.shipFlags[0], 2);
    // Post-increment returns the old value, 4, and then stores 5.
    EXPECT_EQ(fleet.routeLength++, 4);
    EXPECT_EQ(fleet.routeLength, 5);
    const auto bytes = recordBytes(fleet);
    EXPECT_EQ(bytes[224], 0xFF);
    EXPECT_EQ(bytes[225], 0xFF);
    EXPECT_EQ(bytes[885], 0xFE);  // -2, little-endian
    EXPECT_EQ(bytes[888], 0xFF);
}

TEST(PackedInt, BracedRecordsTakeOneNumberPerField) {
    // Braced initialisation fills one field per number in declaration order, with the inner braces
    // filling the points array.
    const UnitRef ref{1, 0, 19};
    EXPECT_EQ(ref.side, 1);
    EXPECT_EQ(ref.kind, 0);
    EXPECT_EQ(ref.index, 19);
    const JudgementEntry entry{105, {1, 2, 3, 4}};
    EXPECT_EQ(entry.number, 105);
    EXPECT_EQ(entry.points[3], 4);
}

}  // namespace
