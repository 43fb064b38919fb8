/*
 * Shows the stage buttons from a single name sheet. Each button reacts only when its stage is
 * present and unlocked, and clicking one starts that stage through startScenarioStage before
 * requesting scene 6. hoveredStage is recomputed every frame and picks the description sheet that
 * draw lays over the frame. draw also shows a lock picture or the stage's marks.
 */
#include "screens/scenario_select_screen.h"

#include <cstdio>

#include "app/application.h"
#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "state/game_state.h"
#include "state/stage_start.h"

ScenarioSelectScreen::ScenarioSelectScreen(Application* application) : ScreenBase(application) {}

ScenarioSelectScreen::~ScenarioSelectScreen() = default;

void ScenarioSelectScreen::open() {
    const bool large = theApp->largeWindow == 1;
    originX = originY = large ? 128 : 0;
    loadSheet(sharedBackground, "GRP\\ScNamB0.mvg");
    char name[32];
    // The name sheet number is fixed at 1, so this is always GRP\scnam01.mvg.
    std::snprintf(name, sizeof name, "GRP\\scnam%02d.mvg", 1);
    loadSheet(stageNameSheet_, name);

    initButton(&backButton, sharedBackground, 89, true);
    backButton.setState(Button::Normal);
    backButton.verticalCells = 1;
    backButton.setOrigin(originX, originY);
    // Stage i takes button row 77 + i and description file 101 + i: index 2 uses row 79 and
    // GRP\ScTxt103.mvg.
    for (int i = 0; i < kStageCount; ++i) {
        initButton(&stageButtons[i], stageNameSheet_.get(), 77 + i, true);
        stageButtons[i].setState(Button::Normal);
        stageButtons[i].verticalCells = 1;
        stageButtons[i].setOrigin(originX, originY);
        std::snprintf(name, sizeof name, "GRP\\ScTxt%03d.mvg", 101 + i);
        loadSheet(descriptionSheets_[i], name);
    }
    loadSheet(descriptionFrameSheet_, "GRP\\ScNamB1.mvg");
    hoveredStage = -1;
}

void ScenarioSelectScreen::update() {
    updateMouseSnapshot();
    const bool click = leftWasDown && !leftDown;
    const SystemSettings& s = theApp->settings;
    // Reset every frame, so the description goes once the pointer leaves all active buttons; if
    // several hit, the last one wins.
    hoveredStage = -1;
    for (int i = 0; i < kStageCount; ++i) {
        if (!s.stagePresent[i] || s.stageState[i] == 0) continue;  // absent and locked stages do not react
        if (!stageButtons[i].update(mouseX, mouseY, mouseMoved != 0, click)) continue;
        hoveredStage = i;
        if (click) {
            if (theSound) theSound->playButtonSound(SoundManager::kClickOk);
            // selectedStageIndex is kept even when the start below fails.
            selectedStageIndex = i;
            // A stage whose record cannot be read has said so and is not played.
            if (startScenarioStage(*theApp, i + 1)) theApp->requestedScene = 6;
        }
    }
    if (backButton.update(mouseX, mouseY, mouseMoved != 0, click) && click) {
        if (theSound) theSound->playButtonSound(SoundManager::kClickCancel);
        theApp->requestedScene = 1;
    }
}

void ScenarioSelectScreen::draw() {
    if (!theGraphics) return;
    beginFrame();
    drawWideBorder();
    drawFrameBox(sharedBackground, originX, originY, 896, 640, 0, 0, 64, 64);
    if (sharedBackground) sharedBackground->drawSprite(originX + 320, originY + 8, 0, 272, 256, 48);
    backButton.draw(true);

    const SystemSettings& s = theApp->settings;
    for (int i = 0; i < kStageCount; ++i) {
        if (!s.stagePresent[i]) continue;
        Button& b = stageButtons[i];
        const int x = b.x + originX, y = b.y + originY;
        // A present but locked stage gets the lock picture in place of its button, and no marks.
        if (s.stageState[i] == 0) {
            if (stageNameSheet_) stageNameSheet_->drawSprite(x, y, 0, 960, 216, 64);
            continue;
        }
        b.draw(true);
        if (!sharedBackground) continue;
        // State 1 shows one strip. Any other unlocked state shows a mark per best level, capped at
        // six and 32 pixels apart: best level 3 draws marks at x + 16, 48 and 80.
        if (s.stageState[i] == 1) {
            sharedBackground->drawSprite(x + 16, y + 34, 0, 320, 184, 24);
        } else {
            for (int level = 0; level < s.stageBestLevel[i] && level < 6; ++level)
                sharedBackground->drawSprite(x + 16 + 32 * level, y + 34, 0, 344, 24, 24);
        }
    }

    if (descriptionFrameSheet_) descriptionFrameSheet_->drawSprite(originX + 488, originY + 116, 0, 0, 376, 408);
    // The frame is always drawn; the hovered stage's description covers it at the same spot, and a
    // missing sheet leaves the frame bare.
    if (hoveredStage >= 0 && hoveredStage < kStageCount && descriptionSheets_[hoveredStage])
        descriptionSheets_[hoveredStage]->drawSprite(originX + 488, originY + 116, 0, 0, 376, 408);
    endFrame();
}
