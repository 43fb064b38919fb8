#include "battle/surface_combat.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "battle_fixture.h"
#include "app/debug_log.h"
#include "platform/sjis.h"
#include "support/temp_folder.h"

namespace {

using testing_support::BattleFixture;
using testing_support::drawsSince;
using testing_support::seedRandom;

struct RecordingEffects : HitEffects {
    struct CarrierHit {
        int slot, shipId, increment;
        UnitRef fleet;
        int16_t damage;
    };
    struct BaseHit {
        int side, base, increment;
        int16_t damage;
    };
    std::vector<CarrierHit> carrierHits;
    std::vector<BaseHit> baseHits;

    ShipCombatant carrierHit(ShipCombatant ship, int increment, UnitRef fleet, int shipId) override {
        carrierHits.push_back({ship.slot, shipId, increment, fleet, ship.damage});
        ship.flags |= kCannotLaunch;  // shows that the returned record is kept
        return ship;
    }
    void baseHit(int side, int baseIndex, int increment) override {
        baseHits.push_back({side, baseIndex, increment, bases[side][baseIndex].damage});
    }
};

class SurfaceCombat : public BattleFixture {
protected:
    int16_t gun = 0, torpedo = 0, carrier = 0;
    RecordingEffects effects;
    const UnitRef a{0, kKindFleet, 0};
    const UnitRef b{1, kKindFleet, 0};

