#pragma once
// The map's objects that are not built yet, each finishing at once so that the map never waits
// in a mode for them. Each alias at the end goes when its object is built; the map calls only
// what is declared here.
#include <cstdint>

#include "state/basic_records.h"
#include "state/contact_record.h"

class MessageWindow;
class ScenarioEvents;

// The battle sequence of a batch of contacts: done at once.
struct EngagementSequenceStandIn {
    ScenarioEvents* scenarioEvents = nullptr;
    MessageWindow* messageWindow = nullptr;
    ContactList contacts;
    int32_t stepNumber = 0;
    int32_t contactIndex = 0;
    int32_t frameCount = 0;
    int32_t clipIndex = 0;
    int32_t state = 0;
    uint8_t done = 0;

    void open() { done = 0; }
    void update() { done = 1; }
    void close() {}
    void draw() {}
};

// The computer side's orders: none.
struct ComputerCommanderStandIn {};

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

// A full-screen panel of the map: closes at once. The set operations remember what the menus
// handed over.
struct PanelStandIn {
    int32_t side = -1, first = -1, second = -1;
    void setFleet(int32_t s, int32_t fleet) { side = s, first = fleet; }
    void setGroup(int32_t s, int32_t group) { side = s, first = group; }
    void setGroups(int32_t s, int32_t a, int32_t b) { side = s, first = a, second = b; }
    void open() {}
    void update() {}
    void close() {}
    void draw() {}
};

using MapEngagementSequence = EngagementSequenceStandIn;
using MapComputerCommander = ComputerCommanderStandIn;
using MapFleetTooltip = TooltipStandIn;
using MapAirGroupTooltip = TooltipStandIn;
using MapBaseTooltip = TooltipStandIn;
using MapFleetInfoPanel = PanelStandIn;
using MapAirGroupInfoPanel = PanelStandIn;
using MapReorganizePanel = PanelStandIn;
using MapArmamentPanel = PanelStandIn;

