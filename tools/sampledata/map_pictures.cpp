// The campaign maps of scenario 1, stages 1 and 3 (2048 by 2048, 2 by 2 blocks) and 2 (3072 by
// 2048, 3 by 2 blocks): sea with four islands. Each side's base stands on its own island; a thin
// island of 10 by 400 pixels lies between the two sides, away from every fleet's start and
// route; a small island lies in the north. Every stage has its full-scale blocks, half-scale
// blocks, land masks (opaque white land on black) and the overview for the minimap.
#include <string>

#include "campaign/map_images.h"
#include "sampledata/picture.h"

namespace {

constexpr int kScenario = 1;
constexpr int kBlock = 1024;
constexpr uint32_t kSea = 0xFF1E4E8Cu;
constexpr uint32_t kGrid = 0xFF3A6AA8u;
constexpr uint32_t kLand = 0xFF4C8C3Cu;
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

bool inside(const Island& island, double x, double y) {
    const double dx = (x - island.x) / island.halfW;
    const double dy = (y - island.y) / island.halfH;
    if (island.ellipse) return dx * dx + dy * dy <= 1.0;
    return x >= island.x - island.halfW && x < island.x + island.halfW && y >= island.y - island.halfH &&
           y < island.y + island.halfH;
}

bool land(const Stage& stage, double x, double y) {
    for (const Island& island : stage.islands)
        if (inside(island, x, y)) return true;
    return false;
}

// The part of the map from (originX, originY) at `scale` map pixels per picture pixel (per axis)
// into a picture: sea, land, a grid every 256 map pixels and the islands' names.
sample::Picture mapPicture(const Stage& stage, int width, int height, double originX, double originY, double scaleX,
                           double scaleY, bool mask) {
    sample::Picture p(width, height, mask ? kMaskSea : kSea);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double mx = originX + x * scaleX, my = originY + y * scaleY;
            if (mx >= stage.width || my >= stage.height) continue;
            if (land(stage, mx, my))
                p.fillRect(x, y, 1, 1, mask ? kMaskLand : kLand);
            else if (!mask && (static_cast<int>(mx) % 256 == 0 || static_cast<int>(my) % 256 == 0))
                p.fillRect(x, y, 1, 1, kGrid);
        }
    if (mask) return p;
    for (const Island& island : stage.islands) {
        const int lx = static_cast<int>((island.x - originX) / scaleX);
        const int ly = static_cast<int>((island.y + island.halfH - originY) / scaleY) + 2;
        p.label(lx - p.textWidth(island.name, 12) / 2, ly, island.name, 0xFFFFFFFFu, 12);
    }
    return p;
}

void writeStage(sample::DataWriter& out, const Stage& s) {
    for (int i = 0; i < s.tileCount; ++i) {
        const double x = (i % s.tilesPerRow) * kBlock, y = (i / s.tilesPerRow) * kBlock;
        const std::string name = formatMapImageName(kScenario, s.number, i, "B");
        sample::Picture block = mapPicture(s, kBlock, kBlock, x, y, 1.0, 1.0, false);
        block.frame(0, 0, kBlock, kBlock, 0xFFFFFFFFu);
        block.label(8, 8, name.substr(name.rfind('\\') + 1) + " (" + std::to_string(static_cast<int>(x)) + ", " +
                              std::to_string(static_cast<int>(y)) + ")");
        block.save(out, name, false);
        mapPicture(s, kBlock, kBlock, x, y, 1.0, 1.0, true).save(out, formatMapMaskName(kScenario, s.number, i, "B"), false);
    }
    for (int i = 0; i < s.halfTileCount; ++i) {
        const double x = (i % s.halfTilesPerRow) * kBlock * 2.0, y = (i / s.halfTilesPerRow) * kBlock * 2.0;
        const std::string name = formatMapImageName(kScenario, s.number, i, "S");
        sample::Picture block = mapPicture(s, kBlock, kBlock, x, y, 2.0, 2.0, false);
        block.frame(0, 0, kBlock, kBlock, 0xFFFFFFFFu);
        block.label(8, 8, name.substr(name.rfind('\\') + 1));
        block.save(out, name, false);
    }
    // The minimap shows the picture's top-left 176 by 176 pixels, the map in the 160 by 160 inside.
    sample::Picture overview(256, 256, 0xFF202020u);
    const sample::Picture inner = mapPicture(s, 160, 160, 0, 0, s.width / 160.0, s.height / 160.0, false);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) overview.fillRect(8 + x, 8 + y, 1, 1, inner.pixel(x, y));
    overview.frame(0, 0, 176, 176, 0xFFC0C0C0u, 2);
    overview.label(4, 180, "AllMap" + std::to_string(kScenario) + "0" + std::to_string(s.number));
    overview.save(out, formatAllMapName(kScenario, s.number), false);
}

}  // namespace

SAMPLE_DATA(map_pictures) {
    for (const Stage& stage : kStages) writeStage(out, stage);
}
