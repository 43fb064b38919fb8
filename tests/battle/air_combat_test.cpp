#include "battle/air_combat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "platform/sjis.h"
#include "support/temp_folder.h"

namespace {

using testing_support::BattleFixture;
using testing_support::drawsSince;
using testing_support::seedRandom;

struct Squadron {
    int type;
    int16_t count;
    bool active = true;
};

class AirCombat : public BattleFixture {
protected:
    const UnitRef a{0, kKindAirGroup, 0};
    const UnitRef b{1, kKindAirGroup, 0};

    // The side's group 0 with its squadrons numbered from 1 in slot order.
    void group(int side, int16_t role, const std::vector<Squadron>& squadrons) {
        AirGroup& record = units.placeGroup(side, 0, kKindBase, 1, {});
        record.role = role;
        int16_t number = 1;
        for (const Squadron& s : squadrons) {
            units.placeSquadron(side, number, static_cast<int16_t>(s.type), s.count).active = s.active ? 1 : 0;
            record.squadrons[number - 1] = number;
            ++number;
        }
    }
    // Draws made by a whole air battle from a fixed seed.
    int drawsOfBattle() {
        const uint32_t start = seedRandom(2024);
        resolveAirVsAir(context(), a, b);
        return drawsSince(start);
    }
};

// With aircraft that can hit nothing, the draws tell which combat ran: shuffles and initiative
// rolls only.
TEST_F(AirCombat, TheGroupsRolesAndAircraftChooseTheCombat) {
    struct Case {
        const char* what;
        int16_t roleA;
        std::vector<Squadron> squadronsA;
        int16_t roleB;
        std::vector<Squadron> squadronsB;
        int draws;
    };
    const int f = target, k = bomber;
    const std::vector<Case> cases = {
        {"fighter groups: dogfight only", 0, {{f, 2}, {k, 3}}, 0, {{f, 2}}, 1 + 1 + 2 * 2},
        {"escorted strikes: escorts only", 1, {{f, 2}, {k, 3}}, 1, {{f, 2}, {k, 3}}, 1 + 1 + 2 * 2},
        {"unescorted strike on fighters", 1, {{k, 5}}, 0, {{f, 2}}, 1 + 4 + 2 * 2},
        {"fighters on an unescorted strike", 0, {{f, 2}}, 1, {{k, 3}}, 1 + 2 + 2 * 2},
        {"fighters on an escorted strike", 0, {{f, 3}}, 1, {{f, 2}, {k, 3}}, (2 + 1 + 2 * 2 + 1) + (2 + 2 + 3 * 2)},
        {"two unescorted strikes", 1, {{k, 2}}, 1, {{k, 3}}, 0},
        {"one escort, both attacking", 1, {{f, 2}, {k, 3}}, 1, {{k, 3}}, 0},
        {"fighter group of attack aircraft", 0, {{k, 2}}, 3, {{k, 3}}, 0},
        // The role alone makes a fighter group: the escorts are shuffled for a dogfight with nobody.
        {"fighter group without fighters on an escorted strike", 0, {{k, 2}}, 1, {{f, 2}, {k, 3}}, 1},
        {"empty fighter group on a strike", 0, {}, 1, {{k, 3}}, 0},
        // Only squadrons in use make a side an attacking one, but one of no type does.
        {"an inactive attack squadron", 1, {{f, 2}, {k, 3, false}}, 1, {{k, 3}}, 1 + 2 + 2 * 2},
        {"an empty attack squadron", 1, {{f, 2}, {k, 0}}, 1, {{k, 3}}, 1 + 2 + 2 * 2},
        {"a squadron of no type", 1, {{f, 2}, {0, 3}}, 1, {{k, 3}}, 0},
        {"inactive escorts are none", 1, {{f, 2, false}, {k, 3}}, 1, {{f, 2}, {k, 3}}, 0},
    };
    for (const Case& c : cases) {
        resetState();
        group(0, c.roleA, c.squadronsA);
        group(1, c.roleB, c.squadronsB);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(drawsOfBattle(), c.draws);
        for (int side = 0; side < 2; ++side)
            for (int number = 1; number <= 2; ++number)
                EXPECT_EQ(count(side, number), airSquadrons[side][number].initialCount);
    }
}

TEST_F(AirCombat, TheLargerSidesSurplusFightsTheSurvivorsPassByPass) {
    struct Case {
        const char* what;
        Squadron fightersA, fightersB;
        int16_t afterA, afterB;
        int draws;
    };
    // A pair draws two initiative rolls and one attack roll, a surplus pair one attack roll.
    for (const Case& c : {
             Case{"5 aces on 2: the survivors are gone after one pass", {ace, 5}, {target, 2}, 5, 0, 4 + 1 + 2 * 3},
             Case{"5 on 2 aces: three further passes", {target, 5}, {ace, 2}, 0, 2, 4 + 1 + 2 * 3 + (1 + 2) + (1 + 1)},
             Case{"5 on 2 that hit nothing", {target, 5}, {target, 2}, 5, 2, 4 + 1 + 2 * 2 + 1 + 1},
             Case{"equal numbers: one pass", {ace, 3}, {target, 3}, 3, 0, 2 + 2 + 3 * 3},
             Case{"2 on 5 aces", {target, 2}, {ace, 5}, 0, 5, 1 + 4 + 2 * 3},
         }) {
        resetState();
        group(0, 0, {c.fightersA});
        group(1, 0, {c.fightersB});
        SCOPED_TRACE(c.what);
        EXPECT_EQ(drawsOfBattle(), c.draws);
        EXPECT_EQ(count(0, 1), c.afterA);
        EXPECT_EQ(count(1, 1), c.afterB);
        EXPECT_EQ(airGroups[0][0].active, 1);  // emptied groups are retired elsewhere
        EXPECT_EQ(airGroups[1][0].active, 1);
    }
}

// Two aces on one: if the single ace wins the first pair, the surplus ace strikes it first and
// downs it. Either way the single ace falls and the larger side keeps at least one.
TEST_F(AirCombat, TheSurplusStrikesFirst) {
    for (const bool aIsLarger : {true, false}) {
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            resetState();
            group(0, 0, {{ace, static_cast<int16_t>(aIsLarger ? 2 : 1)}});
            group(1, 0, {{ace, static_cast<int16_t>(aIsLarger ? 1 : 2)}});
            seedRandom(seed);
            resolveAirVsAir(context(), a, b);
            SCOPED_TRACE(testing::Message() << (aIsLarger ? "side 0" : "side 1") << " larger, seed " << seed);
            EXPECT_EQ(count(aIsLarger ? 1 : 0, 1), 0);
            EXPECT_GE(count(aIsLarger ? 0 : 1, 1), 1);
        }
    }
}

