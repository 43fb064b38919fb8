/*
 * Tests the combat value modifiers and the random contests against a seeded generator. Each test
 * seeds it with seedRandom, looks ahead at the coming draws with peekDraws, replays the rule by
 * hand on those draws, and compares both the outcome and drawsSince's count of draws taken. Attack
 * values are checked for their scaling by pilot skill, night and weather. The contests are checked
 * for which values draw at all, applyHit for how far damage rises, and shuffleCombatList for its
 * swap order, including draws widened past the generator's range.
 */
#include "battle/attack_contest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "battle/combat_values.h"
#include "battle_fixture.h"

namespace {

using testing_support::BattleFixture;
using testing_support::drawsSince;
using testing_support::peekDraws;
using testing_support::seedRandom;

class CombatValues : public BattleFixture {};

// k 1 reads the ship attack of 9 and k 2 and 7 read the base attack of 40, while defence comes
// from the 9 and is scaled by skill alone. For example, 40 * 75 / 100 = 30 falls to 24 in weather
// 4 and to 19 at 23 h in weather 4, but the defence stays 9 * 75 / 100 = 6. Hours 18 and 5 count
// as night and hour 6 as day.
TEST_F(CombatValues, AircraftAttackTakesSkillThenNightThenWeather) {
    units.aircraft[bomber].attack[kVersusShips] = 9;
    units.aircraft[bomber].attack[kVersusBases] = 40;
    units.aircraft[bomber].defence[kVersusBases] = 9;
    struct Case {
        int hour, weather, k, skill, attack, defence;
    };
    for (const Case& c : {Case{12, 0, 1, 100, 9, 0}, Case{12, 2, 1, 100, 9, 0}, Case{12, 3, 1, 100, 8, 0},
                          Case{12, 4, 1, 100, 7, 0}, Case{18, 0, 1, 100, 7, 0}, Case{5, 0, 1, 100, 7, 0},
                          Case{6, 0, 1, 100, 9, 0}, Case{23, 4, 1, 100, 5, 0}, Case{12, 0, 2, 50, 20, 4},
                          Case{12, 4, 7, 75, 24, 6}, Case{23, 4, 2, 75, 19, 6}}) {
        gameTime.hour = static_cast<int16_t>(c.hour);
        weatherIndex = c.weather;
        SCOPED_TRACE(testing::Message() << c.hour << " h, weather " << c.weather << ", k " << c.k);
        EXPECT_EQ(modifiedAircraftAttack(master(), bomber, c.k, c.skill), c.attack);
        EXPECT_EQ(skillAircraftDefence(master(), bomber, c.k, c.skill), c.defence);
    }
}

// From 50, weather 3 gives 40 and weather 4 gives 30, and night applied first then drops these to
// 32 and 24. k 2 and k -1 both read the entry holding 10, so at night in weather 4 it ends at 4.
TEST_F(CombatValues, ShipAttackTakesNightThenWeather) {
    const int cruiser = units.addShipType(2);
    units.warships[cruiser].attack[kVersusShips] = 50;
    units.warships[cruiser].attack[kVersusBases] = 10;
    struct Case {
        int hour, weather, k, attack;
    };
    for (const Case& c : {Case{12, 0, 1, 50}, Case{12, 3, 1, 40}, Case{12, 4, 1, 30}, Case{20, 0, 1, 40},
                          Case{20, 3, 1, 32}, Case{20, 4, 1, 24}, Case{20, 4, 2, 4}, Case{12, 0, -1, 10}}) {
        gameTime.hour = static_cast<int16_t>(c.hour);
        weatherIndex = c.weather;
        SCOPED_TRACE(testing::Message() << c.hour << " h, weather " << c.weather << ", k " << c.k);
        EXPECT_EQ(modifiedShipAttack(master(), cruiser, c.k), c.attack);
    }
}

// An attack above zero takes one draw and a defence above zero takes two, of which the better
// counts, so 7 against 5 uses 3 draws. A value of zero or below draws nothing and counts as 0.
// Success needs a strictly greater attack roll, so an attack of 0 never wins.
TEST(AttackContest, DrawsOnlyForValuesAboveZero) {
    struct Case {
        int attack, defence, draws;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{0, 5, 2}, Case{7, 0, 1}, Case{7, 5, 3}, Case{-3, -2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.attack << " vs " << c.defence);
        for (uint32_t seed : {1u, 77u, 4242u}) {
            const uint32_t start = seedRandom(seed);
            const std::vector<int> next = peekDraws(3);
            const bool success = rollAttackContest(c.attack, c.defence);
            EXPECT_EQ(drawsSince(start), c.draws);
            // The defence draws start at next[1] only when the attack used next[0].
            const int a = c.attack > 0 ? next[0] % c.attack : 0;
            const int k = c.attack > 0 ? 1 : 0;
            const int d = c.defence > 0 ? std::max(next[k] % c.defence, next[k + 1] % c.defence) : 0;
            EXPECT_EQ(success, a > d);
            if (c.attack <= 0) {
                EXPECT_FALSE(success);
            }
        }
    }
}

// bestOfTwoContest keeps the better of two defence draws, while singleDrawContest takes a single
// draw for each side.
TEST(AttackContest, ContestFormsRollAttackFirstAndKeepTheirRolls) {
    const uint32_t start = seedRandom(99);
    const std::vector<int> next = peekDraws(3);
    const ContestResult best = bestOfTwoContest(1000, 900);
    EXPECT_EQ(drawsSince(start), 3);
    EXPECT_EQ(best.attackRoll, next[0] % 1000);
    EXPECT_EQ(best.defenceRoll, std::max(next[1] % 900, next[2] % 900));
    EXPECT_EQ(best.success, best.attackRoll > best.defenceRoll);

    seedRandom(99);
    const ContestResult single = singleDrawContest(1000, 900);
    // Reseeding with 99 returns the generator to the state that start marks, so this counts only
    // the single contest's two draws.
    EXPECT_EQ(drawsSince(start), 2);
    EXPECT_EQ(single.attackRoll, next[0] % 1000);
    EXPECT_EQ(single.defenceRoll, next[1] % 900);

    // A value of 0 or below rolls itself, with no draw.
    const uint32_t later = seedRandom(5);
    // Here a value of zero or below becomes its own roll, so 0 against -2 succeeds, unlike
    // rollAttackContest, where an attack of 0 always fails.
    const ContestResult none = singleDrawContest(0, -2);
    EXPECT_EQ(drawsSince(later), 0);
    EXPECT_EQ(none.attackRoll, 0);
    EXPECT_EQ(none.defenceRoll, -2);
    EXPECT_TRUE(none.success);
}

// The increment is the roll margin capped at 3, so 5-4 gives 1 and 40-0 gives 3. Damage then stops
// at 4 even when that is less than the increment, so 3 plus 3 leaves 4 but still reports 3.
TEST(HitRule, RaisesDamageByTheMarginUpToThreeAndCapsAtSunk) {
    struct Case {
        int16_t damage;
        int attackRoll, defenceRoll;
        int increment;
        int16_t after;
    };
    for (const Case& c : {Case{0, 5, 4, 1, 1}, Case{0, 6, 4, 2, 2}, Case{0, 7, 4, 3, 3}, Case{1, 40, 0, 3, 4},
                          Case{3, 9, 4, 3, 4}, Case{2, 3, 1, 2, 4}, Case{4, 1, 0, 1, 4}}) {
        int16_t damage = c.damage;
        EXPECT_EQ(applyHit(damage, {true, c.attackRoll, c.defenceRoll}), c.increment);
        EXPECT_EQ(damage, c.after);
    }
}

std::vector<int> iota(size_t n) {
    std::vector<int> list(n);
    std::iota(list.begin(), list.end(), 0);
    return list;
}

// Lists of 0 or 1 entries take no draw. For n = 5, entry i for i = 1..4 swaps with entry r[i-1] %
// i, which makes 4 draws.
TEST(Shuffle, SwapsEachEntryWithAnEarlierOneByOneDraw) {
    for (size_t n : {0u, 1u}) {
        const uint32_t start = seedRandom(3);
        std::vector<int> list = iota(n);
        shuffleCombatList(list);
        EXPECT_EQ(drawsSince(start), 0);
        EXPECT_EQ(list, iota(n));
    }
    std::vector<int> pair = iota(2);
    // With no reseed the pair still comes out fixed, because any draw % 1 is 0, so entry 1 always
    // swaps with entry 0.
    shuffleCombatList(pair);
    EXPECT_EQ(pair, (std::vector<int>{1, 0}));

    const uint32_t start = seedRandom(12345);
    const std::vector<int> r = peekDraws(4);
    std::vector<int> expected = iota(5);
    for (int i = 1; i < 5; ++i) std::swap(expected[i], expected[r[i - 1] % i]);
    std::vector<int> list = iota(5);
    shuffleCombatList(list);
    EXPECT_EQ(drawsSince(start), 4);
    EXPECT_EQ(list, expected);
}

// With 32770 entries, the swaps at indices 32768 and 32769 need a draw reaching past 32767. The
// replay widens the draw by shifting it left 15 bits and setting the low 15 bits. Sorting at the
// end confirms the result is still a permutation.
TEST(Shuffle, WidensTheDrawForEntriesBeyondTheGeneratorRange) {
    const size_t n = 32770;
    const uint32_t start = seedRandom(7);
    const std::vector<int> r = peekDraws(static_cast<int>(n - 1));
    std::vector<int> list = iota(n);
    shuffleCombatList(list);
    EXPECT_EQ(drawsSince(start), static_cast<int>(n - 1));
    // The swaps of entries 32768 and 32769 divide widened draws.
    std::vector<int> replay = iota(n);
    for (size_t i = 1; i < n; ++i) {
        const uint64_t draw = i < 32768 ? uint64_t(r[i - 1]) : (uint64_t(r[i - 1]) << 15) | 0x7FFF;
        std::swap(replay[i], replay[draw % i]);
    }
    EXPECT_EQ(list, replay);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, iota(n));
}

}  // namespace
