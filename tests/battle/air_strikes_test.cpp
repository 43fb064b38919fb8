#include "battle/air_strikes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "campaign/scenario_events.h"
#include "platform/sjis.h"
#include "support/temp_folder.h"

namespace {

using testing_support::BattleFixture;
using testing_support::drawsSince;
using testing_support::seedRandom;
using testing_support::TempFolder;

// The debug log's lines as UTF-8, without their time stamps.
std::vector<std::string> loggedLines(const TempFolder& folder) {
    std::vector<std::string> lines;
    std::istringstream text(plat::cp932ToUtf8(folder.readFile("★debugLog.txt")));
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line.substr(std::strlen("2026/01/01 00:00:00 ")));
    }
    return lines;
}

DebugLog openLog() {
    return DebugLog(true, [] { return plat::LocalTime{2026, 1, 1, 0, 0, 0, 0}; });
}

class AirStrikes : public BattleFixture {
protected:
    ScenarioEvents events{units.master()};
    PlayHitEffects effects{units.master(), &events};
    CombatContext context(DebugLog* log = nullptr) { return {master(), log, &effects}; }

    int16_t shipType(int16_t shipClass, const char* name, int16_t antiAircraft, int16_t defence) {
        const int id = units.addShipType(shipClass);
        plat::copyToField(units.warships[id].name, sizeof units.warships[id].name, name);
        units.warships[id].attack[kVersusAircraft] = antiAircraft;
        units.warships[id].defence[kVersusAircraft] = defence;
        return static_cast<int16_t>(id);
    }
    int16_t attackType(int16_t category, int16_t versusShips, int16_t defenceVersusShips) {
        const int id = units.addAircraftType(category);
        units.aircraft[id].attack[kVersusShips] = versusShips;
        units.aircraft[id].defence[kVersusShips] = defenceVersusShips;
        return static_cast<int16_t>(id);
    }
    // The group of `side` at index 0 with one squadron per (type, count), numbered from 1.
    AirGroup& strikeGroup(int side, std::initializer_list<std::pair<int, int16_t>> squadrons) {
        std::vector<int16_t> numbers;
        int16_t number = 1;
        for (auto [type, count] : squadrons) {
            units.placeSquadron(side, number, static_cast<int16_t>(type), count);
            numbers.push_back(number++);
        }
        AirGroup& group = units.placeGroup(side, 0, kKindBase, 1, {});
        for (size_t slot = 0; slot < numbers.size(); ++slot) group.squadrons[slot] = numbers[slot];
        group.status = 6;
        group.mission = 1;
        return group;
    }
    // Formation positions given per slot.
    Fleet& fleet(int side, std::initializer_list<std::pair<int16_t, int16_t>> shipsAtPositions) {
        Fleet& record = units.placeFleet(side, 0, {});
        int slot = 0;
        for (auto [ship, position] : shipsAtPositions) {
            record.shipIds[slot] = ship;
            if (position < kNoFormationPosition) record.formation[position] = static_cast<int16_t>(slot + 1);
            ++slot;
        }
        return record;
    }
};

