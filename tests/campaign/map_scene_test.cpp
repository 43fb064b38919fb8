// The map's open step, its buttons, re-entry, its music and the application's forwards.
#include <gtest/gtest.h>

#include "battle/engagement_sequence.h"

#include "app/sound_manager.h"
#include "campaign/map_test_support.h"
#include "campaign/scenario_events.h"
#include "panels/message_window.h"
#include "support/game_harness.h"
#include "support/image_files.h"

using map_test::MapGame;

namespace {

// Asks the sound manager's mixer whether the music buffer is playing, so the re-entry checks can
// tell whether the map restarted the music.
bool musicPlaying(Application& app) { return app.sound->mixer()->isPlaying(app.sound->musicBuffer()); }

// Checks one button's layout row, state, origin and enabled flag; `name` tags each failure, so a
// failing button can be told apart inside the case loop.
void expectButton(const Button& b, int row, int32_t state, int32_t originX, int32_t originY, const char* name) {
    EXPECT_EQ(b.layout, buttonLayoutAt(row)) << name;
    EXPECT_EQ(b.state(), state) << name;
    EXPECT_EQ(b.originX, originX) << name;
    EXPECT_EQ(b.originY, originY) << name;
    EXPECT_EQ(b.enabled, 1) << name;
}

}  // namespace

// Before each open, the mode, drag flags, selection, hover and search fields get non-default
// values, so the expectations after open show that open resets them rather than finding them
// already clear.
TEST(MapScene, OpenSetsTheButtonsUpFromTheClockAndTheSettings) {
    struct Case {
        int16_t window;
        uint8_t clock, routes, ranges;
        int16_t zoom, speed;
    };
    // The four cases cover both windows, both clock states, both values of each toggle, both zooms
    // and every speed; e.g. {1, 0, 1, 0, 1, 1} expects clock row 19 blinking, routes row 13,
    // ranges row 14, full scale selected and speed button 1 selected.
    const Case cases[] = {{0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 2}, {1, 0, 1, 0, 1, 1}, {1, 1, 0, 1, 0, 0}};
    for (const Case& c : cases) {
        MapGame g(c.window);
        ASSERT_TRUE(g.started);
        auto& app = g.app();
        auto& map = g.map();
        // The clock and settings are set after the game has started and before open, because open
        // reads them to choose rows and states.
        clockRunning = c.clock;
        app.settings.showRoutes = c.routes;
        app.settings.showSearchRanges = c.ranges;
        app.settings.mapZoom = c.zoom;
        app.settings.gameSpeed = c.speed;
        mapMode = kModeHoverTooltip;
        mapDragging = miniMapDragging = 1;
        map.selectedUnitIndex = 4;
        map.hoverUnitIndex = 2;
        map.search.searchSector = 5;
        map.search.searchPlannedCount = 3;
        map.search.searchCircleX = map.search.searchCircleY = 100;
        map.open();
        // The origin offset is 0 in the small window and 256 in the large one; with 256, the
        // scroll-up button sits at (128, 0) and scroll-left at (0, 128).
        const int32_t o = 256 * c.window;
        expectButton(map.bar.systemMenuButton, 11, Button::Normal, 0, 0, "system menu");
        // A running clock shows row 18 in the normal state, and a stopped one shows row 19
        // blinking; the toggle test expects the same mapping.
        expectButton(map.bar.clockButton, c.clock ? 18 : 19, c.clock ? Button::Normal : Button::Blink01, 0, o, "clock");
        expectButton(map.bar.routeToggleButton, c.routes ? 13 : 12, Button::Normal, o, o, "routes");
        expectButton(map.bar.searchRangeToggleButton, c.ranges ? 15 : 14, Button::Normal, o, o, "ranges");
        expectButton(map.bar.halfScaleButton, 16, c.zoom == 0 ? Button::Selected : Button::Normal, o, o, "half");
        expectButton(map.bar.fullScaleButton, 17, c.zoom == 1 ? Button::Selected : Button::Normal, o, o, "full");
        // The speed buttons use rows 20 to 22, and only the one whose index equals the game speed
        // is selected.
        for (int i = 0; i < 3; ++i)
            expectButton(map.bar.speedButtons[i], 20 + i, i == c.speed ? Button::Selected : Button::Normal, 0, o, "speed");
        expectButton(map.bar.scrollUpButton, 23, Button::Normal, o / 2, 0, "up");
        expectButton(map.bar.scrollDownButton, 24, Button::Normal, o / 2, o, "down");
        expectButton(map.bar.scrollLeftButton, 25, Button::Normal, 0, o / 2, "left");
        expectButton(map.bar.scrollRightButton, 26, Button::Normal, o, o / 2, "right");
        expectButton(map.menus.systemMenuItems[6], 33, Button::Normal, 0, 0, "system menu item");
        expectButton(map.menus.fleetMoveItems[3], 42, Button::Hidden, 0, 0, "fleet move item");
        // Item 3 of the fleet move menu uses row 42 on the menu sheet, while items 0 to 2 are on
        // the sub-menu sheet, as the next test's group table shows.
        EXPECT_EQ(map.menus.fleetMoveItems[3].sheet, map.sheets.menuSheet.get());
        EXPECT_EQ(map.menus.fleetMoveItems[2].sheet, map.sheets.subMenuSheet.get());
        EXPECT_EQ(map.menus.airOrderItems[4].sheet, map.sheets.menuSheet.get());
        expectButton(map.unitList.unitListRows[9], 73, Button::Hidden, 0, 0, "unit list row");
        EXPECT_EQ(map.unitList.unitListRows[9].verticalCells, 1);
        EXPECT_EQ(map.unitList.unitListRows[9].overlaySheets[1], app.dialogSheet.get());
        EXPECT_EQ(map.route.routeButtons[2].sheet, app.buttonSheet.get());
        EXPECT_EQ(mapMode, kModeFreeMap);
        EXPECT_EQ(mapDragging + miniMapDragging, 0);
        EXPECT_EQ(map.selectedUnitIndex, -1);
        EXPECT_EQ(map.hoverUnitIndex, -1);
        EXPECT_EQ(map.search.searchStep, -1);
        EXPECT_EQ(map.search.searchSector, -1);
        // Each of these three was set positive before open, so a zero sum here shows that open
        // cleared them.
        EXPECT_EQ(map.search.searchPlannedCount + map.search.searchCircleX + map.search.searchCircleY, 0);
        EXPECT_EQ(g.game.platform().currentCursor(), app.arrowCursor);
    }
}

