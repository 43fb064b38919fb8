#include "state/unit_track_log.h"

UnitTrackLog::UnitTrackLog() : data_(std::make_unique<UnitTrackData>()) {}

std::span<uint8_t> UnitTrackLog::bytes() { return {reinterpret_cast<uint8_t*>(data_.get()), sizeof(UnitTrackData)}; }

std::span<const uint8_t> UnitTrackLog::bytes() const {
    return {reinterpret_cast<const uint8_t*>(data_.get()), sizeof(UnitTrackData)};
}
