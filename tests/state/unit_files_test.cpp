/*
 * Checks the readers that turn packed fleet, squadron, air group and base records into the global
 * per-side tables, including the runtime fields each reader fills in after the file part.
 * UnitTables supplies the ship types whose speeds set route arrival times, and unitFileBytes packs
 * test records at each file's record size. Fleet reading also draws from plat::gameRandom, so the
 * tests pin the generator state, predict the draws with drawsFrom, stateAfter and seedWhere, and
 * compare the final state to prove how many draws a read made. A short or missing file ends
 * reading early and leaves the unread slots inactive.
 */
#include "state/unit_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/random.h"
#include "state/game_clock.h"
#include "state/game_state.h"
#include "support/temp_folder.h"
#include "support/unit_file_bytes.h"
#include "support/unit_tables.h"

using testing_support::TempFolder;
using testing_support::UnitTables;
using testing_support::unitFileBytes;

namespace {

// Fixed starting state, so the draws a test predicts are the same ones the reader then sees.
constexpr uint32_t kSeed = 12345;

// Returns the first count draws from state and then sets the generator back to state, so the code
// run next sees exactly these draws; unlike stateAfter, it leaves the generator at state.
std::vector<int> drawsFrom(uint32_t state, int count) {
    plat::setRandomState(state);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(plat::gameRandom());
    plat::setRandomState(state);
    return draws;
}

// The generator state after `draws` draws from `state`; the current state is kept.
uint32_t stateAfter(uint32_t state, int draws) {
    // The caller's state is saved and restored, so this can be called after a seed is set without
    // disturbing it.
    const uint32_t saved = plat::randomState();
    plat::setRandomState(state);
    for (int i = 0; i < draws; ++i) plat::gameRandom();
    const uint32_t after = plat::randomState();
    plat::setRandomState(saved);
    return after;
}

// The first seed whose first `count` draws satisfy `wanted`.
template <class Wanted>
uint32_t seedWhere(int count, Wanted wanted) {
    // Seeds are tried from 1 upward; drawsFrom leaves the generator at the seed tried last, and
    // callers set it again before reading anyway.
    for (uint32_t seed = 1;; ++seed)
        if (wanted(drawsFrom(seed, count))) return seed;
}

// Every initial waypoint gets -1 coordinates, so the fleet has no route unless a test fills
// waypoints in; all other fields start at zero.
Fleet fleetRecord(int16_t side, const char* name, bool active = true) {
    Fleet f{};
    f.active = active ? 1 : 0;
    std::strcpy(f.name, name);
    f.side = side;
    for (MapPosition& w : f.initialRoute) w = {-1, -1, 0};
    return f;
}

// Side 0's kFleetsPerSide records come first, then side 1's, and i / kFleetsPerSide gives the
// side, so record 20 is side 1's fleet 0 in these tests.
std::vector<Fleet> emptyFleetFile() {
    std::vector<Fleet> records(2 * kFleetsPerSide, Fleet{});
    for (size_t i = 0; i < records.size(); ++i) records[i] = fleetRecord(static_cast<int16_t>(i / kFleetsPerSide), "", false);
    return records;
}

// The master tables supply the ship speeds that set each route node's arrival time.
bool readFleetRecords(const UnitTables& t, const std::vector<Fleet>& records) {
    return readFleets(t.master(), unitFileBytes(records, kFleetFileRecordSize));
}

TEST(FleetFile, RecordGetsItsStartPointMemoryPartAndFirstRoute) {
    UnitTables t;
    const int destroyer = t.addShipType(5);
    t.warships[static_cast<size_t>(destroyer)].speed[1] = 12;  // 100 hundredths of a pixel per step
    // Node 0's arrival is this clock time, and later nodes count forward from it.
    gameTime = GameTime{1942, 6, 4, 4, 30, 0};

    std::vector<Fleet> records = emptyFleetFile();
    Fleet& moving = records[0] = fleetRecord(0, "Moving");
    moving.shipIds[0] = static_cast<int16_t>(destroyer);
    // Each start point carries a different heading, 8 to 11, so the heading kept in node 0 shows
    // which of the four the reader's draw picked.
    for (int k = 0; k < 4; ++k) moving.startPositions[k] = {100, 100, static_cast<int16_t>(k + 8)};
    moving.initialRoute[0] = {350, 100, 1};
    moving.initialRoute[1] = {350, 351, 2};
    // Waits: no first waypoint, or one with a negative coordinate.
    records[1] = fleetRecord(0, "Waiting");
    records[2] = fleetRecord(0, "HalfWaypoint");
    records[2].initialRoute[0] = {5, -1, 0};
    // The list ends at the first waypoint with a -1.
    records[3] = fleetRecord(0, "ShortRoute");
    records[3].initialRoute[0] = {10, 10, 0};
    records[3].initialRoute[1] = {-1, 200, 0};
    records[3].initialRoute[2] = {30, 30, 0};
    records[4] = fleetRecord(0, "OtherHalf");
    records[4].initialRoute[0] = {-1, 5, 0};
    records[5] = fleetRecord(0, "ShortRouteByY");
    records[5].initialRoute[0] = {10, 10, 0};
    records[5].initialRoute[1] = {20, -1, 0};
    records[5].initialRoute[2] = {30, 30, 0};
    // A first waypoint at 0, 0 is one; only -1 ends the list, not another negative value.
    records[6] = fleetRecord(0, "FromTheCorner");
    records[6].initialRoute[0] = {0, 0, 0};
    records[6].initialRoute[1] = {-2, 40, 0};
    // Side 1's fleet 0 sails at its own speed of 24 (200 hundredths a step), not side 0's.
    const int cruiser = t.addShipType(3);
    t.warships[static_cast<size_t>(cruiser)].speed[1] = 24;
    Fleet& enemy = records[20] = fleetRecord(1, "Enemy");
    enemy.shipIds[0] = static_cast<int16_t>(cruiser);
    for (int k = 0; k < 4; ++k) enemy.startPositions[k] = {100, 100, 0};
    enemy.initialRoute[0] = {350, 100, 0};

    // A non-zero fill makes any field the reader must write fail its check if left alone, inactive
    // records included.
    std::memset(fleets, 0xAB, sizeof fleets);
    // One draw per record read: fleet 0's is draws[0], and the 40 records make 40 draws in all.
    const std::vector<int> draws = drawsFrom(kSeed, 40);
    ASSERT_TRUE(readFleetRecords(t, records));
    EXPECT_EQ(plat::randomState(), stateAfter(kSeed, 40));

    const Fleet& f = fleets[0][0];
    // draws[0] % 4 is the index of the chosen start point, whose heading is k + 8.
    const int16_t startHeading = static_cast<int16_t>(draws[0] % 4 + 8);
    EXPECT_EQ(f.position.x, 100);
    // The live position takes the start point's coordinates but heading 4, whatever heading the
    // start point had.
    EXPECT_EQ(f.position.heading, 4);
    // Fixed-point coordinates are in hundredths of a pixel, so 100 pixels is 10000.
    EXPECT_EQ(f.fixedX, 10000);
    EXPECT_EQ(f.fixedY, 10000);
    EXPECT_EQ(f.order, 0);
    EXPECT_EQ(f.target.side, 0);
    EXPECT_EQ(f.target.kind, 0);
    EXPECT_EQ(f.target.index, -1);
    EXPECT_EQ(f.informationLevel, 0);
    EXPECT_EQ(f.annihilated, 0);
    EXPECT_EQ(f.assistRouteIndex, 0);
    // The start node plus the two waypoints.
    ASSERT_EQ(f.routeLength, 3);
    EXPECT_EQ(f.route[0].point.heading, startHeading);  // node 0 keeps the file's heading
    EXPECT_EQ(compareGameTime(f.route[0].arrival, gameTime), 0);
    // Speed 12 moves 100 hundredths, one pixel, a step, so 250 pixels are 250 steps, which makes
    // each step five minutes added to node 0's time.
    EXPECT_EQ(f.route[1].point.x, 350);
    // 250 pixels take 1,250 minutes, 251 pixels 1,255.
    EXPECT_EQ(compareGameTime(f.route[1].arrival, GameTime{1942, 6, 5, 1, 20, 0}), 0);
    EXPECT_EQ(compareGameTime(f.route[2].arrival, GameTime{1942, 6, 5, 22, 15, 0}), 0);
    // Nodes past routeLength stay zeroed.
    EXPECT_EQ(f.route[3].point.x, 0);
    EXPECT_EQ(f.shipDamage[0], 0);
    EXPECT_EQ(f.formation[0], 0);

    // Records 1, 2 and 4 wait with no route and order -1, while every fleet given a route gets
    // order 0.
    for (int i : {1, 2, 4}) {
        EXPECT_EQ(fleets[0][i].routeLength, 0) << i;
        EXPECT_EQ(fleets[0][i].order, -1) << i;
    }
    // Record 3 stops at the waypoint whose x is -1 and record 5 at the one whose y is -1, each
    // keeping one waypoint; record 6 keeps both its corner point and the -2 waypoint.
    for (auto [i, nodes] : {std::pair{3, 2}, {5, 2}, {6, 3}}) {
        EXPECT_EQ(fleets[0][i].routeLength, nodes) << i;
        EXPECT_EQ(fleets[0][i].order, 0) << i;
    }
    EXPECT_EQ(fleets[0][6].route[2].point.x, -2);
    ASSERT_EQ(fleets[1][0].routeLength, 2);
    // Speed 24 moves 200 hundredths a step, so 250 pixels take 125 steps of five minutes, 625
    // minutes after node 0.
    EXPECT_EQ(compareGameTime(fleets[1][0].route[1].arrival, GameTime{1942, 6, 4, 14, 55, 0}), 0);  // 625 minutes
    // The last record, inactive in the file, still gets its side and order -1 over the fill.
    EXPECT_EQ(fleets[1][19].side, 1);
    EXPECT_EQ(fleets[1][19].order, -1);
}

// Thirty whole records cover all of side 0 and side 1's first ten; the partial 31st makes the read
// fail but keeps what was read.
TEST(FleetFile, ShortFileKeepsTheRecordsReadAndDrawsNoAlternatives) {
    UnitTables t;
    std::vector<Fleet> records = emptyFleetFile();
    records[0] = fleetRecord(0, "Main");
    records[0].hasVariants = 1;
    records[0].variantCount = 1;
    records[1] = fleetRecord(0, "Alternative", false);
    records[29] = fleetRecord(1, "LastRead");
    records.resize(30);
    auto bytes = unitFileBytes(records, kFleetFileRecordSize);
    bytes.resize(bytes.size() + 100);  // part of a 31st record

    // The read must make exactly one draw per whole record, 30, and none for fleet 0's
    // alternative.
    plat::setRandomState(kSeed);
    std::memset(fleets, 0xAB, sizeof fleets);
    EXPECT_FALSE(readFleets(t.master(), bytes));
    EXPECT_EQ(plat::randomState(), stateAfter(kSeed, 30));
    EXPECT_STREQ(fleets[0][0].name, "Main");
    EXPECT_STREQ(fleets[1][9].name, "LastRead");
    for (int i = 10; i < kFleetsPerSide; ++i) EXPECT_EQ(fleets[1][i].active, 0);
    // Unread slots are cleared, not built: a built idle fleet would have order -1.
    EXPECT_EQ(fleets[1][10].order, 0);  // zero, never built
}

// Side 0's fleet 0 has two alternatives after it; fleet 19 has one that would lie past the side.
TEST(FleetFile, AnActiveFleetWithAlternativesDrawsOneOfThemOrItself) {
    UnitTables t;
    std::vector<Fleet> records = emptyFleetFile();
    records[0] = fleetRecord(0, "Main");
    records[0].hasVariants = 1;
    records[0].variantCount = 2;
    records[1] = fleetRecord(0, "Alt1", false);
    records[2] = fleetRecord(0, "Alt2", false);
    records[2].startPositions[0] = records[2].startPositions[1] = records[2].startPositions[2] =
        records[2].startPositions[3] = {700, 800, 0};
    records[19] = fleetRecord(0, "Last");
    records[19].hasVariants = 1;
    records[19].variantCount = 1;
    records[20] = fleetRecord(1, "Enemy", false);
    // Side 1's fleet 5 draws after side 0's and takes its alternative.
    records[25] = fleetRecord(1, "EnemyMain");
    records[25].hasVariants = 1;
    records[25].variantCount = 1;
    records[26] = fleetRecord(1, "EnemyAlt", false);
    // No draw: inactive, no variant flag, no count.
    records[5] = fleetRecord(0, "Inactive", false);
    records[5].hasVariants = 1;
    records[5].variantCount = 1;
    records[6] = fleetRecord(0, "NoFlag");
    records[6].variantCount = 1;
    records[7] = fleetRecord(0, "NoCount");
    records[7].hasVariants = 1;

    // Slot 0 ends up holding the picked record, active, while the alternatives stay in their own
    // slots, inactive.
    const char* picked[] = {"Main", "Alt1", "Alt2"};
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        // Fleet 19 draws 1 each time: its alternative would be side 1's fleet 0.
        const uint32_t seed = seedWhere(
            43, [f](const std::vector<int>& d) { return d[40] % 3 == f && d[41] % 2 == 1 && d[42] % 2 == 1; });
        plat::setRandomState(seed);
        ASSERT_TRUE(readFleetRecords(t, records));
        // Exactly 43 draws shows the inactive, flagless and countless records drew nothing.
        EXPECT_EQ(plat::randomState(), stateAfter(seed, 43));
        EXPECT_STREQ(fleets[1][5].name, "EnemyAlt");
        EXPECT_EQ(fleets[1][5].active, 1);
        EXPECT_STREQ(fleets[0][0].name, picked[f]);
        EXPECT_EQ(fleets[0][0].active, 1);
        EXPECT_EQ(fleets[0][1].active, 0);
        EXPECT_EQ(fleets[0][2].active, 0);
        EXPECT_STREQ(fleets[0][2].name, "Alt2");
        // Alt2's start points all lie at 700, 800, so the position shows the picked record starts
        // from its own points.
        if (f == 2) {
            EXPECT_EQ(fleets[0][0].position.x, 700);  // with its own start point
        }
        EXPECT_STREQ(fleets[0][19].name, "Last");  // a pick past the side changes nothing
        EXPECT_STREQ(fleets[0][5].name, "Inactive");
    }
}

