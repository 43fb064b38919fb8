// The results screen's heaviest frames beside a copy of the framebuffer, in both window sizes:
// the replay fading out under the sample fadeout00 and the result picture whitening under six
// 512-pixel white sprites, both at 50%. "ratio" is the median frame over the median copy, in
// alternating pairs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "app/graphics_device.h"
#include "bench_folder.h"
#include "platform/headless_platform.h"
#include "sampledata/registry.h"

namespace {

struct Pictures {
    TexturePtr background, fade, picture, white;
};

Pictures loadPictures(GraphicsDevice& device) {
    Pictures p;
    device.loadTexture("GRP\\fadeout01.mvg", p.background, kUsageNone, kPoolManaged);
    device.loadTexture("GRP\\fadeout00.mvg", p.fade, kUsageNone, kPoolManaged);
    device.loadTexture("GRP\\last101.mvg", p.picture, kUsageNone, kPoolManaged);
    device.loadTexture("GRP\\TEX_white_512.mvg", p.white, kUsageNone, kPoolManaged);
    return p;
}

void replayFade(GraphicsDevice& device, const Pictures& p) {
    device.drawTexture(p.background, 0, 0, {0, 0, 896, 640});
    device.drawTextureAlpha(p.fade, 0, 0, {0, 0, 896, 640}, 50);
}

void whiteFade(GraphicsDevice& device, const Pictures& p) {
    device.drawTexture(p.picture, 0, 64, {0, 0, 896, 512});
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) device.drawTextureAlpha(p.white, column * 512, row * 512, {0, 0, 512, 512}, 50);
}

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

template <class Frame>
void frameAgainstCopy(benchmark::State& state, int width, int height, Frame frame) {
    BenchFolder folder([](const std::filesystem::path& path) { sample::generateSampleData(path); });
    plat::HeadlessPlatform platform;
    GraphicsDevice device(platform, width, height, true);
    device.initialize();
    const Pictures pictures = loadPictures(device);
    std::vector<uint32_t> from(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF102030u), to(from.size());
    std::vector<double> frames, copies;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        device.beginScene();
        device.setFrameRenderStates();
        device.beginSprite();
        frame(device, pictures);
        device.endSprite();
        device.endScene();
        benchmark::ClobberMemory();
        frames.push_back(since(t));
        t = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), to.size() * 4);
        benchmark::ClobberMemory();
        copies.push_back(since(t));
    }
    std::sort(frames.begin(), frames.end());
    std::sort(copies.begin(), copies.end());
    state.counters["ratio"] = frames[frames.size() / 2] / copies[copies.size() / 2];
}

void BM_ReplayFade(benchmark::State& state) {
    frameAgainstCopy(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), replayFade);
}
BENCHMARK(BM_ReplayFade)->Args({896, 640})->Args({1152, 896})->Iterations(400);

void BM_WhiteFade(benchmark::State& state) {
    frameAgainstCopy(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), whiteFade);
}
BENCHMARK(BM_WhiteFade)->Args({896, 640})->Args({1152, 896})->Iterations(400);

}  // namespace
