// Every kind's clip reader on arbitrary bytes, with the accessors that playback uses on what
// they read.
#include <cstddef>
#include <cstdint>
#include <span>

#include "battle/battle_clips.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    for (int k = -1; k <= kBattleViewKindCount; ++k) {
        for (const BattleViewRecord& record : readBattleViewRecords(static_cast<BattleViewKind>(k), bytes)) {
            volatile int sink = unitImageNumber(record) + battleViewTiming(record).mainFrames + static_cast<int>(kindOf(record));
            (void)sink;
        }
    }
    return 0;
}
