/*
 * Advances a unit one step along its route in hundredths of a pixel and keeps its route array in
 * shape. moveAlongRoute aims from the fixed-point place at route node 1 and sets the heading to
 * it. It then either lands on the node and shifts the route down by one, or stores the new
 * fractional place and rounds it to pixels for the position and node 0. clampRouteLength and
 * extendTrail are separate helpers for the caller to use around a step.
 */
#include "campaign/route_leg.h"

#include "state/game_state.h"
#include "state/map_geometry.h"

namespace {

// A corrupt route point must not overflow the multiplication.
int32_t toHundredths(int32_t pixels) { return static_cast<int32_t>(int64_t{pixels} * 100); }

// To the nearest pixel, a remainder of 50 hundredths going up.
int32_t toPixels(int32_t hundredths) { return hundredths / 100 + (hundredths % 100 >= 50 ? 1 : 0); }

// Brings any sector into 0..kCompassSectors-1, negative ones included; for example, one below
// sector 0 becomes the last sector.
int wrapSector(int sector) { return ((sector % kCompassSectors) + kCompassSectors) % kCompassSectors; }

// A heading that turned by more than one sector means the step went past the node.
bool keepsHeading(int heading, int after) {
    return after == heading || after == wrapSector(heading + 1) || after == wrapSector(heading - 1);
}

}  // namespace

void clampRouteLength(I16& routeLength) {
    if (routeLength > kRouteNodes) routeLength = kRouteNodes;
}

void moveAlongRoute(RouteLeg unit, int32_t stepLength) {
    const int32_t fromX = unit.fixedX;
    const int32_t fromY = unit.fixedY;
    const int32_t toX = toHundredths(unit.route[1].point.x);
    const int32_t toY = toHundredths(unit.route[1].point.y);
    const int32_t bearing = truncateToInt(bearingBetween(fromX, fromY, toX, toY));
    const int heading = compassSector(static_cast<float>(bearing));
    unit.position.heading = static_cast<int16_t>(heading);
    const int32_t distance = truncateToInt(distanceBetween(fromX, fromY, toX, toY));
    // A step no shorter than the remaining distance lands exactly on the node. For example, with
    // 250 hundredths left, a step of 300 ends on the node, not 50 past it.
    const MapPoint reached = stepLength < distance ? pointAtBearing(fromX, fromY, bearing, stepLength) : MapPoint{toX, toY};
    const int after = compassSector(static_cast<float>(truncateToInt(bearingBetween(reached.x, reached.y, toX, toY))));

    // This branch is taken when the node is reached or overshot. Node 0 is dropped, the last slot
    // is marked -1,-1 and the length drops by one. The fixed place is rebuilt from whole pixels,
    // so no fraction survives.
    if ((reached.x == toX && reached.y == toY) || !keepsHeading(heading, after)) {
        for (int k = 0; k < kRouteNodes - 1; ++k) unit.route[k] = unit.route[k + 1];
        unit.position.x = unit.route[0].point.x;
        unit.position.y = unit.route[0].point.y;
        unit.route[kRouteNodes - 1].point.x = -1;
        unit.route[kRouteNodes - 1].point.y = -1;
        unit.routeLength -= 1;
        unit.fixedX = toHundredths(unit.position.x);
        unit.fixedY = toHundredths(unit.position.y);
        return;
    }
    unit.position.x = toPixels(reached.x);
    unit.position.y = toPixels(reached.y);
    // Node 0 follows the unit, so the current leg always starts where the unit stands.
    unit.route[0].point = unit.position;
    unit.fixedX = reached.x;
    unit.fixedY = reached.y;
}

void extendTrail(std::vector<RouteNode>& trail, const MapPosition& before, const MapPosition& after) {
    if (trail.empty()) trail.push_back({before, gameTime});
    trail.push_back({after, gameTime});
}