TEST_F(AirStrikes, AWorkedStrikeOnAFleet) {
    TempFolder folder(TempFolder::Content::Empty);
    DebugLog log = openLog();
    // Side 1's group strikes side 0's fleet, so the hit effects are reported.
    scenarioRecord.pilotSkill[1] = 80;
    const int16_t carrier = shipType(kShipClassCarrier, "CV", 3, 3);  // id 1
    const int16_t cruiser = shipType(2, "CA", 11, 3);                 // id 2
    const int16_t escort = shipType(4, "DD", 6, 0);                   // id 3
    const int16_t diver = attackType(1, 12, 5);                       // type 5
    const int16_t torpedo = attackType(2, 7, 25);                     // type 6
    strikeGroup(1, {{diver, 2}, {ace, 1}, {torpedo, 1}, {scout, 1}, {diver, 1}});
    fleet(0, {{carrier, 0}, {cruiser, 5}, {escort, 20}});
    // Eight fighters aboard the carrier, on deck.
    units.placeSquadron(0, 1, ace, 8, carrier);
    units.placeGroup(0, 0, kKindFleet, 1, {1});

    // Draws from seed 1: 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464,
    // 5705, 28145, 23281, 16827, 9961, 491, 2995, 11942, 4827, 5436, 32391.
    // The fleet's anti-aircraft total is 3 + 11 + 6 = 20; pilot skill 80 makes the divers'
    // defence 5 * 80 / 100 = 4 and attack 12 * 80 / 100 = 9, the torpedo bombers' 20 and 5.
    // Diver 1: carriers below damage 3 are the tier, 41 % 1 = 0: the carrier. Fire 3 + 20 / 10
    //   = 5: 18467 % 5 = 2 against the better of 6334 % 4 = 2 and 26500 % 4 = 0: it survives.
    //   Attack 19169 % 9 = 8 against the better of 15724 % 3 = 1 and 11478 % 3 = 0: a hit of 3,
    //   damage 3. Certain effects: 29358 % 100 wrecks the deck, 26962 % 100 loses aircraft,
    //   24464 % 20 + 1 = 5 of them.
    // Diver 2: the carrier is at 3, so ships of classes 1..3: the cruiser, 5705 % 1 = 0. Fire
    //   11 + 20 * 5 / 100 = 12: 28145 % 12 = 5 against the better of 23281 % 4 = 1 and
    //   16827 % 4 = 3: shot down.
    // The fighter takes no part. Torpedo bomber: the cruiser again (9961 % 1). Fire 12:
    //   491 % 12 = 11 against the better of 2995 % 20 = 15 and 11942 % 20 = 2: it survives.
    //   Attack 4827 % 5 = 2 against the better of 5436 % 3 = 0 and 32391 % 3 = 0: a hit of 2.
    // The reconnaissance aircraft gets no target and ends the attack before the last diver.
    const uint32_t start = seedRandom(1);
    resolveAirVsFleet(context(&log), {0, kKindFleet, 0}, {1, kKindAirGroup, 0});
    EXPECT_EQ(drawsSince(start), 21);

    EXPECT_EQ(loggedLines(folder), (std::vector<std::string>{
                                       "★航空隊 VS 艦隊の戦闘",
                                       "航空隊陣営番号=1：航空隊番号=  0, 航空隊名：Group",
                                       "艦隊陣営番号　=0：艦隊番号　=  0, 艦隊名：Fleet",
                                       "-- 対空戦闘 --",
                                       "(  0)艦艇番号=1, 艦艇名：CV, 艦艇の対空攻撃力=3",
                                       "(  0)対空攻撃力補正値=5",
                                       "(  0)航空機機種番号=  5, パイロット練度=80, 対艦防御力=4",
                                       "(  0)対空攻撃力(乱数)=2, 対艦防御力(乱数)=2",
                                       "-- 対艦攻撃 --",
                                       "(  0)対艦攻撃力(乱数)=9(8), 対空防御力(乱数)=3(1)",
                                       "(  0)艦艇のダメージレベル=3",
                                       "-- 対空戦闘 --",
                                       "(  1)艦艇番号=2, 艦艇名：CA, 艦艇の対空攻撃力=11",
                                       "(  1)対空攻撃力補正値=12",
                                       "(  1)航空機機種番号=  5, パイロット練度=80, 対艦防御力=4",
                                       "(  1)対空攻撃力(乱数)=5, 対艦防御力(乱数)=3",
                                       "-- 対空戦闘 --",
                                       "(  2)艦艇番号=2, 艦艇名：CA, 艦艇の対空攻撃力=11",
                                       "(  2)対空攻撃力補正値=12",
                                       "(  2)航空機機種番号=  6, パイロット練度=80, 対艦防御力=20",
                                       "(  2)対空攻撃力(乱数)=11, 対艦防御力(乱数)=15",
                                       "-- 対艦攻撃 --",
                                       "(  2)対艦攻撃力(乱数)=5(2), 対空防御力(乱数)=3(0)",
                                       "(  2)艦艇のダメージレベル=2",
                                   }));
    const Fleet& target = fleets[0][0];
    EXPECT_EQ(target.shipDamage[0], 3);
    EXPECT_EQ(target.shipDamage[1], 2);
    EXPECT_EQ(target.shipDamage[2], 0);
    EXPECT_EQ(target.shipFlags[0], kCannotLaunch | kCannotRecover);
    EXPECT_EQ(target.shipFlags[1], 0);
    EXPECT_EQ(count(0, 1), 8 - 5);
    EXPECT_EQ(count(1, 1), 1);  // the second diver fell
    for (int squadron = 2; squadron <= 5; ++squadron) EXPECT_EQ(count(1, squadron), 1) << squadron;
    ASSERT_EQ(events.reportQueue.size(), 2u);
    EXPECT_EQ(plat::cp932ToUtf8(plat::fieldText(events.reportQueue[0].body.text[1], kMessageLineSize)),
              "発着艦不能のダメージを受けました。");
    EXPECT_EQ(plat::cp932ToUtf8(plat::fieldText(events.reportQueue[1].body.text[1], kMessageLineSize)),
              "搭載機にも損害が発生しました。");
}

