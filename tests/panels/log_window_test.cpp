#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "panels/log_window.h"
#include "panels/panel_test_support.h"
#include "platform/sjis.h"
#include "sampledata/picture.h"
#include "sampledata/picture_shapes.h"
#include "support/game_harness.h"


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

class LogWindowTest : public panel_testing::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        window = std::make_unique<LogWindow>(&game.app());
    }
    void TearDown() override {
        frameInput(false, false, false);
        PanelTest::TearDown();
    }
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
    int page() const { return window->pageNumber(); }
    // The page number and the page count as drawn, two digits each.
    std::string pageShown() {
        window->draw();
        return shownNumber(5, 728, 28, 2) + "/" + shownNumber(5, 776, 28, 2);
    }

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
        EXPECT_EQ(window->pageCount(), pages) << c.count;
        for (int p = 0; p < pages; ++p) {
            window->update();  // settles the states after the last scroll
            EXPECT_EQ(page(), p + 1) << c.count;
            char shown[24];
            std::snprintf(shown, sizeof shown, "%02d/%02d", p + 1, pages);
            EXPECT_EQ(pageShown(), shown) << c.count;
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
    EXPECT_EQ(p.pixel(ex + 8 + 80, ey + 144 - 28 + 150), sample::officerUniform(sample::kindColour(0)) & 0xFFFFFFu);
    EXPECT_EQ(p.pixel(ex + 8 + 80, ey - 28 + 150), window->entryFrameSheet->texture()->texel(88, 122) & 0xFFFFFFu);
    EXPECT_EQ(p.pixel(ex + 600, ey + 100), window->entryFrameSheet->texture()->texel(88, 142 + 100) & 0xFFFFFFu);
    // No third row.
    EXPECT_NE(p.pixel(ex + 600, ey + 288 + 100), window->entryFrameSheet->texture()->texel(88, 142 + 100) & 0xFFFFFFu);
}

TEST_F(LogWindowTest, EachRowShowsItsEntrysTextsInWhite) {
    window->open();
    std::vector<MessageLogEntry> entries(4, MessageLogEntry{});
    const char* const names[4] = {"一号", "二号", "三号", "四号"};
    for (int i = 0; i < 4; ++i) {
        MessageLogEntry& e = entries[static_cast<size_t>(i)];
        plat::copyToField(e.speakerName, sizeof e.speakerName, plat::utf8ToCp932(names[i]));
        plat::copyToField(e.text[0], sizeof e.text[0], plat::utf8ToCp932(std::string(names[i]) + "の報告"));
        plat::copyToField(e.text[2], sizeof e.text[2], plat::utf8ToCp932("以上"));
        e.face = -1;  // a name shows in the log even without a face
        e.month = 6;
        e.day = 4 + i;
        e.hour = 9;
        e.minute = 5;
    }
    window->setEntries(entries.data(), 4);
    // Newest first, one row 144 pixels below the other, frames at (48, 104).
    auto rowTexts = [&](int row) {
        std::vector<std::string> out;
        for (const TextDraw& t : window->pageTexts()) {
            if (t.y < 104 + 144 * row || t.y >= 104 + 144 * (row + 1)) continue;
            // White but for the numerals of the date and time.
            const bool numeral = (t.x >= 48 + 416 && t.x < 48 + 488) || (t.x >= 48 + 512 && t.x < 48 + 584) || t.x >= 48 + 632;
            EXPECT_EQ(std::vector<int>({t.r, t.g, t.b}), numeral ? std::vector<int>({220, 240, 250}) : std::vector<int>({255, 255, 255}))
                << plat::cp932ToUtf8(t.text);
            if (t.x == 48 + 176 || t.x == 48 + 226) out.push_back(plat::cp932ToUtf8(t.text));
        }
        return out;
    };
    EXPECT_EQ(rowTexts(0), (std::vector<std::string>{"四号", "四号の報告", "", "以上"}));
    EXPECT_EQ(rowTexts(1), (std::vector<std::string>{"三号", "三号の報告", "", "以上"}));
    EXPECT_EQ(rowTexts(2), (std::vector<std::string>{"二号", "二号の報告", "", "以上"}));
    EXPECT_EQ(window->pageNumber(), 1);
    EXPECT_EQ(window->pageCount(), 2);
    frameInput(false, false, true);
    window->update();
    EXPECT_EQ(rowTexts(0), (std::vector<std::string>{"一号", "一号の報告", "", "以上"}));
    EXPECT_TRUE(rowTexts(1).empty());
    EXPECT_EQ(window->pageNumber(), 2);
    // The date of the row: day 4 in kanji at the day column.
    bool dayShown = false;
    for (const TextDraw& t : window->pageTexts())
        if (t.x == 48 + 512 + 48 && t.y == 104 + 12) dayShown = plat::cp932ToUtf8(t.text) == "四";
    EXPECT_TRUE(dayShown);
}

