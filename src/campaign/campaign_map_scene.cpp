/*
 * Builds and tears down the campaign map screen. It creates its panels, tooltips, windows and
 * event machinery once, loads the map's sprite sheets, and sets up the bar, menu, route, search
 * and unit-list buttons. Each update is then dispatched to the handler of the current sub-window.
 * In the large window, bar buttons are offset by 256. The engagement sequence borrows the scene's
 * events and message window, so creation wires them in and release unhooks them before they are
 * freed.
 */
#include "campaign/campaign_map_scene.h"

#include "app/application.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "battle/engagement_sequence.h"
#include "campaign/scenario_events.h"
#include "panels/air_group_armament_panel.h"
#include "panels/air_group_info_panel.h"
#include "panels/air_group_reorganize_panel.h"
#include "panels/fleet_info_panel.h"
#include "panels/log_window.h"
#include "panels/map_tooltips.h"
#include "panels/message_window.h"
#include "screens/load_screen.h"
#include "screens/save_screen.h"
#include "screens/victory_conditions_screen.h"
#include "state/game_state.h"
#include "state/map_scroll.h"
#include "state/map_state.h"

// Music 3 plays from dusk until dawn and music 2 in daylight: with dawn 6 and dusk 18, hours 5 and
// 18 give 3 and hour 12 gives 2.
int timeOfDayMusic(int hour, int dawnHour, int duskHour) { return hour >= duskHour || hour < dawnHour ? 3 : 2; }

void playTimeOfDayBgm() {
    // No music is played without a sound manager.
    if (theSound) theSound->playBgm(timeOfDayMusic(gameTime.hour, scenarioRecord.dawnHour, scenarioRecord.duskHour));
}

MapViewGeometry currentMapView() {
    MapViewGeometry v;
    if (theApp) {
        // Only a largeWindow value of exactly 1 counts as large. Without an application the view
        // keeps the size and zoom MapViewGeometry starts with.
        v.large = theApp->largeWindow == 1 ? 1 : 0;
        v.fullScale = theApp->settings.mapZoom == 1;
    }
    // The large window adds kLargeWindowViewExtra to both sides of the view; the small window adds
    // nothing, since large is 0.
    v.width = mapViewLayout.width + kLargeWindowViewExtra * v.large;
    v.height = mapViewLayout.height + kLargeWindowViewExtra * v.large;
    // The map size follows the zoom: full-scale dimensions at zoom 1, half-scale dimensions
    // otherwise.
    v.mapWidth = v.fullScale ? scenarioRecord.fullScaleWidth : scenarioRecord.halfScaleWidth;
    v.mapHeight = v.fullScale ? scenarioRecord.fullScaleHeight : scenarioRecord.halfScaleHeight;
    // Scroll offsets are passed through the view's scaling, so they match the chosen zoom.
    v.scrollX = v.scaled(mapScrollX);
    v.scrollY = v.scaled(mapScrollY);
    return v;
}

CampaignMapScene::CampaignMapScene(Application* application) : ScreenBase(application) {}

// Destruction releases sheets and owned objects in the same order as an explicit release.
CampaignMapScene::~CampaignMapScene() { releaseResources(); }

void CampaignMapScene::createOwnedObjects() {
    Application* app = theApp;
    // Panels change the map mode through this setter instead of holding the scene.
    const MapModeSetter setMapMode = [](int32_t mode) { mapMode = mode; };
    // Each owned object is made only when missing, so reopening the scene keeps the panels it
    // already has.
    if (!fleetInfoPanel) fleetInfoPanel = std::make_unique<FleetInfoPanel>(app, setMapMode);
    if (!messageWindow) messageWindow = std::make_unique<MessageWindow>(app);
    if (!logWindow) logWindow = std::make_unique<LogWindow>(app);
    if (!fleetTooltip) fleetTooltip = std::make_unique<FleetTooltip>(app);
    if (!airGroupTooltip) airGroupTooltip = std::make_unique<AirGroupTooltip>(app);
    if (!baseTooltip) baseTooltip = std::make_unique<BaseTooltip>(app);
    if (!airGroupInfoPanel) airGroupInfoPanel = std::make_unique<AirGroupInfoPanel>(app, setMapMode);
    if (!airGroupReorganizePanel) airGroupReorganizePanel = std::make_unique<AirGroupReorganizePanel>(app, setMapMode);
    if (!airGroupArmamentPanel) airGroupArmamentPanel = std::make_unique<AirGroupArmamentPanel>(app, setMapMode);
    if (!engagementSequence) engagementSequence = std::make_unique<EngagementSequence>(app);
    if (!scenarioEvents) scenarioEvents = std::make_unique<ScenarioEvents>(app->masterTables(), app->debugLog.get());
    // The borrowed pointers are set on every call, even when the sequence already existed, so they
    // name the objects just made or kept.
    engagementSequence->scenarioEvents = scenarioEvents.get();
    engagementSequence->messageWindow = messageWindow.get();
}

