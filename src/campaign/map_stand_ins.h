#pragma once
// The map's objects that are not built yet, each finishing at once so that the map never waits
// in a mode for them. Each alias at the end goes when its object is built; the map calls only
// what is declared here.
#include <cstdint>

#include "state/basic_records.h"
#include "state/contact_record.h"

// A unit's tooltip: remembers where it was asked to show and draws nothing.
struct TooltipStandIn {
    int32_t x = 0, y = 0, side = -1, index = -1;
    bool shown = false;

    void open() {}
    void show(int32_t atX, int32_t atY, int32_t unitSide, int32_t unitIndex) {
        x = atX;
        y = atY;
        side = unitSide;
        index = unitIndex;
        shown = true;
    }
    void hide() { shown = false; }
    void draw() {}
};

// A full-screen panel of the map: closes at once.
struct PanelStandIn {
    void open() {}
    void update() {}
    void close() {}
    void draw() {}
};

// The command menus: a click on one unit asks for its menu; nothing opens, the map stays free.
struct UnitMenusStandIn {
    UnitRef lastUnit{-1, -1, -1};
    int32_t opens = 0;
    void openUnitMenu(const UnitRef& unit) {
        lastUnit = unit;
        ++opens;
    }
    void draw() {}
};

// The unit list: built from the candidates, shown for no frame.
struct UnitListStandIn {
    int32_t lastKind = -1;
    int32_t builds = 0;
    void buildUnitList(int32_t kind) {
        lastKind = kind;
        ++builds;
    }
    void draw() {}
};

using MapFleetTooltip = TooltipStandIn;
using MapAirGroupTooltip = TooltipStandIn;
using MapBaseTooltip = TooltipStandIn;
using MapFleetInfoPanel = PanelStandIn;
using MapAirGroupInfoPanel = PanelStandIn;
using MapReorganizePanel = PanelStandIn;
using MapArmamentPanel = PanelStandIn;
using MapUnitMenus = UnitMenusStandIn;
using MapUnitList = UnitListStandIn;
