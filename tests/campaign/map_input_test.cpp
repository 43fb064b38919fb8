// The free map's mouse through real frames: buttons, drags, the units under the pointer.
#include <gtest/gtest.h>

#include "panels/map_tooltips.h"

#include "app/sound_manager.h"
#include "campaign/map_test_support.h"

using map_test::MapGame;

namespace {

void prepare(MapGame& g, int16_t zoom, int32_t x, int32_t y) {
    g.clearUnits();
    g.app().settings.mapZoom = zoom;
    g.map().refreshZoomButtons();
    g.scrollTo(x, y);
    mapMode = kModeFreeMap;
    g.restAt(-10, -10);
}

// Clicks and tells whether button sound 0 started.
bool clickSounds(MapGame& g, int x, int y) {
    SoundManager& s = *g.app().sound;
    s.rewindButtonSound(SoundManager::kClickOk);
    g.restAt(x, y);
    g.game.click(x, y);
    return s.mixer()->isPlaying(s.clickBuffer(SoundManager::kClickOk));
}

void rightDrag(MapGame& g, int x0, int y0, int x1, int y1) {
    auto& p = g.game.platform();
    g.restAt(x0, y0);
    p.setButton(1, true);
    g.game.frame();
    g.restAt(x1, y1);
    p.setButton(1, false);
    g.game.frame();
}

void leftDrag(MapGame& g, int x0, int y0, int x1, int y1) {
    auto& p = g.game.platform();
    g.restAt(x0, y0);
    p.setButton(0, true);
    g.game.frame();
    g.restAt(x1, y1);
    p.setButton(0, false);
    g.game.frame();
}

}  // namespace

TEST(MapInput, ScrollButtonsStep48MapPixelsAndStopAtTheEdges) {
    MapGame g;
    ASSERT_TRUE(g.started);
    struct Case {
        int16_t zoom;
        int x, y;  // the button's middle
        int32_t fromX, fromY, toX, toY;
    };
    const Case cases[] = {
        {1, 448, 60, 400, 400, 400, 352},   // up
        {1, 448, 580, 400, 400, 400, 448},  // down
        {1, 12, 320, 400, 400, 352, 400},   // left
        {1, 884, 320, 400, 400, 448, 400},  // right
        {1, 448, 60, 400, 30, 400, 0},      // up, short of the top
        {1, 448, 60, 400, 0, 400, 0},       // up at the top: sound only
        {1, 884, 320, 2150, 0, 2176, 0},    // right, up to the map's edge (3072 - 896)
        {1, 884, 320, 2176, 0, 2176, 0},    // right at the edge
        {0, 448, 60, 400, 400, 400, 352},   // half scale: 24 screen pixels, 48 map pixels
        {0, 448, 580, 0, 900, 0, 928},      // half scale: down to 1024 - 560 screen pixels
    };
    for (const Case& c : cases) {
        prepare(g, c.zoom, c.fromX, c.fromY);
        EXPECT_TRUE(clickSounds(g, c.x, c.y)) << c.x << "," << c.y;
        EXPECT_EQ(mapScrollX, c.toX) << c.x << "," << c.y << " from " << c.fromX << "," << c.fromY;
        EXPECT_EQ(mapScrollY, c.toY) << c.x << "," << c.y << " from " << c.fromX << "," << c.fromY;
    }
}

