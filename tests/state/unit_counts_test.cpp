#include <gtest/gtest.h>

#include "state/unit_counts.h"
#include "support/unit_tables.h"

namespace {

int16_t id(int value) { return static_cast<int16_t>(value); }

// Fleet 1: two carriers, a cruiser and a sunk destroyer. Group 0 is on deck (status 5, the last
// before airborne) with 10 fighters on the first carrier and 8 bombers on the second; group 1 is airborne with 2 scouts and a
// squadron shot down from 6 to 0, both from the first carrier.
class UnitCounts : public testing::Test {
protected:
    testing_support::UnitTables units;
    int16_t first = 0, second = 0;

    void SetUp() override {
        first = id(units.addShipType(kShipClassCarrier));
        second = id(units.addShipType(kShipClassCarrier));
        const int16_t cruiser = id(units.addShipType(2));
        const int16_t destroyer = id(units.addShipType(4));
        units.placeFleet(0, 0, {first, second, 0, cruiser, destroyer}).shipDamage[4] = kShipSunk;
        const int16_t fighter = id(units.addAircraftType(0));
        const int16_t bomber = id(units.addAircraftType(1));
        const int16_t scout = id(units.addAircraftType(4));
        units.placeSquadron(0, 1, fighter, 10, first);
        units.placeSquadron(0, 2, bomber, 8, second);
        units.placeSquadron(0, 3, fighter, 6, first).count = 0;
        units.placeSquadron(0, 4, scout, 2, first);
        units.placeGroup(0, 0, kKindFleet, 1, {1, 2}).status = 5;
        units.placeGroup(0, 1, kKindFleet, 1, {3, 4}).status = 6;
        units.placeBase(0, 0, 0, 0);
        units.placeSquadron(0, 5, bomber, 4);
        units.placeGroup(0, 2, kKindBase, 1, {5});
    }
};

TEST_F(UnitCounts, AircraftByModeOnFleetShipAndBase) {
    const MasterTables m = units.master();
    using Counts = AircraftCounts;
    EXPECT_EQ(countAircraftOnFleet(m, 0, 0, kCountAll), (Counts{10, 8, 0, 0, 2, 20}));
    EXPECT_EQ(countAircraftOnFleet(m, 0, 0, kCountAtHome), (Counts{10, 8, 0, 0, 0, 18}));
    // As loaded: the squadron records' initial counts, the one shot down included.
    EXPECT_EQ(countAircraftOnFleet(m, 0, 0, kCountAsLoaded), (Counts{16, 8, 0, 0, 2, 26}));
    EXPECT_EQ(countAircraftOnShip(m, 0, 0, first, kCountAll), (Counts{10, 0, 0, 0, 2, 12}));
    EXPECT_EQ(countAircraftOnShip(m, 0, 0, first, kCountAsLoaded), (Counts{16, 0, 0, 0, 2, 18}));
    EXPECT_EQ(countAircraftOnShip(m, 0, 0, second, kCountAtHome), (Counts{0, 8, 0, 0, 0, 8}));
    EXPECT_EQ(countAircraftAtBase(m, 0, 0, kCountAll), (Counts{0, 4, 0, 0, 0, 4}));
    EXPECT_EQ(countAircraftAtBase(m, 0, 0, kCountAsLoaded), (Counts{0, 4, 0, 0, 0, 4}));
    EXPECT_EQ(countAircraftOnFleet(m, 0, 0, 3), Counts{});
    EXPECT_EQ(countAircraftOnFleet(m, 2, 0, kCountAll), Counts{});
    // Ordered home, airborne without a mission, nowhere to land: none of them is on deck.
    for (int16_t status : {7, 8, 9}) {
        SCOPED_TRACE(status);
        airGroups[0][1].status = status;
        EXPECT_EQ(countAircraftOnFleet(m, 0, 0, kCountAtHome), (Counts{10, 8, 0, 0, 0, 18}));
        EXPECT_EQ(countAircraftOnFleet(m, 0, 0, kCountAll), (Counts{10, 8, 0, 0, 2, 20}));
    }
}

TEST_F(UnitCounts, AsLoadedReadsTheSquadronRecordsWhateverTheGroups) {
    airGroups[0][0].active = 0;
    airSquadrons[0][4].side = 1;  // a record filed under the other side is not counted
    const MasterTables m = units.master();
    EXPECT_EQ(countAircraftOnFleet(m, 0, 0, kCountAsLoaded), (AircraftCounts{16, 8, 0, 0, 0, 24}));
    EXPECT_EQ(countAircraftOnFleet(m, 0, 0, kCountAll), (AircraftCounts{0, 0, 0, 0, 2, 2}));
    airSquadrons[0][4].side = 0;
    airSquadrons[0][4].homeNumber = 2;  // filed under fleet 2
    EXPECT_EQ(countAircraftOnFleet(m, 0, 0, kCountAsLoaded), (AircraftCounts{16, 8, 0, 0, 0, 24}));
    airSquadrons[0][3].active = 0;
    EXPECT_EQ(countAircraftOnFleet(m, 0, 0, kCountAsLoaded), (AircraftCounts{10, 8, 0, 0, 0, 18}));
}

// Side 1's units are counted from side 1's tables, against the same fleet, base and squadron
// numbers that side 0 uses above.
TEST_F(UnitCounts, TheOtherSideCountsItsOwnTables) {
    units.placeFleet(1, 0, {first, 0, second});
    units.placeSquadron(1, 1, airSquadrons[0][4].aircraftType, 3, second);
    units.placeSquadron(1, 2, airSquadrons[0][2].aircraftType, 5, first);
    units.placeGroup(1, 0, kKindFleet, 1, {1, 2}).role = 3;
    units.placeSquadron(1, 3, airSquadrons[0][1].aircraftType, 7);
    units.placeGroup(1, 1, kKindBase, 1, {3}).role = 2;
    units.placeBase(1, 0, 0, 0);
    const MasterTables m = units.master();
    using Counts = AircraftCounts;
    for (int mode : {kCountAll, kCountAtHome, kCountAsLoaded}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(countAircraftOnFleet(m, 1, 0, mode), (Counts{0, 5, 0, 0, 3, 8}));
        EXPECT_EQ(countAircraftOnShip(m, 1, 0, second, mode), (Counts{0, 0, 0, 0, 3, 3}));
        EXPECT_EQ(countAircraftAtBase(m, 1, 0, mode), (Counts{7, 0, 0, 0, 0, 7}));
        EXPECT_EQ(countAirGroupsOnFleet(1, 0, 3, mode, false), 1);
        EXPECT_EQ(countAirGroupsAtBase(1, 0, 2, mode), 1);
    }
    EXPECT_EQ(countAirGroupsOnFleet(1, 0, 3, kCountAll, true), 1);
    EXPECT_EQ(airGroupComposition(m, 1, 0), (Counts{0, 5, 0, 0, 3, 8}));
    EXPECT_EQ(fleetComposition(m, 1, 0), (ShipCounts{2, 0, 0, 0, 0, 0, 0, 2}));
}

TEST_F(UnitCounts, ASquadronsCurrentHomeMovesItToItsCurrentCarrier) {
    airSquadrons[0][1].currentHomeKind = kKindFleet;
    airSquadrons[0][1].currentCarrierShipId = second;
    const MasterTables m = units.master();
    for (int mode : {kCountAll, kCountAtHome}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(countAircraftOnShip(m, 0, 0, first, mode)[5], mode == kCountAll ? 2 : 0);
        EXPECT_EQ(countAircraftOnShip(m, 0, 0, second, mode), (AircraftCounts{10, 8, 0, 0, 0, 18}));
    }
    EXPECT_EQ(countAircraftOnShip(m, 0, 0, first, kCountAsLoaded), (AircraftCounts{6, 0, 0, 0, 2, 8}));
}

TEST_F(UnitCounts, Compositions) {
    const MasterTables m = units.master();
    EXPECT_EQ(airGroupComposition(m, 0, 0), (AircraftCounts{10, 8, 0, 0, 0, 18}));
    EXPECT_EQ(airGroupComposition(m, 0, 1), (AircraftCounts{0, 0, 0, 0, 2, 2}));
    EXPECT_EQ(fleetComposition(m, 0, 0), (ShipCounts{2, 0, 1, 0, 0, 0, 0, 3}));
    EXPECT_EQ(countAfloatShips(fleets[0][0]), 3);
    fleets[0][0].shipDamage[3] = 5;  // a damage value past sunk is not counted either
    EXPECT_EQ(countAfloatShips(fleets[0][0]), 2);
    // A type of an unknown category or class adds to the total only.
    units.aircraft[airSquadrons[0][2].aircraftType].category = 9;
    units.warships[first].shipClass = -1;
    EXPECT_EQ(airGroupComposition(m, 0, 0), (AircraftCounts{10, 0, 0, 0, 0, 18}));
    EXPECT_EQ(fleetComposition(m, 0, 0), (ShipCounts{1, 0, 0, 0, 0, 0, 0, 2}));
    airGroups[0][0].active = 0;
    fleets[0][0].active = 0;
    EXPECT_EQ(airGroupComposition(m, 0, 0), AircraftCounts{});
    EXPECT_EQ(fleetComposition(m, 0, 0), ShipCounts{});
}

TEST_F(UnitCounts, GroupsByModeAndLaunchability) {
    // Role 1: group 0 on deck, group 1 airborne, group 3 on deck on a carrier that cannot
    // launch, group 4 moved to fleet 2 by its current home.
    for (int g : {0, 1}) airGroups[0][g].role = 1;
    const int16_t blocked = id(units.addShipType(kShipClassCarrier));
    fleets[0][0].shipIds[2] = blocked;
    fleets[0][0].shipFlags[2] = kCannotLaunch;
    units.placeSquadron(0, 6, airSquadrons[0][1].aircraftType, 3, blocked);
    AirGroup& blockedGroup = units.placeGroup(0, 3, kKindFleet, 1, {6});
    blockedGroup.role = 1;
    blockedGroup.status = 5;  // still on deck
    AirGroup& moved = units.placeGroup(0, 4, kKindFleet, 1, {});
    moved.role = 1;
    moved.currentHomeKind = kKindFleet;
    moved.currentHomeNumber = 2;
    struct Case {
        int role, mode;
        bool launchable;
        int count;
    };
    const Case cases[] = {
        {1, kCountAll, false, 3},    {1, kCountAll, true, 2},    {1, kCountAtHome, false, 2},
        {1, kCountAtHome, true, 1},  {1, kCountAsLoaded, false, 4}, {1, kCountAsLoaded, true, 4},
        {1, 3, false, 0},            {0, kCountAll, false, 0},      {0, kCountAsLoaded, false, 0},  // base 1 is not fleet 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "role " << c.role << " mode " << c.mode << " launchable " << c.launchable);
        EXPECT_EQ(countAirGroupsOnFleet(0, 0, c.role, c.mode, c.launchable), c.count);
    }
    // Flying home from a carrier that cannot launch: airborne groups need no launch.
    blockedGroup.status = 7;
    EXPECT_EQ(countAirGroupsOnFleet(0, 0, 1, kCountAll, true), 3);
    // The last slot counts, and the walk ends there: the other side's first group is not this side's.
    units.placeGroup(0, kAirGroupsPerSide - 1, kKindFleet, 1, {}).role = 2;
    units.placeGroup(1, 0, kKindFleet, 1, {}).role = 2;
    EXPECT_EQ(countAirGroupsOnFleet(0, 0, 2, kCountAll, false), 1);
    EXPECT_EQ(countAirGroupsOnFleet(0, 1, 1, kCountAll, false), 1);
    EXPECT_EQ(countAirGroupsAtBase(0, 0, 0, kCountAll), 1);
    EXPECT_EQ(countAirGroupsAtBase(0, 0, 0, kCountAsLoaded), 1);
    for (int16_t status : {6, 7, 8, 9}) {
        airGroups[0][2].status = status;
        EXPECT_EQ(countAirGroupsAtBase(0, 0, 0, kCountAtHome), 0) << status;
    }
    EXPECT_EQ(countAirGroupsAtBase(0, 0, 0, 3), 0);
}

}  // namespace
