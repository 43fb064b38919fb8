// The campaign maps of scenario 1, every stage 3072 by 2048 (3 by 2 blocks, so that at half scale
// the map still fills the large window's view): sea with the four islands of stage_maps. Each side's base stands on its
// own island; a thin island lies between the two sides, away from every fleet's start and route;
// a small island lies in the north. The mask and the drawn blocks come from one coast, so the
// land a player sees is the land routes are refused on. Every stage has its full-scale blocks, half-scale
// blocks, land masks (opaque white land on black) and the overview for the minimap.
#include <algorithm>
#include <cmath>
#include <string>

#include "campaign/map_images.h"
#include "sampledata/picture.h"
#include "sampledata/picture_shapes.h"
#include "sampledata/stage_maps.h"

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
sample::Picture mapPicture(const sample::StageMap& stage, int width, int height, double originX, double originY, double scaleX,
                           double scaleY, bool mask) {
    sample::Picture p(width, height, mask ? kMaskSea : kDeepSea);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double mx = originX + x * scaleX, my = originY + y * scaleY;
            if (mx >= stage.width || my >= stage.height) continue;
            const double distance = sample::coastDistance(stage, mx, my);
            if (mask)
                p.fillRect(x, y, 1, 1, distance < 0 ? kMaskLand : kMaskSea);
            else
                p.fillRect(x, y, 1, 1, distance < 0 ? landColour(-distance) : seaColour(distance, mx, my));
        }
    if (mask) return p;
    sample::labelIslands(p, stage, originX, originY, scaleX, scaleY, 12, 0xFFFFFFFFu);
    return p;
}

void writeStage(sample::DataWriter& out, const sample::StageMap& s) {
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
    for (int stage = 1; stage <= 3; ++stage) writeStage(out, sample::stageMap(stage));
}
