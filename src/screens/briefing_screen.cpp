/*
 * Runs the briefing: open lays out the screen, update turns mouse clicks into scene requests, and
 * draw paints a frame around the script player's output. The back button is always active. The
 * next button starts disabled and only becomes Normal when loadScript returns false in open or
 * when the script player's update returns true. Buttons and script share originX and originY, so
 * the whole screen moves as one block in the large window.
 */
#include "screens/briefing_screen.h"

#include "app/application.h"
#include "app/drawing_helpers.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "state/game_state.h"

BriefingScreen::BriefingScreen(Application* application) : ScreenBase(application) {
    // open sets the application again, together with the graphics device, before it opens the
    // script player.
    scriptPlayer.application = application;
}

BriefingScreen::~BriefingScreen() = default;

void BriefingScreen::open() {
    // The content area is 896 by 640. The large window shifts it to (128, 128), and every button
    // and the script take this origin.
    originX = originY = theApp->largeWindow == 1 ? 128 : 0;
    loadSheet(sharedBackground, "GRP\\SenkyoB0.mvg");

    initButton(&backButton, sharedBackground, 128, true);
    backButton.setState(Button::Normal);
    backButton.verticalCells = 1;
    backButton.setOrigin(originX, originY);
    initButton(&nextButton, sharedBackground, 127, true);
    // A disabled next button is not drawn at all, so it stays hidden until the script allows it.
    nextButton.setState(Button::Disabled);
    nextButton.verticalCells = 1;
    nextButton.setOrigin(originX, originY);

    scriptPlayer.application = theApp;
    scriptPlayer.graphics = theGraphics;
    scriptPlayer.open();
    scriptPlayer.originX = originX;
    scriptPlayer.originY = originY;
    // The script number is scenario times 100 plus stage, so scenario 2, stage 3 gives 203. A
    // false return enables next at once.
    if (!scriptPlayer.loadScript(theApp->settings.scenarioNumber * 100 + scenarioRecord.stageNumber))
        nextButton.setState(Button::Normal);
}

void BriefingScreen::update() {
    updateMouseSnapshot();
    // A click is the frame the left button is released: down in the previous snapshot and up in
    // this one.
    const bool click = leftWasDown && !leftDown;
    // A scene is only requested when the button's update returns true in the same frame as a
    // release.
    if (backButton.update(mouseX, mouseY, mouseMoved != 0, click) && click) {
        if (theSound) theSound->playButtonSound(SoundManager::kClickCancel);
        theApp->requestedScene = 5;
    }
    if (nextButton.update(mouseX, mouseY, mouseMoved != 0, click) && click) {
        if (theSound) theSound->playButtonSound(SoundManager::kClickOk);
        theApp->requestedScene = 7;
    }
    // Updated after the buttons, so the click that ends the script cannot also press next.
    if (scriptPlayer.update(click)) nextButton.setState(Button::Normal);
}

void BriefingScreen::draw() {
    if (!theGraphics) return;
    beginFrame();
    drawWideBorder();
    drawFrameBox(sharedBackground, originX, originY, 896, 640, 0, 0, 64, 64);
    backButton.draw(true);
    if (nextButton.state() != Button::Disabled) nextButton.draw(true);
    if (sharedBackground) sharedBackground->drawSprite(originX + 320, originY + 8, 0, 416, 256, 48);
    scriptPlayer.draw();
    endFrame();
}
