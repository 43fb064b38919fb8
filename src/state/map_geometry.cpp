/*
 * Plane geometry on integer map pixels in single precision. distanceAndLeg measures the way and
 * picks one leg of the triangle, quadrantOf names the quadrant, and legAngle and legBearing turn
 * the two into a bearing. pointAtBearing runs the other way, from a bearing and distance back to a
 * point. compassSector and compassSectorBounds map bearings to and from the sixteen sectors.
 */
#include "state/map_geometry.h"

#include <cmath>
#include <cstdlib>

namespace {

// 32-bit two's complement sums, as the map arithmetic has always wrapped.
int32_t wrapToInt(int64_t value) { return static_cast<int32_t>(value); }

}  // namespace

// The self-comparison fails only for NaN. 2147483648 is 2^31, exactly representable in float, so
// both bounds are tested before the conversion.
int32_t truncateToInt(float value) {
    if (!(value == value)) return 0;
    if (value >= 2147483648.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}

float distanceAndLeg(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float& leg) {
    const int64_t dx = int64_t{x2} - x1;
    const int64_t dy = int64_t{y2} - y1;
    if (dx == 0 && dy == 0) return 0.0f;
    if (dy == 0) {
        leg = dx > 0 ? static_cast<float>(dx) : 0.0f;
        return static_cast<float>(std::llabs(dx));
    }
    if (dx == 0) {
        leg = 0.0f;
        return static_cast<float>(std::llabs(dy));
    }
    const float fx = static_cast<float>(dx);
    const float fy = static_cast<float>(dy);
    const float distance = std::trunc(std::sqrt(fx * fx + fy * fy));
    if (dx > 0 && dy < 0) leg = static_cast<float>(dx);
    else if (dx < 0 && dy < 0) leg = static_cast<float>(-dy);
    else if (dx < 0) leg = static_cast<float>(-dx);
    else leg = static_cast<float>(dy);
    return distance;
}

float distanceBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    float leg = 0.0f;
    return distanceAndLeg(x1, y1, x2, y2, leg);
}

int quadrantOf(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (y2 == y1) return x2 < x1 ? 1 : 0;
    if (x2 == x1) return y2 > y1 ? 2 : 0;
    if (y2 < y1) return x2 > x1 ? 0 : 1;
    return x2 < x1 ? 2 : 3;
}

float degreesToRadians(float degrees) { return degrees * 0.017453292519943295f; }
float radiansToDegrees(float radians) { return radians * 57.29577951308232f; }

float legAngle(float distance, float leg, int quadrant) {
    // Without a distance there is no direction; north keeps the bearing of equal points at 0.
    if (distance == 0.0f) return 90.0f;
    return radiansToDegrees(std::acos(leg / distance)) + 90.0f * static_cast<float>(quadrant);
}

float legBearing(float distance, float leg, int quadrant) {
    float bearing = 360.0f - legAngle(distance, leg, quadrant);
    if (bearing >= 360.0f) bearing -= 360.0f;
    bearing += 90.0f;
    if (bearing >= 360.0f) bearing -= 360.0f;
    return bearing;
}

float bearingBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x1 == x2 && y1 == y2) return 0.0f;
    float leg = 0.0f;
    const float distance = distanceAndLeg(x1, y1, x2, y2, leg);
    return legBearing(distance, leg, quadrantOf(x1, y1, x2, y2));
}

// The numbers match quadrantOf's: 0 up-right, 3 down-right, 2 down-left, 1 up-left.
int bearingQuadrant(int32_t bearing) {
    if (bearing >= 0 && bearing < 90) return 0;
    if (bearing >= 90 && bearing < 180) return 3;
    if (bearing >= 180 && bearing < 270) return 2;
    return 1;
}

// The reflection is its own inverse, so it also converts angles to bearings; 30 becomes 60.
float bearingToAngle(float bearing) {
    float angle = 360.0f - bearing;
    if (angle >= 360.0f) angle -= 360.0f;
    angle += 90.0f;
    if (angle >= 360.0f) angle -= 360.0f;
    return angle;
}

// `a` is the leg along the quadrant's starting axis, and `b` is the other leg, taken from the
// hypotenuse. Bearing 90 at distance 100 gives angle 0 and quadrant 3, so a is near 0 and b is
// 100: the point is (x + 100, y).
MapPoint pointAtBearing(int32_t x, int32_t y, int32_t bearing, int32_t distance) {
    const float angle = bearingToAngle(static_cast<float>(bearing));
    const int quadrant = bearingQuadrant(bearing);
    const float d = static_cast<float>(distance);
    const float a = std::cos(degreesToRadians(angle - 90.0f * static_cast<float>(quadrant))) * d;
    const float b = std::sqrt(d * d - a * a);
    const int64_t across = truncateToInt(a);
    const int64_t along = truncateToInt(b);
    switch (quadrant) {
    case 0: return {wrapToInt(x + across), wrapToInt(y - along)};
    case 1: return {wrapToInt(x - along), wrapToInt(y - across)};
    case 2: return {wrapToInt(x - across), wrapToInt(y + along)};
    default: return {wrapToInt(x + along), wrapToInt(y + across)};
    }
}

// Each sector takes (start, end]. Sector 4 wraps past 360, so 0 falls in sector 4 and 258.75 in
// sector 15. NaN matches no sector, like a bearing below 0 or from 360 on.
int compassSector(float bearing) {
    for (int k = 0; k < kCompassSectors; ++k) {
        const float start = compassSectorStarts[k];
        const float end = compassSectorStarts[(k + 1) % kCompassSectors];
        if (k == 4) {
            if ((bearing > start && bearing < 360.0f) || (bearing >= 0.0f && bearing <= end)) return k;
        } else if (bearing > start && bearing <= end) {
            return k;
        }
    }
    return kNoCompassSector;
}

BearingSpan compassSectorBounds(int sector) {
    if (sector < 0 || sector >= kCompassSectors) return {0.0f, 0.0f};
    return {compassSectorStarts[sector], compassSectorStarts[(sector + 1) % kCompassSectors]};
}