void CampaignMapScene::open() {
    Application& app = *theApp;
    // The wait cursor shows while the sheets load, and the arrow cursor returns at the end.
    app.platform().setCursor(app.waitCursor);
    createOwnedObjects();
    // The load, save and victory screens are borrowed from the application, not owned;
    // runModeHandler checks each one for null.
    loadScreen = app.loadScreen.get();
    saveScreen = app.saveScreen.get();
    victoryConditions = app.victoryConditions.get();

    fleetTooltip->open();
    airGroupTooltip->open();
    baseTooltip->open();
    messageWindow->open();

    loadSheet(sheets.mainSheet, "GRP\\main00.mvg");
    loadSheet(sheets.stageNameSheet, "GRP\\main01.mvg");
    reloadMapImages();
    // Ship and air icons come in three nation sets, loaded into slots 0 to 2: UShip plus JP gives
    // UShipJP.mvg.
    const char* const nations[3] = {"JP", "US", "UK"};
    for (int n = 0; n < 3; ++n) {
        loadSheet(sheets.shipIconSheets[n], std::string("GRP\\UShip") + nations[n] + ".mvg");
        loadSheet(sheets.airIconSheets[n], std::string("GRP\\UAir") + nations[n] + ".mvg");
    }
    loadSheet(sheets.baseIconSheet, "GRP\\UBase.mvg");
    loadSheet(sheets.selectionSheet, "GRP\\SelIcon.mvg");
    loadSheet(sheets.systemMenuSheet, "GRP\\Menu04.mvg");
    loadSheet(sheets.menuSheet, "GRP\\Menu02.mvg");
    loadSheet(sheets.subMenuSheet, "GRP\\Menu03.mvg");
    loadSheet(sheets.menuTitleSheet, "GRP\\MenuTitle.mvg");
    loadSheet(sheets.waypointSheet, "GRP\\KanKodo0.mvg");
    loadSheet(sheets.searchOrderSheet, "GRP\\sakutek0.mvg");
    loadSheet(sheets.nightSheet, "GRP\\NightMap.mvg");
    loadSheet(sheets.helpStripSheets[0], "GRP\\supportMess4Flt.mvg");
    loadSheet(sheets.helpStripSheets[1], "GRP\\supportMess4Air.mvg");

    // Buttons are set up only after the sheets they draw from have been loaded.
    setUpButtons();

    // The map starts free, with no hovered or selected unit and no search in progress.
    mapMode = kModeFreeMap;
    hoverUnitIndex = hoverUnitKind = hoverUnitSide = -1;
    selectedUnitIndex = selectedUnitKind = selectedUnitSide = -1;
    search.searchStep = -1;
    search.searchSector = -1;
    search.searchPlannedCount = 0;
    search.searchCircleX = search.searchCircleY = 0;

    loadSheet(sheets.circleSheet, "GRP\\circle.mvg");
    loadSheet(sheets.shadeSheet, "GRP\\TEX_black_512.mvg");

    app.platform().setCursor(app.arrowCursor);
    // Both drags are cleared so no drag carries over from an earlier opening.
    mapDragging = 0;
    miniMapDragging = 0;
}

namespace {
// Every button is set up enabled, then given its state and origin.
void setUp(Button& button, SpriteSheet* sheet, int row, int32_t state, int32_t originX = 0, int32_t originY = 0) {
    initButton(&button, sheet, row, true);
    button.setState(state);
    button.setOrigin(originX, originY);
}
}  // namespace

