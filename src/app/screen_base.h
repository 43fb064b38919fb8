#pragma once
// Base of every object that takes part in the frame. Constructing one publishes the process-wide
// pointers through which screens, panels and battle objects reach the application and devices.
#include <memory>
#include <string_view>

class Application;
class Button;
class DebugLog;
class GraphicsDevice;
class SoundManager;
class SpriteSheet;

extern Application* theApp;
extern GraphicsDevice* theGraphics;
extern SoundManager* theSound;
extern DebugLog* theDebugLog;
// The current screen's background pictures; each screen loads its own on opening.
extern SpriteSheet* sharedBackground;
extern SpriteSheet* sharedBackground2;

class ScreenBase {
public:
    explicit ScreenBase(Application* application);
    virtual ~ScreenBase();
    ScreenBase(const ScreenBase&) = delete;
    ScreenBase& operator=(const ScreenBase&) = delete;
};

// Draw steps call it first; it is also the device hooks of objects without render targets.
void emptyHook();

// Resets the button, gives it the sheet (if any) and layout row `index` (if >= 0), enabled as
// asked and visible. False for a null button.
bool initButton(Button* button, SpriteSheet* sheet, int index, bool enabled);

// Loads a picture into a sheet: an existing sheet gets the new picture, a missing one is made.
void loadSheet(SpriteSheet*& sheet, std::string_view path);
void loadSheet(std::unique_ptr<SpriteSheet>& sheet, std::string_view path);

// The frame protocol's opening and closing: begin scene, frame render states, sprite batch;
// and end of batch, end of scene, present.
void beginFrame();
void endFrame();
