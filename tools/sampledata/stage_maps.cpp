#include "sampledata/stage_maps.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "sampledata/picture.h"

namespace sample {

namespace {

// Every stage is 3072 by 2048, wider than the large window's view even at half scale. Side 1 stands 600 pixels further east on stage 2, and so does its base's
// island; on stage 3 the two bases are 1050 pixels apart, side 1's on a small island its cruisers
// can close.
const StageMap kStageMaps[] = {
    {1, 3072, 2048, 3, 6, 2, 2,
     {{"鷺ノ島", 250, 1500, 110, 80, true},
      {"ホープ島", 1850, 1750, 110, 80, true},
      {"細島", 1105, 1350, 5, 200, false},
      {"北島", 1000, 250, 90, 60, true}}},
    {2, 3072, 2048, 3, 6, 2, 2,
     {{"鷺ノ島", 250, 1500, 110, 80, true},
      {"ホープ島", 2450, 1750, 110, 80, true},
      {"細島", 1105, 1350, 5, 200, false},
      {"北島", 1000, 250, 90, 60, true}}},
    {3, 3072, 2048, 3, 6, 2, 2,
     {{"鷺ノ島", 450, 1350, 110, 80, true},
      {"ホープ島", 1500, 1350, 60, 45, true},
      {"細島", 950, 1650, 5, 120, false},
      {"北島", 1000, 300, 90, 60, true}}},
};

// How deep inside the coast a base stands.
constexpr int kBaseInland = 2;

}  // namespace

const StageMap& stageMap(int stage) {
    if (stage < 1 || stage > 3) throw std::out_of_range("no sample map for the stage");
    return kStageMaps[stage - 1];
}

// The oval islands' coasts wave a little with the bearing from the centre, so they read as
// islands.
double coastDistance(const Island& island, double x, double y) {
    if (!island.ellipse) {
        const double ox = std::abs(x + 0.5 - island.x) - island.halfW, oy = std::abs(y + 0.5 - island.y) - island.halfH;
        if (ox <= 0 && oy <= 0) return std::max(ox, oy);
        return std::hypot(std::max(ox, 0.0), std::max(oy, 0.0));
    }
    const double dx = (x - island.x) / island.halfW, dy = (y - island.y) / island.halfH;
    const double bearing = std::atan2(dy, dx);
    const double reach = 1.0 + 0.07 * std::sin(3 * bearing + island.x) + 0.05 * std::sin(5 * bearing + island.y) +
                         0.03 * std::sin(9 * bearing);
    return (std::hypot(dx, dy) / reach - 1.0) * std::min(island.halfW, island.halfH) * reach;
}

// Land is where the nearest coast is not ahead: inside is a distance below zero.
double coastDistance(const StageMap& map, double x, double y) {
    double nearest = 1e9;
    for (const Island& island : map.islands) nearest = std::min(nearest, coastDistance(island, x, y));
    return nearest;
}

MapPoint baseSite(int stage, int side) {
    const StageMap& map = stageMap(stage);
    const Island& island = map.islands[side];
    // Along each bearing within 60 degrees of the facing one (side 0 looks east at the enemy,
    // side 1 west), the point just inside the coast; the one with the most sea in its icon's
    // box, a cape, is the site.
    constexpr double kPi = 3.14159265358979;
    const double facing = side == 0 ? 0.0 : kPi;
    MapPoint best{island.x, island.y};
    int bestSea = -1;
    for (int degrees = -60; degrees <= 60; degrees += 2) {
        const double a = facing + degrees * kPi / 180, dx = std::cos(a), dy = std::sin(a);
        double r = 0;
        while (coastDistance(island, island.x + (r + 1) * dx, island.y + (r + 1) * dy) < 0) r += 1;
        r -= kBaseInland;
        const MapPoint site{static_cast<int32_t>(std::lround(island.x + r * dx)),
                            static_cast<int32_t>(std::lround(island.y + r * dy))};
        int sea = 0;
        for (int y = -32; y < 32; ++y)
            for (int x = -32; x < 32; ++x) sea += coastDistance(map, site.x + x, site.y + y) >= 0;
        if (sea > bestSea) bestSea = sea, best = site;
    }
    return best;
}

void labelIslands(Picture& p, const StageMap& map, double originX, double originY, double scaleX, double scaleY,
                  int size, uint32_t colour, std::span<const MapBox> keepClear) {
    std::vector<MapBox> placed;
    for (const Island& island : map.islands) {
        // Centred under the coast's lowest wave, but kept inside the map, so that an island near
        // an edge keeps its whole name (the minimap shows the whole map); above the island when
        // the name below would come within a character of one placed before, or would touch a
        // box to keep clear.
        const double width = p.textWidth(island.name, size) * scaleX, height = size * scaleY;
        double left = std::clamp(island.x - width / 2, 2 * scaleX, map.width - width - 2 * scaleX);
        double top = island.y + island.halfH * 1.2 + 6;
        const double gap = size * scaleX;
        auto clearOf = [&](double l, double t) -> const MapBox* {
            for (const MapBox& b : keepClear)
                if (l < b.right && b.left < l + width && t < b.bottom && b.top < t + height) return &b;
            return nullptr;
        };
        auto touches = [&](double l, double t) {
            return clearOf(l, t) || std::any_of(placed.begin(), placed.end(), [&](const MapBox& b) {
                       return l < b.right + gap && b.left < l + width + gap && t < b.bottom && b.top < t + height;
                   });
        };
        if (touches(left, top)) {
            const double above = island.y - island.halfH * 1.2 - 6 - height;
            if (!clearOf(left, above)) {
                top = above;
            } else {
                // Beside the island on the right, past the box in the way, level with its middle.
                top = island.y - height / 2;
                left = island.x + island.halfW * 1.2 + 6;
                for (const MapBox* b = clearOf(left, top); b; b = clearOf(left, top)) left = b->right + 2 * scaleX;
            }
        }
        placed.push_back({left, top, left + width, top + height});
        p.label(static_cast<int>((left - originX) / scaleX), static_cast<int>((top - originY) / scaleY), island.name, colour,
                size);
    }
}

void drawChartIslands(Picture& chart, int stage, int x, int y, int w, int h, double scaleX, double scaleY,
                      uint32_t land, int nameSize, std::span<const MapBox> keepClear) {
    const StageMap& map = stageMap(stage);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            // A coast a little widened, so that an island thinner than a chart pixel still shows.
            if (coastDistance(map, (px + 0.5) * scaleX, (py + 0.5) * scaleY) < 0.35 * std::max(scaleX, scaleY))
                chart.fillRect(x + px, y + py, 1, 1, land);
    labelIslands(chart, map, -x * scaleX, -y * scaleY, scaleX, scaleY, nameSize, 0xFFFFFFFFu, keepClear);
}

}  // namespace sample
