#pragma once
// Scene 2, the load screen: a confirmed cell with a save in it replaces the game state and goes
// to the campaign map, or to the results when the save was made after the stage ended.
#include "screens/save_slot_screen.h"

class LoadScreen : public SaveSlotScreen {
public:
    explicit LoadScreen(Application* application);
    ~LoadScreen() override;

    void update();

private:
    void loadSelected();
};
