// Every scan and report on an event table made of arbitrary bytes: the data's indexes, next
// numbers and unit numbers must never reach outside a table or loop.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "campaign/scenario_events.h"
#include "state/game_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The tables are built once: a zeroed rate table and four default specs of each kind.
    static const RateTable rates{};
    static const std::vector<WarshipSpec> warships(4);
    static const std::vector<AircraftSpec> aircraft(4);
    if (size < 8) return 0;
    // Sizes of 0..15 come from the first two bytes, so the variable and flag tables may be empty.
    eventVariables.assign(data[0] % 16, 0);
    eventFlags.assign(data[1] % 16, 0);
    UnitRef unit;
    // The unit reference is copied raw from the bytes after the two size bytes; the first eight
    // bytes are never read as messages.
    std::memcpy(&unit, data + 2, sizeof unit);
    // Gives -1..4, so data[0]=0 yields -1 and data[0]=11 yields 4; the same byte also sets the
    // variable count.
    const int weatherFrom = data[0] % 6 - 1;
    data += 8;
    size -= 8;
    // Trailing bytes short of a whole message are dropped.
    eventMessages.assign(size / sizeof(EventMessage), EventMessage{});
    if (!eventMessages.empty()) std::memcpy(eventMessages.data(), data, eventMessages.size() * sizeof(EventMessage));

    ScenarioEvents events({rates, warships, aircraft});
    events.noteWeatherChange(true, weatherFrom, 2);
    events.queueStartEvents();
    events.checkConditionEvents();
    events.queueDateEvents();
    for (int kind : {1, 8}) events.queueSightingEvents(kind, unit);
    for (int kind : {3, 4}) events.queueBattleEvents(kind, unit);
    events.queueAirRunEvents(unit);
    events.queueEndingEvents(unit.index);
    // Each message is queued with its own next number as the input gives it.
    for (const EventMessage& m : eventMessages) events.queueEventMessage(m, m.next);

    events.reportEnemySighted(unit);
    events.reportContactLost(unit);
    events.reportBattleStart(unit, unit);
    events.reportFuelReturn(unit);
    events.reportFuelCrash(unit, unit.index);
    events.reportDitching(unit);
    events.reportDeckState(unit, unit.index, true);
    events.reportAircraftDamage(unit, unit.side);
    events.reportArmsChanged(unit);
    return 0;
}