TEST(MapInput, RightDragAndMiniMapDragMoveTheView) {
    MapGame g;
    ASSERT_TRUE(g.started);
    prepare(g, 1, 400, 400);
    rightDrag(g, 400, 300, 350, 260);
    EXPECT_EQ(mapScrollX, 450);
    EXPECT_EQ(mapScrollY, 440);
    EXPECT_EQ(mapDragging, 0);
    EXPECT_EQ(g.game.platform().currentCursor(), g.app().arrowCursor);
    rightDrag(g, 400, 300, 600, 500);  // past the corner: held at 0
    EXPECT_EQ(mapScrollX, 250);
    EXPECT_EQ(mapScrollY, 240);
    rightDrag(g, 400, 300, 700, 590);
    EXPECT_EQ(mapScrollX, 0);
    EXPECT_EQ(mapScrollY, 0);

    // Held on the minimap without moving, the view stays.
    prepare(g, 1, 400, 400);
    auto& p = g.game.platform();
    g.restAt(720 + 10, 48 + 10);
    p.setButton(0, true);
    g.game.frames(3);
    EXPECT_EQ(miniMapDragging, 1);
    EXPECT_EQ(mapScrollX, 400);
    EXPECT_EQ(mapScrollY, 400);
    p.setButton(0, false);
    g.game.frame();

    // 3072 by 2048 over 160 is 19 map pixels a minimap pixel across, 12 down; the view centres on
    // the pointed place.
    leftDrag(g, 720 + 10, 48 + 10, 720 + 80, 48 + 80);
    EXPECT_EQ(mapScrollX, 19 * 80 - 448);
    EXPECT_EQ(mapScrollY, 12 * 80 - 280);
    EXPECT_EQ(miniMapDragging, 0);
    leftDrag(g, 720 + 10, 48 + 10, 720 + 159, 48 + 2);  // held inside the map
    EXPECT_EQ(mapScrollX, 3072 - 896);
    EXPECT_EQ(mapScrollY, 0);
    // A map 3180 wide (20 times 159) still moves 19 map pixels a minimap pixel.
    scenarioRecord.fullScaleWidth = 3180;
    leftDrag(g, 720 + 10, 48 + 10, 720 + 80, 48 + 80);
    EXPECT_EQ(mapScrollX, 19 * 80 - 448);
    scenarioRecord.fullScaleWidth = 3072;
    // At half scale the view is stored back in full-scale pixels.
    prepare(g, 0, 0, 0);
    leftDrag(g, 720 + 10, 48 + 10, 720 + 80, 48 + 70);
    EXPECT_EQ(mapScrollX, 2 * (9 * 80 - 448));
    EXPECT_EQ(mapScrollY, 2 * (6 * 70 - 280));
}

TEST(MapInput, AMapSmallerThanTheViewKeepsItsCornerAtZero) {
    MapGame g(1);  // a 1152 by 816 view over a map 1024 by 1024 at half scale
    ASSERT_TRUE(g.started);
    g.recordSmallMap();
    prepare(g, 0, 0, 0);
    rightDrag(g, 400, 300, 350, 200);
    EXPECT_EQ(mapScrollX, 0);
    EXPECT_EQ(mapScrollY, 200);
    EXPECT_TRUE(clickSounds(g, 1140, 320 + 128));  // right, with nothing to the right
    EXPECT_EQ(mapScrollX, 0);
    leftDrag(g, 976 + 10, 48 + 10, 976 + 150, 48 + 150);
    EXPECT_EQ(mapScrollX, 0);
    EXPECT_EQ(mapScrollY, 2 * (1024 - 816));
}

TEST(MapInput, BarButtonsWriteTheSettingsAndSetThemselvesUp) {
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& app = g.app();
    auto& map = g.map();
    prepare(g, 1, 1500, 1500);

    // Half scale keeps the view inside the half-scale map; a second press does nothing.
    EXPECT_TRUE(clickSounds(g, 784, 624));
    EXPECT_EQ(app.settings.mapZoom, 0);
    EXPECT_EQ(map.bar.halfScaleButton.state(), Button::Selected);
    EXPECT_EQ(map.bar.fullScaleButton.state(), Button::Normal);
    EXPECT_EQ(mapScrollX, 2 * (1536 - 896));
    EXPECT_EQ(mapScrollY, 2 * (1024 - 560));
    EXPECT_FALSE(clickSounds(g, 784, 624));
    EXPECT_EQ(app.settings.mapZoom, 0);
    EXPECT_TRUE(clickSounds(g, 848, 624));
    EXPECT_EQ(app.settings.mapZoom, 1);
    EXPECT_EQ(map.bar.fullScaleButton.state(), Button::Selected);
    EXPECT_FALSE(clickSounds(g, 848, 624)) << "already at full scale";
    EXPECT_EQ(app.settings.mapZoom, 1);

    const uint8_t routes = app.settings.showRoutes, ranges = app.settings.showSearchRanges;
    EXPECT_TRUE(clickSounds(g, 512, 624));
    EXPECT_EQ(app.settings.showRoutes, routes ? 0 : 1);
    EXPECT_EQ(map.bar.routeToggleButton.layout, buttonLayoutAt(routes ? 12 : 13));
    EXPECT_TRUE(clickSounds(g, 664, 624));
    EXPECT_EQ(app.settings.showSearchRanges, ranges ? 0 : 1);
    EXPECT_EQ(map.bar.searchRangeToggleButton.layout, buttonLayoutAt(ranges ? 14 : 15));

    for (int speed : {2, 0, 1}) {
        EXPECT_TRUE(clickSounds(g, 280 + 48 * speed + 24, 624));
        EXPECT_EQ(app.settings.gameSpeed, speed);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(map.bar.speedButtons[i].state(), i == speed ? Button::Selected : Button::Normal);
    }

    const uint8_t running = clockRunning;
    EXPECT_TRUE(clickSounds(g, 80, 624));
    EXPECT_EQ(clockRunning, running ? 0 : 1);
    EXPECT_EQ(map.bar.clockButton.layout, buttonLayoutAt(running ? 19 : 18));

    // The system menu's button lights as the pointer moves onto it, and opens the menu, which
    // stays until closed.
    g.restAt(40, 30);
    EXPECT_EQ(map.bar.systemMenuButton.state(), Button::Hover);
    EXPECT_TRUE(clickSounds(g, 40, 30));
    EXPECT_EQ(mapMode, kModeSystemMenu);
    g.restAt(-10, -10);
    EXPECT_EQ(mapMode, kModeSystemMenu);
}

