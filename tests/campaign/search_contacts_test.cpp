/*
 * Tests for two routines, runSearch and collectContacts, driven through shared tables such as
 * fleets, airGroups, bases, eventMessages and campaignProgress, which testing_support::UnitTables
 * fills. The scan tests seed the random source and count draws with seedRandom and drawsSince.
 * They check information levels, the report queue and the kinds of queued events. The contact
 * tests render each ContactList as text and check the battle announcement queue. Every test starts
 * from the fixture's SetUp, and table-driven tests rebuild the tables and call SetUp again for
 * each case. Patrols and Attacks extend the fixture with preset aircraft and ship types.
 */
#include "campaign/search_contacts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/scenario_events.h"
#include "support/random_draws.h"
#include "support/unit_tables.h"

namespace {

using testing_support::drawsSince;
using testing_support::seedRandom;

// Narrows to the int16_t fields of the unit tables. Every value these tests pass fits in that
// range.
int16_t i16(int value) { return static_cast<int16_t>(value); }

constexpr int kSure = 100;   // with every rate at 100 %, a chance of 100: every roll succeeds
constexpr int kNever = -5;   // a chance below 0: no roll succeeds

// Builds an entry for eventMessages. When a sighting, loss or contact matches one, the tests
// expect a copy on events.eventQueue. queuedTriggers reads back only the trigger field, and a few
// tests also check triggerA or triggerB.
EventMessage trigger(int kind, int a, int b) {
    EventMessage m{};
    m.trigger = i16(kind);
    m.triggerA = i16(a);
    m.triggerB = i16(b);
    return m;
}

// Members are initialised in declaration order, so units exists before events and context take
// units.master(). Reordering these fields would hand them an unbuilt master table.
class SearchAndContacts : public testing::Test {
protected:
    testing_support::UnitTables units;
    ScenarioEvents events{units.master()};
    GameStepContext context{units.master(), &events, nullptr, nullptr, {}};
    // Gives each group made by group() its own squadron number. SetUp resets it to 1, so a case
    // that rebuilds the tables starts over with squadron 1.
    int nextSquadron = 1;

    // Sets every rate and both pilot skills to 100, so the chance of a roll is just the observer's
    // searchPower, as kSure and kNever rely on. It also fixes the dawn and dusk hours and the
    // clock, so each test starts from the same state.
    void SetUp() override {
        nextSquadron = 1;
        units.rates.weatherPercent[0] = 100;
        units.rates.dayPercent = 100;
        units.rates.nightPercent = 100;
        scenarioRecord.pilotSkill[0] = 100;
        scenarioRecord.pilotSkill[1] = 100;
        scenarioRecord.dawnHour = 5;
        scenarioRecord.duskHour = 19;
        gameTime = {1942, 6, 4, 10, 0, 0};
    }

    // Registers a new ship type and returns its id. The engagement range defaults to 0, so a ship
    // made without one engages nothing.
    int16_t shipType(int searchRange, int searchPower, int engageRange = 0, int16_t shipClass = 3) {
        const int id = units.addShipType(shipClass);
        units.warships[id].searchRange = i16(searchRange);
        units.warships[id].searchPower = i16(searchPower);
        units.warships[id].engageRange = i16(engageRange);
        return i16(id);
    }

    // The category is the first argument. Patrols uses 0 for fighter, 1 for bomber and 4 for
    // scoutPlane.
    int16_t planeType(int16_t category, int searchRange, int searchPower, int engageRange = 0) {
        const int id = units.addAircraftType(category);
        units.aircraft[id].searchRange = i16(searchRange);
        units.aircraft[id].searchPower = i16(searchPower);
        units.aircraft[id].engageRange = i16(engageRange);
        return i16(id);
    }

    // Places a one-ship fleet. The third position value is carried into a pursuing group's route
    // heading (expected 3 in the first search test). A target of all -1 is what the attack tests
    // treat as having no target.
    Fleet& fleet(int side, int index, int16_t ship, int32_t x, int32_t y) {
        Fleet& f = units.placeFleet(side, index, {ship});
        f.position = {x, y, 3};
        f.target = {-1, -1, -1};
        return f;
    }

    // An airborne group of one squadron of the type.
    AirGroup& group(int side, int index, int16_t role, int16_t type, int32_t x, int32_t y) {
        // Post-increment, so the first group in a test gets squadron 1.
        const int16_t squadron = i16(nextSquadron++);
        units.placeSquadron(side, squadron, type, 6);
        AirGroup& g = units.placeGroup(side, index, kKindFleet, 1, {squadron});
        g.role = role;
        // Status 6 is the value every helper-made group starts with. The search filters pass over
        // other values: 5 in the first search test and 4 in the air-group test.
        g.status = 6;
        g.mission = 0;
        g.target = {-1, -1, -1};
        g.position = {x, y, 0};
        return g;
    }

    Base& base(int side, int index, int32_t x, int32_t y, int searchRange, int searchPower) {
        Base& b = units.placeBase(side, index, x, y);
        b.searchRange = i16(searchRange);
        b.searchPower = i16(searchPower);
        return b;
    }

