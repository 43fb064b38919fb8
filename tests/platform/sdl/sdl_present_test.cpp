// The SDL platform's present against a window of SDL's dummy video driver, whose window surface
// is memory the test reads and writes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/sdl/sdl_platform.h"

namespace {

constexpr int kWidth = 40, kHeight = 30;

class SdlPresent : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        platform_ = plat::createSdlPlatform();
        ASSERT_TRUE(platform_);
        ASSERT_TRUE(platform_->createWindow(kWidth, kHeight, "present"));
        for (Uint32 id = 1; id < 64 && !window_; ++id) window_ = SDL_GetWindowFromID(id);
        ASSERT_TRUE(window_);
        ASSERT_TRUE(surface());
        ASSERT_EQ(surface()->w, kWidth);
        ASSERT_EQ(surface()->format->BytesPerPixel, 4);
    }

    SDL_Surface* surface() const { return SDL_GetWindowSurface(window_); }
    // The window's pixel, colour only.
    uint32_t shown(int x, int y) const {
        SDL_Surface* s = surface();
        uint32_t p;
        std::memcpy(&p, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
        uint8_t r, g, b;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
    }
    // Rows of the window that differ from the frame, by colour.
    std::vector<int> rowsNotShowing(const std::vector<uint32_t>& frame) const {
        std::vector<int> rows;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (shown(x, y) != (frame[static_cast<size_t>(y * kWidth + x)] & 0xFFFFFFu)) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    }
    // Writes over every row of the window, as something else drawing there would.
    void scribble() {
        SDL_Surface* s = surface();
        for (int y = 0; y < kHeight; ++y) std::memset(static_cast<uint8_t*>(s->pixels) + y * s->pitch, 0x5A, static_cast<size_t>(kWidth) * 4);
    }
    void sendWindowEvent(SDL_WindowEventID event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window_);
        e.window.event = static_cast<Uint8>(event);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        plat::Event out;
        while (platform_->pollEvent(out)) {
        }
    }

    std::unique_ptr<plat::Platform> platform_;
    SDL_Window* window_ = nullptr;
};

std::vector<uint32_t> frameOf(uint32_t seed) {
    std::vector<uint32_t> f(static_cast<size_t>(kWidth) * kHeight);
    for (size_t i = 0; i < f.size(); ++i) f[i] = 0xFF000000u | (static_cast<uint32_t>((i * 2654435761u) ^ seed) & 0xFFFFFFu);
    return f;
}

// Rows [top, bottom) of the frame changed.
void changeRows(std::vector<uint32_t>& frame, int top, int bottom, uint32_t colour) {
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < kWidth; ++x) frame[static_cast<size_t>(y * kWidth + x)] = 0xFF000000u | colour;
}

// After every present the window shows the frame: the rows that changed reach it, and only
// those are written (the window's other rows are left as they were).
TEST_F(SdlPresent, TheRowsThatChangedReachTheWindowAndNoOthers) {
    std::vector<uint32_t> frame = frameOf(0);
    EXPECT_TRUE(platform_->present(frame.data(), kWidth, kHeight));
    ASSERT_EQ(rowsNotShowing(frame), std::vector<int>{});

    struct Change {
        int top, bottom;  // rows changed; none when equal
    };
    const Change changes[] = {{0, 1}, {kHeight - 1, kHeight}, {7, 12}, {0, kHeight}, {5, 5}, {3, 4}, {20, 29}};
    for (const Change& c : changes) {
        SCOPED_TRACE(testing::Message() << "rows " << c.top << " to " << c.bottom);
        changeRows(frame, c.top, c.bottom, 0x10203u * static_cast<uint32_t>(c.top + 1) + static_cast<uint32_t>(c.bottom));
        // What the window shows outside the rows that changed is not written again.
        scribble();
        EXPECT_EQ(platform_->present(frame.data(), kWidth, kHeight), c.top < c.bottom);
        std::vector<int> expected;
        for (int y = 0; y < kHeight; ++y)
            if (y < c.top || y >= c.bottom) expected.push_back(y);
        EXPECT_EQ(rowsNotShowing(frame), expected);
        // The next present compares with this frame: the same again changes nothing, and
        // writes nothing.
        scribble();
        EXPECT_FALSE(platform_->present(frame.data(), kWidth, kHeight));
        EXPECT_EQ(rowsNotShowing(frame).size(), static_cast<size_t>(kHeight));
    }
}

// A window that was covered or made anew gets the whole frame again: at once when exposed,
// at the next present after a size change, unchanged or not.
TEST_F(SdlPresent, AStaleWindowGetsTheWholeFrameAgain) {
    const std::vector<uint32_t> frame = frameOf(7);
    platform_->present(frame.data(), kWidth, kHeight);

    scribble();
    sendWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_EQ(rowsNotShowing(frame), std::vector<int>{});

    scribble();
    sendWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    platform_->presentUnchanged();
    EXPECT_EQ(rowsNotShowing(frame), std::vector<int>{});

    scribble();
    sendWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_FALSE(platform_->present(frame.data(), kWidth, kHeight));
    EXPECT_EQ(rowsNotShowing(frame), std::vector<int>{});

    // Once repainted, the window is no longer stale: an unchanged frame writes nothing.
    scribble();
    platform_->presentUnchanged();
    EXPECT_EQ(rowsNotShowing(frame).size(), static_cast<size_t>(kHeight));
}

}  // namespace
