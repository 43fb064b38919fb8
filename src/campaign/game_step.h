#pragma once
// One five-minute game step, in its fixed order: the clock, day and night, the weather record
// and the hourly weather, damage control every half hour, the unit timers, fleet and air-group
// movement, the track log, then search, area hold, contacts, the computer side's orders, the
// condition and date events and the stage-end checks. The map runs it each time its frame
// counter wraps while the clock runs; tests run it directly.
#include <functional>

#include "campaign/game_step_context.h"

// The parts of the step that other code supplies. An empty one does nothing, so the order
// stays fixed whichever are wired.
struct GameStepHooks {
    using Operation = std::function<void(const GameStepContext&)>;
    Operation runSearch;
    Operation updateAreaHold;
    Operation collectContacts;
    // The computer side's orders, in this order.
    Operation steerComputerFleets;
    Operation launchFleetSearches;
    Operation launchBaseSearches;
    Operation launchFleetStrikes;
    Operation launchBaseStrikes;
    Operation launchFleetPatrols;
    Operation launchBasePatrols;
    Operation checkStageEnd;
};

// The clock and the stage's elapsed minutes move five minutes on.
void advanceClock();
// Night from the dusk hour on and before the dawn hour. A change asks for the music of the new
// time of day first, then stores isNight.
void updateDayNight(const GameStepContext& context);
// Every active fleet and airborne air group of both sides at step elapsed minutes / 5.
void recordTrackLog();
void runGameStep(const GameStepContext& context, const GameStepHooks& hooks);
