// The map's picture, probed against the sample sheets' cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "app/sound_manager.h"
#include "campaign/map_test_support.h"

using map_test::MapGame;
using map_test::over;
using map_test::rgb;
using map_test::texel;

namespace {

uint32_t nightTexel(CampaignMapScene& map) { return texel(map.sheets.nightSheet, 0, 0); }

// Full scale, daytime, no units, view corner at (x, y).
void prepare(MapGame& g, int32_t x, int32_t y, int hour = 10) {
    g.clearUnits();
    g.app().settings.mapZoom = 1;
    g.app().settings.showSearchRanges = 0;
    g.setHour(hour);
    g.scrollTo(x, y);
}

}  // namespace

// A stage entered in each window: mode 1 is the large one, its right and bottom parts X and Y
// further on.
class MapDrawInEachWindow : public testing::TestWithParam<int16_t> {
protected:
    void SetUp() override { ASSERT_TRUE(g.started); }
    const int16_t mode = GetParam();
    const int X = 256 * mode, Y = 256 * mode;
    MapGame g{mode};
};

INSTANTIATE_TEST_SUITE_P(Windows, MapDrawInEachWindow, testing::Values<int16_t>(0, 1),
                         [](const testing::TestParamInfo<int16_t>& p) { return p.param ? "Large" : "Small"; });

TEST(MapDraw, EnteringAStageShowsTheFleetRouteWaypointsAndNightBeforeDawn) {
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& app = g.app();
    // Stage 1 begins at 04:30 on 4 June 1942, dawn at 5: night music and night shading.
    EXPECT_EQ(app.sound->musicIndex(), 3);
    EXPECT_TRUE(app.sound->mixer()->isPlaying(app.sound->musicBuffer()));
    auto& map = g.map();
    prepare(g, 200, 200, 4);
    Fleet& f = g.placeFleet(0, 0, 700, 500, 9);  // heading 9: second row, second column
    f.nation = 0;
    f.iconType = 1;
    f.route[0].point = {700, 500, 0};
    f.route[1].point = {900, 500, 0};
    f.route[1].arrival = {1942, 6, 4, 5, 15, 0};
    f.route[2].point = {900, 700, 0};
    f.route[2].arrival = {1942, 6, 4, 6, 40, 0};
    f.routeLength = 3;
    Fleet& waiting = g.placeFleet(0, 1, 700, 650);
    waiting.order = -1;
    waiting.route[0].point = {700, 650, 0};
    waiting.route[1].point = {1000, 650, 0};
    waiting.routeLength = 2;
    g.restAt(-10, -10);

    const uint32_t night = nightTexel(map);
    // The open sea, shaded.
    EXPECT_EQ(g.pixel(300, 150), rgb(over(night, map_test::mapTexel(map, 500, 310, 3))));
    // The icon of heading 9 and type 1 is cell (64, 192), centred on (500, 340).
    const uint32_t iconTexel = texel(map.sheets.shipIconSheets[0], 64 + 40, 192 + 46);
    EXPECT_EQ(g.pixel(468 + 40, 308 + 46), rgb(over(night, iconTexel)));
    // The planned route in cyan, opaque; the waypoint at node 1 (not the last) in cyan.
    EXPECT_EQ(g.pixel(600, 340), rgb(over(night, 0xFF00FFFFu)));
    EXPECT_EQ(g.pixel(700, 310 + 40 + 150), rgb(over(night, 0xFF00FFFFu)));  // node 1 to 2, x 900 - 200
    const uint32_t waypoint = texel(map.sheets.waypointSheet, 8 + 2, 80 + 2);
    EXPECT_EQ(g.pixel(700 - 4 + 2, 340 - 4 + 2), rgb(over(night, waypoint)));
    // The last node has its label but no waypoint mark.
    EXPECT_EQ(g.pixel(697, 542), rgb(over(night, map_test::mapTexel(map, 897, 702, 3))));
    // Arrival labels: 05:15 at node 1, the label cell at (680, 322).
    SpriteSheet* label = app.buttonSheet.get();
    SpriteSheet* digits = app.numberSheet1.get();
    auto labelPixel = [&](int dx, int dy, int digit) {
        return rgb(over(night, over(texel(digits, 8 * digit + dx, 48 + dy), texel(label, 4 + dx, 164 + dy))));
    };
    EXPECT_EQ(g.pixel(684 + 1, 322 + 12), labelPixel(1, 12, 0));
    // The waiting fleet shows its icon but no route.
    EXPECT_EQ(g.pixel(600, 490), rgb(over(night, map_test::mapTexel(map, 800, 650, 3))));
    EXPECT_EQ(g.pixel(782, 480), rgb(over(night, map_test::mapTexel(map, 982, 640, 3))));  // nor its arrival label
    EXPECT_EQ(g.pixel(468 + 40, 458 + 46), rgb(over(night, texel(map.sheets.shipIconSheets[0], 40, 46))));
}

