/*
 * Tests clampMapScroll, which pulls the global mapScrollX and mapScrollY back so the view stays
 * inside the stage map sized in scenarioRecord. Scroll is held in full-scale pixels: at zoom 0 it
 * is halved, checked against the half-scale size and stored doubled. Each case first resets the
 * game state so values cannot leak between cases. The last test pins the normal view rectangle.
 */
#include "state/map_scroll.h"

#include <gtest/gtest.h>

#include "state/game_state.h"
#include "support/game_state_reset.h"

namespace {

struct ScrollCase {
    const char* name;
    int zoom;
    int32_t largeWindow;
    int16_t mapWidth, mapHeight;  // at the zoom
    int32_t scrollX, scrollY;
    int32_t expectedX, expectedY;
};

TEST(ClampMapScroll, KeepsTheViewInsideTheMapInFullScalePixels) {
    // At full scale the view is 896 by 560, so a 2048 map allows at most 1152 by 1488. A large
    // window, value 1, makes the view 1152 by 816, giving 896 by 1232. At half scale, 1001 halves
    // to 500; the limit is 1024 - 896 = 128, which is stored as 256. A map smaller than the view,
    // or a size of 0, pins the scroll to 0, while values already inside are left as they are.
    const ScrollCase cases[] = {
        // 4000 is 2000 at half scale; 2000 + 1152 > 2048 gives 896, stored doubled.
        {"half scale, large window", 0, 1, 2048, 2048, 4000, 100, 1792, 100},
        {"full scale past both edges", 1, 0, 2048, 2048, 1500, 1600, 1152, 1488},
        {"full scale, large window", 1, 1, 2048, 2048, 1000, 1300, 896, 1232},
        {"inside stays", 1, 0, 2048, 2048, 1152, 1488, 1152, 1488},
        {"negative", 1, 0, 2048, 2048, -10, -1, 0, 0},
        {"map smaller than the view", 1, 0, 800, 500, 300, 20, 0, 0},
        {"no stage record", 1, 0, 0, 0, 500, 500, 0, 0},
        {"half scale past the edge", 0, 0, 1024, 1024, 1001, 0, 256, 0},
        {"half scale inside keeps an odd value", 0, 0, 1024, 1024, 255, 927, 255, 927},
        {"only window value 1 is large", 1, 2, 2048, 2048, 1152, 0, 1152, 0},
        // Halving truncates toward zero: -1 is 0 at half scale and stays, -3 is -1 and is cleared.
        {"half scale, just above the top left", 0, 0, 1024, 1024, -1, -3, -1, 0},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::resetGameState();
        // The other scale's size must not be read.
        scenarioRecord.fullScaleWidth = c.zoom == 1 ? c.mapWidth : 9999;
        scenarioRecord.fullScaleHeight = c.zoom == 1 ? c.mapHeight : 9999;
        scenarioRecord.halfScaleWidth = c.zoom == 1 ? 9999 : c.mapWidth;
        scenarioRecord.halfScaleHeight = c.zoom == 1 ? 9999 : c.mapHeight;
        mapScrollX = c.scrollX;
        mapScrollY = c.scrollY;
        clampMapScroll(c.zoom, c.largeWindow);
        EXPECT_EQ(mapScrollX, c.expectedX);
        EXPECT_EQ(mapScrollY, c.expectedY);
    }
}

TEST(ClampMapScroll, ExtremeScrollValuesDoNotOverflow) {
    testing_support::resetGameState();
    scenarioRecord.fullScaleWidth = 2048;
    scenarioRecord.fullScaleHeight = 2048;
    mapScrollX = INT32_MAX;
    mapScrollY = INT32_MIN;
    clampMapScroll(1, 1);
    // INT32_MAX clamps to 2048 - 1152 = 896 and INT32_MIN clamps to 0, with no wrap on the way.
    EXPECT_EQ(mapScrollX, 896);
    EXPECT_EQ(mapScrollY, 0);
}

TEST(MapViewLayout, IsTheMapViewRectangle) {
    // The 896 by 560 size is the view that the normal-window clamp cases subtract from the map
    // size.
    EXPECT_EQ(mapViewLayout.x, 0);
    EXPECT_EQ(mapViewLayout.y, 40);
    EXPECT_EQ(mapViewLayout.width, 896);
    EXPECT_EQ(mapViewLayout.height, 560);
}

}  // namespace
