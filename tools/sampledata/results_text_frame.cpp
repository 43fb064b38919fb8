/*
 * Brings the results screen to its typeset text in two steps: one application frame at scene 9
 * opens the screen, then one screen update with its fade count at 1 lets the empty replay end;
 * placeResultText then sets where the pages and picture sit.
 */
#include "sampledata/results_text_frame.h"

#include "app/application.h"
#include "screens/results_screen.h"
#include "state/game_state.h"

namespace sample {

ResultsScreen* openResultText(Application& app, bool largeWindow) {
    unitTrackLog.clear();
    app.largeWindow = largeWindow ? 1 : 0;
    scenarioRecord.stageNumber = 1;
    app.clearLevel = 5;
    app.currentScene = app.requestedScene = 9;
    app.runFrame();  // opens the results
    if (!app.results) return nullptr;
    ResultsScreen& screen = *app.results;
    screen.fadeCount = 1;
    screen.update();  // the replay ends: the pages are typeset
    // Only state 1 counts as the text showing. Any other state after this one update gives null,
    // just as a missing screen does.
    return screen.state == 1 ? &screen : nullptr;
}

void placeResultText(ResultsScreen& screen, int fadeCount, int page0, int page1) {
    screen.fadeCount = fadeCount;
    screen.pageY[0] = page0;
    screen.pageY[1] = page1;
}

}  // namespace sample