TEST(MapDraw, TrailsFollowTheRouteToggleAndKeepToTheirTimeWindow) {
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    prepare(g, 0, 0);
    gameTime = {1942, 6, 4, 10, 0, 0};
    Fleet& f = g.placeFleet(0, 0, 900, 300);
    f.order = 1;  // attacking a fleet: red
    f.routeLength = 0;
    // Two trail legs: one begun 7 hours ago (within 480 minutes), one 9 hours ago.
    fleetTrails[0][0] = {{{300, 100, 0}, {1942, 6, 4, 1, 0, 0}},
                         {{500, 100, 0}, {1942, 6, 4, 3, 0, 0}},
                         {{700, 100, 0}, {1942, 6, 4, 5, 0, 0}}};
    const uint32_t faintRed = 0x40FF0000u;
    g.app().settings.showRoutes = 1;
    g.restAt(-10, -10);
    EXPECT_EQ(g.pixel(600, 140), rgb(over(faintRed, map_test::mapTexel(map, 600, 100, 3))));
    EXPECT_EQ(g.pixel(400, 140), rgb(map_test::mapTexel(map, 400, 100, 3)));  // 9 hours old
    g.app().settings.showRoutes = 0;
    g.restAt(-10, -10);
    EXPECT_EQ(g.pixel(600, 140), rgb(map_test::mapTexel(map, 600, 100, 3)));
}

TEST_P(MapDrawInEachWindow, DateBarUsesTheNumeralCellsWithTheTenSign) {
    struct Case {
        int16_t month, day;
        int monthCells[2], dayCells[3];  // at x 600, 616 and 656, 672, 688; -1 none
    };
    const Case cases[] = {
        {6, 4, {-1, 6}, {-1, -1, 4}},
        {12, 20, {10, 2}, {-1, 2, 10}},
        {11, 10, {10, 1}, {-1, -1, 10}},
        {7, 17, {-1, 7}, {-1, 10, 7}},
        {8, 25, {-1, 8}, {2, 10, 5}},
        {8, 31, {-1, 8}, {3, 10, 1}},
    };
    auto& map = g.map();
    SpriteSheet* digits = g.app().numberSheet1.get();
    for (const Case& c : cases) {
        prepare(g, 0, 0);
        gameTime = {1942, c.month, c.day, 9, 47, 0};
        g.restAt(-10, -10);
        // A numeral cell at its place over the right plate, probed at (8, 12) of the cell.
        auto expected = [&](int x, int cell, int sourceY) {
            const uint32_t plate = texel(map.sheets.mainSheet, x - 432 + 8, 80 + 4 + 12);
            return rgb(cell < 0 ? plate : over(texel(digits, 16 * cell + 8, sourceY + 12), plate));
        };
        const int xs[7] = {600, 616, 656, 672, 688};
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(g.pixel(xs[i] + X + 8, 16), expected(xs[i], c.monthCells[i], 0)) << c.month << "/" << c.day << " " << i;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(g.pixel(xs[2 + i] + X + 8, 16), expected(xs[2 + i], c.dayCells[i], 0)) << c.month << "/" << c.day << " " << i;
        EXPECT_EQ(g.pixel(544 + X + 8, 16), expected(544, 4, 0));
        EXPECT_EQ(g.pixel(560 + X + 8, 16), expected(560, 2, 0));
        EXPECT_EQ(g.pixel(744 + X + 8, 16), expected(744, 9, 24));  // 09:47
        EXPECT_EQ(g.pixel(776 + X + 8, 16), expected(776, 4, 24));
        EXPECT_EQ(g.pixel(792 + X + 8, 16), expected(792, 7, 24));
    }
    // The bottom bar's speed buttons move down by 256 in the large window.
    const Button& speed = map.bar.speedButtons[0];
    const int cell = speed.cell();
    EXPECT_EQ(g.pixel(280 + 3, 612 + Y + 20), rgb(texel(map.sheets.mainSheet, 48 * cell + 3, 464 + 20))) << mode;
}

