/*
 * Keeps the track log's data block: per step, side and fleet index one entry with the fleet's
 * icon, scaled position and name, plus an append-only list of battle records. Both write paths
 * scale through scale() with the mapWidth and mapHeight set at the time of the call, so setMapSize
 * has to come before recording for positions to match the stage's map. entryAt treats an icon of 0
 * as an entry never written, which is why recordFleet stores the icon type plus one. fillTestData
 * clears the block and then fills it through the same two write paths.
 */
#include "state/unit_track_log.h"

#include <cstdio>
#include <cstring>

#include "platform/random.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "state/record_io.h"

namespace {

// Side of the square that stored positions are scaled to.
constexpr int kScaledSize = 512;
constexpr int kTestBattleRecords = 10;

// Formats one int into a 64-byte buffer; snprintf cuts longer output short and keeps it
// terminated. The format must take exactly one int.
std::string formatted(const std::string& format, int number) {
    char text[64];
    std::snprintf(text, sizeof text, format.c_str(), number);
    return text;
}

}  // namespace

// make_unique value-initialises the block, so every entry starts with icon 0 (unrecorded) and
// battleCount 0.
UnitTrackLog::UnitTrackLog() : data_(std::make_unique<UnitTrackData>()) {}

std::span<uint8_t> UnitTrackLog::bytes() { return {reinterpret_cast<uint8_t*>(data_.get()), sizeof(UnitTrackData)}; }

std::span<const uint8_t> UnitTrackLog::bytes() const {
    return {reinterpret_cast<const uint8_t*>(data_.get()), sizeof(UnitTrackData)};
}

// Example: x = 1000 on a 2048-pixel map gives 1000 * 512 / 2048 = 250; x = 2047 gives 511.
uint16_t UnitTrackLog::scale(int64_t value, int32_t size) {
    if (size < 1) return 0;
    // 64-bit so that no coordinate can overflow the product.
    return static_cast<uint16_t>(value * kScaledSize / size);
}

void UnitTrackLog::clear() { std::memset(data_.get(), 0, sizeof(UnitTrackData)); }

// The side index comes from the record itself, not from the caller, so a fleet is filed under
// whatever side its record holds.
void UnitTrackLog::recordFleet(int step, int fleetIndex, const Fleet* fleet) {
    if (!fleet) return;
    const int side = fleet->side;
    if (step < 0 || step >= kTrackSteps || !isValidSide(side) || fleetIndex < 0 || fleetIndex >= kFleetsPerSide) return;
    TrackEntry& entry = data_->entries[step][side][fleetIndex];
    // Stored as iconType + 1 so that 0 stays free to mean "not recorded", which entryAt tests;
    // iconType 3 is stored as 4.
    entry.icon = fleet->iconType + 1;
    entry.x = scale(fleet->position.x, mapWidth);
    entry.y = scale(fleet->position.y, mapHeight);
    plat::copyToField(entry.name, sizeof entry.name, fieldName(fleet->name));
}

// The bounds test comes before the scaling, so a dropped record reaches the caller unscaled.
void UnitTrackLog::addBattleRecord(BattleRecord& record) {
    const int32_t count = data_->battleCount;
    if (count < 0 || count >= kBattleRecordLimit) return;
    record.x = scale(record.x, mapWidth);
    record.y = scale(record.y, mapHeight);
    data_->battles[count] = record;
    // The count only moves after the copy has been placed, so battles[0..count-1] are always
    // filled.
    data_->battleCount = count + 1;
}

const TrackEntry* UnitTrackLog::entryAt(int step, int side, int fleetIndex) const {
    if (step < 0 || step >= kTrackSteps || !isValidSide(side) || fleetIndex < 0 || fleetIndex >= kFleetsPerSide)
        return nullptr;
    const TrackEntry& entry = data_->entries[step][side][fleetIndex];
    return entry.icon != 0 ? &entry : nullptr;
}

// Bounded by both battleCount and the limit, so a battleCount above kBattleRecordLimit still
// cannot index past the array.
const BattleRecord* UnitTrackLog::battleRecordAt(int index) const {
    if (index < 0 || index >= data_->battleCount || index >= kBattleRecordLimit) return nullptr;
    return &data_->battles[index];
}

void UnitTrackLog::fillTestData() {
    clear();
    // Falls back to the initial size when no map size is set, so the % below never divides by
    // zero.
    const int32_t width = mapWidth > 0 ? mapWidth : kInitialTrackMapSize;
    const int32_t height = mapHeight > 0 ? mapHeight : kInitialTrackMapSize;
    for (int side = 0; side < kSideCount; ++side) {
        for (int index = 0; index < kFleetsPerSide; ++index) {
            Fleet fleet{};
            fleet.side = static_cast<int16_t>(side);
            fleet.iconType = static_cast<int16_t>(index % 4);
            plat::copyToField(fleet.name, sizeof fleet.name,
                              formatted(plat::sj("艦隊%03d"), side * kFleetsPerSide + index + 1));
            // A straight course from a random start, turning back at the map's edges.
            int32_t x = plat::gameRandom() % width;
            int32_t y = plat::gameRandom() % height;
            // Steps of -10..10 per axis for a non-negative draw; a step of 0 keeps the fleet still
            // on that axis.
            int32_t dx = plat::gameRandom() % 21 - 10;
            int32_t dy = plat::gameRandom() % 21 - 10;
            for (int step = 0; step < kTrackSteps; ++step) {
                fleet.position.x = x;
                fleet.position.y = y;
                recordFleet(step, index, &fleet);
                // The step is turned round before the move that would leave 0..width-1, so x stays
                // on the map: x = 5 with dx = -8 becomes dx = 8 and then x = 13.
                if (x + dx < 0 || x + dx >= width) dx = -dx;
                if (y + dy < 0 || y + dy >= height) dy = -dy;
                x += dx;
                y += dy;
            }
        }
    }
    for (int number = 1; number <= kTestBattleRecords; ++number) {
        BattleRecord record{};
        record.result = static_cast<int16_t>(plat::gameRandom() % 3);
        record.step = static_cast<uint16_t>(plat::gameRandom() % kTrackSteps);
        // Drawn in map pixels; addBattleRecord then scales them like fleet positions.
        record.x = static_cast<uint16_t>(plat::gameRandom() % width);
        record.y = static_cast<uint16_t>(plat::gameRandom() % height);
        for (int side = 0; side < kSideCount; ++side) {
            BattleRecordSide& participant = record.sides[side];
            participant.nation = static_cast<int16_t>(side);
            participant.annihilated = static_cast<int16_t>(plat::gameRandom() % 2);
            const char* format = side == 0 ? "適当艦隊%02d-1" : "適当艦隊%02d-2";
            plat::copyToField(participant.name, sizeof participant.name, formatted(plat::sj(format), number));
            // Each ship slot gets a ship id of 1..20 and a damage of 0..4.
            for (BattleShipEntry& ship : participant.ships) {
                ship.shipId = 1 + plat::gameRandom() % 20;
                ship.damage = static_cast<uint8_t>(plat::gameRandom() % 5);
            }
        }
        addBattleRecord(record);
    }
}
