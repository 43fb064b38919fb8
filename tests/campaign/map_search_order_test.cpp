// The search order: the direction clicked inside the circle about the unit, the fan of sectors,
// the limit of sixteen groups, cancel and the right release.
#include <gtest/gtest.h>

#include "campaign/air_group_launch.h"
#include "campaign/map_orders_support.h"
#include "state/map_geometry.h"

#include <algorithm>
#include <vector>

using map_test::OrdersGame;

namespace {

// The fleet's search entry; the view then centres on the fleet.
void openSearch(OrdersGame& g) {
    g.map().openUnitMenu({0, kKindFleet, 0});
    const Button& search = g.map().menus.fleetMenuItems[2];
    g.game.click(search.originX + search.x + 56, search.originY + search.y + 16);
    g.restAt(-10, -10);
}

// Where a group from the carrier fleet at (700, 300), range 1800, meets sector k's start edge:
// the start bearing truncated to whole degrees, 450 pixels out. Sector k's end edge is sector
// k + 1's start. Bearing 348: 450 cos 12 = 440.17 north, 450 sin 12 = 93.56 west, (607, -140);
// bearing 78: 450 sin 78 = 440.17 east, 450 cos 78 = 93.56 north, (1140, 207).
const MapPoint kEdgePoint[16] = {{260, 393},  {259, 215},  {323, 55},   {449, -73}, {607, -140}, {785, -141},
                                 {945, -77},  {1073, 49},  {1140, 207}, {1141, 385}, {1077, 545}, {951, 673},
                                 {793, 740},  {615, 741},  {455, 677},  {327, 551}};

void expectSectorRoute(const AirGroup& group, int sector) {
    const MapPoint& out = kEdgePoint[sector];
    const MapPoint& across = kEdgePoint[(sector + 1) % 16];
    EXPECT_EQ(group.route[1].point.x, out.x) << sector;
    EXPECT_EQ(group.route[1].point.y, out.y) << sector;
    EXPECT_EQ(group.route[2].point.x, across.x) << sector;
    EXPECT_EQ(group.route[2].point.y, across.y) << sector;
}

}  // namespace

TEST(MapSearchOrder, FanSectorsAlternateAroundTheCentre) {
    const int expected[16] = {4, 3, 5, 2, 6, 1, 7, 0, 8, 15, 9, 14, 10, 13, 11, 12};
    for (int k = 0; k < 16; ++k) EXPECT_EQ(searchFanSector(4, k), expected[k]) << k;
    EXPECT_EQ(searchFanSector(0, 1), 15);
    EXPECT_EQ(searchFanSector(15, 2), 0);
}

TEST(MapSearchOrder, TheClickCountsInsideTheDrawnCircleAtEitherScale) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    struct Case {
        int16_t zoom;
        int x, y;  // the fleet on screen after centring
    } cases[] = {{1, 448, 320}, {0, 350, 190}};
    for (const Case& c : cases) {
        g.app().settings.mapZoom = c.zoom;
        openSearch(g);
        ASSERT_EQ(mapMode, kModeSearchOrder) << c.zoom;
        EXPECT_EQ(map.search.searchCircleX + 60, c.x);
        EXPECT_EQ(map.search.searchCircleY + 60, c.y);
        g.game.click(c.x, c.y - 61);
        EXPECT_EQ(map.search.searchStep, 1) << c.zoom;
        g.game.click(c.x + 60, c.y);
        EXPECT_EQ(map.search.searchStep, 2) << c.zoom;
        EXPECT_EQ(map.search.searchSector, 8);  // east
        g.rightClick(c.x, c.y);
        EXPECT_EQ(mapMode, kModeFreeMap);
        EXPECT_EQ(map.search.searchSector, -1);
    }
}