// Every date and clock cell at its exact place over the right plate, for each range of days and
// months: every pixel of the 16 by 24 place is the numeral blended over the plate and the top
// bar, or those alone where the date has no cell.
TEST_P(MapDrawInEachWindow, DateAndClockCellsSitAtTheirPlacesForEachRange) {
    struct Case {
        int16_t month, day, hour, minute;
        int monthCells[2], dayCells[3];  // at x 600, 616 and 656, 672, 688; -1 none
    };
    const Case cases[] = {
        {1, 1, 0, 0, {-1, 1}, {-1, -1, 1}},       {10, 9, 9, 47, {-1, 10}, {-1, -1, 9}},
        {11, 10, 10, 5, {10, 1}, {-1, -1, 10}},   {12, 11, 23, 59, {10, 2}, {-1, 10, 1}},
        {6, 19, 18, 30, {-1, 6}, {-1, 10, 9}},    {6, 20, 7, 15, {-1, 6}, {-1, 2, 10}},
        {6, 30, 12, 40, {-1, 6}, {-1, 3, 10}},    {6, 21, 6, 1, {-1, 6}, {2, 10, 1}},
        {6, 29, 21, 50, {-1, 6}, {2, 10, 9}},     {7, 31, 14, 25, {-1, 7}, {3, 10, 1}},
    };
    SpriteSheet* digits = g.app().numberSheet1.get();
    auto& plate = g.map().sheets.mainSheet;
    for (const Case& c : cases) {
        prepare(g, 0, 0);
        gameTime = {1942, c.month, c.day, c.hour, c.minute, 0};
        g.restAt(-10, -10);
        // How many pixels of the place at x differ from the cell (date numerals from row 0,
        // clock digits from row 24; -1 the plate alone).
        auto misplaced = [&](int x, int cell, int sourceY) {
            int wrong = 0;
            for (int j = 0; j < 24; ++j)
                for (int i = 0; i < 16; ++i) {
                    // The plate is see-through in places: the top bar shows under it.
                    const uint32_t under = over(texel(plate, x - 432 + i, 80 + 4 + j), texel(plate, (x + X + i) % 32, 4 + j));
                    const uint32_t want = cell < 0 ? under : over(texel(digits, 16 * cell + i, sourceY + j), under);
                    if (g.pixel(x + X + i, 4 + j) != rgb(want)) ++wrong;
                }
            return wrong;
        };
        SCOPED_TRACE(testing::Message() << "window " << mode << " " << c.month << "/" << c.day << " " << c.hour << ":"
                                        << c.minute);
        EXPECT_EQ(misplaced(544, 4, 0), 0);
        EXPECT_EQ(misplaced(560, 2, 0), 0);
        const int monthXs[2] = {600, 616}, dayXs[3] = {656, 672, 688};
        for (int i = 0; i < 2; ++i) EXPECT_EQ(misplaced(monthXs[i], c.monthCells[i], 0), 0) << "month at " << monthXs[i];
        for (int i = 0; i < 3; ++i) EXPECT_EQ(misplaced(dayXs[i], c.dayCells[i], 0), 0) << "day at " << dayXs[i];
        EXPECT_EQ(misplaced(728, c.hour / 10, 24), 0);
        EXPECT_EQ(misplaced(744, c.hour % 10, 24), 0);
        EXPECT_EQ(misplaced(776, c.minute / 10, 24), 0);
        EXPECT_EQ(misplaced(792, c.minute % 10, 24), 0);
    }
}

