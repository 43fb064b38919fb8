#pragma once
// The route of a reconnaissance group over one compass sector: out along the sector's start
// edge, across to its end edge and home again.
#include "state/master_tables.h"

// Writes a four-node route from the group's position (set to its home by the caller) with legs
// of a quarter of its range, arrival times from the clock on, and the group's home as its
// target. Status, mission, fuel and squadrons are left alone. A side or group outside its table
// does nothing.
void planSearchRoute(const MasterTables& master, int side, int group, int sector);
