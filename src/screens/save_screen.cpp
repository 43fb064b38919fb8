#include "screens/save_screen.h"

#include "app/application.h"
#include "campaign/map_modes.h"
#include "state/map_state.h"
#include "state/save_files.h"

SaveScreen::SaveScreen(Application* application) : SaveSlotScreen(application, {122, "選択した場所にデータをセーブします。よろしいですか？", 48, true}) {}

SaveScreen::~SaveScreen() = default;

void SaveScreen::update() {
    switch (updateSlots()) {
    case Action::Confirmed:
        beginFileWork();
        // A failed write keeps the slot's earlier file, which the re-read heads then show.
        saveGame(selectedBaseName(), SaveStamp{theApp->clearLevel, theApp->platform().localTime()}, theDebugLog);
        readSaveSlotHeaders();
        endFileWork();
        break;
    case Action::Returned:
        // After the results there is no stage to go back to.
        if (insideMap())
            mapMode = kModeFreeMap;
        else
            theApp->requestedScene = theApp->previousScene == 9 ? 1 : theApp->previousScene;
        break;
    case Action::None:
        break;
    }
}
