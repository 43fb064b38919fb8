#pragma once
// The game's own modal question box: up to three lines, yes and no or one OK button, drawn in
// the middle of the client area. One box for the whole process.
#include <cstdint>

#include "app/button.h"

struct SystemMessageBoxState {
    int32_t boxX = -1, boxY = -1;  // -1 while closed
    char lines[3][41] = {};
    int32_t lineCount = 0;
    int32_t buttonSet = 0;  // 0 yes and no, 1 OK
    int32_t rows = 0;       // height in 16-pixel tiles
    Button yesButton, noButton, okButton;
};
extern SystemMessageBoxState systemMessageBox;

// Null lines stay empty; each line keeps at most 40 bytes, never half a character.
void showMessageBox(const char* line1, const char* line2, const char* line3, int lineCount, int buttonSet);
void closeMessageBox();
// 0 yes or OK clicked, 1 no clicked, -1 nothing yet; a click closes the box.
int updateMessageBox(bool released);
void drawMessageBox();
