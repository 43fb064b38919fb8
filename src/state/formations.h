#pragma once
// The places of a fleet's ships and of an air group's squadrons in their formation pictures.
// Each fills the unit's formation table from its ships or squadrons as they are now: carriers
// and flagships at the front of a fleet, fighters, attack aircraft and reconnaissance each
// along an order of their own in a group. A ship id, squadron number or aircraft type outside
// its table places nothing.
#include "state/master_tables.h"

constexpr int kFormationPlaces = 52;
constexpr int kAirFormationPlaces = 15;

// Ships of class 6, then 0, then 1 to 5, in slot order along the placing order; ships of other
// classes are left out, and ships beyond the 52 places are not placed. Damage does not matter.
void layoutFleetFormation(const MasterTables& master, int side, int fleet);
// Squadrons with an aircraft type, whether active or not.
void layoutAirGroupFormation(const MasterTables& master, int side, int group);
