#pragma once
// The mouse: buttons and wheel from the platform's mouse device while the window has the input
// focus, the pointer in client coordinates always, and the per-frame snapshot every screen
// judges clicks from.
#include <cstdint>

#include "platform/platform.h"

class Application;

class MouseInput {
public:
    MouseInput(plat::Platform& platform, Application* application);
    virtual ~MouseInput() = default;

    bool init();
    // False only when the input was lost (it is acquired again for the next poll); a mouse
    // that could not be set up is never read and every value stays 0.
    bool poll();
    // Acquire again, as on window activation.
    void reacquire();

    int32_t clientX() const { return clientX_; }
    int32_t clientY() const { return clientY_; }
    bool leftDown() const { return leftDown_ != 0; }
    bool rightDown() const { return rightDown_ != 0; }
    int32_t wheelValue() const { return wheelValue_; }
    bool ready() const { return ready_; }

private:
    plat::Platform& platform_;
    Application* application_;
    bool ready_ = false;
    plat::MouseState previousState_{};
    int32_t clientX_ = 0, clientY_ = 0;
    uint8_t leftDown_ = 0, rightDown_ = 0;
    int32_t wheelValue_ = 0;
};

// The snapshot, refreshed by updateMouseSnapshot at the start of every screen update.
extern int32_t mouseX, mouseY;
extern int32_t previousMouseX, previousMouseY;
extern uint8_t mouseMoved;
extern uint8_t leftDown, rightDown;
extern uint8_t leftWasDown, rightWasDown;
extern uint8_t leftHeld, rightHeld;
extern int32_t wheelValue;
extern uint8_t wheelUp, wheelDown;

// Reads the mouse of `theMouse` (the Application's, set when it is created).
void updateMouseSnapshot();
// The mouse the snapshot reads; null reads as all up at 0, 0.
void setSnapshotMouse(const MouseInput* mouse);
// Back to all zeros (tests and a fresh Application).
void resetMouseSnapshot();
