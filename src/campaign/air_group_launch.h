#pragma once
// Sending an air group off from its home: placing it there and filling its tanks. Shared by the
// player's orders on the map and the computer side's launches.
#include <cstdint>

#include "state/map_geometry.h"
#include "state/master_tables.h"
#include "state/unit_records.h"

constexpr int16_t kAirGroupOnMission = 6;

// The point the group's home stands at now; false when the home names nothing.
bool airGroupHomePosition(int side, const AirGroup& group, MapPoint& point);
// The group stands at the point, its fixed-point position with it.
void placeAirGroupAt(AirGroup& group, MapPoint home);
// Status on a mission, the mission, group fuel the group's range and each flying squadron's
// fuel its type's range. A side or group outside its table does nothing.
void launchAirGroup(const MasterTables& master, int side, int group, int16_t mission);
// Sector k of a fan of searches about sector centre: centre, centre - 1, centre + 1,
// centre - 2, centre + 2 ..., modulo 16.
int searchFanSector(int centre, int k);
