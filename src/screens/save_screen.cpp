/*
 * Each frame a shown failure box takes all input first; otherwise the shared slot input decides. A
 * confirmed cell is written under the wait cursor, and then the page's heads are read again so the
 * cell shows what its file now holds. Return either puts the campaign map back in its free mode or
 * requests an earlier scene.
 */
#include "screens/save_screen.h"

#include "app/application.h"
#include "campaign/map_modes.h"
#include "state/map_state.h"

SaveScreen::SaveScreen(Application* application) : SaveSlotScreen(application, {122, "選択した場所にデータをセーブします。よろしいですか？", 48, true}) {}

SaveScreen::~SaveScreen() = default;

namespace {
const char* failureReason(SaveFailure failure) {
    return failure == SaveFailure::NoRoom         ? "保存先の空き容量が足りません。"
           : failure == SaveFailure::NoPermission ? "保存先に書き込む権限がありません。"
           : failure == SaveFailure::NotAFile     ? "保存先が通常のファイルではありません。"
                                                  : "保存先に書き込めませんでした。";
}
}  // namespace

void SaveScreen::update() {
    if (updateFailure()) return;
    switch (updateSlots()) {
    case Action::Confirmed: {
        beginFileWork();
        // A failed write keeps the slot's earlier file, which the re-read heads then show.
        SaveFailure failure = SaveFailure::None;
        // The stamp pairs the application's clear level with the platform's local time; failure
        // receives the cause that the message box shows when the write fails.
        const bool saved = saveGame(selectedBaseName(), SaveStamp{theApp->clearLevel, theApp->platform().localTime()},
                                    theDebugLog, &failure);
        readSaveSlotHeaders();
        endFileWork();
        if (!saved) showFailure("セーブに失敗しました。", failureReason(failure));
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
