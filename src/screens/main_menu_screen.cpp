/*
 * Builds the title screen in two layouts, chosen by the window size, with four buttons cut from
 * one sheet. The large layout draws a 1024-wide picture plus a 128-wide column beside it. The
 * small layout uses the screen background helper and a single sheet. Each frame, update maps a
 * released click on button i to a scene through a fixed table.
 */
#include "screens/main_menu_screen.h"

#include "app/application.h"
#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"

namespace {
// This check returns false when there is no application, so the small layout is the fallback.
bool largeLayout() { return theApp && theApp->largeWindow == 1; }
}  // namespace

MainMenuScreen::MainMenuScreen(Application* application) : ScreenBase(application) {}

MainMenuScreen::~MainMenuScreen() = default;

void MainMenuScreen::open() {
    if (largeLayout()) {
        loadSheet(sharedBackground, "GRP\\BigMenu00.mvg");
        loadSheet(sharedBackground2, "GRP\\BigMenu01.mvg");
    } else {
        loadSheet(sharedBackground, "GRP\\Menu00.mvg");
    }
    loadSheet(menuSheet_, "GRP\\Menu01.mvg");
    // The large layout takes sheet rows 4 to 7 for its buttons, and the small layout takes rows 0
    // to 3.
    const int firstRow = largeLayout() ? 4 : 0;
    for (int i = 0; i < 4; ++i) {
        initButton(&buttons[i], menuSheet_.get(), firstRow + i, true);
        buttons[i].setState(Button::Normal);
        buttons[i].setOrigin(0, 0);
    }
}

void MainMenuScreen::update() {
    updateMouseSnapshot();
    const bool click = leftWasDown && !leftDown;
    // The table is indexed by the button enum: new game goes to 5, load to 2, settings to 4 and
    // quit to 10.
    static const int scenes[4] = {5, 2, 4, 10};
    for (int i = 0; i < 4; ++i) {
        if (!buttons[i].update(mouseX, mouseY, mouseMoved != 0, click) || !click) continue;
        // Quit requests its scene without a click sound.
        if (i != kQuit && theSound) theSound->playButtonSound(SoundManager::kClickOk);
        theApp->requestedScene = scenes[i];
    }
}

void MainMenuScreen::draw() {
    if (!theGraphics) return;
    emptyHook();
    theGraphics->beginScene();
    theGraphics->setFrameRenderStates();
    // The small layout draws its background before the sprite batch. The large one draws its own
    // pictures inside the batch.
    if (!largeLayout()) drawScreenBackground();
    theGraphics->beginSprite();
    if (largeLayout()) {
        if (sharedBackground) sharedBackground->drawSprite(0, 0, 0, 0, 1024, 896);
        if (sharedBackground2) {
            // The right column is 128 by 896. Its top 512 rows come from source x 0 to 128, and
            // the 384 rows below come from source x 128 to 256.
            sharedBackground2->drawSprite(1024, 0, 0, 0, 128, 512);
            sharedBackground2->drawSprite(1024, 512, 128, 0, 128, 384);
        }
    }
    for (auto& b : buttons) b.draw(true);
    endFrame();
}
