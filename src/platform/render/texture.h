#pragma once
// A texture: level-0 texels as 0xAARRGGBB, sides powers of two when made from a picture.
// Render targets can be drawn into; every texture can be read back.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/aligned_buffer.h"
#include "platform/render/image.h"

namespace plat {

class Texture;

// Told before any texture's texels change. Whoever holds calls back to draw later that read a
// texture draws them first, so that they read the texels they were made with.
class TexelWriteWatcher {
public:
    virtual void beforeTexelsWritten(const Texture& texture) = 0;

protected:
    ~TexelWriteWatcher() = default;
};
void watchTexelWrites(TexelWriteWatcher& watcher);
void stopWatchingTexelWrites(TexelWriteWatcher& watcher);

class Texture {
public:
    Texture(int width, int height, bool renderTarget);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isRenderTarget() const { return renderTarget_; }

    // Read-back of level 0: rows of width() texels, pitchBytes() apart.
    const uint32_t* texels() const { return texels_.data(); }
    int pitchBytes() const { return width_ * 4; }
    static constexpr int kBytesPerTexel = 4;
    uint32_t texel(int x, int y) const { return texels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]; }

    // Writable texels for whoever fills or draws into the texture; forgets the opaque mark,
    // the alpha spans and the alpha blocks.
    uint32_t* mutableTexels() {
        tellWatchers();
        contentId_ = nextContentId();
        opaque_ = false;
        uniform_ = false;
        alphaSpans_.clear();
        forgetAlphaBlocks();
        return texels_.data();
    }
    // Every texel has alpha 0xFF: a blended draw then equals a copy.
    bool opaque() const { return opaque_; }
    // Every texel is the same colour (a fade or a flat board): blends need not read texels.
    bool uniform() const { return uniform_; }
    uint32_t uniformColour() const { return texels_.empty() ? 0 : texels_[0]; }
    // Works out both marks again from the texels.
    void updateOpaque();

    // Names the texels as they are now: no other texture's, and none after a change, share
    // it, so that what is worked out from the texels can be kept under it.
    uint64_t contentId() const { return contentId_; }

    // Per texel row: the texels with any alpha lie in [firstVisible, lastVisible] (first >
    // last for a row with none), and [firstSolid, lastSolid] is the longest run of texels of
    // alpha 0xFF (first > last when there is none). Worked out on first use after a change.
    struct AlphaSpan {
        int firstVisible, lastVisible, firstSolid, lastSolid;
    };
    const AlphaSpan& alphaSpan(int row) const {
        if (alphaSpans_.empty()) findAlphaSpans();
        return alphaSpans_[static_cast<size_t>(row)];
    }

    // Per texel row, blocks of kAlphaBlock texels from the row's start (the last one as long
    // as what is left): all of alpha 0, all of alpha 0xFF, or neither. A blend skips the clear
    // ones and copies the solid ones without reading the rest of what it draws. Worked out a
    // row at a time on first use after a change.
    enum class AlphaBlock : uint8_t { Clear, Solid, Mixed };
    static constexpr int kAlphaBlock = 16;
    const AlphaBlock* alphaBlocks(int row) const {
        const auto y = static_cast<size_t>(row);
        if (alphaBlockRows_.empty()) alphaBlockRows_.assign(static_cast<size_t>(height_), 0);
        if (alphaBlockRows_[y] != generation_) findAlphaBlocks(row);
        return alphaBlocks_.data() + y * static_cast<size_t>(blocksPerRow());
    }
    int blocksPerRow() const { return (width_ + kAlphaBlock - 1) / kAlphaBlock; }

private:
    int width_;
    int height_;
    bool renderTarget_;
    bool opaque_ = false;
    bool uniform_ = false;
    AlignedBuffer<uint32_t> texels_;
    static uint64_t nextContentId();
    void tellWatchers() const;
    uint64_t contentId_ = nextContentId();
    mutable std::vector<AlphaSpan> alphaSpans_;
    void findAlphaSpans() const;
    // A row's blocks are known while its entry in alphaBlockRows_ equals generation_, which
    // every change moves on.
    uint32_t generation_ = 1;
    mutable std::vector<AlphaBlock> alphaBlocks_;
    mutable std::vector<uint32_t> alphaBlockRows_;
    void forgetAlphaBlocks();
    void findAlphaBlocks(int row) const;
};

// The smallest power of two at or above n (n >= 1).
int nextPowerOfTwo(int n);

// The picture as texels the way the game's loader gives them: the colour key 0x00FF00FF turns
// only alpha-0 magenta into transparent black, then sides that are not powers of two are
// stretched to the next power of two.
std::unique_ptr<Texture> makeTexture(const Image& image, bool renderTarget);

constexpr uint32_t kColourKey = 0x00FF00FFu;

}  // namespace plat
