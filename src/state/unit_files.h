#pragma once
// Readers of a stage's four unit files into the unit tables. Each file holds side 0's records
// first, then side 1's; record k of a side's part becomes table index k of that side. The
// fleet file holds exactly 20 records per side; the squadron, group and base files hold a full
// side-0 part followed by up to as many records for side 1. Side 1's records name fleets,
// bases and squadrons in enemy numbers, which the readers reduce to the side's own.
#include <cstdint>
#include <span>
#include <string>

#include "state/master_tables.h"

std::string fleetFileName(int scenario, int stage);        // "DAT\UNIT\Fleet%02d%02d.dat"
std::string airSquadronFileName(int scenario, int stage);  // "DAT\UNIT\AirSquadron%02d%02d.dat"
std::string airGroupFileName(int scenario, int stage);     // "DAT\UNIT\AirGroup%02d%02d.dat"
std::string baseFileName(int scenario, int stage);         // "DAT\UNIT\Base%02d%02d.dat"

// Empties the fleet table, then reads the 40 records in file order, drawing one random start
// point for each; a record with a first route gets it with arrival times from gameTime on.
// Then each active fleet with alternatives draws one of itself and the records that follow it
// on its side. Records missing from a short file stay zero, the alternatives are not drawn
// and the result is false.
bool readFleets(const MasterTables& master, std::span<const uint8_t> bytes);
// Each empties its table, then reads the side-0 part and whatever follows for side 1; a
// partial record ends a side's part.
void readAirSquadrons(std::span<const uint8_t> bytes);
void readAirGroups(std::span<const uint8_t> bytes);
void readBases(std::span<const uint8_t> bytes);

// The files of scenario and stage; false when the file cannot be read (the table is then
// empty) or, for the fleets, is short.
bool loadFleets(const MasterTables& master, int scenario, int stage);
bool loadAirSquadrons(int scenario, int stage);
bool loadAirGroups(int scenario, int stage);
bool loadBases(int scenario, int stage);
