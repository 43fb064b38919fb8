// The master-file readers on arbitrary bytes, then lookups by numbers taken from the records.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "state/master_data.h"
#include "state/record_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    RateTable rates{};
    readRateTable(bytes, rates);
    // The volatile sink keeps every lookup result from being optimised away.
    volatile int sink = 0;
    // The loop starts at -1, so the lookup is also asked for a negative index.
    for (int i = -1; i <= 7; ++i) sink = sink + ratePercentAt(rates, i);

    std::vector<CharacterRecord> characters;
    std::vector<WarshipSpec> ships;
    std::vector<AircraftSpec> aircraft;
    // All three loaders read the same bytes, so each one also sees input laid out for the others.
    loadCharacters(bytes, characters);
    loadWarshipSpecs(bytes, ships);
    loadAircraftSpecs(bytes, aircraft);
    for (const CharacterRecord& c : characters) sink = sink + static_cast<int>(fieldName(c.name).size());
    for (const WarshipSpec& s : ships) sink = sink + static_cast<int>(fieldName(s.name).size()) + s.shipClass;
    for (const AircraftSpec& a : aircraft) {
        sink = sink + static_cast<int>(fieldName(a.name).size());
        // Variant, picture and quick-view numbers come from the records themselves and index the
        // other tables, which may be empty or shorter than those numbers.
        for (int16_t variant : a.variants) sink = sink + aircraftSpecAt(aircraft, variant).category;
        sink = sink + warshipSpecAt(ships, a.pictureNo).shipClass + characterAt(characters, a.quickViewNo).largeFace;
    }
    return 0;
}
