#pragma once
// Scene 3, the save screen: a confirmed cell gets the current game written into its file, and
// the screen stays to show it. A save that fails is told in the system message box, with its
// reason, until OK is clicked; the slot keeps what it held.
#include "screens/save_slot_screen.h"
#include "state/save_files.h"

class SaveScreen : public SaveSlotScreen {
public:
    explicit SaveScreen(Application* application);
    ~SaveScreen() override;

    void update();
};
