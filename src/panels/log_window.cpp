/*
 * Keeps a copy of the message log and shows it three entries at a time from the newest: topIndex
 * is the newest entry on the page and moves by 3 when the newer or older button or the wheel is
 * used. The scroll buttons' states come from topIndex and entryCount, and after a move they are
 * rebuilt at the start of the next update.
 */
#include "panels/log_window.h"

#include <algorithm>

#include "app/application.h"
#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "panels/message_text.h"

LogWindow::LogWindow(Application* application) : ScreenBase(application) {}

LogWindow::~LogWindow() = default;

void LogWindow::open() {
    // With the large window the whole page shifts 128 pixels right and down.
    originX = originY = theApp && theApp->largeWindow == 1 ? 128 : 0;
    loadSheet(backSheet, "GRP\\LogB0.mvg");
    loadSheet(entryFrameSheet, "GRP\\MesWaku0.mvg");
    loadSheet(scrollSheet, "GRP\\LogScro.mvg");
    const struct {
        Button* button;
        SpriteSheet* sheet;
        int row;
    } buttons[3] = {{&closeButton, backSheet.get(), 129}, {&newerButton, scrollSheet.get(), 130}, {&olderButton, scrollSheet.get(), 131}};
    for (const auto& b : buttons) {
        initButton(b.button, b.sheet, b.row, true);
        b.button->setOrigin(originX, originY);
        b.button->verticalCells = 1;
        b.button->setState(Button::Normal);
    }
    // Opening empties the log, so nothing shows until setEntries follows.
    std::fill(std::begin(entries), std::end(entries), MessageLogEntry{});
    topIndex = -1;
    entryCount = 0;
    updateScrollStates();
}

void LogWindow::setEntries(const MessageLogEntry* first, int32_t count) {
    if (!first || count < 0) count = 0;
    const int32_t limit = static_cast<int32_t>(kMessageLogLimit);
    if (count > limit) {
        // The oldest surplus entries are skipped: 35 entries with a limit of 30 start the copy at
        // the sixth.
        first += count - limit;
        count = limit;
    }
    std::copy(first, first + count, entries);
    entryCount = count;
    // The first page starts at the newest entry, the last one copied.
    topIndex = count - 1;
    updateScrollStates();
    loadFaces();
}

void LogWindow::updateScrollStates() {
    // Only a change of state is written, so a hovered button stays hovered.
    auto require = [](Button& b, bool disabled) {
        if (disabled)
            b.setState(Button::Disabled);
        else if (b.state() == Button::Disabled)
            b.setState(Button::Normal);
    };
    // Newer is disabled when the page starts within 3 of the end, older when fewer than 3 entries
    // lie below the top: with 7 entries, top 6 disables newer, top 3 enables both, top 0 disables
    // older; an empty log disables both.
    require(newerButton, topIndex + 3 > entryCount);
    require(olderButton, topIndex - 3 < 0);
    pageChanged = false;
}

void LogWindow::loadFaces() {
    for (int i = 0; i < 3; ++i) {
        const int index = topIndex - i;
        // Rows past the oldest entry are skipped; draw shows no row there either.
        if (index < 0) continue;
        if (entries[index].face < 0) {
            faceSheets[i].reset();  // the old page's face must not show
            continue;
        }
        loadSheet(faceSheets[i], largeFacePictureName(entries[index].face));
    }
}

bool LogWindow::update() {
    if (pageChanged) updateScrollStates();
    // A click is the release of the left button.
    const bool click = leftWasDown && !leftDown;
    const bool moved = mouseMoved != 0;
    if (closeButton.update(mouseX, mouseY, moved, click) && click) {
        if (theSound) theSound->playButtonSound(SoundManager::kClickCancel);
        return true;
    }
    auto scroll = [&](Button& b, bool wheel, int step) {
        const bool clicked = b.update(mouseX, mouseY, moved, click) && click && b.state() != Button::Disabled;
        // The wheel scrolls only while the button is in its Normal state, so never while disabled,
        // and only a click sounds; the new button states wait for the next update through
        // pageChanged.
        if (!clicked && !(wheel && b.state() == Button::Normal)) return;
        if (clicked && theSound) theSound->playButtonSound(SoundManager::kClickOk);
        topIndex += step;
        pageChanged = true;
        loadFaces();
    };
    scroll(newerButton, wheelUp != 0, 3);
    scroll(olderButton, wheelDown != 0, -3);
    return false;
}

void LogWindow::draw() {
    if (!theGraphics) return;
    beginFrame();
    drawWideBorder();
    drawFrameBox(backSheet.get(), originX, originY, 896, 640, 0, 0, 64, 64);
    closeButton.draw(true);
    newerButton.draw(true);
    olderButton.draw(true);
    if (backSheet) {
        backSheet->drawSprite(originX + 320, originY + 8, 0, 272, 256, 48);
        backSheet->drawSprite(originX + 688, originY + 24, 0, 320, 168, 32);
    }
    drawNumber(5, originX + 728, originY + 28, pageNumber(), 2, true);
    drawNumber(5, originX + 776, originY + 28, pageCount(), 2, true);
    for (int i = 0; i < 3 && topIndex - i >= 0; ++i) drawEntryPictures(entryFrameSheet.get(), faceSheets[i].get(), entryX(), entryY(i));
    theGraphics->endSprite();
    drawTexts(theGraphics, pageTexts());
    theGraphics->endScene();
    theGraphics->present();
}

// With 7 entries, tops 6, 3 and 0 give pages 1, 2 and 3 of (7 - 1) / 3 + 1 = 3; an empty log gives
// page 1 of 1, as -1 / 3 truncates to 0.
int32_t LogWindow::pageNumber() const { return (entryCount - topIndex) / 3 + 1; }
int32_t LogWindow::pageCount() const { return (entryCount - 1) / 3 + 1; }

std::vector<TextDraw> LogWindow::pageTexts() const {
    const EntryTextStyle style{true, 255, 255, 255, 255, 255, 255, kMessageLines, -1};
    std::vector<TextDraw> out;
    for (int i = 0; i < 3 && topIndex - i >= 0; ++i) {
        const std::vector<TextDraw> entryTexts = layoutEntryTexts(entries[topIndex - i], entryX(), entryY(i), style);
        out.insert(out.end(), entryTexts.begin(), entryTexts.end());
    }
    return out;
}
