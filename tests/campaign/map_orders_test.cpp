// The player's orders through real frames, clock stopped: a fleet's menu, its route with a land
// refusal and a cancel, an air strike on an enemy fleet picked from the carried groups, and a
// search order.
#include <gtest/gtest.h>

#include "app/sound_manager.h"
#include "app/system_message_box.h"
#include "campaign/game_step.h"
#include "campaign/map_orders_support.h"
#include "campaign/search_contacts.h"
#include "state/game_clock.h"
#include "state/unit_queries.h"

using map_test::OrdersGame;


TEST(MapOrders, FleetMoveRouteCommitsRefusesLandAndCancels) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();

    g.game.click(300, 340);
    ASSERT_EQ(mapMode, kModeFleetMenu);
    g.savePng("fleet_menu");
    // The column right of the icon box (268 + 64), its top at the box's top, the title above.
    EXPECT_EQ(map.menus.menuX, 332);
    EXPECT_EQ(map.menus.menuY, 286);
    for (const Button& b : map.menus.fleetMenuItems) {
        EXPECT_EQ(b.originX, 332);
        EXPECT_EQ(b.originY, 308);
    }
    EXPECT_EQ(map.menus.fleetMenuItems[0].state(), Button::Normal);
    // Before dawn the search entry would be off; at 10:00 with the reconnaissance group ready it is on.
    EXPECT_EQ(map.menus.fleetMenuItems[2].state(), Button::Normal);

    g.game.click(388, 324);  // orders
    ASSERT_EQ(mapMode, kModeFleetMoveMenu);
    g.savePng("fleet_move_menu");
    EXPECT_EQ(map.menus.fleetMoveItems[0].originX, 444);
    EXPECT_EQ(map.menus.fleetMenuItems[1].state(), Button::Disabled);
    g.game.click(500, 324);  // move
    ASSERT_EQ(mapMode, kModeFleetRouteMove);
    EXPECT_EQ(map.route.routePlanLength, 1);

    // Every ship of the fleet at 24 pixels an hour: 200 hundredths of a pixel a step.
    for (int slot = 0; slot < kShipSlots; ++slot)
        if (fleets[0][0].shipIds[slot] > 0) g.app().warshipSpecs.at(static_cast<size_t>(fleets[0][0].shipIds[slot])).speed[1] = 24;
    // An older route of five nodes: those past the new plan lose their points, keep their
    // arrivals.
    fleets[0][0].routeLength = 5;
    for (int i = 0; i < 10; ++i) {
        fleets[0][0].route[i].point = {100 + i, 200 + i, 3};
        fleets[0][0].route[i].arrival = {1942, 6, 3, static_cast<int16_t>(i), 30, 0};
    }
    gameTime = {1942, 6, 4, 10, 0, 0};
    g.game.click(500, 200);  // sea, map (900, 160)
    EXPECT_EQ(map.route.routeInputState, 1);
    EXPECT_EQ(map.route.routeButtons[0].originX, 380);
    EXPECT_EQ(map.route.routeButtons[0].originY, 200);
    g.savePng("route_buttons");
    g.game.click(500, 212);  // done
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickOk));
    const Fleet& f = fleets[0][0];
    EXPECT_EQ(f.routeLength, 2);
    EXPECT_EQ(f.order, 0);
    EXPECT_EQ(f.target.index, -1);
    EXPECT_EQ(f.route[0].point.x, 700);
    EXPECT_EQ(f.route[1].point.x, 900);
    EXPECT_EQ(f.route[1].point.y, 160);
    // 24413 hundredths from (700, 300) to (900, 160): 123 steps, 615 minutes after 10:00.
    const GameTime arrival{1942, 6, 4, 20, 15, 0};
    EXPECT_EQ(compareGameTime(f.route[1].arrival, arrival), 0);
    EXPECT_EQ(compareGameTime(f.route[0].arrival, gameTime), 0);
    EXPECT_EQ(f.route[1].point.heading, 0);
    for (int i = 2; i < 10; ++i) {
        EXPECT_EQ(f.route[i].point.x, 0) << i;
        EXPECT_EQ(f.route[i].point.y, 0) << i;
        EXPECT_EQ(f.route[i].point.heading, 0) << i;
        EXPECT_EQ(compareGameTime(f.route[i].arrival, GameTime{1942, 6, 3, static_cast<int16_t>(i), 30, 0}), 0) << i;
    }

    // Again, onto the island: the box, no point; OK returns to plotting; a right release cancels.
    g.game.click(300, 340);
    g.game.click(388, 324);
    g.game.click(500, 324);
    ASSERT_EQ(mapMode, kModeFleetRouteMove);
    g.game.click(600, 290);
    EXPECT_EQ(map.route.routeInputState, 4);
    EXPECT_EQ(map.route.routePlanLength, 1);
    EXPECT_GE(systemMessageBox.boxX, 0);
    g.savePng("land_box");
    g.game.click(432, 376);
    EXPECT_EQ(map.route.routeInputState, 0);
    EXPECT_EQ(map.route.routePlanLength, 1);
    g.rightClick(450, 450);
    EXPECT_EQ(mapMode, kModeFreeMap);
    // The record keeps the route committed before.
    EXPECT_EQ(f.routeLength, 2);
    EXPECT_EQ(f.route[1].point.x, 900);
}