TEST(MapSearchOrder, SixteenGroupsAtMostAndCancelKeepsThePlannedRoutes) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    // Seventeen more reconnaissance groups on the carrier fleet beside group 2.
    for (int i = 100; i < 117; ++i) airGroups[0][i] = airGroups[0][2];
    openSearch(g);
    g.game.click(448, 280);  // north
    g.restAt(-10, -10);
    ASSERT_EQ(map.search.searchStep, 3);
    EXPECT_EQ(map.search.searchPlannedCount, 16);
    g.restAt(-10, -10);
    for (const Button& b : map.search.searchOrderButtons) EXPECT_TRUE(map_test::showsButton(g, b)) << "on a later frame";
    ASSERT_EQ(map.unitCandidates.size(), 18u);
    const int fan[16] = {4, 3, 5, 2, 6, 1, 7, 0, 8, 15, 9, 14, 10, 13, 11, 12};
    for (int k = 0; k < 16; ++k) {
        const AirGroup& group = airGroups[0][map.unitCandidates[static_cast<size_t>(k)].index];
        EXPECT_EQ(group.routeLength, 4);
        expectSectorRoute(group, fan[k]);
    }

    // Cancel, lit as the pointer moves onto it: back to the direction, the routes stay on the
    // grounded groups.
    g.restAt(368 + 80 + 40, 364);
    EXPECT_EQ(map.search.searchOrderButtons[1].state(), Button::Hover);
    g.game.click(368 + 80 + 40, 364);
    EXPECT_EQ(map.search.searchStep, 1);
    EXPECT_EQ(map.search.searchSector, 4);
    EXPECT_EQ(airGroups[0][2].status, 0);
    EXPECT_EQ(airGroups[0][2].routeLength, 4);
    // A new direction plans the same groups again; OK sends the sixteen.
    g.game.click(448 + 40, 320);  // east
    g.restAt(-10, -10);
    expectSectorRoute(airGroups[0][2], 8);
    g.game.click(368 + 40, 364);
    EXPECT_EQ(mapMode, kModeFreeMap);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(airGroups[0][map.unitCandidates[static_cast<size_t>(k)].index].status, 6) << k;
    EXPECT_EQ(airGroups[0][map.unitCandidates[16].index].status, 0);
    EXPECT_EQ(airGroups[0][map.unitCandidates[17].index].status, 0);
}

TEST(MapSearchOrder, FromABaseSendsItsReadyReconnaissanceGroupsFuelledByType) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    auto& aircraft = g.app().aircraftSpecs;
    ASSERT_GE(aircraft.size(), 3u);
    // Base 0 at map (900, 300) with the reconnaissance group of two squadrons, ranges 900 and
    // 700, and one without aircraft.
    Base& base = bases[0][0];
    base.active = 1;
    base.x = 900;
    base.y = 300;
    base.damage = 0;
    base.flags = 0;
    for (int i = 3; i < kAirGroupsPerSide; ++i)
        if (airGroups[0][i].homeKind == kKindBase) airGroups[0][i].active = 0;
    AirGroup& group = airGroups[0][2];
    group.homeKind = kKindBase;
    group.homeNumber = 1;
    aircraft[1].range = 900;
    aircraft[2].range = 700;
    aircraft[1].category = aircraft[2].category = 4;
    map_test::setSquadrons(group, 211, {{1, 2}, {2, 4}, {2, 0}}, 9);
    map.openUnitMenu({0, kKindBase, 0});
    ASSERT_EQ(mapMode, kModeBaseMenu);
    const Button& search = map.menus.baseMenuItems[1];
    ASSERT_EQ(search.state(), Button::Normal);
    for (int click : {SoundManager::kClickOk, SoundManager::kClickCancel}) g.app().sound->rewindButtonSound(click);
    g.game.click(search.originX + search.x + 56, search.originY + search.y + 16);
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickOk));
    EXPECT_FALSE(g.clickPlaying(SoundManager::kClickCancel));
    g.restAt(-10, -10);
    ASSERT_EQ(mapMode, kModeSearchOrder);
    // The view centred on the base: (900 - 448, 300 - 280), the base at screen (448, 320).
    EXPECT_EQ(mapScrollX, 452);
    EXPECT_EQ(mapScrollY, 20);
    EXPECT_EQ(map.search.searchCircleX, 448 - 32 - 28);
    g.game.click(448, 320 - 40);  // north
    g.restAt(-10, -10);
    ASSERT_EQ(map.search.searchStep, 3);
    ASSERT_EQ(map.search.searchPlannedCount, 1);
    EXPECT_EQ(group.position.x, 900);
    EXPECT_EQ(group.position.y, 300);
    EXPECT_EQ(group.fixedX, 90000);  // hundredths of a pixel
    EXPECT_EQ(group.fixedY, 30000);
    g.game.click(368 + 40, 364);  // OK
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_EQ(group.status, 6);
    EXPECT_EQ(group.mission, 3);
    EXPECT_EQ(group.fuel, 700);
    EXPECT_EQ(airSquadrons[0][211].fuel, 900);
    EXPECT_EQ(airSquadrons[0][212].fuel, 700);
    EXPECT_EQ(airSquadrons[0][213].fuel, 9);
}

