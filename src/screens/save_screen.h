#pragma once
// Scene 3, the save screen: a confirmed cell gets the current game written into its file, and
// the screen stays to show it.
#include "screens/save_slot_screen.h"

class SaveScreen : public SaveSlotScreen {
public:
    explicit SaveScreen(Application* application);
    ~SaveScreen() override;

    void update();
};
