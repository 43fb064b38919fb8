// One frame of the battle strip for each clip kind (the sample data's full clips, twenty frames
// in, where most of their elements show), beside a plain copy of an 896 by 640 frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_folder.h"
#include "app/application.h"
#include "app/graphics_device.h"
#include "battle/battle_view.h"
#include "platform/headless_platform.h"
#include "sampledata/master_ids.h"
#include "sampledata/registry.h"

namespace {

constexpr int kW = 896, kH = 640;

void BM_BattleViewFrame(benchmark::State& state) {
    BenchFolder folder([](const std::filesystem::path& path) { sample::generateSampleData(path); });
    plat::HeadlessPlatform platform;
    Application app(platform, kW, kH, SystemSettings{});
    BattleView view(&app);
    view.startBattleView(static_cast<int>(state.range(0)), sample::kBattleClipRecord);
    for (int i = 0; i < 20; ++i) view.tickBattleView();
    GraphicsDevice& graphics = *app.graphics;
    for (auto _ : state) {
        graphics.beginScene();
        graphics.beginSprite();
        view.drawBattleView();
        graphics.endSprite();
        graphics.endScene();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BattleViewFrame)->DenseRange(0, kBattleViewKindCount - 1)->Unit(benchmark::kMicrosecond);

void BM_FrameCopy(benchmark::State& state) {
    std::vector<uint32_t> from(static_cast<size_t>(kW * kH), 0xFF204060u), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * from.size() * sizeof(uint32_t)));
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
