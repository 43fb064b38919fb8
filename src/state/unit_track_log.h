#pragma once
// The unit track log: the map size used for scaling and the data block of fleet tracks and
// battle records. The block is one heap allocation of about 8 MB, zero at construction.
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

private:
    std::unique_ptr<UnitTrackData> data_;
};
