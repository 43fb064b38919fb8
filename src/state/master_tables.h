#pragma once
// The master tables that the unit queries read. The application owns them for the whole run;
// this is a view of them, cheap to build for each call.
#include <vector>

#include "state/master_records.h"

struct MasterTables {
    const RateTable& rates;
    const std::vector<WarshipSpec>& warshipSpecs;
    const std::vector<AircraftSpec>& aircraftSpecs;
};
