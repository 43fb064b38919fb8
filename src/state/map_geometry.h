#pragma once
// Distances, bearings and the 16-sector compass on the full-scale map. Everything is computed in
// single precision in a fixed order of steps and truncated toward zero where it becomes an
// integer: movement, sighting and icon headings depend on the last unit of these results.
#include <cstdint>

// Map pixels at full scale, x to the right, y downward.
struct MapPoint {
    int32_t x;
    int32_t y;
};

// Truncation toward zero, held to the 32-bit range (NaN gives 0) so no value from a data file
// makes the conversion undefined.
int32_t truncateToInt(float value);

// A bearing is in degrees clockwise from north (0 north, 90 east); a mathematical angle is in
// degrees counter-clockwise from east.

// Always an integral value: the hypotenuse is truncated.
float distanceBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The distance and the leg the bearing is derived from; `leg` is left alone for equal points.
float distanceAndLeg(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float& leg);
// 0 up-right, 1 up-left, 2 down-left, 3 down-right of point 2 seen from point 1; on the axes
// right and above are 0, left 1, below 2, and an equal point 0.
int quadrantOf(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// 0 for equal points.
float bearingBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// 0 for 0..90, 3 for 90..180, 2 for 180..270, 1 from 270 on and below 0.
int bearingQuadrant(int32_t bearing);
float bearingToAngle(float bearing);
float legAngle(float distance, float leg, int quadrant);
float legBearing(float distance, float leg, int quadrant);
float degreesToRadians(float degrees);
float radiansToDegrees(float radians);
// The point `distance` pixels from (x, y) at a bearing of 0..359.
MapPoint pointAtBearing(int32_t x, int32_t y, int32_t bearing, int32_t distance);

// Sector k starts here and ends where sector k + 1 starts; it is centred on 270 + 22.5 k, so
// sector 0 is west, 4 north, 8 east and 12 south.
constexpr int kCompassSectors = 16;
constexpr int kNoCompassSector = 16;
inline constexpr float compassSectorStarts[kCompassSectors] = {
    258.75f, 281.25f, 303.75f, 326.25f, 348.75f, 11.25f,  33.75f,  56.25f,
    78.75f,  101.25f, 123.75f, 146.25f, 168.75f, 191.25f, 213.75f, 236.25f,
};
// 0..15, or kNoCompassSector for a bearing below 0 or from 360 on.
int compassSector(float bearing);

struct BearingSpan {
    float start;
    float end;
};
// The bearings a sector spans; any other number (kNoCompassSector among them) spans nothing.
BearingSpan compassSectorBounds(int sector);
