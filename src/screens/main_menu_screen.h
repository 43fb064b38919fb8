#pragma once
// Scene 1, the title: the title picture and four buttons (new game, load, settings, quit).
#include <memory>

#include "app/button.h"
#include "app/screen_base.h"

class SpriteSheet;

class MainMenuScreen : public ScreenBase {
public:
    explicit MainMenuScreen(Application* application);
    ~MainMenuScreen() override;

    void open();
    void update();
    void draw();

    enum { kNewGame = 0, kLoad = 1, kSettings = 2, kQuit = 3 };
    Button buttons[4];

private:
    std::unique_ptr<SpriteSheet> menuSheet_;
};