    void SetUp() override {
        BattleFixture::SetUp();
        // Ships that hit whatever they fire at (unless their roll is 0) and have no defence.
        gun = static_cast<int16_t>(units.addShipType(2));
        units.warships[gun].surfaceRole = 1;
        torpedo = static_cast<int16_t>(units.addShipType(5));
        units.warships[torpedo].surfaceRole = 2;
        for (int16_t type : {gun, torpedo}) {
            units.warships[type].attack[kVersusShips] = 30000;
            units.warships[type].attack[kVersusBases] = 30000;
        }
        carrier = static_cast<int16_t>(units.addShipType(kShipClassCarrier));
    }
    CombatContext context() { return {master(), nullptr, &effects}; }
    // Formation positions in slot order.
    Fleet& fleet(int side, std::initializer_list<int16_t> ships) {
        Fleet& record = units.placeFleet(side, 0, ships);
        for (size_t slot = 0; slot < ships.size(); ++slot) record.formation[slot] = static_cast<int16_t>(slot + 1);
        return record;
    }
    int battleDraws() {
        const uint32_t start = seedRandom(31);
        resolveFleetVsFleet(context(), a, b);
        return drawsSince(start);
    }
    // The debug log of a whole battle from the charge's head on; empty without that head.
    std::string chargeLog() {
        testing_support::TempFolder folder(testing_support::TempFolder::Content::Empty);
        DebugLog log(true, [] { return plat::LocalTime{2026, 1, 1, 0, 0, 0, 0}; });
        resolveFleetVsFleet({master(), &log}, a, b);
        const std::string text = plat::cp932ToUtf8(folder.readFile("★debugLog.txt"));
        const size_t charge = text.find("-- 雷撃艦突撃処理 --");
        return charge == std::string::npos ? std::string() : text.substr(charge);
    }
};

ShipCombatant at(int16_t position, int16_t damage) { return {0, 1, 2, 1, damage, 0, 0, position}; }

TEST(GunfireTarget, TakesTheScreenThenTheCoreThenAnyShipAfloat) {
    struct Case {
        const char* what;
        std::vector<ShipCombatant> ships;
        std::vector<int> tier;
    };
    for (const Case& c : std::vector<Case>{
             {"screen below damage 3", {at(0, 0), at(4, 3), at(52, 2), at(5, 0)}, {2, 3}},
             {"core afloat", {at(0, 3), at(4, 3), at(3, 0), at(6, 4)}, {0, 2}},
             {"damaged screen last", {at(0, 4), at(4, 3), at(7, 4)}, {1}},
             {"all sunk", {at(0, 4), at(9, 4)}, {}},
             {"no ships", {}, {}},
         }) {
        SCOPED_TRACE(c.what);
        testing_support::expectTierPick(c.tier, [&] { return pickGunfireTarget(c.ships); });
    }
}

TEST_F(SurfaceCombat, OnlyTheGunfireSideFiresAndCarrierHitsTakeTheirEffects) {
    // Small values against ships and a defence in entry 1 only, so that the increments differ
    // and another entry read hits always or never.
    units.warships[gun].attack[kVersusShips] = 6;
    units.warships[carrier].defence[kVersusAircraft] = 30000;
    units.warships[carrier].defence[kVersusShips] = 4;
    units.warships[carrier].defence[kVersusBases] = 30000;
    fleet(0, {carrier, carrier});
    fleet(1, {gun, gun, gun});
    fleets[1][0].shipDamage[2] = 3;  // out of action
    // Seed 4 draws 51, 17945, 27159, 386, 17345, 27504: B's first gun picks the second carrier
    // and rolls 5 against 3, a hit by 2; its second picks the first and rolls 5 against 0, by 3.
    const uint32_t start = seedRandom(4);
    resolveFleetVsFleet(context(), a, b);
    EXPECT_EQ(drawsSince(start), 2 * 3);
    // Fleet side, kind and index, ship id, slot, increment, damage after the hit.
    using Hit = std::tuple<int, int, int, int, int, int, int>;
    std::vector<Hit> hits;
    for (const auto& h : effects.carrierHits)
        hits.emplace_back(h.fleet.side, h.fleet.kind, h.fleet.index, h.shipId, h.slot, h.increment, h.damage);
    EXPECT_EQ(hits, (std::vector<Hit>{{0, kKindFleet, 0, carrier, 1, 2, 2}, {0, kKindFleet, 0, carrier, 0, 3, 3}}));
    EXPECT_EQ(fleets[0][0].shipDamage[0], 3);
    EXPECT_EQ(fleets[0][0].shipDamage[1], 2);
    EXPECT_EQ(fleets[0][0].shipFlags[0], kCannotLaunch);  // the records the hit effects returned
    EXPECT_EQ(fleets[0][0].shipFlags[1], kCannotLaunch);
    EXPECT_EQ(fleets[1][0].shipDamage[0], 0);
    EXPECT_EQ(fleets[1][0].shipDamage[2], 3);
}

TEST_F(SurfaceCombat, ShipsHitInAStageStillFireInItAndStagesAreWrittenBack) {
    // A's gun wrecks B's torpedo ship, its only screen ship; B's gun then wrecks A's gun. The
    // torpedo ship, wrecked in the gunfire stage, neither fires torpedoes nor charges.
    fleet(0, {gun});
    fleet(1, {gun, torpedo});
    fleets[1][0].formation[1] = 0;
    fleets[1][0].formation[4] = 2;
    EXPECT_EQ(battleDraws(), 2 + 2);
    EXPECT_EQ(fleets[0][0].shipDamage[0], 3);
    EXPECT_EQ(fleets[1][0].shipDamage[0], 0);
    EXPECT_EQ(fleets[1][0].shipDamage[1], 3);
}

// Gun ships whose values differ by index, so that a value read from the wrong entry shows.
struct Duel : SurfaceCombat {
    int16_t gunA = 0, gunB = 0;
    void SetUp() override {
        SurfaceCombat::SetUp();
        gunA = gunType("砲艦甲", {7, 500, 9}, {3, 60, 5});
        gunB = gunType("砲艦乙", {8, 300, 11}, {2, 40, 6});
        fleet(0, {gunA});
        fleet(1, {gunB});
        std::strcpy(fleets[0][0].name, "Alpha");
        std::strcpy(fleets[1][0].name, "Bravo");
    }
    int16_t gunType(const char* name, std::array<int16_t, 3> attack, std::array<int16_t, 3> defence) {
        const auto type = static_cast<int16_t>(units.addShipType(2));
        WarshipSpec& warship = units.warships[type];
        warship.surfaceRole = 1;
        plat::copyToField(warship.name, sizeof warship.name, plat::utf8ToCp932(name));
        for (int k = 0; k < 3; ++k) warship.attack[k] = attack[static_cast<size_t>(k)], warship.defence[k] = defence[static_cast<size_t>(k)];
        return type;
    }
};

TEST_F(Duel, AShipHitEarlierInTheStageStillFiresAndEveryShotIsLogged) {
    testing_support::TempFolder folder(testing_support::TempFolder::Content::Empty);
    DebugLog log(true, [] { return plat::LocalTime{2026, 1, 1, 0, 0, 0, 0}; });
    // Seed 1 draws 41, 18467, 6334, 26500, 19169, 15724: A's gun rolls 467 against 14 and puts
    // B's out of action; B's rolls 269 against 4 and does the same to A's.
    const uint32_t start = seedRandom(1);
    resolveFleetVsFleet({master(), &log, &effects}, a, b);
    EXPECT_EQ(drawsSince(start), 6);

    // Out of action first, B's gun still fires its shot of the stage.
    EXPECT_EQ(fleets[1][0].shipDamage[0], 3);
    EXPECT_EQ(fleets[0][0].shipDamage[0], 3);

    auto id = [](int v) { char b[8]; std::snprintf(b, sizeof b, "%3d", v); return std::string(b); };
    const std::vector<std::string> expected = {
        "★艦隊 VS 艦隊の戦闘",
        "日本側陣営　：艦隊番号=  0, 艦隊名：Alpha",
        "連合国側陣営：艦隊番号=  0, 艦隊名：Bravo",
        "-- 砲撃処理 --",
        "攻撃側：陣営=0, 艦艇番号=" + id(gunA) + ", 艦艇名：砲艦甲",
        "補正済対艦攻撃力(乱数値)=500(467)",
        "防御側：陣営=1, 艦艇番号=" + id(gunB) + ", 艦艇名：砲艦乙",
        "補正済対艦防御力(乱数値)=40(14)",
        "艦艇のダメージレベル=3",
        "攻撃側：陣営=1, 艦艇番号=" + id(gunB) + ", 艦艇名：砲艦乙",
        "補正済対艦攻撃力(乱数値)=300(269)",
        "防御側：陣営=0, 艦艇番号=" + id(gunA) + ", 艦艇名：砲艦甲",
        "補正済対艦防御力(乱数値)=60(4)",
        "艦艇のダメージレベル=3",
        "-- 雷撃処理 --",
        "-- 雷撃艦突撃処理 --",
    };
    std::string want;
    for (const std::string& line : expected) want += "2026/01/01 00:00:00 " + line + "\r\n";
    EXPECT_EQ(plat::cp932ToUtf8(folder.readFile("★debugLog.txt")), want);
}

TEST_F(Duel, BombardmentFiresTheAttackAgainstBasesAtTheBasesSecondDefence) {
    // Only entry 2 of the ships' attack and entry 1 of the base's defence are live: any other
    // entry read makes the fire hit always or never.
    for (int16_t type : {gunA, gunB}) {
        units.warships[type].attack[kVersusAircraft] = 0;
        units.warships[type].attack[kVersusShips] = 0;
        units.warships[type].attack[kVersusBases] = 1000;
    }
    units.placeFleet(0, 3, {gunA, gunB, gunA, gunB});
    Base& base = units.placeBase(1, 2, 0, 0);
    base.defence[0] = 30000;
    base.defence[1] = 2;
    base.defence[2] = 30000;
    // Seed 77 draws 290, 16146, 20523, 20304, 16645, 19243, 18648, 3493: the attacks 290, 523,
    // 645 and 648 against the defence rolls 0, 0, 1 and 1 all hit, the first two by 3 each,
    // so the base is destroyed at the second and the last two hits change nothing more.
    const uint32_t start = seedRandom(77);
    resolveFleetVsBase(context(), UnitRef{0, kKindFleet, 3}, UnitRef{1, kKindBase, 2});
    EXPECT_EQ(drawsSince(start), 8);
    EXPECT_EQ(bases[1][2].damage, 4);
    // Each hit's effects get the hit rule's increment, whatever the cap left of it.
    using Hit = std::tuple<int, int, int, int>;  // side, base, increment, damage after the hit
    std::vector<Hit> hits;
    for (const auto& h : effects.baseHits) hits.emplace_back(h.side, h.base, h.increment, h.damage);
    EXPECT_EQ(hits, (std::vector<Hit>{{1, 2, 3, 3}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}}));
}

