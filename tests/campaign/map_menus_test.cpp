// The command menus: what each opens with, where it stands, and where its entries lead.
#include <gtest/gtest.h>

#include "panels/air_group_armament_panel.h"
#include "panels/air_group_reorganize_panel.h"
#include "panels/fleet_info_panel.h"

#include "campaign/map_orders_support.h"

using map_test::OrdersGame;

namespace {

UnitRef ref(int side, int kind, int index) {
    return {static_cast<int16_t>(side), static_cast<int16_t>(kind), static_cast<int16_t>(index)};
}

}  // namespace

TEST(MapMenus, DaylightGatesSearchAndOrders) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    struct Case {
        int hour;
        int32_t expected;
    } cases[] = {{4, Button::Disabled}, {5, Button::Normal}, {18, Button::Normal}, {19, Button::Disabled}};
    for (const Case& c : cases) {
        g.setHour(c.hour);
        map.openUnitMenu(ref(0, kKindFleet, 0));
        EXPECT_EQ(mapMode, kModeFleetMenu);
        EXPECT_EQ(map.menus.fleetMenuItems[2].state(), c.expected) << "fleet search at " << c.hour;
        EXPECT_EQ(map.menus.fleetMenuItems[0].state(), Button::Normal);
        map.openUnitMenu(ref(0, kKindAirGroup, 1));
        EXPECT_EQ(mapMode, kModeAirGroupMenu);
        EXPECT_EQ(map.menus.airGroupMenuItems[0].state(), c.expected) << "group orders at " << c.hour;
        map.hideFleetMenus();
        map.hideAirGroupMenus();
    }
}

TEST(MapMenus, EnemyUnitsShowInformationByLevelAndBasesOpenNothing) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    Button* m = map.menus.fleetMenuItems;
    for (int level : {5, 6}) {
        fleets[1][0].informationLevel = static_cast<int16_t>(level);
        map.openUnitMenu(ref(1, kKindFleet, 0));
        EXPECT_EQ(mapMode, kModeFleetMenu);
        for (int e = 0; e < 3; ++e) EXPECT_EQ(m[e].state(), Button::Hidden);
        EXPECT_EQ(m[3].state(), level == 6 ? Button::Normal : Button::Disabled);
        EXPECT_EQ(m[4].state(), Button::Normal);
        // The enemy at screen (300, 560): the two entries start at the icon's top 528, the
        // column's origin three entries higher and the title above that, 96 pixels over them.
        EXPECT_EQ(m[3].originY, 432);
        EXPECT_EQ(m[3].originY + m[3].y, 528);
        EXPECT_EQ(m[4].originY + m[4].y, 560);
        EXPECT_EQ(map.menus.menuY, 410);
    }
    fleets[1][0].informationLevel = 5;
    g.app().debugMode = 1;
    map.openUnitMenu(ref(1, kKindFleet, 0));
    EXPECT_EQ(m[3].state(), Button::Normal);
    g.app().debugMode = 0;

    map.hideFleetMenus();
    mapMode = kModeFreeMap;
    map.openUnitMenu(ref(1, kKindBase, 0));
    EXPECT_EQ(mapMode, kModeFreeMap);
}

TEST(MapMenus, PlacementKeepsToTheView) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    // Screen (850, 580): left of the icon (818 - 112) and pushed up to end at the view's bottom.
    fleets[0][0].position = {1250, 540, 0};
    map.openUnitMenu(ref(0, kKindFleet, 0));
    EXPECT_EQ(map.menus.menuX, 706);
    EXPECT_EQ(map.menus.fleetMenuItems[0].originY, 600 - 160);
    // Screen (300, 50): the title never above the view's top.
    fleets[0][0].position = {700, 10, 0};
    map.openUnitMenu(ref(0, kKindFleet, 0));
    EXPECT_EQ(map.menus.menuX, 332);
    EXPECT_EQ(map.menus.menuY, 40);
    EXPECT_EQ(map.menus.fleetMenuItems[0].originY, 62);
    // A submenu that would pass the right edge opens left of the orders entry.
    fleets[0][0].position = {1132, 300, 0};  // screen (732, 340), column at 764
    map.openUnitMenu(ref(0, kKindFleet, 0));
    EXPECT_EQ(map.menus.menuX, 764);
    g.game.click(800, 324);
    ASSERT_EQ(mapMode, kModeFleetMoveMenu);
    EXPECT_EQ(map.menus.fleetMoveItems[0].originX, 764 - 112);
}

TEST(MapMenus, GroupWithAHomeOutOfRangeStaysAndTakesNoOrder) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    AirGroup& group = airGroups[0][1];
    for (int16_t number : {int16_t{0}, int16_t{21}, int16_t{-3}}) {
        group.homeNumber = number;
        group.position = {-1, -1, 0};
        map.openUnitMenu(ref(0, kKindAirGroup, 1));
        ASSERT_EQ(mapMode, kModeAirGroupMenu);
        EXPECT_EQ(group.position.x, -1);
        EXPECT_EQ(map.menus.airGroupMenuItems[0].state(), Button::Disabled);
        EXPECT_EQ(map.menus.airGroupMenuItems[1].state(), Button::Disabled);
        EXPECT_EQ(map.menus.airGroupMenuItems[2].state(), Button::Normal);
        map.hideAirGroupMenus();
    }
    // A base home, 1-based.
    group.homeKind = kKindBase;
    group.homeNumber = 1;
    map.openUnitMenu(ref(0, kKindAirGroup, 1));
    EXPECT_EQ(group.position.x, bases[0][0].x);
    EXPECT_EQ(group.fixedY, bases[0][0].y * 100);
}

TEST(MapMenus, SubmenuCloseReturnsToTheFreeMapAndPanelsOpenOnlyWhenThere) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    g.game.click(300, 340);
    g.game.click(388, 324);
    ASSERT_EQ(mapMode, kModeFleetMoveMenu);
    g.game.click(500, 420);  // close of the submenu
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickCancel));
    for (const Button& b : map.menus.fleetMenuItems) EXPECT_EQ(b.state(), Button::Hidden);

    // Information without its panel does nothing; with one it opens mode 14 on the fleet.
    auto panel = std::move(map.fleetInfoPanel);
    g.game.click(300, 340);
    g.game.click(388, 420);
    EXPECT_EQ(mapMode, kModeFleetMenu);
    map.fleetInfoPanel = std::move(panel);
    g.game.click(388, 420);
    EXPECT_EQ(mapMode, kModeFleetInfo);
    EXPECT_EQ(map.fleetInfoPanel->side, 0);
    EXPECT_EQ(map.fleetInfoPanel->fleetIndex, 0);

    // The armament entry hands the group to its panel, mode 21.
    g.restAt(-10, -10);
    map.openUnitMenu(ref(0, kKindAirGroup, 1));
    g.game.click(388, 388);
    EXPECT_EQ(mapMode, kModeArmament);
    EXPECT_EQ(map.airGroupArmamentPanel->groupIndex, 1);
}
