/*
 * Lays out and runs the slot grid that the save and load screens share. open loads the sheets,
 * sets up the five buttons from the variant's layout rows and reads the current page's heads.
 * updateSlots then turns each frame's mouse into an Action, and draw paints the grid from headers.
 * A cell is picked by hovering and a click opens the yes/no strip; while the strip is open
 * selectedSlot stays frozen, so a Confirmed action refers to the clicked cell.
 */
#include "screens/save_slot_screen.h"

#include <cstdio>

#include "app/application.h"
#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "app/system_message_box.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "state/save_files.h"

namespace {
// Cell i sits in column i % 3 and row i / 3, so cell 5 is at (600, 256) before the origin; with
// cells 288 wide, columns are 8 pixels apart.
constexpr int kSlotX[3] = {8, 304, 600};
constexpr int kSlotY[3] = {112, 256, 400};
constexpr int kStripX = 192, kStripY = 296;

int slotLeft(int slot) { return kSlotX[slot % 3]; }
int slotTop(int slot) { return kSlotY[slot / 3]; }
}  // namespace

SaveSlotScreen::SaveSlotScreen(Application* application, const Variant& variant)
    : ScreenBase(application), variant_(variant) {}

SaveSlotScreen::~SaveSlotScreen() = default;

bool SaveSlotScreen::insideMap() { return theApp->currentScene == 8; }

void SaveSlotScreen::beginFileWork() { theApp->platform().setCursor(theApp->waitCursor); }

void SaveSlotScreen::endFileWork() {
    theApp->platform().setCursor(theApp->arrowCursor);
    mapDragging = 0;
    miniMapDragging = 0;
}

void SaveSlotScreen::open() {
    // The large window shifts everything by 128 on both axes.
    originX = originY = theApp->largeWindow == 1 ? 128 : 0;
    loadSheet(screenSheet_, "GRP\\SaveB0.mvg");
    loadSheet(pageStripSheet_, "GRP\\SaveScro.mvg");
    loadSheet(resultMarkSheet_, "GRP\\SaveResult.mvg");
    char name[32];
    // Stage pictures are per scenario: scenario 3 reads GRP\SaveSlot03.mvg.
    std::snprintf(name, sizeof name, "GRP\\SaveSlot%02d.mvg", theApp->settings.scenarioNumber);
    loadSheet(stagePictureSheet_, name);

    struct {
        Button* button;
        SpriteSheet* sheet;
    } const buttons[5] = {{&returnButton, screenSheet_.get()},
                          {&pageBackButton, pageStripSheet_.get()},
                          {&pageForwardButton, pageStripSheet_.get()},
                          {&yesButton, theApp->buttonSheet.get()},
                          {&noButton, theApp->buttonSheet.get()}};
    // Layout rows run from firstLayout to firstLayout + 4 in the order of the table above, so a
    // variant needs those five consecutive rows.
    for (int i = 0; i < 5; ++i) {
        initButton(buttons[i].button, buttons[i].sheet, variant_.firstLayout + i, true);
        buttons[i].button->setOrigin(originX, originY);
    }
    readSaveSlotHeaders();
}

void SaveSlotScreen::readSaveSlotHeaders() {
    const int scenario = theApp->settings.scenarioNumber;
    // Cell i reads slot page * 9 + i + 1 of the current scenario; for example, cell 0 of page 2 is
    // slot 19.
    for (int i = 0; i < kSlotsPerPage; ++i) readSaveHeaderFile(saveBaseName(scenario, slotNumber(i)), headers[i]);
}

int SaveSlotScreen::slotAt(int32_t x, int32_t y) const {
    x -= originX;
    y -= originY;
    for (int i = 0; i < kSlotsPerPage; ++i) {
        // With pickEmptySlots false, a cell whose head has stage 0 never hits, so an empty cell
        // cannot be chosen.
        if (!variant_.pickEmptySlots && headers[i].scenario.stageNumber == 0) continue;
        const int left = slotLeft(i), top = slotTop(i);
        if (x >= left && x <= left + kSlotWidth && y >= top && y <= top + kSlotHeight) return i;
    }
    return -1;
}