void CampaignMapScene::setUpButtons() {
    Application& app = *theApp;
    SpriteSheet* main = sheets.mainSheet.get();
    // o is 256 in the large window and 0 otherwise; half of it, 128, centres the scroll buttons.
    const int32_t o = app.largeWindow == 1 ? 256 : 0;
    const int32_t half = o / 2;
    setUp(bar.systemMenuButton, main, 11, Button::Normal);
    // The clock, speed, toggle and zoom buttons are built by their refresh methods, which rebuild
    // them when their state changes; toggleClock does this for the clock.
    refreshClockButton();
    refreshSpeedButtons();
    refreshRouteToggleButton();
    refreshSearchRangeToggleButton();
    refreshZoomButtons();
    // The scroll buttons stay at the middle of the larger view's edges.
    setUp(bar.scrollUpButton, main, 23, Button::Normal, half, 0);
    setUp(bar.scrollDownButton, main, 24, Button::Normal, half, o);
    setUp(bar.scrollLeftButton, main, 25, Button::Normal, 0, half);
    setUp(bar.scrollRightButton, main, 26, Button::Normal, o, half);

    // Menu items take consecutive sheet rows from 27 to 73. Every group starts hidden except the
    // system menu.
    for (int i = 0; i < 7; ++i) setUp(menus.systemMenuItems[i], sheets.systemMenuSheet.get(), 27 + i, Button::Normal);
    for (int i = 0; i < 5; ++i) setUp(menus.fleetMenuItems[i], sheets.menuSheet.get(), 34 + i, Button::Hidden);
    for (int i = 0; i < 4; ++i)
        setUp(menus.fleetMoveItems[i], i == 3 ? sheets.menuSheet.get() : sheets.subMenuSheet.get(), 39 + i, Button::Hidden);
    for (int i = 0; i < 5; ++i) setUp(menus.airGroupMenuItems[i], sheets.menuSheet.get(), 43 + i, Button::Hidden);
    for (int i = 0; i < 5; ++i)
        setUp(menus.airOrderItems[i], i == 4 ? sheets.menuSheet.get() : sheets.subMenuSheet.get(), 48 + i, Button::Hidden);
    for (int i = 0; i < 3; ++i) setUp(menus.baseMenuItems[i], sheets.menuSheet.get(), 53 + i, Button::Hidden);
    for (int i = 0; i < 3; ++i) setUp(route.routeButtons[i], app.buttonSheet.get(), 56 + i, Button::Hidden);
    for (int i = 0; i < 2; ++i) setUp(search.searchOrderButtons[i], app.buttonSheet.get(), 59 + i, Button::Hidden);
    for (int i = 0; i < 3; ++i) {
        setUp(unitList.unitListButtons[i], app.dialogSheet.get(), 61 + i, Button::Hidden);
        // Unit-list buttons and rows are one cell high.
        unitList.unitListButtons[i].verticalCells = 1;
    }
    for (int i = 0; i < 10; ++i) {
        Button& row = unitList.unitListRows[i];
        setUp(row, app.dialogSheet.get(), 64 + i, Button::Hidden);
        row.verticalCells = 1;
        // Each row also draws both of its overlays from the dialog sheet.
        row.overlaySheets[0] = row.overlaySheets[1] = app.dialogSheet.get();
    }
}

void CampaignMapScene::refreshClockButton() {
    const int32_t o = theApp->largeWindow == 1 ? 256 : 0;
    // A stopped clock shows a different row that blinks.
    if (clockRunning)
        setUp(bar.clockButton, sheets.mainSheet.get(), 18, Button::Normal, 0, o);
    else
        setUp(bar.clockButton, sheets.mainSheet.get(), 19, Button::Blink01, 0, o);
}

void CampaignMapScene::refreshSpeedButtons() {
    const int32_t o = theApp->largeWindow == 1 ? 256 : 0;
    // The button for the current game speed is shown selected: speed 1 selects speedButtons[1].
    for (int i = 0; i < 3; ++i)
        setUp(bar.speedButtons[i], sheets.mainSheet.get(), 20 + i,
              theApp->settings.gameSpeed == i ? Button::Selected : Button::Normal, 0, o);
}

void CampaignMapScene::refreshRouteToggleButton() {
    const int32_t o = theApp->largeWindow == 1 ? 256 : 0;
    setUp(bar.routeToggleButton, sheets.mainSheet.get(), theApp->settings.showRoutes ? 13 : 12, Button::Normal, o, o);
}

void CampaignMapScene::refreshSearchRangeToggleButton() {
    const int32_t o = theApp->largeWindow == 1 ? 256 : 0;
    setUp(bar.searchRangeToggleButton, sheets.mainSheet.get(), theApp->settings.showSearchRanges ? 15 : 14,
          Button::Normal, o, o);
}

void CampaignMapScene::refreshZoomButtons() {
    const int32_t o = theApp->largeWindow == 1 ? 256 : 0;
    const bool full = theApp->settings.mapZoom == 1;
    // Exactly one zoom button is selected: the half-scale one unless mapZoom is 1.
    setUp(bar.halfScaleButton, sheets.mainSheet.get(), 16, full ? Button::Normal : Button::Selected, o, o);
    setUp(bar.fullScaleButton, sheets.mainSheet.get(), 17, full ? Button::Selected : Button::Normal, o, o);
}

void CampaignMapScene::toggleClock() {
    if (theSound) theSound->playButtonSound(SoundManager::kClickOk);
    // The clock flips between 0 and 1, and its button is rebuilt to match.
    clockRunning = clockRunning ? 0 : 1;
    refreshClockButton();
}

