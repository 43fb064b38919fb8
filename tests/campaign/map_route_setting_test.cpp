// Route setting: plotting, undo and back-out, targets under the last point, and what the commit
// writes. Each route starts as its submenu starts it: the mode set, then beginRouteSetting.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/system_message_box.h"
#include "platform/sjis.h"
#include "campaign/map_orders_support.h"

using map_test::blockMismatch;
using map_test::OrdersGame;

namespace {

void startRoute(CampaignMapScene& map, int32_t mode, int kind, int index) {
    map.selectedUnitSide = 0;
    map.selectedUnitKind = kind;
    map.selectedUnitIndex = index;
    mapMode = mode;
    map.beginRouteSetting();
}

// Whether the frame shows the corner of a window's frame picture at (x, y), clear of its buttons.
bool showsCornerTile(OrdersGame& g, SpriteSheet* sheet, int x, int y) {
    const auto [shown, under] = g.frameAndFreeMap();
    return blockMismatch(shown, under, x, y, 8, 8,
                         [&](int dx, int dy, uint32_t u) { return map_test::over(map_test::texel(sheet, dx, dy), u); }) == "";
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
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickCancel));
    EXPECT_EQ(map.route.routeInputState, 0);
    EXPECT_EQ(map.route.routePlanLength, 1);
    EXPECT_EQ(map.route.routePlan[1].x, 0);
    EXPECT_EQ(mapMode, kModeFleetRouteMove);
    // A right release while plotting brings the buttons back at the last point.
    g.game.click(400, 450);
    g.app().sound->rewindButtonSound(SoundManager::kClickOk);
    g.restAt(280 + 40, 462);
    EXPECT_EQ(map.route.routeButtons[0].state(), Button::Hover);  // lit by the pointer's move
    g.game.click(280 + 40, 462);  // continue
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickOk));
    EXPECT_EQ(map.route.routeInputState, 0);
    g.rightClick(200, 200);
    EXPECT_EQ(map.route.routeInputState, 1);
    for (int frame = 0; frame < 2; ++frame) {
        g.restAt(-10, -10);
        for (const Button& b : map.route.routeButtons) EXPECT_TRUE(map_test::showsButton(g, b)) << frame;
    }
    EXPECT_EQ(map.route.routeButtons[0].originX, 400 - 120);
    EXPECT_EQ(map.route.routeButtons[0].originY, 450);
    g.rightClick(200, 200);
    EXPECT_EQ(map.route.routePlanLength, 1);

    // A leg across the island from (700, 300) to (1150, 250) is refused like a point on it.
    g.game.click(750, 290);
    EXPECT_EQ(map.route.routeInputState, 4);
    EXPECT_EQ(map.route.routePlanLength, 1);
    g.restAt(-10, -10);
    EXPECT_TRUE(showsCornerTile(g, g.app().systemMessageSheet.get(), systemMessageBox.boxX, systemMessageBox.boxY));
    g.app().sound->rewindButtonSound(SoundManager::kClickOk);
    g.game.click(432, 376);
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickOk));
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

TEST(MapRouteSetting, TheButtonRowStaysInsideTheView) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    airGroups[0][1].position = {700, 300, 0};
    // The row of three 80-pixel buttons is centred on the pointer, clear of the edge strips.
    struct Case {
        int x, y;    // the click
        int bx, by;  // the row's origin
    } cases[] = {
        {50, 300, 0, 300},     // 50 - 120 raised to 0
        {800, 300, 656, 300},  // 680 + 240 past 896: 896 - 240
        {400, 578, 280, 576},  // 578 + 24 past 600: 600 - 24
        {400, 576, 280, 576},  // 576 + 24 meets the edge: as placed
    };
    for (const Case& c : cases) {
        startRoute(map, kModeAirRouteMove, kKindAirGroup, 1);
        g.game.click(c.x, c.y);
        ASSERT_EQ(map.route.routeInputState, 1) << c.x << "," << c.y;
        for (const Button& b : map.route.routeButtons) {
            EXPECT_EQ(b.originX, c.bx) << c.x << "," << c.y;
            EXPECT_EQ(b.originY, c.by) << c.x << "," << c.y;
        }
        map.cancelRouteSetting();
    }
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
    // The list is drawn while it is open, on the frames after the one that opened it too.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_TRUE(showsCornerTile(g, g.app().dialogSheet.get(), map.unitList.listX, map.unitList.listY)) << frame;
        g.restAt(450, 200);
    }
    // Closing the list goes back to plotting and keeps the point.
    g.rightClick(450, 200);
    EXPECT_EQ(map.route.routeInputState, 0);
    EXPECT_EQ(map.route.routePlanLength, 2);
    EXPECT_EQ(mapMode, kModeFleetRouteAttackFleet);
    // The close button does the same; the click that opened the list added its point.
    g.game.click(300, 560);
    ASSERT_EQ(map.route.routeInputState, 2);
    g.game.click(map.unitList.listX + 100, map.unitList.listY + 224 + 12);
    EXPECT_EQ(map.route.routeInputState, 0);
    EXPECT_EQ(map.route.routePlanLength, 3);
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
    EXPECT_EQ(fleets[0][0].routeLength, 4);
}

