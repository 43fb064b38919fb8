/*
 * Runs one five-minute game step over the shared game state. The clock moves first. Day and night,
 * the weather and repairs then key off the new elapsed minutes. Units tick, move and are logged,
 * and only after that do the hooks supplied by other code run in their fixed order. The stage-end
 * check comes last, so it sees everything the step changed.
 */
#include "campaign/game_step.h"

#include <cstdint>

#include "campaign/air_group_movement.h"
#include "campaign/fleet_movement.h"
#include "campaign/scenario_events.h"
#include "campaign/unit_timers.h"
#include "campaign/weather_and_repairs.h"
#include "state/counter_step.h"
#include "state/game_clock.h"
#include "state/game_state.h"

namespace {

constexpr int kStepMinutes = 5;
constexpr int kWeatherMinutes = 60;
constexpr int kRepairMinutes = 30;
constexpr int16_t kFirstAirborneStatus = 6;

void run(const GameStepHooks::Operation& operation, const GameStepContext& context) {
    if (operation) operation(context);
}

}  // namespace

void advanceClock() {
    campaignProgress.elapsedMinutes = wrappingAdd(campaignProgress.elapsedMinutes, kStepMinutes);
    gameTime = addMinutes(gameTime, kStepMinutes);
}

void updateDayNight(const GameStepContext& context) {
    const int hour = gameTime.hour;
    // The stage's hours are bytes compared as signed values.
    const int32_t night = hour >= static_cast<int8_t>(scenarioRecord.duskHour) || hour < static_cast<int8_t>(scenarioRecord.dawnHour);
    // The music is asked for only on a change, and while isNight still holds the old value.
    if (night == isNight) return;
    if (context.playTimeOfDayMusic) context.playTimeOfDayMusic();
    isNight = night;
}

void recordTrackLog() {
    // The log's step number comes from the elapsed minutes: 125 minutes gives step 25.
    const int step = campaignProgress.elapsedMinutes / kStepMinutes;
    for (int side = 0; side < kSideCount; ++side) {
        for (int index = 0; index < kFleetsPerSide; ++index)
            if (fleets[side][index].active) unitTrackLog.recordFleet(step, index, &fleets[side][index]);
        for (int index = 0; index < kAirGroupsPerSide; ++index) {
            const AirGroup& group = airGroups[side][index];
            // Only air groups at status 6 or above are logged. Fleets need only be active.
            if (group.active && group.status >= kFirstAirborneStatus) unitTrackLog.recordAirGroup(step, index, &group);
        }
    }
}

void runGameStep(const GameStepContext& context, const GameStepHooks& hooks) {
    advanceClock();
    updateDayNight(context);
    // The weather record is noted every step, with the current index passed as both the old and
    // the new value.
    if (context.events) context.events->noteWeatherChange(false, weatherIndex, weatherIndex);
    const int32_t elapsed = campaignProgress.elapsedMinutes;
    // The clock has already advanced, so the weather changes on each step that brings the elapsed
    // minutes to a multiple of 60, which is every 12th step. Repairs come every 6th step, when the
    // minutes reach a multiple of 30.
    if (elapsed % kWeatherMinutes == 0) changeWeather(context);
    if (elapsed % kRepairMinutes == 0) {
        repairShipDamage(context);
        repairBaseDamage(context);
    }
    // Timers run before movement, and the track log follows movement, so it records this step's
    // positions.
    tickUnitTimers(context);
    moveFleets(context);
    moveAirGroups(context);
    recordTrackLog();
    // Search, area hold and contact collection see the positions of this step. The computer's
    // orders run after the contacts are collected.
    run(hooks.runSearch, context);
    run(hooks.updateAreaHold, context);
    run(hooks.collectContacts, context);
    run(hooks.steerComputerFleets, context);
    run(hooks.launchFleetSearches, context);
    run(hooks.launchBaseSearches, context);
    run(hooks.launchFleetStrikes, context);
    run(hooks.launchBaseStrikes, context);
    run(hooks.launchFleetPatrols, context);
    run(hooks.launchBasePatrols, context);
    if (context.events) {
        context.events->checkConditionEvents();
        context.events->queueDateEvents();  // held while campaignProgress.dateEventHold is above 0
    }
    // The stage-end check runs after the events, so it sees anything they changed in this step.
    run(hooks.checkStageEnd, context);
}
