#pragma once
// Where a scaled draw's sampled alpha passes the alpha test, as runs of pixels per row counted
// from the draw's top-left pixel. At whole-pixel positions that set depends only on the texels,
// the source, the scale, the colour and the test, so a draw repeated at many places (the map's
// search ranges: a few circles, hundreds of times a frame) works it out once.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/render_states.h"

namespace plat {

struct AlphaPassKey {
    uint64_t texture = 0;  // Texture::contentId
    int32_t sourceLeft = 0, sourceTop = 0, sourceRight = 0, sourceBottom = 0;
    float scaleX = 1, scaleY = 1;
    uint32_t colour = 0;
    bool alphaTest = false;
    CompareFunc alphaFunc = CompareFunc::Always;
    uint8_t alphaRef = 0;
    bool operator==(const AlphaPassKey&) const = default;
};

struct AlphaPassRuns {
    struct Run {
        int32_t from, to;  // [from, to)
    };
    int width = 0;
    std::vector<uint32_t> rowStart{0};  // row y's runs are [rowStart[y], rowStart[y + 1])
    std::vector<Run> runs;
    // Too many runs to keep (a fine pattern): kept as this mark alone, and drawn the general way.
    static constexpr size_t kMaxRuns = 16384;
    bool tooFine = false;

    int height() const { return static_cast<int>(rowStart.size()) - 1; }
    // Appends `rows` rows of a plane `width` bytes wide: the runs of bytes equal to `mark`.
    void addRows(const uint8_t* plane, int rows, uint8_t mark);
};

// The last few sets worked out; a texture's content id changes with its texels, so a set is
// never found for texels other than those it came from.
class AlphaPassCache {
public:
    // Room for every search range a map can show at once (the full tables use about 45).
    static constexpr size_t kEntries = 128;
    const AlphaPassRuns* find(const AlphaPassKey& key) const;
    // Replaces the oldest set once all entries are taken.
    const AlphaPassRuns& insert(const AlphaPassKey& key, AlphaPassRuns runs);

private:
    std::vector<std::pair<AlphaPassKey, AlphaPassRuns>> entries_;
    size_t next_ = 0;  // the entry replaced once all are taken
};

}  // namespace plat
