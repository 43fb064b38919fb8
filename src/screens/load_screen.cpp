/*
 * Sets up the load screen on the shared save-slot screen with a confirmation question, and acts on
 * the slot screen's result each frame. A confirmed slot is loaded, and a return goes back to where
 * the player came from. After a good load, the map images, event queues and scroll are refreshed,
 * then the clear level picks the scene to go to.
 */
#include "screens/load_screen.h"

#include "app/application.h"
#include "campaign/map_modes.h"
#include "state/map_scroll.h"
#include "state/map_state.h"
#include "state/save_files.h"

LoadScreen::LoadScreen(Application* application) : SaveSlotScreen(application, {117, "選択したデータをロードします。よろしいですか？", 72, false}) {}

LoadScreen::~LoadScreen() = default;

void LoadScreen::update() {
    // While the failure box is being answered, the slots take no input.
    if (updateFailure()) return;
    switch (updateSlots()) {
    case Action::Confirmed:
        loadSelected();
        break;
    case Action::Returned:
        // Inside the map, returning only changes the map mode and requests no scene.
        if (insideMap())
            mapMode = kModeFreeMap;
        else
            theApp->requestedScene = theApp->previousScene;
        break;
    case Action::None:
        break;
    }
}

void LoadScreen::loadSelected() {
    beginFileWork();
    LoadFailure failure = LoadFailure::None;
    // failure is only read when loadGame returns false. Damaged selects the text about broken
    // data; any other reason gets the generic text.
    if (!loadGame(selectedBaseName(), theApp->settings.scenarioNumber, theApp->clearLevel, theDebugLog, &failure)) {
        // The game is as it was; the cell shows the file as unusable.
        headers[selectedSlot] = {};
        selectedSlot = -1;
        endFileWork();
        showFailure("ロードに失敗しました。",
                    failure == LoadFailure::Damaged ? "データが壊れています。" : "データを読み込めませんでした。");
        return;
    }
    // The refresh happens between beginFileWork and endFileWork, so the new state is complete
    // before the screen moves on.
    theApp->reloadMapImages();
    theApp->clearEventQueues();
    clampMapScroll(*theApp);
    endFileWork();
    // A clear level of 1 to 6 goes to scene 9. Any other level goes to free map mode inside the
    // map, or to scene 8.
    if (theApp->clearLevel >= 1 && theApp->clearLevel <= 6)
        theApp->requestedScene = 9;
    else if (insideMap())
        mapMode = kModeFreeMap;
    else
        theApp->requestedScene = 8;
}
