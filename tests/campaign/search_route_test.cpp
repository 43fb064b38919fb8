/*
 * Checks planSearchRoute on a group of two reconnaissance squadrons sharing one home. The planner
 * writes nodes out along both edges of a numbered sector and back home, each with an arrival time,
 * and points the group's target at that home. The expected distances and times follow from the
 * shorter range and the lower speed of the two types. The planner must leave the group's launch
 * fields, squadron fuel and any node past the new route length as they were.
 */
#include "campaign/search_route.h"

#include <gtest/gtest.h>

#include <cstring>

#include "state/game_state.h"
#include "support/unit_tables.h"

namespace {

using testing_support::UnitTables;

class SearchRoute : public testing::Test {
protected:
    UnitTables units;

    void SetUp() override {
        // Two types: the shorter range (400) and the lower speed (120 px/h) set the group's.
        const int slow = units.addAircraftType(kAircraftReconnaissance);
        units.aircraft[slow].range = 400;
        units.aircraft[slow].speed[0] = units.aircraft[slow].speed[1] = 120;
        const int fast = units.addAircraftType(kAircraftReconnaissance);
        units.aircraft[fast].range = 700;
        units.aircraft[fast].speed[0] = units.aircraft[fast].speed[1] = 300;
        units.placeSquadron(1, 4, static_cast<int16_t>(slow), 3);
        // Squadron 5's fuel is set apart from the group's so the test can show that the planner
        // changes neither.
        units.placeSquadron(1, 5, static_cast<int16_t>(fast), 2).fuel = 77;
        AirGroup& group = units.placeGroup(1, 9, kKindBase, 3, {4, 5});
        // Heading 7 is expected back on the first and last nodes, so the planner carries the home
        // heading through the route.
        group.position = {1000, 1000, 7};
        group.status = 0, group.mission = -1, group.fuel = 55;
        gameTime = {1942, 6, 4, 10, 0, 0};
    }
};

TEST_F(SearchRoute, FliesQuarterRangeLegsAlongBothEdgesOfItsSectorAndHome) {
    // A node past the new route keeps what an earlier route left there, as a save stores it.
    const RouteNode earlier{{1500, 1500, 3}, {1942, 6, 4, 15, 35, 0}};
    airGroups[1][9].route[4] = earlier;
    // Sector 0's edges lie at 258.75 and 281.25 degrees. Each leg is a quarter of the 400 range,
    // 100 px. At 120 px/h one 5-minute step covers 10 px, so the 99.04 px leg takes 10 steps (50
    // minutes) and the 39.01 px crossing rounds up to 4 steps (20 minutes).
    planSearchRoute(units.master(), 1, 9, 0);
    const AirGroup& group = airGroups[1][9];
    EXPECT_EQ(std::memcmp(&group.route[4], &earlier, sizeof earlier), 0);
    ASSERT_EQ(group.routeLength, 4);
    struct Node {
        int32_t x, y;
        int16_t hour, minute;
    } expected[] = {
        {1000, 1000, 10, 0},   // the home, with its heading
        {903, 1020, 10, 50},   // 100 px on 258 degrees: 97 west, 20 south; 99.04 px = 10 steps
        {902, 981, 11, 10},    // 100 px on 281 degrees; 39.01 px across = 4 steps
        {1000, 1000, 12, 0},   // 99.82 px home = 10 steps
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(group.route[i].point.x, expected[i].x);
        EXPECT_EQ(group.route[i].point.y, expected[i].y);
        EXPECT_EQ(group.route[i].arrival.hour, expected[i].hour);
        EXPECT_EQ(group.route[i].arrival.minute, expected[i].minute);
        EXPECT_EQ(group.route[i].arrival.day, 4);
    }
    EXPECT_EQ(group.route[0].point.heading, 7);
    EXPECT_EQ(group.route[3].point.heading, 7);
    EXPECT_EQ(group.target.side, 1);
    EXPECT_EQ(group.target.kind, kKindBase);
    EXPECT_EQ(group.target.index, 2) << "home number 3";
    // Launching is the caller's business.
    EXPECT_EQ(group.status, 0);
    EXPECT_EQ(group.mission, -1);
    EXPECT_EQ(group.fuel, 55);
    EXPECT_EQ(airSquadrons[1][5].fuel, 77);
}

TEST_F(SearchRoute, LegsLieOnTheSectorsWholeDegreeEdges) {
    struct Case {
        int sector;
        int32_t x1, y1, x2, y2;
    } cases[] = {
        {4, 980, 903, 1019, 902},    // north: 348.75 -> 348 and 11.25 -> 11
        {8, 1097, 980, 1098, 1019},  // east: 78.75 -> 78 and 101.25 -> 101
        {15, 918, 1055, 903, 1020},  // 236.25 -> 236 and, past the wrap, 258.75 -> 258
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sector);
        // Each sector number turns both edges by 22.5 degrees from sector 0's, wrapping past 360,
        // and each edge is cut down to whole degrees. For example, sector 4 gives 258.75 + 90 =
        // 348.75, which becomes 348.
        planSearchRoute(units.master(), 1, 9, c.sector);
        const AirGroup& group = airGroups[1][9];
        EXPECT_EQ(group.route[1].point.x, c.x1);
        EXPECT_EQ(group.route[1].point.y, c.y1);
        EXPECT_EQ(group.route[2].point.x, c.x2);
        EXPECT_EQ(group.route[2].point.y, c.y2);
    }
}

TEST_F(SearchRoute, AGroupOutsideItsTableIsLeftAlone) {
    // Side 2, index 256 and index -1 all fall outside the group table, so group (1, 9) keeps the
    // empty route the fixture gave it.
    planSearchRoute(units.master(), 2, 9, 0);
    planSearchRoute(units.master(), 1, 256, 0);
    planSearchRoute(units.master(), 1, -1, 0);
    EXPECT_EQ(airGroups[1][9].routeLength, 0);
}

}  // namespace
