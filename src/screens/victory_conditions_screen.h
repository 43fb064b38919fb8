#pragma once
// Scene 7, the current stage's victory conditions as one prepared picture, between the briefing
// and the campaign map. The map also shows it from its system menu; there it has only the back
// button.
#include <cstdint>
#include <memory>
#include <string>

#include "app/button.h"
#include "app/screen_base.h"

class SpriteSheet;

// "GRP\Victo%3d.mvg" for the picture number stage + 100 x scenario.
std::string victoryPictureName(int scenario, int stage);

class VictoryConditionsScreen : public ScreenBase {
public:
    explicit VictoryConditionsScreen(Application* application);
    ~VictoryConditionsScreen() override;

    void open();
    void update();
    void draw();

    Button backButton;
    Button startButton;
    uint8_t inMap = 0;
    int32_t originX = 0, originY = 0;

private:
    std::unique_ptr<SpriteSheet> stageSheet_;
};
