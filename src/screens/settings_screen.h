#pragma once
// Scene 4, the settings: window size (for the next start), message speed 1-4 and the music and
// effect volumes 0-9 (heard at once). OK stores them, writes the settings file and goes back.
// With the battle-view test switched on, the scene is the test's instead.
#include <cstdint>
#include <memory>

#include "app/button.h"
#include "app/screen_base.h"

class BattleView;
class SpriteSheet;

class SettingsScreen : public ScreenBase {
public:
    static constexpr int kSpeedMin = 1, kSpeedMax = 4;
    static constexpr int kVolumeMin = 0, kVolumeMax = 9;

    explicit SettingsScreen(Application* application);
    ~SettingsScreen() override;

    void open();
    void update();
    void draw();

    int32_t originX = 0, originY = 0;
    // Working copies, stored into the settings record only by OK.
    int32_t windowMode = 0;
    int32_t messageSpeed = 1;
    int32_t musicVolume = 0;
    int32_t effectVolume = 0;

    Button okButton;
    Button windowSizeButtons[2];  // 896 x 640, 1152 x 896
    Button speedButtons[2];       // minus, plus
    Button musicButtons[2];
    Button effectButtons[2];
    // The test's view: made on its first opening, restarted with the switch file's clip on each.
    std::unique_ptr<BattleView> battleView;

private:
    void openTest();
    void updateTest();
    void drawTest();
    // The bar under a click at x, as the value it stands for; 0 when outside.
    int barValue(int x, int y, int barTop, int segmentWidth) const;
    void playClick();

    std::unique_ptr<SpriteSheet> buttonSheet_;
    std::unique_ptr<SpriteSheet> explanationSheet_;
};
