/*
 * Tests `moveFleets` and `storeFleetTrail` on fleets the fixture builds, each with one ship type
 * of a chosen speed and a route whose node 0 is the fleet's own place. A test sets the route and
 * the fixed-point place (pixels in hundredths), runs one or more movement steps, and checks four
 * things: the pixel place, the fixed place, the heading sector and the route nodes. It also checks
 * the trails kept in the global `fleetTrails[side][index]`. `SetUp` resets the global `gameTime`
 * to `kClock` before each test, so trail nodes take their arrival stamps from it.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "campaign/fleet_movement.h"
#include "campaign/game_step_context.h"
#include "state/game_state.h"
#include "state/map_geometry.h"
#include "campaign/route_fixture.h"
#include "support/unit_tables.h"

namespace {

// Its minute 30 is the arrival stamp the first trail node carries in the trail test.
constexpr GameTime kClock{1942, 6, 4, 10, 30, 0};

class FleetMovementTest : public testing::Test {
protected:
    testing_support::UnitTables units;
    // Built from the unit tables' master record, with three null pointers and an empty callback,
    // so only movement runs.
    GameStepContext context{units.master(), nullptr, nullptr, nullptr, {}};

    void SetUp() override { gameTime = kClock; }

    // Adds a fresh ship type per call, so fleets in one test can differ in speed.
    int shipOfSpeed(int speed) {
        const int id = units.addShipType(2);
        // The step moves speed * 100 / 12 hundredths of a pixel: speed 120 gives 1000, ten pixels.
        units.warships[id].speed[1] = static_cast<int16_t>(speed);
        return id;
    }

    // A fleet at `at` with route nodes 1.. given; the fixed-point place is the pixel place.
    Fleet& sailing(int side, int index, int speed, MapPoint at, std::initializer_list<MapPoint> nodes) {
        Fleet& fleet = units.placeFleet(side, index, {static_cast<int16_t>(shipOfSpeed(speed))});
        // The 3 is the heading the trail test reads back from the first trail node, taken before
        // any step.
        testing_support::placeOnRoute({fleet.position, fleet.route, fleet.routeLength, fleet.fixedX, fleet.fixedY}, at, 3,
                                      nodes);
        return fleet;
    }
};

// One row of `OneStepAlongTheRoute`: the start, the nodes that become route[1] onward, and the
// place, route length and heading expected after a single step.
struct FleetStepCase {
    const char* name;
    int speed;
    MapPoint start;
    // Only the fixed x can be overridden; the fixed y always starts at the pixel place.
    int32_t startFixedX;  // -1: the pixel place
    std::vector<MapPoint> nodes;
    MapPoint position;
    int32_t fixedX, fixedY;
    int routeLength;
    // A sector from 0 to 15: in these rows 0 is toward smaller x, 8 toward larger x and 12 toward
    // larger y.
    int heading;
};

TEST_F(FleetMovementTest, OneStepAlongTheRoute) {
    // Arrival ends the step: at 240 the step is worth 20 pixels, but the fleet stops on the node
    // 10 pixels away and the route drops one node.
    const FleetStepCase cases[] = {
        // One twelfth of the hourly speed in hundredths: 0 stays put but still turns.
        {"speed 0 stays", 0, {0, 0}, -1, {{50, 0}}, {0, 0}, 0, 0, 2, 8},
        {"exact arrival", 120, {0, 0}, -1, {{10, 0}, {10, 50}}, {10, 0}, 1000, 0, 2, 8},
        {"a node nearer than a step is not passed", 240, {0, 0}, -1, {{10, 0}, {10, 50}}, {10, 0}, 1000, 0, 2, 8},
        {"two nodes end the route", 240, {0, 0}, -1, {{10, 0}}, {10, 0}, 1000, 0, 1, 8},
        {"under way southward", 120, {20, 20}, -1, {{20, 90}}, {20, 30}, 2000, 3000, 2, 12},
        // 594 * 100 / 12 = 4950: 49.50 pixels rounds up, 149.49 down.
        {"fifty hundredths round up", 594, {0, 0}, -1, {{100, 0}}, {50, 0}, 4950, 0, 2, 8},
        {"forty-nine hundredths round down", 594, {100, 0}, 9999, {{300, 0}}, {149, 0}, 14949, 0, 2, 8},
        // Heading west (sector 0), the bearing left to the node falls in sector 15: still under way.
        {"west turning into sector 15", 120, {1000, 1000}, -1, {{892, 1021}}, {990, 1002}, 99019, 100190, 2, 0},
        // Heading in sector 4, the bearing left to the node falls in sector 5: still under way.
        {"turning into the next sector", 120, {500, 500}, -1, {{505, 476}}, {502, 490}, 50190, 49019, 2, 4},
        // 119 * 100 / 12 = 991 hundredths of the 1004 to the node: short of it, but the whole-degree
        // bearing leaves the node two sectors aside, so the fleet is taken there.
        {"a node left behind by the heading", 119, {0, 0}, -1, {{10, 1}}, {10, 1}, 1000, 100, 1, 8},
    };
    for (const FleetStepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fleet is placed with no nodes, then the case's nodes are written from slot 1 and the
        // length counts node 0 as well.
        Fleet& fleet = sailing(0, 2, c.speed, c.start, {});
        int k = 1;
        for (MapPoint node : c.nodes) fleet.route[k++].point = {node.x, node.y, 0};
        fleet.routeLength = static_cast<int16_t>(k);
        // In the round-down row, 9999 hundredths plus the step's 4950 makes 14949, pixel 149.
        if (c.startFixedX >= 0) fleet.fixedX = c.startFixedX;
        moveFleets(context);
        EXPECT_EQ(fleet.position.x, c.position.x);
        EXPECT_EQ(fleet.position.y, c.position.y);
        EXPECT_EQ(fleet.fixedX, c.fixedX);
        EXPECT_EQ(fleet.fixedY, c.fixedY);
        EXPECT_EQ(fleet.routeLength, c.routeLength);
        EXPECT_EQ(fleet.position.heading, c.heading);
        // Node 0 tracks the fleet's new pixel place after each step.
        EXPECT_EQ(fleet.route[0].point.x, c.position.x);
        EXPECT_EQ(fleet.route[0].point.y, c.position.y);
    }
}

TEST_F(FleetMovementTest, ArrivalShiftsTheRouteAndClearsTheLastNode) {
    Fleet& fleet = sailing(1, 19, 240, {0, 0}, {{10, 0}});
    // The arrival time must travel with node 1 into slot 0.
    fleet.route[1].arrival = {1942, 6, 4, 11, 0, 0};
    // Slot 9 is the route's last; after the shift it must move to slot 8 and be left as -1, -1.
    fleet.route[9].point = {77, 77, 5};
    fleet.routeLength = 10;
    fleet.route[2].point = {10, 40, 0};
    moveFleets(context);
    EXPECT_EQ(fleet.routeLength, 9);
    EXPECT_EQ(fleet.route[0].point.x, 10);
    EXPECT_EQ(fleet.route[0].arrival.hour, 11);  // whole nodes move down
    EXPECT_EQ(fleet.route[1].point.y, 40);
    EXPECT_EQ(fleet.route[8].point.x, 77);
    EXPECT_EQ(fleet.route[9].point.x, -1);
    EXPECT_EQ(fleet.route[9].point.y, -1);
}

// At speed 120 each step adds 10 pixels; two steps leave three trail nodes: the start and one per
// step.
TEST_F(FleetMovementTest, TrailGainsANodePerStepWhileUnderWay) {
    Fleet& moving = sailing(0, 0, 120, {0, 0}, {{100, 0}});
    // Speed 0 with a route still counts as under way for the trail.
    Fleet& slow = sailing(0, 1, 0, {5, 5}, {{50, 5}});
    // No nodes past node 0: no trail.
    Fleet& stopped = sailing(1, 0, 120, {7, 7}, {});
    Fleet& laidUp = sailing(1, 1, 120, {7, 7}, {{100, 7}});
    // An inactive fleet neither moves nor records.
    laidUp.active = 0;
    moveFleets(context);
    // The second step gets its own stamp, 35, to tell its trail node from the first.
    gameTime.minute = 35;
    moveFleets(context);
    const std::vector<RouteNode>& trail = fleetTrails[0][0];
    ASSERT_EQ(trail.size(), 3u);
    EXPECT_EQ(trail[0].point.x, 0);
    EXPECT_EQ(trail[0].point.heading, 3);  // the heading before the first step
    EXPECT_EQ(trail[0].arrival.minute, 30);
    EXPECT_EQ(trail[1].point.x, 10);
    EXPECT_EQ(trail[1].point.heading, 8);
    EXPECT_EQ(trail[2].point.x, 20);
    EXPECT_EQ(trail[2].arrival.minute, 35);
    EXPECT_EQ(moving.position.x, 20);
    EXPECT_EQ(fleetTrails[0][1].size(), 3u);  // speed 0 on a route still records
    EXPECT_EQ(slow.position.x, 5);
    EXPECT_TRUE(fleetTrails[1][0].empty());
    EXPECT_EQ(stopped.position.x, 7);
    EXPECT_EQ(laidUp.position.x, 7);
    EXPECT_TRUE(fleetTrails[1][1].empty());
}

// With order 1 on a known fleet, the route's last node becomes the quarry's place, or a node is
// added when the route holds only node 0.
TEST_F(FleetMovementTest, PursuerFollowsAKnownTargetAndStopsWhereItWasLost) {
    Fleet& quarry = sailing(1, 3, 0, {400, 300}, {});
    quarry.informationLevel = 2;
    Fleet& pursuer = sailing(0, 0, 0, {0, 0}, {{100, 0}, {200, 0}});
    pursuer.order = 1;
    pursuer.target = {1, kKindFleet, 3};
    Fleet& shortRoute = sailing(0, 1, 0, {0, 50}, {});
    shortRoute.order = 1;
    shortRoute.target = {1, kKindFleet, 3};
    moveFleets(context);
    EXPECT_EQ(pursuer.routeLength, 3);
    EXPECT_EQ(pursuer.route[1].point.x, 100);
    EXPECT_EQ(pursuer.route[2].point.x, 400);
    EXPECT_EQ(pursuer.route[2].point.y, 300);
    EXPECT_EQ(shortRoute.routeLength, 2);
    EXPECT_EQ(shortRoute.route[1].point.x, 400);

    // Out of sight the last known point stays the end, and the fleet stops there.
    quarry.informationLevel = 0;
    quarry.position = {900, 900, 0};
    // Speed 2400 is 200 pixels a step, more than the 10 to the node, so the chaser arrives on the
    // first step; the second checks it stays there with its order kept.
    Fleet& chaser = sailing(0, 2, 2400, {390, 300}, {});
    chaser.order = 1;
    chaser.target = {1, kKindFleet, 3};
    chaser.route[1].point = {400, 300, 0};
    chaser.routeLength = 2;
    moveFleets(context);
    moveFleets(context);
    EXPECT_EQ(chaser.routeLength, 1);
    EXPECT_EQ(chaser.position.x, 400);
    EXPECT_EQ(chaser.position.y, 300);
    EXPECT_EQ(chaser.order, 1);
}

TEST_F(FleetMovementTest, OnlyAnAttackOrderOnAKnownActiveFleetIsFollowed) {
    struct Case {
        const char* name;
        int16_t order;
        UnitRef target;
        uint8_t quarryActive;
        bool follows;
    } const cases[] = {
        {"attack order on the fleet", 1, {1, kKindFleet, 3}, 1, true},
        {"another order", 2, {1, kKindFleet, 3}, 1, false},
        {"a base target", 1, {1, kKindBase, 3}, 1, false},
        {"no target", 1, {1, kKindFleet, -1}, 1, false},
        {"the fleet gone", 1, {1, kKindFleet, 3}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reuses the same side and index slots for both fleets.
        Fleet& quarry = sailing(1, 3, 0, {400, 300}, {});
        quarry.informationLevel = 3;
        quarry.active = c.quarryActive;
        Fleet& pursuer = sailing(0, 0, 0, {0, 0}, {{100, 0}});
        pursuer.order = c.order;
        pursuer.target = c.target;
        moveFleets(context);
        // A route left alone still ends at its own node (100, 0).
        EXPECT_EQ(pursuer.route[1].point.x, c.follows ? 400 : 100);
        EXPECT_EQ(pursuer.route[1].point.y, c.follows ? 300 : 0);
    }
}

TEST_F(FleetMovementTest, RouteLengthBeyondTheNodesIsHeldToTheRecord) {
    Fleet& quarry = sailing(1, 3, 0, {400, 300}, {});
    quarry.informationLevel = 1;
    Fleet& pursuer = sailing(0, 0, 0, {0, 0}, {{100, 0}});
    pursuer.order = 1;
    pursuer.target = {1, kKindFleet, 3};
    // Longer than the route's ten slots.
    pursuer.routeLength = 15;
    moveFleets(context);
    // The length is cut to 10, and the quarry's place lands in slot 9, the last one.
    EXPECT_EQ(pursuer.routeLength, 10);
    EXPECT_EQ(pursuer.route[9].point.x, 400);
    // No ship damage slot changes.
    for (int slot = 0; slot < kShipSlots; ++slot) EXPECT_EQ(pursuer.shipDamage[slot], 0) << slot;
}

TEST_F(FleetMovementTest, StoreFleetTrailReplacesTheWholeTrail) {
    fleetTrails[1][4] = std::vector<RouteNode>(5);
    // The whole vector is replaced, not appended to.
    storeFleetTrail(1, 4, {RouteNode{{8, 9, 1}, kClock}});
    ASSERT_EQ(fleetTrails[1][4].size(), 1u);
    EXPECT_EQ(fleetTrails[1][4][0].point.y, 9);
    // Side 2 lies outside the table; the call must do nothing.
    storeFleetTrail(2, 4, {});  // outside the table: nothing
}

}  // namespace
