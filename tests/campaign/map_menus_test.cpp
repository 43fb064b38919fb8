// The command menus: what each opens with, where it stands, and where its entries lead.
#include <gtest/gtest.h>

#include <vector>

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
        // An entry lights as the pointer moves onto it (after a frame of the menu: opening it
        // here was not one).
        g.restAt(-10, -10);
        g.restAt(m[4].originX + m[4].x + 56, m[4].originY + m[4].y + 16);
        EXPECT_EQ(m[4].state(), Button::Hover);
    }
    // Lower down the two entries are pushed up to end at the view's bottom, from one pixel
    // past it (icon top 537) and from farther (558); at 536 they end there already.
    for (int32_t iconTop : {536, 537, 558}) {
        fleets[1][0].position.y = iconTop + 32 - 40;
        map.openUnitMenu(ref(1, kKindFleet, 0));
        EXPECT_EQ(m[3].originY + m[3].y, 536) << iconTop;
        EXPECT_EQ(m[4].originY + m[4].y, 568) << iconTop;
        EXPECT_EQ(map.menus.menuY, 536 - 96 - 22) << iconTop;
    }
    fleets[1][0].position.y = 520;
    fleets[1][0].informationLevel = 5;
    g.app().debugMode = 1;
    map.openUnitMenu(ref(1, kKindFleet, 0));
    EXPECT_EQ(m[3].state(), Button::Normal);
    g.app().debugMode = 0;
    map.hideFleetMenus();

    // An enemy air group by its own level; an own reconnaissance group, whatever its level, has
    // both entries and nothing else.
    Button* a = map.menus.airGroupMenuItems;
    AirGroup& enemy = airGroups[1][0];
    enemy = {};
    enemy.active = 1;
    enemy.status = 6;
    enemy.position = {700, 450, 0};
    airGroups[0][2].informationLevel = 0;
    const struct {
        UnitRef unit;
        int16_t level;
        int32_t information;
    } groupCases[] = {{ref(1, kKindAirGroup, 0), 5, Button::Disabled},
                      {ref(1, kKindAirGroup, 0), 6, Button::Normal},
                      {ref(0, kKindAirGroup, 2), 0, Button::Normal}};
    for (const auto& c : groupCases) {
        enemy.informationLevel = c.level;
        map.openUnitMenu(c.unit);
        EXPECT_EQ(mapMode, kModeAirGroupMenu);
        for (int e = 0; e < 3; ++e) EXPECT_EQ(a[e].state(), Button::Hidden) << c.unit.side << " " << c.level;
        EXPECT_EQ(a[3].state(), c.information) << c.unit.side << " " << c.level;
        EXPECT_EQ(a[4].state(), Button::Normal) << c.unit.side << " " << c.level;
        map.hideAirGroupMenus();
    }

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
    map.hideFleetMenus();
    // At the edge and one past it: a column ending at x 896 stays right of the icon, and so
    // does a submenu.
    const struct {
        int32_t screenX;  // the fleet's, the view scrolled 400 to the right
        int32_t column, submenu;
    } edges[] = {{752, 784, 784 - 112}, {753, 753 - 32 - 112, 753 - 32}, {640, 672, 784}, {641, 673, 673 - 112}};
    for (const auto& e : edges) {
        fleets[0][0].position = {e.screenX + 400, 300, 0};
        map.openUnitMenu(ref(0, kKindFleet, 0));
        EXPECT_EQ(map.menus.menuX, e.column) << e.screenX;
        g.game.click(e.column + 56, 324);
        ASSERT_EQ(mapMode, kModeFleetMoveMenu) << e.screenX;
        EXPECT_EQ(map.menus.fleetMoveItems[0].originX, e.submenu) << e.screenX;
        map.hideFleetMenus();
        mapMode = kModeFreeMap;
    }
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
    for (int click : {SoundManager::kClickOk, SoundManager::kClickCancel}) g.app().sound->rewindButtonSound(click);
    g.game.click(388, 420);
    EXPECT_EQ(mapMode, kModeFleetInfo);
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickOk));
    EXPECT_FALSE(g.clickPlaying(SoundManager::kClickCancel));
    EXPECT_EQ(map.fleetInfoPanel->side, 0);
    EXPECT_EQ(map.fleetInfoPanel->fleetIndex, 0);

    // The armament entry hands the group to its panel, mode 21.
    g.restAt(-10, -10);
    map.openUnitMenu(ref(0, kKindAirGroup, 1));
    g.game.click(388, 388);
    EXPECT_EQ(mapMode, kModeArmament);
    EXPECT_EQ(map.airGroupArmamentPanel->groupIndex, 1);
}

