/*
 * Reference-counted slots map picture numbers to sprite sheets that are created only when first
 * asked for. acquire claims the first slot already holding the key, or else the first slot with no
 * references. get builds the sheet from folder_ plus formatName(pattern_, key), and the last
 * release destroys it. counts_, keys_ and sheets_ are parallel arrays of capacity_ entries, and
 * used_ counts the slots with a nonzero count. Graphics, folder and pattern must be set before the
 * first get, since the sheet is built from them then.
 */
#include "app/quick_view_cache.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/sjis.h"

// A negative capacity is treated as zero, which gives a cache where every acquire fails.
QuickViewCache::QuickViewCache(int32_t capacity)
    : sheets_(static_cast<size_t>(std::max(capacity, 0))),
      capacity_(std::max(capacity, 0)),
      counts_(static_cast<size_t>(capacity_), 0),
      keys_(static_cast<size_t>(capacity_), 0) {}

QuickViewCache::~QuickViewCache() { releaseAll(); }

bool QuickViewCache::acquire(int32_t key) {
    int32_t index = find(key);
    if (index < 0) index = findFree();
    if (index < 0) return false;
    const auto i = static_cast<size_t>(index);
    keys_[i] = key;
    // used_ grows only when a slot goes from unreferenced to referenced, so repeated acquires of
    // one key count once.
    if (counts_[i] == 0) ++used_;
    ++counts_[i];
    return true;
}

void QuickViewCache::release(int32_t index) {
    // Out-of-range indexes and slots already at zero are ignored, so used_ cannot go negative.
    if (!valid(index) || counts_[static_cast<size_t>(index)] == 0) return;
    const auto i = static_cast<size_t>(index);
    if (--counts_[i] == 0) {
        sheets_[i].reset();
        --used_;
    }
}

void QuickViewCache::releaseAll() {
    for (auto& sheet : sheets_) sheet.reset();
    std::fill(counts_.begin(), counts_.end(), 0);
    used_ = 0;
}

int32_t QuickViewCache::find(int32_t key) {
    for (int32_t i = 0; i < capacity_; ++i)
        if (keys_[static_cast<size_t>(i)] == key) return i;
    return -1;
}

int32_t QuickViewCache::findFree() {
    for (int32_t i = 0; i < capacity_; ++i)
        if (counts_[static_cast<size_t>(i)] == 0) return i;
    return -1;
}

SpriteSheet* QuickViewCache::get(int32_t key) {
    const int32_t index = find(key);
    if (index < 0) return nullptr;
    const auto i = static_cast<size_t>(index);
    // Only referenced slots load. A slot whose last reference is gone keeps its key, but its sheet
    // was reset on release, so null comes back.
    if (!sheets_[i] && counts_[i] > 0) load(index, formatName(pattern_, key).c_str());
    return sheets_[i].get();
}

void QuickViewCache::setFolder(const char* text) {
    if (text) plat::copyToField(folder_, sizeof folder_, text);
}

void QuickViewCache::setPattern(const char* text) {
    if (text) plat::copyToField(pattern_, sizeof pattern_, text);
}

void QuickViewCache::setGraphics(GraphicsDevice* graphics) { graphics_ = graphics; }

void QuickViewCache::load(int32_t index, const char* fileName) {
    if (!valid(index) || !fileName || sheets_[static_cast<size_t>(index)]) return;
    // Folder and file name are joined with nothing between them.
    const std::string path = std::string(folder_) + fileName;
    sheets_[static_cast<size_t>(index)] = std::make_unique<SpriteSheet>(graphics_, path, kUsageNone, kPoolManaged);
}

// Example: pattern "qv%03d.bmp" with key 7 gives "qv007.bmp". With "%u", a key of -1 prints
// 4294967295.
std::string QuickViewCache::formatName(const char* pattern, int32_t key) {
    std::string out;
    bool filled = false;
    for (const char* p = pattern; *p;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        const char* start = p++;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        std::string conversion = "%";
        while (*p && std::strchr("-0+ ", *p)) conversion += *p++;
        int width = 0;
        while (*p >= '0' && *p <= '9') width = std::min(width * 10 + (*p++ - '0'), 64);
        if (width) conversion += std::to_string(width);
        // %i is written as %d. Once one conversion is filled, any later one falls to the else
        // branch.
        if (!filled && (*p == 'd' || *p == 'i' || *p == 'u')) {
            conversion += *p == 'u' ? 'u' : 'd';
            char buffer[96];
            if (*p == 'u')
                std::snprintf(buffer, sizeof buffer, conversion.c_str(), static_cast<unsigned>(key));
            else
                std::snprintf(buffer, sizeof buffer, conversion.c_str(), key);
            out += buffer;
            filled = true;
            ++p;
        } else {
            // Only the text from the '%' up to the unmatched character is copied; that character
            // is handled by the next pass, so "%s" yields "%" and then "s".
            out.append(start, p);  // not ours to fill: kept as it was written
        }
    }
    return out;
}
