// Save and load of a full game state: every table patterned, long trails, a full message log
// and a track log with every entry and battle record in use.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "bench_folder.h"
#include "state/game_state.h"
#include "state/record_io.h"
#include "state/save_files.h"

namespace {

// The generator is seeded with 1 on every call, so each benchmark saves and loads identical bytes.
void fillFullState() {
    uint32_t state = 1;
    auto fill = [&](std::span<uint8_t> bytes) {
        for (uint8_t& b : bytes) {
            // A linear congruential step; only bits 16 and up are kept, since the low bits of such
            // a generator repeat quickly.
            state = state * 1103515245u + 12345u;
            b = static_cast<uint8_t>(state >> 16);
        }
    };
    fill(recordBytes(fleets));
    fill(recordBytes(airGroups));
    fill(recordBytes(airSquadrons));
    fill(recordBytes(bases));
    fill(unitTrackLog.bytes());
    // Set after the random fill, so the record count is the limit instead of a random value.
    unitTrackLog.data().battleCount = kBattleRecordLimit;
    scenarioRecord.stageNumber = 1;
    eventMessages.assign(200, EventMessage{});
    eventVariables.assign(100, 7);
    eventFlags.assign(100, 1);
    messageLog.assign(kMessageLogLimit, MessageLogEntry{});
    // 2016 nodes per fleet trail and 50 per air group trail give the long trails the save must
    // carry.
    for (auto& side : fleetTrails)
        for (auto& trail : side) trail.assign(2016, RouteNode{});
    for (auto& side : airGroupTrails)
        for (auto& trail : side) trail.assign(50, RouteNode{});
}

void BM_BuildSaveFile(benchmark::State& state) {
    fillFullState();
    // Builds the file in memory only, with no file system work.
    for (auto _ : state) benchmark::DoNotOptimize(buildSaveFile(SaveStamp{}, "bench", nullptr));
}
BENCHMARK(BM_BuildSaveFile)->Unit(benchmark::kMillisecond);

void BM_ReadSaveFile(benchmark::State& state) {
    fillFullState();
    // Built once outside the timing, so only reading is measured.
    const std::vector<uint8_t> bytes = buildSaveFile(SaveStamp{}, "bench", nullptr);
    int32_t clearLevel = 0;
    for (auto _ : state) benchmark::DoNotOptimize(readSaveFile(bytes, "bench", clearLevel, nullptr));
    // Bytes processed is iterations times the file size: 100 reads of a 2 MB file count 200 MB.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadSaveFile)->Unit(benchmark::kMillisecond);

// Through the file system: the temporary file, its flush and the rename.
void BM_SaveGame(benchmark::State& state) {
    // The folder becomes the current directory, so sav1001 is written there and removed
    // afterwards.
    BenchFolder folder;
    fillFullState();
    for (auto _ : state) benchmark::DoNotOptimize(saveGame("sav1001", SaveStamp{}, nullptr));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
    BenchFolder folder;
    fillFullState();
    // Saved once before the loop so every timed load finds the file.
    saveGame("sav1001", SaveStamp{}, nullptr);
    int32_t clearLevel = 0;
    for (auto _ : state) benchmark::DoNotOptimize(loadGame("sav1001", 1, clearLevel, nullptr));
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Takes its argument by value and sorts that copy; with an even count it picks the upper middle
// value, e.g. index 20 of 40.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The same bytes written raw and flushed, the floor any save stands on.
void rawWrite(const std::vector<uint8_t>& bytes) {
    // O_TRUNC makes each call replace the previous contents instead of appending.
    const int fd = ::open("raw.bin", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // Stops at the first error or zero-byte write, leaving the rest unwritten.
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
}

// The same bytes read raw into a buffer that already exists.
void rawRead(std::vector<uint8_t>& into) {
    // Reads at most the buffer's size; a shorter file stops at end of file and leaves the rest of
    // the buffer as it was.
    const int fd = ::open("raw.bin", O_RDONLY | O_CLOEXEC);
    size_t done = 0;
    while (done < into.size()) {
        const ssize_t n = ::read(fd, into.data() + done, into.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
}

// Alternating pairs in one process, so both sides see the same machine; "ratio" is the median
// of the game's operation over the median of the raw one.
void BM_SaveAgainstRawWrite(benchmark::State& state) {
    BenchFolder folder;
    fillFullState();
    // The raw side writes the same bytes the save produces, so both sides write the same size.
    const std::vector<uint8_t> bytes = buildSaveFile(SaveStamp{}, "bench", nullptr);
    std::vector<double> game, raw;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(saveGame("sav1001", SaveStamp{}, nullptr));
        game.push_back(seconds(t));
        t = std::chrono::steady_clock::now();
        rawWrite(bytes);
        raw.push_back(seconds(t));
    }
    state.counters["ratio"] = median(game) / median(raw);
}
BENCHMARK(BM_SaveAgainstRawWrite)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_LoadAgainstRawRead(benchmark::State& state) {
    BenchFolder folder;
    fillFullState();
    saveGame("sav1001", SaveStamp{}, nullptr);
    // These bytes are both written to raw.bin and reused as the read buffer, so the buffer matches
    // the file's size.
    std::vector<uint8_t> bytes = buildSaveFile(SaveStamp{}, "bench", nullptr);
    rawWrite(bytes);
    int32_t clearLevel = 0;
    std::vector<double> game, raw;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(loadGame("sav1001", 1, clearLevel, nullptr));
        game.push_back(seconds(t));
        t = std::chrono::steady_clock::now();
        rawRead(bytes);
        benchmark::DoNotOptimize(bytes.data());
        raw.push_back(seconds(t));
    }
    state.counters["ratio"] = median(game) / median(raw);
}
BENCHMARK(BM_LoadAgainstRawRead)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
