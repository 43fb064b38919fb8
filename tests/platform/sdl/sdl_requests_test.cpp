// What the SDL platform asks SDL for, read back from SDL's dummy drivers: where the window
// opens, which way the wheel counts, which system cursors it makes and what the sound device
// plays. Cursors and the audio device are asked for through SDL calls that this program
// records on their way to SDL (the dummy drivers make no system cursors and accept any
// audio format, so only the request tells).
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/sdl/sdl_platform.h"

namespace {

std::vector<SDL_SystemCursor> systemCursorsAsked;
struct AudioRequest {
    bool made = false;
    SDL_AudioSpec desired{}, obtained{};
    int allowedChanges = -1;
};
AudioRequest audioAsked;

template <typename F>
F realSdl(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" SDL_Cursor* SDL_CreateSystemCursor(SDL_SystemCursor id) {
    systemCursorsAsked.push_back(id);
    static const auto real = realSdl<SDL_Cursor* (*)(SDL_SystemCursor)>("SDL_CreateSystemCursor");
    return real ? real(id) : nullptr;
}

extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                                 SDL_AudioSpec* obtained, int allowed_changes) {
    using Open = SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);
    static const auto real = realSdl<Open>("SDL_OpenAudioDevice");
    SDL_AudioSpec got{};
    const SDL_AudioDeviceID id = real ? real(device, iscapture, desired, &got, allowed_changes) : 0;
    if (obtained) *obtained = got;
    audioAsked = {id != 0, *desired, got, allowed_changes};
    return id;
}

namespace {

class SdlRequests : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        systemCursorsAsked.clear();
        audioAsked = {};
        platform_ = plat::createSdlPlatform();
        ASSERT_TRUE(platform_);
    }
    SDL_Window* window() const {
        for (Uint32 id = 1; id < 64; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }
    void push(const SDL_Event& e) {
        SDL_Event copy = e;
        ASSERT_EQ(SDL_PushEvent(&copy), 1);
        plat::Event out;
        while (platform_->pollEvent(out)) {
        }
    }

    std::unique_ptr<plat::Platform> platform_;
};

// Both window sizes open shown, with their caption, exactly the client size asked for and not
// resizable, centred on the screen by truncating division (the large one is wider and taller
// than the dummy display, so it starts left of and above it).
TEST_F(SdlRequests, TheWindowOpensCentredAtItsSizeWithItsCaption) {
    SDL_Rect screen{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
    for (const auto& [w, h] : {std::pair{896, 640}, std::pair{1152, 896}}) {
        SCOPED_TRACE(testing::Message() << w << " by " << h);
        ASSERT_TRUE(platform_->createWindow(w, h, "centred"));
        EXPECT_STREQ(SDL_GetWindowTitle(window()), "centred");
        int cw = 0, ch = 0;
        SDL_GetWindowSize(window(), &cw, &ch);
        EXPECT_EQ(cw, w);
        EXPECT_EQ(ch, h);
        const Uint32 flags = SDL_GetWindowFlags(window());
        EXPECT_TRUE(flags & SDL_WINDOW_SHOWN);
        EXPECT_FALSE(flags & SDL_WINDOW_RESIZABLE);
        int x = 0, y = 0;
        SDL_GetWindowPosition(window(), &x, &y);
        EXPECT_EQ(x, screen.x + (screen.w - w) / 2);
        EXPECT_EQ(y, screen.y + (screen.h - h) / 2);
        platform_->destroyWindow();
        plat::Event e;
        while (platform_->pollEvent(e)) {
        }
    }
}

// The wheel value grows as the wheel turns away from the player (SDL's positive y, or its
// negative y when the system reports it flipped), one notch 120, and adds up over notches.
TEST_F(SdlRequests, TheWheelGrowsAwayFromThePlayer) {
    ASSERT_TRUE(platform_->createWindow(64, 48, "wheel"));
    struct Turn {
        int y;
        Uint32 direction;
        int32_t after;
    };
    const Turn turns[] = {{1, SDL_MOUSEWHEEL_NORMAL, 120},   {2, SDL_MOUSEWHEEL_NORMAL, 360},
                          {-1, SDL_MOUSEWHEEL_NORMAL, 240},  {1, SDL_MOUSEWHEEL_FLIPPED, 120},
                          {-3, SDL_MOUSEWHEEL_FLIPPED, 480}};
    for (const Turn& t : turns) {
        SCOPED_TRACE(testing::Message() << "y " << t.y << " direction " << t.direction);
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = SDL_GetWindowID(window());
        e.wheel.y = t.y;
        e.wheel.direction = t.direction;
        push(e);
        plat::MouseState m;
        ASSERT_TRUE(platform_->readMouse(m));
        EXPECT_EQ(m.wheel, t.after);
    }
}

// The arrow and the wait cursor are the system's own, each made once.
TEST_F(SdlRequests, TheSystemCursorsAreTheArrowAndTheWaitCursor) {
    ASSERT_TRUE(platform_->createWindow(64, 48, "cursors"));
    platform_->systemCursor(plat::SystemCursor::Arrow);
    platform_->systemCursor(plat::SystemCursor::Wait);
    EXPECT_EQ(systemCursorsAsked, (std::vector<SDL_SystemCursor>{SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_WAIT}));
}

class Silence : public plat::AudioSource {
public:
    void mixAudio(int16_t* stereo, int frames) override {
        framesAsked = frames;
        for (int i = 0; i < frames * 2; ++i) stereo[i] = 0;
    }
    int framesAsked = 0;
};

// The device plays what the mixer makes: its rate, 16-bit samples in the machine's order, two
// channels, with no change allowed; each callback asks the mixer for a whole buffer of frames.
TEST_F(SdlRequests, TheSoundDeviceOpensAtTheMixersRateAndFormat) {
    ASSERT_TRUE(platform_->createWindow(64, 48, "sound"));
    Silence mixer;
    ASSERT_TRUE(platform_->openAudio(&mixer));
    ASSERT_TRUE(audioAsked.made);
    for (const SDL_AudioSpec* audio : {&audioAsked.desired, &audioAsked.obtained}) {
        EXPECT_EQ(audio->freq, plat::kAudioRate);
        EXPECT_EQ(audio->freq, 44100);
        EXPECT_EQ(audio->format, AUDIO_S16SYS);
        EXPECT_EQ(audio->channels, 2);
    }
    EXPECT_EQ(audioAsked.allowedChanges, 0);
    ASSERT_TRUE(audioAsked.desired.callback);
    platform_->lockAudio();
    std::vector<Uint8> stream(static_cast<size_t>(audioAsked.obtained.size));
    audioAsked.desired.callback(audioAsked.desired.userdata, stream.data(), static_cast<int>(stream.size()));
    platform_->unlockAudio();
    EXPECT_EQ(mixer.framesAsked, static_cast<int>(stream.size() / 4));
    platform_->closeAudio();
}

}  // namespace
