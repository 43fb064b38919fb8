#pragma once
// The services the game needs from the machine: one object, handed to the Application.
// Two implementations: SDL (platform/sdl) and headless (headless_platform.h) for tests.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace plat {

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

enum class BoxButtons { Ok, YesNo };
enum class BoxAnswer { Ok, Yes, No };

enum class EventKind { Activated, Deactivated, KeyDown, CloseRequested, Destroyed };
struct Event {
    EventKind kind = EventKind::Activated;
    int functionKey = 0;  // 1-12 for F1-F12 with KeyDown, 0 for any other key
};

// What DirectInput's mouse plus the cursor position gave: buttons, the wheel axis
// accumulated (120 per notch, away from the user positive) and the pointer in client
// coordinates (negative or beyond the client size when outside the window), and whether the
// window has the input focus (the buttons and the wheel are the game's only while it has).
struct MouseState {
    bool buttons[8] = {};
    int32_t wheel = 0;
    int32_t x = 0, y = 0;
    bool focused = true;
};

// Pulled by the audio output: fill `frames` interleaved stereo 16-bit frames at 44.1 kHz.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual void mixAudio(int16_t* stereo, int frames) = 0;
};

constexpr int kAudioRate = 44100;

using CursorId = int;  // 0 = no cursor
enum class SystemCursor { Arrow, Wait };

// A lost device pauses the game; NotReset means it can be reset now.
enum class DeviceState { Ok, Lost, NotReset };

class Platform {
public:
    virtual ~Platform() = default;

    // Time: a 32-bit wrapping millisecond clock, sleep, the local date and time.
    virtual uint32_t milliseconds() = 0;
    virtual void sleepMs(uint32_t ms) = 0;
    virtual LocalTime localTime() = 0;
    // The folder holding the program, absolute, without a trailing separator.
    virtual std::string programFolder() = 0;

    // True for the first instance; held until the process ends.
    virtual bool acquireSingleInstance(const std::string& name) = 0;
    // Caption and text in UTF-8.
    virtual BoxAnswer messageBox(const std::string& caption, const std::string& text, BoxButtons buttons) = 0;

    // Window with a fixed client size; caption in UTF-8. Short of memory for it, throws
    // std::bad_alloc as an allocation does.
    virtual bool createWindow(int clientWidth, int clientHeight, const std::string& caption) = 0;
    virtual void destroyWindow() = 0;
    // One waiting event, or false when none waits.
    virtual bool pollEvent(Event& out) = 0;

    // Mouse: acquire (again after a loss); read fails while not acquired.
    virtual bool acquireMouse() = 0;
    virtual bool readMouse(MouseState& out) = 0;

    // Presentation of a whole 32-bit (0xAARRGGBB, alpha ignored) frame; false when it is the
    // frame presented last.
    virtual bool present(const uint32_t* pixels, int width, int height) = 0;
    // The frame presented last, again: nothing in it changed since.
    virtual void presentUnchanged() = 0;
    virtual DeviceState deviceState() = 0;
    virtual bool resetDevice() = 0;

    // Audio output at 44.1 kHz, 16-bit stereo; the source is called from the audio thread
    // between lockAudio/unlockAudio pairs of the game thread. Short of memory for the output,
    // throws std::bad_alloc as an allocation does.
    virtual bool openAudio(AudioSource* source) = 0;
    virtual void closeAudio() = 0;
    virtual void lockAudio() = 0;
    virtual void unlockAudio() = 0;

    // What the game does when the display goes away under it (the X server ended), before the
    // platform ends the process with exit code 1; set by the game loop, empty for none. Only a
    // platform with a display that can go away calls it.
    void onDisplayLost(std::function<void()> lastWords) { displayLost_ = std::move(lastWords); }

    // Cursors: shared system cursors, cursors made from .cur bytes (0 on failure).
    virtual CursorId systemCursor(SystemCursor which) = 0;
    virtual CursorId loadCursor(std::span<const uint8_t> curFile) = 0;
    virtual void destroyCursor(CursorId id) = 0;
    virtual void setCursor(CursorId id) = 0;

protected:
    std::function<void()> displayLost_;
};

}  // namespace plat
