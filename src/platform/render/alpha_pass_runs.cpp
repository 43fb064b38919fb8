/*
 * Turns a byte plane into half-open runs of marked pixels per row, and keeps recent run sets in a
 * small cache keyed by draw parameters. addRows alternates between finding the next mark byte and
 * finding the end of that mark's run. After each row it appends one rowStart entry, so a row
 * without runs still counts toward height(). The cache is a list searched in order: it grows to
 * kEntries and then overwrites its entries in the order they were added.
 */
#include "platform/render/alpha_pass_runs.h"

#include <bit>
#include <cstring>

namespace plat {

namespace {

// When memchr finds no match, the result is `end`, so callers compare against `end` instead of
// against null.
const uint8_t* firstOf(const uint8_t* from, const uint8_t* end, uint8_t value) {
    const void* p = std::memchr(from, value, static_cast<size_t>(end - from));
    return p ? static_cast<const uint8_t*>(p) : end;
}

// Eight bytes at a time across the run; the first other byte is the lowest differing bits in
// memory order.
const uint8_t* firstNotOf(const uint8_t* from, const uint8_t* end, uint8_t value) {
    // The byte `value` repeated in all eight bytes, so one XOR tests eight pixels at once.
    const uint64_t same = 0x0101010101010101ull * value;
    // Whole eight-byte words go first; the last 0-7 bytes are checked one at a time.
    for (; end - from >= 8; from += 8) {
        uint64_t word;
        std::memcpy(&word, from, 8);
        // Example on a little-endian machine: bytes 5 5 5 7 against value 5 leave diff = 2 in byte
        // 3, which is bit 25. Dividing 25 by 8 gives an offset of 3.
        if (const uint64_t diff = word ^ same)
            return from + (std::endian::native == std::endian::little ? std::countr_zero(diff) : std::countl_zero(diff)) / 8;
    }
    while (from != end && *from == value) ++from;
    return from;
}

}  // namespace

void AlphaPassRuns::addRows(const uint8_t* plane, int rows, uint8_t mark) {
    for (int y = 0; y < rows; ++y) {
        const uint8_t* row = plane + static_cast<size_t>(y) * static_cast<size_t>(width);
        const uint8_t* end = row + width;
        // Each run starts at a mark byte and ends at the first byte that differs. The search for
        // the next run resumes at that byte, so runs never overlap and never touch.
        for (const uint8_t* p = firstOf(row, end, mark); p != end;) {
            const uint8_t* q = firstNotOf(p, end, mark);
            runs.push_back({static_cast<int32_t>(p - row), static_cast<int32_t>(q - row)});
            p = firstOf(q, end, mark);
        }
        // Runs are stored as offsets from the row start, and rowStart records the running total.
        rowStart.push_back(static_cast<uint32_t>(runs.size()));
    }
}

const AlphaPassRuns* AlphaPassCache::find(const AlphaPassKey& key) const {
    // A linear search over at most kEntries keys, compared field by field.
    for (const auto& [k, runs] : entries_)
        if (k == key) return &runs;
    return nullptr;
}

const AlphaPassRuns& AlphaPassCache::insert(const AlphaPassKey& key, AlphaPassRuns runs) {
    if (entries_.size() < kEntries) {
        entries_.emplace_back(key, std::move(runs));
        return entries_.back().second;
    }
    // next_ starts at 0 once the list is full, so the first entry replaced is the first one added,
    // and replacement then goes round in insertion order.
    auto& entry = entries_[next_];
    next_ = (next_ + 1) % kEntries;
    entry = {key, std::move(runs)};
    return entry.second;
}

}  // namespace plat