std::string SaveSlotScreen::selectedBaseName() const {
    return saveBaseName(theApp->settings.scenarioNumber, slotNumber(selectedSlot));
}

void SaveSlotScreen::changePage(int step) {
    // Adding kPageCount keeps the sum non-negative for a step of -1: page 0 goes to (0 - 1 + 10) %
    // 10 = 9, and page 9 goes forward to 0.
    page = (page + step + kPageCount) % kPageCount;
    beginFileWork();
    readSaveSlotHeaders();
    endFileWork();
}

void SaveSlotScreen::showFailure(const char* what, const char* reason) {
    // Both lines go through plat::sj before the box gets them; the flag makes updateFailure and
    // draw route to the box from then on.
    showMessageBox(plat::sj(what).c_str(), plat::sj(reason).c_str(), nullptr, 2, 1);
    messageBoxShown_ = true;
}

bool SaveSlotScreen::updateFailure() {
    if (!messageBoxShown_) return false;
    if (!insideMap()) updateMouseSnapshot();
    // The box gets the frame's release as its click. A zero result closes it with the OK sound,
    // and the screen still takes no other input this frame.
    if (updateMessageBox(leftWasDown && !leftDown) == 0) {
        if (theSound) theSound->playButtonSound(SoundManager::kClickOk);
        messageBoxShown_ = false;
    }
    return true;
}

SaveSlotScreen::Action SaveSlotScreen::updateSlots() {
    if (!insideMap()) updateMouseSnapshot();
    const bool click = leftWasDown && !leftDown;
    const bool moved = mouseMoved != 0;
    auto play = [](int sound) {
        if (theSound) theSound->playButtonSound(sound);
    };

    // While the strip is open only yes and no are updated: return, paging and cell picking stay
    // idle, and selectedSlot keeps the clicked cell.
    if (confirmOpen) {
        Action action = Action::None;
        if (yesButton.update(mouseX, mouseY, moved, click) && click) {
            play(SoundManager::kClickOk);
            confirmOpen = 0;
            action = Action::Confirmed;
        }
        if (noButton.update(mouseX, mouseY, moved, click) && click) {
            play(SoundManager::kClickCancel);
            confirmOpen = 0;
        }
        return action;
    }

    Action action = Action::None;
    // A return click does not end the frame's work: paging and cell picking below still run, and
    // the action is reported at the end.
    if (returnButton.update(mouseX, mouseY, moved, click) && click) {
        play(SoundManager::kClickCancel);
        action = Action::Returned;
    }
    // The wheel pages only while the pointer is off the strip it would page with.
    const bool backClicked = pageBackButton.update(mouseX, mouseY, moved, click) && click;
    if (backClicked) play(SoundManager::kClickOk);
    // changePage re-reads the heads at once, so each wheel notch reads a whole page of files.
    if (backClicked || (wheelUp && pageBackButton.state() == Button::Normal)) changePage(-1);
    const bool forwardClicked = pageForwardButton.update(mouseX, mouseY, moved, click) && click;
    if (forwardClicked) play(SoundManager::kClickOk);
    if (forwardClicked || (wheelDown && pageForwardButton.state() == Button::Normal)) changePage(1);

    // The cell under the pointer is the selection, recomputed every frame outside the strip; at -1
    // every cell gets the dim overlay in draw.
    selectedSlot = slotAt(mouseX, mouseY);
    if (selectedSlot != -1 && click) {
        play(SoundManager::kClickOk);
        confirmOpen = 1;
    }
    return action;
}