// A squadron or group record of `side` at index 1 with the home and slot numbers given.
struct NumberCase {
    int side;
    int16_t homeKind;
    int16_t homeNumber;
    int16_t expectedHome;
    int16_t slot;
    int16_t expectedSlot;
};

TEST(SquadronAndGroupFiles, SideOneLosesItsEnemyNumbers) {
    // For side 1 only, a kind 0 home number of 20 or more loses 20 and a kind 2 one of 100 or more
    // loses 100, while kind 1 is kept; slot 14 at 256 or more loses 256, once, so 40 gives 20, 200
    // gives 100 and 511 gives 255.
    const NumberCase cases[] = {
        {1, 0, 19, 19, 255, 255}, {1, 0, 20, 0, 256, 0},   {1, 0, 21, 1, 257, 1},      {1, 0, 40, 20, 511, 255},
        {1, 2, 99, 99, 1, 1},     {1, 2, 100, 0, 0, 0},    {1, 2, 101, 1, 300, 44},    {1, 2, 200, 100, -1, -1},
        {1, 1, 150, 150, 5, 5},   {0, 0, 21, 21, 257, 257}, {0, 2, 101, 101, 256, 256},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " kind " << c.homeKind << " home " << c.homeNumber);
        // Sized so the last record is this side's index 1, with nothing after it in the file.
        std::vector<AirSquadron> squadrons(static_cast<size_t>(kSquadronsPerSide * c.side + 2), AirSquadron{});
        AirSquadron& s = squadrons.back();
        s.active = 1;
        s.homeKind = c.homeKind;
        s.homeNumber = c.homeNumber;
        readAirSquadrons(unitFileBytes(squadrons, kSquadronFileRecordSize));
        EXPECT_EQ(airSquadrons[c.side][1].homeNumber, c.expectedHome);

        std::vector<AirGroup> groups(static_cast<size_t>(kAirGroupsPerSide * c.side + 2), AirGroup{});
        AirGroup& g = groups.back();
        g.active = 1;
        g.homeKind = c.homeKind;
        g.homeNumber = c.homeNumber;
        g.squadrons[14] = c.slot;
        readAirGroups(unitFileBytes(groups, kAirGroupFileRecordSize));
        EXPECT_EQ(airGroups[c.side][1].homeNumber, c.expectedHome);
        EXPECT_EQ(airGroups[c.side][1].squadrons[14], c.expectedSlot);
    }
}

