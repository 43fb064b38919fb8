#pragma once
// A scene that is not built yet: it opens, updates and draws a black frame.
#include <functional>

#include "app/screen_base.h"

class Application;

class StandInScene : public ScreenBase {
public:
    explicit StandInScene(Application* application) : ScreenBase(application), application_(application) {}
    void open() { ++opens; }
    void update() {
        ++updates;
        if (onUpdate) onUpdate();
    }
    void draw();

    int opens = 0, updates = 0;
    std::function<void()> onUpdate;  // lets tests act as a screen would during its update

private:
    Application* application_;
};

// The scenes still standing in; each line goes when its screen is built.
using CampaignMapScene = StandInScene;