void SaveSlotScreen::drawSavePageCounter() {
    if (screenSheet_) screenSheet_->drawSprite(originX + 688, originY + 24, 288, 368, 168, 32);
    // The page is shown as 1..10 beside the fixed count of 10.
    drawNumber(5, originX + 726, originY + 28, page + 1, 2, false);
    drawNumber(5, originX + 776, originY + 28, kPageCount, 2, false);
}

void SaveSlotScreen::drawSaveSlot(const SaveHeader& h, int cx, int cy) {
    SpriteSheet* pictures = stagePictureSheet_.get();
    const int stage = h.scenario.stageNumber;
    // An empty slot, stage 0, shows only the empty picture from source row 896, with no stamp or
    // time.
    if (stage == 0) {
        if (pictures) pictures->drawSprite(cx, cy, 0, 896, kSlotWidth, kSlotHeight);
        return;
    }
    // Stage pictures sit in columns of seven: stage 10 gives s = 9, so column 1 and row 2, which
    // is source (288, 256).
    const int s = stage - 1;
    if (pictures) pictures->drawSprite(cx, cy, s / 7 * kSlotWidth, s % 7 * kSlotHeight, kSlotWidth, kSlotHeight);

    // savedAt[0] is drawn as four digits, and the next four fields as two digits each, 40 pixels
    // apart from cx + 104.
    drawNumber(5, cx + 32, cy, h.savedAt[0], 4, false);
    for (int i = 1; i < 5; ++i) drawNumber(5, cx + 64 + 40 * i, cy, h.savedAt[i], 2, true);

    const GameTime& t = h.gameTime;
    drawNumber(0, cx + 8, cy + 100, t.year, 4, false);
    drawKanjiNumeralSprites(0, cx + 72, cy + 100, t.month);
    drawKanjiNumeralSprites(0, cx + 136, cy + 100, t.day);
    drawNumber(1, cx + 208, cy + 100, t.hour, 2, true);
    drawNumber(1, cx + 248, cy + 100, t.minute, 2, true);

    // Any positive clear level adds the result mark at (200, 24) within the cell.
    if (h.clearLevel > 0 && resultMarkSheet_) resultMarkSheet_->drawSprite(cx + 200, cy + 24, 0, 0, 80, 80);
}

void SaveSlotScreen::draw() {
    if (!theGraphics) return;
    beginFrame();
    drawWideBorder();
    SpriteSheet* screen = screenSheet_.get();
    drawFrameBox(screen, originX, originY, 896, 640, 0, 0, 64, 64);
    if (screen) screen->drawSprite(originX + 320, originY + 8, 0, 320, 256, 48);
    returnButton.draw(true);
    pageBackButton.draw(true);
    pageForwardButton.draw(true);
    drawSavePageCounter();
    for (int i = 0; i < kSlotsPerPage; ++i) {
        const int cx = originX + slotLeft(i), cy = originY + slotTop(i);
        drawSaveSlot(headers[i], cx, cy);
        // Every cell but the selected one gets the overlay from row 368, so the hovered cell
        // stands out.
        if (i != selectedSlot && screen) screen->drawSprite(cx, cy, 0, 368, kSlotWidth, kSlotHeight);
    }
    if (confirmOpen) {
        // The strip spans 512 by 32 from (192, 296); the confirm text's x is the variant's offset
        // within it.
        if (theApp->buttonSheet) theApp->buttonSheet->drawSprite(originX + kStripX, originY + kStripY, 0, 72, 512, 32);
        yesButton.draw(true);
        noButton.draw(true);
        // Text draws at once, so the strip's batch goes first.
        theGraphics->endSprite();
        theGraphics->drawText(originX + kStripX + variant_.confirmTextX, originY + kStripY + 8,
                              plat::sj(variant_.confirmText), 0, 16, 255, 255, 255);
        theGraphics->beginSprite();
    }
    // The failure box draws last, over the grid and the strip.
    if (messageBoxShown_) drawMessageBox();
    endFrame();
}
