// The map frame with every unit table full, compared whole against a stored checksum per case:
// any change to what the routes, trails, icons, night shade or search ranges put on screen
// shows here. MAREVANT_UPDATE_GOLDEN=1 rewrites the checksums; a mismatch leaves the frame as
// a PNG in the test's working folder for inspection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "campaign/map_test_support.h"
#include "sampledata/full_map_tables.h"

using map_test::MapGame;

namespace {

const std::string kGoldenFile = std::string(MAREVANT_GOLDEN_DIR) + "/map_full_tables.txt";

std::map<std::string, std::string> readGolden() {
    std::map<std::string, std::string> sums;
    std::ifstream in(kGoldenFile);
    std::string name, sum;
    while (in >> name >> sum) sums[name] = sum;
    return sums;
}

// FNV-1a over the frame's pixels.
std::string checksum(const std::vector<uint32_t>& frame) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint32_t p : frame)
        for (int b = 0; b < 4; ++b) h = (h ^ ((p >> (8 * b)) & 0xFFu)) * 0x100000001b3ull;
    std::ostringstream s;
    s << std::hex << h;
    return s.str();
}

}  // namespace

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
    const std::filesystem::path workingFolder = std::filesystem::current_path();  // the game moves into its own
    MapGame g(1);
    ASSERT_TRUE(g.started);
    const bool update = std::getenv("MAREVANT_UPDATE_GOLDEN") != nullptr;
    const std::map<std::string, std::string> golden = readGolden();
    std::map<std::string, std::string> sums;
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
        const std::string sum = checksum(g.game.platform().frame());
        sums[c.name] = sum;
        if (update) continue;
        const auto stored = golden.find(c.name);
        ASSERT_NE(stored, golden.end()) << c.name << " has no stored checksum in " << kGoldenFile;
        EXPECT_EQ(sum, stored->second) << c.name;
        if (sum != stored->second) g.game.platform().saveFramePng((workingFolder / (std::string("map_full_tables_") + c.name + ".png")).string());
    }
    if (update) {
        std::ofstream out(kGoldenFile);
        for (const auto& [name, sum] : sums) out << name << ' ' << sum << '\n';
    }
}
