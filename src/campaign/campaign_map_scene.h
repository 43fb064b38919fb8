#pragma once
// Scene 8, the campaign map: the map view with its bars, buttons and minimap, the sub-windows
// of the map modes (campaign/map_modes.h) and the objects the map owns. The progress values of
// the stage live with the game state (campaignProgress), the mode, scroll, clock and drag flags
// in state/map_state.h and state/game_state.h.
//
// One file per concern: campaign_map_scene.cpp (open, release, buttons, clock), map_input.cpp
// (the free map's mouse), map_draw.cpp (the map pass), map_draw_frame.cpp (bars, minimap,
// overlays), map_update.cpp (the frame's dispatch, the game step and the message and battle
// sequences), system_menu.cpp (the system menu and its quit question).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/button.h"
#include "app/screen_base.h"
#include "campaign/game_step.h"
#include "campaign/map_images.h"
#include "campaign/map_modes.h"
#include "state/basic_records.h"
#include "state/contact_record.h"
#include "state/map_geometry.h"

class AirGroupArmamentPanel;
class AirGroupInfoPanel;
class AirGroupReorganizePanel;
class AirGroupTooltip;
class BaseTooltip;
class FleetInfoPanel;
class FleetTooltip;
class EngagementSequence;
struct EventMessage;
class LoadScreen;
class LogWindow;
class MessageWindow;
class SaveScreen;
class ScenarioEvents;
class SpriteSheet;
class VictoryConditionsScreen;

// Plays music 3 (night) from the stage's dusk hour and before its dawn hour by the game clock,
// otherwise music 2 (day).
void playTimeOfDayBgm();
// The music of the time of day: 3 at night, 2 by day.
int timeOfDayMusic(int hour, int dawnHour, int duskHour);

// The game step's parts as the game plays them: the search, the area hold, the contacts into
// `contacts`, the computer side's seven orders, and the stage end, whose clear level goes into
// `clearLevel`.
GameStepHooks playGameStepHooks(ContactList& contacts, int32_t& clearLevel);

// The map view and the current scale, worked out from the settings and the window size.
struct MapViewGeometry {
    int32_t width = 896, height = 560;      // W, H
    int32_t mapWidth = 0, mapHeight = 0;    // MW, MH at the current scale
    int32_t scrollX = 0, scrollY = 0;       // sx, sy in current-scale pixels
    bool fullScale = false;
    int32_t large = 0;                      // L: 1 in the 1152 by 896 window

    // Current-scale pixels of a full-scale map coordinate.
    int32_t scaled(int32_t v) const { return fullScale ? v : v / 2; }
    // A current-scale view position stored back in full-scale pixels.
    int32_t unscaled(int32_t v) const { return fullScale ? v : v * 2; }
    bool inView(int32_t px, int32_t py) const {
        return px >= scrollX && px < scrollX + width && py >= scrollY && py < scrollY + height;
    }
    int32_t screenX(int32_t px) const { return px - scrollX; }
    int32_t screenY(int32_t py) const { return 40 + py - scrollY; }
};
MapViewGeometry currentMapView();

// The buttons of the map's bars.
struct MapBarButtons {
    Button systemMenuButton;
    Button routeToggleButton;
    Button searchRangeToggleButton;
    Button halfScaleButton;
    Button fullScaleButton;
    Button scrollUpButton;
    Button scrollDownButton;
    Button scrollLeftButton;
    Button scrollRightButton;
    Button clockButton;
    Button speedButtons[3];
};

// The system menu and the command menus with their submenus.
struct MapMenus {
    Button systemMenuItems[7];
    Button fleetMenuItems[5];
    Button fleetMoveItems[4];
    Button airGroupMenuItems[5];
    Button airOrderItems[5];
    Button baseMenuItems[3];
    int32_t menuX = 0, menuY = 0;  // where the open command menu stands
};

// Route setting and its target highlight.
struct MapRoutePlan {
    static constexpr int kMaxPoints = 10;
    Button routeButtons[3];  // continue, done, undo
    int32_t routeTargetIndex = -1, routeTargetKind = -1, routeTargetBlink = 0;
    uint8_t routeOverRange = 0;
    MapPosition routePlan[kMaxPoints] = {};
    GameTime routePlanArrivals[kMaxPoints] = {};
    int32_t routePlanLength = 0;
    int32_t routePointerX = 0, routePointerY = 0;
    int32_t routeInputState = 0;
    UnitRef pickedUnit{-1, -1, -1};  // picked in the unit list for route setting
};

// The search order.
struct MapSearchOrder {
    Button searchOrderButtons[2];
    int32_t unitIconX = 0, unitIconY = 0;
    int32_t searchCircleX = 0, searchCircleY = 0;
    int32_t searchSector = -1;
    int32_t searchPlannedCount = 0;
    int32_t searchStep = -1;
};

