/*
 * Checks the hourly weather change and the ship and base repair passes against a seeded random
 * generator. Each test picks a seed whose next draws give the rolls it wants, runs one pass, then
 * checks how many draws the pass took and what it changed: the weather, damage, flags, and any
 * report queued for the player. The fixture builds the unit tables, scenario events and step
 * context from one master table, so the passes see the ships and bases each test places. Weather
 * and the unit tables are shared game state, so each case resets what an earlier one set.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "campaign/game_step_context.h"
#include "campaign/scenario_events.h"
#include "campaign/weather_and_repairs.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "support/message_lines.h"
#include "support/random_draws.h"
#include "support/unit_tables.h"

namespace {

using testing_support::drawsSince;
using testing_support::MessageLines;
using testing_support::messageLines;
using testing_support::peekDraws;
using testing_support::seedRandom;

// Seeds the generator with the first state whose next draws pass `want`.
uint32_t seedWhere(int n, const std::function<bool(const std::vector<int>&)>& want) {
    // Tries states in order, so a predicate always yields the same seed; the generator is left
    // seeded with the returned state, which drawsSince later counts from.
    for (uint32_t state = 1; state < 1000000; ++state) {
        seedRandom(state);
        if (want(peekDraws(n))) return state;
    }
    // When no state fits, the test is marked failed but carries on from state 1.
    ADD_FAILURE() << "no generator state fits";
    return seedRandom(1);
}
// Picks a seed whose first draw, taken modulo 100, equals percent.
uint32_t seedFirstPercent(int percent) {
    return seedWhere(1, [percent](const std::vector<int>& d) { return d[0] % 100 == percent; });
}

class WeatherAndRepairsTest : public testing::Test {
protected:
    testing_support::UnitTables units;
    ScenarioEvents events{units.master()};
    GameStepContext context{units.master(), &events, nullptr, nullptr, {}};

    // Copies the first five entries of percents into one weather row, so percents must hold at
    // least five.
    void setRow(int row, std::vector<int16_t> percents) {
        for (int c = 0; c < 5; ++c) scenarioRecord.weatherTable[row][c] = percents[c];
    }
};

// For the first row the running sums are 20, 50 and 100, and the new weather is the first column
// whose sum exceeds the roll: 19 gives 0, 20 and 49 give 1, and 99 gives 2. When no sum exceeds
// the roll, as with all zeros or a lone 10 against a roll of 10, the weather becomes 1.
TEST_F(WeatherAndRepairsTest, HourlyRollWalksTheRowWithOneDraw) {
    struct Case {
        const char* name;
        int32_t from;
        std::vector<int16_t> row;
        int roll;
        int32_t to;
    } cases[] = {
        {"below the first entry", 2, {20, 30, 50, 0, 0}, 19, 0},
        {"at the first sum", 2, {20, 30, 50, 0, 0}, 20, 1},
        {"last of the second", 2, {20, 30, 50, 0, 0}, 49, 1},
        {"a row of 100 never falls back", 2, {20, 30, 50, 0, 0}, 99, 2},
        {"a row of zeros gives 1", 3, {0, 0, 0, 0, 0}, 0, 1},
        {"a short row falls back to 1", 0, {10, 0, 0, 0, 0}, 10, 1},
        {"the same weather again", 4, {0, 0, 0, 0, 100}, 63, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the whole record so that rows set by an earlier case do not leak into this one.
        scenarioRecord = {};
        setRow(c.from, c.row);
        weatherIndex = c.from;
        // Resets the change note so the checks below see only this call.
        events.noteWeatherChange(false, 0, 0);
        const uint32_t start = seedFirstPercent(c.roll);
        changeWeather(context);
        EXPECT_EQ(drawsSince(start), 1);
        EXPECT_EQ(weatherIndex, c.to);
        EXPECT_EQ(events.weatherChanged, 1);  // also when the weather stays
        EXPECT_EQ(events.weatherFrom, c.from);
        EXPECT_EQ(events.weatherTo, c.to);
    }
}

TEST_F(WeatherAndRepairsTest, WeatherOutsideTheTableFallsBackAfterItsDraw) {
    // Every row is set, yet index 7 lies past the five rows; the roll is still drawn before the
    // weather falls back to 1.
    for (int row = 0; row < 5; ++row) setRow(row, {100, 0, 0, 0, 0});
    weatherIndex = 7;
    const uint32_t start = seedRandom(99);
    changeWeather(context);
    EXPECT_EQ(drawsSince(start), 1);
    EXPECT_EQ(weatherIndex, 1);
}

// Each case gives a ship's rating, damage and flags, a test on the next two draws, and the
// expected damage, flags, draw count and report count afterwards.
struct RepairCase {
    const char* name;
    int rating;  // -1: a ship number beyond the master table
    int16_t damage, flags;
    std::function<bool(const std::vector<int>&)> draws;
    int16_t damageAfter, flagsAfter;
    int drawCount;
    size_t reports;
};

bool any(const std::vector<int>&) { return true; }

// A ship with damage 1 to 3 repairs one step when its damage plus the first draw modulo 10 is
// below its rating. With rating 5 and damage 2, a roll of 2 gives 4 and repairs, while a roll of 3
// gives 5 and does not. Only a repaired ship with flags set draws again, and a second draw below
// 50 modulo 100 clears the flags.
TEST_F(WeatherAndRepairsTest, ShipRepairDrawsPerDamagedShipAndAgainOnlyForAFlaggedRepair) {
    const RepairCase cases[] = {
        {"rating 13 always repairs", 13, 3, 0, any, 2, 0, 1, 0},
        {"rating 1 never repairs", 1, 1, 0, any, 1, 0, 1, 0},
        {"rating 0 never repairs", 0, 1, 2, any, 1, 2, 1, 0},
        {"unknown ship draws with rating 0", -1, 1, 2, any, 1, 2, 1, 0},
        {"damage + roll below the rating", 5, 2, 0, [](auto& d) { return d[0] % 10 == 2; }, 1, 0, 1, 0},
        {"damage + roll at the rating", 5, 2, 0, [](auto& d) { return d[0] % 10 == 3; }, 2, 0, 1, 0},
        {"intact ships do not roll", 13, 0, 2, any, 0, 2, 0, 0},
        {"sunk ships do not roll", 13, 4, 0, any, 4, 0, 0, 0},
        {"deck restored below 50", 13, 1, 3, [](auto& d) { return d[1] % 100 == 49; }, 0, 0, 2, 1},
        {"deck kept from 50", 13, 1, 3, [](auto& d) { return d[1] % 100 == 50; }, 0, 3, 2, 0},
        {"no repair, no deck roll", 5, 2, 2, [](auto& d) { return d[0] % 10 == 3; }, 2, 2, 1, 0},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.name);
        events.reportQueue.clear();
        // Ship number 99 has no master entry, and the pass rolls it as rating 0.
        int16_t shipId = 99;
        if (c.rating >= 0) {
            shipId = static_cast<int16_t>(units.addShipType(1));
            units.warships[shipId].repairRating = static_cast<int16_t>(c.rating);
            // Only the ship that reports is named so: the report must name the type, not the slot.
            plat::copyToField(units.warships[shipId].name, sizeof units.warships[shipId].name,
                              plat::utf8ToCp932(c.reports ? "飛龍" : "蒼龍"));
        }
        // Slot 0 draws nothing, as the intact case's zero draw count shows, so every counted draw
        // belongs to slot 1.
        Fleet& fleet = units.placeFleet(0, 4, {0, shipId});
        fleet.shipDamage[1] = c.damage;
        fleet.shipFlags[1] = c.flags;
        // Two draws are peeked because the deck roll, when taken, is the second.
        const uint32_t start = seedWhere(2, c.draws);
        repairShipDamage(context);
        EXPECT_EQ(drawsSince(start), c.drawCount);
        EXPECT_EQ(fleet.shipDamage[1], c.damageAfter);
        EXPECT_EQ(fleet.shipFlags[1], c.flagsAfter);
        // ASSERT ends the case on a count mismatch, before reportQueue[0] is read.
        ASSERT_EQ(events.reportQueue.size(), c.reports);
        if (c.reports == 0) continue;
        // The repaired ship of that fleet can use its deck again.
        const EventMessage& report = events.reportQueue[0];
        EXPECT_EQ(report.trigger, kKindFleet);
        // 4 is the fleet index passed to placeFleet.
        EXPECT_EQ(report.triggerB, 4);
        EXPECT_EQ(messageLines(report), (MessageLines{"飛龍 が", "発着艦可能になりました。", ""}));
    }
}

// Draws go to own slot 0, then own slot 1, then the enemy; the inactive fleet draws nothing. Slot
// 0 gets 2 + 3 = 5 and misses. Slot 1 gets 2 + 2 = 4 and repairs, and its deck roll of 50 or more
// keeps flag 1. The enemy gets 2 + 0 and repairs, and its deck roll below 50 clears its flags, yet
// no report is queued.
TEST_F(WeatherAndRepairsTest, ShipsRollInTableOrderAndOnlyThePlayerHearsOfDecks) {
    const int16_t ship = static_cast<int16_t>(units.addShipType(1));
    units.warships[ship].repairRating = 5;
    Fleet& own = units.placeFleet(0, 19, {ship, ship});
    Fleet& enemy = units.placeFleet(1, 0, {ship});
    Fleet& idle = units.placeFleet(1, 1, {ship});
    idle.active = 0;
    own.shipDamage[0] = 2;
    own.shipDamage[1] = 2;
    own.shipFlags[1] = 1;
    enemy.shipDamage[0] = 2;
    enemy.shipFlags[0] = 2;
    idle.shipDamage[0] = 2;
    // Slot 0 misses, slot 1 repairs and keeps its deck, the enemy repairs and restores its deck.
    const uint32_t start = seedWhere(5, [](const std::vector<int>& d) {
        return d[0] % 10 == 3 && d[1] % 10 == 2 && d[2] % 100 >= 50 && d[3] % 10 == 0 && d[4] % 100 < 50;
    });
    repairShipDamage(context);
    EXPECT_EQ(drawsSince(start), 5);
    EXPECT_EQ(own.shipDamage[0], 2);
    EXPECT_EQ(own.shipDamage[1], 1);
    EXPECT_EQ(own.shipFlags[1], 1);
    EXPECT_EQ(enemy.shipDamage[0], 1);
    EXPECT_EQ(enemy.shipFlags[0], 0);
    EXPECT_EQ(idle.shipDamage[0], 2);
    EXPECT_TRUE(events.reportQueue.empty());
}

// Base hit repairs with 2 + 2 = 4 below 5, and its deck roll of 0 clears its flags and queues a
// report for base 3. The ruined base at damage 4 and the inactive base draw nothing. The side 1
// base rolls third and stays at 2, since 2 + 3 = 5.
TEST_F(WeatherAndRepairsTest, BaseRepairFollowsTheShipRule) {
    Base& hit = units.placeBase(0, 3, 0, 0);
    hit.repairRating = 5;
    hit.damage = 2;
    hit.flags = 2;
    plat::copyToField(hit.name, sizeof hit.name, plat::utf8ToCp932("ラバウル"));
    Base& ruined = units.placeBase(0, 4, 0, 0);
    ruined.repairRating = 13;
    ruined.damage = 4;
    Base& idle = units.placeBase(1, 0, 0, 0);
    idle.repairRating = 13;
    idle.damage = 3;
    idle.active = 0;
    Base& enemy = units.placeBase(1, 1, 0, 0);  // rolls after every base of side 0
    enemy.repairRating = 5;
    enemy.damage = 2;
    const uint32_t start = seedWhere(3, [](const std::vector<int>& d) {
        return d[0] % 10 == 2 && d[1] % 100 == 0 && d[2] % 10 == 3;
    });
    repairBaseDamage(context);
    EXPECT_EQ(drawsSince(start), 3);
    EXPECT_EQ(enemy.damage, 2);
    EXPECT_EQ(hit.damage, 1);
    EXPECT_EQ(hit.flags, 0);
    EXPECT_EQ(ruined.damage, 4);
    EXPECT_EQ(idle.damage, 3);
    ASSERT_EQ(events.reportQueue.size(), 1u);
    EXPECT_EQ(events.reportQueue[0].trigger, kKindBase);
    EXPECT_EQ(events.reportQueue[0].triggerB, 3);
    EXPECT_EQ(messageLines(events.reportQueue[0]), (MessageLines{"ラバウル が", "離着陸可能になりました。", ""}));
}

}  // namespace