TEST(MapSearchOrder, TheChosenSectorsMarkIsItsCellAtItsPlaceOnTheCircle) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    openSearch(g);
    ASSERT_EQ(map.search.searchSector, -1);
    const int cx = map.search.searchCircleX, cy = map.search.searchCircleY;
    // The circle alone, then each mark over it: every texel of the sector's 48 by 48 cell.
    std::vector<uint32_t> bare(120 * 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) bare[static_cast<size_t>(y * 120 + x)] = g.pixel(cx + x, cy + y);
    // No mark yet: the circle's 120 by 120 cell at (0, 48) over the map.
    {
        const auto [shown, under] = g.frameAndFreeMap();
        EXPECT_EQ(map_test::blockMismatch(shown, under, cx, cy, 120, 120,
                                          [&](int dx, int dy, uint32_t u) {
                                              return map_test::over(map_test::texel(map.sheets.searchOrderSheet, dx, 48 + dy), u);
                                          }),
                  "");
    }
    const int markX[16] = {0, 0, 8, 16, 40, 56, 64, 72, 72, 72, 64, 56, 40, 16, 8, 0};
    const int markY[16] = {40, 16, 8, 0, 0, 0, 8, 16, 40, 56, 64, 72, 72, 72, 64, 56};
    for (int s = 0; s < 16; ++s) {
        map.search.searchSector = s;
        g.restAt(-10, -10);
        int wrong = 0, drawn = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                const uint32_t t = map_test::texel(map.sheets.searchOrderSheet, 48 * s + x, y);
                const int px = markX[s] + x, py = markY[s] + y;
                if (t >> 24) ++drawn;
                if (g.pixel(cx + px, cy + py) != map_test::rgb(map_test::over(t, bare[static_cast<size_t>(py * 120 + px)]))) ++wrong;
            }
        EXPECT_GT(drawn, 0) << s;
        EXPECT_EQ(wrong, 0) << s;
    }
}

TEST(MapSearchOrder, TheButtonsStayInsideTheSmallViewBesideTheMapsEdges) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    const int w = scenarioRecord.fullScaleWidth, h = scenarioRecord.fullScaleHeight;
    ASSERT_GT(w, 896);
    ASSERT_GT(h, 560);
    struct Case {
        int32_t x, y;    // the fleet on the map
        int32_t sx, sy;  // where it stands on screen, the view held at the map's edge
        int32_t bx, by;  // the buttons' origin
    } cases[] = {
        {30, 30, 30, 70, 0, 102},                        // 30 - 80 raised to 0
        {79, 300, 79, 320, 0, 352},                      // -1 raised to 0
        {81, 300, 81, 320, 1, 352},
        {w - 20, h - 20, 876, 580, 736, 576},            // 796 + 160 and 612 + 24 past the view
        {w - 100, h - 70, 796, 530, 716, 562},           // 716 + 160 = 876, 562 + 24 = 586: as placed
        {w - 81, h - 57, 815, 543, 735, 575},            // 735 + 160 = 895, 575 + 24 = 599: as placed
        {w - 80, h - 56, 816, 544, 736, 576},            // reaching 896 and 600
        {w - 79, h - 55, 817, 545, 736, 576},            // 737 and 577 pulled back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        fleets[0][0].position = {c.x, c.y, 0};
        g.scrollTo(std::clamp(c.x - 448, 0, w - 896), std::clamp(c.y - 280, 0, h - 560));
        openSearch(g);
        ASSERT_EQ(mapMode, kModeSearchOrder);
        g.game.click(c.sx, c.sy - 40);  // north
        g.restAt(-10, -10);
        ASSERT_EQ(map.search.searchStep, 3);
        for (const Button& b : map.search.searchOrderButtons) {
            EXPECT_EQ(b.originX, c.bx);
            EXPECT_EQ(b.originY, c.by);
        }
        g.rightClick(c.sx, c.sy);
        ASSERT_EQ(mapMode, kModeFreeMap);
    }
}

