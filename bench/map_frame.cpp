// A whole frame of the campaign map in the large window at both scales, by day and at night,
// with and without the search ranges, beside a plain copy of the same framebuffer ("ratio": the
// frame's time over the copy's). BM_MapFrame draws stage 1 of the sample data with its fleets
// and bases, routes shown; BM_MapFrameFullTables the same stage with every unit table full
// (20 fleets a side with 10-point routes and a day's trail, 256 airborne groups a side, 100
// bases a side), the heaviest map the game can show. The full-table cases are timed in the
// thread's processor time, each frame paired with a copy right after it ("median_ms": the
// median frame), so that other work on the machine neither stretches them nor skews the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/graphics_device.h"
#include "bench_folder.h"
#include "paired_timing.h"
#include "platform/headless_platform.h"
#include "sampledata/full_map_tables.h"
#include "sampledata/registry.h"
#include "state/game_state.h"
#include "state/stage_start.h"

namespace {

constexpr int kWidth = 1152, kHeight = 896;

// The copy timed in short blocks between the frames, so that the ratio holds on a machine whose
// speed drifts while it runs, and the copies do not keep evicting what the frames use.
template <class Frame, class Copy>
void copyInBlocks(benchmark::State& state, Frame frame, Copy copy) {
    double frameSeconds = 0, copySeconds = 0;
    int64_t frames = 0, copies = 0;
    for (auto _ : state) {
        if (frames % 64 == 0) {
            const auto start = std::chrono::steady_clock::now();
            for (int k = 0; k < 16; ++k) {
                copy();
                benchmark::ClobberMemory();
            }
            copySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            copies += 16;
        }
        const auto start = std::chrono::steady_clock::now();
        frame();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frameSeconds += seconds;
        ++frames;
        state.SetIterationTime(seconds);
    }
    if (copySeconds > 0 && frames > 0)
        state.counters["ratio"] = (frameSeconds / static_cast<double>(frames)) / (copySeconds / static_cast<double>(copies));
}

// Arguments: scale (1 full, 0 half), night, search ranges.
void mapFrame(benchmark::State& state, bool fullTables) {
    // Written once for every case: making the sample data takes far longer than the frames.
    static BenchFolder folder([](const std::filesystem::path& path) { sample::generateSampleData(path); });
    plat::HeadlessPlatform platform;
    SystemSettings settings{};
    settings.scenarioNumber = 1;
    Application app(platform, kWidth, kHeight, settings);
    app.largeWindow = 1;
    app.settings.mapZoom = static_cast<int16_t>(state.range(0));
    app.settings.showRoutes = 1;
    app.settings.showSearchRanges = static_cast<uint8_t>(state.range(2));
    startScenarioStage(app, 1);
    gameTime.hour = state.range(1) ? 4 : 12;
    app.currentScene = app.requestedScene = 8;
    app.runFrame();  // opens the map
    // Every frame drawn whole, as a map that moves draws it.
    app.graphics->setHoldingBack(false);
    if (fullTables) {
        mapScrollX = mapScrollY = 0;
        sample::fillMapTables(app.masterTables(), kWidth, kHeight - 80);
    }
    std::vector<uint32_t> from(static_cast<size_t>(kWidth) * kHeight, 0xFF102030u), to(from.size());
    auto copy = [&] {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
    };
    if (fullTables) {
        const double median = timeInPairs<ThreadCpuClock>(state, [&] { app.campaignMap->draw(); }, copy);
        state.counters["median_ms"] = median * 1000.0;
    } else {
        copyInBlocks(state, [&] { app.campaignMap->draw(); }, copy);
    }
    state.SetLabel(std::string(state.range(0) ? "full scale" : "half scale") + (state.range(1) ? ", night" : ", day") +
                   (state.range(2) ? ", search ranges" : ""));
}
void BM_MapFrame(benchmark::State& state) { mapFrame(state, false); }
BENCHMARK(BM_MapFrame)->ArgsProduct({{1, 0}, {0, 1}, {0, 1}})->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MapFrameFullTables(benchmark::State& state) { mapFrame(state, true); }
BENCHMARK(BM_MapFrameFullTables)->ArgsProduct({{1, 0}, {0, 1}, {0, 1}})->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FramebufferCopy(benchmark::State& state) {
    std::vector<uint32_t> from(static_cast<size_t>(kWidth) * kHeight, 0xFF102030u), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FramebufferCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
