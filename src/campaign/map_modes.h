#pragma once
// The campaign map's modes: exactly one is current (mapMode); the update hands the frame to the
// mode's handler and the draw shows the map with the mode's overlay, or only the mode's own
// window. This table is the one place that lists them; where the lists of modes in the map's
// update and draw disagree, the choice is made here.
#include <array>
#include <cstdint>

enum MapModeNumber : int32_t {
    kModeFreeMap = 0,
    kModeSystemMenu = 1,
    kModeVictoryConditions = 2,
    kModeMessageLog = 3,
    kModeSave = 4,
    kModeLoad = 5,
    kModeQuitConfirmation = 6,
    kModeHoverTooltip = 7,
    kModeUnitList = 8,
    kModeFleetMenu = 9,
    kModeSearchOrder = 11,
    kModeFleetMoveMenu = 12,
    kModeFleetPairPanel = 13,  // never entered
    kModeFleetInfo = 14,
    kModeFleetRouteMove = 15,
    kModeFleetRouteAttackFleet = 16,
    kModeFleetRouteAttackBase = 17,
    kModeAirGroupMenu = 18,
    kModeAirOrderMenu = 19,
    kModeReorganize = 20,
    kModeArmament = 21,
    kModeAirGroupInfo = 22,
    kModeAirRouteMove = 23,
    kModeAirRouteAttack = 24,
    kModeAirRoutePatrol = 25,
    kModeBaseMenu = 28,
    kModeReorganizeList = 31,
    kModeShowEvent = 32,
    kModeEventOnScreen = 33,
    kModeShowChainedEvent = 35,
    kModeShowReport = 36,
    kModeReportOnScreen = 37,
    kModeShowAnnouncement = 39,
    kModeAnnouncementOnScreen = 40,
    kModeBattle = 41,
};
constexpr int32_t kMapModeCount = 42;

// Who runs the frame in a mode.
enum class MapUpdate : uint8_t {
    None,     // no handler: modes 10, 13, 26, 27 and 29, which nothing enters
    FreeMap,  // the game step and the map input
    SystemMenu,
    VictoryConditions,
    MessageLog,
    Save,
    Load,
    QuitConfirmation,
    UnitList,
    FleetMenu,
    SearchOrder,
    FleetMoveMenu,
    FleetInfoPanel,
    RouteSetting,
    AirGroupMenu,
    AirOrderMenu,
    ReorganizePanel,
    ArmamentPanel,
    AirGroupInfoPanel,
    BaseMenu,
    ShowEvent,
    EventOnScreen,
    ShowReport,
    ReportOnScreen,
    ShowAnnouncement,
    AnnouncementOnScreen,
    Battle,
};

// A window that draws the whole frame itself in place of the map.
enum class MapFullScreen : uint8_t {
    None,
    VictoryConditions,
    MessageLog,
    Save,
    Load,
    Nothing,  // mode 13: its panel does not exist; the frame stays as it was
    FleetInfoPanel,
    ReorganizePanel,
    ArmamentPanel,
    AirGroupInfoPanel,
    EngagementSequence,
};

// What is drawn over the map, in a scene pass of its own.
enum class MapOverlay : uint8_t {
    None,
    SystemMenu,
    SystemMenuAndMessageBox,
    Tooltip,
    UnitList,
    Menu,
    SearchOrder,
    RouteHint,
    MessageWindow,
};

struct MapModeInfo {
    MapUpdate update = MapUpdate::None;
    MapFullScreen fullScreen = MapFullScreen::None;
    MapOverlay overlay = MapOverlay::None;
    bool clockRuns = false;
    bool searchPreview = false;  // the search-order preview inside the map pass
    bool routeLayer = false;     // the route-setting layer over the map
    int16_t helpCaption = 0;     // the help strip's caption the mode's window shows, 0 none
};

