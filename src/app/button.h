#pragma once
// The game's one control: a rectangle of a sprite sheet with a small state machine driven by
// the mouse snapshot. A click is the left button's release over it.
#include <cstdint>

#include "app/button_layout.h"

class GraphicsDevice;
class SpriteSheet;

class Button {
public:
    // 0 normal, 1 hover, 2 pressed (one frame), 3 disabled, 4 plain cell 4, 5 hidden,
    // 6 selected, 7 blinking cells 0/1, 8 blinking cells 2/4.
    enum State : int32_t { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3, Cell4 = 4, Hidden = 5, Selected = 6, Blink01 = 7, Blink24 = 8 };

    Button() { reset(); }
    virtual ~Button() = default;

    void reset();
    // Returns whether the pointer is inside; x, y the pointer, moved = mouseMoved, released the click edge.
    virtual bool update(int32_t x, int32_t y, bool moved, bool released);
    virtual bool draw(bool force);
    virtual bool hitTest(int32_t x, int32_t y, bool force) const;
    virtual int32_t state() const { return state_; }
    virtual void setGeometry(const ButtonLayout* layout);
    virtual void setOverlay(int index, int32_t a, int32_t b, int32_t c, int32_t d);

    // Owners set these directly.
    void setState(int32_t s) {
        if (s != state_) dirty = 1;
        state_ = s;
    }
    void setOrigin(int32_t x, int32_t y) {
        originX = x;
        originY = y;
    }
    // The picture cell that the state shows now, -1 for none.
    int cell() const;
    // Labels are Shift-JIS, cut to fit.
    void setLabel(int index, const char* text, int32_t x, int32_t y);

    const ButtonLayout* layout = nullptr;
    SpriteSheet* sheet = nullptr;
    GraphicsDevice* graphics = nullptr;
    int32_t x = 0, y = 0;
    int32_t originX = 0, originY = 0;
    int32_t blinkCounter = 0;
    struct Overlay {
        int16_t offsetX, offsetY, width, height, sourceX, sourceY, unused0, unused1;
    };
    Overlay overlays[2] = {};
    SpriteSheet* overlaySheets[2] = {nullptr, nullptr};
    uint8_t overlayShown[2] = {0, 0};
    uint8_t enabled = 0;
    uint8_t visible = 0;
    uint8_t dirty = 1;
    uint8_t verticalCells = 0;
    char label1[256] = {};
    int32_t label1X = 0, label1Y = 0;
    char label2[256] = {};
    int32_t label2X = 0, label2Y = 0;

private:
    int32_t state_ = 0;
};
