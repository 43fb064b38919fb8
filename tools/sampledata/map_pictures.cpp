// The campaign maps of scenario 1, stages 1 and 3 (2048 by 2048, 2 by 2 blocks) and 2 (3072 by
// 2048, 3 by 2 blocks): sea with four islands. Each side's base stands on its own island; a thin
// island of 10 by 400 pixels lies between the two sides, away from every fleet's start and
// route; a small island lies in the north. The mask and the drawn blocks come from one coast, so
// the land a player sees is the land routes are refused on. Every stage has its full-scale blocks, half-scale
// blocks, land masks (opaque white land on black) and the overview for the minimap.
#include <algorithm>
#include <cmath>
#include <string>

#include "campaign/map_images.h"
#include "sampledata/picture.h"
#include "sampledata/picture_shapes.h"

namespace {

constexpr int kScenario = 1;
constexpr int kBlock = 1024;
// Sea pixels keep blue above green and land pixels green above blue, so the drawn coast can be
// checked against the mask pixel by pixel.
constexpr uint32_t kDeepSea = 0xFF17457Au;
constexpr uint32_t kShallowSea = 0xFF2C74A6u;
constexpr uint32_t kSurf = 0xFF5AA0C4u;
constexpr uint32_t kSand = 0xFFD6C690u;
constexpr uint32_t kLowland = 0xFF5C9442u;
constexpr uint32_t kHills = 0xFF3C6A2Eu;
constexpr uint32_t kPeak = 0xFF8A7C52u;
constexpr uint32_t kMaskLand = 0xFFFFFFFFu;
constexpr uint32_t kMaskSea = 0xFF000000u;

struct Island {
    const char* name;
    int x, y;           // centre, full-scale map pixels
    int halfW, halfH;   // half sides
    bool ellipse;
};

struct Stage {
    int number;
    int width, height;  // full scale
    int tilesPerRow, tileCount;
    int halfTilesPerRow, halfTileCount;
    Island islands[4];
};

// Side 1 stands 600 pixels further east on stage 2, and so does its base's island.
const Stage kStages[] = {
    {1, 2048, 2048, 2, 4, 1, 1,
     {{"鷺ノ島", 250, 1500, 110, 80, true},
      {"ホープ島", 1850, 1750, 110, 80, true},
      {"細島", 1105, 1350, 5, 200, false},
      {"北島", 1000, 250, 90, 60, true}}},
    {2, 3072, 2048, 3, 6, 2, 2,
     {{"鷺ノ島", 250, 1500, 110, 80, true},
      {"ホープ島", 2450, 1750, 110, 80, true},
      {"細島", 1105, 1350, 5, 200, false},
      {"北島", 1000, 250, 90, 60, true}}},
    // Stage 3: the two bases 1050 pixels apart, side 1's on a small island its cruisers can close.
    {3, 2048, 2048, 2, 4, 1, 1,
     {{"鷺ノ島", 450, 1350, 110, 80, true},
      {"ホープ島", 1500, 1350, 60, 45, true},
      {"細島", 950, 1650, 5, 120, false},
      {"北島", 1000, 300, 90, 60, true}}},
};

// How far a point lies outside an island's coast, in map pixels (negative inside). The oval
// islands' coasts wave a little with the bearing from the centre, so they read as islands.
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
double coastDistance(const Stage& stage, double x, double y) {
    double nearest = 1e9;
    for (const Island& island : stage.islands) nearest = std::min(nearest, coastDistance(island, x, y));
    return nearest;
}

uint32_t seaColour(double distance, double mx, double my) {
    if (distance < 4) return kSurf;
    const uint32_t sea = sample::mix(kShallowSea, kDeepSea, (distance - 4) / 70.0);
    const int x = static_cast<int>(mx), y = static_cast<int>(my);
    // A faint chart grid every 256 map pixels.
    if (x % 256 == 0 || y % 256 == 0) return sample::mix(sea, 0xFF6C9CCCu, 0.3);
    // Swell: one short light dash in some 32 by 16 patches, placed by a hash of the patch.
    const uint32_t patch = static_cast<uint32_t>(x / 32) * 73856093u ^ static_cast<uint32_t>(y / 16) * 19349663u;
    const uint32_t hash = (patch ^ (patch >> 13)) * 0x5BD1E995u;
    if ((hash >> 28) < 6 && y % 16 == static_cast<int>((hash >> 8) % 14) && x % 32 >= static_cast<int>((hash >> 16) % 20) &&
        x % 32 < static_cast<int>((hash >> 16) % 20) + 9)
        return sample::mix(sea, 0xFFFFFFFFu, 0.12);
    return sea;
}

uint32_t landColour(double depth) {
    if (depth < 5) return kSand;
    if (depth < 30) return sample::mix(kLowland, kHills, (depth - 5) / 25.0);
    return sample::mix(kHills, kPeak, std::min((depth - 30) / 30.0, 1.0));
}

// The part of the map from (originX, originY) at `scale` map pixels per picture pixel (per axis)
// into a picture: sea, land, a grid every 256 map pixels and the islands' names.
sample::Picture mapPicture(const Stage& stage, int width, int height, double originX, double originY, double scaleX,
                           double scaleY, bool mask) {
    sample::Picture p(width, height, mask ? kMaskSea : kDeepSea);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double mx = originX + x * scaleX, my = originY + y * scaleY;
            if (mx >= stage.width || my >= stage.height) continue;
            const double distance = coastDistance(stage, mx, my);
            if (mask)
                p.fillRect(x, y, 1, 1, distance < 0 ? kMaskLand : kMaskSea);
            else
                p.fillRect(x, y, 1, 1, distance < 0 ? landColour(-distance) : seaColour(distance, mx, my));
        }
    if (mask) return p;
    for (const Island& island : stage.islands) {
        // Centred under the coast's lowest wave, but kept inside the map, so that an island
        // near an edge keeps its whole name (the minimap shows the whole map).
        const double width = p.textWidth(island.name, 12) * scaleX;
        const double left = std::clamp(island.x - width / 2, 2 * scaleX, stage.width - width - 2 * scaleX);
        const int ly = static_cast<int>((island.y + island.halfH * 1.2 + 6 - originY) / scaleY);
        p.label(static_cast<int>((left - originX) / scaleX), ly, island.name, 0xFFFFFFFFu, 12);
    }
    return p;
}