TEST_F(AirCombat, EachSurplusFighterFightsOnceAndOnlySurvivorsFightOn) {
    // A: one ace among two duds, in shuffled order; B: two types that cannot hit, one with a
    // defence. The ace fights exactly once, in the first pass or in the second against a fresh
    // survivor, so B always loses exactly one aircraft.
    const int dud = units.addAircraftType(kAircraftFighter);
    const int armoured = units.addAircraftType(kAircraftFighter);
    units.aircraft[armoured].defence[kVersusAircraft] = 5;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        resetState();
        group(0, 0, {{ace, 1}, {dud, 2}});
        group(1, 0, {{target, 1}, {armoured, 1}});
        seedRandom(seed);
        resolveAirVsAir(context(), a, b);
        SCOPED_TRACE(seed);
        EXPECT_EQ(count(0, 1) + count(0, 2), 3);
        EXPECT_EQ(count(1, 1) + count(1, 2), 1);
    }
}

TEST_F(AirCombat, DefenceRollsDrawTwiceAndUseTheValuesAgainstAircraft) {
    // Values against ships and bases are 0, so reading any entry but the first draws less.
    units.aircraft[ace].defence[kVersusAircraft] = 7;
    const int armoured = units.addAircraftType(kAircraftFighter);
    units.aircraft[armoured].defence[kVersusAircraft] = 5;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        resetState();
        group(0, 0, {{ace, 1}});
        group(1, 0, {{armoured, 1}});
        const uint32_t start = seedRandom(seed);
        const std::vector<int> d = testing_support::peekDraws(12);
        // Worked out by hand: the two initiative rolls of skill 100, then the strikes. The ace's
        // strike draws its attack roll and two defence rolls; the armoured fighter's attack of 0
        // draws nothing but the ace's two defence rolls, and never hits.
        size_t i = 2;
        const bool aceFirst = d[0] % 100 >= d[1] % 100;
        if (!aceFirst) i += 2;
        const int attackRoll = d[i] % 30000, defenceRoll = std::max(d[i + 1] % 5, d[i + 2] % 5);
        i += 3;
        const bool shotDown = attackRoll > defenceRoll;
        if (aceFirst && !shotDown) i += 2;
        resolveAirVsAir(context(), a, b);
        SCOPED_TRACE(seed);
        EXPECT_EQ(drawsSince(start), static_cast<int>(i));
        EXPECT_EQ(count(1, 1), shotDown ? 0 : 1);
        EXPECT_EQ(count(0, 1), 1);
    }
}

