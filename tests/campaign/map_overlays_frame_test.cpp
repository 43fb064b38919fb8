// The map's menus, their submenus and the unit list drawn over the map, compared whole against
// stored checksums in each window, on the frame they open and on later still frames: the
// frame cells, the help strip's caption, a submenu over its menu, the route layer under the frame,
// and the buttons drawn each frame, not only the frame they changed. MAREVANT_UPDATE_GOLDEN=1 rewrites the checksums.
#include <gtest/gtest.h>

#include <string>

#include "campaign/map_orders_support.h"
#include "support/golden_checksums.h"

using map_test::OrdersGame;

namespace {

void clickEntry(OrdersGame& g, const Button& b) {
    const int x = b.originX + b.x + b.layout->width / 2, y = b.originY + b.y + b.layout->height / 2;
    g.restAt(x, y);
    g.game.click(x, y);
    g.restAt(-10, -10);
}

}  // namespace

TEST(MapOverlaysFrame, MenusSubmenusAndTheUnitListMatchTheStoredFrames) {
    testing_support::GoldenChecksums golden("map_overlays.txt");
    for (const int16_t window : {0, 1}) {
        OrdersGame g(window);
        ASSERT_TRUE(g.started);
        CampaignMapScene& map = g.map();
        clockRunning = 1;  // a stopped clock's button blinks
        map.refreshClockButton();
        g.placeBase(0, 5, 1000, 250);
        const std::string prefix = window ? "large_" : "small_";
        // The same picture on the frame it opened and two frames on.
        auto check = [&](const std::string& name) {
            golden.checkFrame(prefix + name, g.game.platform());
            g.game.frames(2);
            golden.checkFrame(prefix + name, g.game.platform());
        };
        const UnitRef fleet{0, kKindFleet, 0}, group{0, kKindAirGroup, 1}, base{0, kKindBase, 5};

        // Each menu, then its submenu opened by its first entry.
        const struct {
            UnitRef unit;
            int32_t menuMode, submenuMode;
            const Button* firstEntry;
            const char *menu, *submenu;
        } menus[] = {
            {fleet, kModeFleetMenu, kModeFleetMoveMenu, &map.menus.fleetMenuItems[0], "fleet_menu", "fleet_move_menu"},
            {group, kModeAirGroupMenu, kModeAirOrderMenu, &map.menus.airGroupMenuItems[0], "air_group_menu", "air_order_menu"},
        };
        for (const auto& m : menus) {
            map.openUnitMenu(m.unit);
            g.restAt(-10, -10);
            ASSERT_EQ(mapMode, m.menuMode);
            check(m.menu);
            clickEntry(g, *m.firstEntry);
            ASSERT_EQ(mapMode, m.submenuMode);
            check(m.submenu);
            map.hideFleetMenus();
            map.hideAirGroupMenus();
        }

        map.openUnitMenu(base);
        g.restAt(-10, -10);
        ASSERT_EQ(mapMode, kModeBaseMenu);
        check("base_menu");

        mapMode = kModeUnitList;
        map.unitCandidates = {group, {0, kKindAirGroup, 0}, fleet};
        map.unitList.listX = 200;
        map.unitList.listY = 120;
        map.buildUnitList(0);
        g.restAt(-10, -10);
        check("unit_list");
        map.hideUnitList();
        mapMode = kModeFreeMap;

        // A fleet's route plotted towards the minimap: the route layer lies under the frame, so
        // the minimap covers the line to the pointer.
        map.selectedUnitSide = 0;
        map.selectedUnitKind = kKindFleet;
        map.selectedUnitIndex = 0;
        mapMode = kModeFleetRouteMove;
        map.beginRouteSetting();
        g.restAt(800 + 256 * window, 120);
        ASSERT_EQ(mapMode, kModeFleetRouteMove);
        check("fleet_route_under_the_mini_map");
        map.cancelRouteSetting();
    }
}
