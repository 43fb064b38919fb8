#pragma once
// A still screen makes the same device calls frame after frame. The device follows a frame's
// calls without drawing them while they repeat the last frame's; at the first that differs it
// draws those it held back and goes on drawing at once. A frame that repeats wholly a frame
// which changed nothing (the same calls over the same texels, from the same device state,
// leaving the back buffer and the stencil as they were) would change nothing again: it is not
// drawn at all.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_states.h"
#include "platform/render/texture.h"

// One device call that draws or sets what later draws use, with everything its pixels depend on.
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
    std::shared_ptr<plat::Texture> texture;  // Sprite, Tiled, Target; let go when the frame ends
    uint64_t contentId = 0;                  // of that texture, or of the target at the start (0: back buffer)
    plat::Rect rect;                         // source, viewport or text rectangle
    std::array<float, 4> at{};               // Sprite, Tiled: x, y; Transform: scale x, y, translation x, y; Line: ends
    std::array<int32_t, 2> count{};          // Tiled: columns, rows; Text: font, alignment; Line: width index;
                                             // ClearStencil: value; Start: in a scene
    uint32_t colour = 0;
    plat::RenderStates states;               // BeginBatch, EndBatch
    std::string text;

    // Textures compare by content id, which no other texels share. Floats compare by their
    // bits: -0 and 0 need not draw alike.
    bool operator==(const DrawCall& o) const;
};

class FrameReplay {
public:
    // The calls of the frame so far, its start first.
    const std::vector<DrawCall>& calls() const { return calls_; }
    bool started() const { return !calls_.empty(); }
    // True while every call of the frame so far repeats the last frame's.
    bool add(DrawCall call);
    bool repeating() const { return repeating_; }
    // Calls drawn already are kept only to be compared with: their textures are their owners' again.
    void releaseTextures(size_t end) {
        for (size_t i = 0; i < end && i < calls_.size(); ++i) calls_[i].texture.reset();
    }
    void releaseLastTexture() { calls_.back().texture.reset(); }
    void stopRepeating() { repeating_ = false; }
    bool repeatedWholly() const { return repeating_ && calls_.size() == last_.size(); }
    // The frame's calls become the last frame's, holding no texture.
    void endFrame();
    // No frame repeats what came before: the device changed outside its calls.
    void forget();

private:
    std::vector<DrawCall> calls_, last_;
    bool repeating_ = true;
};
