// The four unit-file readers on arbitrary bytes, then the linking and every formation layout
// on what they read, so that numbers from the files (homes, slots, ship ids, aircraft types)
// are followed into the tables.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "state/formations.h"
#include "state/game_state.h"
#include "state/stage_start.h"
#include "state/unit_files.h"

namespace {

MasterTables smallMasterTables() {
    static const RateTable rates{};
    static const std::vector<WarshipSpec> ships = [] {
        std::vector<WarshipSpec> specs(8);
        for (size_t i = 1; i < specs.size(); ++i) {
            specs[i].shipClass = static_cast<int16_t>(i - 1);
            specs[i].speed[1] = static_cast<int16_t>(10 * i);
        }
        return specs;
    }();
    static const std::vector<AircraftSpec> aircraft = [] {
        std::vector<AircraftSpec> specs(6);
        for (size_t i = 1; i < specs.size(); ++i) specs[i].category = static_cast<int16_t>(i - 1);
        return specs;
    }();
    return {rates, ships, aircraft};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const MasterTables master = smallMasterTables();
    const std::span<const uint8_t> bytes(data, size);
    gameTime = GameTime{1942, 6, 4, 4, 30, 0};
    readFleets(master, bytes);
    readAirSquadrons(bytes);
    readAirGroups(bytes);
    readBases(bytes);
    for (int side = 0; side < kSideCount; ++side) {
        linkAirUnits(side);
        for (int i = 0; i < kFleetsPerSide; ++i) layoutFleetFormation(master, side, i);
        for (int i = 0; i < kAirGroupsPerSide; ++i) layoutAirGroupFormation(master, side, i);
    }
    return 0;
}