// The unit list's buttons and where it opens.
struct MapUnitListState {
    Button unitListButtons[3];
    Button unitListRows[10];
    int32_t listX = 0, listY = 0;
    int32_t unitListKind = 0;
    int32_t unitListEntryCount = 0;
    int32_t unitListPageCount = 0;
    int32_t unitListPage = 0;      // 0-based
    int32_t unitListRowCount = 0;  // rows used on the page
};

// The message sequences and the battle batch in progress.
struct MapMessageSequence {
    int32_t eventCount = 0, eventIndex = 0;
    int32_t reportCount = 0, reportIndex = 0;
    int32_t savedScrollX = -1, savedScrollY = -1;  // current-scale pixels, -1 none
    int32_t contactCount = 0, contactIndex = 0;
};

// The pictures the map loads itself; the map blocks, overview and land mask are in MapImages.
struct MapSheets {
    std::unique_ptr<SpriteSheet> mainSheet;
    std::unique_ptr<SpriteSheet> stageNameSheet;
    std::unique_ptr<SpriteSheet> shipIconSheets[3];  // JP, US, UK
    std::unique_ptr<SpriteSheet> airIconSheets[3];
    std::unique_ptr<SpriteSheet> baseIconSheet;
    std::unique_ptr<SpriteSheet> selectionSheet;
    std::unique_ptr<SpriteSheet> systemMenuSheet;
    std::unique_ptr<SpriteSheet> menuSheet;
    std::unique_ptr<SpriteSheet> subMenuSheet;
    std::unique_ptr<SpriteSheet> menuTitleSheet;
    std::unique_ptr<SpriteSheet> waypointSheet;
    std::unique_ptr<SpriteSheet> searchOrderSheet;
    std::unique_ptr<SpriteSheet> nightSheet;
    std::unique_ptr<SpriteSheet> circleSheet;
    std::unique_ptr<SpriteSheet> shadeSheet;
    std::unique_ptr<SpriteSheet> helpStripSheets[2];  // fleets, air groups
};

class CampaignMapScene : public ScreenBase {
public:
    explicit CampaignMapScene(Application* application);
    ~CampaignMapScene() override;

    // The open step of scene 8: owned objects on the first entry, every picture again, the
    // buttons from the settings, the free map.
    void open();
    // One frame: the handler of the current mode; in the free map the map input.
    void update();
    void draw();
    void releaseResources();

    // Button set-ups from clockRunning and the settings.
    void refreshClockButton();
    void refreshSpeedButtons();
    void refreshRouteToggleButton();
    void refreshSearchRangeToggleButton();
    void refreshZoomButtons();
    void toggleClock();

    void reloadMapImages();
    bool isLand(int32_t x, int32_t y) const { return mapImages.isLand(x, y); }
    bool segmentCrossesLand(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        return mapImages.segmentCrossesLand(x0, y0, x1, y1);
    }
    // Empties the three message queues and the contacts still waiting for battle (a saved game
    // has been loaded, or a stage begins). Nothing before the first open.
    void clearEventQueues();

    // One game step with the map's context and hooks, without what follows it on screen.
    void runGameStep();
    GameStepContext gameStepContext() const;
    GameStepHooks gameStepHooks();

    // The system menu (mode 1), with the frame's click, and its picture.
    void updateSystemMenu(bool click);
    void drawSystemMenu();

    // The free map's mouse (modes 0 and 7), with the frame's click.
    void updateMapInput(bool click);

