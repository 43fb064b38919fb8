/*
 * Implements Platform entirely in memory: the game's calls fill queues and records (boxes, frames,
 * cursors, held names) that tests read back, and tests drive the game through the header's
 * controls. The window's own happenings reach the game only through events_: destroyWindow and
 * setFocus append to it, and pollEvent hands the events out in the order they were queued.
 */
#include "platform/headless_platform.h"

#include <algorithm>
#include <utility>

#include "platform/cursor_file.h"
#include "platform/png_write.h"

namespace plat {

HeadlessPlatform::HeadlessPlatform() = default;

bool HeadlessPlatform::acquireSingleInstance(const std::string& name) {
    // emplace leaves an existing entry alone, so only the first claim on a name succeeds;
    // holdInstance puts a name in beforehand, so the game's claim on it returns false.
    auto [it, inserted] = heldNames_.emplace(name, true);
    return inserted;
}

BoxAnswer HeadlessPlatform::messageBox(const std::string& caption, const std::string& text, BoxButtons buttons) {
    // Every box is recorded before it is answered; queued answers are used one per box, oldest
    // first, then Ok for an Ok-only box and Yes for any other.
    boxes_.push_back({caption, text, buttons});
    if (!answers_.empty()) {
        BoxAnswer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    return buttons == BoxButtons::Ok ? BoxAnswer::Ok : BoxAnswer::Yes;
}

bool HeadlessPlatform::createWindow(int clientWidth, int clientHeight, const std::string& caption) {
    windowOpen_ = true;
    windowWidth_ = clientWidth;
    windowHeight_ = clientHeight;
    caption_ = caption;
    return true;
}

void HeadlessPlatform::destroyWindow() {
    // A Destroyed event is queued only while the window is open, so calling this a second time
    // adds nothing.
    if (windowOpen_) events_.push_back({EventKind::Destroyed, 0});
    windowOpen_ = false;
}

bool HeadlessPlatform::pollEvent(Event& out) {
    if (events_.empty()) return false;
    out = events_.front();
    events_.pop_front();
    return true;
}

bool HeadlessPlatform::acquireMouse() {
    if (!mousePresent_) return false;
    mouseAcquired_ = true;
    ++mouseAcquires_;
    return true;
}

void HeadlessPlatform::setFocus(bool focused) {
    // An unchanged focus queues no event, so two setFocus(true) calls give one Activated.
    if (focused == mouse_.focused) return;
    mouse_.focused = focused;
    events_.push_back({focused ? EventKind::Activated : EventKind::Deactivated, 0});
}

bool HeadlessPlatform::readMouse(MouseState& out) {
    if (!mousePresent_ || !mouseAcquired_) return false;
    out = mouse_;
    return true;
}

bool HeadlessPlatform::present(const uint32_t* pixels, int width, int height) {
    ++framesPresented_;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The size test short-circuits, so std::equal only runs when frame_ already holds width*height
    // pixels. For example, presenting the same 2x2 picture twice returns false the second time,
    // while framesPresented becomes 2.
    const bool changed =
        width != frameWidth_ || height != frameHeight_ || !std::equal(pixels, pixels + count, frame_.begin());
    frameWidth_ = width;
    frameHeight_ = height;
    if (changed) frame_.assign(pixels, pixels + count);
    return changed;
}

uint32_t HeadlessPlatform::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= frameWidth_ || y >= frameHeight_) return 0;
    // The top byte is masked off: a stored 0xFF123456 reads as 0x123456.
    return frame_[static_cast<size_t>(y) * static_cast<size_t>(frameWidth_) + static_cast<size_t>(x)] & 0xFFFFFFu;
}

bool HeadlessPlatform::saveFramePng(const std::string& path) const {
    return writePngFile(path, frame_.data(), frameWidth_, frameHeight_, false);
}

bool HeadlessPlatform::resetDevice() {
    ++resets_;
    // Only NotReset is cured by a reset; any other failed state stays, and the call returns false.
    // Every call is counted.
    if (deviceState_ == DeviceState::NotReset) deviceState_ = DeviceState::Ok;
    return deviceState_ == DeviceState::Ok;
}

bool HeadlessPlatform::openAudio(AudioSource* source) {
    if (!audioAvailable_) return false;
    audio_ = source;
    return true;
}

std::vector<int16_t> HeadlessPlatform::pullAudio(int frames) {
    // The buffer holds frames*2 zeroed samples, so with no source open the result is silence, and
    // frames 0 gives an empty vector.
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0);
    if (audio_ && frames > 0) audio_->mixAudio(out.data(), frames);
    return out;
}

CursorId HeadlessPlatform::systemCursor(SystemCursor which) {
    // System cursors have fixed ids 1 and 2, file cursors are numbered from 3, and 0 means the
    // file could not be parsed.
    return which == SystemCursor::Arrow ? 1 : 2;
}

CursorId HeadlessPlatform::loadCursor(std::span<const uint8_t> curFile) {
    auto image = parseCursorFile(curFile);
    if (!image) return 0;
    CursorId id = nextCursor_++;
    fileCursors_[id] = std::move(*image);
    return id;
}

void HeadlessPlatform::destroyCursor(CursorId id) { fileCursors_.erase(id); }

}  // namespace plat
