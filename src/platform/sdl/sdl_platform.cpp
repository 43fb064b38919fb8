#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <cstring>
#include <map>
#include <new>
#include <vector>

#include "platform/changed_rows.h"
#include "platform/cursor_file.h"
#include "platform/instance_lock.h"
#include "platform/quit_signals.h"

namespace plat {

namespace {

// SDL tells an allocation of its own that failed by this error; the game tells it as running out
// of memory, never as a missing device.
bool sdlRanOutOfMemory() { return SDL_strcmp(SDL_GetError(), "Out of memory") == 0; }

// Ends the process once the connection to the X server is broken, as Xlib's own handler does,
// after the game's last words: only in the process that owns the platform, since SDL shows its
// message boxes in forked children with connections of their own.
class SdlPlatform;
SdlPlatform* displayOwner = nullptr;
pid_t displayOwnerProcess = 0;
int displayLost(void* display);

class SdlPlatform : public Platform {
public:
    bool start() {
        // The window surface is our only path to the screen; on X11 SDL would otherwise back it
        // with an OpenGL context, a software rasteriser under a virtual display.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // SDL would turn SIGINT and SIGTERM into quit events, which the game ignores like a
        // close request; the game loop handles those signals itself.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            if (sdlRanOutOfMemory()) throw std::bad_alloc();
            std::fprintf(stderr, "marevant: cannot open the display: %s\n", SDL_GetError());
            return false;
        }
        // Without a display SDL falls back to drivers that show nothing; unless one was asked
        // for by name, a game nobody can see is an error.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (driver && (!asked || !*asked) && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
            std::fprintf(stderr, "marevant: no display found (SDL video driver \"%s\")\n", driver);
            SDL_Quit();
            return false;
        }
        watchDisplay();
        return true;
    }

    // The display went away: the game's last words, then the end.
    void displayGone() {
        std::fputs("marevant: the display was lost; the game ends\n", stderr);
        if (displayLost_) displayLost_();
    }

