#pragma once
// Scene 2, the load screen: a confirmed cell with a save in it replaces the game state and goes
// to the campaign map, or to the results when the save was made after the stage ended. A load
// that fails keeps the game as it was, shows the cell as empty and is told in the system message
// box, with its reason, until OK is clicked.
#include "screens/save_slot_screen.h"

class LoadScreen : public SaveSlotScreen {
public:
    explicit LoadScreen(Application* application);
    ~LoadScreen() override;

    void update();

private:
    void loadSelected();
};
