/*
 * Reads the rate table and the three record tables, each either from bytes already in memory or
 * from its file, and looks up a detection percent in the rate table.
 */
#include "state/master_data.h"

#include "platform/files.h"
#include "state/data_file_limits.h"
#include "state/record_io.h"

// Succeeds only when the copy filled the whole record.
bool readRateTable(std::span<const uint8_t> bytes, RateTable& rates) {
    return copyRecordPrefix(bytes, rates) == sizeof(RateTable);
}

bool readRateTable(RateTable& rates) {
    auto bytes = plat::readWholeFile(kRateTableFile, kRecordFileLimit);
    return bytes && readRateTable(*bytes, rates);
}

namespace {

// Always true: an empty or short span leaves an empty or shorter table, not a failure.
template <class Record>
bool loadTable(std::span<const uint8_t> bytes, std::vector<Record>& table) {
    table.clear();
    appendRecords(bytes, table);
    return true;
}

}  // namespace

bool loadCharacters(std::span<const uint8_t> bytes, std::vector<CharacterRecord>& characters) {
    return loadTable(bytes, characters);
}
bool loadCharacters(std::vector<CharacterRecord>& characters) {
    // The file's size limit follows from the record size.
    return loadRecordFile(kCharacterFile, numberedTableFileLimit(sizeof(CharacterRecord)), characters);
}
bool loadWarshipSpecs(std::span<const uint8_t> bytes, std::vector<WarshipSpec>& specs) { return loadTable(bytes, specs); }
bool loadWarshipSpecs(std::vector<WarshipSpec>& specs) {
    return loadRecordFile(kWarshipFile, numberedTableFileLimit(sizeof(WarshipSpec)), specs);
}
bool loadAircraftSpecs(std::span<const uint8_t> bytes, std::vector<AircraftSpec>& specs) {
    return loadTable(bytes, specs);
}
bool loadAircraftSpecs(std::vector<AircraftSpec>& specs) {
    return loadRecordFile(kAircraftFile, numberedTableFileLimit(sizeof(AircraftSpec)), specs);
}

// Example: index 2 gives weatherPercent[2], index 6 gives the night percent, and index 7 or -1
// gives 0.
int ratePercentAt(const RateTable& rates, int index) {
    if (index >= 0 && index < 5) return rates.weatherPercent[index];
    if (index == kRateDayIndex) return rates.dayPercent;
    if (index == kRateNightIndex) return rates.nightPercent;
    return 0;
}
