// The results screen's heaviest frame, drawn by the screen itself in both window sizes: the
// result text scrolling with both pages in view while the result picture fades in over it
// (halfway through the fade), the frame presented. Beside it a warm copy of the same
// framebuffer, timed in alternating pairs; "ratio" is the median frame over the median copy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/graphics_device.h"
#include "bench_folder.h"
#include "platform/headless_platform.h"
#include "sampledata/results_text_frame.h"
#include "screens/results_screen.h"

namespace {

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Argument: 1 for the 1152 by 896 window, 0 for the 896 by 640 one.
void BM_ResultsTextFade(benchmark::State& state) {
    useSampleData();
    const bool large = state.range(0) != 0;
    const int width = large ? 1152 : 896, height = large ? 896 : 640;
    plat::HeadlessPlatform platform;
    SystemSettings settings{};
    settings.scenarioNumber = 1;
    Application app(platform, width, height, settings);
    ResultsScreen* screen = sample::openResultText(app, large);
    if (!screen) {
        state.SkipWithError("the results text did not open");
        return;
    }
    std::vector<uint32_t> from(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF102030u), to(from.size());
    app.graphics->setHoldingBack(false);  // every frame drawn whole, as the scrolling text draws it
    std::memcpy(to.data(), from.data(), to.size() * 4);
    std::vector<double> frames, copies;
    for (auto _ : state) {
        sample::placeResultText(*screen, 15, -100, 380);
        auto t = std::chrono::steady_clock::now();
        screen->draw();
        benchmark::ClobberMemory();
        frames.push_back(since(t));
        t = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), to.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        copies.push_back(since(t));
    }
    std::sort(frames.begin(), frames.end());
    std::sort(copies.begin(), copies.end());
    state.counters["ratio"] = frames[frames.size() / 2] / copies[copies.size() / 2];
    state.SetLabel(screen->state == 1 ? "text under the fading picture" : "not the text state");
}
BENCHMARK(BM_ResultsTextFade)->Arg(0)->Arg(1)->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace
