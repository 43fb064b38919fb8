/*
 * Tests the air group readiness queries on the global unit tables: whether a group can land at or
 * launch from its home, how many ready groups sit on a fleet or at a base for a role filter, which
 * groups are listed, and what ordering a group home does to it. The Readiness fixture builds side
 * 0 with one fleet of a cruiser and two carriers, a second fleet holding a third carrier, air
 * group 0 homed on fleet number 1 and group 10 on base number 1. Each test edits fleets, bases,
 * airGroups or airSquadrons in place and then checks the answers. ReadyGroups adds groups of
 * differing roles and statuses to test counting and listing.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "state/air_group_readiness.h"
#include "support/unit_tables.h"

namespace {

// Narrows the ids returned by the table builders to the int16_t fields they are stored in.
int16_t id(int value) { return static_cast<int16_t>(value); }

// Checks that every listed ref is a side 0 air group and returns the indexes in list order, so
// comparisons also check the order.
std::vector<int> indexes(const std::vector<UnitRef>& groups) {
    std::vector<int> result;
    for (const UnitRef& ref : groups) {
        EXPECT_EQ(ref.side, 0);
        EXPECT_EQ(ref.kind, kKindAirGroup);
        result.push_back(ref.index);
    }
    return result;
}

// Fleet 1 carries squadron 1 on its first carrier and squadron 2 on its second; group 0 holds
// both. Base 1 is home to group 10 with squadron 10.
class Readiness : public testing::Test {
protected:
    testing_support::UnitTables units;
    // Ship type ids of the three carriers: first and second go in fleet number 1, other in fleet
    // number 2.
    int16_t first = 0, second = 0, other = 0;

    // The cruiser is placed first, so the carriers take slots 1 and 2 of fleets[0][0]; the tests
    // write shipDamage and shipFlags at those slots. Home numbers are one-based: number 1 is
    // fleets[0][0] and bases[0][0].
    void SetUp() override {
        first = id(units.addShipType(kShipClassCarrier));
        second = id(units.addShipType(kShipClassCarrier));
        other = id(units.addShipType(kShipClassCarrier));
        const int16_t cruiser = id(units.addShipType(2));
        units.placeFleet(0, 0, {cruiser, first, second});
        units.placeFleet(0, 1, {other});
        const int16_t type = id(units.addAircraftType(1));
        units.placeSquadron(0, 1, type, 9, first);
        units.placeSquadron(0, 2, type, 9, second);
        units.placeGroup(0, 0, kKindFleet, 1, {1, 2});
        units.placeBase(0, 0, 0, 0);
        units.placeSquadron(0, 10, type, 9);
        units.placeGroup(0, 10, kKindBase, 1, {10});
    }
    Fleet& fleet() { return fleets[0][0]; }
    // Slot of a fleet number 1 carrier: first is slot 1, any other id gives slot 2.
    int slotOf(int16_t ship) { return ship == first ? 1 : 2; }
};

TEST_F(Readiness, LandingOnCarriers) {
    struct Case {
        const char* what;
        int16_t firstDamage, firstFlags, secondDamage, secondFlags;
        int state;
    };
    // State 0 means the group can land, -2 that part of it can and -1 that none can. Damage 3 and
    // kCannotLaunch do not stop landing.
    const Case cases[] = {
        {"both good", 0, 0, 3, kCannotLaunch, 0},
        {"one cannot recover", 0, kCannotRecover, 0, 0, -2},
        {"one sunk", kShipSunk, 0, 0, 0, -2},
        {"neither can recover", 0, kCannotRecover, 5, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fleet().shipDamage[1] = c.firstDamage;
        fleet().shipFlags[1] = c.firstFlags;
        fleet().shipDamage[2] = c.secondDamage;
        fleet().shipFlags[2] = c.secondFlags;
        EXPECT_EQ(airGroupLandingState(0, 0), c.state);
    }
    // The only carrier of a single-squadron group cannot recover.
    airGroups[0][0].squadrons[1] = 0;
    // The last case left the first carrier unable to recover; with squadron 2 dropped the group
    // has only that carrier, so -1 instead of -2.
    EXPECT_EQ(airGroupLandingState(0, 0), -1);
    // A carrier that is not in the fleet is no obstacle.
    airSquadrons[0][1].carrierShipId = other;
    // With squadron 1 on the carrier of fleet number 2, no carrier of the group is in its home
    // fleet and nothing blocks landing.
    EXPECT_EQ(airGroupLandingState(0, 0), 0);
}

TEST_F(Readiness, LandingWithoutAUsableHome) {
    struct Case {
        const char* what;
        void (*change)();
    };
    const Case cases[] = {
        {"group not in use", [] { airGroups[0][0].active = 0; }},
        {"no home", [] { airGroups[0][0].homeNumber = 0; }},
        {"home past the table", [] { airGroups[0][0].homeNumber = 21; }},
        {"fleet not in use", [] { fleets[0][0].active = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reapplies the fixture's placements so that each case changes only one thing from the
        // same starting tables.
        SetUp();
        c.change();
        EXPECT_EQ(airGroupLandingState(0, 0), -1);
        EXPECT_FALSE(canAirGroupLaunch(0, 0));
    }
    // Group index 256 and side 2 lie outside the tables and answer -1.
    EXPECT_EQ(airGroupLandingState(0, 256), -1);
    EXPECT_EQ(airGroupLandingState(2, 0), -1);
}

TEST_F(Readiness, BaseHomes) {
    struct Case {
        uint8_t active;
        int16_t damage, flags;
        int landing;
        bool launch;
    };
    // Damage 3 is still usable but 4 blocks both; an inactive base blocks both; kCannotRecover
    // blocks only landing and kCannotLaunch only launching.
    const Case cases[] = {
        {1, 0, 0, 0, true},        {1, 3, 0, 0, true},  {1, 4, 0, -1, false}, {0, 0, 0, -1, false},
        {1, 0, kCannotRecover, -1, true}, {1, 0, kCannotLaunch, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << int{c.active} << " damage " << c.damage << " flags " << c.flags);
        bases[0][0].active = c.active;
        bases[0][0].damage = c.damage;
        bases[0][0].flags = c.flags;
        EXPECT_EQ(airGroupLandingState(0, 10), c.landing);
        EXPECT_EQ(canAirGroupLaunch(0, 10), c.launch);
    }
    // Home number 0 means the group has no home at all.
    airGroups[0][10].homeNumber = 0;
    EXPECT_EQ(airGroupLandingState(0, 10), -1);
    EXPECT_FALSE(canAirGroupLaunch(0, 10));
}

TEST_F(Readiness, LaunchFromCarriers) {
    struct Case {
        const char* what;
        int16_t damage, flags;
        bool launch;
    };
    // Only the second carrier changes; one sunk or launch-blocked carrier is enough to stop the
    // group while the first stays sound.
    const Case cases[] = {
        {"good", 0, 0, true},           {"damaged", 3, 0, true},
        {"sunk", kShipSunk, 0, false},  {"cannot launch", 0, kCannotLaunch, false},
        {"cannot recover", 0, kCannotRecover, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fleet().shipDamage[2] = c.damage;
        fleet().shipFlags[2] = c.flags;
        EXPECT_EQ(canAirGroupLaunch(0, 0), c.launch);
    }
    // No carrier of the group in the fleet.
    fleet().shipDamage[2] = fleet().shipFlags[2] = 0;
    airSquadrons[0][1].carrierShipId = other;
    airSquadrons[0][2].carrierShipId = 0;
    // Unlike landing, which answers 0 here, launching needs some carrier of the group in the
    // fleet.
    EXPECT_FALSE(canAirGroupLaunch(0, 0));
}

TEST_F(Readiness, CurrentHomesMoveTheGroupAndItsCarriers) {
    // While set, the group's current home replaces its home, and for landing the group's field
    // (not the squadron's) moves every squadron to its current carrier.
    AirGroup& group = airGroups[0][0];
    group.currentHomeKind = kKindFleet;
    group.currentHomeNumber = 2;
    airSquadrons[0][1].currentCarrierShipId = other;
    airSquadrons[0][2].currentCarrierShipId = other;
    // The carrier other sits at slot 0 of fleet number 2, so its flag alone decides the landing
    // answer.
    fleets[0][1].shipFlags[0] = kCannotRecover;
    EXPECT_EQ(airGroupLandingState(0, 0), -1);
    fleets[0][1].shipFlags[0] = 0;
    EXPECT_EQ(airGroupLandingState(0, 0), 0);
    // Launching reads the squadron's own field: without it the carriers are not in fleet 2.
    EXPECT_FALSE(canAirGroupLaunch(0, 0));
    airSquadrons[0][1].currentHomeKind = kKindFleet;
    // Setting the field on squadron 1 alone is enough for the group to launch.
    EXPECT_TRUE(canAirGroupLaunch(0, 0));
}

class ReadyGroups : public Readiness {
protected:
    // Replaces groups 0 to 5 with one squadron each on the first carrier. Group 3 has status 1,
    // group 4 is then moved to a carrier outside the fleet and group 5 is made inactive. Base
    // groups 10 to 13 get the same roles and statuses with no squadrons.
    void SetUp() override {
        Readiness::SetUp();
        const int16_t type = airSquadrons[0][1].aircraftType;
        const int16_t roles[] = {0, 1, 3, 2, 1, 1};
        const int16_t statuses[] = {0, 0, 0, 1, 0, 0};
        for (int g = 0; g < 6; ++g) {
            units.placeSquadron(0, 20 + g, type, 5, first);
            AirGroup& group = units.placeGroup(0, g, kKindFleet, 1, {id(20 + g)});
            group.role = roles[g];
            group.status = statuses[g];
        }
        // Group 4's carrier is in another fleet: it cannot launch.
        units.placeSquadron(0, 30, type, 5, other);
        units.placeGroup(0, 4, kKindFleet, 1, {30}).role = 1;
        airGroups[0][5].active = 0;
        for (int g = 0; g < 4; ++g) {
            AirGroup& group = units.placeGroup(0, 10 + g, kKindBase, 1, {});
            group.role = roles[g];
            group.status = statuses[g];
        }
    }
};

TEST_F(ReadyGroups, CountsOnAFleetByRoleFilter) {
    // Ready on the fleet are groups 0, 1 and 2 with roles 0, 1 and 3. Filter 4 counts groups 0 and
    // 1, not group 2, which only filter 3 counts; filters 2 and 5 count none.
    const std::pair<int, int> cases[] = {{4, 2}, {1, 1}, {0, 1}, {3, 1}, {2, 0}, {5, 0}};
    for (auto [filter, count] : cases) EXPECT_EQ(countReadyAirGroupsOnFleet(0, 0, filter), count) << filter;
    fleet().shipFlags[1] = kCannotLaunch;
    // Groups 0 to 3 all launch from the first carrier, so blocking it leaves none ready.
    EXPECT_EQ(countReadyAirGroupsOnFleet(0, 0, 4), 0);
    fleet().shipFlags[1] = 0;
    fleet().active = 0;  // the fleet's own state is not asked
    EXPECT_EQ(countReadyAirGroupsOnFleet(0, 0, 4), 2);
    // Fleet index 20 has no groups homed on it.
    EXPECT_EQ(countReadyAirGroupsOnFleet(0, 20, 4), 0);
}

TEST_F(ReadyGroups, CountsAtABase) {
    // Groups 10, 11 and 12 are ready; group 13 has status 1. These groups have no squadrons and
    // are still counted.
    const std::pair<int, int> cases[] = {{4, 2}, {1, 1}, {3, 1}, {2, 0}};
    for (auto [filter, count] : cases) EXPECT_EQ(countReadyAirGroupsAtBase(0, 0, filter), count) << filter;
    bases[0][0].active = 0;  // nor is the base's active byte
    EXPECT_EQ(countReadyAirGroupsAtBase(0, 0, 4), 2);
    bases[0][0].damage = 4;
    // Damage 4 blocks the base as it does launching.
    EXPECT_EQ(countReadyAirGroupsAtBase(0, 0, 4), 0);
    bases[0][0].damage = 0;
    bases[0][0].flags = kCannotLaunch;
    EXPECT_EQ(countReadyAirGroupsAtBase(0, 0, 4), 0);
}

TEST_F(ReadyGroups, ListsByRoleFilter) {
    using List = std::vector<int>;
    EXPECT_EQ(indexes(listReadyAirGroupsOnFleet(0, 0, 1)), (List{1}));
    EXPECT_EQ(indexes(listReadyAirGroupsOnFleet(0, 0, 3)), (List{2}));
    EXPECT_EQ(indexes(listReadyAirGroupsOnFleet(0, 0, 4)), (List{0, 1}));
    EXPECT_EQ(indexes(listReadyAirGroupsOnFleet(0, 0, -1)), (List{0, 1}));
    // Group 4 is listed here although its carrier is outside the fleet, unlike
    // listReadyAirGroupsOnFleet.
    EXPECT_EQ(indexes(listReadyAirGroups(0, kKindFleet, 0, 1, false)), (List{1, 4}));
    EXPECT_EQ(indexes(listReadyAirGroups(0, kKindBase, 0, 4, false)), (List{10, 11}));
    // listAirGroupsAt also lists group 3 of status 1. Filter 9 at the base takes roles 0, 1 and 2
    // (groups 10, 11 and 13) but not group 12 of role 3.
    EXPECT_EQ(indexes(listAirGroupsAt(0, kKindFleet, 0, 2)), (List{3}));
    EXPECT_EQ(indexes(listAirGroupsAt(0, kKindBase, 0, 9)), (List{10, 11, 13}));
    airGroups[0][13].status = 4;  // re-arming: still at home
    EXPECT_EQ(indexes(listAirGroupsAt(0, kKindBase, 0, 9)), (List{10, 11, 13}));
    airGroups[0][13].status = 5;
    EXPECT_EQ(indexes(listAirGroupsAt(0, kKindBase, 0, 9)), (List{10, 11}));
    // Side 2 lies outside the tables and gives an empty list.
    EXPECT_TRUE(listReadyAirGroups(2, kKindFleet, 0, 4, false).empty());
}

TEST_F(Readiness, OrderReturnSetsTheRouteHome) {
    AirGroup& group = airGroups[0][0];
    group.status = 6;
    group.mission = 1;
    group.position = {300, 400, 9};
    group.route[0].point.heading = 3;
    group.route[1].arrival = {1942, 6, 4, 11, 0, 0};
    group.routeLength = 5;
    fleet().position = {100, 200, 0};
    // The order turns status 6 into 7 and mission into 5, targets the home fleet, and rewrites the
    // route as two points: the group's current position and the fleet's.
    orderAirGroupReturn(0, 0);
    EXPECT_EQ(int{group.status}, 7);
    EXPECT_EQ(int{group.mission}, 5);
    EXPECT_EQ(int{group.target.side}, 0);
    EXPECT_EQ(int{group.target.kind}, kKindFleet);
    EXPECT_EQ(int{group.target.index}, 0);
    EXPECT_EQ(int{group.route[0].point.x}, 300);
    EXPECT_EQ(int{group.route[0].point.y}, 400);
    // The first point keeps its heading, and the second below keeps its arrival time; only
    // coordinates are replaced.
    EXPECT_EQ(int{group.route[0].point.heading}, 3);
    EXPECT_EQ(int{group.route[1].point.x}, 100);
    EXPECT_EQ(int{group.route[1].point.y}, 200);
    EXPECT_EQ(int{group.route[1].arrival.hour}, 11);
    EXPECT_EQ(int{group.routeLength}, 2);

    bases[0][0].x = 700;
    bases[0][0].y = 800;
    // A base home sends the group to the base's x and y.
    orderAirGroupReturn(0, 10);
    EXPECT_EQ(int{airGroups[0][10].target.kind}, kKindBase);
    EXPECT_EQ(int{airGroups[0][10].target.index}, 0);
    EXPECT_EQ(int{airGroups[0][10].route[1].point.x}, 700);
    EXPECT_EQ(int{airGroups[0][10].route[1].point.y}, 800);

    // A current home, while set, is where the group goes.
    group.currentHomeKind = kKindFleet;
    group.currentHomeNumber = 2;
    fleets[0][1].position = {900, 950, 0};
    orderAirGroupReturn(0, 0);
    // Current home number 2 targets fleet index 1, at that fleet's position.
    EXPECT_EQ(int{group.target.index}, 1);
    EXPECT_EQ(int{group.route[1].point.x}, 900);
    EXPECT_EQ(int{group.route[1].point.y}, 950);
}

// Side 1 holds the same units as side 0 but has them at home and able to fly; side 0's are
// airborne, from carriers and a base that can neither launch nor recover.
TEST_F(Readiness, TheOtherSideAnswersFromItsOwnTables) {
    // Side 1 gets copies of side 0's units before side 0's are spoiled, so the two sides differ
    // only in the edits below.
    for (int s : {1, 2, 10}) airSquadrons[1][s] = airSquadrons[0][s];
    for (int g : {0, 10}) airGroups[1][g] = airGroups[0][g];
    fleets[1][0] = fleet();
    fleets[1][0].position = {100, 200, 0};
    bases[1][0] = bases[0][0];
    fleet().shipFlags[1] = fleet().shipFlags[2] = kCannotLaunch | kCannotRecover;
    bases[0][0].damage = 4;
    airGroups[0][0].status = airGroups[0][10].status = 6;
    // Side 0 fails first, so side 1's answers cannot be read from side 0's tables.
    ASSERT_EQ(airGroupLandingState(0, 0), -1);

    EXPECT_EQ(airGroupLandingState(1, 0), 0);
    EXPECT_EQ(airGroupLandingState(1, 10), 0);
    EXPECT_TRUE(canAirGroupLaunch(1, 0));
    EXPECT_TRUE(canAirGroupLaunch(1, 10));
    // Only group 0 was copied onto side 1's fleet, so one group is ready there.
    EXPECT_EQ(countReadyAirGroupsOnFleet(1, 0, 4), 1);
    EXPECT_EQ(countReadyAirGroupsAtBase(1, 0, 4), 1);
    const std::vector<UnitRef> lists[] = {listReadyAirGroupsOnFleet(1, 0, 4), listReadyAirGroups(1, kKindBase, 0, 4, true),
                                          listAirGroupsAt(1, kKindFleet, 0, 4)};
    const int16_t listed[] = {0, 10, 0};
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(lists[k].size(), 1u) << k;
        EXPECT_EQ(lists[k][0].side, 1) << k;
        EXPECT_EQ(lists[k][0].index, listed[k]) << k;
    }
    orderAirGroupReturn(1, 0);
    EXPECT_EQ(int{airGroups[1][0].target.side}, 1);
    EXPECT_EQ(int{airGroups[1][0].route[1].point.x}, 100);
    EXPECT_EQ(int{airGroups[1][0].route[1].point.y}, 200);
}

TEST_F(Readiness, OrderReturnLeavesAGroupWithoutAHomeAlone) {
    // Home number 0 and numbers past the tables (21 for a fleet, 101 for a base) leave the group
    // byte for byte as it was.
    const std::pair<int16_t, int16_t> homes[] = {{kKindFleet, 0}, {kKindFleet, 21}, {kKindBase, 0}, {kKindBase, 101}};
    for (auto [kind, number] : homes) {
        SCOPED_TRACE(testing::Message() << kind << "/" << number);
        AirGroup& group = airGroups[0][0];
        group.homeKind = kind;
        group.homeNumber = number;
        group.status = 6;
        const AirGroup before = group;
        orderAirGroupReturn(0, 0);
        EXPECT_EQ(std::memcmp(&group, &before, sizeof group), 0);
    }
    airGroups[0][10].active = 0;
    const AirGroup before = airGroups[0][10];
    orderAirGroupReturn(0, 10);
    EXPECT_EQ(std::memcmp(&airGroups[0][10], &before, sizeof before), 0);
    // Index -1 has no expectation; the test only needs the call to return.
    orderAirGroupReturn(0, -1);
}

}  // namespace