TEST_F(Duel, AShipIdPastTheMasterTableIsABlankShip) {
    // Such a ship neither fires nor defends, and its name is empty.
    testing_support::TempFolder folder(testing_support::TempFolder::Content::Empty);
    DebugLog log(true, [] { return plat::LocalTime{2026, 1, 1, 0, 0, 0, 0}; });
    const auto stray = static_cast<int16_t>(units.warships.size() + 40);
    fleets[1][0].shipIds[0] = stray;
    // Seed 3 draws 48, 7196: A's gun rolls 196 against nothing.
    const uint32_t start = seedRandom(3);
    resolveFleetVsFleet({master(), &log, &effects}, a, b);
    EXPECT_EQ(drawsSince(start), 2);  // A's pick and attack roll; B fires nothing
    EXPECT_EQ(fleets[1][0].shipDamage[0], 3);
    const std::string text = plat::cp932ToUtf8(folder.readFile("★debugLog.txt"));
    char line[80];
    std::snprintf(line, sizeof line, "防御側：陣営=1, 艦艇番号=%3d, 艦艇名：\r\n", stray);
    EXPECT_NE(text.find(line), std::string::npos) << text;
    EXPECT_NE(text.find("補正済対艦防御力(乱数値)=0(0)"), std::string::npos);
}

