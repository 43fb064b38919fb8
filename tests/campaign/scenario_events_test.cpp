/*
 * Unit tests for ScenarioEvents, driven through the global event tables it reads and writes:
 * eventMessages, eventVariables, eventFlags, gameTime and the fleet and campaign records. Each
 * test installs a message table with setTable, calls a scan, check or action method, and reads
 * eventQueue back as the 1-based table numbers queued() reports. SetUp gives each test eight
 * zeroed variables and flags and the clock kClock. Within a test the queue carries over between
 * calls, so looping cases call clearQueues before each run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/debug_log.h"
#include "campaign/scenario_events.h"
#include "state/game_state.h"
#include "support/temp_folder.h"
#include "support/unit_tables.h"

namespace {

// Every value passed here fits an int16_t, up to 32767, so the cast never wraps.
int16_t i16(int value) { return static_cast<int16_t>(value); }

// Messages are told apart by their speaker field, set to their 1-based table number.
EventMessage message(int trigger, int a = 0, int b = 0) {
    // Value-initialised, so every field not set below starts at zero or its declared default,
    // including the time, condition, next, once-only and fired fields.
    EventMessage m{};
    m.trigger = i16(trigger);
    m.triggerA = i16(a);
    m.triggerB = i16(b);
    return m;
}

// The clock each test starts at; the date and time cases sit at it or one unit of its last field
// either side.
constexpr GameTime kClock{1942, 6, 4, 10, 30, 15};

class ScenarioEventsTest : public testing::Test {
protected:
    testing_support::UnitTables units;
    // Declared after units, so the tables it is built from already exist when it is constructed.
    ScenarioEvents events{units.master()};

    void SetUp() override {
        // Eight entries each: index 8 is the first past the end, and index 0 is never written by
        // an action.
        eventVariables.assign(8, 0);
        eventFlags.assign(8, 0);
        gameTime = kClock;
    }

    void setTable(std::vector<EventMessage> table) {
        // Numbers each entry by its position so queued() can tell which entries fired and in what
        // order.
        for (size_t i = 0; i < table.size(); ++i) table[i].body.speaker = i16(static_cast<int>(i) + 1);
        eventMessages = std::move(table);
    }

    // Speakers in queue order; a repeated number means the same entry was queued twice.
    std::vector<int> queued() const {
        std::vector<int> numbers;
        for (const EventMessage& m : events.eventQueue) numbers.push_back(m.body.speaker);
        return numbers;
    }
};

// One scan run against a one-entry table; queued says whether exactly one copy should result.
struct ScanCase {
    const char* name;
    EventMessage entry;
    std::function<void(ScenarioEvents&)> scan;
    bool queued;
};

// Air-group numbers are 256 × side + index + 1: group 4 of side 1 is 261 and group 3 is 260, so
// index −1 on side 1 gives 256, the number the case calls reducing to 0. Trigger A selects what
// number B names (fleet, ship or air group) in sightings, and the side in battle triggers.
TEST_F(ScenarioEventsTest, TriggerScansMatchTheirUnitsAndNothingElse) {
    const UnitRef enemyFleet2{1, kKindFleet, 2};
    const UnitRef enemyGroup4{1, kKindAirGroup, 4};
    units.placeFleet(1, 3, {5, 7});
    units.placeFleet(0, 3, {7});
    units.placeFleet(0, 2, {7});  // side 0's fleet of the same index does not stand for side 1's
    const ScanCase cases[] = {
        {"start", message(9), [](ScenarioEvents& e) { e.queueStartEvents(); }, true},
        {"start ignores other triggers", message(10), [](ScenarioEvents& e) { e.queueStartEvents(); }, false},
        {"end at its clear level", message(10, 5), [](ScenarioEvents& e) { e.queueEndingEvents(5); }, true},
        {"end at another level", message(10, 5), [](ScenarioEvents& e) { e.queueEndingEvents(4); }, false},
        {"sighted fleet 23", message(1, 0, 23), [&](ScenarioEvents& e) { e.queueSightingEvents(1, enemyFleet2); }, true},
        {"lost is another kind", message(1, 0, 23), [&](ScenarioEvents& e) { e.queueSightingEvents(8, enemyFleet2); }, false},
        {"side-0 fleet never sighted", message(1, 0, 23),
         [](ScenarioEvents& e) { e.queueSightingEvents(1, {0, kKindFleet, 2}); }, false},
        {"lost air group 261", message(8, 2, 261), [&](ScenarioEvents& e) { e.queueSightingEvents(8, enemyGroup4); }, true},
        {"air-group number on a fleet", message(8, 2, 261),
         [](ScenarioEvents& e) { e.queueSightingEvents(8, {1, kKindFleet, 4}); }, false},
        {"fleet carrying ship 7", message(1, 1, 7),
         [](ScenarioEvents& e) { e.queueSightingEvents(1, {1, kKindFleet, 3}); }, true},
        {"fleet without ship 7", message(1, 1, 7), [&](ScenarioEvents& e) { e.queueSightingEvents(1, enemyFleet2); }, false},
        {"ship number on an air group", message(1, 1, 7),
         [](ScenarioEvents& e) { e.queueSightingEvents(1, {1, kKindAirGroup, 3}); }, false},
        {"fleet number on an air group", message(1, 0, 23),
         [](ScenarioEvents& e) { e.queueSightingEvents(1, {1, kKindAirGroup, 2}); }, false},
        {"sighting number 0", message(1, 1, 0),
         [](ScenarioEvents& e) { e.queueSightingEvents(1, {1, kKindFleet, 3}); }, false},
        {"fleet 23 in battle", message(3, 1, 23), [&](ScenarioEvents& e) { e.queueBattleEvents(3, enemyFleet2); }, true},
        {"fleet 23 named on side 0", message(3, 0, 23), [&](ScenarioEvents& e) { e.queueBattleEvents(3, enemyFleet2); }, false},
        {"fleet trigger for an air group", message(3, 1, 23),
         [](ScenarioEvents& e) { e.queueBattleEvents(3, {1, kKindAirGroup, 2}); }, false},
        {"own group 5 in battle", message(4, 0, 5),
         [](ScenarioEvents& e) { e.queueBattleEvents(4, {0, kKindAirGroup, 4}); }, true},
        {"battle of the other side", message(4, 0, 5), [&](ScenarioEvents& e) { e.queueBattleEvents(4, enemyGroup4); }, false},
        {"air-group trigger for a fleet", message(4, 0, 5),
         [](ScenarioEvents& e) { e.queueBattleEvents(4, {0, kKindFleet, 4}); }, false},
        {"air run of group 260", message(2, 1, 260),
         [](ScenarioEvents& e) { e.queueAirRunEvents({1, kKindAirGroup, 3}); }, true},
        {"side-1 number reducing to 0", message(2, 1, 256),
         [](ScenarioEvents& e) { e.queueAirRunEvents({1, kKindAirGroup, -1}); }, false},
        {"air run of a fleet", message(2, 1, 23), [&](ScenarioEvents& e) { e.queueAirRunEvents(enemyFleet2); }, false},
    };
    // Each case reinstalls its table, which resets the fired mark, and clears the queue the
    // previous case left.
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        setTable({c.entry});
        events.clearQueues();
        c.scan(events);
        EXPECT_EQ(events.eventQueue.size(), c.queued ? 1u : 0u);
        // The fired mark is set exactly when the entry is queued.
        EXPECT_EQ(eventMessages[0].fired, c.queued ? 1 : 0);
    }
}

// A date entry is due once the clock has reached its time. Two scans give 1, 2, 4, then 1, 2: the
// passed and due entries repeat, the later one never comes, and the once-only one comes only on
// the first scan.
TEST_F(ScenarioEventsTest, DateEventsComeAtTheirTimeAndRepeatUnlessOnceOnly) {
    EventMessage passed = message(7), due = message(7), later = message(7), once = message(7);
    passed.triggerTime = {1942, 6, 3, 23, 0, 0};
    due.triggerTime = kClock;
    later.triggerTime = {1942, 6, 4, 10, 30, 16};
    once.triggerTime = kClock;
    once.onceOnly = 1;
    setTable({passed, due, later, once});
    events.queueDateEvents();
    events.queueDateEvents();
    EXPECT_EQ(queued(), (std::vector<int>{1, 2, 4, 1, 2}));

    events.clearQueues();
    campaignProgress.dateEventHold = 1;
    events.queueDateEvents();
    EXPECT_TRUE(events.eventQueue.empty());
    campaignProgress.dateEventHold = -1;  // only a hold above 0 holds
    events.queueDateEvents();
    EXPECT_EQ(queued(), (std::vector<int>{1, 2}));
    // campaignProgress is not reset by SetUp, so the hold is put back for later tests.
    campaignProgress.dateEventHold = 0;
}

struct ConditionCase {
    int kind, a, b;
    GameTime time;
    bool first;   // holds as the first condition
    bool second;  // holds as the second condition
};

// Each kind is tried as the trigger of entry 1, and as the second condition of entry 2, whose own
// trigger (kind 26 with flag 7 set) always holds, so entry 2 is queued exactly when the tested
// kind holds.
TEST_F(ScenarioEventsTest, ConditionKindsInEitherPosition) {
    eventVariables[1] = 5;
    eventFlags[1] = 1;
    eventFlags[7] = 1;  // makes the first condition of the second-position runs hold
    units.placeFleet(1, 2, {}).informationLevel = 3;
    units.placeFleet(0, 0, {});
    units.placeFleet(0, 4, {9, 7}).shipDamage[1] = 2;
    units.placeFleet(1, 5, {7, 11, 12}).shipDamage[0] = 4;  // side 0 is searched first
    fleets[1][5].shipDamage[2] = 2;                         // ship 12 sails on side 1 only
    Fleet& laidUp = units.placeFleet(0, 6, {11});          // whether active or not
    laidUp.active = 0;
    laidUp.shipDamage[0] = 3;
    scenarioRecord.shipJudgement[0][0] = {7, {0, 100, 0, 0}};  // ship 7 at damage 2: 100 points
    const GameTime none{};
    // Read off the cases: 23, 24 and 25 compare variable A equal to, above and below B, and fail
    // for an index outside the table; 26 and 27 test flag A set and clear; 28 finds ship A's
    // damage against B in side 0's fleets before side 1's, laid up or not; 29 and 30 compare
    // ship-judgement points at least and at most A; 51, 52 and 53 hold when the clock is at,
    // before and after the time. The last four kinds never fire an entry yet hold as a second
    // condition.
    const ConditionCase cases[] = {
        {21, 1, 23, none, true, true},   {21, 0, 1, none, false, false},  {22, 0, 1, none, true, true},
        {21, 1, 20, none, false, false}, {21, 2, 3, none, false, false},  {22, 0, 21, none, false, false},
        {23, 1, 5, none, true, true},    {23, 1, 4, none, false, false},  {24, 1, 4, none, true, true},
        {24, 1, 5, none, false, false},  {25, 1, 6, none, true, true},    {25, 1, 5, none, false, false},
        {23, 8, 0, none, false, false},  {23, -1, 0, none, false, false}, {26, 1, 0, none, true, true},
        {26, 2, 0, none, false, false},  {27, 2, 0, none, true, true},    {27, 1, 0, none, false, false},
        {26, 99, 0, none, false, false}, {28, 7, 2, none, true, true},    {28, 7, 3, none, false, false},
        {28, 8, 0, none, false, false},  {28, 0, 0, none, false, false},  {28, 11, 3, none, true, true}, {28, 12, 2, none, true, true},   {29, 100, 0, none, true, true},
        {29, 101, 0, none, false, false}, {30, 100, 0, none, true, true}, {30, 99, 0, none, false, false},
        {51, 0, 0, kClock, true, true},  {51, 0, 0, {1942, 6, 4, 10, 30, 14}, false, false},
        {52, 0, 0, {1942, 6, 4, 10, 30, 16}, true, true}, {52, 0, 0, kClock, false, false},
        {53, 0, 0, {1942, 6, 4, 10, 29, 15}, true, true}, {53, 0, 0, kClock, false, false},
        {32, 0, 0, none, false, true},   {50, 0, 0, none, false, true},  {0, 0, 0, none, false, true},
        {54, 0, 0, none, false, true},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " A " << c.a << " B " << c.b);
        EventMessage asFirst = message(c.kind, c.a, c.b);
        asFirst.triggerTime = c.time;
        EventMessage asSecond = message(26, 7);
        asSecond.condition = i16(c.kind);
        asSecond.conditionA = i16(c.a);
        asSecond.conditionB = i16(c.b);
        asSecond.conditionTime = c.time;
        setTable({asFirst, asSecond});
        events.clearQueues();
        events.checkConditionEvents();
        std::vector<int> expected;
        if (c.first) expected.push_back(1);
        if (c.second) expected.push_back(2);
        EXPECT_EQ(queued(), expected);
    }
}

// Entry 1's trigger holds through flag 1, but its second condition wants variable 2 equal to 3, so
// it queues only after that variable is set.
TEST_F(ScenarioEventsTest, SecondConditionMustHoldToo) {
    EventMessage m = message(26, 1);
    m.condition = 23;
    m.conditionA = 2;
    m.conditionB = 3;
    eventFlags[1] = 1;
    setTable({m});
    events.checkConditionEvents();
    EXPECT_TRUE(events.eventQueue.empty());
    eventVariables[2] = 3;
    events.checkConditionEvents();
    EXPECT_EQ(queued(), std::vector<int>{1});
}

struct WeatherCase {
    bool changed;
    int from, to, a, b;
    bool holds;
};

// Kind 31 reads the from and to weather of the last noteWeatherChange call; A of −1 takes any
// starting weather, while a given A must match the starting weather.
TEST_F(ScenarioEventsTest, WeatherConditionNeedsARollInThisStep) {
    const WeatherCase cases[] = {
        {true, 1, 2, -1, 2, true},  {true, 2, 2, -1, 2, false}, {true, 2, 2, 2, 2, true},
        {false, 1, 2, -1, 2, false}, {true, 1, 2, 1, 2, true},  {true, 3, 2, 1, 2, false},
        {true, 1, 3, -1, 2, false}, {true, 5, 2, 5, 2, false},  {true, 1, 5, -1, 5, false},
    };
    for (const WeatherCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.changed << " " << c.from << "->" << c.to << " (" << c.a << ", " << c.b << ")");
        setTable({message(31, c.a, c.b)});
        events.clearQueues();
        events.noteWeatherChange(true, c.from, c.to);
        // A step without a roll clears the changed mark, so the change before it no longer
        // satisfies the condition.
        if (!c.changed) events.noteWeatherChange(false, 0, 0);
        events.checkConditionEvents();
        EXPECT_EQ(events.eventQueue.size(), c.holds ? 1u : 0u);
    }
    // A step without a roll keeps the last change's weather.
    events.noteWeatherChange(false, 0, 0);
    // Left by the last case's 1 to 5 change.
    EXPECT_EQ(events.weatherChanged, 0);
    EXPECT_EQ(events.weatherFrom, 1);
    EXPECT_EQ(events.weatherTo, 5);
}

TEST_F(ScenarioEventsTest, OnceOnlyConditionFiresOnceOthersEveryStep) {
    EventMessage once = message(26, 1);
    once.onceOnly = 1;
    setTable({once, message(26, 1)});
    eventFlags[1] = 1;
    events.checkConditionEvents();
    events.checkConditionEvents();
    events.checkConditionEvents();
    // The once-only entry comes only on the first of the three checks; the plain one comes on
    // every check.
    EXPECT_EQ(queued(), (std::vector<int>{1, 2, 2, 2}));
    // A fired mark alone does not stop a message without the once-only mark.
    EXPECT_EQ(eventMessages[1].fired, 1);

    // Only a mark of exactly 1 is once-only.
    events.clearQueues();
    EventMessage marked2 = message(26, 1);
    marked2.onceOnly = 2;
    setTable({marked2});
    events.checkConditionEvents();
    events.checkConditionEvents();
    EXPECT_EQ(queued(), (std::vector<int>{1, 1}));
}

struct VariableCase {
    int op, value, expected;
};

TEST_F(ScenarioEventsTest, VariableAndFlagActions) {
    // Op 0 sets, 1 adds (10 + 7 = 17), 2 subtracts (10 − 7 = 3); ops 3 and −1 leave the 10 as it
    // was.
    const VariableCase cases[] = {{0, 7, 7}, {1, 7, 17}, {2, 7, 3}, {3, 7, 10}, {-1, 7, 10}};
    for (const VariableCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op);
        // Reset each case, because op 1 and op 2 change it in place.
        eventVariables[3] = 10;
        EventMessage m{};
        m.variableIndex = 3;
        m.variableOp = i16(c.op);
        m.variableValue = i16(c.value);
        events.applyEventActions(m);
        EXPECT_EQ(eventVariables[3], c.expected);
    }
    EventMessage flag{};
    flag.flagIndex = 4;
    flag.flagValue = 9;
    events.applyEventActions(flag);
    EXPECT_EQ(eventFlags[4], 9);

    // Index 0 is never written, and indexes past the tables are ignored.
    for (int index : {0, 8, 300}) {
        EventMessage m{};
        m.variableIndex = i16(index);
        m.variableValue = 55;
        m.flagIndex = i16(index);
        m.flagValue = 1;
        events.applyEventActions(m);
    }
    // Only variable 3 and flag 4 changed; the writes at 0, 8 and 300 left nothing.
    EXPECT_EQ(eventVariables, (std::vector<int16_t>{0, 0, 0, 10, 0, 0, 0, 0}));
    EXPECT_EQ(eventFlags, (std::vector<uint8_t>{0, 0, 0, 0, 9, 0, 0, 0}));
}

// The chain runs head → entry 3 → entry 2, and follows links even though both are already fired
// and once-only. Each link's actions apply as it is queued: head sets variable 1 to 4, then the
// tail adds 2, giving 6.
TEST_F(ScenarioEventsTest, ChainQueuesEveryLinkWithItsActions) {
    EventMessage head = message(9), middle = message(0), tail = message(0);
    head.next = 3;
    tail.next = 2;
    tail.onceOnly = middle.onceOnly = 1;
    tail.fired = middle.fired = 1;
    head.variableIndex = 1;
    head.variableValue = 4;
    tail.variableIndex = 1;
    tail.variableOp = 1;
    tail.variableValue = 2;
    middle.flagIndex = 2;
    middle.flagValue = 1;
    setTable({head, middle, tail});
    events.queueStartEvents();
    EXPECT_EQ(queued(), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(eventVariables[1], 6);
    EXPECT_EQ(eventFlags[2], 1);
    EXPECT_EQ(eventMessages[0].fired, 1);
    // The queue holds copies taken before the mark was set.
    EXPECT_EQ(events.eventQueue[0].fired, 0);
}

// Entry 1 queues the chain 1, 2, 3; the scan then skips entry 2, already fired and once-only, but
// reaches entry 3 on its own trigger and queues it a second time.
TEST_F(ScenarioEventsTest, ChainLinksAreSkippedOrRepeatedByTheScanAfterwards) {
    EventMessage head = message(9), once = message(9), again = message(9);
    head.next = 2;
    once.onceOnly = 1;
    once.next = 3;
    setTable({head, once, again});
    events.queueStartEvents();
    // The once-only link has fired in the chain; the plain one is found again by the scan.
    EXPECT_EQ(queued(), (std::vector<int>{1, 2, 3, 3}));
    // A link's mark is the byte a save keeps: 1.
    EXPECT_EQ(eventMessages[1].fired, 1);
}

// A chain stops at a link already taken in it or a next past the table: "into the middle" goes 1,
// 2, 3 and stops at the return to 2.
TEST_F(ScenarioEventsTest, ChainsThatLoopOrLeaveTheTableStop) {
    struct {
        const char* name;
        std::vector<int> nexts;  // next of each entry; entry 1 has trigger 9
        std::vector<int> expected;
    } const cases[] = {
        {"back to the head", {2, 3, 1}, {1, 2, 3}},
        {"onto itself", {1}, {1}},
        {"into the middle", {2, 3, 2}, {1, 2, 3}},
        {"past the table", {2, 9}, {1, 2}},
        {"far past the table", {32767}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<EventMessage> table;
        for (int next : c.nexts) {
            table.push_back(message(table.empty() ? 9 : 0));
            table.back().next = i16(next);
        }
        setTable(table);
        events.clearQueues();
        events.queueStartEvents();
        EXPECT_EQ(queued(), c.expected);
    }
}

// The log goes into the temporary folder with the fixed stamp. The head's flag 8 is reported
// before its next 5 (past a two-entry table), so actions are checked before the link is followed.
// Entry 2 queued directly at index 1 points to itself, which is already taken in its own chain.
TEST_F(ScenarioEventsTest, DataOutsideItsTablesIsLogged) {
    testing_support::TempFolder dir(testing_support::TempFolder::Content::Empty);
    DebugLog log(true, [] { return plat::LocalTime{1942, 6, 4, 10, 30, 0, 0}; });
    ScenarioEvents logged(units.master(), &log);
    EventMessage head = message(9);
    head.next = 5;
    head.flagIndex = 8;
    setTable({head, message(0)});
    eventMessages[1].next = 2;
    logged.queueStartEvents();
    logged.queueEventMessage(eventMessages[1], 1);
    EXPECT_EQ(dir.readFile("★debugLog.txt"),
              "1942/06/04 10:30:00 scenario events: flag 8 beyond the flag table\r\n"
              "1942/06/04 10:30:00 scenario events: next message 5 beyond the message table\r\n"
              "1942/06/04 10:30:00 scenario events: next message 2 already taken in this chain\r\n");
}

// Each of the three queues is given something first: start events, a battle report, and a direct
// push.
TEST_F(ScenarioEventsTest, ClearQueuesEmptiesAllThree) {
    setTable({message(9)});
    events.queueStartEvents();
    events.reportBattleStart({0, kKindFleet, 0}, {1, kKindFleet, 0});
    events.reportQueue.push_back({});
    events.clearQueues();
    EXPECT_TRUE(events.eventQueue.empty());
    EXPECT_TRUE(events.reportQueue.empty());
    EXPECT_TRUE(events.battleAnnouncementQueue.empty());
}

}  // namespace
