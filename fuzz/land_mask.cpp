// The land mask from arbitrary texel buffers (sizes, pitch and block as the bytes say) or mask
// pictures, then land tests and probe walks at points the bytes give, on any layout of blocks.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "campaign/land_mask.h"
#include "platform/render/image_decode.h"

namespace {

template <class T>
T take(std::span<const uint8_t>& bytes) {
    T value{};
    const size_t n = bytes.size() < sizeof(T) ? bytes.size() : sizeof(T);
    if (n > 0) std::memcpy(&value, bytes.data(), n);
    bytes = bytes.subspan(n);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    static LandMask mask;
    const int tilesPerRow = take<int16_t>(bytes);
    mask.reset(tilesPerRow, take<int16_t>(bytes));
    const int block = take<int8_t>(bytes);
    int width = take<int16_t>(bytes);
    int height = take<int16_t>(bytes);
    int pitchBytes = take<int32_t>(bytes);

    // A mask picture's file gives its own texels and sizes, as the map loads it; other bytes are
    // texels as they lie, with the sizes the header says.
    std::vector<uint32_t> raw;
    if (auto picture = plat::decodeImage(bytes)) {
        raw = std::move(picture->pixels);
        width = picture->width;
        height = picture->height;
        pitchBytes = width * 4;
    } else {
        raw.resize(bytes.size() / 4);
        if (!raw.empty()) std::memcpy(raw.data(), bytes.data(), raw.size() * 4);
    }
    mask.setBlockFromTexels(block, raw, width, height, pitchBytes);

    // A whole picture of one-pixel islands on a 37-pixel grid, so that lookups and walks find land.
    static const std::vector<uint32_t> picture = [] {
        std::vector<uint32_t> texels(static_cast<size_t>(LandMask::kBlockSide) * LandMask::kBlockSide, 0xFF000000u);
        for (size_t i = 0; i < texels.size(); i += 37) texels[i] = 0xFFFFFFFFu;
        return texels;
    }();
    if (block & 0x40)
        mask.setBlockFromTexels(block & 15, picture, LandMask::kBlockSide, LandMask::kBlockSide, LandMask::kBlockSide * 4);

    for (int probes = 0; probes < 4 && bytes.size() >= 16; ++probes) {
        const auto x0 = take<int32_t>(bytes), y0 = take<int32_t>(bytes);
        const auto x1 = take<int32_t>(bytes), y1 = take<int32_t>(bytes);
        volatile bool sink = mask.isLand(x0, y0) != mask.segmentCrossesLand(x0, y0, x1, y1);
        (void)sink;
    }
    return 0;
}