    // Keeps the queue order, so comparisons against a vector also check the order in which events
    // were queued.
    std::vector<int> queuedTriggers() const {
        std::vector<int> kinds;
        for (const EventMessage& m : events.eventQueue) kinds.push_back(m.trigger);
        return kinds;
    }
};

// ---- Search ----

struct OrderCase {
    const char* name;
    int groupPower, fleetPower, basePower;
    int16_t groupMission;
    int16_t levelBefore;
    // The expected number of random draws that runSearch makes.
    int draws;
    int16_t levelAfter;
    // When true, the searcher must switch to mission 6 and fly at the target.
    bool pursues;
    size_t reports;
};

// Side 0 looks for enemy fleet 0 with an airborne group, a fleet and a base in range, each
// passed over by the scan's filters once: a group on deck, a fleet out of range and a
// destroyed base, all of which would see the target if they were tried.
TEST_F(SearchAndContacts, ObserversTryInOrderOneRollEachUntilTheFirstSuccess) {
    // For example, in the first case group 0 (60 north), fleet 0 (60 east) and base 1 (60 west)
    // are all within range 100 and each fails with a chance of -5, giving three draws. In the
    // second case group 0 succeeds with the first draw and the scan stops there. A success raises
    // the level by one. A report comes at levels 1, 3 and 6, so 2 to 3 reports and 6 to 6 does
    // not.
    const OrderCase cases[] = {
        {"all fail: one roll per observer in range", kNever, kNever, kNever, 3, 0, 3, 0, false, 0},
        {"a search group finds first and pursues", kSure, kSure, kSure, 3, 0, 1, 1, true, 1},
        {"an attack group finds and keeps its mission", kSure, kSure, kSure, 1, 0, 1, 1, false, 1},
        {"the fleet finds after the group", kNever, kSure, kSure, 3, 0, 2, 1, false, 1},
        {"the base finds after the fleet", kNever, kNever, kSure, 3, 0, 3, 1, false, 1},
        {"a known fleet with failed rolls in range stays", kNever, kNever, kNever, 3, 2, 3, 2, false, 0},
        {"a known fleet gains a level", kNever, kSure, kSure, 3, 2, 2, 3, false, 1},
        {"level 6 still rolls and gains nothing", kNever, kSure, kSure, 3, 6, 2, 6, false, 0},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh tables and a fresh SetUp let each case start with no leftover units, levels or
        // squadron numbers.
        units = testing_support::UnitTables{};
        SetUp();
        // The target's own type has no search range, so side 1 adds no rolls to the draw count.
        const int16_t blind = shipType(0, 0);
        Fleet& target = fleet(1, 0, blind, 1000, 1000);
        target.informationLevel = c.levelBefore;
        AirGroup& searcher = group(0, 0, 3, planeType(4, 100, c.groupPower), 1000, 1060);
        searcher.mission = c.groupMission;
        // A route length of 4 shows whether the group was rerouted. Pursuit cuts it to 2.
        searcher.routeLength = 4;
        // Status 5 at the target's own position with a sure chance would see it at once. Its
        // absence from the draw count shows the filter skips it.
        group(0, 1, 3, planeType(4, 100, kSure), 1000, 1000).status = 5;
        fleet(0, 0, shipType(100, c.fleetPower), 1060, 1000);
        // 4000 away on each axis, far beyond range 100, so it costs no roll.
        fleet(0, 1, shipType(100, kSure), 5000, 5000);
        // Damage 4 marks the base as destroyed for the scan, so this sure observer never rolls.
        base(0, 0, 1000, 1000, 100, kSure).damage = 4;
        base(0, 1, 940, 1000, 100, c.basePower);
        events.clearQueues();

        // seedRandom returns a marker that drawsSince later measures against.
        const uint32_t start = seedRandom(12345);
        runSearch(context);
        EXPECT_EQ(drawsSince(start), c.draws);
        EXPECT_EQ(target.informationLevel, c.levelAfter);
        EXPECT_EQ(events.reportQueue.size(), c.reports);
        if (c.pursues) {
            EXPECT_EQ(searcher.mission, 6);
            EXPECT_EQ(searcher.target.side, 1);
            EXPECT_EQ(searcher.target.kind, kKindFleet);
            EXPECT_EQ(searcher.target.index, 0);
            EXPECT_EQ(searcher.routeLength, 2);
            // Route point 1 takes the target fleet's x, y and third position value.
            EXPECT_EQ(searcher.route[1].point.x, 1000);
            EXPECT_EQ(searcher.route[1].point.y, 1000);
            EXPECT_EQ(searcher.route[1].point.heading, 3);
        } else {
            EXPECT_EQ(searcher.mission, c.groupMission);
            EXPECT_EQ(searcher.routeLength, 4);
        }
    }
}

// Side 1 searches with the same rules as side 0. Its group sights side 0's fleet, raises it to
// level 1 and pursues it.
TEST_F(SearchAndContacts, AComputerSearchGroupPursuesThePlayersFleetItFinds) {
    fleet(0, 0, shipType(0, 0), 1000, 1000);
    AirGroup& searcher = group(1, 0, 3, planeType(4, 100, kSure), 1000, 1060);
    searcher.mission = 3;
    searcher.routeLength = 4;
    runSearch(context);
    EXPECT_EQ(fleets[0][0].informationLevel, 1);
    EXPECT_EQ(searcher.mission, 6);
    EXPECT_EQ(searcher.target.side, 0);
    EXPECT_EQ(searcher.target.index, 0);
    EXPECT_EQ(searcher.routeLength, 2);
}

TEST_F(SearchAndContacts, BothSidesSearchSideZeroFirstFleetsBeforeGroups) {
    // Side 0's fleet sees enemy fleet 0 and enemy group 0; side 1's fleet sees side 0's fleet.
    // Each target costs one roll; the sightings come in that order.
    eventMessages = {trigger(1, 0, 21), trigger(1, 2, 257)};
    const int16_t seeing = shipType(100, kSure);
    fleet(0, 0, seeing, 1000, 1000);
    fleet(1, 0, seeing, 1050, 1000);
    // With range 0, this group is only a target and adds no roll of its own, so three draws come
    // from the two fleets.
    group(1, 0, 1, planeType(1, 0, 0), 1000, 1050);
    const uint32_t start = seedRandom(7);
    runSearch(context);
    EXPECT_EQ(drawsSince(start), 3);
    EXPECT_EQ(fleets[1][0].informationLevel, 1);
    EXPECT_EQ(airGroups[1][0].informationLevel, 1);
    EXPECT_EQ(fleets[0][0].informationLevel, 1);
    EXPECT_EQ(queuedTriggers(), (std::vector<int>{1, 1}));  // the side-0 fleet has no event: only side 1 is named
    EXPECT_EQ(events.eventQueue[0].triggerB, 21);
    EXPECT_EQ(events.eventQueue[1].triggerB, 257);
}

// The target stays 100 away, on the edge of range 100, and every roll succeeds. The level climbs
// by one per step and caps at 6.
TEST_F(SearchAndContacts, AFleetRisesToSixWithThreeReportsAndIsLostOnlyOutOfRange) {
    // Kind 1 is queued on the first sighting only. Kind 8 is queued when contact is lost.
    eventMessages = {trigger(1, 0, 21), trigger(8, 0, 21)};
    Fleet& observer = fleet(0, 0, shipType(100, kSure), 1000, 1000);
    Fleet& target = fleet(1, 0, shipType(0, 0), 1000, 1100);
    std::vector<int> levels;
    for (int step = 0; step < 7; ++step) {
        runSearch(context);
        levels.push_back(target.informationLevel);
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 6}));
    EXPECT_EQ(events.reportQueue.size(), 3u);  // at levels 1, 3 and 6
    EXPECT_EQ(queuedTriggers(), (std::vector<int>{1}));

    // Moving the observer to 201 away drops the level straight to 0, one loss report is added, and
    // the kind-8 event is queued.
    observer.position.y = 899;  // 201 away: out of range
    runSearch(context);
    EXPECT_EQ(target.informationLevel, 0);
    ASSERT_EQ(events.reportQueue.size(), 4u);
    EXPECT_EQ(events.reportQueue[3].trigger, kKindFleet);
    EXPECT_EQ(queuedTriggers(), (std::vector<int>{1, 8}));
    runSearch(context);  // an undetected fleet out of range is not lost again
    EXPECT_EQ(events.reportQueue.size(), 4u);
}

