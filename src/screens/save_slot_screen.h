#pragma once
// What the load and save screens share: the current scenario's ninety save slots as ten pages
// of nine cells, each cell showing the head of its file, page buttons (and the wheel), a
// return button and a yes/no strip that confirms the chosen cell.
#include <memory>
#include <string>

#include "app/button.h"
#include "app/screen_base.h"
#include "state/save_records.h"

class SpriteSheet;

class SaveSlotScreen : public ScreenBase {
public:
    static constexpr int kPageCount = 10;
    static constexpr int kSlotsPerPage = 9;
    static constexpr int kSlotWidth = 288, kSlotHeight = 128;

    void open();
    void draw();
    // The heads of the current page's files; a slot whose file is missing, short or of another
    // version is left all zero, which shows as empty.
    void readSaveSlotHeaders();
    // The cell holding screen point (x, y), edges included, or -1; the load screen takes only
    // cells that describe a stage.
    int slotAt(int32_t x, int32_t y) const;
    // 1..90: the slot number of cell `slot` on the current page.
    int slotNumber(int slot) const { return page * kSlotsPerPage + slot + 1; }

    int32_t originX = 0, originY = 0;
    int32_t page = 0;  // 0..9, kept between openings
    int32_t selectedSlot = -1;
    uint8_t confirmOpen = 0;
    SaveHeader headers[kSlotsPerPage] = {};
    Button returnButton, pageBackButton, pageForwardButton, yesButton, noButton;

protected:
    struct Variant {
        int firstLayout;          // rows of return, page back, page forward, yes and no in turn
        const char* confirmText;  // UTF-8
        int confirmTextX;         // from the strip's left edge
        bool pickEmptySlots;
    };
    enum class Action { None, Confirmed, Returned };

    SaveSlotScreen(Application* application, const Variant& variant);
    ~SaveSlotScreen() override;

    // One frame of input. Confirmed: yes was clicked for selectedSlot (the confirmation is
    // closed). Returned: the return button was clicked. Sounds are played here.
    Action updateSlots();
    std::string selectedBaseName() const;
    // Tells a failed save or load in the system message box (UTF-8 lines: what failed, why),
    // which then holds the screen until its OK is clicked.
    void showFailure(const char* what, const char* reason);
    // While that box is shown: one frame of it, and true, the screen taking no other input.
    bool updateFailure();
    // Inside the campaign map the map refreshes the mouse and ends the screen's mode itself.
    static bool insideMap();
    // The wait cursor over slow file work; afterwards the arrow, and no drag carried over.
    static void beginFileWork();
    static void endFileWork();

private:
    void changePage(int step);
    void drawSavePageCounter();
    void drawSaveSlot(const SaveHeader& header, int cx, int cy);

    Variant variant_;
    bool messageBoxShown_ = false;  // the system message box is drawn over the screen
    std::unique_ptr<SpriteSheet> screenSheet_, pageStripSheet_, resultMarkSheet_, stagePictureSheet_;
};
