// Route setting: plotting, undo and back-out, targets under the last point, and what the commit
// writes. Each route starts as its submenu starts it: the mode set, then beginRouteSetting.
#include <gtest/gtest.h>

#include <cstring>

#include "app/mouse_input.h"
#include "campaign/map_orders_support.h"

using map_test::OrdersGame;

namespace {

void startRoute(CampaignMapScene& map, int32_t mode, int kind, int index) {
    map.selectedUnitSide = 0;
    map.selectedUnitKind = kind;
    map.selectedUnitIndex = index;
    mapMode = mode;
    map.beginRouteSetting();
}

}  // namespace

TEST(MapRouteSetting, BackOutUndoAndTheLandRefusal) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    Fleet before{};
    std::memcpy(&before, &fleets[0][0], sizeof before);

    // Backing out with only the start point leaves the record as it was.
    startRoute(map, kModeFleetRouteMove, kKindFleet, 0);
    g.rightClick(450, 450);
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_EQ(std::memcmp(&before, &fleets[0][0], sizeof before), 0);

    startRoute(map, kModeFleetRouteMove, kKindFleet, 0);
    g.game.click(400, 450);  // map (800, 410)
    ASSERT_EQ(map.route.routeInputState, 1);
    g.game.click(280 + 160 + 40, 462);  // undo, at 160 in the row from 400 - 120
    EXPECT_EQ(map.route.routeInputState, 0);
    EXPECT_EQ(map.route.routePlanLength, 1);
    EXPECT_EQ(map.route.routePlan[1].x, 0);
    EXPECT_EQ(mapMode, kModeFleetRouteMove);
    // A right release while plotting brings the buttons back at the last point.
    g.game.click(400, 450);
    g.game.click(280 + 40, 462);  // continue
    EXPECT_EQ(map.route.routeInputState, 0);
    g.rightClick(200, 200);
    EXPECT_EQ(map.route.routeInputState, 1);
    EXPECT_EQ(map.route.routeButtons[0].originX, 400 - 120);
    EXPECT_EQ(map.route.routeButtons[0].originY, 450);
    g.rightClick(200, 200);
    EXPECT_EQ(map.route.routePlanLength, 1);

    // A leg across the island from (700, 300) to (1150, 250) is refused like a point on it.
    g.game.click(750, 290);
    EXPECT_EQ(map.route.routeInputState, 4);
    EXPECT_EQ(map.route.routePlanLength, 1);
    g.game.click(432, 376);
    EXPECT_EQ(map.route.routeInputState, 0);
    // Air groups fly over land.
    g.rightClick(200, 200);
    ASSERT_EQ(mapMode, kModeFreeMap);
    airGroups[0][1].position = {700, 300, 0};
    startRoute(map, kModeAirRouteMove, kKindAirGroup, 1);
    g.game.click(600, 290);
    EXPECT_EQ(map.route.routeInputState, 1);
    EXPECT_EQ(map.route.routePlanLength, 2);
}

TEST(MapRouteSetting, FleetAttackOnABaseTakesOnlyBasesOpenToFleets) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    // Two enemy bases on one spot, screen (500, 440); base 0 closed to fleets.
    Base& closed = g.placeBase(1, 0, 900, 400);
    closed.fleetTargetable = 0;
    Base& open = g.placeBase(1, 1, 900, 400);
    open.fleetTargetable = 1;
    startRoute(map, kModeFleetRouteAttackBase, kKindFleet, 0);
    g.restAt(500, 440);
    EXPECT_EQ(map.route.routeTargetIndex, 1);
    EXPECT_EQ(map.route.routeTargetKind, kKindBase);
    ASSERT_EQ(map.unitCandidates.size(), 1u);
    g.game.click(500, 440);
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_EQ(fleets[0][0].order, 2);
    EXPECT_EQ(fleets[0][0].target.index, 1);

    // With only the closed base there, no target; the route commits without one.
    open.active = 0;
    startRoute(map, kModeFleetRouteAttackBase, kKindFleet, 0);
    g.restAt(500, 440);
    EXPECT_EQ(map.route.routeTargetIndex, -1);
    g.game.click(500, 440);
    EXPECT_EQ(map.route.routeInputState, 1);
    g.game.click(500, 452);  // done
    EXPECT_EQ(fleets[0][0].target.side, -1);
    EXPECT_EQ(fleets[0][0].target.index, -1);
}

