/*
 * Runs the stage's scripted event table. Each scan walks eventMessages, skips once-only entries
 * already fired, tests a trigger predicate and queues each match together with its chain. A
 * message's variable and flag actions are applied as it is queued, so later entries in the same
 * scan, and condition checks, see the new values. Unit triggers turn data-file unit numbers into
 * table indexes. Condition triggers read event variables, flags, ship damage, the damage tally,
 * the last weather change and the game clock. Indexes that fall outside the tables are logged and
 * otherwise ignored.
 */
#include "campaign/scenario_events.h"

#include <string>

#include "app/debug_log.h"
#include "state/damage_points.h"
#include "state/game_clock.h"
#include "state/game_state.h"
#include "state/unit_terms.h"

namespace {

// These are the values stored in EventMessage::trigger. The sighting kinds come from the caller.
constexpr int kTriggerAirRun = 2;
constexpr int kTriggerFleetBattle = 3;
constexpr int kTriggerAirGroupBattle = 4;
constexpr int kTriggerDate = 7;
constexpr int kTriggerStart = 9;
constexpr int kTriggerEnd = 10;
constexpr int kFirstConditionTrigger = 21;
constexpr int kLastConditionTrigger = 53;

// An entry whose onceOnly is anything but 1 fires again on every matching scan.
bool isSkipped(const EventMessage& message) { return message.onceOnly == 1 && message.fired; }

// Data files number side-1 units after side 0's: fleets 21..40, air groups 257..512.
int unitNumberOffset(int side, int kind) {
    // Side 0 keeps its number as it is. On side 1, every kind other than a fleet, bases included,
    // takes the air-group offset.
    if (side != 1) return 0;
    return kind == kKindFleet ? kFleetsPerSide : kAirGroupsPerSide;
}

// The table index that a trigger's (side, number) names, -1 for none.
int triggerUnitIndex(int side, int kind, int number) {
    if (!isValidSide(side)) return -1;
    // For example, side 1 with fleet number kFleetsPerSide + 1 reduces to 1 and gives index 0. Any
    // number at or below the offset gives -1.
    const int reduced = number - unitNumberOffset(side, kind);
    return reduced > 0 ? reduced - 1 : -1;
}

bool namesUnit(const EventMessage& message, UnitRef unit) {
    // The index >= 0 test keeps a unit with an unset index from matching the -1 that
    // triggerUnitIndex returns for no unit.
    return message.triggerA == unit.side && unit.index >= 0 &&
           triggerUnitIndex(unit.side, unit.kind, message.triggerB) == unit.index;
}

bool sightingMatches(const EventMessage& message, UnitRef unit) {
    // triggerA picks the mode. With 0, a side-1 fleet is matched by data-file number; with 2, a
    // side-1 air group by number. Any other value matches a side-1 fleet that holds the ship whose
    // id is triggerB. The side itself is checked by queueSightingEvents.
    if (message.triggerB == 0) return false;
    if (message.triggerA == 0)
        return unit.kind == kKindFleet && unit.index + 1 == message.triggerB - kFleetsPerSide;
    if (message.triggerA == 2)
        return unit.kind == kKindAirGroup && unit.index + 1 == message.triggerB - kAirGroupsPerSide;
    if (unit.kind != kKindFleet) return false;
    const Fleet* fleet = fleetAt(1, unit.index);
    return fleet && message.triggerB > 0 && findShipSlot(*fleet, message.triggerB) >= 0;
}

// The first slot holding the ship in fleets of side 0, then side 1.
const I16* firstShipDamage(int shipId) {
    if (shipId <= 0) return nullptr;  // 0 would name every empty slot
    for (int side = 0; side < kSideCount; ++side)
        for (Fleet& fleet : fleets[side]) {
            const int slot = findShipSlot(fleet, shipId);
            if (slot >= 0) return &fleet.shipDamage[slot];
        }
    return nullptr;
}

}  // namespace

void ScenarioEvents::clearQueues() {
    eventQueue.clear();
    reportQueue.clear();
    battleAnnouncementQueue.clear();
}

void ScenarioEvents::logBadData(const std::string& text) const {
    if (log_) log_->write("scenario events: " + text);
}

