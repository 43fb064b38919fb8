#pragma once
// Every unit table the map draws, filled: the heaviest map the game can be asked to show, for
// the frame bench and the frame comparison test.
#include <cstdint>

#include "state/master_tables.h"

namespace sample {

// On both sides 20 moving fleets with 10-point routes and a day's trail up to the game clock,
// all 256 air groups airborne with 10-point routes and four hours' trail, and 100 bases. The
// units stand by a fixed pattern within width by height full-scale map pixels from the map's
// corner, the routes reach twice as far. Own units get search ranges of several sizes from the
// ship and aircraft types of `master` that have one. The clock must be past the month's first.
void fillMapTables(const MasterTables& master, int32_t width, int32_t height);

}  // namespace sample
