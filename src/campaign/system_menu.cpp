// The map's system menu (mode 1): victory conditions, the message log, save, load, settings,
// quit to the title menu with its question (mode 6), and close.
#include <vector>

#include "app/application.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/system_message_box.h"
#include "campaign/campaign_map_scene.h"
#include "panels/log_window.h"
#include "platform/sjis.h"
#include "screens/load_screen.h"
#include "screens/save_screen.h"
#include "screens/victory_conditions_screen.h"
#include "state/game_state.h"
#include "state/map_state.h"

namespace {

enum SystemMenuEntry { kVictoryConditions, kLog, kSave, kLoad, kSettings, kQuit, kClose, kEntryCount };

// The log as it stands now; the log window keeps the copy.
std::vector<MessageLogEntry> copyMessageLog() { return messageLog; }

void playClick(int sound) {
    if (theSound) theSound->playButtonSound(sound);
}

}  // namespace

void CampaignMapScene::updateSystemMenu(bool click) {
    for (int k = 0; k < kEntryCount; ++k) {
        if (!menus.systemMenuItems[k].update(mouseX, mouseY, mouseMoved != 0, click) || !click) continue;
        playClick(k == kClose ? SoundManager::kClickCancel : SoundManager::kClickOk);
        switch (k) {
        case kVictoryConditions:
            if (victoryConditions) victoryConditions->open();
            mapMode = kModeVictoryConditions;
            break;
        case kLog: {
            const std::vector<MessageLogEntry> entries = copyMessageLog();
            if (logWindow) {
                logWindow->open();
                logWindow->setEntries(entries.data(), static_cast<int32_t>(entries.size()));
            }
            mapMode = kModeMessageLog;
            break;
        }
        case kSave:
            if (saveScreen) saveScreen->open();
            mapMode = kModeSave;
            break;
        case kLoad:
            if (loadScreen) loadScreen->open();
            mapMode = kModeLoad;
            break;
        case kSettings:
            // The map's open step puts the mode back when the map is entered again.
            theApp->requestedScene = 4;
            break;
        case kQuit:
            mapMode = kModeQuitConfirmation;
            showMessageBox(plat::sj("ゲームを終了してメインメニューに戻ります").c_str(), plat::sj("よろしいですか？").c_str(),
                           nullptr, 2, 0);
            break;
        default: mapMode = kModeFreeMap; break;
        }
        break;
    }
    // A right click closes the menu, silently.
    if (rightWasDown && !rightDown) mapMode = kModeFreeMap;
}

void CampaignMapScene::drawSystemMenu() {
    if (!theGraphics) return;
    theGraphics->beginScene();
    theGraphics->setFrameRenderStates();
    theGraphics->beginSprite();
    for (Button& item : menus.systemMenuItems) item.draw(true);
    theGraphics->endSprite();
    theGraphics->endScene();
}
