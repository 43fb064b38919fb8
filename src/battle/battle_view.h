#pragma once
// Plays one battle clip at a time in the strip across the middle of the screen.
#include <cstdint>

#include "app/screen_base.h"

class Application;

class BattleView : public ScreenBase {
public:
    explicit BattleView(Application* application);
    ~BattleView() override;

    // Starts clip `number` of `kind` (0..9); a clip that does not exist is done at once.
    int startBattleView(int kind, int number);
    // One frame of the running clip, before it is drawn.
    void tickBattleView();
    void drawBattleView();

    int32_t frameCount = 0;
    uint8_t mainDone = 0;
    uint8_t allDone = 0;  // the owner moves on once it is set
    int32_t kind = -1;
    int32_t record = 0;

protected:
    Application* application_;
};
