#include "app/mouse_input.h"

int32_t mouseX = 0, mouseY = 0;
int32_t previousMouseX = 0, previousMouseY = 0;
uint8_t mouseMoved = 0;
uint8_t leftDown = 0, rightDown = 0;
uint8_t leftWasDown = 0, rightWasDown = 0;
uint8_t leftHeld = 0, rightHeld = 0;
int32_t wheelValue = 0;
uint8_t wheelUp = 0, wheelDown = 0;

namespace {
const MouseInput* snapshotMouse = nullptr;
}

MouseInput::MouseInput(plat::Platform& platform, Application* application) : platform_(platform), application_(application) {}

bool MouseInput::init() {
    if (!platform_.acquireMouse()) return false;
    plat::MouseState s;
    if (!platform_.readMouse(s)) return false;
    clientX_ = s.x;
    clientY_ = s.y;
    wheelValue_ = s.wheel;
    previousState_ = s;
    ready_ = true;
    return true;
}

void MouseInput::reacquire() {
    if (ready_) platform_.acquireMouse();
}

bool MouseInput::poll() {
    if (!ready_) return false;
    plat::MouseState s;
    if (!platform_.readMouse(s)) {
        platform_.acquireMouse();
        return false;
    }
    clientX_ = s.x;
    clientY_ = s.y;
    // In the background the buttons and the wheel are another program's: they keep their last
    // values, and the wheel's turns there are never the game's.
    if (s.focused) {
        wheelValue_ += s.wheel - previousState_.wheel;
        leftDown_ = s.buttons[0] ? 1 : 0;
        // With both pressed only the left counts.
        rightDown_ = (s.buttons[1] && !s.buttons[0]) ? 1 : 0;
        // Left of or above the client area both buttons count as up; right of or below they keep.
        if (clientX_ < 0 || clientY_ < 0) leftDown_ = rightDown_ = 0;
    }
    previousState_ = s;
    return true;
}

void setSnapshotMouse(const MouseInput* mouse) { snapshotMouse = mouse; }

void resetMouseSnapshot() {
    mouseX = mouseY = previousMouseX = previousMouseY = 0;
    mouseMoved = leftDown = rightDown = leftWasDown = rightWasDown = leftHeld = rightHeld = 0;
    wheelValue = 0;
    wheelUp = wheelDown = 0;
}

void updateMouseSnapshot() {
    previousMouseX = mouseX;
    previousMouseY = mouseY;
    leftWasDown = leftDown;
    rightWasDown = rightDown;
    const int32_t previousWheel = wheelValue;

    const MouseInput* m = snapshotMouse;
    mouseX = m ? m->clientX() : 0;
    mouseY = m ? m->clientY() : 0;
    mouseMoved = (mouseX != previousMouseX || mouseY != previousMouseY) ? 1 : 0;

    leftDown = (m && m->leftDown()) ? 1 : 0;
    rightDown = (m && m->rightDown()) ? 1 : 0;
    leftHeld = (leftDown && leftWasDown) ? 1 : 0;
    rightHeld = (rightDown && rightWasDown) ? 1 : 0;

    wheelValue = m ? m->wheelValue() : 0;
    wheelUp = wheelValue > previousWheel ? 1 : 0;
    wheelDown = wheelValue < previousWheel ? 1 : 0;
}