TEST(MapInput, RestingOnAUnitShowsItsTooltipBesideTheIcon) {
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    struct Case {
        int kind;
        int32_t x, y;             // map point, view at 0, 0
        int32_t tipX, tipY;
    };
    const Case cases[] = {
        {kKindFleet, 400, 300, 432, 308},
        {kKindFleet, 800, 300, 800 - 32 - 224, 308},  // would pass the right edge: to the left
        {kKindFleet, 640, 300, 672, 308},             // ends at the right edge: stays right
        {kKindFleet, 641, 300, 641 - 32 - 224, 308},  // one past it
        {kKindFleet, 400, 520, 432, 600 - 256},       // would pass the bottom
        {kKindAirGroup, 400, 520, 432, 600 - 240},
        {kKindBase, 400, 520, 432, 600 - 216},
        {kKindBase, 100, 10, 132, 40},                // held at the view's top
    };
    for (const Case& c : cases) {
        prepare(g, 1, 0, 0);
        if (c.kind == kKindFleet) g.placeFleet(0, 3, c.x, c.y);
        if (c.kind == kKindAirGroup) g.placeAirGroup(0, 3, c.x, c.y);
        if (c.kind == kKindBase) g.placeBase(0, 3, c.x, c.y);
        g.restAt(c.x + 20, 40 + c.y + 10);
        ASSERT_EQ(mapMode, kModeHoverTooltip) << c.kind << " " << c.x;
        EXPECT_EQ(map.hoverUnitKind, c.kind);
        EXPECT_EQ(map.hoverUnitIndex, 3);
        EXPECT_EQ(map.hoverUnitSide, 0);
        const MapTooltip& tip = c.kind == kKindFleet   ? static_cast<const MapTooltip&>(*map.fleetTooltip)
                                : c.kind == kKindAirGroup ? static_cast<const MapTooltip&>(*map.airGroupTooltip)
                                                          : static_cast<const MapTooltip&>(*map.baseTooltip);
        EXPECT_EQ(tip.index, 3);
        EXPECT_EQ(tip.x, c.tipX) << c.kind << " " << c.x << "," << c.y;
        EXPECT_EQ(tip.y, c.tipY) << c.kind << " " << c.x << "," << c.y;
        g.restAt(c.x + 40, 40 + c.y);  // off the icon
        EXPECT_EQ(mapMode, kModeFreeMap);
        EXPECT_EQ(map.hoverUnitIndex, -1);
    }
}

