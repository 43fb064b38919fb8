// The scenario and event readers on arbitrary bytes; the first byte picks the stage.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "state/game_state.h"
#include "state/record_io.h"
#include "state/scenario_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The byte is read as signed, so stages from -128 to 127, negatives included, reach the
    // readers.
    const int stage = static_cast<int8_t>(data[0]);
    std::span<const uint8_t> bytes(data + 1, size - 1);
    volatile int sink = 0;

    ScenarioRecord record{};
    // Only a record that reads successfully has its target and judgement numbers passed on to the
    // unit lookups.
    if (readScenarioRecord(bytes, stage, record)) {
        sink = sink + (fleetAt(record.areaTarget.side, record.areaTarget.index) != nullptr);
        sink = sink + (fleetAt(record.reductionTarget.side, record.reductionTarget.index) != nullptr);
        for (int side = 0; side < kSideCount; ++side)
            for (const JudgementEntry& e : record.baseJudgement[side]) sink = sink + (baseByNumber(side, e.number) != nullptr);
    }
    AssistInfo info{};
    if (readAssistInfo(bytes, stage, info))
        for (const AssistPlan& plan : info.plans)
            for (int16_t number : plan.fleetNumbers) sink = sink + (fleetByNumber(1, number) != nullptr);

    std::vector<EventMessage> events;
    std::vector<BattleImageMessage> battleMessages;
    std::vector<int16_t> variables;
    std::vector<uint8_t> flags;
    // The four readers get the same bytes, so each also parses input shaped for the others.
    readEventMessages(bytes, events);
    readBattleImageMessages(bytes, battleMessages);
    readEventVariables(bytes, variables);
    readEventFlags(bytes, flags);
    // Every text line of every event goes through fieldName, whatever bytes it holds.
    for (const EventMessage& m : events)
        for (const auto& line : m.body.text) sink = sink + static_cast<int>(fieldName(line).size());
    return 0;
}
