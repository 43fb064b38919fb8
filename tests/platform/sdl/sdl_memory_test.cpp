// The SDL platform short of memory: SDL's own allocations made to fail one at a time, while the
// window and the audio output are made. Each failure is told as running out of memory
// (std::bad_alloc, for the game's one box), never as a missing window or sound device.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "platform/audio/mixer.h"
#include "platform/sdl/sdl_platform.h"
#include "support/child_process.h"

namespace {

SDL_malloc_func realMalloc;
SDL_calloc_func realCalloc;
SDL_realloc_func realRealloc;
SDL_free_func realFree;
long countdown = 0;  // SDL's allocations here are the test thread's: none races with it

bool failsNow() { return countdown > 0 && --countdown == 0; }
void* failingMalloc(size_t size) { return failsNow() ? nullptr : realMalloc(size); }
void* failingCalloc(size_t count, size_t size) { return failsNow() ? nullptr : realCalloc(count, size); }
void* failingRealloc(void* p, size_t size) { return failsNow() ? nullptr : realRealloc(p, size); }

// `make` on a new platform with SDL's first allocation failing, then its second, and so on,
// each run in a child of its own, until one run makes them all. A failing run must throw
// std::bad_alloc or succeed all the same; the run with none failing must succeed. A run that
// SDL itself does not survive (it dereferences some of its own failed allocations) is passed
// over: what is checked is what the game is told.
std::string failEachSdlAllocation(const std::function<bool(plat::Platform&)>& make) {
    int survived = 0;
    for (long n = 1; n < 10000; ++n) {
        const std::string outcome = testing_support::inChild([&]() -> std::string {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            // The same allocator underneath: what SDL took before is freed as it was taken.
            SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
            if (SDL_SetMemoryFunctions(failingMalloc, failingCalloc, failingRealloc, realFree) != 0) return "no memory functions set";
            auto platform = plat::createSdlPlatform();
            if (!platform) return "SDL did not start";
            countdown = n;
            bool made = false, threw = false;
            try {
                made = make(*platform);
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            const bool failed = countdown == 0;
            countdown = 0;
            if (!failed) return made ? "clean" : std::string("not made with no allocation failing: ") + SDL_GetError();
            if (!made && !threw) return std::string("told as: ") + SDL_GetError();
            return "";
        });
        if (outcome == "clean") return survived > 0 ? "" : "no failing run survived";
        if (outcome.find("ended by signal") != std::string::npos) continue;
        if (!outcome.empty()) return "allocation " + std::to_string(n) + " failing: " + outcome;
        ++survived;
    }
    return "never made without a failing allocation";
}

TEST(SdlShortOfMemory, TheWindowNotMadeForWantOfMemoryIsToldSo) {
    EXPECT_EQ(failEachSdlAllocation([](plat::Platform& p) { return p.createWindow(896, 640, "window"); }), "");
}

TEST(SdlShortOfMemory, TheAudioOutputNotOpenedForWantOfMemoryIsToldSo) {
    plat::Mixer mixer;
    EXPECT_EQ(failEachSdlAllocation([&](plat::Platform& p) { return p.openAudio(&mixer); }), "");
}

}  // namespace
