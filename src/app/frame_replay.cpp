/*
 * Computes the 64-bit key of each DrawCall and keeps the current frame's keys beside the last
 * frame's, telling whether the frame still repeats that one call by call. Held calls own copies of
 * their texture and text, so they can be replayed after the caller's borrowed values are gone.
 * endFrame turns the frame's keys into the last frame's, reusing both vectors.
 */
#include "app/frame_replay.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Words are mixed in order, so the same words in another order give another key; done spreads the
// final bits.
struct KeyMix {
    uint64_t h = 0x243F6A8885A308D3ull;
    void add(uint64_t w) {
        h ^= w * 0x9E3779B97F4A7C15ull;
        h = std::rotl(h, 27) * 0x94D049BB133111EBull;
    }
    void add(uint32_t a, uint32_t b) { add(static_cast<uint64_t>(a) << 32 | b); }
    void add(float a, float b) { add(std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(b)); }
    uint64_t done() const {
        uint64_t z = h;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

// Each state field gets its own bit range of one word, so any differing state changes the key.
uint64_t packed(const plat::RenderStates& s) {
    return static_cast<uint64_t>(s.alphaBlend) | static_cast<uint64_t>(s.alphaTest) << 1 |
           static_cast<uint64_t>(s.colorWrite) << 2 | static_cast<uint64_t>(s.stencilTest) << 3 |
           static_cast<uint64_t>(s.alphaFunc) << 4 | static_cast<uint64_t>(s.stencilFunc) << 8 |
           static_cast<uint64_t>(s.stencilFail) << 12 | static_cast<uint64_t>(s.stencilPass) << 16 |
           static_cast<uint64_t>(s.alphaRef) << 24 | static_cast<uint64_t>(s.stencilRef) << 32 |
           static_cast<uint64_t>(s.stencilMask) << 40;
}

}  // namespace

uint64_t DrawCall::key() const {
    KeyMix m;
    m.add(static_cast<uint64_t>(kind) << 32 | colour);
    m.add(texture && *texture ? (*texture)->contentId() : 0);
    m.add(static_cast<uint32_t>(rect.left), static_cast<uint32_t>(rect.top));
    m.add(static_cast<uint32_t>(rect.right), static_cast<uint32_t>(rect.bottom));
    m.add(at[0], at[1]);
    m.add(at[2], at[3]);
    m.add(static_cast<uint32_t>(count[0]), static_cast<uint32_t>(count[1]));
    m.add(packed(states));
    // The length goes in first because the last chunk is zero-padded: "ab" and "ab\0" pad to the
    // same word but differ in length.
    m.add(text.size());
    for (size_t i = 0; i < text.size(); i += 8) {
        uint64_t w = 0;
        std::memcpy(&w, text.data() + i, std::min<size_t>(8, text.size() - i));
        m.add(w);
    }
    return m.done();
}

bool FrameReplay::add(const DrawCall& call) {
    const size_t i = keys_.size();
    keys_.push_back(call.key());
    // Once a key differs, or the frame runs past the last frame's length, repeating stays false
    // until endFrame or forget.
    if (repeating_ && (i >= lastKeys_.size() || keys_[i] != lastKeys_[i])) repeating_ = false;
    return repeating_;
}

void FrameReplay::hold(const DrawCall& call) {
    Held& h = held_.emplace_back(Held{call, call.texture ? *call.texture : nullptr, std::string(call.text)});
    // The stored call drops its borrowed pointers; held() points a fresh DrawCall at the owned
    // copies, valid until held_ next changes.
    h.call.texture = nullptr;
    h.call.text = {};
}

bool FrameReplay::heldReads(const plat::Texture& texture) const {
    return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.texture.get() == &texture; });
}

DrawCall FrameReplay::held(size_t i) const {
    const Held& h = held_[i];
    DrawCall c = h.call;
    c.texture = &h.texture;
    c.text = h.text;
    return c;
}

void FrameReplay::endFrame() {
    held_.clear();
    // A frame cut off at kMostCalls is dropped. With no last keys, the next frame stops repeating
    // at its first call.
    if (full()) {
        forget();
        return;
    }
    keys_.swap(lastKeys_);
    keys_.clear();
    repeating_ = true;
}

void FrameReplay::forget() {
    keys_.clear();
    lastKeys_.clear();
    held_.clear();
    repeating_ = true;
}