TEST(MapInput, AHoveredEnemysTooltipFollowsItsInformationLevelFrameByFrame) {
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    prepare(g, 1, 0, 0);
    Fleet& enemy = g.placeFleet(1, 4, 400, 300);
    enemy.informationLevel = 3;
    g.restAt(420, 350);
    ASSERT_EQ(map.fleetTooltip->index, 4);
    EXPECT_EQ(map.fleetTooltip->informationLevel, 3);
    // The pointer stays put.
    enemy.informationLevel = 6;
    g.game.frame();
    EXPECT_EQ(map.fleetTooltip->informationLevel, 6);
}

TEST(MapInput, UnitsUnderThePointerOpenAMenuOrTheList) {
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    prepare(g, 1, 0, 0);
    // Three overlapping: the last found hovers (side 1 before 0, air groups before fleets).
    g.placeFleet(0, 2, 400, 300);
    g.placeAirGroup(0, 5, 410, 300);
    Fleet& enemy = g.placeFleet(1, 4, 420, 300);
    g.restAt(410, 340);
    EXPECT_EQ(map.hoverUnitSide, 1);
    EXPECT_EQ(map.hoverUnitKind, kKindFleet);
    enemy.informationLevel = 0;  // unsighted: not there for the player
    g.restAt(411, 340);
    EXPECT_EQ(map.hoverUnitSide, 0);
    EXPECT_EQ(map.hoverUnitKind, kKindAirGroup);
    EXPECT_EQ(map.hoverUnitIndex, 5);
    g.app().debugMode = 1;
    g.restAt(410, 340);
    EXPECT_EQ(map.hoverUnitSide, 1);
    g.app().debugMode = 0;

    // A click on several opens the unit list of the units under the pointer.
    g.game.click(410, 340);
    EXPECT_EQ(mapMode, kModeUnitList);
    EXPECT_EQ(map.unitList.unitListKind, 0);
    EXPECT_EQ(map.unitList.listX, 410);
    EXPECT_EQ(map.unitList.listY, 340);
    ASSERT_EQ(map.unitCandidates.size(), 2u);

    // An own fleet over an enemy base: the base does not count for a click.
    prepare(g, 1, 0, 0);
    g.placeFleet(0, 2, 400, 300);
    g.placeBase(1, 7, 405, 300);
    g.restAt(402, 340);
    EXPECT_EQ(map.hoverUnitKind, kKindBase);
    g.game.click(402, 340);
    EXPECT_EQ(mapMode, kModeFleetMenu);
    EXPECT_EQ(map.selectedUnitSide, 0);
    EXPECT_EQ(map.selectedUnitKind, kKindFleet);
    EXPECT_EQ(map.selectedUnitIndex, 2);

    // An own base stays among the units clicked: with an own fleet over it the list opens.
    prepare(g, 1, 0, 0);
    g.placeFleet(0, 2, 400, 300);
    g.placeBase(0, 7, 405, 300);
    g.game.click(402, 340);
    EXPECT_EQ(mapMode, kModeUnitList);
    EXPECT_EQ(map.unitCandidates.size(), 2u);

    // Two enemy bases: nothing at all.
    prepare(g, 1, 0, 0);
    g.placeBase(1, 7, 400, 300);
    g.placeBase(1, 8, 405, 300);
    g.game.click(402, 340);
    EXPECT_EQ(mapMode, kModeFreeMap);
}

TEST(MapInput, AFrameEndedByAButtonKeepsModeSevenWithoutAHoveredUnit) {
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    prepare(g, 1, 0, 200);
    g.app().settings.showSearchRanges = 0;
    g.setHour(12);
    g.placeFleet(0, 0, 448, 230);  // under the scroll-up button at (448, 60)
    g.restAt(448, 62);
    ASSERT_EQ(mapMode, kModeHoverTooltip);
    EXPECT_EQ(g.pixel(448 - 32 + 1, 62 + 20), map_test::rgb(map_test::texel(map.sheets.selectionSheet, 1, 52)));
    // The click scrolls and ends the frame before the units are looked at: the mode stays,
    // the hover is gone and no mark or tooltip is drawn for it.
    g.game.click(448, 62);
    EXPECT_EQ(mapScrollY, 152);
    EXPECT_EQ(mapMode, kModeHoverTooltip);
    EXPECT_EQ(map.hoverUnitIndex, -1);
    EXPECT_NE(g.pixel(448 - 32 + 1, 62 + 20 + 48), map_test::rgb(map_test::texel(map.sheets.selectionSheet, 1, 52)));
}