// An air group climbs to level 6 like a fleet but adds no reports while doing so. When it is lost,
// one report is added, with triggerB holding the group's index 1.
TEST_F(SearchAndContacts, AnAirGroupRisesWithoutReportsAndIsLostWithOne) {
    eventMessages = {trigger(1, 2, 258), trigger(8, 2, 258)};
    Fleet& observer = fleet(0, 0, shipType(100, kSure), 1000, 1000);
    AirGroup& target = group(1, 1, 1, planeType(1, 0, 0), 1000, 1100);
    group(1, 2, 1, planeType(1, 0, 0), 1000, 1100).status = 4;  // on deck: never a target
    for (int step = 0; step < 7; ++step) runSearch(context);
    EXPECT_EQ(target.informationLevel, 6);
    EXPECT_EQ(airGroups[1][2].informationLevel, 0);
    EXPECT_TRUE(events.reportQueue.empty());
    EXPECT_EQ(queuedTriggers(), (std::vector<int>{1}));

    // An inactive observer no longer sees anything, so the group is lost just as if it were out of
    // range.
    observer.active = 0;
    runSearch(context);
    EXPECT_EQ(target.informationLevel, 0);
    ASSERT_EQ(events.reportQueue.size(), 1u);
    EXPECT_EQ(events.reportQueue[0].trigger, kKindAirGroup);
    EXPECT_EQ(events.reportQueue[0].triggerB, 1);
    EXPECT_EQ(queuedTriggers(), (std::vector<int>{1, 8}));
}

