#pragma once
// The stage's scripted messages and the player's reports. Scans of the stage's event table
// copy every message whose trigger matches into the event queue, apply its variable and flag
// actions, mark it fired and pull in the messages chained behind it. Reports are built in
// memory and queued apart; battle announcements have a queue of their own. The map shows the
// queues one message at a time and empties them as it goes.
#include <cstdint>
#include <string>
#include <vector>

#include "state/basic_records.h"
#include "state/master_tables.h"
#include "state/scenario_records.h"

class DebugLog;

class ScenarioEvents {
public:
    // The master tables are read at every report; the log, when given, hears of event data
    // that names something outside its tables.
    explicit ScenarioEvents(MasterTables master, DebugLog* log = nullptr) : master_(master), log_(log) {}
    virtual ~ScenarioEvents() = default;

    std::vector<EventMessage> eventQueue;
    std::vector<EventMessage> reportQueue;
    std::vector<EventMessage> battleAnnouncementQueue;
    uint8_t weatherChanged = 0;  // an hourly weather roll happened in this game step
    int32_t weatherFrom = 0;
    int32_t weatherTo = 0;

    // Empties all three queues (a saved game has been loaded).
    void clearQueues();

    // Queues a copy of eventMessages[index] and the chain behind it, each with its actions
    // applied and its table entry marked fired.
    void queueEventMessage(const EventMessage& message, int index);
    void applyEventActions(const EventMessage& message);
    void noteWeatherChange(bool changed, int32_t from, int32_t to);

    // The scans, each walking eventMessages from first to last.
    void queueStartEvents();
    void queueEndingEvents(int32_t clearLevel);
    void queueSightingEvents(int kind, UnitRef unit);  // kind 1 sighted, 8 lost
    void queueBattleEvents(int kind, UnitRef unit);    // kind 3 a fleet acts, 4 an air group
    void queueAirRunEvents(UnitRef unit);
    // Date messages whose time has come, while campaignProgress.dateEventHold is 0 or below.
    void queueDateEvents();
    void checkConditionEvents();

    // Reports; a call about a unit that the report is not made for adds nothing.
    void reportEnemySighted(UnitRef unit);
    void reportContactLost(UnitRef unit);
    void reportBattleStart(UnitRef actor, UnitRef opponent);
    void reportFuelReturn(UnitRef unit);
    void reportFuelCrash(UnitRef unit, int squadron);
    void reportDitching(UnitRef unit);
    void reportDeckState(UnitRef unit, int shipNumber, bool restored);
    void reportAircraftDamage(UnitRef unit, int shipNumber);
    void reportArmsChanged(UnitRef unit);

private:
    bool secondConditionHolds(int kind, int a, int b, const GameTime& time) const;
    bool conditionHolds(int kind, int a, int b, const GameTime& time) const;
    bool deckName(UnitRef unit, int shipNumber, std::string& name) const;
    template <class Match>
    void scan(Match match);
    void logBadData(const std::string& text) const;

    MasterTables master_;
    DebugLog* log_;
};
