#pragma once
// Which ships and squadrons the engagement sequence takes into its snapshots and pictures.
// Numbers from data files name nothing when they lie outside their tables.
#include "state/master_tables.h"
#include "state/unit_records.h"

// The ship type of a ship id, null for 0 (no ship) or an id outside the table.
const WarshipSpec* shipSpecOf(const MasterTables& master, int shipId);
// The aircraft type, null for 0 (none) or a type outside the table.
const AircraftSpec* aircraftSpecOf(const MasterTables& master, int type);
// The squadron of a group slot while it flies: active, with aircraft and a known type.
AirSquadron* flyingSquadron(const MasterTables& master, int side, int slotValue);
