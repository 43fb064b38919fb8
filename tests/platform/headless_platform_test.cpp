/*
 * Drives the headless platform by hand. Its clock moves only through sleepMs and setClock, and
 * mouse state is scripted and read back only while the mouse is acquired. Focus changes and window
 * destruction come out of pollEvent, and message boxes, single-instance names and presented frames
 * are recorded for checking. Each test builds its own HeadlessPlatform, so the tests share no
 * state.
 */
#include <gtest/gtest.h>

#include "platform/headless_platform.h"

TEST(HeadlessPlatform, ClockAdvancesOnlyBySleepAndWraps) {
    plat::HeadlessPlatform p;
    EXPECT_EQ(p.milliseconds(), 0u);
    p.sleepMs(28);
    EXPECT_EQ(p.milliseconds(), 28u);
    // 0xFFFFFFF0 plus 0x20 is 0x1_0000_0010, which the 32-bit clock keeps as 0x10.
    p.setClock(0xFFFFFFF0u);
    p.sleepMs(0x20);
    EXPECT_EQ(p.milliseconds(), 0x10u);
    EXPECT_EQ(p.milliseconds() - 0xFFFFFFF0u, 0x20u);  // differences survive the wrap
}

TEST(HeadlessPlatform, MouseReadsScriptedStateOnlyWhileAcquired) {
    plat::HeadlessPlatform p;
    plat::MouseState m;
    EXPECT_FALSE(p.readMouse(m));
    ASSERT_TRUE(p.acquireMouse());
    p.setPointer(-5, 700);
    p.setButton(0, true);
    // Three notches read back as 360, which is 120 per notch.
    p.turnWheel(3);
    ASSERT_TRUE(p.readMouse(m));
    EXPECT_EQ(m.x, -5);
    EXPECT_EQ(m.y, 700);
    EXPECT_TRUE(m.buttons[0]);
    EXPECT_FALSE(m.buttons[1]);
    EXPECT_EQ(m.wheel, 360);
    p.loseMouse();
    EXPECT_FALSE(p.readMouse(m));
    p.setMousePresent(false);
    EXPECT_FALSE(p.acquireMouse());
}

TEST(HeadlessPlatform, FocusChangesAreReadWithTheMouseAndSentAsEvents) {
    plat::HeadlessPlatform p;
    ASSERT_TRUE(p.acquireMouse());
    plat::MouseState m;
    plat::Event e;
    ASSERT_TRUE(p.readMouse(m));
    EXPECT_TRUE(m.focused);
    p.setFocus(false);
    // Setting the same focus twice queues only one Deactivated event.
    p.setFocus(false);
    ASSERT_TRUE(p.readMouse(m));
    EXPECT_FALSE(m.focused);
    ASSERT_TRUE(p.pollEvent(e));
    EXPECT_EQ(e.kind, plat::EventKind::Deactivated);
    EXPECT_FALSE(p.pollEvent(e)) << "one event for one change";
    p.setFocus(true);
    ASSERT_TRUE(p.pollEvent(e));
    EXPECT_EQ(e.kind, plat::EventKind::Activated);
}

TEST(HeadlessPlatform, RecordsBoxesEventsAndFrames) {
    plat::HeadlessPlatform p;
    p.queueAnswer(plat::BoxAnswer::No);
    EXPECT_EQ(p.messageBox("Error", "text", plat::BoxButtons::YesNo), plat::BoxAnswer::No);
    // With no answer queued, an Ok box answers Ok.
    EXPECT_EQ(p.messageBox("Error", "text2", plat::BoxButtons::Ok), plat::BoxAnswer::Ok);
    ASSERT_EQ(p.boxes().size(), 2u);
    EXPECT_EQ(p.boxes()[1].text, "text2");

    EXPECT_TRUE(p.acquireSingleInstance("marevantApp"));
    EXPECT_FALSE(p.acquireSingleInstance("marevantApp"));

    ASSERT_TRUE(p.createWindow(4, 2, "cap"));
    std::vector<uint32_t> px{0xFF112233u, 1, 2, 3, 4, 5, 6, 7};
    p.present(px.data(), 4, 2);
    EXPECT_EQ(p.framesPresented(), 1);
    // The top byte of a presented pixel is dropped, and x 4 lies past the 4-wide window, so it
    // reads 0.
    EXPECT_EQ(p.pixel(0, 0), 0x112233u);
    EXPECT_EQ(p.pixel(3, 1), 7u);
    EXPECT_EQ(p.pixel(4, 0), 0u);
    p.destroyWindow();
    plat::Event e;
    ASSERT_TRUE(p.pollEvent(e));
    EXPECT_EQ(e.kind, plat::EventKind::Destroyed);
    EXPECT_FALSE(p.pollEvent(e));
}

TEST(HeadlessPlatform, DeviceLossIsSimulated) {
    plat::HeadlessPlatform p;
    p.setDeviceState(plat::DeviceState::NotReset);
    EXPECT_TRUE(p.resetDevice());
    EXPECT_EQ(p.deviceState(), plat::DeviceState::Ok);
    // Unlike NotReset, a Lost device does not come back on reset.
    p.setDeviceState(plat::DeviceState::Lost);
    EXPECT_FALSE(p.resetDevice());
}