TEST(MapRouteSetting, OverRangeIsDecidedInTheUpdate) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    // The attack group's attack range is 650 in the sample tables.
    airGroups[0][1].position = {260, 300, 0};
    startRoute(map, kModeAirRouteMove, kKindAirGroup, 1);
    // The update alone, no draw: the rubber band to map (911, 300) is 651 long.
    mouseX = 511, mouseY = 340;
    map.updateRouteSetting(false);
    EXPECT_EQ(map.route.routeOverRange, 1);
    EXPECT_EQ(g.game.platform().currentCursor(), g.app().crossCursor);
    mouseX = 510, mouseY = 340;
    map.updateRouteSetting(false);
    EXPECT_EQ(map.route.routeOverRange, 0);
    EXPECT_EQ(g.game.platform().currentCursor(), g.app().arrowCursor);
    // Placed 651 long: still over range with the route buttons up, but the cross is for plotting only.
    mouseX = 511, mouseY = 340;
    map.updateRouteSetting(true);
    ASSERT_EQ(map.route.routeInputState, 1);
    mouseX = 300, mouseY = 200;
    map.updateRouteSetting(false);
    EXPECT_EQ(map.route.routeOverRange, 1);
    EXPECT_EQ(g.game.platform().currentCursor(), g.app().arrowCursor);
    map.route.routeInputState = 0;
    map.updateRouteSetting(false);
    EXPECT_EQ(g.game.platform().currentCursor(), g.app().crossCursor);
}

TEST(MapRouteSetting, CommitTakesOffAGroundedGroupAndKeepsAnAirborneOnesFuel) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    AirGroup& airborne = airGroups[0][0];
    // Returning, patrolling or on its way home: every airborne status flies the new route.
    for (int16_t status : {6, 7, 8, 9}) {
        airborne.status = status;
        airborne.fuel = 123;
        airborne.position = {700, 300, 0};
        airborne.target = {1, kKindFleet, 0};
        startRoute(map, kModeAirRouteMove, kKindAirGroup, 0);
        g.game.click(400, 450);
        g.app().sound->rewindButtonSound(SoundManager::kClickOk);
        g.game.click(400, 462);  // done
        EXPECT_TRUE(g.clickPlaying(SoundManager::kClickOk)) << status;
        EXPECT_EQ(airborne.status, 6) << status;
        EXPECT_EQ(airborne.fuel, 123) << status;
        EXPECT_EQ(airborne.mission, 0) << status;
        EXPECT_EQ(airborne.routeLength, 2) << status;
        EXPECT_EQ(airborne.target.side, -1) << "no target under the last point";
        EXPECT_EQ(airborne.target.kind, -1);
        EXPECT_EQ(airborne.target.index, -1);
    }
}

TEST(MapRouteSetting, TenPointsAtMostAndTheLandMessagesThreeLines) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    airGroups[0][1].position = {700, 300, 0};
    startRoute(map, kModeAirRouteMove, kKindAirGroup, 1);
    // Nine points, each continued: the tenth point's row has continue disabled.
    for (int k = 1; k <= 9; ++k) {
        const int x = 100 + 70 * k;
        g.game.click(x, 450);
        ASSERT_EQ(map.route.routeInputState, 1) << k;
        EXPECT_EQ(map.route.routePlanLength, k + 1);
        EXPECT_EQ(map.route.routeButtons[0].state(), k + 1 == 10 ? Button::Disabled : Button::Normal) << k;
        if (k < 9) g.game.click(x - 120 + 40, 462);  // continue
    }
    // Plotting again with ten points: a click adds nothing and shows no buttons.
    for (Button& b : map.route.routeButtons) b.setState(Button::Hidden);
    map.route.routeInputState = 0;
    g.game.click(400, 250);
    EXPECT_EQ(map.route.routePlanLength, 10);
    EXPECT_EQ(map.route.routeInputState, 0);
    EXPECT_EQ(map.route.routePlan[9].x, 1130);  // the ninth click, screen x 730
    map.cancelRouteSetting();

    // A fleet's point on the island: the three lines and the OK button.
    startRoute(map, kModeFleetRouteMove, kKindFleet, 0);
    g.game.click(600, 290);
    ASSERT_EQ(map.route.routeInputState, 4);
    EXPECT_EQ(systemMessageBox.lineCount, 3);
    EXPECT_EQ(systemMessageBox.buttonSet, 1);
    EXPECT_EQ(std::string(systemMessageBox.lines[0]), plat::sj("選択経路が陸地にかかっている為、"));
    EXPECT_EQ(std::string(systemMessageBox.lines[1]), plat::sj("移動不可能です。"));
    EXPECT_EQ(std::string(systemMessageBox.lines[2]), plat::sj("経路を設定しなおしてください。"));
    map.cancelRouteSetting();
}

