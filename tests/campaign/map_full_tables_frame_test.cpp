// The map frame with every unit table full, compared whole against a stored checksum per case:
// any change to what the routes, trails, icons, night shade or search ranges put on screen
// shows here. MAREVANT_UPDATE_GOLDEN=1 rewrites the checksums; a mismatch leaves the frame as
// a PNG in the test's working folder for inspection.
#include <gtest/gtest.h>

#include "campaign/map_test_support.h"
#include "sampledata/full_map_tables.h"
#include "support/golden_checksums.h"

using map_test::MapGame;

TEST(MapFullTablesFrame, EveryScaleAndModeMatchesTheStoredFrame) {
    struct Case {
        const char* name;
        int16_t zoom;
        int16_t hour;
        uint8_t ranges;
        bool fewRanges;  // most own units without a search range, so that circle edges show
    };
    const Case cases[] = {
        {"full_day", 1, 12, 0, false},          {"full_night", 1, 2, 0, false},
        {"full_ranges", 1, 12, 1, false},       {"full_few_ranges", 1, 12, 1, true},
        {"full_night_few_ranges", 1, 2, 1, true}, {"half_day", 0, 12, 0, false},
        {"half_night", 0, 2, 0, false},         {"half_ranges", 0, 12, 1, false},
        {"half_few_ranges", 0, 2, 1, true},
    };
    testing_support::GoldenChecksums golden("map_full_tables.txt");
    MapGame g(1);
    ASSERT_TRUE(g.started);
    for (const Case& c : cases) {
        Application& app = g.app();
        app.settings.mapZoom = c.zoom;
        app.settings.showRoutes = 1;
        app.settings.showSearchRanges = c.ranges;
        gameTime = {1942, 6, 5, c.hour, 0, 0};
        g.scrollTo(0, 0);
        g.game.platform().setPointer(-10, -10);
        sample::fillMapTables(app.masterTables(), 1152, 816);
        if (c.fewRanges) {
            for (int i = 0; i < kBasesPerSide; ++i)
                if (i % 4 != 0) bases[0][i].searchRange = 0;
            for (int i = 0; i < kFleetsPerSide; ++i)
                if (i % 4 != 0) fleets[0][i].shipDamage[0] = 4;  // sunk: no search range
            for (int i = 0; i < kAirGroupsPerSide; ++i)
                if (i % 16 != 0) airGroups[0][i].squadrons[0] = 0;
        }
        g.map().draw();
        golden.checkFrame(c.name, g.game.platform());
    }
}