TEST(MapSearchOrder, WithNoGroupReadyAnyMoreTheOrderEndsOnTheChoice) {
    // Meanwhile the reconnaissance group took off, or its carrier can no longer launch.
    for (const bool tookOff : {true, false}) {
        OrdersGame g;
        ASSERT_TRUE(g.started);
        auto& map = g.map();
        openSearch(g);
        ASSERT_EQ(mapMode, kModeSearchOrder);
        const int16_t routeLength = airGroups[0][2].routeLength;
        if (tookOff)
            airGroups[0][2].status = 6;
        else
            for (auto& flags : fleets[0][0].shipFlags) flags = kCannotLaunch;
        g.game.click(448, 280);
        g.restAt(-10, -10);
        EXPECT_EQ(mapMode, kModeFreeMap) << tookOff;
        EXPECT_EQ(map.search.searchSector, -1);
        EXPECT_TRUE(map.unitCandidates.empty());
        EXPECT_EQ(airGroups[0][2].routeLength, routeLength) << "not planned";
    }
}

TEST(MapSearchOrder, ThePlannedRoutesShowInCyanWhileTheOrderAwaitsConfirmation) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    openSearch(g);
    // East: the leg out runs from screen (448, 320) to map (1140, 207), screen (888, 227),
    // crossing x 800 near y 246; the leg home crosses it near y 388. Cyan, over the sea's blue.
    auto cyanInColumn = [&]() {
        int n = 0;
        for (int y = 200; y < 440; ++y) {
            const uint32_t p = g.pixel(800, y);
            n += (p >> 16 & 0xFF) < 0x40 && (p >> 8 & 0xFF) > 0xC0 && (p & 0xFF) > 0xC0;
        }
        return n;
    };
    EXPECT_EQ(cyanInColumn(), 0);
    g.game.click(448 + 40, 320);
    g.restAt(-10, -10);
    ASSERT_EQ(map.search.searchStep, 3);
    EXPECT_GE(cyanInColumn(), 1);
    // The OK button's left end, clear of the circle, against the free map.
    auto buttonShows = [&]() {
        const auto [shown, under] = g.frameAndFreeMap();
        g.restAt(-10, -10);
        return map_test::blockMismatch(shown, under, 368, 352, 20, 24, [](int, int, uint32_t u) { return u; }) != "";
    };
    EXPECT_TRUE(buttonShows());
    g.app().sound->rewindButtonSound(SoundManager::kClickCancel);
    g.game.click(368 + 80 + 40, 364);  // cancel
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickCancel));
    g.restAt(-10, -10);
    ASSERT_EQ(map.search.searchStep, 1);
    EXPECT_EQ(cyanInColumn(), 0) << "the routes stay in the records, undrawn";
    EXPECT_FALSE(buttonShows()) << "back to the direction, without the buttons";
    g.game.click(448 + 40, 320);
    g.restAt(-10, -10);
    g.app().sound->rewindButtonSound(SoundManager::kClickOk);
    g.game.click(368 + 40, 364);  // OK
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickOk));
    EXPECT_EQ(mapMode, kModeFreeMap);
}

TEST(MapSearchOrder, TheHelpStripAsksForTheDirectionOnlyWhileItIsToBeChosen) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    auto& strip = map.sheets.helpStripSheets[0];
    openSearch(g);
    // The strip's frame with the fleet sheet's caption row 4 over it, at (192, 2).
    auto stripOver = [&](int dx, int dy, uint32_t u) {
        return map_test::over(map_test::texel(strip, dx, 28 * 4 + dy), map_test::over(map_test::texel(strip, dx, dy), u));
    };
    auto stripMismatch = [&]() {
        const auto [shown, under] = g.frameAndFreeMap();
        return map_test::blockMismatch(shown, under, 192, 2, 512, 28, stripOver);
    };
    EXPECT_EQ(stripMismatch(), "");
    g.game.click(448, 280);
    g.restAt(-10, -10);
    ASSERT_EQ(map.search.searchStep, 3);
    EXPECT_NE(stripMismatch(), "");
}