TEST(AirStrikeTarget, CarriersThenClassesOneToThreeThenAnyShipAfloat) {
    testing_support::UnitTables units;
    const int attacker = units.addAircraftType(3);
    const int fighter = units.addAircraftType(kAircraftFighter);
    const int scout = units.addAircraftType(kAircraftReconnaissance);
    const auto ship = [](int16_t shipClass, int16_t damage) {
        return ShipCombatant{0, 1, shipClass, 0, damage, 0, 0, 0};
    };
    struct Case {
        const char* what;
        int type;
        std::vector<ShipCombatant> ships;
        std::vector<int> tier;
    };
    for (const Case& c : std::vector<Case>{
             {"carriers below damage 3", attacker, {ship(2, 0), ship(0, 2), ship(0, 3), ship(0, 0)}, {1, 3}},
             {"then classes 1 to 3 below 3",
              attacker,
              {ship(0, 3), ship(1, 2), ship(4, 0), ship(3, 0), ship(2, 3)},
              {1, 3}},
             {"then any ship afloat", attacker, {ship(0, 3), ship(2, 3), ship(4, 3), ship(5, 4)}, {0, 1, 2}},
             {"nothing afloat", attacker, {ship(0, 4), ship(1, 4)}, {}},
             {"a fighter", fighter, {ship(0, 0)}, {}},
             {"a reconnaissance aircraft", scout, {ship(0, 0)}, {}},
         }) {
        SCOPED_TRACE(c.what);
        testing_support::expectTierPick(c.tier,
                                        [&] { return pickAirStrikeTarget(units.master(), {1, 1, 1, c.type}, c.ships); });
    }
}

TEST_F(AirStrikes, AntiAircraftFireBySharePositionNightAndWeather) {
    const int16_t carrier = shipType(kShipClassCarrier, "CV", 10, 0);
    const int16_t escort = shipType(4, "DD", 90, 0);  // the fleet's total is 100
    const int16_t diver = attackType(1, 0, 0);
    struct Case {
        int16_t position;
        int hour, weather;
        int fire;
    };
    for (const Case& c : {Case{2, 12, 0, 10 + 10}, Case{3, 12, 0, 20}, Case{4, 12, 0, 10 + 5}, Case{15, 12, 0, 15},
                          Case{16, 12, 0, 10}, Case{20, 12, 0, 10}, Case{kNoFormationPosition, 12, 0, 10},
                          Case{2, 22, 0, 16}, Case{2, 5, 0, 16}, Case{2, 12, 3, 18}, Case{2, 12, 4, 16},
                          Case{2, 22, 4, 12}}) {
        TempFolder folder(TempFolder::Content::Empty);
        DebugLog log = openLog();
        resetState();
        gameTime.hour = static_cast<int16_t>(c.hour);
        weatherIndex = c.weather;
        strikeGroup(0, {{diver, 1}});
        fleet(1, {{escort, 30}, {carrier, c.position}});
        resolveAirVsFleet(context(&log), {0, kKindAirGroup, 0}, {1, kKindFleet, 0});
        SCOPED_TRACE(testing::Message() << "position " << c.position << ", " << c.hour << " h, weather " << c.weather);
        const std::vector<std::string> lines = loggedLines(folder);
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ(lines[4], "(  0)艦艇番号=1, 艦艇名：CV, 艦艇の対空攻撃力=10");
        EXPECT_EQ(lines[5], "(  0)対空攻撃力補正値=" + std::to_string(c.fire));
    }
}

