// The map view's units as drawn: route and trail colours, base, fleet and air-group icons, the
// marks and the search-range circles, probed at exact pixels.
#include <gtest/gtest.h>

#include "campaign/map_test_support.h"

using map_test::MapGame;
using map_test::over;
using map_test::rgb;
using map_test::texel;

namespace {

constexpr uint32_t kCyan = 0xFF00FFFFu, kGreen = 0xFF00FF00u, kRed = 0xFFFF0000u;

// Full scale, daytime, the clock stopped, no units, the view at the map's corner.
void prepare(MapGame& g) {
    g.clearUnits();
    g.app().settings.mapZoom = 1;
    g.app().settings.showSearchRanges = 0;
    g.app().settings.showRoutes = 1;
    g.app().debugMode = 0;
    clockRunning = 0;
    gameTime = {1942, 6, 4, 10, 0, 0};
    g.scrollTo(0, 0);
}

// Stage 1's full-scale map under a screen pixel of the view at (0, 0).
uint32_t sea(MapGame& g, int x, int y) { return map_test::mapTexel(g.map(), x, y - 40, 3); }

}  // namespace

TEST(MapDrawUnits, RouteTrailAndWaypointColourFollowTheOrderOrMission) {
    struct Case {
        bool airGroup;
        int16_t orderOrMission;
        uint32_t colour;
        int waypointCell;  // x of the waypoint cell is 8 + 16 * this
    };
    const Case cases[] = {
        {false, 0, kCyan, 0}, {false, 1, kRed, 2}, {false, 2, kRed, 2}, {false, 3, kCyan, 0},
        {true, 0, kCyan, 0},  {true, 1, kRed, 2},  {true, 2, kGreen, 1}, {true, 3, kGreen, 1},
        {true, 6, kGreen, 1},
    };
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    for (const Case& c : cases) {
        prepare(g);
        // The unit at (100, 200), its route east through a node at (500, 200) to (700, 200);
        // its trail 30 pixels below, begun an hour ago.
        RouteNode* route = nullptr;
        I16* length = nullptr;
        const std::vector<RouteNode> trail = {{{100, 230, 0}, {1942, 6, 4, 9, 0, 0}}, {{500, 230, 0}, {1942, 6, 4, 9, 30, 0}}};
        if (c.airGroup) {
            AirGroup& a = g.placeAirGroup(0, 7, 100, 200);
            a.mission = c.orderOrMission;
            route = a.route;
            length = &a.routeLength;
            airGroupTrails[0][7] = trail;
        } else {
            Fleet& f = g.placeFleet(0, 3, 100, 200);
            f.order = c.orderOrMission;
            route = f.route;
            length = &f.routeLength;
            fleetTrails[0][3] = trail;
        }
        route[0].point = {100, 200, 0};
        route[1].point = {500, 200, 0};
        route[2].point = {700, 200, 0};
        *length = 3;
        g.restAt(-10, -10);
        const std::string what = std::string(c.airGroup ? "mission " : "order ") + std::to_string(c.orderOrMission);
        EXPECT_EQ(g.pixel(300, 240), rgb(c.colour)) << what;
        EXPECT_EQ(g.pixel(600, 240), rgb(c.colour)) << what;
        EXPECT_EQ(g.pixel(300, 270), rgb(over((c.colour & 0xFFFFFFu) | 0x40000000u, sea(g, 300, 270)))) << what;
        // The waypoint's lower half, under the arrival label and off the line.
        const uint32_t waypoint = texel(map.sheets.waypointSheet, 8 + 16 * c.waypointCell + 2, 80 + 6);
        EXPECT_EQ(g.pixel(496 + 2, 236 + 6), rgb(over(waypoint, sea(g, 498, 242)))) << what;
    }
}