void ScenarioEvents::applyEventActions(const EventMessage& message) {
    const int variable = message.variableIndex;
    // Index 0 means the message has no variable action. An unknown op changes nothing, and sums
    // and differences are cast back to int16_t.
    if (variable > 0 && variable < static_cast<int>(eventVariables.size())) {
        int16_t& value = eventVariables[variable];
        switch (message.variableOp) {
        case 0: value = message.variableValue; break;
        case 1: value = static_cast<int16_t>(value + message.variableValue); break;
        case 2: value = static_cast<int16_t>(value - message.variableValue); break;
        default: break;
        }
    } else if (variable > 0) {
        logBadData("variable " + std::to_string(variable) + " beyond the variable table");
    }
    const int flag = message.flagIndex;
    // Flags follow the same rule: index 0 means none, and an index past the table is only logged.
    if (flag > 0 && flag < static_cast<int>(eventFlags.size()))
        eventFlags[flag] = message.flagValue;
    else if (flag > 0)
        logBadData("flag " + std::to_string(flag) + " beyond the flag table");
}

void ScenarioEvents::queueEventMessage(const EventMessage& given, int index) {
    const EventMessage message = given;  // the caller's may live in a queue that grows here
    const int count = static_cast<int>(eventMessages.size());
    // Each table entry joins a chain once, so next numbers that lead back cannot loop.
    std::vector<bool> taken(static_cast<size_t>(count), false);
    eventQueue.push_back(message);
    applyEventActions(message);
    // An index outside the table still queues the message, but marks no entry fired.
    if (index >= 0 && index < count) {
        eventMessages[index].fired = 1;
        taken[index] = true;
    }
    // next is 1-based, and a value of 0 or below ends the chain. For example, next 5 queues
    // eventMessages[4] and then follows that entry's own next. Chained entries are queued whether
    // or not they fired before.
    for (int next = message.next; next > 0; next = eventQueue.back().next) {
        const int at = next - 1;
        if (at >= count) {
            logBadData("next message " + std::to_string(next) + " beyond the message table");
            break;
        }
        if (taken[at]) {
            logBadData("next message " + std::to_string(next) + " already taken in this chain");
            break;
        }
        taken[at] = true;
        eventQueue.push_back(eventMessages[at]);
        applyEventActions(eventMessages[at]);
        eventMessages[at].fired = 1;
    }
}

void ScenarioEvents::noteWeatherChange(bool changed, int32_t from, int32_t to) {
    // The flag is rewritten on every call. from and to keep their last values while nothing
    // changes, and condition 31 tests the flag first.
    weatherChanged = changed ? 1 : 0;
    if (!changed) return;
    weatherFrom = from;
    weatherTo = to;
}

template <class Match>
void ScenarioEvents::scan(Match match) {
    // By index: a chain may mark later entries fired while the walk goes on.
    for (size_t i = 0; i < eventMessages.size(); ++i) {
        const EventMessage& message = eventMessages[i];
        if (isSkipped(message) || !match(message)) continue;
        queueEventMessage(message, static_cast<int>(i));
    }
}

void ScenarioEvents::queueStartEvents() {
    scan([](const EventMessage& m) { return m.trigger == kTriggerStart; });
}

void ScenarioEvents::queueEndingEvents(int32_t clearLevel) {
    // The clear level must equal the message's triggerA.
    scan([clearLevel](const EventMessage& m) { return m.trigger == kTriggerEnd && m.triggerA == clearLevel; });
}

void ScenarioEvents::queueSightingEvents(int kind, UnitRef unit) {
    // Only side-1 units, the computer's, raise sighting messages.
    if (unit.side != 1) return;
    scan([kind, unit](const EventMessage& m) { return m.trigger == kind && sightingMatches(m, unit); });
}

void ScenarioEvents::queueBattleEvents(int kind, UnitRef unit) {
    // The trigger kind must agree with the unit kind; for example, a fleet passed with kind 4 adds
    // nothing.
    if (!(kind == kTriggerFleetBattle && unit.kind == kKindFleet) &&
        !(kind == kTriggerAirGroupBattle && unit.kind == kKindAirGroup))
        return;
    scan([kind, unit](const EventMessage& m) { return m.trigger == kind && namesUnit(m, unit); });
}

