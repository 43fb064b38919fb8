// Battle clips of arbitrary bytes played through: every kind's records started and composed at
// the frames where their rules turn (the start, the main part's end, the tail, far beyond), so
// no record can divide by zero, index outside a picture or overflow a position.
#include <cstddef>
#include <cstdint>
#include <span>

#include "battle/battle_view.h"
#include "state/game_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // No application: sheets without pictures, no sound; the composition runs all the same.
    static BattleView view(nullptr);
    gameTime.hour = data[0] % 24;
    weatherIndex = data[1] % 5;
    const std::span<const uint8_t> bytes(data + 2, size - 2);
    for (int k = 0; k < kBattleViewKindCount; ++k) {
        view.records[static_cast<size_t>(k)] = readBattleViewRecords(static_cast<BattleViewKind>(k), bytes);
        for (int number = 0; number < 2; ++number) {
            view.startBattleView(k, number);
            if (view.allDone) continue;
            const BattleViewTiming& timing = battleViewTiming(view.playBuffers[static_cast<size_t>(k)]);
            for (int f = 0; f < 40; ++f) view.tickBattleView();
            const int32_t turns[] = {timing.mainFrames - 1, timing.mainFrames, timing.mainFrames + timing.tailFrames,
                                     40000, -3};
            for (int32_t f : turns) {
                view.frameCount = f;
                view.tickBattleView();
                volatile size_t sink = view.composeFrame().sprites.size();
                (void)sink;
            }
        }
    }
    return 0;
}