TEST_F(AirStrikes, AReconnaissanceAircraftFirstEndsAStrikeOnAFleetButNotOnABase) {
    units.aircraft[scout].attack[kVersusBases] = 30000;
    units.aircraft[bomber].attack[kVersusShips] = 30000;
    units.aircraft[bomber].attack[kVersusBases] = 30000;
    const int16_t carrier = shipType(kShipClassCarrier, "CV", 0, 0);
    strikeGroup(0, {{scout, 1}, {bomber, 2}});
    fleet(1, {{carrier, 0}});
    uint32_t start = seedRandom(1);
    resolveAirVsFleet(context(), {0, kKindAirGroup, 0}, {1, kKindFleet, 0});
    EXPECT_EQ(drawsSince(start), 0);
    EXPECT_EQ(fleets[1][0].shipDamage[0], 0);

    // On a base every aircraft runs: the scout's attack (41) and its runway and aircraft rolls
    // (damage 3), then one attack per bomber, the first destroying the base.
    units.placeBase(1, 0, 0, 0);
    start = seedRandom(1);
    resolveAirVsBase(context(), {0, kKindAirGroup, 0}, {1, kKindBase, 0});
    EXPECT_EQ(drawsSince(start), 1 + 3 + 1 + 1);
    EXPECT_EQ(bases[1][0].damage, 4);
}

TEST_F(AirStrikes, AFleetWithNoShipAfloatIsStillStruckAndNothingHappens) {
    units.aircraft[bomber].attack[kVersusShips] = 30000;
    const int16_t carrier = shipType(kShipClassCarrier, "CV", 50, 0);
    strikeGroup(1, {{bomber, 3}});
    fleet(0, {{carrier, 0}}).shipDamage[0] = kShipSunk;
    const uint32_t start = seedRandom(1);
    resolveAirVsFleet(context(), {0, kKindFleet, 0}, {1, kKindAirGroup, 0});
    EXPECT_EQ(drawsSince(start), 0);
    EXPECT_EQ(count(1, 1), 3);
    EXPECT_EQ(fleets[0][0].shipDamage[0], kShipSunk);
}

TEST_F(AirStrikes, ABaseStrikeRunsEveryAircraftAndADestroyedBaseDrawsNoMore) {
    // Seed 1 draws 41, 18467, 6334, 26500, 19169. The base neither fires (attack 0) nor
    // defends (0), and the aircraft have no defence against bases, so no fire or defence roll is
    // drawn; the other entries are large, so that reading one draws more and hits or falls.
    // Reconnaissance aircraft: attack 41 % 30000 against 0, a hit of 3, damage 3; certain
    // effects: 18467 and 6334 % 100 wreck the runway and lose aircraft, 26500 % 20 + 1 = 1.
    // Bomber: 19169 % 30000 against 0, damage 4: destroyed, with no further draw.
    for (int type : {scout, bomber}) {
        units.aircraft[type].attack[kVersusBases] = 30000;
        units.aircraft[type].defence[kVersusAircraft] = units.aircraft[type].defence[kVersusShips] = 30000;
    }
    strikeGroup(0, {{scout, 1}, {bomber, 1}});
    auto placeBase = [&] {
        Base& base = units.placeBase(1, 4, 0, 0);
        base.attack[1] = base.defence[1] = 30000;
    };
    placeBase();
    units.placeSquadron(1, 7, bomber, 3);
    units.placeGroup(1, 9, kKindBase, 5, {7});

    uint32_t start = seedRandom(1);
    resolveAirVsBase(context(), {0, kKindAirGroup, 0}, {1, kKindBase, 4});
    EXPECT_EQ(drawsSince(start), 5);
    EXPECT_EQ(bases[1][4].damage, 4);
    EXPECT_EQ(bases[1][4].flags, 0);
    EXPECT_EQ(count(1, 7), 0);
    EXPECT_EQ(airGroups[1][9].active, 0);
    EXPECT_EQ(count(0, 1), 1);
    EXPECT_EQ(count(0, 2), 1);

    // Only the first run, to see the loss of 1 before the base falls.
    strikeGroup(0, {{scout, 1}});
    placeBase();
    units.placeSquadron(1, 7, bomber, 3);
    units.placeGroup(1, 9, kKindBase, 5, {7});
    start = seedRandom(1);
    resolveAirVsBase(context(), {0, kKindAirGroup, 0}, {1, kKindBase, 4});
    EXPECT_EQ(drawsSince(start), 4);
    EXPECT_EQ(bases[1][4].damage, 3);
    EXPECT_EQ(bases[1][4].flags, kCannotLaunch | kCannotRecover);
    EXPECT_EQ(count(1, 7), 2);
}

