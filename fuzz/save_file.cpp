// The save-file loader on arbitrary bytes. Besides the input as given, the input is laid over
// the counts of a valid empty save, so the fuzzer reaches the counts and the variable blocks
// behind the 8 MB of fixed blocks.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "state/game_state.h"
#include "state/save_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kCountsAt = kSaveFixedSize - sizeof(SaveCounts);
    static const std::vector<uint8_t> emptySave = buildSaveFile(SaveStamp{}, "fuzz", nullptr);
    static std::vector<uint8_t> bytes = emptySave;

    int32_t clearLevel = 0;
    readSaveFile(std::span<const uint8_t>(data, size), "fuzz", clearLevel, nullptr);

    // The first two bytes pick how much of the empty save's counts stays before the input.
    if (size < 2) return 0;
    const size_t kept = kCountsAt + (data[0] | data[1] << 8) % (sizeof(SaveCounts) + 1);
    bytes.resize(kCountsAt);
    bytes.insert(bytes.end(), emptySave.begin() + kCountsAt, emptySave.begin() + static_cast<std::ptrdiff_t>(kept));
    bytes.insert(bytes.end(), data + 2, data + size);
    if (readSaveFile(bytes, "fuzz", clearLevel, nullptr)) {
        volatile size_t sink = eventMessages.size() + eventVariables.size() + eventFlags.size() + messageLog.size();
        for (const auto& side : fleetTrails)
            for (const auto& trail : side) sink = sink + trail.size();
        (void)sink;
    }
    return 0;
}
