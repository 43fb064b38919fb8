/*
 * Tests `runGameStep`, the campaign's five-minute step. Each step advances the global `gameTime`
 * and `campaignProgress.elapsedMinutes` by 5 and queues date events into `ScenarioEvents` unless
 * they are held. It rolls weather when the count reaches a whole hour and repair rolls each half
 * hour. At dawn or dusk it asks the context's callback for music before flipping `isNight`. It
 * moves fleets before air groups, writes the track log, and only then runs the hooks in a fixed
 * order. `SetUp` starts each test at 04:00 with dawn at 5, dusk at 19, night on and progress
 * cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/game_step.h"
#include "campaign/scenario_events.h"
#include "state/game_state.h"
#include "platform/random.h"
#include "support/random_draws.h"
#include "support/unit_tables.h"

namespace {

using testing_support::drawsSince;
using testing_support::peekDraws;
using testing_support::seedRandom;

constexpr GameTime kStart{1942, 6, 4, 4, 0, 0};

class GameStepTest : public testing::Test {
protected:
    testing_support::UnitTables units;
    ScenarioEvents events{units.master()};
    int musicCalls = 0;
    int nightWhenAsked = -1;
    // The callback counts calls and records `isNight` as it stood at the call, so a test can see
    // the music was asked for before the flag changed.
    GameStepContext context{units.master(), &events, nullptr, nullptr, [this] {
                                ++musicCalls;
                                nightWhenAsked = isNight;
                            }};
    GameStepHooks hooks;

    void SetUp() override {
        gameTime = kStart;
        scenarioRecord.dawnHour = 5;
        scenarioRecord.duskHour = 19;
        isNight = 1;
        campaignProgress.reset();
    }
};

// Each hook notes whether the event queue already holds the date event: only the stage-end hook
// does, so events are queued after base patrols and before stage end.
TEST_F(GameStepTest, HooksRunInTheirFixedOrderAroundTheEvents) {
    std::vector<std::string> order;
    EventMessage date{};
    date.trigger = 7;
    // Due at the step's own start time.
    date.triggerTime = kStart;
    eventMessages = {date};
    auto note = [&](const char* name) {
        return [&order, name, this](const GameStepContext&) {
            order.push_back(std::string(name) + (events.eventQueue.empty() ? "" : " after events"));
        };
    };
    hooks.runSearch = note("search");
    hooks.updateAreaHold = note("area hold");
    hooks.collectContacts = note("contacts");
    hooks.steerComputerFleets = note("steer");
    hooks.launchFleetSearches = note("fleet searches");
    hooks.launchBaseSearches = note("base searches");
    hooks.launchFleetStrikes = note("fleet strikes");
    hooks.launchBaseStrikes = note("base strikes");
    hooks.launchFleetPatrols = note("fleet patrols");
    hooks.launchBasePatrols = note("base patrols");
    hooks.checkStageEnd = note("stage end");
    runGameStep(context, hooks);
    const std::vector<std::string> expected = {
        "search",        "area hold",    "contacts",      "steer",        "fleet searches",          "base searches",
        "fleet strikes", "base strikes", "fleet patrols", "base patrols", "stage end after events",
    };
    EXPECT_EQ(order, expected);
}

TEST_F(GameStepTest, DateEventsWaitWhileHeld) {
    EventMessage date{};
    date.trigger = 7;
    date.triggerTime = kStart;
    eventMessages = {date};
    // While held the message stays unqueued; clearing the hold lets the next step queue it.
    campaignProgress.dateEventHold = 1;
    runGameStep(context, hooks);
    EXPECT_TRUE(events.eventQueue.empty());
    campaignProgress.dateEventHold = 0;
    runGameStep(context, hooks);
    EXPECT_EQ(events.eventQueue.size(), 1u);
}

TEST_F(GameStepTest, EmptyHooksAndNoEventsStillStep) {
    // Null events pointer and empty callback: the clock must still advance.
    GameStepContext bare{units.master(), nullptr, nullptr, nullptr, {}};
    runGameStep(bare, hooks);
    EXPECT_EQ(campaignProgress.elapsedMinutes, 5);
    EXPECT_EQ(gameTime.minute, 5);
}

TEST_F(GameStepTest, WeatherDrawsFirstAtTheTwelfthStepAndRepairsEverySixth) {
    // A ship that never repairs still rolls each half hour.
    const int16_t ship = static_cast<int16_t>(units.addShipType(1));
    // Damage 2 on a ship type with no repair rating still draws one roll each half hour.
    units.placeFleet(0, 0, {ship}).shipDamage[0] = 2;
    // Row 3 splits evenly: a draw below 50 (mod 100) picks weather 0.
    scenarioRecord.weatherTable[3][0] = 50;
    scenarioRecord.weatherTable[3][1] = 50;
    weatherIndex = 3;
    std::vector<int> draws;
    for (int step = 1; step <= 12; ++step) {
        // A different seed each step; the returned state is where `drawsSince` counts from.
        uint32_t start = seedRandom(1000u + static_cast<uint32_t>(step));
        if (step == 12) {
            // The weather takes the first draw (below 50: weather 0), the repair the second.
            for (uint32_t s = 1;; ++s) {
                seedRandom(s);
                const std::vector<int> next = peekDraws(2);
                if (next[0] % 100 < 50 && next[1] % 100 >= 50) break;
            }
            // Counting restarts from the chosen seed's state.
            start = plat::randomState();
        }
        runGameStep(context, hooks);
        draws.push_back(drawsSince(start));
    }
    // One draw at step 6 (minute 30, repair only), two at step 12 (minute 60, weather then
    // repair).
    EXPECT_EQ(draws, (std::vector<int>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(weatherIndex, 0);
    EXPECT_EQ(campaignProgress.elapsedMinutes, 60);
    EXPECT_EQ(gameTime.hour, 5);
}

TEST_F(GameStepTest, WeatherRecordLastsOneStep) {
    // Row 2 always yields weather 2.
    scenarioRecord.weatherTable[2][2] = 100;
    weatherIndex = 2;
    // The next step reaches 60 and rolls; the change record is set for that step and cleared by
    // the one after, at 65.
    campaignProgress.elapsedMinutes = 55;
    runGameStep(context, hooks);
    EXPECT_EQ(events.weatherChanged, 1);
    EXPECT_EQ(events.weatherTo, 2);
    runGameStep(context, hooks);
    EXPECT_EQ(events.weatherChanged, 0);
}

TEST_F(GameStepTest, DayAndNightChangeAskForTheMusicBeforeTheChange) {
    struct Case {
        const char* name;
        int16_t hour, minute;
        uint8_t dawn, dusk;
        int32_t nightBefore, nightAfter;
        int calls;
    } cases[] = {
        {"dawn", 4, 55, 5, 19, 1, 0, 1},
        {"still day", 5, 0, 5, 19, 0, 0, 0},
        {"dusk", 18, 55, 5, 19, 0, 1, 1},
        {"still night", 23, 55, 5, 19, 1, 1, 0},
        {"hours compare as signed bytes", 11, 0, 5, 200, 0, 1, 1},
        {"the dawn hour too", 3, 0, 200, 19, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        musicCalls = 0;
        nightWhenAsked = -1;
        gameTime = {1942, 6, 4, c.hour, c.minute, 0};
        scenarioRecord.dawnHour = c.dawn;
        scenarioRecord.duskHour = c.dusk;
        isNight = c.nightBefore;
        runGameStep(context, hooks);
        EXPECT_EQ(isNight, c.nightAfter);
        EXPECT_EQ(musicCalls, c.calls);
        if (c.calls) {
            // The callback saw the flag before the change.
            EXPECT_EQ(nightWhenAsked, c.nightBefore);
        }
    }
}

TEST_F(GameStepTest, ShipsRollForRepairBeforeBases) {
    const int16_t ship = static_cast<int16_t>(units.addShipType(1));
    units.warships[ship].repairRating = 5;
    Fleet& fleet = units.placeFleet(1, 19, {ship});
    fleet.shipDamage[0] = 2;
    Base& base = units.placeBase(0, 0, 0, 0);
    base.repairRating = 5;
    base.damage = 2;
    // The next step reaches minute 30, a repair step.
    campaignProgress.elapsedMinutes = 25;
    // The first roll repairs (2 + 0 < 5), the second does not (2 + 3).
    for (uint32_t s = 1;; ++s) {
        seedRandom(s);
        const std::vector<int> next = peekDraws(2);
        if (next[0] % 10 == 0 && next[1] % 10 == 3) break;
    }
    runGameStep(context, hooks);
    EXPECT_EQ(fleet.shipDamage[0], 1);
    EXPECT_EQ(base.damage, 2);
}

TEST_F(GameStepTest, FleetsMoveBeforeAirGroupsSoAPursuerAimsAtTheFleetsNewPlace) {
    const int16_t ship = static_cast<int16_t>(units.addShipType(1));
    // 120 * 100 / 12 is 1000 hundredths, so the quarry ends the step at (110, 0).
    units.warships[ship].speed[1] = 120;  // 10 pixels a step
    Fleet& quarry = units.placeFleet(1, 0, {ship});
    quarry.position = {100, 0, 8};
    // 10000 hundredths matches the pixel x of 100.
    quarry.fixedX = 10000;
    quarry.route[1].point = {300, 0, 0};
    quarry.routeLength = 2;
    const int plane = units.addAircraftType(0);
    units.aircraft[plane].speed[1] = 60;
    units.placeSquadron(0, 1, static_cast<int16_t>(plane), 3).fuel = 500;
    AirGroup& pursuer = units.placeGroup(0, 0, kKindBase, 1, {1});
    units.placeBase(0, 0, 0, 500);
    pursuer.status = 6;
    pursuer.mission = 6;
    pursuer.fuel = 500;
    pursuer.target = {1, kKindFleet, 0};
    pursuer.position = {0, 500, 0};
    pursuer.fixedY = 50000;
    pursuer.route[0].point = pursuer.position;
    pursuer.routeLength = 2;
    runGameStep(context, hooks);
    // 20 pixels at bearing 135 from the fleet's place after its step, (110, 0).
    EXPECT_EQ(pursuer.route[1].point.x, 124);
    EXPECT_EQ(pursuer.route[1].point.y, 14);
}

TEST_F(GameStepTest, MovesAndTheTrackLogComeBeforeTheSearch) {
    const int16_t ship = static_cast<int16_t>(units.addShipType(1));
    units.warships[ship].speed[1] = 120;
    Fleet& fleet = units.placeFleet(0, 2, {ship});
    fleet.route[1].point = {100, 0, 0};
    fleet.routeLength = 2;
    units.placeFleet(1, 3, {ship}).active = 0;
    units.placeFleet(1, 4, {ship});
    // The step reaches 45, which is track log step 9.
    campaignProgress.elapsedMinutes = 40;
    bool seen = false;
    // The search hook checks that the clock, the fleet moves and the track log are already done.
    hooks.runSearch = [&](const GameStepContext&) {
        seen = true;
        EXPECT_EQ(fleet.position.x, 10);
        EXPECT_NE(unitTrackLog.entryAt(9, 0, 2), nullptr);  // step 45 / 5
        // An inactive fleet gets no log entry.
        EXPECT_EQ(unitTrackLog.entryAt(9, 1, 3), nullptr);
        EXPECT_NE(unitTrackLog.entryAt(9, 1, 4), nullptr);  // the computer's fleets are logged too
        EXPECT_EQ(gameTime.minute, 5);
    };
    runGameStep(context, hooks);
    EXPECT_TRUE(seen);
}

}  // namespace