namespace {

// Clicks the middle of an entry of an open menu.
void clickEntry(OrdersGame& g, const Button& b) { g.game.click(b.originX + b.x + 56, b.originY + b.y + 16); }

// Groups 0 (fighters) and 2 (reconnaissance) of stage 1's carrier fleet with c0 aircraft of
// category 0 and c4 of category 4 at home; group 1 without aircraft.
void setDeck(OrdersGame& g, int16_t c0, int16_t c4) {
    auto& aircraft = g.app().aircraftSpecs;
    auto setGroup = [&](int group, int16_t category, int16_t count) {
        for (int16_t slot : airGroups[0][group].squadrons)
            if (slot > 0) {
                AirSquadron& s = airSquadrons[0][slot];
                aircraft.at(static_cast<size_t>(s.aircraftType)).category = category;
                s.count = count;
            }
    };
    setGroup(1, 0, 0);
    setGroup(0, 0, c0);
    setGroup(2, 4, c4);
}

}  // namespace

TEST(MapMenus, AirGroupsAndSearchEntriesNeedNonReconnaissanceAndReconnaissanceAircraftAtHome) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    struct Case {
        int16_t c0, c4;
        int32_t airGroupsEntry, searchEntry;
        int16_t scoutStatus = 0;
    };
    const Case cases[] = {
        {5, 3, Button::Normal, Button::Normal},
        {0, 3, Button::Disabled, Button::Normal},  // only reconnaissance aircraft: nothing to list
        {5, 0, Button::Normal, Button::Disabled},
        {0, 0, Button::Disabled, Button::Disabled},
        {5, 3, Button::Normal, Button::Disabled, 1},  // the scouts at home, but in maintenance
    };
    for (bool atBase : {false, true}) {
        if (atBase) {
            // The base's own groups leave; the fleet's three move there.
            for (int group = 3; group < kAirGroupsPerSide; ++group)
                if (airGroups[0][group].homeKind == kKindBase) airGroups[0][group].active = 0;
            for (int group : {0, 1, 2}) {
                airGroups[0][group].homeKind = kKindBase;
                airGroups[0][group].homeNumber = 1;
            }
        }
        const UnitRef unit = atBase ? ref(0, kKindBase, 0) : ref(0, kKindFleet, 0);
        Button* column = atBase ? map.menus.baseMenuItems : map.menus.fleetMenuItems;
        const int first = atBase ? 0 : 1;
        for (const Case& c : cases) {
            setDeck(g, c.c0, c.c4);
            airGroups[0][2].status = c.scoutStatus;
            map.openUnitMenu(unit);
            EXPECT_EQ(column[first].state(), c.airGroupsEntry) << (atBase ? "base " : "fleet ") << c.c0 << "/" << c.c4;
            EXPECT_EQ(column[first + 1].state(), c.searchEntry)
                << (atBase ? "base " : "fleet ") << c.c0 << "/" << c.c4 << " scouts " << c.scoutStatus;
            map.hideFleetMenus();
            mapMode = kModeFreeMap;
        }
    }
}