TEST(MapRouteSetting, ThePointerNearAViewEdgeScrollsThatWay) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    struct Case {
        int16_t zoom;
        int x, y;
        int32_t fromX, fromY, toX, toY;
    };
    const Case cases[] = {
        {1, 5, 300, 400, 200, 376, 200},   {1, 19, 300, 400, 200, 376, 200},  {1, 20, 300, 400, 200, 400, 200},
        {1, 895, 300, 400, 200, 424, 200}, {1, 876, 300, 400, 200, 424, 200}, {1, 400, 45, 400, 200, 400, 176},
        {1, 400, 599, 400, 200, 400, 224}, {1, 400, 580, 400, 200, 400, 224}, {1, 400, 579, 400, 200, 400, 200},
        {1, 5, 595, 400, 200, 376, 224},   {1, 5, 59, 400, 0, 376, 0},        {1, 890, 300, 2176, 200, 2176, 200},
        // Half scale: 24 full-scale pixels a step, the view's right limit at 2 * (1536 - 896).
        {0, 5, 300, 200, 100, 176, 100},   {0, 890, 590, 200, 100, 224, 124}, {0, 890, 300, 1280, 100, 1280, 100},
    };
    for (const Case& c : cases) {
        g.app().settings.mapZoom = c.zoom;
        g.scrollTo(c.fromX, c.fromY);
        g.restAt(-10, -10);
        startRoute(map, kModeFleetRouteMove, kKindFleet, 0);
        g.restAt(c.x, c.y);
        EXPECT_EQ(mapScrollX, c.toX) << c.zoom << " at " << c.x << "," << c.y;
        EXPECT_EQ(mapScrollY, c.toY) << c.zoom << " at " << c.x << "," << c.y;
        map.cancelRouteSetting();
        mapMode = kModeFreeMap;
    }
    g.app().settings.mapZoom = 1;
    // A click in an edge strip that scrolls the view adds no point; at the scroll limit it does.
    for (const auto& [scrollX, points] : {std::pair{400, 1}, std::pair{2176, 2}}) {
        g.scrollTo(scrollX, 200);
        g.restAt(-10, -10);
        airGroups[0][1].position = {scrollX + 300, 300, 0};
        startRoute(map, kModeAirRouteMove, kKindAirGroup, 1);
        g.game.click(890, 300);
        EXPECT_EQ(map.route.routePlanLength, points) << scrollX;
        map.cancelRouteSetting();
    }
}

TEST(MapRouteSetting, AGroundedGroupTakesOffWithItsFlyingSquadronsFuelledByType) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    auto& aircraft = g.app().aircraftSpecs;
    ASSERT_GE(aircraft.size(), 4u);
    // The attack group of three squadrons: ranges 500 and 400, and one without aircraft.
    AirGroup& group = airGroups[0][1];
    aircraft[1].range = 500;
    aircraft[2].range = 400;
    aircraft[3].range = 300;
    map_test::setSquadrons(group, 201, {{1, 6}, {2, 3}, {3, 0}}, 7);
    group.status = 0;
    startRoute(map, kModeAirRouteMove, kKindAirGroup, 1);
    g.game.click(400, 450);
    g.game.click(400, 462);  // done
    EXPECT_EQ(group.status, 6);
    EXPECT_EQ(group.fuel, 400);
    EXPECT_EQ(airSquadrons[0][201].fuel, 500);
    EXPECT_EQ(airSquadrons[0][202].fuel, 400);
    EXPECT_EQ(airSquadrons[0][203].fuel, 7);
}

