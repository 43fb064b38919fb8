#include "app/frame_replay.h"

#include <bit>

bool DrawCall::operator==(const DrawCall& o) const {
    for (size_t i = 0; i < at.size(); ++i)
        if (std::bit_cast<uint32_t>(at[i]) != std::bit_cast<uint32_t>(o.at[i])) return false;
    return kind == o.kind && contentId == o.contentId && rect == o.rect &&
           count == o.count && colour == o.colour && states == o.states && text == o.text;
}

bool FrameReplay::add(DrawCall call) {
    const size_t i = calls_.size();
    calls_.push_back(std::move(call));
    if (repeating_ && (i >= last_.size() || !(calls_[i] == last_[i]))) repeating_ = false;
    return repeating_;
}

void FrameReplay::endFrame() {
    for (DrawCall& c : calls_) c.texture.reset();
    calls_.swap(last_);
    calls_.clear();
    repeating_ = true;
}

void FrameReplay::forget() {
    calls_.clear();
    last_.clear();
    repeating_ = true;
}