// Each node's arrival label: the label cell 20 left of and 18 above the node, in it the hour's two
// digits, the colon and the minute's two digits (font 2, 8 by 16), every one at its own place.
TEST(MapDrawUnits, ArrivalLabelsHoldTheHourColonAndMinuteAtTheirPlaces) {
    MapGame g;
    ASSERT_TRUE(g.started);
    prepare(g);
    Fleet& f = g.placeFleet(0, 3, 100, 200);
    f.route[0].point = {100, 200, 0};
    f.route[1] = {{500, 200, 0}, {1942, 6, 4, 13, 58, 0}};
    f.route[2] = {{800, 200, 0}, {1942, 6, 4, 7, 4, 0}};
    f.routeLength = 3;
    g.restAt(-10, -10);
    SpriteSheet* digits = g.app().numberSheet1.get();
    SpriteSheet* label = g.app().buttonSheet.get();
    const struct {
        int x, y;      // the node's screen point
        int cells[4];  // hour tens and ones, minute tens and ones
    } nodes[] = {{500, 240, {1, 3, 5, 8}}, {800, 240, {0, 7, 0, 4}}};
    for (const auto& n : nodes) {
        SCOPED_TRACE(testing::Message() << "node at " << n.x << "," << n.y);
        const int lx = n.x - 20, ly = n.y - 18;
        // Pixels of the 8 by 16 place at dx in the label that differ from the cell at (sourceX, 48).
        auto misplaced = [&](int dx, int sourceX) {
            int wrong = 0;
            for (int j = 0; j < 16; ++j)
                for (int i = 0; i < 8; ++i) {
                    const uint32_t want = over(texel(digits, sourceX + i, 48 + j), texel(label, dx + i, 164 + j));
                    if (g.pixel(lx + dx + i, ly + j) != rgb(want)) ++wrong;
                }
            return wrong;
        };
        const int at[4] = {4, 12, 28, 36};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(misplaced(at[i], 8 * n.cells[i]), 0) << "digit " << i;
        EXPECT_EQ(misplaced(20, 104), 0) << "colon";
        for (int j = 0; j < 16; ++j)
            for (int dx : {0, 1, 2, 3, 44, 45, 46, 47}) EXPECT_EQ(g.pixel(lx + dx, ly + j), rgb(over(texel(label, dx, 164 + j), sea(g, lx + dx, ly + j))));
    }
}

// Only own units in use show their routes, waypoints and arrival labels, air groups only while in
// the air; enemy routes never show, sighted or not.
TEST(MapDrawUnits, RoutesShowOnlyForOwnUnitsInUseAndAirGroupsAirborne) {
    const struct {
        int side;
        bool airGroup;
        uint8_t active;
        int16_t status;  // of an air group; of a fleet, its order
        bool shown;
    } cases[] = {{0, true, 1, 6, true},  {0, true, 1, 9, true},   {0, true, 1, 5, false}, {0, true, 1, 0, false},
                 {0, true, 0, 6, false}, {0, false, 1, 0, true},  {0, false, 0, 0, false}, {0, false, 1, -1, false},
                 {1, true, 1, 6, false}, {1, false, 1, 0, false}};
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << (c.airGroup ? " air group" : " fleet") << " active "
                                        << int{c.active} << " status " << c.status);
        prepare(g);
        AirGroup* a = c.airGroup ? &g.placeAirGroup(c.side, 7, 100, 200) : nullptr;
        Fleet* f = c.airGroup ? nullptr : &g.placeFleet(c.side, 3, 100, 200);
        if (a) a->status = c.status, a->mission = 0;
        if (f) f->order = c.status;
        (a ? a->active : f->active) = c.active;
        (a ? a->routeLength : f->routeLength) = 3;
        RouteNode* route = a ? a->route : f->route;
        route[0].point = {100, 200, 0};
        route[1].point = {500, 200, 0};
        route[2].point = {700, 200, 0};
        g.restAt(-10, -10);
        const uint32_t line = rgb(kCyan);
        const uint32_t waypoint = rgb(over(texel(map.sheets.waypointSheet, 8 + 2, 80 + 6), sea(g, 498, 242)));
        const uint32_t label = rgb(over(texel(g.app().buttonSheet.get(), 1, 164 + 8), sea(g, 681, 230)));
        EXPECT_EQ(g.pixel(300, 240) == line, c.shown) << "route";
        EXPECT_EQ(g.pixel(498, 242) == waypoint, c.shown) << "waypoint";
        EXPECT_EQ(g.pixel(681, 230) == label, c.shown) << "arrival label";
    }
}

TEST(MapDrawUnits, BaseCellByNationWithTheDestroyedCellOverItFromDamage4) {
    struct Case {
        int side;
        int16_t nation, damage;
        int cellX, cellY;
    };
    // Enemy bases are drawn whatever the player knows of them.
    const Case cases[] = {{0, 0, 0, 0, 0}, {1, 1, 3, 64, 0}, {1, 2, 0, 0, 64}, {0, 1, 4, 64, 0}, {1, 0, 5, 0, 0}};
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& sheet = g.map().sheets.baseIconSheet;
    // The probe at (40, 30) of the icon falls on each nation's field and under the destroyed
    // cell's smoke; (32, 32) on the destroyed cell's cross.
    ASSERT_NE(texel(sheet, 40, 30), texel(sheet, 64 + 40, 30));
    ASSERT_NE(texel(sheet, 40, 30), texel(sheet, 40, 64 + 30));
    ASSERT_NE(over(texel(sheet, 64 + 40, 64 + 30), texel(sheet, 40, 30)), texel(sheet, 40, 30));
    for (const Case& c : cases) {
        prepare(g);
        Base& b = g.placeBase(c.side, 4, 300, 200);
        b.nation = c.nation;
        b.damage = c.damage;
        g.restAt(-10, -10);
        for (const auto& [dx, dy] : {std::pair{40, 30}, std::pair{32, 32}}) {
            uint32_t expected = over(texel(sheet, c.cellX + dx, c.cellY + dy), sea(g, 268 + dx, 208 + dy));
            if (c.damage >= 4) expected = over(texel(sheet, 64 + dx, 64 + dy), expected);
            EXPECT_EQ(g.pixel(268 + dx, 208 + dy), rgb(expected)) << "nation " << c.nation << " damage " << c.damage << " at " << dx;
        }
    }
}

