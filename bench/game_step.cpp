// One game step over full tables: both sides with 20 fleets of 52 ships under way, 256 airborne
// air groups of 15 squadrons and 100 damaged bases, with every part wired as the map runs it
// (search, contacts, the computer side, the stage-end checks). Units are put back on their
// routes every few hundred steps, outside the timing, so they never arrive, run dry or grow long
// trails. "frame_share" is a step's time over a 33 ms frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "campaign/campaign_map_scene.h"
#include "campaign/game_step.h"
#include "campaign/scenario_events.h"
#include "state/game_state.h"

namespace {

// Warship table size: entry 0 keeps its default values, and every ship id is drawn from 1 to 59 by
// the modulo on kShipTypes - 1.
constexpr int kShipTypes = 60;
// Aircraft table size: squadron aircraft types likewise fall in 1 to 29, never 0.
constexpr int kAircraftTypes = 30;
// On every 400th iteration the units are put back before that step runs.
constexpr int kStepsBetweenRefills = 400;

// Owns the master tables that master() hands to the step, and resets the global unit tables, time
// and scenario record that the step reads and changes.
struct FullTables {
    RateTable rates{};
    std::vector<WarshipSpec> warships = std::vector<WarshipSpec>(kShipTypes);
    std::vector<AircraftSpec> aircraft = std::vector<AircraftSpec>(kAircraftTypes);

    // The loops start at 1 so the zero entries stay value-initialised, and refill() runs last,
    // after the tables and scenario record are set.
    FullTables() {
        for (int i = 1; i < kShipTypes; ++i) {
            // The modulo binds before the multiply: i = 1 gives 132, i = 14 gives 288, i = 15
            // wraps back to 120.
            warships[i].speed[1] = static_cast<int16_t>(120 + i % 15 * 12);
            warships[i].repairRating = static_cast<int16_t>(i % 8);
        }
        for (int i = 1; i < kAircraftTypes; ++i) {
            // Speeds run from 600 to 816 in steps of 24, and fuel use from 5 to 13.
            aircraft[i].speed[1] = static_cast<int16_t>(600 + i % 10 * 24);
            aircraft[i].fuelUse = static_cast<int16_t>(5 + i % 9);
            aircraft[i].maintenanceMinutes = 30;
        }
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 5; ++column) scenarioRecord.weatherTable[row][column] = 20;
        scenarioRecord.dawnHour = 5;
        scenarioRecord.duskHour = 19;
        refill();
    }

    // Built on each call from the members, so both uses in runSteps see the same rates, warships
    // and aircraft.
    MasterTables master() const { return {rates, warships, aircraft}; }