// The menus' and windows' buttons: each group's rows in order, its sheet and its state after open.
TEST(MapScene, OpenSetsEveryMenuAndWindowButtonGroupUp) {
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& app = g.app();
    auto& map = g.map();
    auto& m = map.menus;
    auto& s = map.sheets;
    // The fleet menu items are made Normal first, and the unit list buttons get zero cells, so the
    // Hidden state and the one cell seen afterwards must come from open.
    for (Button& b : m.fleetMenuItems) b.setState(Button::Normal);
    for (Button& b : map.unitList.unitListButtons) b.verticalCells = 0;
    map.open();
    struct Group {
        const char* name;
        Button* buttons;
        int count, firstRow;
        SpriteSheet* sheet;
        int32_t state;
    };
    // Rows run on without a gap, each group starting where the one before it ended, except for row
    // 42 between the fleet move items (39 to 41) and the air-group menu (43); row 42 is fleet move
    // item 3, checked in the first test. The unit list rows end at 73, which matches row 9 there.
    const Group groups[] = {
        {"system menu", m.systemMenuItems, 7, 27, s.systemMenuSheet.get(), Button::Normal},
        {"fleet menu", m.fleetMenuItems, 5, 34, s.menuSheet.get(), Button::Hidden},
        {"fleet move", m.fleetMoveItems, 3, 39, s.subMenuSheet.get(), Button::Hidden},
        {"air-group menu", m.airGroupMenuItems, 5, 43, s.menuSheet.get(), Button::Hidden},
        {"air orders", m.airOrderItems, 4, 48, s.subMenuSheet.get(), Button::Hidden},
        {"base menu", m.baseMenuItems, 3, 53, s.menuSheet.get(), Button::Hidden},
        {"route", map.route.routeButtons, 3, 56, app.buttonSheet.get(), Button::Hidden},
        {"search order", map.search.searchOrderButtons, 2, 59, app.buttonSheet.get(), Button::Hidden},
        {"unit list", map.unitList.unitListButtons, 3, 61, app.dialogSheet.get(), Button::Hidden},
        {"unit list rows", map.unitList.unitListRows, 10, 64, app.dialogSheet.get(), Button::Hidden},
    };
    for (const Group& group : groups)
        for (int i = 0; i < group.count; ++i) {
            // The trace labels every failure with the group's name and index, since one loop
            // covers all ten groups.
            SCOPED_TRACE(testing::Message() << group.name << " " << i);
            const Button& b = group.buttons[i];
            EXPECT_EQ(b.layout, buttonLayoutAt(group.firstRow + i));
            EXPECT_EQ(b.sheet, group.sheet);
            EXPECT_EQ(b.state(), group.state);
            EXPECT_EQ(b.enabled, 1);
        }
    for (const Button& b : map.unitList.unitListButtons) EXPECT_EQ(b.verticalCells, 1);
}