// Two types in one dogfight: one all attack, one all defence. A value of 0 draws nothing, so the
// draws tell whose defence, at whose skill, met each strike.
TEST_F(AirCombat, EachStrikeMeetsTheTargetsDefenceAtItsOwnSidesSkill) {
    const int fast = units.addAircraftType(kAircraftFighter);
    units.aircraft[fast].attack[kVersusAircraft] = 30000;
    const int tough = units.addAircraftType(kAircraftFighter);
    units.aircraft[tough].defence[kVersusAircraft] = 5;
    const int toughBomber = units.addAircraftType(1);
    units.aircraft[toughBomber].defence[kVersusAircraft] = 5;
    struct Case {
        const char* what;
        int typeA, typeB;
        int16_t skillA, skillB;
        int draws;
        int16_t afterA, afterB;
        int16_t roleA = 0, roleB = 0;  // a side of role 1 with attack aircraft is intercepted
    };
    // Initiative rolls (none at skill 0), then the fast fighter's attack roll and the tough
    // one's two defence rolls; the tough fighter's attack of 0 draws nothing and never hits.
    for (const Case& c : {
             Case{"both skilled", fast, tough, 100, 100, 2 + 1 + 2, 1, 0},
             Case{"the defender unskilled", fast, tough, 100, 0, 1 + 1, 1, 0},
             Case{"the attacker unskilled", fast, tough, 0, 100, 1 + 2, 1, 1},
             Case{"side 1 attacks, side 0 unskilled", tough, fast, 0, 100, 1 + 1, 0, 1},
             Case{"side 1 attacks, both skilled", tough, fast, 100, 100, 2 + 1 + 2, 0, 1},
             // Interceptions: the initiative and each strike take the striker's and the target's
             // own side's skill.
             Case{"side 0 intercepts", fast, toughBomber, 100, 100, 2 + 1 + 2, 1, 0, 0, 1},
             Case{"side 0 intercepts unskilled bombers", fast, toughBomber, 100, 0, 1 + 1, 1, 0, 0, 1},
             Case{"side 0 intercepts unskilled", fast, toughBomber, 0, 100, 1 + 2, 1, 1, 0, 1},
             Case{"side 1 intercepts unskilled bombers", toughBomber, fast, 0, 100, 1 + 1, 0, 1, 1, 0},
             Case{"side 1 intercepts unskilled", toughBomber, fast, 100, 0, 1 + 2, 1, 1, 1, 0},
         }) {
        resetState();
        scenarioRecord.pilotSkill[0] = c.skillA;
        scenarioRecord.pilotSkill[1] = c.skillB;
        group(0, c.roleA, {{c.typeA, 1}});
        group(1, c.roleB, {{c.typeB, 1}});
        SCOPED_TRACE(c.what);
        EXPECT_EQ(drawsOfBattle(), c.draws);
        EXPECT_EQ(count(0, 1), c.afterA);
        EXPECT_EQ(count(1, 1), c.afterB);
    }
}

TEST_F(AirCombat, WithoutPilotSkillNobodyFallsAndOnlyTheShufflesDraw) {
    scenarioRecord.pilotSkill[0] = scenarioRecord.pilotSkill[1] = 0;
    group(0, 0, {{ace, 3}});
    group(1, 0, {{ace, 2}});
    EXPECT_EQ(drawsOfBattle(), 2 + 1 + 1);
    EXPECT_EQ(count(0, 1), 3);
    EXPECT_EQ(count(1, 1), 2);
}

TEST_F(AirCombat, InterceptionPairsOnlyAsManyAttackAircraftAsThereAreFighters) {
    group(0, 1, {{bomber, 5}});
    group(1, 0, {{ace, 2}});
    EXPECT_EQ(drawsOfBattle(), 1 + 4 + 2 * 3);
    EXPECT_EQ(count(0, 1), 3);
    EXPECT_EQ(count(1, 1), 2);
}

