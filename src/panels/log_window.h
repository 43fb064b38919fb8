#pragma once
// The campaign map's full-screen page of past messages, newest first, three to a page, each
// drawn as the message window showed it. The map shows it while its log mode lasts.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/button.h"
#include "app/screen_base.h"
#include "panels/message_text.h"
#include "state/message_log.h"

class LogWindow : public ScreenBase {
public:
    explicit LogWindow(Application* application);
    ~LogWindow() override;

    void open();
    // A copy of `count` entries from `first`, oldest first. Only the newest 30 of a longer log
    // (which only a damaged save brings) are taken.
    void setEntries(const MessageLogEntry* first, int32_t count);
    // One frame; the owner has read the mouse. True when the close button was clicked: the
    // owner then returns to the free map.
    bool update();
    void draw();
    // What draw shows: the page's number and the count of pages (1 with an empty log), and the
    // texts of the page's entries.
    int32_t pageNumber() const;
    int32_t pageCount() const;
    std::vector<TextDraw> pageTexts() const;

    int32_t originX = 0, originY = 0;
    int32_t topIndex = -1;  // newest entry on the page, -1 with an empty log
    int32_t entryCount = 0;
    bool pageChanged = false;
    MessageLogEntry entries[kMessageLogLimit] = {};

    std::unique_ptr<SpriteSheet> backSheet, entryFrameSheet, scrollSheet;
    std::unique_ptr<SpriteSheet> faceSheets[3];
    Button closeButton, newerButton, olderButton;

private:
    int entryX() const { return originX + 48; }
    int entryY(int row) const { return originY + 104 + 144 * row; }
    void updateScrollStates();
    void loadFaces();
};
