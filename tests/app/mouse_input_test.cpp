#include <gtest/gtest.h>

#include "app/mouse_input.h"
#include "platform/headless_platform.h"

namespace {
struct MouseFixture : ::testing::Test {
    plat::HeadlessPlatform platform;
    MouseInput mouse{platform, nullptr};
    void SetUp() override {
        resetMouseSnapshot();
        ASSERT_TRUE(mouse.init());
        setSnapshotMouse(&mouse);
    }
    void TearDown() override {
        setSnapshotMouse(nullptr);
        resetMouseSnapshot();
    }
    void step(int x, int y, bool left, bool right, int notches = 0) {
        platform.setPointer(x, y);
        platform.setButton(0, left);
        platform.setButton(1, right);
        platform.turnWheel(notches);
        mouse.poll();
        updateMouseSnapshot();
    }
};
}  // namespace

TEST_F(MouseFixture, ButtonRulesOverScriptedStates) {
    struct Case {
        int x, y;
        bool left, right;
        uint8_t leftDown, rightDown;
    };
    const Case cases[] = {
        {10, 10, true, true, 1, 0},    // both pressed: only the left counts
        {10, 10, false, true, 0, 1},
        {10, -1, true, false, 0, 0},   // above the client area: up
        {-1, 10, false, true, 0, 0},   // left of it: up
        {2000, 10, true, false, 1, 0}, // right of it: kept
        {10, 2000, false, true, 0, 1}, // below it: kept
    };
    for (const auto& c : cases) {
        step(c.x, c.y, c.left, c.right);
        EXPECT_EQ(leftDown, c.leftDown) << c.x << "," << c.y;
        EXPECT_EQ(rightDown, c.rightDown) << c.x << "," << c.y;
    }
}

TEST_F(MouseFixture, ReleaseAboveTheWindowGivesNoClickButBelowItDoes) {
    step(100, 100, true, false);
    step(100, -5, true, false);   // held above the client area: counts as up there
    step(100, -5, false, false);  // so the release there is no edge
    EXPECT_EQ(leftWasDown, 0);
    step(100, 100, true, false);
    step(100, 900, true, false);
    step(100, 900, false, false);
    EXPECT_EQ(leftWasDown, 1);
    EXPECT_EQ(leftDown, 0);  // the release edge: a click
}

TEST_F(MouseFixture, StillPointerNeverMovesWhileButtonsChange) {
    step(50, 60, false, false);
    for (bool left : {true, true, false, false}) {
        step(50, 60, left, false);
        EXPECT_EQ(mouseMoved, 0);
    }
    EXPECT_EQ(previousMouseX, 50);
    step(51, 60, false, false);
    EXPECT_EQ(mouseMoved, 1);
    step(51, 61, false, false);  // y alone moves it too
    EXPECT_EQ(mouseMoved, 1);
    EXPECT_EQ(previousMouseY, 60);
}

TEST_F(MouseFixture, HeldAndWheelEdges) {
    step(0, 0, true, false);
    EXPECT_EQ(leftHeld, 0);
    step(0, 0, true, false);
    EXPECT_EQ(leftHeld, 1);
    EXPECT_EQ(rightHeld, 0);
    step(0, 0, false, true);
    EXPECT_EQ(rightHeld, 0);
    EXPECT_EQ(rightWasDown, 0);
    step(0, 0, false, true);
    EXPECT_EQ(rightHeld, 1);
    EXPECT_EQ(rightWasDown, 1);
    EXPECT_EQ(leftHeld, 0);
    step(0, 0, false, false, 3);  // three notches in one frame: one wheelUp
    EXPECT_EQ(wheelUp, 1);
    EXPECT_EQ(wheelDown, 0);
    EXPECT_EQ(wheelValue, 360);
    step(0, 0, false, false);
    EXPECT_EQ(wheelUp, 0);
    step(0, 0, false, false, -1);
    EXPECT_EQ(wheelDown, 1);
}

// In the background the buttons and the wheel keep their last values and what is done with
// them there never reaches the game; the pointer follows the window system throughout.
TEST_F(MouseFixture, WithoutTheFocusOnlyThePointerFollows) {
    step(10, 10, true, false, 1);
    platform.setFocus(false);
    step(20, 30, false, true, 2);
    EXPECT_EQ(mouseX, 20);
    EXPECT_EQ(mouseY, 30);
    EXPECT_EQ(mouseMoved, 1);
    EXPECT_EQ(leftDown, 1) << "held as it was when the focus went";
    EXPECT_EQ(leftHeld, 1);
    EXPECT_EQ(rightDown, 0);
    EXPECT_EQ(wheelValue, 120);
    EXPECT_EQ(wheelUp, 0);
    step(20, -5, false, false, -1);  // above the window: still as it was
    EXPECT_EQ(leftDown, 1);
    step(20, 30, false, false);
    EXPECT_EQ(wheelDown, 0);

    // Back in the foreground the buttons are read as they are, and only the turns from then on
    // move the wheel.
    platform.setFocus(true);
    step(20, 30, false, false);
    EXPECT_EQ(leftWasDown, 1);
    EXPECT_EQ(leftDown, 0);
    EXPECT_EQ(wheelValue, 120);
    EXPECT_EQ(wheelUp + wheelDown, 0);
    step(20, 30, false, true, 1);
    EXPECT_EQ(rightDown, 1);
    EXPECT_EQ(wheelValue, 240);
    EXPECT_EQ(wheelUp, 1);
}

TEST(MouseInput, MouseThatCannotBeSetUpReadsZero) {
    plat::HeadlessPlatform platform;
    platform.setMousePresent(false);
    MouseInput mouse(platform, nullptr);
    EXPECT_FALSE(mouse.init());
    platform.setPointer(30, 40);
    platform.setButton(0, true);
    EXPECT_FALSE(mouse.poll());
    EXPECT_EQ(mouse.clientX(), 0);
    EXPECT_FALSE(mouse.leftDown());
}

TEST(MouseInput, LostInputIsAcquiredAgainAndOldValuesStand) {
    plat::HeadlessPlatform platform;
    MouseInput mouse(platform, nullptr);
    ASSERT_TRUE(mouse.init());
    platform.setPointer(5, 6);
    ASSERT_TRUE(mouse.poll());
    platform.loseMouse();
    platform.setPointer(7, 8);
    EXPECT_FALSE(mouse.poll());
    EXPECT_EQ(mouse.clientX(), 5);
    EXPECT_TRUE(mouse.poll());
    EXPECT_EQ(mouse.clientX(), 7);
}