void CampaignMapScene::reloadMapImages() {
    // Both the graphics device and the application are needed; otherwise the images stay as they
    // were.
    if (!theGraphics || !theApp) return;
    mapImages.reloadMapImages(*theGraphics, theApp->settings.scenarioNumber, scenarioRecord);
}

void CampaignMapScene::clearEventQueues() {
    if (scenarioEvents) scenarioEvents->clearQueues();
    // Battles formed before a load or in another stage never fight.
    contacts.clear();
}

void CampaignMapScene::releaseResources() {
    // Sheets are released mostly in reverse of their loading order, with the circle and shade
    // sheets last.
    sheets.helpStripSheets[1].reset();
    sheets.helpStripSheets[0].reset();
    sheets.nightSheet.reset();
    sheets.searchOrderSheet.reset();
    sheets.waypointSheet.reset();
    sheets.menuTitleSheet.reset();
    sheets.subMenuSheet.reset();
    sheets.menuSheet.reset();
    sheets.systemMenuSheet.reset();
    sheets.selectionSheet.reset();
    sheets.baseIconSheet.reset();
    for (int n = 2; n >= 0; --n) sheets.airIconSheets[n].reset();
    for (int n = 2; n >= 0; --n) sheets.shipIconSheets[n].reset();
    mapImages.overviewSheet.reset();
    for (auto& block : mapImages.halfScaleBlocks) block.reset();
    for (auto& block : mapImages.fullScaleBlocks) block.reset();
    sheets.stageNameSheet.reset();
    sheets.mainSheet.reset();
    sheets.circleSheet.reset();
    sheets.shadeSheet.reset();
    // Owned objects in the reverse order of their creation. The engagement sequence borrows
    // the events and the message window, and its release still finishes an open batch: it
    // must not reach them once they are gone, nor queue events into a map being torn down.
    if (engagementSequence) {
        engagementSequence->scenarioEvents = nullptr;
        engagementSequence->messageWindow = nullptr;
    }
    scenarioEvents.reset();
    engagementSequence.reset();
    airGroupArmamentPanel.reset();
    airGroupReorganizePanel.reset();
    airGroupInfoPanel.reset();
    baseTooltip.reset();
    airGroupTooltip.reset();
    fleetTooltip.reset();
    logWindow.reset();
    messageWindow.reset();
    fleetInfoPanel.reset();
}

// The sub-windows' handlers; a mode whose window is not built yet goes back to the free map at
// once, so the map never waits in it. A panel left in its update is closed by the caller.
void CampaignMapScene::runModeHandler(MapUpdate handler, bool click) {
    switch (handler) {
    case MapUpdate::None: break;
    case MapUpdate::UnitList: updateUnitList(click); break;
    case MapUpdate::FleetMenu: updateFleetMenu(click); break;
    case MapUpdate::FleetMoveMenu: updateFleetMoveMenu(click); break;
    case MapUpdate::AirGroupMenu: updateAirGroupMenu(click); break;
    case MapUpdate::AirOrderMenu: updateAirOrderMenu(click); break;
    case MapUpdate::BaseMenu: updateBaseMenu(click); break;
    case MapUpdate::RouteSetting: updateRouteSetting(click); break;
    case MapUpdate::SearchOrder: updateSearchOrder(click); break;
    case MapUpdate::VictoryConditions:
        if (victoryConditions) victoryConditions->update();
        break;
    case MapUpdate::MessageLog:
        // The log window's update returns true when it is done, and the map then goes back to free
        // mode.
        if (logWindow && logWindow->update()) mapMode = kModeFreeMap;
        break;
    case MapUpdate::Save:
        if (saveScreen) saveScreen->update();
        break;
    case MapUpdate::Load:
        if (loadScreen) loadScreen->update();
        // Once the load screen leaves its mode, the clock button is rebuilt from clockRunning.
        if (mapMode != kModeLoad) refreshClockButton();
        break;
    case MapUpdate::FleetInfoPanel:
        if (fleetInfoPanel) fleetInfoPanel->update();
        break;
    case MapUpdate::ReorganizePanel:
        if (airGroupReorganizePanel) airGroupReorganizePanel->update();
        break;
    case MapUpdate::ArmamentPanel:
        if (airGroupArmamentPanel) airGroupArmamentPanel->update();
        break;
    case MapUpdate::AirGroupInfoPanel:
        if (airGroupInfoPanel) airGroupInfoPanel->update();
        break;
    // Any other handler value puts the map back in free mode.
    default: mapMode = kModeFreeMap; break;
    }
}
