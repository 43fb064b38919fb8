#pragma once
// The unit track log: the map size used for scaling and the data block of fleet tracks and
// battle records. The block is one heap allocation of about 8 MB, zero at construction.
// Positions are stored scaled to a 512-pixel square: value * 512 / map size, truncated.
#include <cstdint>
#include <memory>
#include <span>

#include "state/track_log_types.h"

class UnitTrackLog {
public:
    UnitTrackLog();
    UnitTrackLog(const UnitTrackLog&) = delete;
    UnitTrackLog& operator=(const UnitTrackLog&) = delete;

    int32_t mapWidth = kInitialTrackMapSize;
    int32_t mapHeight = kInitialTrackMapSize;

    UnitTrackData& data() { return *data_; }
    const UnitTrackData& data() const { return *data_; }
    // The block as save files write and read it.
    std::span<uint8_t> bytes();
    std::span<const uint8_t> bytes() const;

    // Trades the data block with `other` (not null), for a block read elsewhere in one piece.
    void swapData(std::unique_ptr<UnitTrackData>& other) { data_.swap(other); }
    // Empties every entry and the battle records; the map size stays.
    void clear();
    void destroy() { clear(); }
    // Files the fleet under its own side (Fleet::side) at (step, side, fleetIndex). Nothing for
    // a null fleet, or a side, fleet index or step outside the table.
    void recordFleet(int step, int fleetIndex, const Fleet* fleet);
    // Air groups leave no track.
    void recordAirGroup(int /*step*/, int /*groupIndex*/, const AirGroup* /*group*/) {}
    // Scales the record's x and y in place (the caller sees the scaled values), then appends a
    // copy; once the log holds kBattleRecordLimit records further ones are dropped.
    void addBattleRecord(BattleRecord& record);
    TrackEntry* trackData() { return &data_->entries[0][0][0]; }
    // The entry, or nullptr when it lies outside the table or was never recorded.
    const TrackEntry* entryAt(int step, int side, int fleetIndex) const;
    const TrackEntry* airGroupEntryAt(int /*step*/, int /*side*/, int /*groupIndex*/) const { return nullptr; }
    // The record, or nullptr unless 0 <= index < battleCount.
    const BattleRecord* battleRecordAt(int index) const;
    void setMapSize(int32_t width, int32_t height) {
        mapWidth = width;
        mapHeight = height;
    }
    // Clears the log and fills it with generated tracks for fleets 0..19 of both sides and ten
    // battle records, drawing from the game's random generator. For trying out the replay.
    void fillTestData();

    // value * 512 / size, truncated toward zero, kept in 16 bits. A size below 1 (a missing
    // stage record) scales every value to 0 rather than dividing by it.
    static uint16_t scale(int64_t value, int32_t size);

private:
    std::unique_ptr<UnitTrackData> data_;
};