void writeStage(sample::DataWriter& out, const Stage& s) {
    for (int i = 0; i < s.tileCount; ++i) {
        const double x = (i % s.tilesPerRow) * kBlock, y = (i / s.tilesPerRow) * kBlock;
        const std::string name = formatMapImageName(kScenario, s.number, i, "B");
        sample::Picture block = mapPicture(s, kBlock, kBlock, x, y, 1.0, 1.0, false);
        block.save(out, name, false);
        mapPicture(s, kBlock, kBlock, x, y, 1.0, 1.0, true).save(out, formatMapMaskName(kScenario, s.number, i, "B"), false);
    }
    for (int i = 0; i < s.halfTileCount; ++i) {
        const double x = (i % s.halfTilesPerRow) * kBlock * 2.0, y = (i / s.halfTilesPerRow) * kBlock * 2.0;
        const std::string name = formatMapImageName(kScenario, s.number, i, "S");
        sample::Picture block = mapPicture(s, kBlock, kBlock, x, y, 2.0, 2.0, false);
        block.save(out, name, false);
    }
    // The minimap shows the picture's top-left 176 by 176 pixels, the map in the 160 by 160 inside.
    sample::Picture overview(256, 256, 0xFF202020u);
    const sample::Picture inner = mapPicture(s, 160, 160, 0, 0, s.width / 160.0, s.height / 160.0, false);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) overview.fillRect(8 + x, 8 + y, 1, 1, inner.pixel(x, y));
    overview.frame(0, 0, 176, 176, 0xFFC0C0C0u, 2);
    overview.save(out, formatAllMapName(kScenario, s.number), false);
}

}  // namespace

SAMPLE_DATA(map_pictures) {
    for (const Stage& stage : kStages) writeStage(out, stage);
}
