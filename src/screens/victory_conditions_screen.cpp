/*
 * Loads the shared frame sheet and the stage's victory picture, then places the back and start
 * buttons at an origin that depends on the window size. The mode is fixed in open from the scene
 * in play: as scene 7 it has both buttons and reads the mouse itself, while inside the map (scene
 * 8) it shows only the back button, whose click switches the map back to free mode instead of
 * changing scene. open must run before update and draw, since it loads the sheets and places the
 * buttons.
 */
#include "screens/victory_conditions_screen.h"

#include <cstdio>

#include "app/application.h"
#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "campaign/map_modes.h"
#include "state/game_state.h"
#include "state/map_state.h"

std::string victoryPictureName(int scenario, int stage) {
    char name[40];
    // %3d pads the number to three characters with spaces, so scenario 2, stage 3 gives picture
    // number 203.
    std::snprintf(name, sizeof name, "GRP\\Victo%3d.mvg", stage + 100 * scenario);
    return name;
}

VictoryConditionsScreen::VictoryConditionsScreen(Application* application) : ScreenBase(application) {}

VictoryConditionsScreen::~VictoryConditionsScreen() = default;

void VictoryConditionsScreen::open() {
    // 128 centres the 896 x 640 frame in the 1152 x 896 window on both axes: (1152 - 896) / 2 =
    // 128 and (896 - 640) / 2 = 128.
    originX = originY = theApp->largeWindow == 1 ? 128 : 0;
    // Taken once at open; update and draw rely on it to choose between the map's and the scene's
    // handling.
    inMap = theApp->currentScene == 8 ? 1 : 0;
    loadSheet(sharedBackground, "GRP\\VictorB0.mvg");
    loadSheet(stageSheet_, victoryPictureName(theApp->settings.scenarioNumber, scenarioRecord.stageNumber));
    initButton(&backButton, sharedBackground, 95, true);
    backButton.setOrigin(originX, originY);
    initButton(&startButton, sharedBackground, 94, true);
    startButton.setOrigin(originX, originY);
}

void VictoryConditionsScreen::update() {
    // On the map the map has already read the mouse for this frame.
    if (theApp->currentScene != 8) updateMouseSnapshot();
    // A click is the frame the left button is released: down at the last snapshot, up at this one.
    const bool click = leftWasDown && !leftDown;
    if (backButton.update(mouseX, mouseY, mouseMoved != 0, click) && click) {
        if (theSound) theSound->playButtonSound(SoundManager::kClickCancel);
        // Inside the map, the back button only changes the map's mode, and the scene stays 8.
        if (inMap)
            mapMode = kModeFreeMap;
        else
            theApp->requestedScene = theApp->previousScene;
    }
    // The map's version has no start button, so it is neither updated nor drawn there.
    if (inMap) return;
    if (startButton.update(mouseX, mouseY, mouseMoved != 0, click) && click) {
        if (theSound) theSound->playButtonSound(SoundManager::kClickOk);
        // Scene 8 is the campaign map, so start moves on from the victory conditions to the map.
        theApp->requestedScene = 8;
    }
}

void VictoryConditionsScreen::draw() {
    if (!theGraphics) return;
    emptyHook();
    theGraphics->beginScene();
    theGraphics->setFrameRenderStates();
    drawScreenBackground();
    theGraphics->beginSprite();
    drawWideBorder();
    drawFrameBox(sharedBackground, originX, originY, 896, 640, 0, 0, 64, 64);
    backButton.draw(true);
    if (!inMap) startButton.draw(true);
    // Copies a 256 x 48 area taken from row 416 of the frame sheet to the top of the frame.
    if (sharedBackground) sharedBackground->drawSprite(originX + 320, originY + 8, 0, 416, 256, 48);
    // The 640-wide picture at x 128 leaves 128 pixels on each side of the 896-wide frame.
    if (stageSheet_) stageSheet_->drawSprite(originX + 128, originY + 128, 0, 0, 640, 384);
    endFrame();
}
