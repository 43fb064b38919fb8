/*
 * Plays out the campaign map's message modes by reading the shared mapMode, giving frames to the
 * modes that hand a message over and clicks to the ones that show it.
 */
#include "support/map_messages.h"

#include "campaign/map_modes.h"
#include "state/map_state.h"

namespace testing_support {

namespace {
bool handsOver(int mode) {
    return mode == kModeShowEvent || mode == kModeShowChainedEvent || mode == kModeShowReport ||
           mode == kModeShowAnnouncement;
}
bool onScreen(int mode) {
    return mode == kModeEventOnScreen || mode == kModeReportOnScreen || mode == kModeAnnouncementOnScreen;
}
}  // namespace

bool mapMessageShowing() { return handsOver(mapMode) || onScreen(mapMode); }

int clickThroughMessages(GameHarness& game, int limit) {
    int clicks = 0;
    // The loop also ends if the game stops running; only clicks count toward limit, so frames
    // spent in hand-over modes are not counted.
    while (game.running() && mapMessageShowing() && clicks < limit) {
        if (handsOver(mapMode)) {
            game.frame();
            continue;
        }
        game.click(kMessageClickX, kMessageClickY);
        ++clicks;
    }
    return clicks;
}

}  // namespace testing_support