namespace map_modes_detail {
constexpr std::array<MapModeInfo, kMapModeCount> buildTable() {
    std::array<MapModeInfo, kMapModeCount> t{};
    using U = MapUpdate;
    using F = MapFullScreen;
    using O = MapOverlay;
    // Of the modes nothing enters, 30, 34 and 38 take the free map's path like any value
    // outside the table; 10, 13, 26, 27 and 29 have no handler.
    for (int32_t m : {30, 34, 38}) t[static_cast<size_t>(m)] = {U::FreeMap, F::None, O::None, true, false, false, 0};
    t[kModeFreeMap] = {U::FreeMap, F::None, O::None, true, false, false, 0};
    t[kModeSystemMenu] = {U::SystemMenu, F::None, O::SystemMenu, false, false, false, 0};
    t[kModeVictoryConditions] = {U::VictoryConditions, F::VictoryConditions, O::None, false, false, false, 0};
    t[kModeMessageLog] = {U::MessageLog, F::MessageLog, O::None, false, false, false, 0};
    t[kModeSave] = {U::Save, F::Save, O::None, false, false, false, 0};
    t[kModeLoad] = {U::Load, F::Load, O::None, false, false, false, 0};
    t[kModeQuitConfirmation] = {U::QuitConfirmation, F::None, O::SystemMenuAndMessageBox, false, false, false, 0};
    t[kModeHoverTooltip] = {U::FreeMap, F::None, O::Tooltip, true, false, false, 0};
    t[kModeUnitList] = {U::UnitList, F::None, O::UnitList, false, false, false, 0};
    t[kModeFleetMenu] = {U::FleetMenu, F::None, O::Menu, false, false, false, 184};
    t[kModeSearchOrder] = {U::SearchOrder, F::None, O::SearchOrder, false, true, false, 186};
    t[kModeFleetMoveMenu] = {U::FleetMoveMenu, F::None, O::Menu, false, false, false, 0};
    // The draw lists mode 13 among the full-screen windows, but its panel does not exist and
    // nothing enters the mode: it draws nothing.
    t[kModeFleetPairPanel] = {U::None, F::Nothing, O::None, false, false, false, 0};
    t[kModeFleetInfo] = {U::FleetInfoPanel, F::FleetInfoPanel, O::None, false, false, false, 0};
    for (int32_t m = kModeFleetRouteMove; m <= kModeFleetRouteAttackBase; ++m)
        t[static_cast<size_t>(m)] = {U::RouteSetting, F::None, O::RouteHint, false, false, true, static_cast<int16_t>(187 + m - kModeFleetRouteMove)};
    t[kModeAirGroupMenu] = {U::AirGroupMenu, F::None, O::Menu, false, false, false, 190};
    t[kModeAirOrderMenu] = {U::AirOrderMenu, F::None, O::Menu, false, false, false, 0};
    t[kModeReorganize] = {U::ReorganizePanel, F::ReorganizePanel, O::None, false, false, false, 0};
    t[kModeArmament] = {U::ArmamentPanel, F::ArmamentPanel, O::None, false, false, false, 0};
    t[kModeAirGroupInfo] = {U::AirGroupInfoPanel, F::AirGroupInfoPanel, O::None, false, false, false, 0};
    // The route layer covers modes 15 to 27 in the draw's list, which takes in the air-group
    // menus 18 and 19; there is no route plan to show in a menu, so only the route-setting
    // modes draw it.
    for (int32_t m = kModeAirRouteMove; m <= kModeAirRoutePatrol; ++m)
        t[static_cast<size_t>(m)] = {U::RouteSetting, F::None, O::RouteHint, false, false, true, static_cast<int16_t>(191 + m - kModeAirRouteMove)};
    t[kModeBaseMenu] = {U::BaseMenu, F::None, O::Menu, false, false, false, 0};
    t[kModeReorganizeList] = {U::UnitList, F::None, O::UnitList, false, false, false, 0};
    t[kModeShowEvent] = {U::ShowEvent, F::None, O::None, false, false, false, 0};
    t[kModeEventOnScreen] = {U::EventOnScreen, F::None, O::MessageWindow, false, false, false, 0};
    t[kModeShowChainedEvent] = {U::ShowEvent, F::None, O::MessageWindow, false, false, false, 0};
    t[kModeShowReport] = {U::ShowReport, F::None, O::None, false, false, false, 0};
    t[kModeReportOnScreen] = {U::ReportOnScreen, F::None, O::MessageWindow, false, false, false, 0};
    t[kModeShowAnnouncement] = {U::ShowAnnouncement, F::None, O::None, false, false, false, 0};
    t[kModeAnnouncementOnScreen] = {U::AnnouncementOnScreen, F::None, O::MessageWindow, false, false, false, 0};
    t[kModeBattle] = {U::Battle, F::EngagementSequence, O::None, false, false, false, 0};
    return t;
}
}  // namespace map_modes_detail

inline constexpr std::array<MapModeInfo, kMapModeCount> kMapModes = map_modes_detail::buildTable();

// A value outside 0-41 takes the free map's path, as the update's dispatch does.
constexpr const MapModeInfo& mapModeInfo(int32_t mode) {
    return mode >= 0 && mode < kMapModeCount ? kMapModes[static_cast<size_t>(mode)] : kMapModes[kModeFreeMap];
}

// Modes 33, 37 and 40 leave the clock button usable while a message is on screen.
constexpr bool clockButtonUsable(int32_t mode) {
    return mode == kModeEventOnScreen || mode == kModeReportOnScreen || mode == kModeAnnouncementOnScreen;
}