TEST(SquadronAndGroupFiles, RecordsGetTheirMemoryPart) {
    std::vector<AirSquadron> squadrons(2, AirSquadron{});
    squadrons[1].active = 1;
    squadrons[1].aircraftType = 7;
    squadrons[1].initialCount = 18;
    // The fill shows the reader writes the runtime fields after the file part: count from the
    // initial count, the previous type from the type, current home kind -1 and the rest zero.
    std::memset(airSquadrons, 0xAB, sizeof airSquadrons);
    readAirSquadrons(unitFileBytes(squadrons, kSquadronFileRecordSize));
    const AirSquadron& s = airSquadrons[0][1];
    EXPECT_EQ(s.count, 18);
    EXPECT_EQ(s.previousAircraftType, 7);
    EXPECT_EQ(s.currentHomeKind, -1);
    EXPECT_EQ(s.serviceKind, 0);
    EXPECT_EQ(s.serviceBusy, 0);
    EXPECT_EQ(s.serviceMinutes, 0);
    EXPECT_EQ(s.fuel, 0);
    EXPECT_EQ(s.reserved61, 0);
    EXPECT_EQ(s.currentCarrierShipId, 0);
    // Slots past the file's end are cleared.
    EXPECT_EQ(airSquadrons[0][2].active, 0);

    std::vector<AirGroup> groups(1, AirGroup{});
    groups[0].active = 1;
    std::memset(airGroups, 0xAB, sizeof airGroups);
    readAirGroups(unitFileBytes(groups, kAirGroupFileRecordSize));
    const AirGroup& g = airGroups[0][0];
    EXPECT_EQ(g.status, 0);
    EXPECT_EQ(g.mission, -1);
    EXPECT_EQ(g.target.index, -1);
    EXPECT_EQ(g.target.side, 0);
    // A group starts off the map at -1, -1 with heading 4, and with no mission, target or armament
    // mode.
    EXPECT_EQ(g.position.x, -1);
    EXPECT_EQ(g.position.y, -1);
    EXPECT_EQ(g.position.heading, 4);
    EXPECT_EQ(g.fixedX, -1);
    EXPECT_EQ(g.fixedY, -1);
    EXPECT_EQ(g.armamentMode, -1);
    EXPECT_EQ(g.currentHomeKind, -1);
    EXPECT_EQ(g.currentHomeNumber, 0);
    EXPECT_EQ(g.divisionKey, 0);
    EXPECT_EQ(g.routeLength, 0);
    EXPECT_EQ(g.fuel, 0);

    std::vector<Base> bases1(1, Base{});
    bases1[0].active = 1;
    bases1[0].searchSector = 3;
    std::memset(bases, 0xAB, sizeof bases);
    readBases(unitFileBytes(bases1, kBaseFileRecordSize));
    EXPECT_EQ(bases[0][0].searchSector, 3);
    EXPECT_EQ(bases[0][0].reserved80, 0);
    EXPECT_EQ(bases[0][0].damage, 0);
    EXPECT_EQ(bases[0][0].flags, 0);
}