TEST(MapRouteSetting, PatrolCoversAnOwnFleetOfTheGroupsOwnNumberAndOverlapsOpenTheList) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    // Group 0 (fighters) patrols over fleet 0: the same index, another kind.
    airGroups[0][0].position = {700, 300, 0};
    startRoute(map, kModeAirRoutePatrol, kKindAirGroup, 0);
    g.restAt(300, 340);
    EXPECT_EQ(map.route.routeTargetIndex, 0);
    EXPECT_EQ(map.route.routeTargetKind, kKindFleet);
    map.cancelRouteSetting();

    // Two enemy fleets under the point: the point is added, then the list opens.
    fleets[1][1].position = {700, 520, 0};
    fleets[1][1].informationLevel = 3;
    startRoute(map, kModeFleetRouteAttackFleet, kKindFleet, 0);
    g.game.click(300, 560);
    EXPECT_EQ(map.route.routeInputState, 2);
    EXPECT_EQ(map.route.routePlanLength, 2);
    EXPECT_EQ(map.unitList.unitListKind, 3);
    g.savePng("route_target_list");
    // Closing the list goes back to plotting and keeps the point.
    g.rightClick(450, 200);
    EXPECT_EQ(map.route.routeInputState, 0);
    EXPECT_EQ(map.route.routePlanLength, 2);
    EXPECT_EQ(mapMode, kModeFleetRouteAttackFleet);
    // Again, and pick the second: it becomes the target on the next frame.
    g.game.click(300, 560);
    ASSERT_EQ(map.route.routeInputState, 2);
    const int32_t rowY = map.unitList.listY + 24 + 18 + 9;
    g.game.click(map.unitList.listX + 100, rowY);
    g.game.frame();
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_EQ(fleets[0][0].order, 1);
    EXPECT_EQ(fleets[0][0].target.side, 1);
    EXPECT_EQ(fleets[0][0].target.index, 1);
    EXPECT_EQ(fleets[0][0].routeLength, 3);
}

TEST(MapRouteSetting, OverRangeIsDecidedInTheUpdate) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    // The attack group's attack range is 450 in the sample tables.
    airGroups[0][1].position = {460, 300, 0};
    startRoute(map, kModeAirRouteMove, kKindAirGroup, 1);
    // The update alone, no draw: the rubber band to map (911, 300) is 451 long.
    mouseX = 511, mouseY = 340;
    map.updateRouteSetting(false);
    EXPECT_EQ(map.route.routeOverRange, 1);
    EXPECT_EQ(g.game.platform().currentCursor(), g.app().crossCursor);
    mouseX = 510, mouseY = 340;
    map.updateRouteSetting(false);
    EXPECT_EQ(map.route.routeOverRange, 0);
    EXPECT_EQ(g.game.platform().currentCursor(), g.app().arrowCursor);
}

TEST(MapRouteSetting, CommitTakesOffAGroundedGroupAndKeepsAnAirborneOnesFuel) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    AirGroup& airborne = airGroups[0][0];
    airborne.status = 8;
    airborne.fuel = 123;
    airborne.position = {700, 300, 0};
    startRoute(map, kModeAirRouteMove, kKindAirGroup, 0);
    g.game.click(400, 450);
    g.game.click(400, 462);  // done
    EXPECT_EQ(airborne.status, 6);
    EXPECT_EQ(airborne.fuel, 123);
    EXPECT_EQ(airborne.mission, 0);
    EXPECT_EQ(airborne.routeLength, 2);
}
