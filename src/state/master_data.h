#pragma once
// Readers of the four master files. Each takes the file's bytes (or reads the file) into a
// table that the application owns and keeps for the whole run.
#include <cstdint>
#include <span>
#include <vector>

#include "state/master_records.h"

inline constexpr const char* kRateTableFile = "DAT\\MVSysEachRate.dat";
inline constexpr const char* kCharacterFile = "DAT\\Character.dat";
inline constexpr const char* kWarshipFile = "DAT\\Weap_WarShip.dat";
inline constexpr const char* kAircraftFile = "DAT\\Weap_AirCraft.dat";

// Copies up to 48 bytes over the record without clearing it first: a short table leaves the
// bytes it had in place. True only when all 48 bytes came.
bool readRateTable(std::span<const uint8_t> bytes, RateTable& rates);
// A missing file gives false and leaves the record untouched.
bool readRateTable(RateTable& rates);

// The sequence readers empty the table, then append size / record size records; a partial last
// record is not read. A file that cannot be read gives false and an empty table.
bool loadCharacters(std::span<const uint8_t> bytes, std::vector<CharacterRecord>& characters);
bool loadCharacters(std::vector<CharacterRecord>& characters);
bool loadWarshipSpecs(std::span<const uint8_t> bytes, std::vector<WarshipSpec>& specs);
bool loadWarshipSpecs(std::vector<WarshipSpec>& specs);
bool loadAircraftSpecs(std::span<const uint8_t> bytes, std::vector<AircraftSpec>& specs);
bool loadAircraftSpecs(std::vector<AircraftSpec>& specs);

// Detection percent by the rate table's combined index: 0..4 weather, 5 day, 6 night; 0 for
// any other index.
constexpr int kRateDayIndex = 5;
constexpr int kRateNightIndex = 6;
int ratePercentAt(const RateTable& rates, int index);
