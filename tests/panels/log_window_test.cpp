#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "panels/log_window.h"
#include "platform/sjis.h"
#include "sampledata/picture.h"
#include "support/game_harness.h"

using testing_support::GameHarness;

namespace {

std::vector<MessageLogEntry> numberedEntries(int n) {
    std::vector<MessageLogEntry> out(static_cast<size_t>(n), MessageLogEntry{});
    for (int i = 0; i < n; ++i) {
        out[static_cast<size_t>(i)].face = i % 2 == 0 ? i % 5 : -1;
        out[static_cast<size_t>(i)].day = i + 1;
    }
    return out;
}

void frameInput(bool click, bool up, bool down, int x = -100, int y = -100) {
    mouseX = x;
    mouseY = y;
    mouseMoved = 1;
    leftWasDown = click ? 1 : 0;
    leftDown = 0;
    wheelUp = up ? 1 : 0;
    wheelDown = down ? 1 : 0;
}

class LogWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start());
        window = std::make_unique<LogWindow>(&game.app());
    }
    void TearDown() override { frameInput(false, false, false); }
    void openWith(int n) {
        window->open();
        const auto entries = numberedEntries(n);
        window->setEntries(entries.data(), n);
    }
    // Newest-first days of the page shown.
    std::vector<int> pageDays() const {
        std::vector<int> out;
        for (int i = 0; i < 3 && window->topIndex - i >= 0; ++i) out.push_back(window->entries[window->topIndex - i].day);
        return out;
    }
    int page() const { return (window->entryCount - window->topIndex) / 3 + 1; }

    GameHarness game;
    std::unique_ptr<LogWindow> window;
};

}  // namespace

TEST_F(LogWindowTest, PagesNewestFirstThreeAtATime) {
    const struct {
        int count;
        std::vector<std::vector<int>> pages;  // from the newest page by the older button
    } cases[] = {
        {0, {{}}},
        {1, {{1}}},
        {5, {{5, 4, 3}, {2, 1}}},
        {30, {{30, 29, 28}, {27, 26, 25}, {24, 23, 22}, {21, 20, 19}, {18, 17, 16}, {15, 14, 13}, {12, 11, 10}, {9, 8, 7}, {6, 5, 4}, {3, 2, 1}}},
    };
    for (const auto& c : cases) {
        openWith(c.count);
        const int pages = static_cast<int>(c.pages.size());
        EXPECT_EQ((window->entryCount - 1) / 3 + 1, pages) << c.count;
        for (int p = 0; p < pages; ++p) {
            window->update();  // settles the states after the last scroll
            EXPECT_EQ(page(), p + 1) << c.count;
            EXPECT_EQ(pageDays(), c.pages[static_cast<size_t>(p)]) << c.count << " page " << p;
            EXPECT_EQ(window->newerButton.state() == Button::Disabled, p == 0) << c.count << " page " << p;
            EXPECT_EQ(window->olderButton.state() == Button::Disabled, p == pages - 1) << c.count << " page " << p;
            frameInput(false, false, true);
            window->update();
            frameInput(false, false, false);
        }
        // Past the last page the disabled button ignores the wheel.
        window->update();
        EXPECT_EQ(page(), pages) << c.count;
        // And back up to the newest by the wheel.
        for (int p = pages - 1; p > 0; --p) {
            frameInput(false, true, false);
            window->update();
            frameInput(false, false, false);
            window->update();
        }
        EXPECT_EQ(page(), 1) << c.count;
    }
}

TEST_F(LogWindowTest, WheelScrollsOnlyAnIdleButtonAndClicksPlaySounds) {
    openWith(7);
    window->update();
    // Pointer on the older strip: hovered, so the wheel does nothing.
    frameInput(false, false, true, 8 + 100, 554 + 10);
    window->update();
    EXPECT_EQ(window->topIndex, 6);
    EXPECT_EQ(window->olderButton.state(), Button::Hover);
    // A wheel scroll plays nothing; a click plays the confirming click.
    SoundManager& s = *game.app().sound;
    frameInput(false, false, true);
    s.rewindButtonSound(SoundManager::kClickOk);
    window->update();
    EXPECT_EQ(window->topIndex, 3);
    EXPECT_FALSE(s.mixer()->isPlaying(s.clickBuffer(SoundManager::kClickOk)));
    frameInput(false, false, false, 8 + 100, 554 + 10);
    window->update();
    frameInput(true, false, false, 8 + 100, 554 + 10);
    window->update();
    EXPECT_EQ(window->topIndex, 0);
    EXPECT_TRUE(s.mixer()->isPlaying(s.clickBuffer(SoundManager::kClickOk)));
    // The close button reports the end of the log mode with the cancel click.
    frameInput(false, false, false, 320 + 100, 584 + 20);
    EXPECT_FALSE(window->update());
    s.rewindButtonSound(SoundManager::kClickCancel);
    frameInput(true, false, false, 320 + 100, 584 + 20);
    EXPECT_TRUE(window->update());
    EXPECT_TRUE(s.mixer()->isPlaying(s.clickBuffer(SoundManager::kClickCancel)));
}

TEST_F(LogWindowTest, ALongerLogKeepsTheNewestThirty) {
    window->open();
    const auto entries = numberedEntries(33);
    window->setEntries(entries.data(), 33);
    EXPECT_EQ(window->entryCount, 30);
    EXPECT_EQ(window->entries[0].day, 4);
    EXPECT_EQ(pageDays(), (std::vector<int>{33, 32, 31}));
}

TEST_F(LogWindowTest, DrawsFramesAndFacesOfThePage) {
    openWith(2);  // entry 0 has face 0, entry 1 none
    window->draw();
    auto& p = game.platform();
    const int ex = 48, ey = 104;
    // Second row: the older entry, with face 0; first row: no face over the frame.
    EXPECT_EQ(p.pixel(ex + 8 + 10, ey + 144 - 28 + 10), sample::kindColour(0) & 0xFFFFFFu);
    EXPECT_EQ(p.pixel(ex + 8 + 10, ey + 10), window->entryFrameSheet->texture()->texel(18, 10) & 0xFFFFFFu);
    EXPECT_EQ(p.pixel(ex + 600, ey + 100), window->entryFrameSheet->texture()->texel(88, 142 + 100) & 0xFFFFFFu);
    // No third row.
    EXPECT_NE(p.pixel(ex + 600, ey + 288 + 100), window->entryFrameSheet->texture()->texel(88, 142 + 100) & 0xFFFFFFu);
}