// A role-3 group is rolled for only when elapsedMinutes is a multiple of 15: 30 and 45 here. At
// other times its level falls to 0 without a draw. Each time it is seen again from 0, it reaches
// level 1 and queues another kind-1 event.
TEST_F(SearchAndContacts, ReconnaissanceIsSeenOnlyOnTheQuarterHourAtHalfChanceForOneStep) {
    eventMessages = {trigger(1, 2, 257), trigger(8, 2, 257)};
    fleet(0, 0, shipType(100, 200), 1000, 1000);  // half of 200: every half roll succeeds
    AirGroup& scout = group(1, 0, 3, planeType(4, 0, 0), 1000, 1100);
    scout.informationLevel = 3;
    struct Step {
        int elapsed;
        int draws;
        int16_t level;
    };
    // Each step lists the elapsed minutes, the expected draw count and the expected level.
    const Step steps[] = {{25, 0, 0}, {30, 1, 1}, {35, 0, 0}, {40, 0, 0}, {45, 1, 1}, {50, 0, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.elapsed);
        campaignProgress.elapsedMinutes = s.elapsed;
        const uint32_t start = seedRandom(99);
        runSearch(context);
        EXPECT_EQ(drawsSince(start), s.draws);
        EXPECT_EQ(scout.informationLevel, s.level);
    }
    EXPECT_TRUE(events.reportQueue.empty());  // dropping out of sight is no loss of contact
    EXPECT_EQ(queuedTriggers(), (std::vector<int>{1, 1}));
}

// Compares a reconnaissance group with an attack group, using the same first draw for both.
TEST_F(SearchAndContacts, ReconnaissanceRollsAtHalfTheChance) {
    fleet(0, 0, shipType(100, 100), 1000, 1000);  // full chance 100, half 50
    AirGroup& scout = group(1, 0, 3, planeType(4, 0, 0), 1000, 1100);
    AirGroup& bomber = group(1, 1, 1, planeType(1, 0, 0), 1000, 1100);
    campaignProgress.elapsedMinutes = 60;
    // A roll of 50 succeeds against the half chance of 50, so success is roll <= chance. A roll of
    // 51 fails for the scout but still succeeds for the bomber at 100.
    for (int roll : {50, 51}) {
        SCOPED_TRACE(roll);
        uint32_t state = 0;
        while (seedRandom(state), testing_support::peekDraws(1)[0] % 100 != roll) ++state;
        // With the bomber inactive, the single draw goes to the scout.
        bomber.active = 0;
        runSearch(context);
        EXPECT_EQ(scout.informationLevel, roll <= 50 ? 1 : 0);
        // The same roll sees an attack group at the full chance.
        scout.active = 0;
        bomber.active = 1;
        bomber.informationLevel = 0;
        // Reseeding with the same state replays the same roll for the bomber.
        seedRandom(state);
        runSearch(context);
        EXPECT_EQ(bomber.informationLevel, 1);
        scout.active = 1;
    }
}

// Every table full on both sides, scattered so that some pairs sit inside their ranges, some
// just outside and most far apart, with levels that can rise, hold or be lost. Three steps, the
// last on the quarter hour for the reconnaissance groups. The draws, levels and reports are the
// scan's whole outcome; any change to which pairs are tried or in what order moves them.
TEST_F(SearchAndContacts, EveryTableFullKeepsItsDrawsAndOutcome) {
    // A private linear congruential generator scatters the units. It does not touch the game's
    // random source, so the layout is the same on every run.
    uint32_t lcg = 12345;
    const auto next = [&lcg](int n) {
        lcg = lcg * 1103515245u + 12345u;
        return static_cast<int32_t>((lcg >> 8) % static_cast<uint32_t>(n));
    };
    int16_t ships[4], planes[4];
    for (int t = 0; t < 4; ++t) {
        // Ship types range from 60 to 330 and have powers 10 to 85. Plane types range from 40 to
        // 250 and have powers 15 to 75, so some pairs fall inside their ranges and many fall
        // outside.
        ships[t] = shipType(60 + 90 * t, 10 + 25 * t);
        planes[t] = planeType(1, 40 + 70 * t, 15 + 20 * t);
    }
    for (int side = 0; side < kSideCount; ++side) {
        for (int q = 1; q <= 8; ++q) units.placeSquadron(side, q, planes[q % 4], 6);
        for (int f = 0; f < kFleetsPerSide; ++f)
            fleet(side, f, ships[f % 4], next(6000), next(6000)).informationLevel = i16(next(8) - 1);
        for (int g = 0; g < kAirGroupsPerSide; ++g) {
            AirGroup& a = units.placeGroup(side, g, kKindFleet, 1, {i16(1 + g % 8)});
            // Every 11th group gets status 4, every 5th gets role 3 and every 7th gets mission 3,
            // so each filter meets units it must skip.
            a.status = i16(g % 11 == 0 ? 4 : 6);
            a.role = i16(g % 5 == 0 ? 3 : 1);
            a.mission = i16(g % 7 == 0 ? 3 : 0);
            a.target = {-1, -1, -1};
            a.position = {next(6000), next(6000), 0};
            a.informationLevel = i16(next(8) - 1);
        }
        for (int b = 0; b < kBasesPerSide; ++b) {
            // Ranges run from 100 to 399 and powers from 0 to 59. Every 9th base is destroyed.
            Base& station = base(side, b, next(6000), next(6000), 100 + next(300), next(60));
            if (b % 9 == 0) station.damage = 4;
        }
    }
    // Folds every level of both sides into one number, base 7 modulo 1000000007. The +1 keeps a
    // level of -1 from counting as zero.
    const auto levelDigest = [] {
        int64_t digest = 0;
        for (int side = 0; side < kSideCount; ++side) {
            for (int f = 0; f < kFleetsPerSide; ++f) digest = (digest * 7 + fleets[side][f].informationLevel + 1) % 1000000007;
            for (int g = 0; g < kAirGroupsPerSide; ++g)
                digest = (digest * 7 + airGroups[side][g].informationLevel + 1) % 1000000007;
        }
        return digest;
    };
    struct Step {
        int elapsed;
        int draws;
        int64_t digest;
        size_t reports;
    };
    // Only the 30-minute step falls on the quarter hour, so it alone has the reconnaissance groups
    // rolled for, and it has the most draws. Each step reseeds with 2024 plus its minutes.
    const Step steps[] = {{10, 342, 388241000, 44}, {20, 347, 1243352, 47}, {30, 425, 289371911, 49}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.elapsed);
        campaignProgress.elapsedMinutes = s.elapsed;
        const uint32_t start = seedRandom(static_cast<uint32_t>(2024 + s.elapsed));
        runSearch(context);
        EXPECT_EQ(drawsSince(start), s.draws);
        EXPECT_EQ(levelDigest(), s.digest);
        EXPECT_EQ(events.reportQueue.size(), s.reports);
    }
}