TEST(MapRouteSetting, DrawnPlanMarkersArrivalLabelsAndTheBlinkingTargetCell) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    auto& marks = map.sheets.waypointSheet;
    SpriteSheet* labels = g.app().buttonSheet.get();
    SpriteSheet* digits = g.app().numberSheet1.get();
    using map_test::over;
    using map_test::texel;
    for (int slot = 0; slot < kShipSlots; ++slot)
        if (fleets[0][0].shipIds[slot] > 0) g.app().warshipSpecs.at(static_cast<size_t>(fleets[0][0].shipIds[slot])).speed[1] = 24;
    gameTime = {1942, 6, 4, 10, 0, 0};
    startRoute(map, kModeFleetRouteAttackFleet, kKindFleet, 0);
    g.game.click(500, 200);  // map (900, 160), reached at 20:15
    g.game.click(500 - 120 + 40, 212);  // continue
    ASSERT_EQ(map.route.routeInputState, 0);
    g.restAt(300, 560);  // on the enemy fleet: highlighted, the blink from 0
    ASSERT_EQ(map.route.routeTargetIndex, 0);
    auto frame = [&] { return g.game.platform().frame(); };
    // Without the plan's point: the frame under the marker and the label.
    std::vector<uint32_t> shown = frame();
    map.route.routePlanLength = 1;
    map.draw();
    std::vector<uint32_t> under = frame();
    map.route.routePlanLength = 2;
    // The red marker centred on the point; the label at (-20, -18) with 20:15 in it.
    // (its top two rows lie under the label, drawn after it)
    EXPECT_EQ(blockMismatch(shown, under, 496, 198, 8, 6, [&](int dx, int dy, uint32_t) { return texel(marks, 40 + dx, 82 + dy); }), "");
    const int labelDigits[4] = {2, 0, 1, 5};
    const int labelDigitX[4] = {4, 12, 28, 36};
    EXPECT_EQ(blockMismatch(shown, under, 480, 182, 48, 16, [&](int dx, int dy, uint32_t u) {
                  uint32_t p = over(texel(labels, dx, 164 + dy), u);
                  for (int k = 0; k < 4; ++k)
                      if (dx >= labelDigitX[k] && dx < labelDigitX[k] + 8)
                          p = over(texel(digits, 8 * labelDigits[k] + dx - labelDigitX[k], 48 + dy), p);
                  if (dx >= 20 && dx < 28) p = over(texel(digits, 104 + dx - 20, 48 + dy), p);
                  return p;
              }), "");

    // The target's cell: one of five pictures, each for 6 frames, red row for an enemy.
    auto targetCell = [&](int row, int x, int y) {
        map.draw();
        shown = frame();
        const int32_t index = map.route.routeTargetIndex;
        map.route.routeTargetIndex = -1;
        map.draw();
        under = frame();
        map.route.routeTargetIndex = index;
        const int k = map.route.routeTargetBlink / 6;
        return blockMismatch(shown, under, x - 20, y - 20, 40, 40,
                             [&](int dx, int dy, uint32_t u) { return over(texel(marks, 40 + 40 * k + dx, row + dy), u); });
    };
    const int blinks[] = {0, 5, 6, 12, 18, 24, 29, 0, 6};
    int frames = 0;
    for (int blink : blinks) {
        while (map.route.routeTargetBlink != blink && frames < 40) {
            g.restAt(300, 560);
            ++frames;
        }
        ASSERT_EQ(map.route.routeTargetBlink, blink);
        EXPECT_EQ(targetCell(0, 300, 560), "") << "blink " << blink;
    }
    EXPECT_EQ(frames, 36);  // 29 then wrapping to 0 and on to 6
    map.cancelRouteSetting();

    // A patrol over the own fleet: the green row.
    airGroups[0][0].position = {700, 300, 0};
    startRoute(map, kModeAirRoutePatrol, kKindAirGroup, 0);
    g.restAt(300, 340);
    ASSERT_EQ(map.route.routeTargetKind, kKindFleet);
    for (int k = 0; k < 7; ++k) g.restAt(300, 340);  // blink 7: the second picture
    EXPECT_EQ(targetCell(40, 300, 340), "");
    map.cancelRouteSetting();
}

