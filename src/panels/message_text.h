#pragma once
// Texts that the message window and the log window share: dates in kanji numerals, clock times
// in full-width digits, and the texts and pictures of one message entry.
#include <string>
#include <vector>

#include "state/message_log.h"

class GraphicsDevice;
class SpriteSheet;

// One text placed on the screen at size 24, left-aligned.
struct TextDraw {
    int x, y;
    std::string text;  // Shift-JIS
    int r, g, b;
    bool operator==(const TextDraw&) const = default;
};

// The numerals' colour.
constexpr int kNumeralR = 220, kNumeralG = 240, kNumeralB = 250;

// 1..100 in three 24-pixel columns from x, one column to the right for a round ten.
std::vector<TextDraw> layoutKanjiNumber(int x, int y, int n);
// Hour and minute 0..100 in five 24-pixel columns from x, the hour's tens blank below 10.
std::vector<TextDraw> layoutClockTime(int x, int y, int hour, int minute);

void drawTexts(GraphicsDevice* graphics, const std::vector<TextDraw>& texts);
void drawKanjiNumber(GraphicsDevice* graphics, int x, int y, int n);
void drawClockTime(GraphicsDevice* graphics, int x, int y, int hour, int minute);

// How an entry's texts are drawn: the name's and the other texts' colours, whether the name is
// shown, how many lines and where the last of them is cut (bytes).
struct EntryTextStyle {
    bool showName;
    int nameR, nameG, nameB;
    int textR, textG, textB;
    int shownLines;
    int lastLineCut;
};
// Speaker, date, time and lines of an entry whose frame is at (ex, ey).
std::vector<TextDraw> layoutEntryTexts(const MessageLogEntry& entry, int ex, int ey, const EntryTextStyle& style);

// "GRP\face\faceL_%03d.mvg".
std::string largeFacePictureName(int face);
// Inside the sprite batch: the 800 x 142 frame at (ex, ey) and the face standing 28 pixels above it.
void drawEntryPictures(SpriteSheet* frame, SpriteSheet* face, int ex, int ey);
