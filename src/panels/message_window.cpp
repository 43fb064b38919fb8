/*
 * Turns message bodies into log entries stamped with the game clock, keeps the message log and
 * runs the typing window. open loads the frame and reads the message speed, and show takes an
 * entry, places the window and restarts typing with that speed. update runs once per frame and
 * types one character, or one double-byte pair, every framesPerCharacter frames, and a click
 * completes or finishes the message. draw and texts render the current state, and typingPosition
 * cuts the last shown line.
 */
#include "panels/message_window.h"

#include <algorithm>
#include <cstring>

#include "app/application.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/sprite_sheet.h"
#include "panels/message_text.h"
#include "platform/sjis.h"
#include "state/game_state.h"

// Indexed by the speed setting; entries of 0 show the whole text at once.
const int32_t messageSpeedFrames[5] = {0, 5, 2, 1, 0};
// Index 0 is the top position, index 1 the bottom.
const WindowPosition messageWindowPositions[2] = {{48, 64}, {48, 432}};

// The face is -1 and the name stays zeroed unless the speaker is found. All message lines are
// copied whole, terminators included.
MessageLogEntry messageEntryFromBody(const MessageBody& body) {
    MessageLogEntry e{};
    e.face = -1;
    // A speaker outside the loaded characters is taken as none.
    if (body.speaker >= 0 && theApp && static_cast<size_t>(body.speaker) < theApp->characters.size()) {
        const CharacterRecord& c = theApp->characters[static_cast<size_t>(body.speaker)];
        plat::copyToField(e.speakerName, sizeof e.speakerName, plat::fieldText(c.name, sizeof c.name));
        e.face = c.largeFace;
    }
    e.month = gameTime.month;
    e.day = gameTime.day;
    e.hour = gameTime.hour;
    e.minute = gameTime.minute;
    e.position = body.position;
    e.extra = body.extra;
    std::memcpy(e.text, body.text, sizeof e.text);
    return e;
}

// With a limit of 30 and a full log of 30, 30 - 30 + 1 = 1 oldest entry is dropped before the
// push, so the log stays at 30.
void appendToMessageLog(const MessageLogEntry& entry) {
    if (messageLog.size() >= kMessageLogLimit)
        messageLog.erase(messageLog.begin(), messageLog.begin() + static_cast<std::ptrdiff_t>(messageLog.size() - kMessageLogLimit + 1));
    messageLog.push_back(entry);
}

MessageWindow::MessageWindow(Application* application) : ScreenBase(application) {}

MessageWindow::~MessageWindow() = default;

void MessageWindow::open() {
    loadSheet(frameSheet, "GRP\\MesWaku0.mvg");
    entry = MessageLogEntry{};
    typingCountdown = -1;
    shownLines = 0;
    typingPosition = 0;
    // A setting outside 0..4 gives 0, which shows text at once; without an application the speed
    // is 1, which gives 5 frames.
    const int speed = theApp ? theApp->settings.messageSpeed : 1;
    framesPerCharacter = speed >= 0 && speed < 5 ? messageSpeedFrames[speed] : 0;
}

// Typing starts on the first line at byte 0 and restarts the countdown. A face sheet is loaded
// only for an entry with a face; draw and texts ignore any older one because they check
// entry.face.
void MessageWindow::show(const MessageLogEntry& message) {
    entry = message;
    typingCountdown = framesPerCharacter;
    shownLines = 1;
    typingPosition = 0;
    if (entry.face >= 0) loadSheet(faceSheet, largeFacePictureName(entry.face));
    finished = false;
    // Any place but the top is the bottom.
    const WindowPosition& p = messageWindowPositions[entry.position == 0 ? 0 : 1];
    x = p.x;
    y = p.y;
    // In the large window the window shifts 128 pixels right and the bottom one also 256 down, so
    // y goes from 432 to 688.
    if (theApp && theApp->largeWindow == 1) {
        x += 128;
        if (entry.position != 0) y += 256;
    }
    // At speed 0 the countdown is 0, so update never types; instead every line and a position of
    // the full field width are shown, and the field width is at least any line's length.
    if (framesPerCharacter == 0) {
        shownLines = kMessageLines;
        typingPosition = kMessageLineSize;
    }
}

// The same entry is shown and logged, so the log keeps the time the message appeared.
void MessageWindow::showEventMessage(const EventMessage& message) {
    const MessageLogEntry e = messageEntryFromBody(message.body);
    show(e);
    appendToMessageLog(e);
}

void MessageWindow::showBattleMessage(const BattleImageMessage& message) { show(messageEntryFromBody(message.body)); }

int32_t MessageWindow::lineLength(int line) const {
    const char* t = entry.text[line];
    return static_cast<int32_t>(std::find(t, t + kMessageLineSize, '\0') - t);
}

// The first click on unfinished text shows all of it, and a click on complete text sets finished.
// After that, update does nothing until show clears finished.
void MessageWindow::update() {
    if (finished) return;
    if (leftWasDown && !leftDown) {
        if (shownLines >= kMessageLines && typingPosition >= lineLength(shownLines - 1)) {
            finished = true;
        } else {
            shownLines = kMessageLines;
            typingPosition = lineLength(kMessageLines - 1);
            typingCountdown = framesPerCharacter;
        }
        return;
    }
    // A countdown of -1 or 0 means nothing is typing. Otherwise it counts down and steps only on
    // reaching 0: with 2 frames it goes 2, 1, then a step, then back to 2.
    if (typingCountdown <= 0 || --typingCountdown > 0) return;
    if (shownLines <= 0) return;
    const int last = shownLines - 1;
    if (typingPosition < lineLength(last)) {
        // A lead byte advances two bytes so a double-byte character is never split; the min keeps
        // a lead byte at the line's end from stepping past it.
        typingPosition += plat::isLeadByte(static_cast<uint8_t>(entry.text[last][typingPosition])) ? 2 : 1;
        typingPosition = std::min(typingPosition, lineLength(last));
        typingCountdown = framesPerCharacter;
    } else if (shownLines < kMessageLines) {
        ++shownLines;
        typingPosition = 0;
        typingCountdown = framesPerCharacter;
    }
}

void MessageWindow::draw() {
    if (!theGraphics) return;
    theGraphics->beginScene();
    theGraphics->setFrameRenderStates();
    theGraphics->beginSprite();
    // The face is drawn only for an entry that has one.
    drawEntryPictures(frameSheet.get(), entry.face >= 0 ? faceSheet.get() : nullptr, x, y);
    theGraphics->endSprite();
    drawTexts(theGraphics, texts());
    theGraphics->endScene();
}

std::vector<TextDraw> MessageWindow::texts() const {
    // The name is shown, in white, only when the entry has a face. The cut at typingPosition
    // applies to the last shown line alone, so earlier lines appear whole.
    const EntryTextStyle style{entry.face >= 0, 255, 255, 255, kNumeralR, kNumeralG, kNumeralB, shownLines, typingPosition};
    return layoutEntryTexts(entry, x, y, style);
}
