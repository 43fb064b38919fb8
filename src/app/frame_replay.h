#pragma once
// A still screen makes the same device calls frame after frame. The device follows a frame's
// calls without drawing them while they repeat the last frame's; at the first that differs it
// draws those it held back and goes on drawing at once. A frame that repeats wholly a frame
// which changed nothing (the same calls over the same texels, from the same device state,
// leaving the back buffer and the stencil as they were) would change nothing again: it is not
// drawn at all.
//
// Calls are compared by a 64-bit key of everything their pixels depend on, so that a frame
// drawn at once keeps eight bytes a call.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_states.h"
#include "platform/render/texture.h"

// One device call that draws or sets what later draws use, as made: what it draws with is
// borrowed from the caller.
struct DrawCall {
    enum class Kind : uint8_t {
        Start,  // where the frame's calls start from: target, viewport, transform, scene
        BeginScene,
        EndScene,
        BeginBatch,
        EndBatch,
        Sprite,
        Tiled,
        Transform,
        ClearStencil,
        Target,
        Viewport,
        Text,
        Line,
    };
    Kind kind = Kind::Start;
    const std::shared_ptr<plat::Texture>* texture = nullptr;  // Sprite, Tiled, Target, Start
    plat::Rect rect;                 // source, viewport or text rectangle
    std::array<float, 4> at{};       // Sprite, Tiled: x, y; Transform, Start: scale x, y, translation x, y; Line: ends
    std::array<int32_t, 2> count{};  // Tiled: columns, rows; Text: font, alignment; Line: width index;
                                     // ClearStencil: value; Start: in a scene
    uint32_t colour = 0;
    plat::RenderStates states;       // BeginBatch, EndBatch
    std::string_view text;

    // Textures count by content id, which no other texels share; floats by their bits, as -0
    // and 0 need not draw alike.
    uint64_t key() const;
};

class FrameReplay {
public:
    bool started() const { return !keys_.empty(); }
    // A frame that never ends (drawing with no present) is followed only this far, and then
    // compared with nothing.
    static constexpr size_t kMostCalls = size_t{1} << 16;
    bool full() const { return keys_.size() >= kMostCalls; }
    // True while this call and every call of the frame before it repeat the last frame's.
    bool add(const DrawCall& call);
    bool repeating() const { return repeating_; }
    void stopRepeating() { repeating_ = false; }
    bool repeatedWholly() const { return repeating_ && keys_.size() == lastKeys_.size(); }

    // A call not drawn yet, with its own copy of what it borrowed.
    void hold(const DrawCall& call);
    size_t heldCount() const { return held_.size(); }
    DrawCall held(size_t i) const;
    void dropHeld() { held_.clear(); }
    // Whether a call held back reads the texture's texels.
    bool heldReads(const plat::Texture& texture) const;

    // The frame's calls become the last frame's.
    void endFrame();
    // No frame repeats what came before: the device changed outside its calls.
    void forget();

private:
    struct Held {
        DrawCall call;
        std::shared_ptr<plat::Texture> texture;
        std::string text;
    };
    std::vector<uint64_t> keys_, lastKeys_;
    std::vector<Held> held_;
    bool repeating_ = true;
};