TEST_F(AirCombat, TheInterceptionFollowsTheDogfightsLosses) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        resetState();
        group(0, 0, {{ace, 1}});
        group(1, 1, {{ace, 1}, {bomber, 4}});
        seedRandom(seed);
        resolveAirVsAir(context(), a, b);
        SCOPED_TRACE(seed);
        EXPECT_EQ(count(0, 1) + count(1, 1), 1);  // one ace of the pair falls
        // A's ace intercepts only if it survived the dogfight.
        EXPECT_EQ(count(1, 2), 4 - count(0, 1));
    }
}

// Three fighters of one side, an ace and two that hit nothing, and two aircraft of the other side
// that hit nothing, from squadrons 1 and 2. The list of three is shuffled first, with the first
// two draws: the first swaps entries 0 and 1, so the ace is at entry 1 when the second draw is
// even and at entry 2 when it is odd. The list of two is always swapped, to squadron 2's aircraft
// then squadron 1's.
TEST_F(AirCombat, TheFirstListShufflesFirstAndDecidesWhomTheAceMeets) {
    const int dud = units.addAircraftType(1);
    struct Case {
        const char* what;
        int16_t roleB;
        int typeB;
        int16_t lossesIfEven[2], lossesIfOdd[2];  // squadrons 1 and 2 of side 1
    };
    // Dogfight: the ace at entry 1 downs squadron 1's fighter; at entry 2 it is the surplus and
    // meets the two survivors afresh, squadron 2's fighter first. Interception: the ace at entry
    // 1 downs squadron 1's bomber; at entry 2 it has no partner.
    for (const Case& c : {Case{"dogfight", 0, target, {1, 0}, {0, 1}}, Case{"interception", 1, dud, {1, 0}, {0, 0}}}) {
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            resetState();
            group(0, 0, {{ace, 1}, {target, 2}});
            group(1, c.roleB, {{c.typeB, 1}, {c.typeB, 1}});
            seedRandom(seed);
            const bool even = testing_support::peekDraws(2)[1] % 2 == 0;
            resolveAirVsAir(context(), a, b);
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            const int16_t* losses = even ? c.lossesIfEven : c.lossesIfOdd;
            EXPECT_EQ(count(1, 1), 1 - losses[0]);
            EXPECT_EQ(count(1, 2), 1 - losses[1]);
            EXPECT_EQ(count(0, 1), 1);
        }
    }
}

TEST_F(AirCombat, TheLogHeadNamesBothGroups) {
    testing_support::TempFolder folder(testing_support::TempFolder::Content::Empty);
    DebugLog log(true, [] { return plat::LocalTime{2026, 1, 2, 3, 4, 5, 0}; });
    group(0, 1, {{bomber, 1}});
    group(1, 1, {{bomber, 1}});
    airGroups[1][0].divisionNumber = 2;
    std::strcpy(airGroups[0][0].name, "Alpha");
    std::strcpy(airGroups[1][0].name, "Beta");
    resolveAirVsAir({master(), &log}, a, b);
    const std::string stamp = "2026/01/02 03:04:05 ";
    EXPECT_EQ(folder.readFile("★debugLog.txt"),
              plat::utf8ToCp932(stamp + "★航空隊 VS 航空隊の戦闘\r\n" + stamp +
                                "日本側陣営：航空隊番号=  0, 航空隊名：Alpha\r\n" + stamp +
                                "連合国側陣営：航空隊番号=  0, 航空隊名：Beta 分隊2\r\n"));
}

// Skill 1 makes every initiative roll 0 while attacks stay deadly.
TEST_F(AirCombat, ATiedInitiativeGoesToSideZeroAndToTheInterceptor) {
    units.aircraft[bomber].attack[kVersusAircraft] = 30000;
    struct Case {
        const char* what;
        int16_t roleA;
        int typeA;
        int16_t afterA, afterB;
    };
    for (const Case& c : {Case{"dogfight", 0, ace, 1, 0}, Case{"interception", 1, bomber, 0, 1}}) {
        for (uint32_t seed : {1u, 2u, 3u, 4u}) {
            resetState();
            scenarioRecord.pilotSkill[0] = scenarioRecord.pilotSkill[1] = 1;
            group(0, c.roleA, {{c.typeA, 1}});
            group(1, 0, {{ace, 1}});
            seedRandom(seed);
            resolveAirVsAir(context(), a, b);
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            EXPECT_EQ(count(0, 1), c.afterA);
            EXPECT_EQ(count(1, 1), c.afterB);
        }
    }
}

}  // namespace