// At night the shading reaches every edge of the view in both windows, from the hour of dusk
// until the hour of dawn.
TEST_P(MapDrawInEachWindow, NightShadesTheWholeViewFromDuskToDawn) {
    auto& map = g.map();
    const int W = 896 + 256 * mode, H = 560 + 256 * mode;
    const int dawn = scenarioRecord.dawnHour, dusk = scenarioRecord.duskHour;
    const struct {
        int hour;
        bool night;
    } hours[] = {{dawn - 1, true}, {dawn, false}, {dusk - 1, false}, {dusk, true}};
    for (const auto& h : hours) {
        prepare(g, 0, 0, h.hour);
        g.restAt(-10, -10);
        for (const MapPoint at : {MapPoint{0, 100}, MapPoint{W - 1, 48}, MapPoint{0, 40 + H - 9}, MapPoint{W - 1, 40 + H - 9}}) {
            const uint32_t sea = map_test::mapTexel(map, at.x, at.y - 40, 3);
            EXPECT_EQ(g.pixel(at.x, at.y), rgb(h.night ? over(nightTexel(map), sea) : sea))
                << "window " << mode << " hour " << h.hour << " at " << at.x << "," << at.y;
        }
    }
}

// A save may hold any weather index; the mark shown for one outside the five kinds is the
// fallback weather's, as the hourly roll takes it.
TEST(MapDraw, AWeatherIndexOutsideTheKindsShowsTheFallbackMark) {
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    prepare(g, 0, 0);
    // (5, 5) of a mark lies in the sun of the fallback weather's cloud-and-sun and in no other
    // kind's sun or cloud.
    auto mark = [&](int kind) { return rgb(texel(map.sheets.mainSheet, 24 * kind + 5, 520 + 5)); };
    ASSERT_NE(mark(1), mark(0));
    ASSERT_NE(mark(1), mark(3));
    const struct {
        int32_t index;
        int shown;
    } cases[] = {{3, 3}, {0, 0}, {5, 1}, {-1, 1}, {INT32_MAX, 1}, {INT32_MIN, 1}};
    for (const auto& c : cases) {
        weatherIndex = c.index;
        g.restAt(-10, -10);
        EXPECT_EQ(g.pixel(856 + 5, 4 + 5), mark(c.shown)) << c.index;
    }
}

