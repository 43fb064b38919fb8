#pragma once
// Puts a fleet or an air group on a planned route for the movement tests: at a pixel place (its
// fixed-point place the same), heading as given, route nodes 1.. as listed and the rest unset.
#include <initializer_list>

#include "campaign/route_leg.h"
#include "state/map_geometry.h"

namespace testing_support {

inline void placeOnRoute(RouteLeg unit, MapPoint at, int16_t heading, std::initializer_list<MapPoint> nodes) {
    unit.position = {at.x, at.y, heading};
    unit.fixedX = at.x * 100;
    unit.fixedY = at.y * 100;
    for (int k = 0; k < kRouteNodes; ++k) unit.route[k].point = {-1, -1, 0};
    unit.route[0].point = unit.position;
    int k = 1;
    for (MapPoint node : nodes) unit.route[k++].point = {node.x, node.y, 0};
    unit.routeLength = static_cast<int16_t>(k);
}

}  // namespace testing_support
