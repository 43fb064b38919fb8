// Stage start of the sample data's first stage through the application, and the fleet-file
// reader on its own (forty start draws and the first routes' arrival times).
#include <benchmark/benchmark.h>

#include "bench_folder.h"
#include "app/application.h"
#include "platform/files.h"
#include "platform/headless_platform.h"
#include "sampledata/registry.h"
#include "state/stage_start.h"
#include "state/data_file_limits.h"
#include "state/unit_files.h"

namespace {

// A folder of its own with the sample data.
BenchFolder sampleFolder() { return BenchFolder([](const std::filesystem::path& path) { sample::generateSampleData(path); }); }

SystemSettings sampleSettings() {
    SystemSettings settings{};
    settings.scenarioNumber = 1;
    settings.mapZoom = 1;
    return settings;
}

void BM_StartScenarioStage(benchmark::State& state) {
    BenchFolder folder = sampleFolder();
    plat::HeadlessPlatform platform;
    Application app(platform, 896, 640, sampleSettings());
    for (auto _ : state) startScenarioStage(app, 1);
}
BENCHMARK(BM_StartScenarioStage)->Unit(benchmark::kMillisecond);

void BM_ReadFleets(benchmark::State& state) {
    BenchFolder folder = sampleFolder();
    plat::HeadlessPlatform platform;
    Application app(platform, 896, 640, sampleSettings());
    const auto bytes = plat::readWholeFile(fleetFileName(1, 1), kRecordFileLimit);
    if (!bytes) {
        state.SkipWithError("no fleet file");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(readFleets(app.masterTables(), *bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes->size()));
}
BENCHMARK(BM_ReadFleets)->Unit(benchmark::kMicrosecond);

}  // namespace