TEST(MapDraw, SearchRangesShadeOutsideTheOwnUnitsCircles) {
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    for (int16_t zoom : {1, 0}) {
        prepare(g, 0, 0);
        g.app().settings.mapZoom = zoom;
        g.app().settings.showSearchRanges = 1;
        Base& b = g.placeBase(0, 0, 500, 300);
        b.searchRange = 200;  // clear within 200 map pixels
        Base& enemy = g.placeBase(1, 0, 300, 480);
        enemy.searchRange = 200;  // enemy units have no circles
        g.restAt(-10, -10);
        const uint32_t shade = texel(map.sheets.shadeSheet, 0, 0);
        auto at = [&](int32_t mx, int32_t my) { return g.pixel(zoom ? mx : mx / 2, 40 + (zoom ? my : my / 2)); };
        auto sea = [&](int32_t mx, int32_t my) {
            return zoom ? map_test::mapTexel(map, mx, my, 3) : map_test::halfMapTexel(map, mx / 2, my / 2, 2);
        };
        EXPECT_EQ(at(500 + 150, 300 + 60), rgb(sea(500 + 150, 300 + 60))) << zoom;
        EXPECT_EQ(at(500 - 190, 300), rgb(sea(500 - 190, 300))) << zoom;
        EXPECT_EQ(at(500 + 212, 300), rgb(over(shade, sea(500 + 212, 300)))) << zoom;
        EXPECT_EQ(at(300 + 40, 480), rgb(over(shade, sea(300 + 40, 480)))) << zoom;
        // An own base just below the view still clears its range inside it.
        const int32_t m = zoom ? 1 : 2;
        g.placeBase(0, 1, 650 * m, 570 * m).searchRange = 200;
        g.restAt(-10, -10);
        EXPECT_EQ(at(650 * m, 530 * m), rgb(sea(650 * m, 530 * m))) << zoom;
    }
    // Shading and night add up.
    prepare(g, 0, 0, 22);
    g.app().settings.showSearchRanges = 1;
    g.restAt(-10, -10);
    EXPECT_EQ(g.pixel(300, 300), rgb(over(texel(map.sheets.shadeSheet, 0, 0), over(nightTexel(map), map_test::mapTexel(map, 300, 260, 3)))));
}

TEST(MapDraw, StripsFromTheBlocksUnderTheViewAndBlackPastASmallMap) {
    MapGame g(1, 2);  // 3072 by 2048 in 3 by 2 blocks, the large window
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    prepare(g, 1000, 300);
    g.restAt(-10, -10);
    // Three columns 24, 1024 and 104 wide at view x 0, 24 and 1048.
    for (int vx : {0, 23, 24, 1047, 1048, 1151})
        EXPECT_EQ(g.pixel(vx, 40 + 200), rgb(map_test::mapTexel(map, 1000 + vx, 500, 3))) << vx;

    // Stage 1 at half scale is 1536 by 1024: it fills the large view to its right edge.
    MapGame small(1, 1);
    ASSERT_TRUE(small.started);
    prepare(small, 0, 0);
    small.app().settings.mapZoom = 0;
    small.restAt(-10, -10);
    ASSERT_TRUE(small.map().mapImages.halfScaleBlocks[1]) << "the half-scale map is two blocks wide";
    EXPECT_EQ(small.pixel(1151, 800), rgb(map_test::halfMapTexel(small.map(), 1151, 760, 2)));
    // Recorded as 2048 square, 1024 by 1024 at half scale: the large view reaches past it on the right.
    small.recordSmallMap();
    small.restAt(-10, -10);
    EXPECT_EQ(small.pixel(1023, 300), rgb(map_test::halfMapTexel(small.map(), 1023, 260, 1)));
    EXPECT_EQ(small.pixel(1024, 300), 0u);
    EXPECT_EQ(small.pixel(1151, 800), 0u);
}