// A base of defence 5 that does not fire, against bombers of attack 1: each run draws its attack
// roll (always 0) and one roll of the base's defence, and none hits.
TEST_F(AirStrikes, EachRunOnABaseMeetsOneRollOfItsDefence) {
    units.aircraft[bomber].attack[kVersusBases] = 1;
    strikeGroup(0, {{bomber, 3}});
    units.placeBase(1, 0, 0, 0).defence[0] = 5;
    const uint32_t start = seedRandom(1);
    resolveAirVsBase(context(), {0, kKindAirGroup, 0}, {1, kKindBase, 0});
    EXPECT_EQ(drawsSince(start), 3 * 2);
    EXPECT_EQ(bases[1][0].damage, 0);
    EXPECT_EQ(count(0, 1), 3);
}

TEST_F(AirStrikes, TheBasesFireFallsAtNightAndInWeatherThreeAndFour) {
    // Fire 10 against an aircraft without defence: it falls unless the fire roll is 0. Each
    // case is run on a draw that only a fire value of `fire` among 6 to 10 rolls to 0, and on
    // one that it does not.
    struct Case {
        int hour, weather;
        int fire;
    } const cases[] = {{12, 0, 10}, {22, 0, 8}, {12, 3, 9}, {12, 4, 8}, {22, 3, 7}, {2, 4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << " h, weather " << c.weather);
        for (const bool survives : {true, false}) {
            resetState();
            gameTime.hour = static_cast<int16_t>(c.hour);
            weatherIndex = c.weather;
            strikeGroup(1, {{bomber, 1}});
            units.placeBase(0, 0, 0, 0).attack[0] = 10;
            uint32_t state = 1;
            for (;; ++state) {
                seedRandom(state);
                const int r = testing_support::peekDraws(1)[0];
                bool onlyThisFire = r % c.fire == 0;
                for (int other = 6; other <= 10; ++other)
                    if (other != c.fire && r % other == 0) onlyThisFire = false;
                if (onlyThisFire == survives && (survives || r % c.fire != 0)) break;
            }
            seedRandom(state);
            resolveAirVsBase(context(), {0, kKindBase, 0}, {1, kKindAirGroup, 0});
            EXPECT_EQ(count(1, 1), survives ? 1 : 0);
        }
    }
}

TEST_F(AirStrikes, TheBasesFireShootsDownAndTheLossesReachTheSquadrons) {
    // Base fire 30000, aircraft defence 0: each aircraft falls unless the fire roll is 0.
    units.aircraft[bomber].attack[kVersusBases] = 30000;
    strikeGroup(1, {{bomber, 2}});
    units.placeBase(0, 0, 0, 0).attack[0] = 30000;
    const uint32_t start = seedRandom(1);
    resolveAirVsBase(context(), {0, kKindBase, 0}, {1, kKindAirGroup, 0});
    EXPECT_EQ(drawsSince(start), 2);  // one fire roll each
    EXPECT_EQ(count(1, 1), 0);
    EXPECT_EQ(bases[0][0].damage, 0);
}

}  // namespace