    // Drawing operations other windows call.
    void drawMiniMap(int32_t x, int32_t y);
    void drawUnitListFrame(int32_t x, int32_t y);
    void drawHelpStrip(int32_t caption);
    void drawSearchRanges();
    // A 1-pixel line between the screen points of two full-scale map points; alpha row 0
    // opaque, 1 faint; colour 0 cyan, 1 green, 2 red, 3 yellow.
    void drawRouteLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int alphaRow, int colour);

    // map_menus.cpp: the command menus of modes 9, 12, 18, 19 and 28.
    void openUnitMenu(UnitRef unit);
    void updateFleetMenu(bool click);
    void updateFleetMoveMenu(bool click);
    void updateAirGroupMenu(bool click);
    void updateAirOrderMenu(bool click);
    void updateBaseMenu(bool click);
    // The open menu of the mode, its parent first for a submenu.
    void drawCommandMenu();
    void hideFleetMenus();
    void hideAirGroupMenus();

    // map_route_setting.cpp: modes 15 to 17 and 23 to 25.
    void beginRouteSetting();
    void cancelRouteSetting();
    void updateRouteSetting(bool click);
    void drawRouteSetting();
    void drawRouteHint();
    bool collectOwnFleetsAtPointer();
    bool collectOwnBasesAtPointer();
    bool collectEnemyFleetsAtPointer();
    bool collectEnemyAirGroupsAtPointer();
    bool collectEnemyBasesAtPointer();

    // map_unit_list.cpp: modes 8 and 31, and route setting's target list.
    void buildUnitList(int32_t kind);
    void fillUnitListPage();
    void updateUnitList(bool click);
    void hideUnitList();
    void drawUnitList();

    // map_search_order.cpp: mode 11.
    void updateSearchOrder(bool click);
    void endSearchOrder();
    void drawSearchOrder();
    void drawPlannedSearchRoutes();
    // The unit's map point at the current scale.
    MapPoint baseScreenPosition(int32_t side, int32_t base) const;
    MapPosition airGroupScreenPosition(int32_t side, int32_t group) const;

    MapBarButtons bar;
    MapMenus menus;
    MapSheets sheets;
    MapImages mapImages;

    int32_t hoverUnitIndex = -1, hoverUnitKind = -1, hoverUnitSide = -1;
    int32_t selectedUnitIndex = -1, selectedUnitKind = -1, selectedUnitSide = -1;
    MapSearchOrder search;
    MapRoutePlan route;
    MapMessageSequence messages;
    MapUnitListState unitList;
    std::vector<UnitRef> unitCandidates;
    ContactList contacts;

    // Owned, created on the first open in this order.
    std::unique_ptr<FleetInfoPanel> fleetInfoPanel;
    std::unique_ptr<MessageWindow> messageWindow;
    std::unique_ptr<LogWindow> logWindow;
    std::unique_ptr<FleetTooltip> fleetTooltip;
    std::unique_ptr<AirGroupTooltip> airGroupTooltip;
    std::unique_ptr<BaseTooltip> baseTooltip;
    std::unique_ptr<AirGroupInfoPanel> airGroupInfoPanel;
    std::unique_ptr<AirGroupReorganizePanel> airGroupReorganizePanel;
    std::unique_ptr<AirGroupArmamentPanel> airGroupArmamentPanel;
    // The computer side's orders are free functions that the game step's hooks run.
    std::unique_ptr<EngagementSequence> engagementSequence;
    std::unique_ptr<ScenarioEvents> scenarioEvents;

    // Borrowed from the application on every open.
    LoadScreen* loadScreen = nullptr;
    SaveScreen* saveScreen = nullptr;
    VictoryConditionsScreen* victoryConditions = nullptr;

private:
    void createOwnedObjects();
    void setUpButtons();
    // The handler of a mode other than the free map's.
    void runModeHandler(MapUpdate handler, bool click);

    // map_update.cpp
    void updateFreeMap(bool click);
    // Counts a frame with the clock running; true when a game step is due.
    bool countFrame();
    void advancePlayTime();
    // After a step: its reports, else its events; true when a sequence has begun.
    bool showStepMessages();
    void updateQuitConfirmation(bool click);
    void closePanelOf(MapUpdate handler);
    void startEventSequence();
    void updateEventSequence(MapUpdate handler);
    void startReportSequence();
    void updateReportSequence(MapUpdate handler);
    void startBattleBatch();
    void updateBattleBatch(MapUpdate handler);
    void finishBattleBatch();
    void giveEngagementCooldowns() const;
    void saveView();
    void restoreView();
    void centreViewOn(const EventMessage& message);

    // map_input.cpp
    bool updateMiniMapDrag(const MapViewGeometry& view);
    bool updateBarButtons(const MapViewGeometry& view, bool click);
    bool updateMapDrag(const MapViewGeometry& view);
    void collectUnitCandidates(const MapViewGeometry& view);
    void actOnCandidates(bool click);
    void showHoverTooltip(const MapViewGeometry& view);

    // map_draw.cpp
    void drawMapPass(const MapViewGeometry& view);
    void drawMapBlocks(const MapViewGeometry& view);
    void drawOwnRoutes();
    void drawWaypoints(const MapViewGeometry& view);
    void drawUnitIcons(const MapViewGeometry& view);
    void drawNightShade(const MapViewGeometry& view);
    void drawUnitMark(const MapViewGeometry& view);
    // map_menus.cpp
    void openSearchOrder(MapPoint unitPoint);
    void placeUnitList(MapPoint unitPoint);
    // map_route_setting.cpp
    void updateRouteTarget();
    void showRouteButtons(int32_t x, int32_t y, bool limitContinue);
    void commitRoute();
    void updateRouteOverRangeAndCursor();
    // map_draw_frame.cpp
    void drawFramePass(const MapViewGeometry& view);
    void drawDate(int32_t x);
    void drawModeOverlay();
    bool drawFullScreenMode(MapFullScreen window);
};
