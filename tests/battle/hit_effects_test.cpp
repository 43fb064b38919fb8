#include "battle/hit_effects.h"

#include <gtest/gtest.h>

#include <utility>

#include "battle_fixture.h"
#include "campaign/scenario_events.h"
#include "platform/sjis.h"

namespace {

using testing_support::BattleFixture;
using testing_support::drawsSince;
using testing_support::seedRandom;

// Raw draws of the seeds used below, from the game's generator:
//   seed 1:  41, 18467, 6334   (mod 100: 41, 67; the third mod 20 + 1: 15)
//   seed 2:  45, 29216, 24198  (mod 100: 45, 16; the third mod 20 + 1: 19)
//   seed 20: 103, 26079        (mod 100: 3, 79)
//   seed 54: 214, 31077, 2863  (mod 100: 14, 77; the third mod 20 + 1: 4)
//   seed 2995: 9819, 21020     (mod 100: 19, 20)
//   seed 19283: 30240, 11639, 6072  (mod 100: 40, 39; the third mod 20 + 1: 13)

class HitEffects : public BattleFixture {
protected:
    ScenarioEvents events{units.master()};
};

TEST_F(HitEffects, ACarrierLosesItsDeckAndAircraftByChance) {
    struct Case {
        const char* what;
        int16_t shipClass, damage, increment, flags, lostBefore;
        uint32_t seed;
        int16_t flagsAfter, lostAfter;
        int draws;
        size_t reports;
    };
    const int16_t wrecked = kCannotLaunch | kCannotRecover;
    for (const Case& c : {
             Case{"not a carrier", 2, 2, 2, 0, 0, 1, 0, 0, 0, 0},
             Case{"carrier sunk by the hit", 0, 4, 3, 0, 0, 1, 0, 0, 0, 0},
             Case{"damage 3 is certain", 0, 3, 3, 0, 0, 1, wrecked | kAircraftLostAboard, 15, 3, 2},
             Case{"deck already wrecked", 0, 3, 1, kCannotLaunch, 0, 1, kCannotLaunch | kAircraftLostAboard, 15, 3, 1},
             Case{"recovery already lost", 0, 3, 1, kCannotRecover, 0, 1, kCannotRecover | kAircraftLostAboard, 15, 3, 1},
             Case{"damage 2 by 2: 40 %, 3 and 79 drawn", 0, 2, 2, 0, 0, 20, wrecked, 0, 2, 1},
             Case{"damage 1 by 1: 20 %, 45 and 16 drawn", 0, 1, 1, 0, 0, 2, kAircraftLostAboard, 19, 3, 1},
             Case{"damage 1 by 1: 20 %, 19 and 20 drawn", 0, 1, 1, 0, 0, 2995, wrecked, 0, 2, 1},
             Case{"damage 2 by 2: 40 %, 40 and 39 drawn", 0, 2, 2, 0, 0, 19283, kAircraftLostAboard, 13, 3, 1},
             Case{"a later hit replaces the loss", 0, 3, 1, wrecked | kAircraftLostAboard, 9, 54,
                  wrecked | kAircraftLostAboard, 4, 3, 1},
         }) {
        SCOPED_TRACE(c.what);
        const int16_t shipId = static_cast<int16_t>(units.addShipType(c.shipClass));
        units.placeFleet(0, 2, {shipId});
        events.reportQueue.clear();
        const ShipCombatant ship{0, shipId, c.shipClass, 0, c.damage, c.flags, c.lostBefore, 0};
        const uint32_t start = seedRandom(c.seed);
        const ShipCombatant after = applyCarrierHitEffects(ship, c.increment, {0, kKindFleet, 2}, shipId, &events);
        EXPECT_EQ(drawsSince(start), c.draws);
        EXPECT_EQ(after.flags, c.flagsAfter);
        EXPECT_EQ(after.aircraftLost, c.lostAfter);
        EXPECT_EQ(after.damage, c.damage);
        EXPECT_EQ(events.reportQueue.size(), c.reports);
    }
}

TEST_F(HitEffects, TheComputersCarriersDrawTheSameButReportNothing) {
    const int16_t carrier = static_cast<int16_t>(units.addShipType(kShipClassCarrier));
    units.placeFleet(1, 0, {carrier});
    const uint32_t start = seedRandom(1);
    const ShipCombatant after =
        applyCarrierHitEffects({0, carrier, 0, 0, 3, 0, 0, 0}, 3, {1, kKindFleet, 0}, carrier, &events);
    EXPECT_EQ(drawsSince(start), 3);
    EXPECT_EQ(after.aircraftLost, 15);
    EXPECT_TRUE(events.reportQueue.empty());
}

class BaseHits : public HitEffects {
protected:
    // Side 0's base 3 at the given damage with its runway intact.
    Base& base(int16_t damage) {
        Base& record = units.placeBase(0, 3, 100, 100);
        record.damage = damage;
        return record;
    }
    // A group on the ground at base 3 by its stage home.
    AirGroup& onGround(int index, std::initializer_list<std::pair<int16_t, int16_t>> squadrons) {
        std::vector<int16_t> numbers;
        for (auto [number, count] : squadrons) {
            units.placeSquadron(0, number, bomber, count);
            numbers.push_back(number);
        }
        AirGroup& group = units.placeGroup(0, index, kKindBase, 4, {});
        for (size_t slot = 0; slot < numbers.size(); ++slot) {
            group.squadrons[slot] = numbers[slot];
            airSquadrons[0][numbers[slot]].homeKind = kKindBase;
            airSquadrons[0][numbers[slot]].homeNumber = 4;
        }
        return group;
    }
    int hit(int increment, uint32_t seed) {
        const uint32_t start = seedRandom(seed);
        applyBaseHitEffects(master(), 0, 3, increment, &events);
        return drawsSince(start);
    }
};

TEST_F(BaseHits, TheLossIsTakenOneAircraftASquadronInTurn) {
    base(3);
    onGround(0, {{1, 3}, {2, 1}});
    onGround(1, {{3, 2}});
    AirGroup& airborne = onGround(2, {{4, 5}});
    airborne.status = 6;
    // A group at home on another base keeps its aircraft.
    units.placeSquadron(0, 6, bomber, 5);
    units.placeGroup(0, 3, kKindBase, 2, {6});
    // Seed 54: both chances of damage 3 hold, and the loss is 4 of the 6 on the ground.
    EXPECT_EQ(hit(1, 54), 3);
    EXPECT_EQ(count(0, 1), 1);
    EXPECT_EQ(count(0, 2), 0);
    EXPECT_EQ(count(0, 3), 1);
    EXPECT_EQ(count(0, 4), 5);
    EXPECT_EQ(count(0, 6), 5);
    EXPECT_EQ(bases[0][3].flags, kCannotLaunch | kCannotRecover);
    EXPECT_EQ(airGroups[0][0].active, 1);
    EXPECT_EQ(airGroups[0][1].active, 1);
    // The runway is out of use, and aircraft were lost with it.
    ASSERT_EQ(events.reportQueue.size(), 2u);
    EXPECT_EQ(plat::cp932ToUtf8(plat::fieldText(events.reportQueue[0].body.text[1], kMessageLineSize)),
              "離着陸不能のダメージを受けました。");
    EXPECT_EQ(plat::cp932ToUtf8(plat::fieldText(events.reportQueue[1].body.text[1], kMessageLineSize)),
              "機体にも損害が発生しました。");
}

TEST_F(BaseHits, ALossBeyondTheAircraftOnTheGroundTakesThemAllAndRetiresTheGroups) {
    base(3).flags = kCannotLaunch;
    AirGroup& group = onGround(0, {{1, 4}, {2, 3}});
    std::swap(group.squadrons[1], group.squadrons[14]);  // the walk reaches the last slot too
    // Seed 1: a loss of 15 against 7 aircraft; the runway was already out, so one report.
    EXPECT_EQ(hit(1, 1), 3);
    EXPECT_EQ(count(0, 1), 0);
    EXPECT_EQ(count(0, 2), 0);
    EXPECT_EQ(airGroups[0][0].active, 0);
    EXPECT_EQ(bases[0][3].flags, kCannotLaunch);
    ASSERT_EQ(events.reportQueue.size(), 1u);

    // With nothing on the ground the report still comes.
    events.reportQueue.clear();
    EXPECT_EQ(hit(1, 1), 3);
    EXPECT_EQ(events.reportQueue.size(), 1u);
}

TEST_F(BaseHits, TheWalkStopsWhenAllItReachesIsGone) {
    base(3);
    onGround(0, {{1, 2}});
    // A group moved to the base counts towards the loss but is not on the ground by its stage
    // home, so the walk cannot reach it.
    AirGroup& moved = units.placeGroup(0, 1, kKindFleet, 1, {5});
    units.placeSquadron(0, 5, bomber, 10);
    moved.currentHomeKind = kKindBase;
    moved.currentHomeNumber = 4;
    EXPECT_EQ(hit(1, 1), 3);  // a loss of 15, at most the 12 counted
    EXPECT_EQ(count(0, 1), 0);
    EXPECT_EQ(count(0, 5), 10);
    EXPECT_EQ(airGroups[0][0].active, 0);
    EXPECT_EQ(moved.active, 1);
}

TEST_F(BaseHits, ChancesFollowTheHitBelowDamageThree) {
    base(1);
    onGround(0, {{1, 4}});
    // 20 % for a hit of 1: seed 2 draws 45 (the runway holds) and 16 (aircraft lost: 19 of 4).
    EXPECT_EQ(hit(1, 2), 3);
    EXPECT_EQ(bases[0][3].flags, 0);
    EXPECT_EQ(count(0, 1), 0);
    ASSERT_EQ(events.reportQueue.size(), 1u);
    // 40 % for a hit of 2: seed 20 draws 3 (the runway is wrecked) and 79 (no aircraft lost).
    events.reportQueue.clear();
    base(2);
    onGround(0, {{1, 4}});
    EXPECT_EQ(hit(2, 20), 2);
    EXPECT_EQ(bases[0][3].flags, kCannotLaunch | kCannotRecover);
    EXPECT_EQ(count(0, 1), 4);
    EXPECT_EQ(events.reportQueue.size(), 1u);
}

TEST_F(BaseHits, ADestroyedBaseLosesEverythingOnTheGroundWithNoDrawOrReport) {
    base(4).flags = kCannotLaunch | kCannotRecover;
    onGround(0, {{1, 4}, {2, 3}});
    AirGroup& airborne = onGround(1, {{3, 6}});
    airborne.status = 6;
    EXPECT_EQ(hit(3, 1), 0);
    EXPECT_EQ(bases[0][3].flags, 0);
    EXPECT_EQ(count(0, 1), 0);
    EXPECT_EQ(count(0, 2), 0);
    EXPECT_EQ(airGroups[0][0].active, 0);
    EXPECT_EQ(count(0, 3), 6);
    EXPECT_EQ(airborne.active, 1);
    EXPECT_TRUE(events.reportQueue.empty());

    // An intact base: nothing at all.
    base(0);
    onGround(0, {{1, 4}});
    EXPECT_EQ(hit(3, 1), 0);
    EXPECT_EQ(count(0, 1), 4);
}

}  // namespace
