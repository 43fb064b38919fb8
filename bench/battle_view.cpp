// One frame of the battle strip for each clip kind (the sample data's full clips, twenty frames
// in, where most of their elements show), drawn as the game draws it, with alpha blending on,
// against a plain copy of an 896 by 640 frame in alternating pairs ("ratio").
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/application.h"
#include "app/graphics_device.h"
#include "battle/battle_view.h"
#include "bench_folder.h"
#include "paired_timing.h"
#include "platform/headless_platform.h"
#include "sampledata/master_ids.h"

namespace {

constexpr int kW = 896, kH = 640;

void BM_BattleViewFrame(benchmark::State& state) {
    useSampleData();
    plat::HeadlessPlatform platform;
    Application app(platform, kW, kH, SystemSettings{});
    BattleView view(&app);
    view.startBattleView(static_cast<int>(state.range(0)), sample::kBattleClipRecord);
    for (int i = 0; i < 20; ++i) view.tickBattleView();
    GraphicsDevice& graphics = *app.graphics;
    graphics.setHoldingBack(false);  // every frame drawn whole, as the moving battle draws it
    std::vector<uint32_t> from(static_cast<size_t>(kW * kH), 0xFF204060u), to(from.size());
    timeInPairs(
        state,
        [&] {
            graphics.beginScene();
            graphics.setFrameRenderStates();
            graphics.beginSprite();
            view.drawBattleView();
            graphics.endSprite();
            graphics.endScene();
        },
        [&] {
            std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
            benchmark::DoNotOptimize(to.data());
        });
}
BENCHMARK(BM_BattleViewFrame)->DenseRange(0, kBattleViewKindCount - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
