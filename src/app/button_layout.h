#pragma once
// The fixed geometry of every button: 143 records, indexed by number.
#include <cstdint>

#pragma pack(push, 1)
struct ButtonLayout {
    int16_t x, y;              // top-left on the screen, before the button's origin
    int16_t width, height;     // size of the button and of one picture cell
    int16_t sourceX, sourceY;  // cell 0 in the sprite sheet
    int16_t unused100, unused0;
};
#pragma pack(pop)
static_assert(sizeof(ButtonLayout) == 16);

constexpr int kButtonLayoutCount = 143;
extern const ButtonLayout buttonLayouts[kButtonLayoutCount];

// The record of that index, or null outside 0-142.
const ButtonLayout* buttonLayoutAt(int index);
