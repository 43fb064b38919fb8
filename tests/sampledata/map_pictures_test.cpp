// The sample map's land is drawn where its masks say land and nowhere else, at both scales, so
// a player sees the coast that routes are refused on. Sea is drawn with more blue than green,
// land with more green than blue; the island names' white and black are neither.
#include <gtest/gtest.h>

#include <optional>

#include "app/application.h"
#include "campaign/map_images.h"
#include "platform/files.h"
#include "platform/render/image_decode.h"
#include "state/game_state.h"
#include "state/stage_start.h"
#include "support/game_harness.h"
#include "support/temp_folder.h"
#include "support/game_files.h"

namespace {

struct Stage {
    int number, tilesPerRow, tileCount, halfTilesPerRow, halfTileCount;
};

auto load(const std::string& name) {
    const auto bytes = testing_support::readGameFile(name);
    return bytes ? plat::decodeImage(*bytes) : decltype(plat::decodeImage(*bytes)){};
}

uint32_t at(const auto& image, int x, int y) { return image->pixels[static_cast<size_t>(y * image->width + x)]; }

// 1 land, 0 sea, -1 neither (a grey of a name's letters).
int drawnAs(uint32_t argb) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    if (std::abs(r - g) < 12 && std::abs(g - b) < 12) return -1;
    return g > b ? 1 : 0;
}

}  // namespace

TEST(SampleMapPictures, TheDrawnCoastIsTheMasksAtBothScales) {
    testing_support::TempFolder folder;
    for (const Stage s : {Stage{1, 3, 6, 2, 2}, Stage{2, 3, 6, 2, 2}, Stage{3, 3, 6, 2, 2}}) {
        SCOPED_TRACE(s.number);
        std::vector<decltype(load(""))> masks;
        for (int i = 0; i < s.tileCount; ++i) {
            masks.push_back(load(formatMapMaskName(1, s.number, i, "B")));
            ASSERT_TRUE(masks.back()) << i;
        }
        auto maskLand = [&](int mx, int my) {
            const auto& m = masks[static_cast<size_t>((my / 1024) * s.tilesPerRow + mx / 1024)];
            return at(m, mx % 1024, my % 1024) == 0xFFFFFFFFu;
        };
        int land = 0, mismatches = 0;
        // A block's pixels against the mask, `step` map pixels a picture pixel from (ox, oy).
        auto compare = [&](const std::string& name, int ox, int oy, int step) {
            const auto block = load(name);
            ASSERT_TRUE(block) << name;
            for (int y = 0; y < 1024; ++y)
                for (int x = 0; x < 1024; ++x) {
                    const int mx = ox + step * x, my = oy + step * y;
                    const int drawn = drawnAs(at(block, x, y));
                    if (drawn < 0 || mx >= 1024 * s.tilesPerRow || my >= 2048) continue;
                    const bool mask = maskLand(mx, my);
                    land += mask;
                    mismatches += drawn != int{mask};
                }
        };
        for (int i = 0; i < s.tileCount; ++i)
            compare(formatMapImageName(1, s.number, i, "B"), (i % s.tilesPerRow) * 1024, (i / s.tilesPerRow) * 1024, 1);
        EXPECT_GT(land, 4 * 10000) << "every island is drawn";
        for (int i = 0; i < s.halfTileCount; ++i)
            compare(formatMapImageName(1, s.number, i, "S"), (i % s.halfTilesPerRow) * 2048, (i / s.halfTilesPerRow) * 2048, 2);
        EXPECT_EQ(mismatches, 0);
    }
}

// A fleet bombards a base by a click inside the base's icon on open sea: each base stands on
// land at its island's coast, most of its 64-pixel icon box at full scale is sea, and the sea
// just off it towards the other side (where the briefing tells the player to click) is open.
TEST(SampleMapPictures, EachBaseStandsOnTheCoastWithSeaUnderMostOfItsIcon) {
    testing_support::GameHarness game;
    ASSERT_TRUE(game.start());
    Application& app = game.app();
    for (int stage = 1; stage <= 3; ++stage) {
        startScenarioStage(app, stage);
        MapImages images;
        images.reloadMapImages(*app.graphics, app.settings.scenarioNumber, scenarioRecord);
        for (int side = 0; side < 2; ++side) {
            const Base& base = bases[side][0];
            SCOPED_TRACE(testing::Message() << "stage " << stage << " side " << side << " at " << base.x << "," << base.y);
            ASSERT_TRUE(base.active);
            EXPECT_TRUE(base.fleetTargetable);
            EXPECT_TRUE(images.isLand(base.x, base.y));
            int sea = 0;
            for (int y = -32; y < 32; ++y)
                for (int x = -32; x < 32; ++x) sea += !images.isLand(base.x + x, base.y + y);
            EXPECT_GE(sea * 100 / (64 * 64), 55);
            const int offshore = side == 0 ? 20 : -20;  // side 0's base faces east, side 1's west
            EXPECT_FALSE(images.isLand(base.x + offshore, base.y));
        }
    }
}