// ---- Contacts ----

std::string describe(const ContactList& contacts) {
    // Each contact becomes "side/kind/index-side/kind/index", side 0's unit first, with "!" when
    // resolved, and contacts are joined by spaces. In these tests kind 0 prints for fleets and 1
    // for air groups, for example "0/1/0-1/1/2".
    std::string text;
    for (const ContactRecord& c : contacts) {
        if (!text.empty()) text += " ";
        text += std::to_string(c.side0Unit.side) + "/" + std::to_string(c.side0Unit.kind) + "/" +
                std::to_string(c.side0Unit.index) + "-" + std::to_string(c.side1Unit.side) + "/" +
                std::to_string(c.side1Unit.kind) + "/" + std::to_string(c.side1Unit.index);
        if (c.resolved) text += "!";
    }
    return text;
}

class Patrols : public SearchAndContacts {
protected:
    // Engagement ranges set in SetUp: 50 for fighter, 10 for bomber and scoutPlane.
    int16_t fighter = 0, bomber = 0, scoutPlane = 0;

    void SetUp() override {
        SearchAndContacts::SetUp();
        fighter = planeType(0, 0, 0, 50);
        bomber = planeType(1, 0, 0, 10);
        scoutPlane = planeType(4, 0, 0, 10);
        // The fleet patrolled over stands off the diagonal, so x and y cannot stand in for each other.
        fleet(0, 0, shipType(0, 0), 1000, 1400);
        // Role 0 on mission 2 patrols over its own fleet 0. The patrol sits 5 to 10 off the fleet,
        // so tests can show which point the distance is measured from.
        AirGroup& patrol = group(0, 0, 0, fighter, 990, 1395);
        patrol.mission = 2;
        patrol.target = {0, kKindFleet, 0};
        // A route length of 1 counts as on station. The case table shows that 2 does not.
        patrol.routeLength = 1;
    }

    AirGroup& intruder(int index, int16_t role, int32_t x, int32_t y) {
        // Role 3 gets the reconnaissance type and role 0 gets fighters. Every other role gets the
        // bomber type. Level 1 makes the intruder known.
        AirGroup& g = group(1, index, role, role == 3 ? scoutPlane : role == 0 ? fighter : bomber, x, y);
        g.informationLevel = 1;
        return g;
    }
};

TEST_F(Patrols, APatrolOnStationMeetsKnownAttackAircraftFirstThenReconnaissance) {
    eventMessages = {trigger(4, 0, 1)};
    intruder(0, 3, 1000, 1430);  // reconnaissance, scanned after the attack groups
    intruder(1, 0, 1000, 1410);  // fighters: never caught
    // Offsets of 30 and 40 from the fleet give a distance of exactly 50, the fighter's range.
    intruder(2, 1, 1030, 1440);  // at exactly 50 from the fleet
    intruder(3, 2, 1000, 1420);
    // A record left over before the call is gone afterwards, so collectContacts rebuilds the list.
    ContactList contacts{ContactRecord{}};
    EXPECT_TRUE(collectContacts(context, contacts));
    // One patrol makes one contact per call. Of the two attack groups in range, the lower index 2
    // is taken, and reconnaissance group 0 is passed over.
    EXPECT_EQ(describe(contacts), "0/1/0-1/1/2");
    ASSERT_EQ(events.battleAnnouncementQueue.size(), 1u);
    EXPECT_EQ(events.battleAnnouncementQueue[0].trigger, kKindAirGroup);
    EXPECT_EQ(events.battleAnnouncementQueue[0].triggerA, 0);
    EXPECT_EQ(queuedTriggers(), (std::vector<int>{4}));

    // With both attack groups gone, the patrol falls back to the reconnaissance group.
    airGroups[1][2].active = 0;
    airGroups[1][3].active = 0;
    collectContacts(context, contacts);
    EXPECT_EQ(describe(contacts), "0/1/0-1/1/0");
}

struct PatrolCase {
    const char* name;
    int32_t x, y;
    int16_t role;
    int16_t level;
    int16_t patrolRouteLength;
    int16_t patrolCooldown;
    bool fleetActive;
    bool caught;
};