TEST(MapInput, UnsightedEnemyAirGroupsAreNeitherHoveredNorClicked) {
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    struct Case {
        int16_t informationLevel;
        int debug;
        bool there;
    };
    for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}}) {
        prepare(g, 1, 0, 0);
        g.app().debugMode = c.debug;
        g.placeAirGroup(1, 12, 400, 300).informationLevel = c.informationLevel;
        g.restAt(400, 340);
        EXPECT_EQ(map.hoverUnitIndex, c.there ? 12 : -1) << c.informationLevel << " " << c.debug;
        EXPECT_EQ(mapMode, c.there ? kModeHoverTooltip : kModeFreeMap) << c.informationLevel << " " << c.debug;
        g.game.click(400, 340);
        EXPECT_EQ(mapMode, c.there ? kModeAirGroupMenu : kModeFreeMap) << c.informationLevel << " " << c.debug;
        map.hideAirGroupMenus();
        g.app().debugMode = 0;
    }
}

TEST(MapInput, ALeftReleaseOverTheMiniMapEndsItsDragAndClicksTheUnitBeneath) {
    MapGame g;
    ASSERT_TRUE(g.started);
    prepare(g, 1, 0, 0);
    g.placeFleet(0, 3, 760, 60);  // screen (760, 100), under the minimap
    auto& p = g.game.platform();
    g.restAt(760, 100);
    ASSERT_EQ(g.map().hoverUnitIndex, 3);
    p.setButton(0, true);
    g.game.frame();
    EXPECT_EQ(miniMapDragging, 1);
    EXPECT_NE(mapMode, kModeFleetMenu);
    EXPECT_EQ(g.map().hoverUnitIndex, -1) << "the press ends the frame at the minimap";
    p.setButton(0, false);
    g.game.frame();
    EXPECT_EQ(miniMapDragging, 0);
    EXPECT_EQ(mapScrollX, 0);
    EXPECT_EQ(mapMode, kModeFleetMenu);
    EXPECT_EQ(g.map().selectedUnitIndex, 3);
}

TEST(MapInput, AUnitCountsOnlyInsideTheViewAndUnderItsIconBox) {
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    struct Case {
        const char* what;
        int16_t zoom;
        int32_t scrollX;
        int32_t unitX, unitY;  // full-scale map point
        int pointerX, pointerY;
        int16_t status;        // of an air group; fleets when 0
        bool there;
    };
    const Case cases[] = {
        {"icon's top left", 1, 0, 400, 300, 368, 308, 0, true},
        {"icon's bottom right", 1, 0, 400, 300, 431, 371, 0, true},
        {"past the icon's left", 1, 0, 400, 300, 367, 340, 0, false},
        {"past the icon's right", 1, 0, 400, 300, 432, 340, 0, false},
        {"above the icon", 1, 0, 400, 300, 400, 307, 0, false},
        {"below the icon", 1, 0, 400, 300, 400, 372, 0, false},
        {"half scale halves the place", 0, 0, 800, 600, 400, 340, 0, true},
        {"half scale, the full-scale place", 0, 0, 800, 600, 800, 600, 0, false},
        {"at the view's left edge", 1, 100, 100, 300, 5, 340, 0, true},
        {"left of the view, icon reaching in", 1, 100, 99, 300, 5, 340, 0, false},
        {"at the view's last row", 1, 0, 400, 559, 400, 590, 0, true},
        {"below the view, icon reaching in", 1, 0, 400, 560, 400, 590, 0, false},
        {"pointer on the view's last row", 1, 0, 400, 559, 400, 599, 0, true},
        {"pointer on the bar below the view", 1, 0, 400, 559, 400, 600, 0, false},
        {"pointer on the view's first row", 1, 0, 400, 0, 400, 40, 0, true},
        {"pointer on the bar above the view", 1, 0, 400, 0, 400, 39, 0, false},
        {"an airborne group", 1, 0, 400, 300, 400, 340, 6, true},
        {"a group not yet airborne", 1, 0, 400, 300, 400, 340, 5, false},
    };
    for (const Case& c : cases) {
        prepare(g, c.zoom, c.scrollX, 0);
        if (c.status) g.placeAirGroup(0, 3, c.unitX, c.unitY).status = c.status;
        else g.placeFleet(0, 3, c.unitX, c.unitY);
        g.restAt(c.pointerX, c.pointerY);
        EXPECT_EQ(map.hoverUnitIndex, c.there ? 3 : -1) << c.what;
        EXPECT_EQ(mapMode, c.there ? kModeHoverTooltip : kModeFreeMap) << c.what;
    }

    // A unit out of use is never under the pointer; a base in use is, destroyed or not.
    const struct {
        int kind;
        uint8_t active;
        int16_t damage;
        bool there;
    } uses[] = {{kKindFleet, 0, 0, false}, {kKindAirGroup, 0, 0, false}, {kKindBase, 0, 0, false},
                {kKindBase, 1, 4, true}};
    for (const auto& u : uses) {
        SCOPED_TRACE(testing::Message() << "kind " << u.kind << " active " << int{u.active});
        prepare(g, 1, 0, 0);
        if (u.kind == kKindFleet) g.placeFleet(0, 3, 400, 300).active = u.active;
        else if (u.kind == kKindAirGroup) g.placeAirGroup(0, 3, 400, 300).active = u.active;
        else {
            Base& b = g.placeBase(0, 3, 400, 300);
            b.active = u.active;
            b.damage = u.damage;
        }
        g.restAt(400, 340);
        EXPECT_EQ(map.hoverUnitIndex, u.there ? 3 : -1);
    }
}

