#pragma once
// Builders of the sample unit files: fleet, squadron, air-group and base records from short
// plans, and the file layout of each side's part. Side 1 is named in enemy numbers (fleets 21..,
// bases 101.., squadrons 256..); side 0's parts are padded to their full counts so that side 1's
// records land on side 1.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "sampledata/sample_text.h"
#include "state/record_io.h"
#include "state/unit_records.h"

namespace sample {

constexpr int16_t kEnemyFleet = 20;
constexpr int16_t kEnemyBase = 100;
constexpr int16_t kEnemySquadron = 256;
constexpr MapPosition kNoWaypoint{-1, -1, 0};

// Headings: side 0 starts facing east, side 1 west; stage 1's carriers face their first route.
constexpr int16_t kEast = 8;
constexpr int16_t kWest = 0;
constexpr int16_t kSouthWest = 14;

struct FleetPlan {
    using Starts = std::array<MapPosition, 4>;
    const char* name;
    int16_t nation;
    int16_t iconType;
    int16_t commander;
    std::initializer_list<int16_t> ships;
    Starts starts;
    std::initializer_list<MapPosition> route;  // up to three waypoints
    int16_t variantCount = 0;
    bool active = true;
};

inline Fleet fleetRecord(int16_t side, const FleetPlan& plan) {
    Fleet f{};
    f.active = plan.active ? 1 : 0;
    setText(f.name, plan.name);
    f.side = side;
    f.nation = plan.nation;
    f.iconType = plan.iconType;
    f.commander = plan.commander;
    f.hasVariants = plan.variantCount > 0 ? 1 : 0;
    f.variantCount = plan.variantCount;
    for (int k = 0; k < 4; ++k) f.startPositions[k] = plan.starts[k];
    for (MapPosition& w : f.initialRoute) w = kNoWaypoint;
    int k = 0;
    for (const MapPosition& w : plan.route) f.initialRoute[k++] = w;
    int slot = 0;
    for (int16_t id : plan.ships) f.shipIds[slot++] = id;
    return f;
}

// The leading file part of each record, `count` records in all (zero records after the given).
template <class Record>
inline void appendFileRecords(std::vector<uint8_t>& out, const std::vector<Record>& records, size_t fileRecordSize,
                       size_t count) {
    const Record none{};
    for (size_t i = 0; i < count; ++i) {
        auto bytes = recordBytes(i < records.size() ? records[i] : none).first(fileRecordSize);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
}

// Side 0's part padded to its full count, then side 1's records as given.
template <class Record>
inline std::vector<uint8_t> unitFile(const std::vector<Record>& side0, const std::vector<Record>& side1, size_t fileRecordSize,
                              size_t perSide, bool padSide1) {
    std::vector<uint8_t> bytes;
    appendFileRecords(bytes, side0, fileRecordSize, perSide);
    appendFileRecords(bytes, side1, fileRecordSize, padSide1 ? perSide : side1.size());
    return bytes;
}

struct SquadronPlan {
    int16_t index;
    const char* name;
    int16_t aircraftType;
    int16_t count;
    int16_t homeKind;
    int16_t homeNumber;  // own numbering; side 1's are raised to enemy numbers
    int16_t carrier;
};

inline std::vector<AirSquadron> squadrons(int16_t side, std::initializer_list<SquadronPlan> plans) {
    std::vector<AirSquadron> records;
    for (const SquadronPlan& p : plans) {
        if (records.size() <= static_cast<size_t>(p.index)) records.resize(static_cast<size_t>(p.index) + 1, AirSquadron{});
        AirSquadron& s = records[static_cast<size_t>(p.index)];
        s.active = 1;
        setText(s.name, p.name);
        s.side = side;
        s.aircraftType = p.aircraftType;
        s.initialCount = p.count;
        s.homeKind = p.homeKind;
        const int16_t enemy = p.homeKind == kKindFleet ? kEnemyFleet : kEnemyBase;
        s.homeNumber = static_cast<int16_t>(p.homeNumber + (side == 1 ? enemy : 0));
        s.carrierShipId = p.carrier;
    }
    return records;
}

struct GroupPlan {
    int16_t index;
    const char* name;
    int16_t role;
    int16_t homeKind;
    int16_t homeNumber;
    std::initializer_list<int16_t> squadrons;  // own numbering
};

inline std::vector<AirGroup> groups(int16_t side, int16_t nation, std::initializer_list<GroupPlan> plans) {
    std::vector<AirGroup> records;
    for (const GroupPlan& p : plans) {
        if (records.size() <= static_cast<size_t>(p.index)) records.resize(static_cast<size_t>(p.index) + 1, AirGroup{});
        AirGroup& g = records[static_cast<size_t>(p.index)];
        g.active = 1;
        setText(g.name, p.name);
        g.side = side;
        g.nation = nation;
        g.role = p.role;
        g.homeKind = p.homeKind;
        const int16_t enemy = p.homeKind == kKindFleet ? kEnemyFleet : kEnemyBase;
        g.homeNumber = static_cast<int16_t>(p.homeNumber + (side == 1 ? enemy : 0));
        int slot = 0;
        for (int16_t number : p.squadrons) g.squadrons[slot++] = static_cast<int16_t>(number + (side == 1 ? kEnemySquadron : 0));
        g.squadronCount = static_cast<int16_t>(slot);
    }
    return records;
}

inline Base baseRecord(const char* name, int16_t nation, int32_t x, int32_t y, int16_t searchSector) {
    Base b{};
    b.active = 1;
    setText(b.name, name);
    b.nation = nation;
    b.x = x;
    b.y = y;
    // Index 0 meets aircraft, on the aircraft values' scale; index 1 meets a fleet's guns, low
    // enough that a cruiser's bombardment (attack 15 to 30 against bases) hits now and then.
    b.attack[0] = 12;
    b.attack[1] = 40;
    b.defence[0] = 24;
    b.defence[1] = 36;
    b.searchRange = 300;
    b.searchPower = 30;
    b.repairRating = 5;
    b.fleetTargetable = 1;
    b.searchSector = searchSector;
    return b;
}

}  // namespace sample