// Distances are measured from the fleet and truncated to whole units before the comparison with
// 50. For example, offsets of 36 and 35 give 50.21, which becomes 50 and is caught. Offsets of 40
// and 40 give 56.57, which is not caught even though both are within 50.
TEST_F(Patrols, WhatAPatrolCatches) {
    const PatrolCase cases[] = {
        {"known bomber at 50", 1030, 1440, 1, 1, 1, 0, true, true},
        {"known heavy attacker", 1000, 1410, 2, 1, 1, 0, true, true},
        {"known bomber at 51 on the x axis", 1051, 1400, 1, 1, 1, 0, true, false},
        {"known bomber at 51 on the y axis", 1000, 1349, 1, 1, 1, 0, true, false},
        {"known bomber at 50 on the y axis", 1000, 1350, 1, 1, 1, 0, true, true},
        {"known bomber at 50.21, truncated to 50", 1036, 1435, 1, 1, 1, 0, true, true},
        {"inside the square, outside the circle", 1040, 1440, 1, 1, 1, 0, true, false},
        {"undetected bomber", 1000, 1410, 1, 0, 1, 0, true, false},
        {"fighters pass", 1000, 1410, 0, 1, 1, 0, true, false},
        {"patrol not yet on station", 1000, 1410, 1, 1, 2, 0, true, false},
        {"patrol cooling down", 1000, 1410, 1, 1, 1, 5, true, false},
        {"patrol over a fleet out of use", 1000, 1410, 1, 1, 1, 0, false, false},
        {"the centre is the fleet, not the patrol", 940, 1395, 1, 1, 1, 0, true, false},
    };
    // Every case rewrites enemy slot 0 and the patrol and fleet fields it varies, so no case
    // inherits the last one's settings.
    for (const PatrolCase& c : cases) {
        SCOPED_TRACE(c.name);
        AirGroup& enemy = intruder(0, c.role, c.x, c.y);
        enemy.informationLevel = c.level;
        airGroups[0][0].routeLength = c.patrolRouteLength;
        airGroups[0][0].engageCooldown = c.patrolCooldown;
        fleets[0][0].active = c.fleetActive ? 1 : 0;
        ContactList contacts;
        EXPECT_EQ(collectContacts(context, contacts), c.caught);
        EXPECT_EQ(describe(contacts), c.caught ? "0/1/0-1/1/0" : "");
    }
    // On station but no longer on its mission (airborne without one): it meets nobody.
    intruder(0, 1, 1000, 1410);
    airGroups[0][0].routeLength = 1;
    airGroups[0][0].engageCooldown = 0;
    // Status 8 with the route and cooldown restored isolates the status check.
    airGroups[0][0].status = 8;
    fleets[0][0].active = 1;
    ContactList contacts;
    EXPECT_FALSE(collectContacts(context, contacts));
}

// With a base as the patrol's target, the distance is taken from the base. Deactivating the base
// stops the catch.
TEST_F(Patrols, APatrolOverABaseUsesTheBase) {
    AirGroup& patrol = airGroups[0][0];
    patrol.target = {0, kKindBase, 4};
    base(0, 4, 3000, 3000, 0, 0);
    intruder(7, 1, 3000, 3050);
    ContactList contacts;
    collectContacts(context, contacts);
    EXPECT_EQ(describe(contacts), "0/1/0-1/1/7");
    bases[0][4].active = 0;
    collectContacts(context, contacts);
    EXPECT_EQ(describe(contacts), "");
}

class Attacks : public SearchAndContacts {
protected:
    // Engagement ranges set in SetUp: 20 for striker and 30 for gunship.
    int16_t striker = 0, gunship = 0;

    void SetUp() override {
        SearchAndContacts::SetUp();
        striker = planeType(1, 0, 0, 20);
        gunship = shipType(0, 0, 30);
    }

    AirGroup& strike(int side, int index, UnitRef target, int32_t x, int32_t y) {
        AirGroup& g = group(side, index, 1, striker, x, y);
        // Mission 1 is what the strike check needs. The later test shows that mission 6 forms
        // nothing.
        g.mission = 1;
        g.target = target;
        return g;
    }
};

struct StrikeCase {
    const char* name;
    UnitRef target;
    int16_t targetLevel;
    bool targetActive;
    int16_t baseDamage;
    int32_t distance;
    bool forms;
    // The index left in the attacker's target. A value of -1 means the target was cleared.
    int16_t targetIndexAfter;
};

