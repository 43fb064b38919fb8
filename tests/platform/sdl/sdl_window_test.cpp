// The SDL platform's window, made in a child process of its own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "support/child_process.h"

namespace {

// The most address space the process has held, in bytes; 0 when it cannot be read.
size_t addressSpacePeak() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmPeak:", 0) == 0) return static_cast<size_t>(std::stoull(line.substr(7))) << 10;
    return 0;
}

// The window is made and shows a frame without a GL driver, which takes hundreds of megabytes of
// address space (and unloads again when SDL gives its renderer up): SDL's offscreen driver
// offers GL through EGL as a real display does.
TEST(SdlWindow, IsMadeAndShowsAFrameWithoutLoadingAGlDriver) {
    const std::string wrong = testing_support::inChild([]() -> std::string {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        unsetenv("SDL_RENDER_DRIVER");
        auto platform = plat::createSdlPlatform();
        if (!platform) return "SDL did not start";
        const size_t peakBefore = addressSpacePeak();
        constexpr int kWidth = 896, kHeight = 640;
        if (!platform->createWindow(kWidth, kHeight, "window")) return "no window: " + std::string(SDL_GetError());
        const std::vector<uint32_t> frame(static_cast<size_t>(kWidth) * kHeight, 0xFF336699u);
        platform->present(frame.data(), kWidth, kHeight);
        SDL_Window* window = nullptr;
        for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
        SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
        if (!surface || surface->format->BytesPerPixel != 4) return "no window surface of 32-bit pixels";
        uint32_t shown;
        std::memcpy(&shown, static_cast<const uint8_t*>(surface->pixels) + 300 * surface->pitch + 400 * 4, 4);
        uint8_t r, g, b;
        SDL_GetRGB(shown, surface->format, &r, &g, &b);
        if (r != 0x33 || g != 0x66 || b != 0x99) return "the window does not show the frame";
        // A window surface and a frame of this size take a few megabytes.
        const size_t grown = addressSpacePeak() - peakBefore;
        if (peakBefore == 0 || grown > (size_t{64} << 20))
            return "the address space grew by " + std::to_string(grown >> 20) + " MiB";
        return "";
    });
    EXPECT_EQ(wrong, "");
}

// Function keys reach the game by number, F1 as 1; every other key as 0.
TEST(SdlWindow, KeysArriveAsTheirFunctionKeyNumbers) {
    const std::string wrong = testing_support::inChild([]() -> std::string {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        auto platform = plat::createSdlPlatform();
        if (!platform) return "SDL did not start";
        if (!platform->createWindow(896, 640, "window")) return "no window";
        plat::Event e;
        while (platform->pollEvent(e)) {
        }
        const std::pair<SDL_Keycode, int> keys[] = {{SDLK_F1, 1}, {SDLK_F3, 3}, {SDLK_F6, 6},
                                                    {SDLK_F7, 7}, {SDLK_a, 0},  {SDLK_ESCAPE, 0}};
        std::string wrong;
        for (const auto& [key, number] : keys) {
            SDL_Event down{};
            down.type = SDL_KEYDOWN;
            down.key.keysym.sym = key;
            SDL_PushEvent(&down);
            bool seen = false;
            while (platform->pollEvent(e))
                if (e.kind == plat::EventKind::KeyDown) {
                    seen = true;
                    if (e.functionKey != number)
                        wrong += std::string(SDL_GetKeyName(key)) + " gave " + std::to_string(e.functionKey) + "; ";
                }
            if (!seen) wrong += std::string(SDL_GetKeyName(key)) + " not seen; ";
        }
        return wrong;
    });
    EXPECT_EQ(wrong, "");
}

}  // namespace
