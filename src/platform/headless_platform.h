#pragma once
// The platform without display or sound card: a virtual clock, scripted input, and a
// record of what the game showed and played, for tests.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/cursor_file.h"
#include "platform/platform.h"

namespace plat {

class HeadlessPlatform : public Platform {
public:
    struct BoxRecord {
        std::string caption, text;
        BoxButtons buttons;
    };

    HeadlessPlatform();

    uint32_t milliseconds() override { return clock_; }
    void sleepMs(uint32_t ms) override { clock_ += ms; }
    LocalTime localTime() override { return localTime_; }
    std::string programFolder() override { return programFolder_; }
    bool acquireSingleInstance(const std::string& name) override;
    BoxAnswer messageBox(const std::string& caption, const std::string& text, BoxButtons buttons) override;
    bool createWindow(int clientWidth, int clientHeight, const std::string& caption) override;
    void destroyWindow() override;
    bool pollEvent(Event& out) override;
    bool acquireMouse() override;
    bool readMouse(MouseState& out) override;
    bool present(const uint32_t* pixels, int width, int height) override;
    void presentUnchanged() override {
        ++framesPresented_;
        ++framesUnchanged_;
    }
    DeviceState deviceState() override { return deviceState_; }
    bool resetDevice() override;
    bool openAudio(AudioSource* source) override;
    void closeAudio() override { audio_ = nullptr; }
    void lockAudio() override {}
    void unlockAudio() override {}
    CursorId systemCursor(SystemCursor which) override;
    CursorId loadCursor(std::span<const uint8_t> curFile) override;
    void destroyCursor(CursorId id) override;
    void setCursor(CursorId id) override {
        currentCursor_ = id;
        cursorsSet_.push_back(id);
    }

    // --- test controls ---
    void advance(uint32_t ms) { clock_ += ms; }
    void setClock(uint32_t ms) { clock_ = ms; }
    void setLocalTime(const LocalTime& t) { localTime_ = t; }
    void setProgramFolder(std::string folder) { programFolder_ = std::move(folder); }
    // Names already held by "another process".
    void holdInstance(const std::string& name) { heldNames_[name] = true; }

    // Message boxes are answered from this queue, then Ok/Yes.
    void queueAnswer(BoxAnswer a) { answers_.push_back(a); }
    const std::vector<BoxRecord>& boxes() const { return boxes_; }

    bool windowOpen() const { return windowOpen_; }
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    const std::string& caption() const { return caption_; }
    void pushEvent(Event e) { events_.push_back(e); }
    // The display goes away: what the game set for it runs (a real platform then ends the
    // process); false when nothing was set.
    bool loseDisplay() {
        if (!displayLost_) return false;
        displayLost_();
        return true;
    }

    void setPointer(int x, int y) { mouse_.x = x; mouse_.y = y; }
    void setButton(int index, bool down) { mouse_.buttons[index] = down; }
    void turnWheel(int notches) { mouse_.wheel += 120 * notches; }
    // Gives or takes the window's input focus, with the event the window system sends for it.
    void setFocus(bool focused);
    void setMousePresent(bool present) { mousePresent_ = present; }
    void loseMouse() { mouseAcquired_ = false; }
    bool mouseAcquired() const { return mouseAcquired_; }
    int mouseAcquireCount() const { return mouseAcquires_; }

    int framesPresented() const { return framesPresented_; }
    // Of those, the frames presented as the same picture again.
    int framesUnchanged() const { return framesUnchanged_; }
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    const std::vector<uint32_t>& frame() const { return frame_; }
    // RGB of the last presented frame at (x, y), 0 outside.
    uint32_t pixel(int x, int y) const;
    bool saveFramePng(const std::string& path) const;

    void setDeviceState(DeviceState s) { deviceState_ = s; }
    int resetCount() const { return resets_; }

    bool audioOpen() const { return audio_ != nullptr; }
    void setAudioAvailable(bool available) { audioAvailable_ = available; }
    // Pull what the game plays now: interleaved stereo.
    std::vector<int16_t> pullAudio(int frames);

    CursorId currentCursor() const { return currentCursor_; }
    // Every cursor made current, in order, so that one shown only during a piece of work shows.
    const std::vector<CursorId>& cursorsSet() const { return cursorsSet_; }
    void forgetCursorsSet() { cursorsSet_.clear(); }
    int liveFileCursors() const { return static_cast<int>(fileCursors_.size()); }
    // The picture a live file cursor was made from; null for system cursors and destroyed ones.
    const CursorImage* fileCursorImage(CursorId id) const {
        auto it = fileCursors_.find(id);
        return it == fileCursors_.end() ? nullptr : &it->second;
    }

private:
    uint32_t clock_ = 0;
    LocalTime localTime_{2026, 12, 15, 9, 30, 0, 0};
    std::string programFolder_;
    std::map<std::string, bool> heldNames_;
    std::deque<BoxAnswer> answers_;
    std::vector<BoxRecord> boxes_;
    bool windowOpen_ = false;
    int windowWidth_ = 0, windowHeight_ = 0;
    std::string caption_;
    std::deque<Event> events_;
    MouseState mouse_{};
    bool mousePresent_ = true;
    bool mouseAcquired_ = false;
    int mouseAcquires_ = 0;
    int framesPresented_ = 0;
    int framesUnchanged_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
    std::vector<uint32_t> frame_;
    DeviceState deviceState_ = DeviceState::Ok;
    int resets_ = 0;
    AudioSource* audio_ = nullptr;
    bool audioAvailable_ = true;
    CursorId currentCursor_ = 0;
    std::vector<CursorId> cursorsSet_;
    CursorId nextCursor_ = 3;
    std::map<CursorId, CursorImage> fileCursors_;
};

}  // namespace plat
