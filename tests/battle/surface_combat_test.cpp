#include "battle/surface_combat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle_fixture.h"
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
    fleet(0, {carrier, carrier});
    fleet(1, {gun, gun, gun});
    fleets[1][0].shipDamage[2] = 3;  // out of action
    // Each firing ship draws its pick and its attack roll; a defence of 0 draws nothing.
    EXPECT_EQ(battleDraws(), 2 * 2);
    ASSERT_EQ(effects.carrierHits.size(), 2u);
    for (const auto& hit : effects.carrierHits) {
        EXPECT_EQ(hit.fleet.side, 0);
        EXPECT_EQ(hit.fleet.index, 0);
        EXPECT_EQ(hit.shipId, carrier);
        EXPECT_GE(hit.damage, 1);
    }
    int increments[2] = {};
    for (const auto& hit : effects.carrierHits) increments[hit.slot] += hit.increment;
    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(fleets[0][0].shipDamage[slot], std::min(increments[slot], 4));
        if (increments[slot] > 0 && increments[slot] < 4) {
            EXPECT_EQ(fleets[0][0].shipFlags[slot], kCannotLaunch);
        }
    }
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

TEST_F(SurfaceCombat, TheChargeNeedsAnEnemyReducedToItsCore) {
    struct Case {
        const char* what;
        int16_t lastPosition;  // formation position of B's second ship
        int draws;
    };
    // Torpedo stage: two ships each pick and roll; charge: each draws a target and rolls.
    for (const Case& c : {Case{"enemy core only", 3, 2 * 2 + 2 * 2}, Case{"a screen ship left", 4, 2 * 2},
                          Case{"a ship in no position", kNoFormationPosition, 2 * 2}}) {
        resetState();
        fleet(0, {torpedo, torpedo});
        Fleet& enemy = fleet(1, {carrier, carrier});
        enemy.formation[1] = 0;
        if (c.lastPosition < kNoFormationPosition) enemy.formation[c.lastPosition] = 2;
        effects = {};
        SCOPED_TRACE(c.what);
        EXPECT_EQ(battleDraws(), c.draws);
        EXPECT_EQ(effects.carrierHits.size(), static_cast<size_t>(c.draws / 2));
    }
}

TEST_F(SurfaceCombat, AChargingShipHalvesItsAttackBeforeNightAndWeather) {
    units.warships[torpedo].attack[kVersusShips] = 9;
    struct Case {
        int hour, weather;
        std::string value;
    };
    for (const Case& c : {Case{12, 0, "4"}, Case{12, 3, "3"}, Case{22, 0, "3"}, Case{22, 4, "1"}}) {
        testing_support::TempFolder folder(testing_support::TempFolder::Content::Empty);
        DebugLog log(true, [] { return plat::LocalTime{2026, 1, 1, 0, 0, 0, 0}; });
        resetState();
        gameTime.hour = static_cast<int16_t>(c.hour);
        weatherIndex = c.weather;
        fleet(0, {torpedo});
        fleet(1, {carrier});
        resolveFleetVsFleet({master(), &log}, a, b);
        const std::string text = plat::cp932ToUtf8(folder.readFile("★debugLog.txt"));
        const size_t charge = text.find("-- 雷撃艦突撃処理 --");
        ASSERT_NE(charge, std::string::npos);
        SCOPED_TRACE(testing::Message() << c.hour << " h, weather " << c.weather);
        EXPECT_NE(text.find("補正済対艦攻撃力(乱数値)=" + c.value + "(", charge), std::string::npos) << text;
    }
}

TEST_F(SurfaceCombat, BombardedBasesTakeEveryShipsFireAndTheFleetNothing) {
    for (bool baseIsSideZero : {false, true}) {
        resetState();
        effects = {};
        const int fleetSide = baseIsSideZero ? 1 : 0, baseSide = 1 - fleetSide;
        units.placeFleet(fleetSide, 3, {carrier, gun, torpedo});  // a carrier with no attack never hits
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
        for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(fleets[fleetSide][3].shipDamage[slot], 0);
    }
}

}  // namespace
