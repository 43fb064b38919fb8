#pragma once
// What the game step and the operations it runs read besides the game state: the master
// tables, the stage's events and reports, the debug log, the land tests and the music. Every
// pointer may be null: a missing piece does nothing (no events, no log, every point sea).
#include <functional>

#include "state/master_tables.h"

class DebugLog;
class LandMask;
class ScenarioEvents;

struct GameStepContext {
    MasterTables master;  // a view, held by value
    ScenarioEvents* events = nullptr;
    DebugLog* log = nullptr;
    const LandMask* land = nullptr;
    // Asked to play the music of the time of day after day and night change.
    std::function<void()> playTimeOfDayMusic;
};