// Side 1's part follows a full side-0 part; a partial record ends a part and the file.
TEST(SquadronAndGroupFiles, SideOneStartsAfterTheFullSideZeroPart) {
    // The file runs three records into side 1, so side 1's index 2 is record kBasesPerSide + 2.
    std::vector<Base> records(static_cast<size_t>(kBasesPerSide + 3), Base{});
    records[kBasesPerSide - 1].searchPower = 9;
    records[kBasesPerSide + 2].active = 1;
    records[kBasesPerSide + 2].searchPower = 7;
    auto bytes = unitFileBytes(records, kBaseFileRecordSize);
    readBases(bytes);
    EXPECT_EQ(bases[0][kBasesPerSide - 1].searchPower, 9);
    EXPECT_EQ(bases[1][2].searchPower, 7);
    // Slots past the last record are inactive.
    EXPECT_EQ(bases[1][3].active, 0);

    records.assign(10, Base{});
    records[9].searchPower = 5;
    bytes = unitFileBytes(records, kBaseFileRecordSize);
    // Forty bytes of an eleventh record are dropped, and side 1 gets nothing.
    bytes.resize(bytes.size() + 40);
    readBases(bytes);
    EXPECT_EQ(bases[0][9].searchPower, 5);
    EXPECT_EQ(bases[0][10].searchPower, 0);
    EXPECT_EQ(bases[1][0].searchPower, 0);
}

