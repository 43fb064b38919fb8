#pragma once
// A stage entered the player's way (the victory conditions' start button), with the units the
// test places and helpers to read what the map drew.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/sprite_sheet.h"
#include "campaign/campaign_map_scene.h"
#include "platform/render/pixel.h"
#include "state/game_state.h"
#include "state/map_state.h"
#include "state/stage_start.h"
#include "support/game_harness.h"
#include "support/map_messages.h"

namespace map_test {

class MapGame {
public:
    // windowMode 1 is the 1152 by 896 window.
    explicit MapGame(int16_t windowMode = 0, int stage = 1) {
        std::string bytes = game.folder().readFile("MVSystem.dat");
        std::memcpy(bytes.data() + 18, &windowMode, sizeof windowMode);
        game.folder().writeFile("MVSystem.dat", bytes);
        started = game.start();
        if (!started) return;
        game.frame();
        Application& a = app();
        startScenarioStage(a, stage);
        a.requestedScene = 7;
        game.frames(2);
        const int o = a.largeWindow == 1 ? 128 : 0;
        game.moveTo(o + 320, o + 608);
        game.frame();
        game.click(o + 320, o + 608);  // start: scene 8 from the next frame
        game.moveTo(-10, -10);
        game.frame();
        // The stage's opening messages, read through.
        testing_support::clickThroughMessages(game);
        game.moveTo(-10, -10);
        game.frame();
    }

    Application& app() { return game.app(); }
    CampaignMapScene& map() { return *game.app().campaignMap; }
    int large() { return app().largeWindow == 1 ? 1 : 0; }

    // Only the units a test places take part.
    void clearUnits() {
        std::memset(fleets, 0, sizeof fleets);
        std::memset(airGroups, 0, sizeof airGroups);
        std::memset(bases, 0, sizeof bases);
        for (auto& side : fleetTrails)
            for (auto& t : side) t.clear();
        for (auto& side : airGroupTrails)
            for (auto& t : side) t.clear();
    }
    Fleet& placeFleet(int side, int index, int32_t x, int32_t y, int16_t heading = 0) {
        Fleet& f = fleets[side][index];
        f.active = 1;
        f.order = 0;
        f.informationLevel = side == 0 ? 6 : 1;
        f.position = {x, y, heading};
        return f;
    }
    AirGroup& placeAirGroup(int side, int index, int32_t x, int32_t y, int16_t heading = 0) {
        AirGroup& g = airGroups[side][index];
        g.active = 1;
        g.status = 6;
        g.informationLevel = side == 0 ? 6 : 1;
        g.position = {x, y, heading};
        return g;
    }
    Base& placeBase(int side, int index, int32_t x, int32_t y) {
        Base& b = bases[side][index];
        b.active = 1;
        b.nation = static_cast<int16_t>(side);
        b.x = x;
        b.y = y;
        return b;
    }
    void scrollTo(int32_t x, int32_t y) {
        mapScrollX = x;
        mapScrollY = y;
    }
    void setHour(int hour) { gameTime.hour = static_cast<int16_t>(hour); }
    // The stage recorded as a map smaller than the large view at half scale: 2048 square in 2 by 2
    // blocks, one at half scale, for the rules about a view reaching past the map. The sample's
    // wider blocks stay loaded, so anything drawn past the recorded map shows. (At full scale blocks
    // 2 and 3 then stand where the sample has others: only the half scale is true to a picture.)
    void recordSmallMap() {
        scenarioRecord.fullScaleWidth = scenarioRecord.fullScaleHeight = 2048;
        scenarioRecord.fullScaleTilesPerRow = 2;
        scenarioRecord.fullScaleTileCount = 4;
        scenarioRecord.halfScaleWidth = scenarioRecord.halfScaleHeight = 1024;
        scenarioRecord.halfScaleTilesPerRow = 1;
        scenarioRecord.halfScaleTileCount = 1;
    }

    // The frame as drawn now and the same state drawn as the free map, for what the mode adds.
    std::pair<std::vector<uint32_t>, std::vector<uint32_t>> frameAndFreeMap() {
        std::vector<uint32_t> shown = game.platform().frame();
        const int32_t mode = mapMode;
        mapMode = kModeFreeMap;
        map().draw();
        std::vector<uint32_t> under = game.platform().frame();
        mapMode = mode;
        return {std::move(shown), std::move(under)};
    }

    // Rests the pointer somewhere and runs a frame.
    void restAt(int x, int y) {
        game.moveTo(x, y);
        game.frame();
    }
    uint32_t pixel(int x, int y) { return game.platform().pixel(x, y); }

    testing_support::GameHarness game;
    bool started = false;
};

// What a sheet holds at a texel, as the frame's RGB.
inline uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFFu; }
inline uint32_t texel(const std::unique_ptr<SpriteSheet>& sheet, int x, int y) { return sheet->texture()->texel(x, y); }
inline uint32_t texel(SpriteSheet* sheet, int x, int y) { return sheet->texture()->texel(x, y); }
// The full-scale map picture at a map point of stage `scene` with `tilesPerRow` blocks a row.
inline uint32_t mapTexel(CampaignMapScene& map, int32_t x, int32_t y, int tilesPerRow) {
    return texel(map.mapImages.fullScaleBlocks[static_cast<size_t>((y / 1024) * tilesPerRow + x / 1024)], x % 1024, y % 1024);
}
inline uint32_t halfMapTexel(CampaignMapScene& map, int32_t x, int32_t y, int tilesPerRow) {
    return texel(map.mapImages.halfScaleBlocks[static_cast<size_t>((y / 1024) * tilesPerRow + x / 1024)], x % 1024, y % 1024);
}
// `top` blended over an opaque `under`, opaque.
inline uint32_t over(uint32_t top, uint32_t under) { return plat::pixel::blend(top, under | 0xFF000000u) | 0xFF000000u; }

}  // namespace map_test