TEST(MapMenus, AttackEntriesNeedAttackPowerAgainstTheirTarget) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    auto& ships = g.app().warshipSpecs;
    auto& aircraft = g.app().aircraftSpecs;
    // The carrier fleet of one ship, the attack group of one squadron of 4 aircraft.
    Fleet& fleet = fleets[0][0];
    for (int slot = 1; slot < kShipSlots; ++slot) fleet.shipIds[slot] = 0;
    WarshipSpec& ship = ships.at(static_cast<size_t>(fleet.shipIds[0]));
    AirGroup& group = airGroups[0][1];
    for (int slot = 1; slot < kSquadronSlots; ++slot) group.squadrons[slot] = 0;
    AirSquadron& squadron = airSquadrons[0][group.squadrons[0]];
    squadron.count = 4;
    AircraftSpec& type = aircraft.at(static_cast<size_t>(squadron.aircraftType));
    struct Case {
        int16_t ships, aircraft, bases;  // attack values against each
        int32_t attackFleet, attackBase, airAttack, airPatrol;
    };
    const int32_t N = Button::Normal, D = Button::Disabled;
    const Case cases[] = {
        {3, 0, 0, N, D, N, D},
        {0, 0, 2, D, N, N, D},
        {0, 1, 0, D, D, N, N},
        {0, 0, 0, D, D, D, D},
        {-2, -1, -3, D, D, D, D},
    };
    for (const Case& c : cases) {
        auto setAttack = [&](auto& values) {
            values[kVersusShips] = c.ships;
            values[kVersusAircraft] = c.aircraft;
            values[kVersusBases] = c.bases;
        };
        setAttack(ship.attack);
        setAttack(type.attack);
        const std::string what = std::to_string(c.ships) + "/" + std::to_string(c.aircraft) + "/" + std::to_string(c.bases);
        map.openUnitMenu(ref(0, kKindFleet, 0));
        clickEntry(g, map.menus.fleetMenuItems[0]);
        ASSERT_EQ(mapMode, kModeFleetMoveMenu) << what;
        for (int e = 1; e < 5; ++e) EXPECT_EQ(map.menus.fleetMenuItems[e].state(), D) << what << " fleet entry " << e;
        EXPECT_EQ(map.menus.fleetMoveItems[0].state(), N) << what;
        EXPECT_EQ(map.menus.fleetMoveItems[1].state(), c.attackFleet) << what;
        EXPECT_EQ(map.menus.fleetMoveItems[2].state(), c.attackBase) << what;
        map.hideFleetMenus();
        mapMode = kModeFreeMap;

        map.openUnitMenu(ref(0, kKindAirGroup, 1));
        clickEntry(g, map.menus.airGroupMenuItems[0]);
        ASSERT_EQ(mapMode, kModeAirOrderMenu) << what;
        for (int e = 1; e < 5; ++e) EXPECT_EQ(map.menus.airGroupMenuItems[e].state(), D) << what << " group entry " << e;
        EXPECT_EQ(map.menus.airOrderItems[0].state(), N) << what;
        EXPECT_EQ(map.menus.airOrderItems[1].state(), c.airAttack) << what;
        EXPECT_EQ(map.menus.airOrderItems[2].state(), c.airPatrol) << what;
        map.hideAirGroupMenus();
        mapMode = kModeFreeMap;
        g.restAt(-10, -10);
    }
}

TEST(MapMenus, AirGroupEntriesByStatus) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    const int32_t N = Button::Normal, D = Button::Disabled;
    struct Case {
        int16_t status;
        int32_t orders, reorganise, armament, returnEntry;  // return: -1 not reached
    };
    const Case cases[] = {
        {0, N, N, N, -1}, {1, D, D, D, -1}, {2, D, D, N, -1}, {5, D, D, N, -1},
        {6, N, D, D, N},  {7, N, D, D, D},  {8, N, D, D, N},  {9, N, D, D, D},
    };
    AirGroup& group = airGroups[0][1];
    for (const Case& c : cases) {
        group.status = c.status;
        if (c.status >= 6) group.position = {700, 450, 0};  // airborne south of its fleet
        map.openUnitMenu(ref(0, kKindAirGroup, 1));
        ASSERT_EQ(mapMode, kModeAirGroupMenu) << c.status;
        const Button* m = map.menus.airGroupMenuItems;
        EXPECT_EQ(m[0].state(), c.orders) << c.status;
        EXPECT_EQ(m[1].state(), c.reorganise) << c.status;
        EXPECT_EQ(m[2].state(), c.armament) << c.status;
        EXPECT_EQ(m[3].state(), N) << c.status;
        if (c.returnEntry >= 0) {
            clickEntry(g, m[0]);
            ASSERT_EQ(mapMode, kModeAirOrderMenu) << c.status;
            EXPECT_EQ(map.menus.airOrderItems[3].state(), c.returnEntry) << c.status;
        }
        map.hideAirGroupMenus();
        mapMode = kModeFreeMap;
        g.restAt(-10, -10);
    }
}

