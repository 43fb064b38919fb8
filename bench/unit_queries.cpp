// The unit queries over full tables: both sides with 20 fleets of 52 ships and 256 air groups
// of 15 squadrons, as the game step and the panels ask them.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "state/air_group_readiness.h"
#include "state/detection.h"
#include "state/game_state.h"
#include "state/unit_counts.h"
#include "state/unit_queries.h"

namespace {

// Sizes of the two spec tables. Every ship id and aircraft type generated below falls in
// 1..count-1, so entry 0 of either table is never referenced.
constexpr int kShipTypes = 200;
constexpr int kAircraftTypes = 100;

// Holds one synthetic data set. The three spec tables are members. The constructor also fills the
// fleet, squadron, group and base tables, the scenario record and the clock, none of which are
// members, so queries that take only a side and an index see the same data.
struct FullTables {
    RateTable rates{};
    std::vector<WarshipSpec> warships = std::vector<WarshipSpec>(kShipTypes);
    std::vector<AircraftSpec> aircraft = std::vector<AircraftSpec>(kAircraftTypes);

    FullTables() {
        rates.weatherPercent[0] = 90;
        rates.dayPercent = 100;
        rates.nightPercent = 40;
        // Entry 0 stays default. For example, ship type 17 gets class 17%7=3, speed 20+17%15=22,
        // search range 117 and engage range 67.
        for (int i = 1; i < kShipTypes; ++i) {
            WarshipSpec& s = warships[i];
            s.shipClass = static_cast<int16_t>(i % 7);
            s.speed[0] = s.speed[1] = static_cast<int16_t>(20 + i % 15);
            for (int k = 0; k < 3; ++k) s.attack[k] = s.defence[k] = static_cast<int16_t>(i % 50 + k);
            s.searchRange = static_cast<int16_t>(100 + i % 80);
            s.searchPower = static_cast<int16_t>(i % 60);
            s.engageRange = static_cast<int16_t>(50 + i % 30);
        }
        // For example, aircraft type 10 gets category 0, range 570, attack range 330 and speed
        // 160.
        for (int i = 1; i < kAircraftTypes; ++i) {
            AircraftSpec& a = aircraft[i];
            a.category = static_cast<int16_t>(i % 5);
            a.range = static_cast<int16_t>(500 + i * 7);
            a.attackRange = static_cast<int16_t>(300 + i * 3);
            a.speed[0] = a.speed[1] = static_cast<int16_t>(150 + i % 40);
            for (int k = 0; k < 3; ++k) a.attack[k] = a.defence[k] = static_cast<int16_t>(i % 20 + k);
            a.fuelUse = static_cast<int16_t>(i % 9);
            a.searchRange = static_cast<int16_t>(i % 120);
            a.searchPower = static_cast<int16_t>(i % 70);
            a.engageRange = static_cast<int16_t>(40 + i % 25);
        }
        for (int side = 0; side < kSideCount; ++side) {
            for (int f = 0; f < kFleetsPerSide; ++f) {
                Fleet& fleet = fleets[side][f];
                // The fleet is reset to a default-constructed value first, so only the fields set
                // below differ from it.
                fleet = {};
                fleet.active = 1;
                fleet.position = {f * 100, f * 50, 0};
                for (int slot = 0; slot < kShipSlots; ++slot) {
                    // Ids cycle through 1..kShipTypes-1 across every fleet and slot; fleet 0 slot
                    // 0 gets 1, and the modulo wraps back to 1 rather than 0.
                    fleet.shipIds[slot] = static_cast<int16_t>(1 + (f * kShipSlots + slot) % (kShipTypes - 1));
                    fleet.shipDamage[slot] = static_cast<int16_t>(slot % 5);
                }
            }
            // Squadrons must come after fleets, because carrierShipId copies a ship id out of an
            // already filled fleet of the same side.
            for (int q = 0; q < kSquadronsPerSide; ++q) {
                AirSquadron& squadron = airSquadrons[side][q];
                squadron = {};
                squadron.active = 1;
                squadron.side = static_cast<int16_t>(side);
                squadron.aircraftType = static_cast<int16_t>(1 + q % (kAircraftTypes - 1));
                // The count runs 0..11, so squadron 0 and every twelfth one after it start empty.
                squadron.count = squadron.initialCount = static_cast<int16_t>(q % 12);
                squadron.homeKind = kKindFleet;
                squadron.homeNumber = static_cast<int16_t>(1 + q % kFleetsPerSide);
                squadron.carrierShipId = fleets[side][q % kFleetsPerSide].shipIds[q % 8];
                squadron.currentHomeKind = -1;
            }
            for (int g = 0; g < kAirGroupsPerSide; ++g) {
                AirGroup& group = airGroups[side][g];
                group = {};
                group.active = 1;
                group.role = static_cast<int16_t>(g % 4);
                // Status is 0 for every third group and g%10 otherwise. So g=3 and g=6 give 0, g=4
                // gives 4, and g=10 also gives 0 through the modulo.
                group.status = static_cast<int16_t>(g % 3 == 0 ? 0 : g % 10);
                // Even groups are homed on a fleet and odd ones on a base, both with number 1 +
                // g%kFleetsPerSide.
                group.homeKind = g % 2 == 0 ? kKindFleet : kKindBase;
                group.homeNumber = static_cast<int16_t>(1 + g % kFleetsPerSide);
                group.currentHomeKind = -1;
                group.position = {g * 10, g * 20, 0};
                // Each slot names a squadron in 1..kSquadronsPerSide-1, never index 0.
                for (int slot = 0; slot < kSquadronSlots; ++slot)
                    group.squadrons[slot] = static_cast<int16_t>(1 + (g * kSquadronSlots + slot) % (kSquadronsPerSide - 1));
            }
            for (int b = 0; b < kBasesPerSide; ++b) {
                Base& base = bases[side][b];
                base = {};
                base.active = 1;
                base.x = b * 30;
                base.y = b * 40;
                base.searchRange = 200;
                base.searchPower = 50;
                base.damage = static_cast<int16_t>(b % 5);
            }
        }
        // The scenario and clock values are shared too, so every query that reads them sees the
        // same fixed setting in every run.
        scenarioRecord.dawnHour = 5;
        scenarioRecord.duskHour = 19;
        scenarioRecord.pilotSkill[0] = scenarioRecord.pilotSkill[1] = 80;
        gameTime = {1942, 6, 4, 12, 0, 0};
        weatherIndex = 0;
    }
    // Bundles the three member tables into the form taken by every query with an m argument.
    MasterTables master() const { return {rates, warships, aircraft}; }
};

// Builds the data set on the first call only and returns it. Benchmarks call it before timing, so
// the shared unit tables are filled before any query runs.
const FullTables& tables() {
    static const FullTables full;
    return full;
}

void BM_FleetAggregates(benchmark::State& state) {
    const MasterTables m = tables().master();
    // Every result goes into sum, and sum goes to DoNotOptimize, so the compiler cannot drop calls
    // whose values would otherwise go unused.
    for (auto _ : state) {
        int sum = 0;
        for (int side = 0; side < kSideCount; ++side)
            for (int f = 0; f < kFleetsPerSide; ++f) {
                sum += fleetSpeed(m, side, f, 1) + fleetSearchRange(m, side, f) + fleetSearchPower(m, side, f) +
                       fleetEngageRange(m, side, f);
                for (int k = 0; k < 3; ++k) sum += fleetAttackPower(m, side, f, k) + fleetDefencePower(m, side, f, k);
                // Only the entry at kShipClasses is read; that keeps the call alive without adding
                // up the whole array.
                sum += fleetComposition(m, side, f)[kShipClasses];
            }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FleetAggregates);

void BM_AirGroupAggregates(benchmark::State& state) {
    const MasterTables m = tables().master();
    for (auto _ : state) {
        int sum = 0;
        for (int side = 0; side < kSideCount; ++side)
            for (int g = 0; g < kAirGroupsPerSide; ++g) {
                // airGroupMinSquadronFuel takes no master tables and works from the shared state
                // alone.
                sum += airGroupRange(m, side, g) + airGroupSpeed(m, side, g, 1) + airGroupAttackRange(m, side, g) +
                       airGroupSearchRange(m, side, g) + airGroupSearchPower(m, side, g) +
                       airGroupEngageRange(m, side, g) + airGroupMaxFuelUse(m, side, g) +
                       airGroupMinSquadronFuel(side, g) + airGroupRoleClass(m, side, g);
                for (int k = 0; k < 3; ++k)
                    sum += airGroupAttackPower(m, side, g, k) + airGroupDefencePower(m, side, g, k);
                sum += airGroupComposition(m, side, g)[kAircraftCategories];
            }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_AirGroupAggregates);

void BM_AircraftCountsPerFleet(benchmark::State& state) {
    const MasterTables m = tables().master();
    // The argument is the counting mode; the three Arg calls register one run each for
    // kCountAsLoaded, kCountAll and kCountAtHome.
    const int mode = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int sum = 0;
        for (int side = 0; side < kSideCount; ++side)
            for (int f = 0; f < kFleetsPerSide; ++f) sum += countAircraftOnFleet(m, side, f, mode)[kAircraftCategories];
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_AircraftCountsPerFleet)->Arg(kCountAsLoaded)->Arg(kCountAll)->Arg(kCountAtHome);

void BM_ReadyGroupsPerFleet(benchmark::State& state) {
    // This call matters only for its side effect. These queries take no master tables, so the
    // shared unit tables must be filled before the loop starts.
    tables();
    for (auto _ : state) {
        int sum = 0;
        for (int side = 0; side < kSideCount; ++side)
            for (int f = 0; f < kFleetsPerSide; ++f) {
                sum += countReadyAirGroupsOnFleet(side, f, kAnyStrikeRole);
                sum += static_cast<int>(listReadyAirGroupsOnFleet(side, f, kAnyStrikeRole).size());
                sum += countAirGroupsOnFleet(side, f, 1, kCountAll, true);
            }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadyGroupsPerFleet);

void BM_LaunchAndLandingOfEveryGroup(benchmark::State& state) {
    // The same holds here: the launch and landing queries read only shared state, which tables()
    // fills once.
    tables();
    for (auto _ : state) {
        int sum = 0;
        for (int side = 0; side < kSideCount; ++side)
            for (int g = 0; g < kAirGroupsPerSide; ++g)
                sum += airGroupLandingState(side, g) + (canAirGroupLaunch(side, g) ? 1 : 0);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_LaunchAndLandingOfEveryGroup);

// Every fleet and group of one side looking for every fleet of the other, as a game step does.
void BM_SightingSweep(benchmark::State& state) {
    const MasterTables m = tables().master();
    for (auto _ : state) {
        int seen = 0;
        // Side 0 observes and side 1 is the target. Each iteration checks kFleetsPerSide squared
        // fleet pairs, then kAirGroupsPerSide times kFleetsPerSide group pairs.
        for (int16_t f = 0; f < kFleetsPerSide; ++f)
            for (int16_t t = 0; t < kFleetsPerSide; ++t) {
                const UnitRef target{1, kKindFleet, t};
                const UnitRef observer{0, kKindFleet, f};
                // Because && short-circuits, a detection roll runs only for pairs in range, so the
                // number of rolls depends on the positions set in FullTables.
                if (isWithinRange(m, observer, target) && rollDetection(m, observer)) ++seen;
            }
        for (int16_t g = 0; g < kAirGroupsPerSide; ++g)
            for (int16_t t = 0; t < kFleetsPerSide; ++t) {
                const UnitRef observer{0, kKindAirGroup, g};
                if (isWithinRange(m, observer, {1, kKindFleet, t}) && rollDetectionHalf(m, observer)) ++seen;
            }
        benchmark::DoNotOptimize(seen);
    }
}
BENCHMARK(BM_SightingSweep);

}  // namespace