TEST_F(SurfaceCombat, TheChargeNeedsAnEnemyReducedToItsCore) {
    struct Case {
        const char* what;
        int16_t lastPosition;  // formation position of the enemy's second ship
        int draws;
    };
    // Torpedo stage: two ships each pick and roll; charge: each draws a target and rolls. The
    // charging side's own ships all stand in the core, so a set built from them shows.
    for (int charging = 0; charging < 2; ++charging) {
        for (const Case& c : {Case{"enemy core only", 3, 2 * 2 + 2 * 2}, Case{"a screen ship left", 4, 2 * 2},
                              Case{"a ship in no position", kNoFormationPosition, 2 * 2}}) {
            resetState();
            fleet(charging, {torpedo, torpedo});
            Fleet& enemy = fleet(1 - charging, {carrier, carrier});
            enemy.formation[1] = 0;
            if (c.lastPosition < kNoFormationPosition) enemy.formation[c.lastPosition] = 2;
            effects = {};
            SCOPED_TRACE(testing::Message() << c.what << ", side " << charging << " charging");
            EXPECT_EQ(battleDraws(), c.draws);
            EXPECT_EQ(effects.carrierHits.size(), static_cast<size_t>(c.draws / 2));
        }
    }
}

// B's screen ship, already hit, sinks under A's first torpedo and its core ship takes the second,
// so the charge finds B reduced to its core. Attacks of 30000 and 15000 against no defence hit
// every time, the torpedoes by 3: the first charge sinks the core ship and the second picks it
// again and fires once more. The charge's hits reach the fleet.
TEST_F(SurfaceCombat, AShipSunkInTheChargeIsPickedAgainAndTheChargeIsWrittenBack) {
    fleet(0, {torpedo, torpedo});
    Fleet& enemy = fleet(1, {carrier, carrier});
    enemy.formation[1] = 0;
    enemy.formation[4] = 2;
    enemy.shipDamage[1] = 1;
    // Torpedoes: a pick and an attack roll each; charge: a target draw and an attack roll each.
    EXPECT_EQ(battleDraws(), 2 * 2 + 2 * 2);
    std::vector<std::pair<int, int>> hits;  // slot, damage after the hit
    for (const auto& h : effects.carrierHits) hits.emplace_back(h.slot, h.damage);
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{1, 4}, {0, 3}, {0, 4}, {0, 4}}));
    EXPECT_EQ(fleets[1][0].shipDamage[0], 4);
    EXPECT_EQ(fleets[1][0].shipDamage[1], 4);
    EXPECT_EQ(fleets[1][0].shipFlags[0], 0);  // a sunk ship keeps no flags
}