TEST(MapMenus, TitleCellByKindReorganiseLeavesTheGroupOutAndBaseCloseCancels) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    auto& titles = map.sheets.menuTitleSheet;
    Base& base = bases[0][0];
    base.active = 1;
    base.x = 900;
    base.y = 300;
    // Fleet, air group, base: the title's cell row 0, 22, 44, probed inside its plate.
    const UnitRef units[3] = {ref(0, kKindFleet, 0), ref(0, kKindAirGroup, 0), ref(0, kKindBase, 0)};
    for (int kind = 0; kind < 3; ++kind) {
        map.openUnitMenu(units[kind]);
        g.restAt(-10, -10);
        const uint32_t t = map_test::texel(titles, 4, 22 * kind + 4);
        ASSERT_EQ(t >> 24, 0xFFu);
        EXPECT_EQ(g.pixel(map.menus.menuX + 4, map.menus.menuY + 4), map_test::rgb(t)) << kind;
        g.rightClick(-10, -10);
    }
    EXPECT_NE(map_test::texel(titles, 4, 4), map_test::texel(titles, 4, 26));

    // Reorganising the fighters on the carrier lists its other ready groups, never itself.
    map.openUnitMenu(ref(0, kKindAirGroup, 0));
    const Button& reorganise = map.menus.airGroupMenuItems[1];
    ASSERT_EQ(reorganise.state(), Button::Normal);
    g.game.click(reorganise.originX + reorganise.x + 56, reorganise.originY + reorganise.y + 16);
    ASSERT_EQ(mapMode, kModeReorganizeList);
    EXPECT_FALSE(map.unitCandidates.empty());
    for (const UnitRef& u : map.unitCandidates) EXPECT_FALSE(u.kind == kKindAirGroup && u.index == 0);
    g.rightClick(-10, -10);

    // The base's air groups list, kind 1, at the right of its icon at screen (500, 340).
    map.openUnitMenu(ref(0, kKindBase, 0));
    clickEntry(g, map.menus.baseMenuItems[0]);
    EXPECT_EQ(mapMode, kModeUnitList);
    EXPECT_EQ(map.unitList.unitListKind, 1);
    EXPECT_EQ(map.unitList.listX, 500 + 32);
    EXPECT_EQ(map.unitList.listY, 340 - 32);
    g.rightClick(-10, -10);

    map.openUnitMenu(ref(0, kKindBase, 0));
    const Button& close = map.menus.baseMenuItems[2];
    for (int click : {SoundManager::kClickOk, SoundManager::kClickCancel}) g.app().sound->rewindButtonSound(click);
    g.game.click(close.originX + close.x + 56, close.originY + close.y + 16);
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickCancel));
    EXPECT_FALSE(g.clickPlaying(SoundManager::kClickOk));
}

TEST(MapMenus, ReturnOrderOfAnAirborneGroupPlaysTheButtonSoundAndEndsTheMenu) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    AirGroup& group = airGroups[0][0];
    group.status = 6;
    group.position = {700, 300, 0};
    map.openUnitMenu(ref(0, kKindAirGroup, 0));
    ASSERT_EQ(mapMode, kModeAirGroupMenu);
    auto clickEntry = [&](const Button& b) { g.game.click(b.originX + b.x + 56, b.originY + b.y + 16); };
    clickEntry(map.menus.airGroupMenuItems[0]);
    ASSERT_EQ(mapMode, kModeAirOrderMenu);
    ASSERT_EQ(map.menus.airOrderItems[3].state(), Button::Normal);
    for (int click : {SoundManager::kClickOk, SoundManager::kClickCancel}) g.app().sound->rewindButtonSound(click);
    clickEntry(map.menus.airOrderItems[3]);
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickOk));
    EXPECT_FALSE(g.clickPlaying(SoundManager::kClickCancel));
    for (const Button& b : map.menus.airOrderItems) EXPECT_EQ(b.state(), Button::Hidden);
}

// With every record of the side in use, reorganising needs a partner ready at the same home
// besides the group itself.
TEST(MapMenus, ReorganiseWithoutAFreeRecordNeedsAPartnerAtHome) {
    const struct {
        bool fillRecords;
        int16_t fightersStatus;  // group 0, on the same carrier fleet
        int32_t reorganise;
    } cases[] = {{true, 0, Button::Normal}, {true, 6, Button::Disabled}, {false, 6, Button::Normal}};
    for (const auto& c : cases) {
        OrdersGame g;
        ASSERT_TRUE(g.started);
        auto& map = g.map();
        if (c.fillRecords)
            for (AirGroup& record : airGroups[0])
                if (!record.active) {
                    record.active = 1;
                    record.status = 6;  // in use, and no partner
                }
        airGroups[0][0].status = c.fightersStatus;
        map.openUnitMenu(ref(0, kKindAirGroup, 1));
        ASSERT_EQ(mapMode, kModeAirGroupMenu);
        EXPECT_EQ(map.menus.airGroupMenuItems[1].state(), c.reorganise) << c.fillRecords << " " << c.fightersStatus;
    }
}

