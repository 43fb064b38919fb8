// Save and load of a full game state: every table patterned, long trails, a full message log
// and a track log with every entry and battle record in use.
#include <benchmark/benchmark.h>

#include "bench_folder.h"
#include "state/game_state.h"
#include "state/record_io.h"
#include "state/save_files.h"

namespace {

void fillFullState() {
    uint32_t state = 1;
    auto fill = [&](std::span<uint8_t> bytes) {
        for (uint8_t& b : bytes) {
            state = state * 1103515245u + 12345u;
            b = static_cast<uint8_t>(state >> 16);
        }
    };
    fill(recordBytes(fleets));
    fill(recordBytes(airGroups));
    fill(recordBytes(airSquadrons));
    fill(recordBytes(bases));
    fill(unitTrackLog.bytes());
    unitTrackLog.data().battleCount = kBattleRecordLimit;
    scenarioRecord.stageNumber = 1;
    eventMessages.assign(200, EventMessage{});
    eventVariables.assign(100, 7);
    eventFlags.assign(100, 1);
    messageLog.assign(kMessageLogLimit, MessageLogEntry{});
    for (auto& side : fleetTrails)
        for (auto& trail : side) trail.assign(2016, RouteNode{});
    for (auto& side : airGroupTrails)
        for (auto& trail : side) trail.assign(50, RouteNode{});
}

void BM_BuildSaveFile(benchmark::State& state) {
    fillFullState();
    for (auto _ : state) benchmark::DoNotOptimize(buildSaveFile(SaveStamp{}, "bench", nullptr));
}
BENCHMARK(BM_BuildSaveFile)->Unit(benchmark::kMillisecond);

void BM_ReadSaveFile(benchmark::State& state) {
    fillFullState();
    const std::vector<uint8_t> bytes = buildSaveFile(SaveStamp{}, "bench", nullptr);
    int32_t clearLevel = 0;
    for (auto _ : state) benchmark::DoNotOptimize(readSaveFile(bytes, "bench", clearLevel, nullptr));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadSaveFile)->Unit(benchmark::kMillisecond);

// Through the file system: the temporary file, its flush and the rename.
void BM_SaveGame(benchmark::State& state) {
    BenchFolder folder;
    fillFullState();
    for (auto _ : state) benchmark::DoNotOptimize(saveGame("sav1001", SaveStamp{}, nullptr));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
    BenchFolder folder;
    fillFullState();
    saveGame("sav1001", SaveStamp{}, nullptr);
    int32_t clearLevel = 0;
    for (auto _ : state) benchmark::DoNotOptimize(loadGame("sav1001", 1, clearLevel, nullptr));
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

}  // namespace