TEST_F(Attacks, AStrikeMeetsItsTargetWithinItsEngagementRange) {
    const UnitRef enemyFleet{1, kKindFleet, 2}, enemyGroup{1, kKindAirGroup, 3}, enemyBase{1, kKindBase, 4};
    // An undetected target is skipped but kept. A target out of use or destroyed is cleared to -1.
    // A base is attacked whatever its level, and damage 3 still counts as standing. A target on
    // the attacker's own side or past the table is refused but left in place.
    const StrikeCase cases[] = {
        {"known fleet at 20", enemyFleet, 2, true, 0, 20, true, 2},
        {"known fleet at 21", enemyFleet, 2, true, 0, 21, false, 2},
        {"undetected fleet: skipped, kept", enemyFleet, 0, true, 0, 10, false, 2},
        {"fleet out of use: cleared", enemyFleet, 2, false, 0, 10, false, -1},
        {"known air group", enemyGroup, 1, true, 0, 10, true, 3},
        {"undetected air group", enemyGroup, 0, true, 0, 10, false, 3},
        {"air group out of use: cleared", enemyGroup, 1, false, 0, 10, false, -1},
        {"base, seen or not", enemyBase, 0, true, 3, 20, true, 4},
        {"destroyed base: cleared", enemyBase, 0, true, 4, 10, false, -1},
        {"base out of use: cleared", enemyBase, 0, false, 0, 10, false, -1},
        {"own side's fleet: refused, kept", {0, kKindFleet, 2}, 2, true, 0, 10, false, 2},
        {"fleet beyond the table: refused", {1, kKindFleet, 20}, 2, true, 0, 10, false, 20},
    };
    for (const StrikeCase& c : cases) {
        SCOPED_TRACE(c.name);
        units = testing_support::UnitTables{};
        SetUp();
        events.clearQueues();
        eventMessages = {trigger(4, 0, 6)};
        // This own-side fleet is active and gets the case's level, so refusing the own-side target
        // depends on the side and not on whether it is seen or in use.
        fleet(0, 2, gunship, 1000, 1000);
        AirGroup& attacker = strike(0, 5, c.target, 1000, 1000 + c.distance);
        Fleet& f = fleet(1, 2, gunship, 1000, 1000);
        f.informationLevel = c.targetLevel;
        AirGroup& g = group(1, 3, 1, striker, 1000, 1000);
        g.informationLevel = c.targetLevel;
        Base& b = base(1, 4, 1000, 1000, 0, 0);
        b.damage = c.baseDamage;
        // All three candidates share the case's active flag, and only the one the strike names is
        // looked at.
        f.active = g.active = b.active = c.targetActive ? 1 : 0;
        fleets[0][2].active = 1;
        fleets[0][2].informationLevel = c.targetLevel;

        ContactList contacts;
        EXPECT_EQ(collectContacts(context, contacts), c.forms);
        const std::string expected = "0/1/5-1/" + std::to_string(c.target.kind) + "/" + std::to_string(c.target.index);
        EXPECT_EQ(describe(contacts), c.forms ? expected : "");
        EXPECT_EQ(attacker.target.index, c.targetIndexAfter);
        EXPECT_EQ(events.battleAnnouncementQueue.size(), c.forms ? 1u : 0u);
        EXPECT_EQ(queuedTriggers(), c.forms ? std::vector<int>{4} : std::vector<int>{});
    }
}

TEST_F(Attacks, AStrikeNeedsItsMissionStatusAndCooldown) {
    Fleet& target = fleet(1, 0, gunship, 1000, 1000);
    target.informationLevel = 1;
    // A positive cooldown on the attacker blocks the contact, as do status 7 and mission 6.
    target.engageCooldown = 30;  // the opponent's cooldown does not matter
    AirGroup& group = strike(0, 0, {1, kKindFleet, 0}, 1000, 1000);
    ContactList contacts;
    EXPECT_TRUE(collectContacts(context, contacts));
    group.engageCooldown = 5;
    EXPECT_FALSE(collectContacts(context, contacts));
    group.engageCooldown = 0;
    group.status = 7;
    EXPECT_FALSE(collectContacts(context, contacts));
    group.status = 6;
    group.mission = 6;
    EXPECT_FALSE(collectContacts(context, contacts));
}

TEST_F(Attacks, FleetsAttackUnseenTargetsAndTwoFleetsAttackingEachOtherGiveTwoRecords) {
    // Fleet orders form contacts even though neither fleet has been sighted. Each attacking fleet
    // gives its own record, and both records print side 0's fleet first.
    eventMessages = {trigger(3, 0, 1), trigger(3, 1, 22)};
    Fleet& ours = fleet(0, 0, gunship, 1000, 1000);
    ours.order = 1;
    ours.target = {1, kKindFleet, 1};
    Fleet& theirs = fleet(1, 1, gunship, 1000, 1030);  // exactly at the engagement range
    theirs.order = 1;
    theirs.target = {0, kKindFleet, 0};
    // A strike needs a known target. Side 0's fleet is at level 0, so this strike forms nothing.
    strike(1, 9, {0, kKindFleet, 0}, 1000, 1000);  // a side-1 strike on an unseen fleet forms nothing
    ContactList contacts;
    EXPECT_TRUE(collectContacts(context, contacts));
    EXPECT_EQ(describe(contacts), "0/0/0-1/0/1 0/0/0-1/0/1");
    ASSERT_EQ(events.battleAnnouncementQueue.size(), 2u);
    // The announcements follow the attackers: side 0's fleet 0, then side 1's fleet 1.
    EXPECT_EQ(events.battleAnnouncementQueue[0].triggerA, 0);
    EXPECT_EQ(events.battleAnnouncementQueue[1].triggerA, 1);
    EXPECT_EQ(queuedTriggers(), (std::vector<int>{3, 3}));

    // At 31 the fleets are past range 30, so neither attack forms.
    theirs.position.y = 1031;
    collectContacts(context, contacts);
    EXPECT_EQ(describe(contacts), "");
}

