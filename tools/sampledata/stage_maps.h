#pragma once
// The sample stages' maps: their sizes and the islands every picture of a stage's waters draws
// (the map blocks and its mask, the minimap, the briefing charts, the results chart), so that no
// chart shows land the map does not have. The bases stand on their islands' coasts.
#include <cstdint>
#include <span>

#include "state/map_geometry.h"

namespace sample {

class Picture;

struct Island {
    const char* name;
    int x, y;           // centre, full-scale map pixels
    int halfW, halfH;   // half sides
    bool ellipse;
};

struct StageMap {
    int number;
    int width, height;  // full scale
    int tilesPerRow, tileCount;
    int halfTilesPerRow, halfTileCount;
    Island islands[4];  // side 0's base island, side 1's, then two without bases
};

const StageMap& stageMap(int stage);

// How far a point lies outside the stage's nearest coast, in map pixels (negative on land).
double coastDistance(const Island& island, double x, double y);
double coastDistance(const StageMap& map, double x, double y);

// Where side `side`'s base stands: on its island, a few pixels inside the coast that faces the
// other side, so that a fleet coming to bombard it finds open sea under most of its icon.
MapPoint baseSite(int stage, int side);

// A rectangle of the map, in map pixels, that a chart's names keep clear of (a mark drawn there).
struct MapBox {
    double left, top, right, bottom;
};

// The islands' names at a picture's scale, each centred below its island (above it where the name
// below would touch one placed before or a box to keep clear, beside it on the right, past such a
// box, where both would), the picture's top-left at (originX, originY) of the map.
void labelIslands(Picture& p, const StageMap& map, double originX, double originY, double scaleX, double scaleY,
                  int size, uint32_t colour, std::span<const MapBox> keepClear = {});
// The stage's islands drawn into (x, y, w, h) of a chart at `scaleX` and `scaleY` map pixels a
// chart pixel, in `land` on whatever sea the chart has, each with its name below it.
void drawChartIslands(Picture& chart, int stage, int x, int y, int w, int h, double scaleX, double scaleY,
                      uint32_t land, int nameSize, std::span<const MapBox> keepClear = {});

}  // namespace sample