// Every entry of every menu plays its sound when clicked: cancel for the closing entry, OK for
// the rest, whether or not the entry then finds anything to do.
TEST(MapMenus, EachEntryPlaysItsSound) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    const AirGroup grounded = airGroups[0][0];
    const struct {
        UnitRef unit;
        Button* menu;
        Button* submenu;  // opened by the menu's first entry
        int entries;
        bool airborne;  // group 0 airborne: its return order is offered, reorganising is not
    } menus[] = {
        {ref(0, kKindFleet, 0), map.menus.fleetMenuItems, nullptr, 5, false},
        {ref(0, kKindFleet, 0), map.menus.fleetMenuItems, map.menus.fleetMoveItems, 4, false},
        {ref(0, kKindAirGroup, 0), map.menus.airGroupMenuItems, nullptr, 5, false},
        {ref(0, kKindAirGroup, 0), map.menus.airGroupMenuItems, map.menus.airOrderItems, 5, true},
        {ref(0, kKindBase, 0), map.menus.baseMenuItems, nullptr, 3, false},
    };
    for (const auto& m : menus)
        for (int e = 0; e < m.entries; ++e) {
            SCOPED_TRACE(testing::Message() << "unit kind " << m.unit.kind << (m.submenu ? " submenu" : "") << " entry " << e);
            airGroups[0][0] = grounded;
            if (m.airborne) {
                airGroups[0][0].status = 6;
                airGroups[0][0].position = {700, 300, 0};
            }
            map.openUnitMenu(m.unit);
            if (m.submenu) clickEntry(g, m.menu[0]);
            Button& entry = (m.submenu ? m.submenu : m.menu)[e];
            ASSERT_EQ(entry.state(), Button::Normal);
            for (int click : {SoundManager::kClickOk, SoundManager::kClickCancel}) g.app().sound->rewindButtonSound(click);
            clickEntry(g, entry);
            const bool closing = e == m.entries - 1;
            EXPECT_EQ(g.clickPlaying(SoundManager::kClickOk), !closing);
            EXPECT_EQ(g.clickPlaying(SoundManager::kClickCancel), closing);
            map.hideFleetMenus();
            map.hideAirGroupMenus();
            for (int k = 0; k < 3; ++k) map.menus.baseMenuItems[k].setState(Button::Hidden);
            mapMode = kModeFreeMap;
            g.restAt(-10, -10);
        }
}

// The fleet menu and the air-group menu show their help captions; their submenus and the base
// menu show none.
TEST(MapMenus, EachMenuShowsItsHelpCaptionOrNone) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    bases[0][0].active = 1;
    const struct {
        UnitRef unit;
        bool submenu;
        int caption;
    } cases[] = {{ref(0, kKindFleet, 0), false, 184}, {ref(0, kKindFleet, 0), true, 0}, {ref(0, kKindAirGroup, 1), false, 190},
                 {ref(0, kKindAirGroup, 1), true, 0},  {ref(0, kKindBase, 0), false, 0}};
    for (const auto& c : cases) {
        map.openUnitMenu(c.unit);
        if (c.submenu) clickEntry(g, (c.unit.kind == kKindFleet ? map.menus.fleetMenuItems : map.menus.airGroupMenuItems)[0]);
        g.restAt(-10, -10);
        EXPECT_EQ(map_test::helpStripMismatch(g, c.caption), "") << c.unit.kind << " " << c.submenu;
        // Every entry shown, the parent menu's with a submenu's, on a later frame too.
        g.restAt(-10, -10);
        const std::vector<Button*> columns = {map.menus.fleetMenuItems, map.menus.fleetMoveItems, map.menus.airGroupMenuItems,
                                              map.menus.airOrderItems, map.menus.baseMenuItems};
        const int sizes[5] = {5, 4, 5, 5, 3};
        for (int m = 0; m < 5; ++m)
            for (int e = 0; e < sizes[m]; ++e)
                if (columns[static_cast<size_t>(m)][e].state() != Button::Hidden)
                    EXPECT_TRUE(map_test::showsButton(g, columns[static_cast<size_t>(m)][e])) << c.unit.kind << " " << c.submenu << " " << m << " " << e;
        g.rightClick(800, 500);
        ASSERT_EQ(mapMode, kModeFreeMap);
    }
}