TEST_F(Attacks, DistancesAreTruncatedBeforeTheEngagementRange) {
    Fleet& ours = fleet(0, 0, gunship, 1000, 1000);
    ours.order = 1;
    ours.target = {1, kKindFleet, 1};
    // Offsets of 11 and 28 give 30.08, which truncates to 30 and is in range. The group's offsets
    // of 7 and 19 give 20.25, which truncates to 20.
    Fleet& theirs = fleet(1, 1, gunship, 1011, 1028);  // 30.08 from ours, range 30
    theirs.informationLevel = 1;
    AirGroup& group = strike(0, 2, {1, kKindFleet, 1}, 1011 + 7, 1028 + 19);  // 20.25, range 20
    ContactList contacts;
    collectContacts(context, contacts);
    // The strike group's record comes before the fleet's, since side 0's groups are scanned before
    // its fleets.
    EXPECT_EQ(describe(contacts), "0/1/2-1/0/1 0/0/0-1/0/1");

    theirs.position = {1000, 1031, 0};
    group.position = {1000, 1031 + 21, 0};
    collectContacts(context, contacts);
    EXPECT_EQ(describe(contacts), "");
}

struct FleetCase {
    const char* name;
    int16_t order;
    UnitRef target;
    bool targetActive;
    int16_t baseDamage;
    bool forms;
    int16_t targetIndexAfter;
    // Zero or less counts as cooled down, as the -5 case shows.
    int16_t cooldown = 0;  // the attacker's
};

TEST_F(Attacks, AFleetAttackNeedsTheKindItsOrderNames) {
    // Order 1 attacks only fleets, and order 2 attacks only bases. A base with damage 2 is still
    // attacked, while damage 4 clears the target. A target index of -1 forms nothing and stays -1.
    const FleetCase cases[] = {
        {"order 1 on a fleet", 1, {1, kKindFleet, 0}, true, 0, true, 0},
        {"order 1 on a base: skipped", 1, {1, kKindBase, 0}, true, 0, false, 0},
        {"order 2 on a base", 2, {1, kKindBase, 0}, true, 2, true, 0},
        {"order 2 on a fleet: skipped", 2, {1, kKindFleet, 0}, true, 0, false, 0},
        {"order 0 never attacks", 0, {1, kKindFleet, 0}, true, 0, false, 0},
        {"fleet out of use: cleared", 1, {1, kKindFleet, 0}, false, 0, false, -1},
        {"destroyed base: cleared", 2, {1, kKindBase, 0}, true, 4, false, -1},
        {"base out of use: cleared", 2, {1, kKindBase, 0}, false, 0, false, -1},
        {"a base of its own side: refused", 2, {0, kKindBase, 0}, true, 0, false, 0},
        {"cooling down", 1, {1, kKindFleet, 0}, true, 0, false, 0, 5},
        {"cooled down", 1, {1, kKindFleet, 0}, true, 0, true, 0, -5},
        {"no target", 1, {1, kKindFleet, -1}, true, 0, false, -1},
    };
    for (const FleetCase& c : cases) {
        SCOPED_TRACE(c.name);
        units = testing_support::UnitTables{};
        SetUp();
        Fleet& attacker = fleet(0, 3, gunship, 1000, 1000);
        attacker.order = c.order;
        attacker.target = c.target;
        attacker.engageCooldown = c.cooldown;
        Fleet& f = fleet(1, 0, gunship, 1000, 1010);
        Base& b = base(1, 0, 1000, 1010, 0, 0);
        b.damage = c.baseDamage;
        // An own-side base stands at the same spot, so the own-side case has an active, undamaged
        // base in range and is refused only for its side.
        base(0, 0, 1000, 1010, 0, 0);
        f.active = b.active = c.targetActive ? 1 : 0;
        ContactList contacts;
        EXPECT_EQ(collectContacts(context, contacts), c.forms);
        EXPECT_EQ(describe(contacts), c.forms ? "0/0/3-1/" + std::to_string(c.target.kind) + "/0" : "");
        EXPECT_EQ(attacker.target.index, c.targetIndexAfter);
    }
}

TEST_F(Attacks, PatrolsComeFirstThenEachSidesStrikesAndFleets) {
    // Side 1's patrol catches side 0's strike before any attack is looked at; then side 0's
    // groups, side 0's fleets and side 1's groups.
    Fleet& ours = fleet(0, 0, gunship, 1000, 1000);
    ours.order = 1;
    ours.target = {1, kKindFleet, 0};
    Fleet& theirs = fleet(1, 0, gunship, 1000, 1000);
    theirs.informationLevel = 1;
    // The strike must be known (level 1) for side 1's patrol to catch it.
    strike(0, 1, {1, kKindFleet, 0}, 1000, 1000).informationLevel = 1;
    // A side-1 strike on a known side-0 group still prints side 0's unit first. Strike group 1
    // shows up in three records, so a unit may appear in more than one contact.
    strike(1, 2, {0, kKindAirGroup, 1}, 1000, 1000);
    AirGroup& patrol = group(1, 3, 0, planeType(0, 0, 0, 50), 1000, 1000);
    patrol.mission = 2;
    patrol.target = {1, kKindFleet, 0};
    ContactList contacts;
    collectContacts(context, contacts);
    EXPECT_EQ(describe(contacts), "0/1/1-1/1/3 0/1/1-1/0/0 0/0/0-1/0/0 0/1/1-1/1/2");
}

}  // namespace
