/*
 * Fills the global fleet, squadron, air group and base tables for both sides from one seeded
 * sequence, so every run builds the same map. Ship and aircraft type ids that have a search range
 * are gathered first and handed out in turn. Each fleet and air group then gets a drawn position,
 * a ten-point route and a trail of five-minute nodes ending at the game clock. All units draw from
 * a single Pattern, so the order of the loops and of the draws inside them decides every
 * placement.
 */
#include "sampledata/full_map_tables.h"

#include <vector>

#include "state/game_clock.h"
#include "state/game_state.h"

namespace sample {

namespace {

constexpr int kFleetTrailNodes = 288;    // a day of five-minute steps
constexpr int kAirGroupTrailNodes = 48;  // four hours

// A fixed pseudo-random sequence, so that every run places the same units.
struct Pattern {
    uint32_t state = 12345;
    // Advances the linear congruential state and reduces the bits above the lowest eight modulo
    // below, so results run from 0 to below - 1; below must be positive.
    int32_t next(int32_t below) {
        state = state * 1103515245u + 12345u;
        return static_cast<int32_t>((state >> 8) % static_cast<uint32_t>(below));
    }
};

template <class Entry>
std::vector<int16_t> typesWithSearchRange(const std::vector<Entry>& entries) {
    std::vector<int16_t> ids;
    for (size_t i = 1; i < entries.size(); ++i)
        if (entries[i].searchRange > 0) ids.push_back(static_cast<int16_t>(i));
    // Falls back to type 1 so the later modulo over the list's size never divides by zero.
    if (ids.empty()) ids.push_back(1);
    return ids;
}

// Nodes every five minutes up to the game clock, wandering from (x, y).
std::vector<RouteNode> trailTo(Pattern& p, int32_t x, int32_t y, int nodes) {
    GameTime start = gameTime;
    // The start is one day before the clock plus 1440 - 5 * nodes minutes, so the last node lands
    // on the clock. With 288 nodes the trail starts a full day back; with 48 it starts 1200
    // minutes on, four hours back. Decrementing the day is why the clock must be past the month's
    // first.
    --start.day;
    start = addMinutes(start, 1440 - 5 * nodes);
    std::vector<RouteNode> trail(static_cast<size_t>(nodes));
    for (int k = 0; k < nodes; ++k) {
        // Each step moves from 20 pixels back to 20 forward, since next(41) gives 0 to 40.
        x += p.next(41) - 20;
        y += p.next(41) - 20;
        trail[static_cast<size_t>(k)] = {{x, y, 0}, addMinutes(start, 5 * (k + 1))};
    }
    return trail;
}

template <class Unit>
void setRoute(Pattern& p, Unit& unit, int32_t width, int32_t height) {
    unit.route[0].point = unit.position;
    for (int k = 1; k < 10; ++k) {
        // Points after the first may fall anywhere within twice the given width and height; their
        // arrivals are 30 minutes apart, counted from the clock.
        unit.route[k].point = {p.next(2 * width), p.next(2 * height), 0};
        unit.route[k].arrival = addMinutes(gameTime, 30 * k);
    }
    unit.routeLength = 10;
}

}  // namespace

void fillMapTables(const MasterTables& master, int32_t width, int32_t height) {
    Pattern p;
    const std::vector<int16_t> ships = typesWithSearchRange(master.warshipSpecs);
    const std::vector<int16_t> aircraft = typesWithSearchRange(master.aircraftSpecs);
    for (int side = 0; side < kSideCount; ++side) {
        for (int i = 0; i < kFleetsPerSide; ++i) {
            Fleet& f = fleets[side][i];
            f = {};
            f.active = 1;
            f.side = static_cast<int16_t>(side);
            f.nation = static_cast<int16_t>(side == 0 ? 0 : 1 + i % 2);
            f.iconType = static_cast<int16_t>(i % 4);
            f.order = static_cast<int16_t>(i % 3);
            f.informationLevel = static_cast<int16_t>(side == 0 ? 6 : 1 + i % 6);
            f.shipIds[0] = ships[static_cast<size_t>(i) % ships.size()];
            f.position = {p.next(width), p.next(height), static_cast<int16_t>(p.next(16))};
            // The fixed coordinates hold 100 times the pixel position.
            f.fixedX = f.position.x * 100;
            f.fixedY = f.position.y * 100;
            setRoute(p, f, width, height);
            fleetTrails[side][i] = trailTo(p, f.position.x, f.position.y, kFleetTrailNodes);
        }
        for (int i = 0; i < kSquadronsPerSide; ++i) {
            AirSquadron& s = airSquadrons[side][i];
            s = {};
            s.active = 1;
            s.aircraftType = aircraft[static_cast<size_t>(i) % aircraft.size()];
            s.count = 9;
            s.currentHomeKind = -1;
        }
        for (int i = 0; i < kAirGroupsPerSide; ++i) {
            AirGroup& g = airGroups[side][i];
            g = {};
            g.active = 1;
            g.side = static_cast<int16_t>(side);
            g.nation = static_cast<int16_t>(side == 0 ? 0 : 1 + i % 2);
            g.role = static_cast<int16_t>(i % 4);
            g.mission = static_cast<int16_t>(i % 3);
            g.status = 6;
            g.informationLevel = static_cast<int16_t>(side == 0 ? 6 : i % 3);
            // Squadron numbers run from 1 to kSquadronsPerSide - 1, so squadron 0 is never
            // assigned to a group.
            g.squadrons[0] = static_cast<int16_t>(1 + i % (kSquadronsPerSide - 1));
            g.homeKind = g.currentHomeKind = -1;
            g.position = {p.next(width), p.next(height), static_cast<int16_t>(p.next(16))};
            g.fixedX = g.position.x * 100;
            g.fixedY = g.position.y * 100;
            setRoute(p, g, width, height);
            airGroupTrails[side][i] = trailTo(p, g.position.x, g.position.y, kAirGroupTrailNodes);
        }
        for (int i = 0; i < kBasesPerSide; ++i) {
            Base& b = bases[side][i];
            b = {};
            b.active = 1;
            b.nation = static_cast<int16_t>(side == 0 ? 0 : 1 + i % 2);
            b.damage = static_cast<int16_t>(i % 5);
            // Over every ten bases, search ranges step 40, 60, up to 220; damage cycles from 0 to
            // 4.
            b.searchRange = static_cast<int16_t>(40 + 20 * (i % 10));
            b.x = p.next(width);
            b.y = p.next(height);
        }
    }
}

}  // namespace sample