void ScenarioEvents::queueAirRunEvents(UnitRef unit) {
    if (unit.kind != kKindAirGroup) return;
    scan([unit](const EventMessage& m) { return m.trigger == kTriggerAirRun && namesUnit(m, unit); });
}

void ScenarioEvents::queueDateEvents() {
    // A positive dateEventHold suspends the whole date scan, not just some entries.
    if (campaignProgress.dateEventHold > 0) return;
    scan([](const EventMessage& m) {
        return m.trigger == kTriggerDate && compareGameTime(m.triggerTime, gameTime) >= 0;
    });
}

void ScenarioEvents::checkConditionEvents() {
    // The trigger must lie in 21..53, its own condition must hold, and the second condition must
    // hold or be of an unknown kind.
    scan([this](const EventMessage& m) {
        return m.trigger >= kFirstConditionTrigger && m.trigger <= kLastConditionTrigger &&
               conditionHolds(m.trigger, m.triggerA, m.triggerB, m.triggerTime) &&
               secondConditionHolds(m.condition, m.conditionA, m.conditionB, m.conditionTime);
    });
}

// As the second condition an unknown kind, 0 included, always holds.
bool ScenarioEvents::secondConditionHolds(int kind, int a, int b, const GameTime& time) const {
    // The known kinds are 21..31 and 51..53. Kinds 32..50 count as unknown here, although they
    // fall inside the first-condition trigger range.
    const bool known = (kind >= 21 && kind <= 31) || (kind >= 51 && kind <= 53);
    return !known || conditionHolds(kind, a, b, time);
}

// As the first condition an unknown kind never holds.
bool ScenarioEvents::conditionHolds(int kind, int a, int b, const GameTime& time) const {
    // a selects the variable or flag. An a outside the table makes the test false instead of
    // reading past the table.
    auto variable = [a](int16_t& out) {
        if (a < 0 || a >= static_cast<int>(eventVariables.size())) return false;
        out = eventVariables[a];
        return true;
    };
    auto flag = [a](uint8_t& out) {
        if (a < 0 || a >= static_cast<int>(eventFlags.size())) return false;
        out = eventFlags[a];
        return true;
    };
    int16_t value = 0;
    uint8_t mark = 0;
    switch (kind) {
    case 21:
    case 22: {
        // Here a is the side and b the data-file fleet number. Kind 21 holds while the fleet's
        // information level is above 0, and kind 22 once it is 0.
        const Fleet* fleet = fleetAt(a, triggerUnitIndex(a, kKindFleet, b));
        if (!fleet) return false;
        return kind == 21 ? fleet->informationLevel > 0 : fleet->informationLevel == 0;
    }
    case 23: return variable(value) && value == b;
    case 24: return variable(value) && value > b;
    case 25: return variable(value) && value < b;
    case 26: return flag(mark) && mark != 0;
    case 27: return flag(mark) && mark == 0;
    case 28: {
        // Here a is a ship id and b a damage threshold; only the first fleet slot holding that
        // ship is checked.
        const I16* damage = firstShipDamage(a);
        return damage && *damage >= b;
    }
    // Both tallies are compared against a; b is unused.
    case 29: return tallyDamagePoints() >= a;
    case 30: return tallyDamagePoints() <= a;
    case 31:
        // Here a is the previous weather, with -1 meaning anything but b, and b is the new
        // weather. For example, with a of -1 and b of 2, the condition holds after a change from 0
        // to 2 but not after a roll from 2 to 2.
        return weatherChanged && a >= -1 && a <= 4 && b >= 0 && b <= 4 && weatherTo == b &&
               (weatherFrom == a || (a == -1 && weatherFrom != b));
    // These three compare the game clock with the message's condition time: equal, after, before.
    case 51: return compareGameTime(gameTime, time) == 0;
    case 52: return compareGameTime(gameTime, time) > 0;
    case 53: return compareGameTime(gameTime, time) < 0;
    default: return false;
    }
}