    // Static because it writes only globals; runSteps calls it with the timer paused.
    static void refill() {
        // The clock and elapsed minutes restart with the units, so every block of 400 steps starts
        // from the same moment.
        gameTime = {1942, 6, 4, 4, 0, 0};
        campaignProgress.elapsedMinutes = 0;
        for (int side = 0; side < kSideCount; ++side) {
            for (int f = 0; f < kFleetsPerSide; ++f) {
                Fleet& fleet = fleets[side][f];
                fleet = {};
                fleet.active = 1;
                fleet.side = static_cast<int16_t>(side);
                for (int s = 0; s < kShipSlots; ++s) {
                    // Ids cycle through 1 to 59 across all fleets, e.g. fleet 0 slot 0 gets 1.
                    fleet.shipIds[s] = static_cast<int16_t>(1 + (f * kShipSlots + s) % (kShipTypes - 1));
                    fleet.shipDamage[s] = static_cast<int16_t>(s % 4);
                    fleet.shipFlags[s] = static_cast<int16_t>(s % 3);
                }
                // Fleets start 50 apart in x; side 0 lies at y 1000 and side 1 at y 3000, so the
                // two sides stay 2000 apart.
                fleet.position = {1000 + f * 50, 1000 + side * 2000, 8};
                // The fixed-point copy is the position times 100, e.g. 1000 becomes 100000, kept
                // in step with position.
                fleet.fixedX = fleet.position.x * 100;
                fleet.fixedY = fleet.position.y * 100;
                fleet.route[0].point = fleet.position;
                fleet.route[1].point = {9000, 1000 + side * 2000 + f * 10, 0};
                fleet.routeLength = 2;
                fleet.engageCooldown = 30;
                // Clearing the trail keeps its length bounded between refills.
                fleetTrails[side][f].clear();
            }
            for (int q = 0; q < kSquadronsPerSide; ++q) {
                AirSquadron& squadron = airSquadrons[side][q];
                squadron = {};
                squadron.active = 1;
                squadron.aircraftType = static_cast<int16_t>(1 + q % (kAircraftTypes - 1));
                squadron.count = 12;
                squadron.fuel = 30000;
                squadron.currentHomeKind = -1;
            }
            for (int g = 0; g < kAirGroupsPerSide; ++g) {
                AirGroup& group = airGroups[side][g];
                group = {};
                group.active = 1;
                group.side = static_cast<int16_t>(side);
                group.homeKind = kKindBase;
                group.homeNumber = 1;
                for (int slot = 0; slot < kSquadronSlots; ++slot)
                    group.squadrons[slot] = static_cast<int16_t>(1 + (g * kSquadronSlots + slot) % (kSquadronsPerSide - 1));
                group.status = 6;
                group.mission = 0;
                group.target = {-1, -1, -1};
                group.fuel = 30000;
                group.currentHomeKind = -1;
                // Groups sit on a grid 16 wide and 20 apart, e.g. group 17 at (1020, 1520).
                group.position = {1000 + g % 16 * 20, 1500 + g / 16 * 20, 8};
                group.fixedX = group.position.x * 100;
                group.fixedY = group.position.y * 100;
                group.route[0].point = group.position;
                group.route[1].point = {9500, group.position.y, 0};
                group.routeLength = 2;
                group.engageCooldown = 20;
                airGroupTrails[side][g].clear();
            }
            for (int b = 0; b < kBasesPerSide; ++b) {
                Base& base = bases[side][b];
                base = {};
                base.active = 1;
                base.x = 1000 + b * 10;
                base.y = 1200;
                // Damage is 1 to 3, never 0, so every base counts as damaged.
                base.damage = static_cast<int16_t>(1 + b % 3);
                base.flags = static_cast<int16_t>(b % 3);
                base.repairRating = 6;
            }
        }
    }
};

constexpr double kFrameSeconds = 0.033;

template <bool kOnTheHour>
void runSteps(benchmark::State& state) {
    FullTables tables;
    ScenarioEvents events(tables.master());
    const GameStepContext context{tables.master(), &events, nullptr, nullptr, [] {}};
    ContactList contacts;
    int32_t clearLevel = 0;
    // contacts and clearLevel are declared before the hooks and live through the whole loop.
    const GameStepHooks hooks = playGameStepHooks(contacts, clearLevel);
    int steps = 0;
    for (auto _ : state) {
        if (++steps % kStepsBetweenRefills == 0) {
            state.PauseTiming();
            FullTables::refill();
            // Event queues are emptied with the units so events queued before a refill do not act
            // on the reset tables.
            events.clearQueues();
            state.ResumeTiming();
        }
        // On the hour the step also rolls the weather and every damaged ship and base.
        if (kOnTheHour) campaignProgress.elapsedMinutes = 55;
        runGameStep(context, hooks);
    }
    // kIsRate divides by the elapsed seconds and kInvert flips it, giving seconds per 33 ms of
    // steps: 1 ms a step reads 0.0303.
    state.counters["frame_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GameStep(benchmark::State& state) { runSteps<false>(state); }
BENCHMARK(BM_GameStep)->Unit(benchmark::kMicrosecond);

void BM_GameStepOnTheHour(benchmark::State& state) { runSteps<true>(state); }
BENCHMARK(BM_GameStepOnTheHour)->Unit(benchmark::kMicrosecond);

}  // namespace