TEST(UnitFiles, MissingFilesLeaveEmptyTablesAndDrawNothing) {
    TempFolder folder(TempFolder::Content::Empty);
    UnitTables t;
    std::memset(fleets, 0xAB, sizeof fleets);
    std::memset(airSquadrons, 0xAB, sizeof airSquadrons);
    std::memset(airGroups, 0xAB, sizeof airGroups);
    std::memset(bases, 0xAB, sizeof bases);
    plat::setRandomState(kSeed);
    // With no unit files present, each loader answers false, makes no draw and still clears its
    // whole table, which the fill would otherwise show.
    EXPECT_FALSE(loadFleets(t.master(), 1, 1));
    EXPECT_FALSE(loadAirSquadrons(1, 1));
    EXPECT_FALSE(loadAirGroups(1, 1));
    EXPECT_FALSE(loadBases(1, 1));
    EXPECT_EQ(plat::randomState(), kSeed);
    EXPECT_EQ(fleets[1][19].active, 0);
    EXPECT_EQ(airSquadrons[1][255].active, 0);
    EXPECT_EQ(airGroups[1][255].active, 0);
    EXPECT_EQ(bases[1][99].active, 0);
    // Each file name pads both numbers to two digits after the kind's name.
    EXPECT_EQ(fleetFileName(1, 12), "DAT\\UNIT\\Fleet0112.dat");
    EXPECT_EQ(airSquadronFileName(2, 3), "DAT\\UNIT\\AirSquadron0203.dat");
    EXPECT_EQ(airGroupFileName(1, 1), "DAT\\UNIT\\AirGroup0101.dat");
    EXPECT_EQ(baseFileName(1, 1), "DAT\\UNIT\\Base0101.dat");
}

}  // namespace