TEST_F(SurfaceCombat, SideZeroChargesFirst) {
    units.warships[torpedo].attack[kVersusShips] = 0;  // nobody is hit, so both sides charge
    fleet(0, {torpedo});
    fleet(1, {torpedo});
    const std::string text = chargeLog();
    const size_t side0 = text.find("攻撃側：陣営=0"), side1 = text.find("攻撃側：陣営=1");
    ASSERT_NE(side0, std::string::npos) << text;
    ASSERT_NE(side1, std::string::npos) << text;
    EXPECT_LT(side0, side1);
}

TEST_F(SurfaceCombat, AChargingShipHalvesItsAttackBeforeNightAndWeather) {
    struct Case {
        int16_t attack;
        int hour, weather;
        std::string value;
    };
    // An attack of 20 charges with 10, which tells weather 3's factor of 8 from one of 9.
    for (const Case& c : {Case{9, 12, 0, "4"}, Case{9, 12, 3, "3"}, Case{9, 22, 0, "3"}, Case{9, 22, 4, "1"},
                          Case{20, 12, 3, "8"}, Case{20, 12, 4, "6"}, Case{20, 18, 0, "8"}, Case{20, 6, 0, "10"}}) {
        resetState();
        units.warships[torpedo].attack[kVersusShips] = c.attack;
        gameTime.hour = static_cast<int16_t>(c.hour);
        weatherIndex = c.weather;
        fleet(0, {torpedo});
        fleet(1, {carrier});
        SCOPED_TRACE(testing::Message() << "attack " << c.attack << ", " << c.hour << " h, weather " << c.weather);
        const std::string text = chargeLog();
        EXPECT_NE(text.find("補正済対艦攻撃力(乱数値)=" + c.value + "("), std::string::npos) << text;
    }
}

TEST_F(SurfaceCombat, BombardedBasesTakeEveryShipsFireAndTheFleetNothing) {
    for (bool baseIsSideZero : {false, true}) {
        resetState();
        effects = {};
        const int fleetSide = baseIsSideZero ? 1 : 0, baseSide = 1 - fleetSide;
        // A carrier with no attack never hits; a ship out of action still fires, a sunk one not.
        Fleet& fleet = units.placeFleet(fleetSide, 3, {carrier, gun, torpedo, gun});
        fleet.shipDamage[1] = 3;
        fleet.shipDamage[3] = 4;
        units.placeBase(baseSide, 2, 0, 0).damage = 2;
        const UnitRef fleetRef{static_cast<int16_t>(fleetSide), kKindFleet, 3};
        const UnitRef baseRef{static_cast<int16_t>(baseSide), kKindBase, 2};
        const uint32_t start = seedRandom(5);
        if (baseIsSideZero)
            resolveFleetVsBase(context(), baseRef, fleetRef);
        else
            resolveFleetVsBase(context(), fleetRef, baseRef);
        SCOPED_TRACE(baseIsSideZero);
        EXPECT_EQ(drawsSince(start), 2);  // the carrier's attack of 0 and the defence of 0 draw nothing
        EXPECT_EQ(bases[baseSide][2].damage, 4);
        ASSERT_EQ(effects.baseHits.size(), 2u);
        EXPECT_EQ(effects.baseHits[0].side, baseSide);
        EXPECT_EQ(effects.baseHits[0].base, 2);
        EXPECT_EQ(effects.baseHits[1].damage, 4);  // a destroyed base still takes hits
        EXPECT_EQ(std::vector<int16_t>(fleet.shipDamage, fleet.shipDamage + 4), (std::vector<int16_t>{0, 3, 0, 4}));
    }
}

}  // namespace