// Each sheet is told apart by the colour of a one-pixel picture under its own file name.
TEST(MapScene, OpenLoadsEverySheetFromItsOwnPicture) {
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& s = g.map().sheets;
    const struct {
        const char* file;
        // A reference to the owning pointer is kept rather than the sheet itself, so the checks
        // see the sheet that open stores, not the one that existed before it.
        const std::unique_ptr<SpriteSheet>& sheet;
    } cases[] = {
        {"main00", s.mainSheet},           {"main01", s.stageNameSheet},       {"UShipJP", s.shipIconSheets[0]},
        {"UShipUS", s.shipIconSheets[1]},  {"UShipUK", s.shipIconSheets[2]},   {"UAirJP", s.airIconSheets[0]},
        {"UAirUS", s.airIconSheets[1]},    {"UAirUK", s.airIconSheets[2]},     {"UBase", s.baseIconSheet},
        {"SelIcon", s.selectionSheet},     {"Menu04", s.systemMenuSheet},      {"Menu02", s.menuSheet},
        {"Menu03", s.subMenuSheet},        {"MenuTitle", s.menuTitleSheet},    {"KanKodo0", s.waypointSheet},
        {"sakutek0", s.searchOrderSheet},  {"NightMap", s.nightSheet},         {"circle", s.circleSheet},
        {"TEX_black_512", s.shadeSheet},   {"supportMess4Flt", s.helpStripSheets[0]},
        {"supportMess4Air", s.helpStripSheets[1]},
    };
    // Each file gets `first` plus its place in the table, so the 21st and last one gets `first` +
    // 20; the two loops must walk the table in the same order.
    const uint32_t first = 0xFF102030u;
    uint32_t colour = first;
    for (const auto& c : cases)
        g.game.folder().writeFile(std::string("GRP/") + c.file + ".mvg",
                                  testing_support::asString(testing_support::pngFile({colour++}, 1, 1)));
    // Open comes after the files are written, so it loads these one-pixel pictures.
    g.map().open();
    colour = first;
    for (const auto& c : cases) {
        // The assertion stops the case before the texel read if the sheet or its texture is
        // missing.
        ASSERT_TRUE(c.sheet && c.sheet->texture()) << c.file;
        EXPECT_EQ(map_test::texel(c.sheet, 0, 0), colour++) << c.file;
    }
}

TEST(MapScene, ToggleClockSoundsAndSetsTheButtonUp) {
    MapGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    SoundManager& s = *g.app().sound;
    clockRunning = 0;
    // Rewinding the OK click first means that playing afterwards can only come from this toggle.
    s.rewindButtonSound(SoundManager::kClickOk);
    // With the clock stopped, the first toggle starts it and the second stops it again.
    map.toggleClock();
    EXPECT_TRUE(s.mixer()->isPlaying(s.clickBuffer(SoundManager::kClickOk)));
    EXPECT_EQ(clockRunning, 1);
    EXPECT_EQ(map.bar.clockButton.layout, buttonLayoutAt(18));
    map.toggleClock();
    EXPECT_EQ(map.bar.clockButton.layout, buttonLayoutAt(19));
    EXPECT_EQ(map.bar.clockButton.state(), Button::Blink01);
}

