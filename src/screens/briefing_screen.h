#pragma once
// Scene 6, the briefing: the stage's script played in a framed screen, a back button to the
// stage selection and a next button to the victory conditions that shows once the script has
// ended (at once when the stage has none).
#include "app/button.h"
#include "app/screen_base.h"
#include "screens/script_player.h"

class BriefingScreen : public ScreenBase {
public:
    explicit BriefingScreen(Application* application);
    ~BriefingScreen() override;

    void open();
    void update();
    void draw();

    int32_t originX = 0, originY = 0;
    Button backButton;
    Button nextButton;
    ScriptPlayer scriptPlayer;
};