TEST(MapInput, ADragEndsOnReleaseOrWhenThePointerLeavesItsArea) {
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& p = g.game.platform();
    auto& map = g.map();
    prepare(g, 1, 400, 400);
    g.placeFleet(0, 3, 700, 700);  // screen (300, 340)

    // While the right button drags, the units under the pointer are not looked at; the frame of
    // the release goes on to them.
    g.game.moveTo(300, 340);
    p.setButton(1, true);
    g.game.frame();
    EXPECT_EQ(mapDragging, 1);
    EXPECT_EQ(p.currentCursor(), g.app().handCursor);
    EXPECT_EQ(map.hoverUnitIndex, -1);
    p.setButton(1, false);
    g.game.frame();
    EXPECT_EQ(mapDragging, 0);
    EXPECT_EQ(p.currentCursor(), g.app().arrowCursor);
    EXPECT_EQ(mapScrollX, 400);
    EXPECT_EQ(map.hoverUnitIndex, 3);
    EXPECT_EQ(map.hoverUnitKind, kKindFleet);
    EXPECT_EQ(mapMode, kModeHoverTooltip);

    p.setButton(1, true);
    g.game.frame();
    EXPECT_EQ(mapDragging, 1);
    g.restAt(300, 620);  // onto the bar, still held
    EXPECT_EQ(mapDragging, 0);
    EXPECT_EQ(p.currentCursor(), g.app().arrowCursor);
    p.setButton(1, false);
    g.game.frame();

    g.restAt(760, 100);
    p.setButton(0, true);
    g.game.frame();
    EXPECT_EQ(miniMapDragging, 1);
    EXPECT_EQ(p.currentCursor(), g.app().handCursor);
    g.restAt(700, 100);  // off the minimap, still held
    EXPECT_EQ(miniMapDragging, 0);
    EXPECT_EQ(p.currentCursor(), g.app().arrowCursor);
    p.setButton(0, false);
    g.game.frame();

    // A button pressed outside and held onto the area starts its drag there: the right one from
    // the bar onto the map, the left one from the map onto the minimap.
    const struct {
        int button, fromX, fromY, toX, toY;
        const uint8_t& dragging;
    } held[] = {{1, 300, 620, 300, 340, mapDragging}, {0, 700, 100, 760, 100, miniMapDragging}};
    for (const auto& h : held) {
        SCOPED_TRACE(h.button);
        g.restAt(h.fromX, h.fromY);
        p.setButton(h.button, true);
        g.game.frame();
        EXPECT_EQ(h.dragging, 0);
        g.restAt(h.toX, h.toY);
        EXPECT_EQ(h.dragging, 1);
        EXPECT_EQ(p.currentCursor(), g.app().handCursor);
        p.setButton(h.button, false);
        g.game.frame();
    }
}
