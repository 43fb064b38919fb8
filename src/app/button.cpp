/*
 * Implements one button's life cycle: it is reset to an inert state, placed by a layout record,
 * moved through states by update each frame, and drawn only when visible and dirty or forced. The
 * state picks a picture cell, and the cells lie side by side or stacked in the sheet. Draw lays
 * two optional overlays and two labels over the cell. Any state change marks the button dirty, and
 * a draw clears the mark.
 */
#include "app/button.h"

#include <cstring>

#include "app/graphics_device.h"
#include "app/sprite_sheet.h"
#include "platform/sjis.h"

// A reset button is neither enabled nor visible until its owner sets it. dirty is 1 so that its
// first draw happens.
void Button::reset() {
    layout = nullptr;
    sheet = nullptr;
    graphics = nullptr;
    x = y = 0;
    originX = originY = 0;
    state_ = Normal;
    blinkCounter = 0;
    std::memset(overlays, 0, sizeof overlays);
    overlaySheets[0] = overlaySheets[1] = nullptr;
    overlayShown[0] = overlayShown[1] = 0;
    enabled = 0;
    visible = 0;
    dirty = 1;
    verticalCells = 0;
    label1[0] = 0;
    label2[0] = 0;
}

void Button::setGeometry(const ButtonLayout* l) {
    if (!l) {
        x = y = 0;
        return;
    }
    layout = l;
    x = l->x;
    y = l->y;
}

// a supplies offsetX and offsetY, b width and height, c sourceX and sourceY, and d the two unused
// fields. For example, a = 0x00050003 gives offsetX 3 and offsetY 5. An index other than 0 or 1 is
// ignored.
void Button::setOverlay(int index, int32_t a, int32_t b, int32_t c, int32_t d) {
    if (index < 0 || index > 1) return;
    // Each 32-bit value carries two of the record's 16-bit values, the lower half first.
    const int32_t v[4] = {a, b, c, d};
    int16_t halves[8];
    for (int i = 0; i < 4; ++i) {
        halves[2 * i] = static_cast<int16_t>(v[i] & 0xFFFF);
        halves[2 * i + 1] = static_cast<int16_t>((static_cast<uint32_t>(v[i]) >> 16) & 0xFFFF);
    }
    std::memcpy(&overlays[index], halves, sizeof halves);
}

// The rectangle is half-open. With origin 100, x 20 and width 50, pointer x values 120 to 169 are
// inside. force skips the enabled test but still needs a layout.
bool Button::hitTest(int32_t px, int32_t py, bool force) const {
    if ((!enabled && !force) || !layout) return false;
    const int32_t left = originX + x, top = originY + y;
    return px >= left && px < left + layout->width && py >= top && py < top + layout->height;
}

bool Button::update(int32_t px, int32_t py, bool moved, bool released) {
    // The counter runs 0 to 19 on every call, even when the button is disabled. The blinking
    // states show their first cell for counts 0 to 9.
    blinkCounter = blinkCounter >= 19 ? 0 : blinkCounter + 1;
    if (!enabled || state_ == Hidden || state_ == Disabled) return false;
    const bool inside = hitTest(px, py, false);
    const int32_t before = state_;
    if (inside) {
        // A resting pointer does not highlight a Normal button until it moves. While the pointer
        // is inside, a Pressed button falls back to Hover on the next frame without a release, so
        // Pressed lasts one frame.
        if ((state_ == Normal && moved) || (state_ == Pressed && !released)) state_ = Hover;
    } else {
        if ((state_ == Hover && moved) || state_ == Pressed) state_ = Normal;
    }
    if (state_ == Hover && released) state_ = Pressed;
    if (state_ != before) dirty = 1;
    return inside;
}

int Button::cell() const {
    switch (state_) {
    case Normal: return 0;
    case Hover: return 1;
    case Pressed: return 2;
    case Disabled: return 3;
    case Cell4: return 4;
    // Selected shares the pressed picture.
    case Selected: return 2;
    case Blink01: return blinkCounter < 10 ? 1 : 0;
    case Blink24: return blinkCounter < 10 ? 2 : 4;
    default: return -1;
    }
}

void Button::setLabel(int index, const char* text, int32_t lx, int32_t ly) {
    // Any index other than 0 writes the second label. A null text empties the label.
    char* dst = index == 0 ? label1 : label2;
    plat::copyToField(dst, sizeof label1, text ? std::string_view(text) : std::string_view());
    if (index == 0) {
        label1X = lx;
        label1Y = ly;
    } else {
        label2X = lx;
        label2Y = ly;
    }
}

bool Button::draw(bool force) {
    if (!visible || (!force && !dirty) || !sheet || !layout || state_ == Hidden) return false;
    const int c = cell();
    const int w = layout->width, h = layout->height;
    // In a horizontal strip, cell 2 of a 40-wide button starts at sourceX + 80. With verticalCells
    // set, the offset goes down by heights instead.
    const int sx = verticalCells ? layout->sourceX : layout->sourceX + c * w;
    const int sy = verticalCells ? layout->sourceY + c * h : layout->sourceY;
    const int px = layout->x + originX, py = layout->y + originY;
    sheet->drawSprite(px, py, sx, sy, w, h);
    for (int i = 0; i < 2; ++i) {
        if (!overlaySheets[i] || !overlayShown[i]) continue;
        const Overlay& o = overlays[i];
        overlaySheets[i]->drawSprite(px + o.offsetX, py + o.offsetY, o.sourceX, o.sourceY, o.width, o.height);
    }
    // Labels lie over the button's cell, so the batch is drawn first.
    const struct {
        const char* text;
        int32_t x, y;
    } labels[2] = {{label1, label1X, label1Y}, {label2, label2X, label2Y}};
    for (const auto& l : labels) {
        // Text cannot be drawn inside a sprite batch, so the batch is closed around each label and
        // reopened.
        if (!l.text[0] || !graphics) continue;
        graphics->endSprite();
        graphics->drawText(px + l.x, py + l.y, l.text, 0, 16, 255, 255, 255);
        graphics->beginSprite();
    }
    // Returns true only when something was drawn.
    dirty = 0;
    return true;
}
