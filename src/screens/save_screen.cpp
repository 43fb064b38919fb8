#include "screens/save_screen.h"

#include "app/application.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/system_message_box.h"
#include "campaign/map_modes.h"
#include "platform/sjis.h"
#include "state/map_state.h"

SaveScreen::SaveScreen(Application* application) : SaveSlotScreen(application, {122, "選択した場所にデータをセーブします。よろしいですか？", 48, true}) {}

SaveScreen::~SaveScreen() = default;

void SaveScreen::showFailure(SaveFailure failure) {
    const char* reason = failure == SaveFailure::NoRoom         ? "保存先の空き容量が足りません。"
                         : failure == SaveFailure::NoPermission ? "保存先に書き込む権限がありません。"
                         : failure == SaveFailure::NotAFile     ? "保存先が通常のファイルではありません。"
                                                                : "保存先に書き込めませんでした。";
    showMessageBox(plat::sj("セーブに失敗しました。").c_str(), plat::sj(reason).c_str(), nullptr, 2, 1);
    messageBoxShown = true;
}

void SaveScreen::update() {
    if (messageBoxShown) {
        if (!insideMap()) updateMouseSnapshot();
        if (updateMessageBox(leftWasDown && !leftDown) == 0) {
            if (theSound) theSound->playButtonSound(SoundManager::kClickOk);
            messageBoxShown = false;
        }
        return;
    }
    switch (updateSlots()) {
    case Action::Confirmed: {
        beginFileWork();
        // A failed write keeps the slot's earlier file, which the re-read heads then show.
        SaveFailure failure = SaveFailure::None;
        const bool saved = saveGame(selectedBaseName(), SaveStamp{theApp->clearLevel, theApp->platform().localTime()},
                                    theDebugLog, &failure);
        readSaveSlotHeaders();
        endFileWork();
        if (!saved) showFailure(failure);
        break;
    }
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
