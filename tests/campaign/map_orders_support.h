#pragma once
// Stage 1 set up for giving orders on the map by real frames, the clock stopped.
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/sound_manager.h"
#include "campaign/map_test_support.h"

namespace map_test {

// Stage 1's own carrier fleet at map (700, 300), screen (300, 340) with the view at (400, 0);
// its groups 0 fighters, 1 attack, 2 reconnaissance on deck. The enemy carrier fleet, known at
// level 6, at map (700, 520), screen (300, 560). The north island is at map (1000, 250).
struct OrdersGame : MapGame {
    explicit OrdersGame(int16_t windowMode = 0) : MapGame(windowMode) {
        if (!started) return;
        app().settings.mapZoom = 1;
        app().settings.showSearchRanges = 0;
        clockRunning = 0;
        setHour(10);
        scrollTo(400, 0);
        fleets[0][0].position = {700, 300, 0};
        fleets[0][1].position = {700, 1900, 0};
        fleets[1][0].position = {700, 520, 0};
        fleets[1][0].informationLevel = 6;
        fleets[1][0].order = -1;  // waits where it is
        fleets[1][0].routeLength = 0;
        fleets[1][1].position = {1900, 1900, 0};
        restAt(-10, -10);
    }
    void rightClick(int x, int y) {
        game.platform().setPointer(x, y);
        game.platform().setButton(1, true);
        game.frame();
        game.platform().setButton(1, false);
        game.frame();
    }
    bool clickPlaying(int index) { return app().sound->mixer()->isPlaying(app().sound->clickBuffer(index)); }
    void savePng(const std::string& name) {
        if (const char* dir = std::getenv("MAREVANT_ORDERS_PNG")) game.platform().saveFramePng(std::string(dir) + "/" + name + ".png");
    }
};

// Side 0's group flies fresh squadrons in records first, first + 1 ...: one a (type, count)
// pair, each with `fuel` left.
inline void setSquadrons(AirGroup& group, int16_t first, std::initializer_list<std::pair<int16_t, int16_t>> typeAndCount,
                         int16_t fuel) {
    for (int slot = 0; slot < kSquadronSlots; ++slot) group.squadrons[slot] = 0;
    int slot = 0;
    for (const auto& [type, count] : typeAndCount) {
        AirSquadron& s = airSquadrons[0][first + slot];
        s = {};
        s.active = 1;
        s.aircraftType = type;
        s.count = count;
        s.fuel = fuel;
        group.squadrons[slot] = static_cast<int16_t>(first + slot);
        ++slot;
    }
}

// The first pixel of a w by h block at (x, y) of `shown` that is not expected(dx, dy, under),
// with `under` the same place in a frame drawn without the thing probed.
template <class Expected>
std::string blockMismatch(const std::vector<uint32_t>& shown, const std::vector<uint32_t>& under, int x, int y, int w,
                          int h, Expected expected) {
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) {
            const size_t i = static_cast<size_t>((y + dy) * 896 + x + dx);
            if ((shown[i] & 0xFFFFFFu) != (expected(dx, dy, under[i] | 0xFF000000u) & 0xFFFFFFu))
                return "at " + std::to_string(x + dx) + "," + std::to_string(y + dy);
        }
    return "";
}

// The first pixel of the help strip's place (192, 2), 512 by 28, that does not show the caption
// over the strip's frame (caption 0: no strip at all) in the frame drawn now. Captions 183 to 189
// are rows of the fleet strip picture, 190 on of the air-group one.
inline std::string helpStripMismatch(OrdersGame& g, int caption) {
    const auto [shown, under] = g.frameAndFreeMap();
    const auto& strips = g.map().sheets.helpStripSheets;
    return blockMismatch(shown, under, 192, 2, 512, 28, [&](int dx, int dy, uint32_t u) {
        if (caption == 0) return u;
        const uint32_t frame = over(texel(strips[0], dx, dy), u);
        const bool fleetRow = caption < 190;
        return over(texel(strips[fleetRow ? 0 : 1], dx, 28 * (caption - (fleetRow ? 182 : 190)) + dy), frame);
    });
}

// Whether the map's draw pass now shows the cell of the button's state at its place (a block
// inside its top-right corner, clear of labels and marks), over what the free map has there.
inline bool showsButton(MapGame& g, const Button& b) {
    g.map().draw();
    const auto [shown, under] = g.frameAndFreeMap();
    const ButtonLayout& l = *b.layout;
    const int c = b.cell();
    const int sx = b.verticalCells ? l.sourceX : l.sourceX + c * l.width;
    const int sy = b.verticalCells ? l.sourceY + c * l.height : l.sourceY;
    const int inX = l.width - 10, inY = 2;
    return blockMismatch(shown, under, b.originX + b.x + inX, b.originY + b.y + inY, 8, 8, [&](int dx, int dy, uint32_t u) {
               return over(texel(b.sheet, sx + inX + dx, sy + inY + dy), u);
           }) == "";
}

}  // namespace map_test
