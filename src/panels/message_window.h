#pragma once
// The typewriter window through which scenario events, reports, battle announcements and
// battle-image messages reach the player: frame, speaker's face and name, game date and time,
// and three lines typed out at the chosen message speed. A click completes the text, the next
// dismisses it. The owners switch to a mode in which only the window is updated and poll
// `finished`.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/screen_base.h"
#include "panels/message_text.h"
#include "state/message_log.h"

struct EventMessage;
struct BattleImageMessage;
struct MessageBody;

// Frames per typing step by message speed; 0 shows the whole text at once.
extern const int32_t messageSpeedFrames[5];
struct WindowPosition {
    int32_t x, y;
};
extern const WindowPosition messageWindowPositions[2];

// The entry that a message body gives at the game clock's time now.
MessageLogEntry messageEntryFromBody(const MessageBody& body);
// Appends to the message log, dropping the oldest entries beyond the 30 newest.
void appendToMessageLog(const MessageLogEntry& entry);

class MessageWindow : public ScreenBase {
public:
    explicit MessageWindow(Application* application);
    ~MessageWindow() override;

    void open();
    void show(const MessageLogEntry& message);
    // Shown and logged: scenario events, reports and battle announcements.
    void showEventMessage(const EventMessage& message);
    // Shown only.
    void showBattleMessage(const BattleImageMessage& message);
    void update();
    // Over the owner's picture, in a scene of its own; neither clears nor presents.
    void draw();
    // The texts that draw puts on the screen.
    std::vector<TextDraw> texts() const;

    int32_t x = 48, y = 64;
    bool finished = false;
    int32_t framesPerCharacter = 5;
    int32_t typingCountdown = -1;  // -1 before the first message, 0 when typing has ended
    int32_t shownLines = 0;
    int32_t typingPosition = 0;  // bytes typed of the last shown line
    MessageLogEntry entry = {};
    std::unique_ptr<SpriteSheet> frameSheet, faceSheet;

private:
    int32_t lineLength(int line) const;
};