TEST(MapScene, MusicOfTheTimeOfDayOnlyAfterAStageStartOrALoad) {
    // With 5 and 19 as bounds, hours 5 to 18 give track 2, while 4 and 19 give track 3: the first
    // bound is inclusive and the second exclusive.
    EXPECT_EQ(timeOfDayMusic(4, 5, 19), 3);
    EXPECT_EQ(timeOfDayMusic(5, 5, 19), 2);
    EXPECT_EQ(timeOfDayMusic(18, 5, 19), 2);
    EXPECT_EQ(timeOfDayMusic(19, 5, 19), 3);

    MapGame g;  // from the victory conditions at 04:30: night
    ASSERT_TRUE(g.started);
    auto& app = g.app();
    auto& map = g.map();
    EXPECT_EQ(app.sound->musicIndex(), 3);
    MessageWindow* window = map.messageWindow.get();
    SpriteSheet* main = map.sheets.mainSheet.get();
    const int16_t zoom = app.settings.mapZoom;

    // Back from the settings screen: the owned windows and sheets stay, the music goes on.
    app.requestedScene = 4;
    g.game.frames(2);
    // The music is stopped by hand after leaving for scene 4, so the silence after coming back
    // shows that the return from settings does not start any music.
    app.sound->stopBgm();
    app.requestedScene = 8;
    // Noon would pick track 2, which differs from the night track 3 already chosen, so a fresh
    // choice would be visible.
    gameTime.hour = 12;
    g.game.frames(2);
    EXPECT_EQ(app.previousScene, 4);
    EXPECT_FALSE(musicPlaying(app));
    // The same window and sheet pointers mean re-entry kept the objects the map owns rather than
    // creating new ones.
    EXPECT_EQ(map.messageWindow.get(), window);
    EXPECT_EQ(map.sheets.mainSheet.get(), main);
    EXPECT_EQ(app.settings.mapZoom, zoom);

    // From the load screen (a game loaded from the title): day music at noon.
    app.requestedScene = 2;
    g.game.frames(2);
    app.requestedScene = 8;
    g.game.frames(2);
    EXPECT_EQ(app.previousScene, 2);
    EXPECT_TRUE(musicPlaying(app));
    EXPECT_EQ(app.sound->musicIndex(), 2);
}

TEST(MapScene, ApplicationForwardsReachTheMapOnceItHasOpened) {
    testing_support::GameHarness game;
    ASSERT_TRUE(game.start());
    game.frame();
    auto& app = game.app();
    // Title, then load: the map has never opened and owns no queues yet.
    app.clearEventQueues();
    EXPECT_EQ(app.campaignMap->scenarioEvents, nullptr);
    startScenarioStage(app, 1);
    // The map images are reloaded after the stage starts, and before the land queries that depend
    // on them.
    app.reloadMapImages();
    EXPECT_TRUE(app.isLand(250, 1500));  // the island of side 0's base
    EXPECT_FALSE(app.isLand(600, 600));
    EXPECT_TRUE(app.segmentCrossesLand(1000, 1350, 1200, 1350));  // across the thin island
    EXPECT_FALSE(app.segmentCrossesLand(600, 600, 700, 600));

    // Scene 8 is the map, and two frames let it open and create its scenario events.
    app.requestedScene = 8;
    game.frames(2);
    ASSERT_NE(app.campaignMap->scenarioEvents, nullptr);
    ScenarioEvents& events = *app.campaignMap->scenarioEvents;
    // One entry in each queue makes their emptiness afterwards show that the application's clear
    // reached the map's queues.
    events.eventQueue.push_back({});
    events.reportQueue.push_back({});
    events.battleAnnouncementQueue.push_back({});
    app.clearEventQueues();
    EXPECT_TRUE(events.eventQueue.empty());
    EXPECT_TRUE(events.reportQueue.empty());
    EXPECT_TRUE(events.battleAnnouncementQueue.empty());
    // After open, the engagement sequence shares the map's events and message window, and the map
    // uses the application's victory conditions.
    EXPECT_EQ(app.campaignMap->engagementSequence->scenarioEvents, &events);
    EXPECT_EQ(app.campaignMap->engagementSequence->messageWindow, app.campaignMap->messageWindow.get());
    EXPECT_EQ(app.campaignMap->victoryConditions, app.victoryConditions.get());
}