    ~SdlPlatform() override {
        if (displayOwner == this) displayOwner = nullptr;
        closeAudio();
        for (auto& [id, c] : cursors_)
            if (c.owned) SDL_FreeCursor(c.cursor);
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    uint32_t milliseconds() override {
        using namespace std::chrono;
        return static_cast<uint32_t>(duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void sleepMs(uint32_t ms) override { SDL_Delay(ms); }
    LocalTime localTime() override {
        using namespace std::chrono;
        auto now = system_clock::now();
        std::time_t t = system_clock::to_time_t(now);
        std::tm tm{};
        localtime_r(&t, &tm);
        LocalTime lt;
        lt.year = tm.tm_year + 1900;
        lt.month = tm.tm_mon + 1;
        lt.day = tm.tm_mday;
        lt.hour = tm.tm_hour;
        lt.minute = tm.tm_min;
        lt.second = tm.tm_sec;
        lt.millisecond = static_cast<int>(duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
        return lt;
    }
    std::string programFolder() override {
        std::error_code ec;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::string(".") : exe.parent_path().string();
    }
    bool acquireSingleInstance(const std::string& name) override { return acquireInstanceLock(name); }

    BoxAnswer messageBox(const std::string& caption, const std::string& text, BoxButtons buttons) override {
        SDL_MessageBoxButtonData okButton{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
        SDL_MessageBoxButtonData yesNo[2] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "はい"},
                                             {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "いいえ"}};
        SDL_MessageBoxData data{};
        data.flags = SDL_MESSAGEBOX_ERROR;
        data.window = window_;
        data.title = caption.c_str();
        data.message = text.c_str();
        data.numbuttons = buttons == BoxButtons::Ok ? 1 : 2;
        data.buttons = buttons == BoxButtons::Ok ? &okButton : yesNo;
        const auto onStandardError = [&] {
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
            return buttons == BoxButtons::Ok ? BoxAnswer::Ok : BoxAnswer::No;
        };
        // Where SDL can fork no child for the box (a process limit), it shows the box in this
        // process, where no quit signal ends it until OK is clicked: the text goes to standard
        // error instead.
        if (!helperCanStart()) return onStandardError();
        int hit = -1;
        // On X11 the box is a forked child that SDL waits for: it must end with the game.
        const HelperProcessScope helper;
        if (SDL_ShowMessageBox(&data, &hit) != 0) return onStandardError();
        if (buttons == BoxButtons::Ok) return BoxAnswer::Ok;
        return hit == 1 ? BoxAnswer::Yes : BoxAnswer::No;
    }

    bool createWindow(int w, int h, const std::string& caption) override {
        window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
        if (!window_) {
            if (sdlRanOutOfMemory()) throw std::bad_alloc();
            return false;
        }
        width_ = w;
        height_ = h;
        lastFrame_.clear();
        SDL_ShowCursor(SDL_ENABLE);
        // The game draws every pixel itself, so a GPU renderer would only copy one frame: it is
        // made first only when asked for by name (SDL_RENDER_DRIVER), else only where the
        // window has no surface of its own. Loading a GL driver takes hundreds of megabytes of
        // address space, and a driver short of memory may crash.
        const char* askedRenderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if (askedRenderer && *askedRenderer) renderer_ = SDL_CreateRenderer(window_, -1, 0);
        // A GPU renderer that is itself a software rasteriser costs several times more than
        // SDL's own framebuffer for the one full-window copy we make per frame.
        if (renderer_ && rendersInSoftware(renderer_)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        // A surface refused for want of memory is told so when no renderer takes its place;
        // the renderers' own errors would hide why.
        bool noRoom = false;
        if (!renderer_) {
            if (SDL_GetWindowSurface(window_)) return true;
            noRoom = sdlRanOutOfMemory();
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
            if (!renderer_) return windowFailed(noRoom);
        }
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        return texture_ || windowFailed(noRoom || sdlRanOutOfMemory());
    }

    void destroyWindow() override {
        if (!window_) return;
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        lastFrame_.clear();
        destroyedPending_ = true;
    }

    bool pollEvent(Event& out) override {
        if (destroyedPending_) {
            destroyedPending_ = false;
            out = {EventKind::Destroyed, 0};
            return true;
        }
        pumpEvents();
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            switch (e.type) {
            case SDL_QUIT:
                out = {EventKind::CloseRequested, 0};
                return true;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    out = {EventKind::CloseRequested, 0};
                    return true;
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    out = {EventKind::Activated, 0};
                    return true;
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    out = {EventKind::Deactivated, 0};
                    return true;
                }
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) showLastFrame();
                // SDL makes a new window surface after a size change.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) windowStale_ = true;
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                windowStale_ = true;
                break;
            case SDL_MOUSEWHEEL:
                wheel_ += 120 * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                break;
            case SDL_KEYDOWN: {
                int key = 0;
                SDL_Keycode k = e.key.keysym.sym;
                if (k >= SDLK_F1 && k <= SDLK_F12) key = static_cast<int>(k - SDLK_F1) + 1;
                out = {EventKind::KeyDown, key};
                return true;
            }
            default:
                break;
            }
        }
        return false;
    }

    bool acquireMouse() override { return window_ != nullptr; }

    bool readMouse(MouseState& out) override {
        if (!window_) return false;
        pumpEvents();
        out = MouseState{};
        uint32_t buttons = 0;
        if (SDL_GetMouseFocus() == window_) {
            // Inside the window the event-tracked position is exact; the global query may be
            // cached by the video driver between raw motion events.
            buttons = SDL_GetMouseState(&out.x, &out.y);
        } else {
            int gx = 0, gy = 0, wx = 0, wy = 0;
            buttons = SDL_GetGlobalMouseState(&gx, &gy);
            SDL_GetWindowPosition(window_, &wx, &wy);
            out.x = gx - wx;
            out.y = gy - wy;
        }
        out.buttons[0] = (buttons & SDL_BUTTON_LMASK) != 0;
        out.buttons[1] = (buttons & SDL_BUTTON_RMASK) != 0;
        out.buttons[2] = (buttons & SDL_BUTTON_MMASK) != 0;
        out.buttons[3] = (buttons & SDL_BUTTON_X1MASK) != 0;
        out.buttons[4] = (buttons & SDL_BUTTON_X2MASK) != 0;
        out.wheel = wheel_;
        out.focused = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
        return true;
    }

    bool present(const uint32_t* pixels, int w, int h) override {
        if (!window_ || w != width_ || h != height_) return true;
        const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
        if (lastFrame_.size() != count) {
            lastFrame_.assign(pixels, pixels + count);
            showLastFrame();
            return true;
        }
        // A still screen (a menu waiting for the player) is most frames, and a moving one
        // mostly changes a strip: only the rows from the first to the last that differ go to
        // the window.
        const RowBand band = changedRows(lastFrame_.data(), pixels, w, h);
        if (band.empty()) {
            if (windowStale_) showLastFrame();
            return false;
        }
        const size_t first = static_cast<size_t>(band.top) * static_cast<size_t>(w);
        std::memcpy(lastFrame_.data() + first, pixels + first, static_cast<size_t>(band.bottom - band.top) * static_cast<size_t>(w) * 4);
        showLastRows(band.top, band.bottom);
        return true;
    }
    void presentUnchanged() override {
        if (windowStale_ && !lastFrame_.empty()) showLastFrame();
    }
    DeviceState deviceState() override { return DeviceState::Ok; }
    bool resetDevice() override { return true; }

    bool openAudio(AudioSource* source) override {
        closeAudio();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (sdlRanOutOfMemory()) throw std::bad_alloc();
            return playSilently();
        }
        source_ = source;
        SDL_AudioSpec want{}, have{};
        want.freq = kAudioRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlPlatform::audioCallback;
        want.userdata = this;
        audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (audioDevice_ == 0) {
            source_ = nullptr;
            // SDL tells a lock or a thread it could not make in its own words. A lock wants only
            // memory; the thread, a stack of megabytes (a limit on threads the only other cause).
            const char* error = SDL_GetError();
            if (sdlRanOutOfMemory() || SDL_strcmp(error, "Couldn't create mixer lock") == 0 ||
                SDL_strcmp(error, "Couldn't create audio thread") == 0)
                throw std::bad_alloc();
            // Only a device that is there but will not open is the game's to report.
            return SDL_GetNumAudioDevices(0) > 0 ? false : playSilently();
        }
        SDL_PauseAudioDevice(audioDevice_, 0);
        return true;
    }
    void closeAudio() override {
        if (audioDevice_) SDL_CloseAudioDevice(audioDevice_);
        audioDevice_ = 0;
        source_ = nullptr;
    }
    void lockAudio() override {
        if (audioDevice_) SDL_LockAudioDevice(audioDevice_);
    }
    void unlockAudio() override {
        if (audioDevice_) SDL_UnlockAudioDevice(audioDevice_);
    }