TEST_F(LogWindowTest, FacesFollowThePageAndAFacelessEntryShowsNone) {
    openWith(7);  // faces by index: 0, -1, 2, -1, 4, -1, 1 (index 6)
    const int ex = 48;
    auto faceShown = [&](int row) {
        window->draw();
        // The uniform at the bottom of the row's face, below the face of the row above.
        return game.platform().pixel(ex + 8 + 80, 104 + 144 * row - 28 + 150);
    };
    const uint32_t frameAtFace = window->entryFrameSheet->texture()->texel(88, 122) & 0xFFFFFFu;
    EXPECT_EQ(faceShown(0), sample::officerUniform(sample::kindColour(1)) & 0xFFFFFFu);  // entry 6
    EXPECT_EQ(faceShown(2), sample::officerUniform(sample::kindColour(4)) & 0xFFFFFFu);  // entry 4
    frameInput(false, false, true);
    window->update();
    frameInput(false, false, false);
    EXPECT_NE(faceShown(0), sample::officerUniform(sample::kindColour(1)) & 0xFFFFFFu);  // entry 3 has none
    EXPECT_EQ(faceShown(1), sample::officerUniform(sample::kindColour(2)) & 0xFFFFFFu);  // entry 2
    EXPECT_EQ(faceShown(2), frameAtFace);                        // entry 1 has none: not entry 4's
}

TEST_F(LogWindowTest, ScrollStatesTakeEffectInTheNextFrameAndCloseEndsItsFrame) {
    // On the last of two pages the older button is disabled; a frame that turns the wheel both
    // ways scrolls newer only, as the older button stays disabled until the next frame.
    openWith(4);
    frameInput(false, false, true);
    window->update();
    frameInput(false, false, false);
    window->update();
    ASSERT_EQ(window->topIndex, 0);
    frameInput(false, true, true);
    window->update();
    EXPECT_EQ(window->topIndex, 3);
    EXPECT_EQ(window->olderButton.state(), Button::Disabled);
    frameInput(false, false, false);
    window->update();
    EXPECT_EQ(window->olderButton.state(), Button::Normal);
    EXPECT_EQ(window->newerButton.state(), Button::Disabled);
    // The close click leaves the wheel of its frame unused.
    frameInput(true, false, true, 320 + 100, 584 + 20);
    EXPECT_TRUE(window->update());
    EXPECT_EQ(window->topIndex, 3);
}

TEST_F(LogWindowTest, TitleAndPageLabelAndTheLargeWindowsOrigin) {
    openWith(4);
    window->draw();
    EXPECT_TRUE(shows(window->backSheet.get(), 320, 8, 0, 272, 256, 48));
    EXPECT_TRUE(shows(window->backSheet.get(), 688, 24, 0, 320, 40, 32));  // left of the numbers drawn over it
    // In the large window every button stands 128 further right and down.
    game.app().largeWindow = 1;
    openWith(4);
    game.app().largeWindow = 0;
    frameInput(true, false, false, 320 + 100, 584 + 20);
    EXPECT_FALSE(window->update());
    frameInput(false, false, false, 128 + 320 + 100, 128 + 584 + 20);
    window->update();
    frameInput(true, false, false, 128 + 320 + 100, 128 + 584 + 20);
    EXPECT_TRUE(window->update());
}
