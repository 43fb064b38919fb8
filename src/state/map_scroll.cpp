/*
 * Clamps the map scroll position to the stage map at the current zoom and window size.
 */
#include "state/map_scroll.h"

#include "app/application.h"
#include "state/game_state.h"

namespace {

// Clamps one axis; the scroll value is kept in full-scale pixels.
void clampAxis(int32_t& scroll, bool fullScale, int64_t mapSize, int64_t viewSize) {
    // At half scale the stored full-scale scroll is halved to screen pixels and doubled back.
    // Example: map 1000, view 896 and scroll 400 give screen 200, which is clamped to 104, so
    // scroll becomes 208.
    int64_t screen = fullScale ? scroll : scroll / 2;
    if (screen + viewSize > mapSize) {
        screen = mapSize - viewSize;
        scroll = static_cast<int32_t>(fullScale ? screen : screen * 2);
    }
    // Tested after the upper clamp, so a map narrower than the view ends at 0.
    if (screen < 0) scroll = 0;
}

}  // namespace

void clampMapScroll(int mapZoom, int32_t largeWindow) {
    const bool fullScale = mapZoom == 1;
    const int64_t extra = largeWindow == 1 ? kLargeWindowViewExtra : 0;
    const int64_t width = fullScale ? scenarioRecord.fullScaleWidth : scenarioRecord.halfScaleWidth;
    const int64_t height = fullScale ? scenarioRecord.fullScaleHeight : scenarioRecord.halfScaleHeight;
    clampAxis(mapScrollX, fullScale, width, mapViewLayout.width + extra);
    clampAxis(mapScrollY, fullScale, height, mapViewLayout.height + extra);
}

void clampMapScroll(const Application& app) { clampMapScroll(app.settings.mapZoom, app.largeWindow); }
