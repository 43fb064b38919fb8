// Night and bad weather where each kind of combat applies them. A battle fought under a condition
// must come out exactly as the same battle at noon in clear weather with its attack values scaled
// by hand by that condition's factors, and differently from the battle with the values unscaled.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/air_combat.h"
#include "battle/air_strikes.h"
#include "battle/surface_combat.h"
#include "battle_fixture.h"

namespace {

using testing_support::BattleFixture;
using testing_support::drawsSince;
using testing_support::seedRandom;

struct Condition {
    const char* what;
    int hour, weather;
};
// Dawn at 6 and dusk at 18: 18 and 5 are night, 6 and 17 day.
const Condition kConditions[] = {
    {"dusk", 18, 0}, {"before dawn", 5, 0}, {"weather 3", 12, 3}, {"weather 4", 6, 4}, {"night in weather 3", 23, 3},
};

struct Factors {
    int night, weather3, weather4;
};
constexpr Factors kAircraft{8, 9, 8};
constexpr Factors kShips{8, 8, 6};

int scaled(int value, const Condition& c, Factors f) {
    if (c.hour >= 18 || c.hour < 6) value = value * f.night / 10;
    if (c.weather == 3) value = value * f.weather3 / 10;
    if (c.weather == 4) value = value * f.weather4 / 10;
    return value;
}

constexpr int kAttack = 47;  // a value every factor changes
constexpr int16_t kCount = 12;

// Every hit's increment in order, which tells apart battles whose damage ends the same.
struct HitRecord : HitEffects {
    std::vector<int> increments;
    ShipCombatant carrierHit(ShipCombatant ship, int increment, UnitRef, int) override {
        increments.push_back(increment);
        return ship;
    }
    void baseHit(int, int, int increment) override { increments.push_back(increment); }
};

class ConditionFactors : public BattleFixture {
protected:
    int hull = 0, gun = 0, torpedo = 0;
    HitRecord hits;
    CombatContext context() { return {master(), nullptr, &hits}; }

    void SetUp() override {
        BattleFixture::SetUp();
        hull = units.addShipType(2);
        gun = units.addShipType(2);
        units.warships[gun].surfaceRole = 1;
        torpedo = units.addShipType(4);
        units.warships[torpedo].surfaceRole = 2;
        for (int type : {hull, gun, torpedo})
            for (int k = 0; k < 3; ++k) units.warships[type].defence[k] = 30;
        for (int type : {ace, bomber})
            for (int k = 0; k < 3; ++k) units.aircraft[type].defence[k] = 30;
    }

    void setAttack(int aircraftAttack, int shipAttack) {
        for (int type : {ace, bomber})
            for (int k = 0; k < 3; ++k) units.aircraft[type].attack[k] = static_cast<int16_t>(aircraftAttack);
        for (int type : {gun, torpedo})
            for (int k = 0; k < 3; ++k) units.warships[type].attack[k] = static_cast<int16_t>(shipAttack);
    }

    void group(int side, int16_t role, int16_t type) {
        units.placeSquadron(side, 1, type, kCount);
        units.placeGroup(side, 0, kKindBase, 1, {1}).role = role;
    }
    // Ships in no formation place: all screen, so the torpedo ships' charge never runs.
    void fleet(int side, int16_t type, int16_t second) { units.placeFleet(side, 0, {type, second, type, second, type}); }

    // Everything a battle can change, and the draws it made.
    std::vector<int> outcome(uint32_t start) const {
        std::vector<int> out{drawsSince(start)};
        out.insert(out.end(), hits.increments.begin(), hits.increments.end());
        for (int side = 0; side < 2; ++side) {
            out.push_back(airSquadrons[side][1].count);
            for (int slot = 0; slot < 5; ++slot) out.push_back(fleets[side][0].shipDamage[slot]);
            out.push_back(bases[side][0].damage);
        }
        return out;
    }

    std::vector<int> fight(const std::function<void()>& battle, int aircraftAttack, int shipAttack, int hour,
                           int weather) {
        resetState();
        hits = {};
        setAttack(aircraftAttack, shipAttack);
        gameTime.hour = static_cast<int16_t>(hour);
        weatherIndex = static_cast<int16_t>(weather);
        const uint32_t start = seedRandom(1942);
        battle();
        return outcome(start);
    }

    void expectFactorsApplied(const char* what, const std::function<void()>& battle, bool aircraft, bool ships) {
        SCOPED_TRACE(what);
        const std::vector<int> unscaled = fight(battle, kAttack, kAttack, 12, 0);
        for (const Condition& c : kConditions) {
            SCOPED_TRACE(c.what);
            const int a = aircraft ? scaled(kAttack, c, kAircraft) : kAttack;
            const int s = ships ? scaled(kAttack, c, kShips) : kAttack;
            const std::vector<int> byHand = fight(battle, a, s, 12, 0);
            EXPECT_NE(byHand, unscaled) << "the fixture does not tell the factor apart";
            EXPECT_EQ(fight(battle, kAttack, kAttack, c.hour, c.weather), byHand);
        }
    }
};

TEST_F(ConditionFactors, EachKindOfCombatScalesItsAttacks) {
    const UnitRef groupA{0, kKindAirGroup, 0}, groupB{1, kKindAirGroup, 0};
    const UnitRef fleetA{0, kKindFleet, 0}, fleetB{1, kKindFleet, 0};
    const UnitRef baseB{1, kKindBase, 0};
    const auto hullType = static_cast<int16_t>(hull), gunType = static_cast<int16_t>(gun),
               torpedoType = static_cast<int16_t>(torpedo), aceType = static_cast<int16_t>(ace),
               bomberType = static_cast<int16_t>(bomber);
    expectFactorsApplied("dogfight", [&] {
        group(0, 0, aceType);
        group(1, 0, aceType);
        resolveAirVsAir(context(), groupA, groupB);
    }, true, false);
    // The attack aircraft shoot back with their own attack against aircraft.
    expectFactorsApplied("interception", [&] {
        group(0, 0, aceType);
        group(1, 1, bomberType);
        resolveAirVsAir(context(), groupA, groupB);
    }, true, false);
    // Ships and bases without anti-aircraft fire, so only the aircraft's attack is at stake.
    expectFactorsApplied("air attack on a fleet", [&] {
        group(0, 1, bomberType);
        fleet(1, hullType, hullType);
        resolveAirVsFleet(context(), groupA, fleetB);
    }, true, false);
    expectFactorsApplied("air attack on a base", [&] {
        group(1, 1, bomberType);
        units.placeBase(0, 0, 0, 0).defence[0] = 30;
        resolveAirVsBase(context(), UnitRef{0, kKindBase, 0}, groupB);
    }, true, false);
    expectFactorsApplied("gunfire and torpedoes", [&] {
        fleet(0, gunType, torpedoType);
        fleet(1, gunType, torpedoType);
        resolveFleetVsFleet(context(), fleetA, fleetB);
    }, false, true);
    expectFactorsApplied("bombardment", [&] {
        fleet(0, gunType, torpedoType);
        units.placeBase(1, 0, 0, 0).defence[1] = 30;
        resolveFleetVsBase(context(), fleetA, baseB);
    }, false, true);
}

}  // namespace
