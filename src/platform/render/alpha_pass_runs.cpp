#include "platform/render/alpha_pass_runs.h"

#include <algorithm>

namespace plat {

AlphaPassRuns AlphaPassRuns::fromPlane(const uint8_t* plane, int width, int height, uint8_t mark) {
    AlphaPassRuns out;
    out.width = width;
    out.height = height;
    out.rowStart.reserve(static_cast<size_t>(height) + 1);
    for (int y = 0; y < height; ++y) {
        out.rowStart.push_back(static_cast<uint32_t>(out.runs.size()));
        const uint8_t* row = plane + static_cast<size_t>(y) * static_cast<size_t>(width);
        const uint8_t* end = row + width;
        for (const uint8_t* p = std::find(row, end, mark); p != end;) {
            const uint8_t* q = std::find_if(p, end, [mark](uint8_t v) { return v != mark; });
            out.runs.push_back({static_cast<int32_t>(p - row), static_cast<int32_t>(q - row)});
            p = std::find(q, end, mark);
        }
    }
    out.rowStart.push_back(static_cast<uint32_t>(out.runs.size()));
    return out;
}

const AlphaPassRuns* AlphaPassCache::find(const AlphaPassKey& key) const {
    for (const auto& [k, runs] : entries_)
        if (k == key) return &runs;
    return nullptr;
}

const AlphaPassRuns& AlphaPassCache::insert(const AlphaPassKey& key, AlphaPassRuns runs) {
    if (entries_.size() < kEntries) {
        entries_.emplace_back(key, std::move(runs));
        return entries_.back().second;
    }
    auto& entry = entries_[next_];
    next_ = (next_ + 1) % kEntries;
    entry = {key, std::move(runs)};
    return entry.second;
}

}  // namespace plat
