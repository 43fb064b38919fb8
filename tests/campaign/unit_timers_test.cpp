/*
 * Drives tickUnitTimers through a GameStepContext built on the test's master tables and scenario
 * events. Each call is one game step. It takes 5 minutes off fleet cooldowns and off the cooldowns
 * of airborne groups, stopping at zero. It counts down squadron service, clearing the service
 * fields when they reach zero. In the same step it lands a waiting group once none of its active
 * squadrons with aircraft is still busy. Re-arming that ends for the player's side queues one
 * report on the scenario events.
 */
#include <gtest/gtest.h>

#include "campaign/game_step_context.h"
#include "campaign/scenario_events.h"
#include "campaign/unit_timers.h"
#include "state/game_state.h"
#include "support/unit_tables.h"

namespace {

class UnitTimersTest : public testing::Test {
protected:
    testing_support::UnitTables units;
    ScenarioEvents events{units.master()};
    // No debug log and no fourth pointer, so tickUnitTimers must run without either.
    GameStepContext context{units.master(), &events, nullptr, nullptr, {}};
    // Index of the single aircraft type that every squadron here uses. SetUp fills it in.
    int type = 0;

    void SetUp() override { type = units.addAircraftType(1); }

    AirSquadron& inService(int side, int index, int16_t minutes, int16_t kind, int16_t count = 4) {
        AirSquadron& squadron = units.placeSquadron(side, index, static_cast<int16_t>(type), count);
        squadron.serviceMinutes = minutes;
        squadron.serviceKind = kind;
        // The busy mark follows the minutes here; table cases that need them to disagree overwrite
        // it afterwards.
        squadron.serviceBusy = minutes > 0 ? 1 : 0;
        return squadron;
    }
};

TEST_F(UnitTimersTest, CooldownsCountDownToZeroOnlyWhileAirborne) {
    Fleet& fleet = units.placeFleet(0, 0, {});
    fleet.engageCooldown = 7;
    Fleet& idle = units.placeFleet(1, 0, {});
    idle.engageCooldown = 7;
    idle.active = 0;
    AirGroup& onDeck = units.placeGroup(0, 0, 2, 1, {});
    onDeck.engageCooldown = 10;
    AirGroup& flying = units.placeGroup(1, 3, 2, 1, {});
    flying.status = 8;
    flying.engageCooldown = 10;
    // Cooldowns go down 5 per step and stop at zero: 7 becomes 2 and then 0, and 10 becomes 5 and
    // then 0. The inactive fleet and the group on deck keep theirs.
    tickUnitTimers(context);
    EXPECT_EQ(fleet.engageCooldown, 2);
    EXPECT_EQ(flying.engageCooldown, 5);
    tickUnitTimers(context);
    tickUnitTimers(context);
    EXPECT_EQ(fleet.engageCooldown, 0);
    EXPECT_EQ(flying.engageCooldown, 0);
    EXPECT_EQ(idle.engageCooldown, 7);
    EXPECT_EQ(onDeck.engageCooldown, 10);  // ready on deck: kept until airborne again
}

TEST_F(UnitTimersTest, ServiceEndsAndTheGroupIsReadyInTheSameStep) {
    AirSquadron& last = inService(0, 1, 10, 2);
    AirSquadron& empty = inService(0, 2, 30, 1, 0);  // no aircraft: keeps its time, holds nothing back
    AirSquadron& disbanded = inService(0, 3, 30, 1);  // no longer active: likewise
    AirGroup& group = units.placeGroup(0, 0, 2, 1, {1, 2, 3});
    disbanded.active = 0;
    group.status = 2;
    // Squadron 1 goes from 10 to 5 minutes. The group waits at status 2 while it is busy.
    tickUnitTimers(context);
    EXPECT_EQ(last.serviceMinutes, 5);
    EXPECT_EQ(group.status, 2);
    // In the second step the service ends and the group moves from status 2 to 0. Squadrons 2 and
    // 3 hold nothing back, because one has no aircraft and the other is inactive.
    tickUnitTimers(context);
    EXPECT_EQ(last.serviceMinutes, 0);
    EXPECT_EQ(last.serviceKind, 0);
    EXPECT_EQ(last.serviceBusy, 0);
    EXPECT_EQ(empty.serviceMinutes, 30);
    EXPECT_EQ(disbanded.serviceMinutes, 30);
    EXPECT_EQ(group.status, 0);
    EXPECT_EQ(events.reportQueue.size(), 1u);  // the player's re-arming is done
}

TEST_F(UnitTimersTest, GroupAtHomeWaitsForEveryBusySquadron) {
    struct Case {
        const char* name;
        int side;
        int16_t status, minutes, kind;
        uint8_t busy;
        int16_t statusAfter;
        size_t reports;
    } cases[] = {
        {"maintenance ends quietly", 0, 1, 5, 1, 1, 0, 0},
        {"a computer group waits for its own side's squadron", 1, 1, 10, 1, 1, 1, 0},
        {"a service kind still set", 0, 1, 0, 3, 0, 1, 0},
        {"the last service kind still set", 0, 1, 0, 5, 0, 1, 0},
        {"a busy mark still set", 0, 4, 0, 0, 1, 4, 0},
        {"another service kind is no service", 0, 1, 0, 6, 0, 0, 0},
        {"computer re-arming ends without a report", 1, 4, 5, 4, 1, 0, 0},
        {"computer group at 2 has no report", 1, 2, 0, 0, 0, 0, 0},
        {"player re-arming reports", 0, 2, 0, 0, 0, 0, 1},
        {"airborne groups are not landed", 0, 6, 0, 0, 0, 6, 0},
    };
    // Groups with status 1, 2 and 4 land to 0 only when the squadron has no minutes left, no
    // service kind from 1 to 5, and no busy mark. Only player-side groups at status 2 queue a
    // report.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The queue is cleared per case, so each case counts only its own reports.
        events.reportQueue.clear();
        AirSquadron& squadron = inService(c.side, 7, c.minutes, c.kind);
        squadron.serviceBusy = c.busy;
        AirGroup& group = units.placeGroup(c.side, 5, 2, 1, {7});
        group.status = c.status;
        tickUnitTimers(context);
        EXPECT_EQ(group.status, c.statusAfter);
        EXPECT_EQ(events.reportQueue.size(), c.reports);
    }
}

}  // namespace
