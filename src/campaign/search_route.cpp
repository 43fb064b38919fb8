/*
 * Builds a reconnaissance group's closed route over one compass sector: from its current position
 * out along the sector's start edge, across to the end edge, and back to the start, with each node
 * timed from the game clock.
 */
#include "campaign/search_route.h"

#include "state/game_clock.h"
#include "state/game_state.h"
#include "state/map_geometry.h"
#include "state/unit_queries.h"

void planSearchRoute(const MasterTables& master, int side, int group, int sector) {
    AirGroup* record = airGroupAt(side, group);
    if (!record) return;
    // Both far nodes lie a quarter of the range from home, so a range of 400 puts them 100 away.
    const int32_t leg = airGroupRange(master, side, group) / 4;
    const BearingSpan edges = compassSectorBounds(sector);
    const MapPosition home = record->position;
    RouteNode* route = record->route;
    route[0].point = home;
    const MapPoint out = pointAtBearing(home.x, home.y, truncateToInt(edges.start), leg);
    const MapPoint across = pointAtBearing(home.x, home.y, truncateToInt(edges.end), leg);
    route[1].point.x = out.x;
    route[1].point.y = out.y;
    route[2].point.x = across.x;
    route[2].point.y = across.y;
    route[3].point = home;
    record->routeLength = 4;

    route[0].arrival = gameTime;
    // Each node's arrival is the previous node's arrival plus that leg's travel time, so the times
    // build up from gameTime at node 0.
    for (int node = 1; node < 4; ++node) {
        const MapPosition& from = route[node - 1].point;
        const MapPosition& to = route[node].point;
        const int32_t minutes = travelTimeMinutes(master, side, group, true, from.x, from.y, to.x, to.y);
        route[node].arrival = addMinutes(route[node - 1].arrival, minutes);
    }
    // homeNumber - 1 turns the group's stored home number into the index the target reference
    // uses.
    record->target = {static_cast<int16_t>(side), record->homeKind, static_cast<int16_t>(record->homeNumber - 1)};
}