TEST(MapOrders, AirStrikeOnAnEnemyFleetFromTheCarriedGroupsAndItsContact) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    const MasterTables master = g.app().masterTables();

    g.game.click(300, 340);
    g.game.click(388, 356);  // air groups
    ASSERT_EQ(mapMode, kModeUnitList);
    g.savePng("unit_list");
    EXPECT_EQ(map.unitList.listX, 332);
    EXPECT_EQ(map.unitList.listY, 308);
    EXPECT_EQ(map.unitList.unitListKind, 1);
    // Fighters and attack aircraft; the reconnaissance group is not listed.
    ASSERT_EQ(map.unitCandidates.size(), 2u);
    EXPECT_EQ(map.unitList.unitListRowCount, 2);
    g.game.click(507, 359);  // row 1, the attack group
    ASSERT_EQ(mapMode, kModeAirGroupMenu);
    g.savePng("air_group_menu");
    EXPECT_EQ(map.selectedUnitIndex, 1);
    AirGroup& group = airGroups[0][1];
    // On deck: placed at its carrier, fixed point with it.
    EXPECT_EQ(group.position.x, 700);
    EXPECT_EQ(group.fixedY, 30000);
    g.game.click(388, 324);  // orders
    ASSERT_EQ(mapMode, kModeAirOrderMenu);
    g.savePng("air_order_menu");
    // Return is for airborne groups only.
    EXPECT_EQ(map.menus.airOrderItems[3].state(), Button::Disabled);
    g.game.click(500, 340);  // attack
    ASSERT_EQ(mapMode, kModeAirRouteAttack);
    g.restAt(300, 560);
    EXPECT_EQ(map.route.routeTargetIndex, 0);
    EXPECT_EQ(map.route.routeTargetKind, kKindFleet);
    g.savePng("attack_highlight");
    g.game.click(300, 560);
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_EQ(group.mission, 1);
    EXPECT_EQ(group.status, 6);
    EXPECT_EQ(group.target.side, 1);
    EXPECT_EQ(group.target.kind, kKindFleet);
    EXPECT_EQ(group.target.index, 0);
    EXPECT_EQ(group.routeLength, 2);
    EXPECT_EQ(group.route[1].point.y, 520);
    EXPECT_EQ(group.fuel, 1700);  // the group's range in the sample tables

    // The steps that follow bring the group to its target: one contact, the group against the fleet.
    const GameStepContext context{master, nullptr, nullptr, nullptr, {}};
    ContactList contacts;
    GameStepHooks hooks;
    hooks.collectContacts = [&](const GameStepContext& c) { collectContacts(c, contacts); };
    for (int step = 0; step < 30 && contacts.empty(); ++step) runGameStep(context, hooks);
    ASSERT_FALSE(contacts.empty());
    EXPECT_EQ(contacts.front().side0Unit.kind, kKindAirGroup);
    EXPECT_EQ(contacts.front().side0Unit.index, 1);
    EXPECT_EQ(contacts.front().side1Unit.kind, kKindFleet);
    EXPECT_EQ(contacts.front().side1Unit.index, 0);
}

TEST(MapOrders, SearchOrderNorthSendsTheReconnaissanceGroupOnAFourNodeRoute) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    g.game.click(300, 340);
    g.game.click(388, 388);  // search
    ASSERT_EQ(mapMode, kModeSearchOrder);
    // The view centred on the fleet: (700 - 448, 300 - 280).
    EXPECT_EQ(mapScrollX, 252);
    EXPECT_EQ(mapScrollY, 20);
    EXPECT_EQ(map.search.searchCircleX, 448 - 32 - 28);
    EXPECT_EQ(map.search.searchCircleY, 320 - 32 - 28);
    g.savePng("search_step1");
    g.game.click(448, 280);  // 40 pixels north of the fleet
    EXPECT_EQ(map.search.searchStep, 2);
    EXPECT_EQ(map.search.searchSector, 4);
    g.restAt(0, 300);  // planned in the frame after the choice
    EXPECT_EQ(map.search.searchStep, 3);
    EXPECT_EQ(map.search.searchPlannedCount, 1);
    g.savePng("search_step3");
    EXPECT_EQ(map.search.searchOrderButtons[0].originX, 368);
    EXPECT_EQ(map.search.searchOrderButtons[0].originY, 352);
    g.game.click(408, 364);  // OK
    EXPECT_EQ(mapMode, kModeFreeMap);
    const AirGroup& recon = airGroups[0][2];
    EXPECT_EQ(recon.status, 6);
    EXPECT_EQ(recon.mission, 3);
    EXPECT_EQ(recon.routeLength, 4);
    EXPECT_EQ(recon.fuel, 1800);
    // Out along the north sector's edges, bearings 348 and 11, legs of 1800 / 4 = 450:
    // 348: 450 cos 12 = 440.17 north, 450 sin 12 = 93.56 west -> (700 - 93, 300 - 440);
    // 11: 450 sin 79 = 441.73 north, 450 cos 79 = 85.86 east -> (700 + 85, 300 - 441).
    EXPECT_EQ(recon.route[1].point.x, 607);
    EXPECT_EQ(recon.route[1].point.y, -140);
    EXPECT_EQ(recon.route[2].point.x, 785);
    EXPECT_EQ(recon.route[2].point.y, -141);
    EXPECT_EQ(recon.route[3].point.x, 700);
    EXPECT_EQ(recon.route[3].point.y, 300);
    EXPECT_EQ(recon.target.kind, kKindFleet);
    EXPECT_EQ(recon.target.index, 0);
}
