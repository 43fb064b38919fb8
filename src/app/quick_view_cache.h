#pragma once
// Small numbered pictures shared by list rows: slots hold a picture number with a reference
// count, and each picture is loaded once, on first use, from folder + pattern(number).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/sprite_sheet.h"

class QuickViewCache {
public:
    explicit QuickViewCache(int32_t capacity);
    virtual ~QuickViewCache();
    QuickViewCache(const QuickViewCache&) = delete;
    QuickViewCache& operator=(const QuickViewCache&) = delete;

    // One more reference to the picture number; false when every slot is taken.
    virtual bool acquire(int32_t key);
    // One reference less of a slot (from find); the last one frees the slot and its sheet.
    virtual void release(int32_t index);
    virtual void releaseAll();
    // The first slot holding the key, referenced or not; -1 when none.
    virtual int32_t find(int32_t key);
    virtual int32_t findFree();
    // The key's sheet, loaded on first use; null when the key has no slot.
    virtual SpriteSheet* get(int32_t key);
    // Null texts are ignored; longer ones are cut at a character boundary.
    virtual void setFolder(const char* text);
    virtual void setPattern(const char* text);
    virtual void setGraphics(GraphicsDevice* graphics);
    // Creates the slot's sheet from folder + file name unless it has one.
    virtual void load(int32_t index, const char* fileName);

    int32_t capacity() const { return capacity_; }
    int32_t used() const { return used_; }
    int32_t referenceCount(int32_t index) const { return valid(index) ? counts_[static_cast<size_t>(index)] : 0; }
    const char* folder() const { return folder_; }
    const char* pattern() const { return pattern_; }

    // The pattern with its first integer conversion (%d, %i or %u with flags and width) filled
    // with the key; any other conversion is kept as text, so no pattern can read past the key.
    static std::string formatName(const char* pattern, int32_t key);

private:
    bool valid(int32_t index) const { return index >= 0 && index < capacity_; }

    std::vector<std::unique_ptr<SpriteSheet>> sheets_;
    int32_t capacity_;
    int32_t used_ = 0;
    std::vector<int32_t> counts_;
    std::vector<int32_t> keys_;
    char pattern_[64] = {};
    char folder_[260] = {};
    GraphicsDevice* graphics_ = nullptr;
};
