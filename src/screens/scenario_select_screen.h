#pragma once
// Scene 5, the stage selection: a button per present stage with its marks, a locked picture for
// locked stages, the description of the stage under the pointer, and a back button.
#include <memory>

#include "app/button.h"
#include "app/screen_base.h"

class SpriteSheet;

class ScenarioSelectScreen : public ScreenBase {
public:
    static constexpr int kStageCount = 12;

    explicit ScenarioSelectScreen(Application* application);
    ~ScenarioSelectScreen() override;

    void open();
    void update();
    void draw();

    int32_t originX = 0, originY = 0;
    int32_t hoveredStage = -1;
    Button backButton;
    Button stageButtons[kStageCount];

private:
    std::unique_ptr<SpriteSheet> descriptionSheets_[kStageCount];
    std::unique_ptr<SpriteSheet> stageNameSheet_;
    std::unique_ptr<SpriteSheet> descriptionFrameSheet_;
};