    CursorId systemCursor(SystemCursor which) override {
        CursorId id = which == SystemCursor::Arrow ? 1 : 2;
        if (!cursors_.count(id)) {
            SDL_Cursor* c = SDL_CreateSystemCursor(which == SystemCursor::Arrow ? SDL_SYSTEM_CURSOR_ARROW : SDL_SYSTEM_CURSOR_WAIT);
            if (!c) return 0;
            cursors_[id] = {c, true};
        }
        return id;
    }
    CursorId loadCursor(std::span<const uint8_t> bytes) override {
        auto img = parseCursorFile(bytes);
        if (!img) return 0;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img->argb.data(), img->width, img->height, 32, img->width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        if (!s) return 0;
        SDL_Cursor* c = SDL_CreateColorCursor(s, img->hotX, img->hotY);
        SDL_FreeSurface(s);
        if (!c) return 0;
        CursorId id = nextId_++;
        cursors_[id] = {c, true};
        return id;
    }
    void destroyCursor(CursorId id) override {
        auto it = cursors_.find(id);
        if (it == cursors_.end() || id <= 2) return;
        SDL_FreeCursor(it->second.cursor);
        cursors_.erase(it);
    }
    void setCursor(CursorId id) override {
        auto it = cursors_.find(id);
        if (it != cursors_.end()) SDL_SetCursor(it->second.cursor);
    }

private:
    // Xlib's handler of a broken connection, set in the copy of libX11 that SDL's X11 driver
    // loaded; another driver has none.
    void watchDisplay() {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || SDL_strcmp(driver, "x11") != 0) return;
        void* x11 = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!x11) return;
        using Handler = int (*)(void*);
        using SetHandler = Handler (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(::dlsym(x11, "XSetIOErrorHandler"))) {
            displayOwner = this;
            displayOwnerProcess = ::getpid();
            set(&displayLost);
        }
        ::dlclose(x11);
    }

    // The window could not be made whole; short of memory, that is told as such.
    static bool windowFailed(bool noRoom) {
        if (noRoom) throw std::bad_alloc();
        return false;
    }

    // No audio output on this machine: nothing pulls the source, so every sound stays silent,
    // and the game runs as it would with a device rather than stopping at each sound.
    bool playSilently() {
        if (!silentNoticeShown_)
            std::fprintf(stderr, "marevant: no audio output (%s); playing without sound\n", SDL_GetError());
        silentNoticeShown_ = true;
        return true;
    }

    static void audioCallback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<SdlPlatform*>(user);
        SDL_memset(stream, 0, static_cast<size_t>(len));
        if (self->source_) self->source_->mixAudio(reinterpret_cast<int16_t*>(stream), len / 4);
    }

    struct Cursor {
        SDL_Cursor* cursor = nullptr;
        bool owned = false;
    };
    SDL_Window* window_ = nullptr;
    // Shows the last presented frame again, through the renderer or the window's own surface.
    void showLastFrame() { showLastRows(0, height_); }
    // Brings rows [top, bottom) of the window up to the last presented frame.
    void showLastRows(int top, int bottom) {
        if (!window_ || lastFrame_.empty() || top >= bottom) return;
        SDL_Surface* surface = texture_ ? nullptr : SDL_GetWindowSurface(window_);
        if (!texture_ && !surface) {
            windowStale_ = true;
            return;
        }
        // Rows outside the band are kept from earlier frames only while the surface or the
        // texture that holds them is the same.
        if (windowStale_ || surface != lastSurface_) {
            top = 0;
            bottom = height_;
        }
        windowStale_ = false;
        lastSurface_ = surface;
        const uint32_t* from = lastFrame_.data() + static_cast<size_t>(top) * static_cast<size_t>(width_);
        const SDL_Rect band{0, top, width_, bottom - top};
        if (texture_) {
            SDL_UpdateTexture(texture_, &band, from, width_ * 4);
            SDL_RenderClear(renderer_);
            SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
            SDL_RenderPresent(renderer_);
            return;
        }
        SDL_ConvertPixels(width_, band.h, SDL_PIXELFORMAT_ARGB8888, from, width_ * 4, surface->format->format,
                          static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(top) * surface->pitch, surface->pitch);
        SDL_UpdateWindowSurfaceRects(window_, &band, 1);
    }

    static bool rendersInSoftware(SDL_Renderer* renderer) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
        if (info.flags & SDL_RENDERER_SOFTWARE) return true;
        if (!info.name || SDL_strncmp(info.name, "opengl", 6) != 0) return false;
        // The renderer's context is current: ask it who rasterises.
        using GetString = const unsigned char* (*)(unsigned);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const auto* name = getString ? reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */)) : nullptr;
        if (!name) return false;
        for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
            if (SDL_strstr(name, soft)) return true;
        return false;
    }

    // The loop reads the mouse and the queue about every millisecond between frames; the X
    // queue is fetched at most once in this time, several times within a frame.
    static constexpr uint32_t kPumpIntervalMs = 8;
    void pumpEvents() {
        const uint32_t now = SDL_GetTicks();
        if (pumpedOnce_ && now - lastPump_ < kPumpIntervalMs) return;
        SDL_PumpEvents();
        lastPump_ = now;
        pumpedOnce_ = true;
    }

    std::vector<uint32_t> lastFrame_;
    SDL_Surface* lastSurface_ = nullptr;
    bool windowStale_ = false;
    uint32_t lastPump_ = 0;
    bool pumpedOnce_ = false;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool destroyedPending_ = false;
    int32_t wheel_ = 0;
    SDL_AudioDeviceID audioDevice_ = 0;
    AudioSource* source_ = nullptr;
    bool silentNoticeShown_ = false;
    std::map<CursorId, Cursor> cursors_;
    CursorId nextId_ = 3;
};

int displayLost(void*) {
    if (displayOwner && ::getpid() == displayOwnerProcess) displayOwner->displayGone();
    ::_exit(1);
}

}  // namespace

std::unique_ptr<Platform> createSdlPlatform() {
    auto p = std::make_unique<SdlPlatform>();
    if (!p->start()) return nullptr;
    return p;
}

}  // namespace plat