// A unit just outside the view is not drawn though half its icon would reach in; one on the
// view's first or last pixel is.
TEST(MapDrawUnits, OnlyUnitsInsideTheViewShowTheirIcons) {
    struct Case {
        const char* what;
        int32_t scrollX, scrollY, x, y;  // the view's corner and the base's map point
        int dx, dy;                      // the icon's texel probed, on the half inside the view
        bool drawn;
    };
    const Case cases[] = {
        {"last column", 0, 0, 895, 400, 20, 30, true},   {"past the last column", 0, 0, 896, 400, 20, 30, false},
        {"first column", 100, 0, 100, 150, 40, 30, true}, {"before the first column", 100, 0, 99, 150, 40, 30, false},
        {"last row", 0, 0, 200, 559, 40, 20, true},      {"past the last row", 0, 0, 200, 560, 40, 20, false},
        {"first row", 0, 100, 200, 100, 40, 44, true},   {"before the first row", 0, 100, 200, 99, 40, 44, false},
    };
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& sheet = g.map().sheets.baseIconSheet;
    for (const Case& c : cases) {
        prepare(g);
        g.scrollTo(c.scrollX, c.scrollY);
        g.placeBase(0, 4, c.x, c.y).nation = 0;
        g.restAt(-10, -10);
        const int px = c.x - c.scrollX - 32 + c.dx, py = 40 + c.y - c.scrollY - 32 + c.dy;
        const uint32_t under = map_test::mapTexel(g.map(), c.scrollX + px, c.scrollY + py - 40, 3);
        const uint32_t icon = over(texel(sheet, c.dx, c.dy), under);
        ASSERT_NE(rgb(icon), rgb(under)) << c.what;
        EXPECT_EQ(g.pixel(px, py), rgb(c.drawn ? icon : under)) << c.what;
    }
}

TEST(MapDrawUnits, EnemyFleetsAndAirborneGroupsShowWhenSightedOrInDebugMode) {
    struct Case {
        bool airGroup;
        int side;
        int16_t informationLevel, status;
        int debug;
        bool drawn;
    };
    const Case cases[] = {
        {false, 1, 0, 0, 0, false}, {false, 1, 0, 0, 1, true}, {false, 1, 1, 0, 0, true}, {false, 0, 0, 0, 0, true},
        {true, 1, 0, 6, 0, false},  {true, 1, 0, 6, 1, true},  {true, 1, 2, 6, 0, true},  {true, 0, 0, 6, 0, true},
        {true, 1, 3, 5, 1, false},  {true, 0, 6, 5, 0, false},  // not airborne
    };
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    for (const Case& c : cases) {
        prepare(g);
        g.app().debugMode = c.debug;
        // Nation 1, heading 0, type or role 1: cell (0, 128); its middle is opaque.
        SpriteSheet* sheet = nullptr;
        if (c.airGroup) {
            AirGroup& a = g.placeAirGroup(c.side, 9, 300, 200);
            a.informationLevel = c.informationLevel;
            a.status = c.status;
            a.nation = 1;
            a.role = 1;
            sheet = map.sheets.airIconSheets[1].get();
        } else {
            Fleet& f = g.placeFleet(c.side, 2, 300, 200);
            f.informationLevel = c.informationLevel;
            f.nation = 1;
            f.iconType = 1;
            sheet = map.sheets.shipIconSheets[1].get();
        }
        g.restAt(-10, -10);
        const uint32_t icon = texel(sheet, 32, 128 + 32);
        EXPECT_EQ(g.pixel(300, 240), rgb(c.drawn ? over(icon, sea(g, 300, 240)) : sea(g, 300, 240)))
            << (c.airGroup ? "air group" : "fleet") << " side " << c.side << " level " << c.informationLevel << " debug " << c.debug;
    }
}