TEST(MapDraw, MiniMapMarksAndViewOutline) {
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    prepare(g, 380, 120);
    g.placeFleet(0, 0, 1900, 600);
    g.placeFleet(1, 0, 2375, 900).informationLevel = 0;  // unseen: no mark, even in debug mode
    g.app().debugMode = 1;
    g.placeAirGroup(1, 3, 475, 1800);
    g.placeAirGroup(0, 5, 950, 1200).status = 0;  // on deck: no mark
    g.placeAirGroup(0, 6, 1425, 1200);
    g.placeFleet(0, 1, 1900, -24);  // off the map: no mark over the minimap's frame
    g.restAt(-10, -10);
    auto mark = [&](int sourceX) { return rgb(texel(map.sheets.mainSheet, sourceX + 1, 345)); };
    EXPECT_NE(g.pixel(720 + 50, 48 + 100), mark(227));
    EXPECT_EQ(g.pixel(720 + 75, 48 + 100), mark(227));
    EXPECT_NE(g.pixel(720 + 100, 48 - 2), mark(224));
    // 3072 by 2048 over 160: 19 map pixels per minimap pixel across, 12 down, the area at (720, 48).
    EXPECT_EQ(g.pixel(720 + 100, 48 + 50), mark(224));
    EXPECT_EQ(g.pixel(720 + 25, 48 + 150), mark(233));
    EXPECT_NE(g.pixel(720 + 125, 48 + 75), mark(230));
    // The view's outline: (380, 120) to (380 + 896, 120 + 560), over 19 across and 12 down.
    EXPECT_EQ(g.pixel(720 + 20, 48 + 10), rgb(texel(map.sheets.mainSheet, 0, 296)));
    EXPECT_EQ(g.pixel(720 + 30, 48 + 10), rgb(texel(map.sheets.mainSheet, 40, 296)));
    EXPECT_EQ(g.pixel(720 + 1276 / 19 - 1, 48 + 680 / 12 - 1), rgb(texel(map.sheets.mainSheet, 79, 343)));

    // A fleet is marked from the map's first pixel to its last, not one past: 3072 by 2048 over
    // 19 across and 12 down; one past an edge would land on the same minimap pixel.
    const struct {
        int32_t x, y;
        bool marked;
    } edges[] = {{0, 1000, true},    {-1, 1000, false}, {3071, 1000, true}, {3072, 1000, false},
                 {1000, 0, true},    {1000, -1, false}, {1000, 2047, true}, {1000, 2048, false}};
    for (const auto& e : edges) {
        prepare(g, 0, 0);
        g.placeFleet(0, 0, e.x, e.y);
        g.restAt(-10, -10);
        const int cx = 720 + std::max(e.x, 0) / 19, cy = 48 + std::max(e.y, 0) / 12;
        EXPECT_EQ(g.pixel(cx, cy) == mark(224), e.marked) << e.x << "," << e.y;
    }

    // A map under 160 pixels: one minimap pixel per map pixel rather than a division by zero.
    scenarioRecord.fullScaleWidth = 100;
    scenarioRecord.fullScaleHeight = 120;
    g.scrollTo(0, 0);
    g.placeFleet(0, 0, 50, 30);
    g.restAt(-10, -10);
    EXPECT_EQ(g.pixel(720 + 50, 48 + 30), mark(224));
}

TEST(MapDraw, HoverMarkAndModeWithoutAWindowDrawNothingElse) {
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    prepare(g, 0, 0);
    g.placeFleet(0, 0, 400, 300);
    g.restAt(400, 340);
    EXPECT_EQ(mapMode, kModeHoverTooltip);
    EXPECT_EQ(g.pixel(400 - 32 + 1, 340), rgb(texel(map.sheets.selectionSheet, 1, 32)));

    // Mode 13 has no window: the frame is presented as it stood.
    const std::vector<uint32_t> before = g.game.platform().frame();
    const int presented = g.game.platform().framesPresented();
    mapMode = kModeFleetPairPanel;
    g.app().settings.mapZoom = 0;
    g.restAt(-10, -10);
    EXPECT_EQ(g.game.platform().framesPresented(), presented + 1);
    EXPECT_EQ(g.game.platform().frame(), before);
    EXPECT_EQ(mapMode, kModeFleetPairPanel);
}

namespace {

// The first pixel of a w by h block at (x, y) that differs from expected(dx, dy), as text.
template <class Expected>
std::string blockMismatch(MapGame& g, int x, int y, int w, int h, Expected expected) {
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx)
            if (g.pixel(x + dx, y + dy) != rgb(expected(dx, dy)))
                return "at " + std::to_string(x + dx) + "," + std::to_string(y + dy);
    return "";
}

}  // namespace