TEST(MapRouteSetting, HelpStripCaptionOfTheModeOr196BeyondTheAttackRange) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    auto& strips = map.sheets.helpStripSheets;
    using map_test::over;
    using map_test::texel;
    // The attack group's aircraft reach 100 pixels for an attack.
    for (int slot = 0; slot < kSquadronSlots; ++slot)
        if (const int16_t s = airGroups[0][1].squadrons[slot]; s > 0)
            g.app().aircraftSpecs.at(static_cast<size_t>(airSquadrons[0][s].aircraftType)).attackRange = 100;
    airGroups[0][1].position = {700, 300, 0};
    struct Case {
        int32_t mode;
        int pointerX;  // the rubber band runs east from screen (300, 340)
        int caption;
    };
    for (const Case c : {Case{kModeAirRouteMove, 400, 191}, Case{kModeAirRouteMove, 401, 196},
                         Case{kModeAirRouteAttack, 350, 192}, Case{kModeAirRoutePatrol, 400, 193}}) {
        startRoute(map, c.mode, kKindAirGroup, 1);
        g.restAt(c.pointerX, 340);
        g.restAt(c.pointerX, 340);
        const auto [shown, under] = g.frameAndFreeMap();
        EXPECT_EQ(blockMismatch(shown, under, 192, 2, 512, 28, [&](int dx, int dy, uint32_t u) {
                      return over(texel(strips[1], dx, 28 * (c.caption - 190) + dy), over(texel(strips[0], dx, dy), u));
                  }), "") << c.mode << " " << c.pointerX;
        map.cancelRouteSetting();
        mapMode = kModeFreeMap;
    }
}

TEST(MapRouteSetting, TargetsUnderThePointerByKindOrderAndWhatIsKnown) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    // Everything stacked at map (700, 100), screen (300, 140), in the open sea.
    auto place = [&] {
        for (int side = 0; side < 2; ++side) {
            bases[side][0] = {};
            bases[side][0].active = 1;
            bases[side][0].x = 700;
            bases[side][0].y = 100;
        }
        fleets[1][0].position = {700, 100, 0};
        fleets[1][0].informationLevel = 1;
        fleets[0][1].position = {700, 100, 0};
        AirGroup& enemy = airGroups[1][0];
        enemy = {};
        enemy.active = 1;
        enemy.status = 6;
        enemy.informationLevel = 1;
        enemy.position = {700, 100, 0};
        g.app().debugMode = 0;
    };
    using Refs = std::vector<std::pair<int, int>>;  // (kind, index) in candidate order
    struct Case {
        const char* what;
        int32_t mode;
        std::function<void()> change;
        Refs candidates;
    } cases[] = {
        {"attack: bases, fleets, air groups", kModeAirRouteAttack, [] {}, {{2, 0}, {0, 0}, {1, 0}}},
        {"a group not yet airborne", kModeAirRouteAttack, [] { airGroups[1][0].status = 5; }, {{2, 0}, {0, 0}}},
        {"an unseen group", kModeAirRouteAttack, [] { airGroups[1][0].informationLevel = 0; }, {{2, 0}, {0, 0}}},
        {"an unseen fleet", kModeAirRouteAttack, [] { fleets[1][0].informationLevel = 0; }, {{2, 0}, {1, 0}}},
        {"a base damaged to 4", kModeAirRouteAttack, [] { bases[1][0].damage = 4; }, {{0, 0}, {1, 0}}},
        {"a base damaged to 3", kModeAirRouteAttack, [] { bases[1][0].damage = 3; }, {{2, 0}, {0, 0}, {1, 0}}},
        {"patrol: own bases, then own fleets", kModeAirRoutePatrol, [] {}, {{2, 0}, {0, 1}}},
        {"fleet attack: enemy fleets only", kModeFleetRouteAttackFleet, [] {}, {{0, 0}}},
        {"fleet attack on an unseen fleet", kModeFleetRouteAttackFleet, [] { fleets[1][0].informationLevel = 0; }, {}},
        {"debug mode: the unseen too", kModeAirRouteAttack,
         [&g] {
             g.app().debugMode = 1;
             fleets[1][0].informationLevel = 0;
             airGroups[1][0].informationLevel = 0;
         },
         {{2, 0}, {0, 0}, {1, 0}}},
        {"debug mode: a fleet attack on an unseen fleet", kModeFleetRouteAttackFleet,
         [&g] {
             g.app().debugMode = 1;
             fleets[1][0].informationLevel = 0;
         },
         {{0, 0}}},
    };
    airGroups[0][1].position = {700, 300, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place();
        c.change();
        const bool fleet = c.mode == kModeFleetRouteAttackFleet;
        startRoute(map, c.mode, fleet ? kKindFleet : kKindAirGroup, fleet ? 0 : 1);
        g.restAt(300, 140);
        Refs found;
        for (const UnitRef& u : map.unitCandidates) found.emplace_back(u.kind, u.index);
        EXPECT_EQ(found, c.candidates);
        // The last one found is the highlight.
        EXPECT_EQ(map.route.routeTargetKind, c.candidates.empty() ? -1 : c.candidates.back().first);
        EXPECT_EQ(map.route.routeTargetIndex, c.candidates.empty() ? -1 : c.candidates.back().second);
        map.cancelRouteSetting();
    }
}
