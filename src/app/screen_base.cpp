/*
 * Holds the process-wide pointers and shared backgrounds that screens use, plus free helpers for
 * buttons, sheet loading and the frame's opening and closing calls. Each ScreenBase constructor
 * overwrites the device pointers from its application, so the most recently built screen decides
 * them.
 */
#include "app/screen_base.h"

#include "app/application.h"
#include "app/button.h"
#include "app/graphics_device.h"
#include "app/sprite_sheet.h"
#include "app/system_message_box.h"

Application* theApp = nullptr;
GraphicsDevice* theGraphics = nullptr;
SoundManager* theSound = nullptr;
DebugLog* theDebugLog = nullptr;
SpriteSheet* sharedBackground = nullptr;
SpriteSheet* sharedBackground2 = nullptr;

ScreenBase::ScreenBase(Application* application) {
    theApp = application;
    theGraphics = application ? application->graphics.get() : nullptr;
    theSound = application ? application->sound.get() : nullptr;
    theDebugLog = application ? application->debugLog.get() : nullptr;
    // Runs on every construction, before the derived screen's own setup.
    closeMessageBox();
}

ScreenBase::~ScreenBase() {
    // Destroying any ScreenBase frees both shared backgrounds, so the next screen must load its
    // own. Nulling them keeps a later destruction from deleting them twice.
    delete sharedBackground;
    sharedBackground = nullptr;
    delete sharedBackground2;
    sharedBackground2 = nullptr;
}

void emptyHook() {}

bool initButton(Button* button, SpriteSheet* sheet, int index, bool enabled) {
    if (!button) return false;
    button->reset();
    if (sheet) button->sheet = sheet;
    if (index >= 0) button->setGeometry(buttonLayoutAt(index));
    button->enabled = enabled ? 1 : 0;
    button->visible = 1;
    return true;
}

void loadSheet(SpriteSheet*& sheet, std::string_view path) {
    // An existing sheet is reused in place, so pointers that other code holds to it stay valid.
    if (sheet)
        sheet->reloadImage(path, kUsageNone, kPoolManaged);
    else
        sheet = new SpriteSheet(theGraphics, path, kUsageNone, kPoolManaged);
}

void loadSheet(std::unique_ptr<SpriteSheet>& sheet, std::string_view path) {
    if (sheet)
        sheet->reloadImage(path, kUsageNone, kPoolManaged);
    else
        sheet = std::make_unique<SpriteSheet>(theGraphics, path, kUsageNone, kPoolManaged);
}

void beginFrame() {
    emptyHook();
    // Without a graphics device, as with a null application, the steps are skipped.
    if (!theGraphics) return;
    theGraphics->beginScene();
    theGraphics->setFrameRenderStates();
    theGraphics->beginSprite();
}

void endFrame() {
    if (!theGraphics) return;
    theGraphics->endSprite();
    theGraphics->endScene();
    theGraphics->present();
}