TEST_P(MapDrawInEachWindow, WeatherStageNameAndScaleLabelCells) {
    auto& map = g.map();
    auto& main = map.sheets.mainSheet;
    clockRunning = 0;
    auto topBar = [&](int x, int y) { return texel(main, x % 32, y); };
    for (int weather = 0; weather < 5; ++weather) {
        prepare(g, 0, 0);
        weatherIndex = weather;
        g.restAt(-10, -10);
        EXPECT_EQ(blockMismatch(g, 856 + X, 4, 24, 24, [&](int dx, int dy) {
                      const uint32_t plate = over(texel(main, 856 - 432 + dx, 80 + 4 + dy), topBar(856 + X + dx, 4 + dy));
                      return over(texel(main, 24 * weather + dx, 520 + dy), plate);
                  }), "") << "weather " << weather << " window " << mode;
    }
    for (int16_t zoom : {0, 1}) {
        prepare(g, 0, 0);
        g.app().settings.mapZoom = zoom;
        g.restAt(-10, -10);
        EXPECT_EQ(blockMismatch(g, 760 + X, 568 + Y, 112, 24, [&](int dx, int dy) {
                      const int32_t mx = 760 + X + dx, my = 528 + Y + dy;
                      // The 1536 by 1024 half-scale map fills even the large view.
                      const uint32_t under = zoom ? map_test::mapTexel(map, mx, my, 3) : map_test::halfMapTexel(map, mx, my, 3);
                      return over(texel(main, 112 * zoom + dx, 344 + dy), under);
                  }), "") << "zoom " << zoom << " window " << mode;
    }
    // The stage's name strip, not moved in the large window; none for stage 0.
    for (int16_t stage : {1, 2, 3, 0}) {
        prepare(g, 0, 0);
        scenarioRecord.stageNumber = stage;
        g.restAt(-10, -10);
        EXPECT_EQ(blockMismatch(g, 96, 4, 256, 24, [&](int dx, int dy) {
                      const uint32_t plate = over(texel(main, 16 + dx, 48 + 4 + dy), topBar(96 + dx, 4 + dy));
                      return stage ? over(texel(map.sheets.stageNameSheet, dx, 24 * (stage - 1) + dy), plate) : plate;
                  }), "") << "stage " << stage << " window " << mode;
    }
}

// The plates behind the bottom buttons where the buttons leave them bare (each plate's left strip
// over the bottom bar), the bottom bar's shadow over the view's last 8 rows, and the minimap
// picture hanging from the top bar at the right: each at its place in both windows.
TEST_P(MapDrawInEachWindow, BottomPlatesShadowAndMiniMapPictureKeepToTheirPlaces) {
    auto& map = g.map();
    auto& main = map.sheets.mainSheet;
    prepare(g, 0, 0);
    g.restAt(-10, -10);
    const struct {
        int x, sourceY, bareWidth;
    } plates[] = {{8, 112, 8}, {160, 488, 120}, {440 + X, 112, 8}, {592 + X, 112, 8}, {744 + X, 112, 8}};
    for (const auto& plate : plates)
        EXPECT_EQ(blockMismatch(g, plate.x, 608 + Y, plate.bareWidth, 32, [&](int dx, int dy) {
                      const uint32_t bar = texel(main, 32 + (plate.x + dx) % 32, 8 + dy);
                      return over(texel(main, dx, plate.sourceY + dy), bar);
                  }), "") << "plate at " << plate.x << " window " << mode;
    EXPECT_EQ(blockMismatch(g, 0, 592 + Y, 96, 8, [&](int dx, int dy) {
                  return over(texel(main, 8 + dx % 8, 40 + dy), map_test::mapTexel(map, dx, 552 + Y + dy, 3));
              }), "") << "shadow, window " << mode;
    // The picture's left margin, beside the minimap's map area and below the top bar's shadow.
    EXPECT_EQ(blockMismatch(g, 712 + X, 48, 8, 168, [&](int dx, int dy) {
                  return over(texel(map.mapImages.overviewSheet, dx, 8 + dy), map_test::mapTexel(map, 712 + X + dx, 8 + dy, 3));
              }), "") << "minimap picture, window " << mode;
}
