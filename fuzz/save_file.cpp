// The save-file loader on arbitrary bytes. A short input is laid over a valid empty save, so
// the fuzzer reaches the counts and the variable blocks as well as the fixed sizes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "state/game_state.h"
#include "state/save_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<uint8_t> emptySave = [] {
        std::vector<uint8_t> bytes = buildSaveFile(SaveStamp{}, "fuzz", nullptr);
        return bytes;
    }();
    int32_t clearLevel = 0;
    // As given: fixed sizes, truncation and garbage.
    readSaveFile(std::span<const uint8_t>(data, size), "fuzz", clearLevel, nullptr);

    // Over the tail of an empty save: the first 4 bytes pick how much of it stays.
    if (size < 4) return 0;
    uint32_t keep = 0;
    std::memcpy(&keep, data, 4);
    const size_t kept = kSaveFixedSize - sizeof(SaveCounts) + keep % (sizeof(SaveCounts) + 1);
    std::vector<uint8_t> bytes(emptySave.begin(), emptySave.begin() + static_cast<std::ptrdiff_t>(kept));
    bytes.insert(bytes.end(), data + 4, data + size);
    if (readSaveFile(bytes, "fuzz", clearLevel, nullptr)) {
        volatile size_t sink = eventMessages.size() + eventVariables.size() + eventFlags.size() + messageLog.size();
        for (const auto& side : fleetTrails)
            for (const auto& trail : side) sink = sink + trail.size();
        (void)sink;
    }
    return 0;
}
