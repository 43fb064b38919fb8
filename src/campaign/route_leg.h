#pragma once
// One step of a fleet or an air group along its planned route. Both keep their place twice: in
// whole map pixels and in hundredths of a pixel, so that slow units make progress below one
// pixel a step; the move works on the hundredths and derives the pixels from them.
#include <cstdint>
#include <vector>

#include "state/basic_records.h"
#include "state/unit_records.h"

static_assert(kFleetRouteNodes == kAirGroupRouteNodes);
constexpr int kRouteNodes = kFleetRouteNodes;

// The route fields of one unit's record.
struct RouteLeg {
    MapPosition& position;
    RouteNode* route;  // kRouteNodes nodes; node 0 is where the current leg starts
    I16& routeLength;
    I32& fixedX;
    I32& fixedY;
};

// A length read from a save file may exceed the nodes the record holds.
void clampRouteLength(I16& routeLength);

// Moves stepLength hundredths toward route node 1, turning the heading to it. Reaching the node,
// or passing it, shifts the route down by one node and leaves the unit exactly on the node; the
// rest of the step is not carried on. Needs a route length of 2 or more.
void moveAlongRoute(RouteLeg unit, int32_t stepLength);

// Adds the unit's new place to its trail; an empty trail first gets the place it left.
void extendTrail(std::vector<RouteNode>& trail, const MapPosition& before, const MapPosition& after);
