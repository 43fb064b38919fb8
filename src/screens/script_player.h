#pragma once
// Plays a stage's briefing script: lines typed a character per frame into a render-target
// texture that stays on screen, pictures cross-fading beside it, waits for a click, clears and
// the end. A click finishes the current line or fade, or answers a wait.
#include <cstdint>
#include <memory>
#include <string_view>

#include "screens/script_file.h"

class Application;
class GraphicsDevice;
class SpriteSheet;

class ScriptPlayer {
public:
    enum State : int32_t { Idle = 0, Ready = 1, WaitingForClick = 2, Typing = 3, Fading = 4 };
    enum Command : uint32_t { kTextLine = 1, kPicture = 2, kWaitForClick = 3, kClearText = 4, kEnd = 5 };
    static constexpr int kCharacterStep = 14;  // pixels per byte of a line: two-byte characters sit 28 apart

    ScriptPlayer();
    virtual ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Starts over: a blank text texture, no script, no pictures.
    virtual void open();
    // False, and idle, when the script file cannot be read. Any bytes it has are played: a file
    // cut inside a command keeps the part of that command that is there.
    virtual bool loadScript(int number);
    // Render targets must not exist while the device is reset: the first drops the text
    // texture (typed text is lost), the second loads a blank one into the same sheet.
    virtual void onDeviceLost();
    virtual void onDeviceReset();
    // True in the one frame in which the script ends.
    virtual bool update(bool click);
    // Inside the owner's sprite batch.
    virtual void draw();
    // True when the script has ended.
    virtual bool nextCommand();
    // Renders the next character of the current line into the text texture; true when that
    // finished the line.
    virtual bool typesetStep();
    virtual void setTextLine(std::string_view text);
    virtual void setPicture(std::string_view path);

    int32_t originX = 0, originY = 0;
    int32_t textX = 480, textY = 76;
    int32_t lineHeight = 37;
    int32_t pictureX = 32, pictureY = 64;
    int32_t state = Idle;
    int32_t commandIndex = -1;
    ScriptCommand commands[kScriptCommandCount] = {};
    std::unique_ptr<SpriteSheet> currentPicture;
    int32_t fade = 0;
    std::unique_ptr<SpriteSheet> previousPicture;
    std::unique_ptr<SpriteSheet> textTexture;
    int32_t lineCount = 0;
    int32_t typingDelay = 1;
    int32_t typingCountdown = 1;
    char currentLine[32] = {};
    int32_t characterPosition = 0;
    std::unique_ptr<SpriteSheet> clickIcon;
    Application* application = nullptr;
    GraphicsDevice* graphics = nullptr;

private:
    void loadInto(std::unique_ptr<SpriteSheet>& sheet, std::string_view path, int usage, int pool);
    void loadBlankTextTexture();
};
