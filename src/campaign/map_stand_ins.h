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

using MapEngagementSequence = EngagementSequenceStandIn;
using MapComputerCommander = ComputerCommanderStandIn;