TEST(MapDrawUnits, SelectionMarkOnTheMenusUnitAndTheHoverMarkBeforeIt) {
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& selection = g.map().sheets.selectionSheet;
    // The marks' left edges differ: hover (0, 0), selection (64, 0).
    ASSERT_NE(texel(selection, 1, 32), texel(selection, 64 + 1, 32));
    struct Case {
        int kind;
        int32_t x, y;
    };
    for (const Case c : {Case{kKindFleet, 300, 300}, Case{kKindAirGroup, 200, 150}, Case{kKindBase, 400, 250}}) {
        prepare(g);
        // Another fleet far off holds the pointer's hover later on.
        g.placeFleet(0, 5, 700, 400);
        if (c.kind == kKindFleet) g.placeFleet(0, 1, c.x, c.y);
        if (c.kind == kKindAirGroup) g.placeAirGroup(0, 1, c.x, c.y);
        if (c.kind == kKindBase) g.placeBase(0, 1, c.x, c.y);
        // Clicking the unit opens its menu and selects it; the mark is then the selection's.
        g.game.click(c.x + 20, c.y + 40);
        g.restAt(c.x + 20, c.y + 40);
        ASSERT_NE(mapMode, kModeFreeMap) << c.kind;
        EXPECT_EQ(g.pixel(c.x - 32 + 1, c.y + 40), rgb(texel(selection, 64 + 1, 32))) << c.kind;
        EXPECT_EQ(g.pixel(c.x - 32 + 1, c.y + 8 + 1), rgb(texel(selection, 64 + 1, 1))) << c.kind;
        // With a unit hovered as well the hover mark is drawn on that one alone.
        auto& map = g.map();
        map.hoverUnitKind = kKindFleet;
        map.hoverUnitSide = 0;
        map.hoverUnitIndex = 5;
        map.draw();
        EXPECT_EQ(g.pixel(700 - 32 + 1, 440), rgb(texel(selection, 1, 32))) << c.kind;
        EXPECT_NE(g.pixel(c.x - 32 + 1, c.y + 40), rgb(texel(selection, 64 + 1, 32))) << c.kind;
        map.hoverUnitKind = map.hoverUnitSide = map.hoverUnitIndex = -1;
        mapMode = kModeFreeMap;
    }
}

TEST(MapDrawUnits, SearchCirclesOfFleetsAndAirborneGroupsEndAtTheirRange) {
    struct Case {
        bool airGroup;
        int16_t zoom, status;
        bool circle;
        int first, last;  // the clear pixels either way from the unit along its row and column
    };
    // Range 100 with the sample circle (a disc half the cell's width): at half scale drawn 1:1,
    // 50 screen pixels; at full scale drawn twice its size, 100, and the bilinear sampling of the
    // enlarged edge takes in one pixel more on each side.
    const Case cases[] = {{false, 1, 0, true, -101, 100}, {false, 0, 0, true, -50, 49}, {true, 0, 6, true, -50, 49},
                          {true, 1, 7, true, -101, 100},  {true, 1, 5, false, -50, 49}};
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    g.app().warshipSpecs.at(1).searchRange = 100;
    g.app().aircraftSpecs.at(1).searchRange = 100;
    for (const Case& c : cases) {
        prepare(g);
        g.app().settings.mapZoom = c.zoom;
        g.app().settings.showSearchRanges = 1;
        // The unit on screen (400, 340) at either scale.
        const int32_t mx = c.zoom ? 400 : 800, my = c.zoom ? 300 : 600;
        if (c.airGroup) {
            AirSquadron& s = airSquadrons[0][1];
            s = {};
            s.active = 1;
            s.aircraftType = 1;
            s.count = 5;
            AirGroup& a = g.placeAirGroup(0, 4, mx, my);
            a.status = c.status;
            a.squadrons[0] = 1;
        } else {
            g.placeFleet(0, 6, mx, my).shipIds[0] = 1;
        }
        g.restAt(-10, -10);
        auto expect = [&](int x, int y, bool clear) {
            const uint32_t under = c.zoom ? sea(g, x, y) : map_test::halfMapTexel(map, x, y - 40, 2);
            const uint32_t shade = texel(map.sheets.shadeSheet, x % 512, y % 512);
            EXPECT_EQ(g.pixel(x, y), rgb(clear ? under : over(shade, under)))
                << (c.airGroup ? "air group" : "fleet") << " zoom " << c.zoom << " status " << c.status << " at " << x << "," << y;
        };
        // The disc's last pixels either way along the middle row and column, and the next ones.
        for (int d : {c.first, c.last}) {
            expect(400 + d, 340, c.circle);
            expect(400, 340 + d, c.circle);
        }
        for (int d : {c.first - 1, c.last + 1}) {
            expect(400 + d, 340, false);
            expect(400, 340 + d, false);
        }
    }
}
