/*
 * Exercises the computer side's commander: steering idle fleets toward their assist-plan waypoints
 * around land, and launching searches, strikes and patrols from fleets and bases. The fixture
 * builds unit tables, a land mask and a daytime clock, then each test places side 1 fleets, bases
 * and air groups in the shared game-state tables and calls one commander function directly, or
 * `runComputerCommander` for a whole step. A group counts as launched when its status reads 6, and
 * its fuel, mission, target and route show which aircraft type and which target the launch used.
 * Tests that seed the random generator count the draws taken, so they prove which steps consume
 * random numbers. Table-driven tests rebuild the fixture for each case by reassigning `units` and
 * calling `SetUp` again.
 */
#include "campaign/computer_commander.h"

#include <gtest/gtest.h>

#include <vector>

#include "campaign/land_mask.h"
#include "state/game_state.h"
#include "state/map_geometry.h"
#include "support/random_draws.h"
#include "support/unit_tables.h"

namespace {

using testing_support::drawsSince;
using testing_support::peekDraws;
using testing_support::seedRandom;
using testing_support::UnitTables;

// Narrows an int to the int16_t that the unit and route fields hold; every value the tests pass
// fits in that range.
int16_t i16(int value) { return static_cast<int16_t>(value); }

// A 2 by 2 block map of open sea, the clock at 10:00 in a day of 5:00 to 19:00, and aircraft
// types whose ranges differ so that each launch shows which one it read.
class ComputerCommanderTest : public testing::Test {
protected:
    // Owns the ship, aircraft, fleet, base, squadron and group records the tests place; its
    // `master()` tables go into the context below.
    UnitTables units;
    LandMask mask;
    // Each commander call reads its tables and land mask through this context; `land` points at
    // the fixture's mask, so a test can set it to null to run without land.
    GameStepContext context{.master = units.master(), .land = &mask, .playTimeOfDayMusic = {}};
    // Ship and aircraft type indices as the tables hand them out; the group helper reads them to
    // pick each group's aircraft and carrier.
    int carrier = 0;
    int fighter = 0, longStrike = 0, shortStrike = 0, scout = 0;

    void SetUp() override {
        // Dawn at 5 and dusk at 19 make hours 5 to 18 the launch window, as the day-hours test
        // traces; the clock's 10:00 falls inside it.
        mask.reset(2, 4);
        scenarioRecord.dawnHour = 5;
        scenarioRecord.duskHour = 19;
        gameTime = {1942, 6, 4, 10, 0, 0};
        carrier = units.addShipType(0);
        // The ranges 240, 700, 650 and 800 turn up as the fuel of a launched group or squadron, so
        // a fuel of 700 means the long-range strike type was read; the attack ranges 300 and 200
        // decide which strike groups reach a target.
        fighter = aircraftType(kAircraftFighter, 240, 0, 300);
        longStrike = aircraftType(1, 700, 300, 200);
        shortStrike = aircraftType(2, 650, 200, 180);
        scout = aircraftType(kAircraftReconnaissance, 800, 0, 250);
    }

    // Adds an aircraft type and sets its range, attack range and both speed entries to the same
    // value, returning the new type index.
    int aircraftType(int16_t category, int16_t range, int16_t attackRange, int16_t speed) {
        const int type = units.addAircraftType(category);
        AircraftSpec& plane = units.aircraft[static_cast<size_t>(type)];
        plane.range = range;
        plane.attackRange = attackRange;
        plane.speed[0] = plane.speed[1] = speed;
        return type;
    }

    // An idle computer fleet with one carrier, on waypoint 0 of route 0 of plan 0.
    Fleet& computerFleet(int index, int32_t x, int32_t y) {
        // An order of -1 marks the fleet idle and a target index of -1 means no target; with a
        // route length of 1 the fleet has no leg yet, which is what steering looks for.
        Fleet& fleet = units.placeFleet(1, index, {i16(carrier)});
        fleet.position = {x, y, 4};
        fleet.order = -1;
        fleet.target = {0, 0, -1};
        fleet.routeLength = 1;
        return fleet;
    }
    Base& computerBase(int index, int32_t x, int32_t y, int16_t searchSector = -1) {
        // A search sector of -1 keeps the base from searching; only sectors 0 to 15 launch a base
        // search.
        Base& base = units.placeBase(1, index, x, y);
        base.searchSector = searchSector;
        return base;
    }
    // Group g flies squadron g + 1 of the type; role as the group's aircraft make it.
    AirGroup& group(int g, int16_t homeKind, int homeIndex, int type) {
        // Six aircraft with fuel 1 per squadron, so a launch that refuels is seen as fuel jumping
        // to the type's range; a fleet-based squadron also records the carrier type.
        AirSquadron& squadron = units.placeSquadron(1, g + 1, i16(type), 6, homeKind == kKindFleet ? i16(carrier) : 0);
        squadron.fuel = 1;
        // The home index goes in one higher than the fleet or base index the helper is given.
        AirGroup& record = units.placeGroup(1, g, homeKind, i16(homeIndex + 1), {i16(g + 1)});
        const int16_t category = units.aircraft[static_cast<size_t>(type)].category;
        // Fighters get role 0, reconnaissance role 3, and every other category role 1; mission -1
        // leaves the group with no mission before the commander acts.
        record.role = category == kAircraftFighter ? 0 : category == kAircraftReconnaissance ? 3 : 1;
        record.mission = -1;
        record.fuel = 1;
        return record;
    }
    // Returns a reference into the global assist plans, so tests write waypoints in place as {x,
    // y, radius, sector}.
    AssistWaypoint& waypoint(int plan, int route, int index) { return assistInfo.plans[plan].routes[route][index]; }

    // Status 6 is the airborne state the commander sets on each launch.
    bool launched(int g) const { return airGroups[1][g].status == 6; }
};

// Checks a two-node route running from `from` to `to`, the shape every new leg and launch route
// takes in these tests.
void expectLeg(const RouteNode* route, int16_t length, MapPoint from, MapPoint to) {
    EXPECT_EQ(length, 2);
    EXPECT_EQ(route[0].point.x, from.x);
    EXPECT_EQ(route[0].point.y, from.y);
    EXPECT_EQ(route[1].point.x, to.x);
    EXPECT_EQ(route[1].point.y, to.y);
}

// ---- Steering

TEST_F(ComputerCommanderTest, AnIdleFleetSetsOffForARandomPointWithinItsWaypointsRadius) {
    Fleet& fleet = computerFleet(3, 500, 500);
    // Plan 2, route 1, waypoint 4 is the waypoint this fleet aims at; the second fleet keeps plan
    // 0 and route 0.
    fleet.assistPlanIndex = 2, fleet.assistRouteIndex = 1, fleet.assistWaypointIndex = 4;
    waypoint(2, 1, 4) = {800, 600, 50, -1};
    Fleet& waiting = computerFleet(5, 900, 900);
    waiting.order = 3;  // only a fleet told to wait with -1 is set moving
    waiting.assistWaypointIndex = 4;
    waypoint(0, 0, 4) = {900, 900, 30, -1};

    // From state 12345 the draws are 7584 and 19164: 34 pixels from the waypoint (the first
    // draw) at bearing 84 (the second), that is 33 east and 3 north, truncated.
    const uint32_t start = seedRandom(12345);
    steerComputerFleets(context, 1);

    // Each steered fleet takes one draw for the distance and one for the bearing, so two steered
    // fleets give four.
    EXPECT_EQ(drawsSince(start), 4) << "two draws per fleet";
    expectLeg(fleet.route, fleet.routeLength, {500, 500}, {833, 597});
    EXPECT_EQ(fleet.order, 0);
    // Once the leg reaches the waypoint's circle the fleet moves on to the next waypoint and its
    // order becomes 0.
    EXPECT_EQ(fleet.assistWaypointIndex, 5);
    EXPECT_EQ(waiting.order, 3);
    EXPECT_EQ(waiting.routeLength, 2);
    EXPECT_EQ(waiting.assistWaypointIndex, 5);
}

TEST_F(ComputerCommanderTest, FleetsWithOrdersOrWithoutAPlanAreNotSteered) {
    struct Case {
        const char* what;
        int16_t routeLength, targetIndex, plan, route, next, radius;
        uint8_t active;
    } cases[] = {
        {"under way", 2, -1, 0, 0, 0, 40, 1},
        {"attacking", 1, 0, 0, 0, 0, 40, 1},
        {"plan finished", 1, -1, 0, 0, 6, 40, 1},
        {"radius 0 waits for good", 1, -1, 0, 0, 0, 0, 1},
        {"negative radius", 1, -1, 0, 0, 0, -5, 1},
        {"plan 3", 1, -1, 3, 0, 0, 40, 1},
        {"plan -1", 1, -1, -1, 0, 0, 40, 1},
        {"route 3", 1, -1, 0, 3, 0, 40, 1},
        {"route -1", 1, -1, 0, -1, 0, 40, 1},
        {"waypoint -1", 1, -1, 0, 0, -1, 40, 1},
        {"not in use", 1, -1, 0, 0, 0, 40, 0},
    };
    // Each case leaves every other field as an idle fleet would have it, so the one listed field
    // alone keeps the fleet from being steered.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fleet& fleet = computerFleet(0, 500, 500);
        fleet.active = c.active;
        fleet.routeLength = c.routeLength;
        fleet.target.index = c.targetIndex;
        fleet.assistPlanIndex = c.plan, fleet.assistRouteIndex = c.route, fleet.assistWaypointIndex = c.next;
        // All waypoints of every plan and route get the case's radius, so only the fleet's own
        // indices and fields decide whether it moves.
        for (AssistPlan& plan : assistInfo.plans)
            for (auto& route : plan.routes)
                for (AssistWaypoint& w : route) w = {800, 600, c.radius, -1};
        // Three steps with no draw prove the fleet is skipped each time and not just delayed.
        for (int step = 0; step < 3; ++step) {
            const uint32_t start = seedRandom(99);
            steerComputerFleets(context, 1);
            EXPECT_EQ(drawsSince(start), 0);
        }
        EXPECT_EQ(fleet.routeLength, c.routeLength);
        EXPECT_EQ(fleet.assistWaypointIndex, c.next);
        EXPECT_EQ(fleet.order, -1);
    }
}

// Land from (x0, y0) to (x1, y1), both corners included.
void fillLand(LandMask& mask, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // Both loops run to their end values inclusive, so the corners are land too.
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) mask.setLand(x, y);
}

TEST_F(ComputerCommanderTest, LandInTheWayStopsTheLegShortOfTheCoastOrTurnsItAlongTheCoast) {
    struct Case {
        const char* what;
        int32_t fleetY, waypointY;
        int32_t wall[4];  // x0, y0, x1, y1; none when x1 < x0
        bool ring;
        MapPoint expected;
    } cases[] = {
        // Due north: the first land is k pixels up.
        {"coast 140 px off: stop 21 px short", 500, 300, {400, 340, 600, 360}, false, {500, 381}},
        {"coast 22 px off: stop 1 px out", 500, 300, {400, 458, 600, 478}, false, {500, 499}},
        // Bearings 10, 30 and 60 are on land; 100 is the first clear leg (not 40 or 80).
        {"coast 10 px off: turn", 500, 300, {400, 470, 600, 490}, false, {529, 505}},
        // Bearings 10 and 30 on land; the leg to 60 stops short of the wall.
        {"coast 21 px off: turn", 500, 300, {400, 459, 600, 479}, false, {525, 485}},
        // Every leg runs into the ring: the last bearing tried, 0 + 10 + 20 + ... + 360 = 180.
        {"walled in: the last leg tried", 500, 300, {0, 0, -1, 0}, true, {500, 530}},
        // Below the map's last row is land: stop 21 px short of the map's edge at 2048.
        {"off the map", 2000, 2100, {0, 0, -1, 0}, false, {500, 2027}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mask.reset(2, 4);
        // A wall whose x1 is below its x0 puts no land down, which the ring and off-the-map cases
        // use.
        if (c.wall[2] >= c.wall[0]) fillLand(mask, c.wall[0], c.wall[1], c.wall[2], c.wall[3]);
        if (c.ring) {
            // Four 3-pixel strips make a closed box from 490 to 510 around the fleet at (500,
            // 500), so no bearing gets out.
            fillLand(mask, 490, 490, 510, 492);
            fillLand(mask, 490, 508, 510, 510);
            fillLand(mask, 490, 490, 492, 510);
            fillLand(mask, 508, 490, 510, 510);
        }
        Fleet& fleet = computerFleet(0, 500, c.fleetY);
        fleet.assistWaypointIndex = 2;
        waypoint(0, 0, 2) = {500, c.waypointY, 1, -1};  // radius 1: the destination is the waypoint
        // Two draws are taken even with radius 1, where the random offset makes no difference to
        // the destination.
        const uint32_t start = seedRandom(7);
        steerComputerFleets(context, 1);
        EXPECT_EQ(drawsSince(start), 2);
        expectLeg(fleet.route, fleet.routeLength, {500, c.fleetY}, c.expected);
        EXPECT_EQ(fleet.order, 0);
        // A leg cut short by land does not reach the waypoint, so the index stays and the next
        // step tries the same waypoint again.
        EXPECT_EQ(fleet.assistWaypointIndex, 2) << "the same waypoint is aimed at again";
    }
}

TEST_F(ComputerCommanderTest, WithoutALandMaskEveryPointIsSea) {
    // With no mask the leg runs to y 2100, past the 2048 edge that stopped the masked off-the-map
    // case at 2027, and the fleet moves on to waypoint 1.
    context.land = nullptr;
    Fleet& fleet = computerFleet(0, 500, 2000);
    waypoint(0, 0, 0) = {500, 2100, 1, -1};
    steerComputerFleets(context, 1);
    expectLeg(fleet.route, fleet.routeLength, {500, 2000}, {500, 2100});
    EXPECT_EQ(fleet.assistWaypointIndex, 1);
}

// ---- Day hours

TEST_F(ComputerCommanderTest, AircraftTakeOffOnlyFromDawnToBeforeDuskWhileFleetsSteerAtAnyHour) {
    struct Case {
        int16_t hour;
        bool day;
    } cases[] = {{4, false}, {5, true}, {18, true}, {19, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        units = UnitTables();
        SetUp();
        gameTime.hour = c.hour;
        Fleet& fleet = computerFleet(0, 1000, 1000);
        fleet.assistWaypointIndex = 1;
        // A radius-100 waypoint at the fleet's own position, sector 4, gives the fleet a sector to
        // search; steering aims it at waypoint 1.
        waypoint(0, 0, 0) = {1000, 1000, 100, 4};
        waypoint(0, 0, 1) = {1200, 1000, 100, 4};
        group(1, kKindFleet, 0, scout);
        group(2, kKindFleet, 0, longStrike);
        group(3, kKindFleet, 0, fighter);
        computerBase(0, 1000, 1300, 8);
        group(4, kKindBase, 0, scout);
        group(5, kKindBase, 0, longStrike);
        group(6, kKindBase, 0, fighter);
        // A known enemy fleet at (1100, 1100), within the 300 px attack range of both the fleet
        // and the base, so strikes have a target by day.
        units.placeFleet(0, 0, {}).position = {1100, 1100, 0};
        fleets[0][0].informationLevel = 3;

        const uint32_t start = seedRandom(5);
        runComputerCommander(context);
        // Searches, strikes and patrols take no draws, so the count stays at the two steering
        // draws whatever the hour.
        EXPECT_EQ(drawsSince(start), 2) << "only the steering draws";
        EXPECT_EQ(fleet.routeLength, 2);
        for (int g = 1; g <= 6; ++g) EXPECT_EQ(launched(g), c.day) << g;
    }
}

// ---- Searches

TEST_F(ComputerCommanderTest, ASearchGroupOutOrNotReadyHoldsBackEveryLaterFleetsSearches) {
    struct Case {
        const char* what;
        uint8_t firstActive;
        int16_t secondStatus;
        bool launches;
    } cases[] = {
        {"both ready", 1, 0, true},
        {"one airborne", 1, 6, false},
        {"one in maintenance", 1, 1, false},
        {"no search group on the first fleet", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        units = UnitTables();
        SetUp();
        // The fleets sit far from waypoint 0 at (100, 100) yet still search its sector 4.
        waypoint(0, 0, 0) = {100, 100, 10, 4};  // the fleets are in no square: the fallback, waypoint 0
        computerFleet(0, 1000, 1000).assistWaypointIndex = 1;
        computerFleet(1, 1500, 1000).assistWaypointIndex = 1;
        // Fleet 0's two search groups share one active flag, so the last case takes away fleet 0's
        // search groups altogether.
        group(1, kKindFleet, 0, scout).active = c.firstActive;
        AirGroup& second = group(2, kKindFleet, 0, scout);
        second.active = c.firstActive;
        second.status = c.secondStatus;
        group(3, kKindFleet, 1, scout);
        launchFleetSearches(context, 1);
        // Fleet 0's first group launches only when its second group is also ready and both are in
        // use.
        EXPECT_EQ(launched(1), c.launches && c.firstActive);
        EXPECT_EQ(launched(3), c.launches) << "the later fleet";
    }
}

TEST_F(ComputerCommanderTest, ABaseSearchGroupOutHoldsBackLaterBases) {
    computerBase(0, 1000, 1300, 8);
    computerBase(1, 1500, 1300, 8);
    // Group 1 already airborne at base 0 keeps base 0's other search group and base 1's search
    // group at home.
    group(1, kKindBase, 0, scout).status = 6;
    group(2, kKindBase, 0, scout);
    group(3, kKindBase, 1, scout);
    launchBaseSearches(context, 1);
    EXPECT_FALSE(launched(2));
    EXPECT_FALSE(launched(3));

    // With group 1 back at status 0, all three launch in the next call, the two at base 0 fanning
    // out over two sectors.
    airGroups[1][1].status = 0;
    launchBaseSearches(context, 1);
    EXPECT_TRUE(launched(1) && launched(2) && launched(3));
}

// The sector a launched search flies: its first 200-pixel leg lies on the sector's start
// bearing (258, 281, 303, ... 236 degrees, truncated), each offset truncated toward zero.
void expectSector(const AirGroup& group, MapPoint home, int sector) {
    static constexpr MapPoint kFirstLeg[kCompassSectors] = {
        {-195, 41},  {-196, -38}, {-167, -108}, {-111, -165}, {-41, -195}, {38, -196}, {108, -167}, {165, -111},
        {195, -41},  {196, 38},   {167, 108},   {111, 165},   {41, 195},   {-38, 196}, {-108, 167}, {-165, 111},
    };
    // The leg is offset from the home position, not from the waypoint, as the 1010, 990 waypoint
    // below shows.
    EXPECT_EQ(group.route[1].point.x, home.x + kFirstLeg[sector].x) << "sector " << sector;
    EXPECT_EQ(group.route[1].point.y, home.y + kFirstLeg[sector].y) << "sector " << sector;
}

TEST_F(ComputerCommanderTest, SearchesFanOutAboutTheWaypointsSectorModulo16) {
    struct Case {
        int16_t sector;
        std::vector<int> expected;
    } cases[] = {{4, {4, 3, 5}}, {0, {0, 15, 1}}, {15, {15, 14, 0, 13}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sector);
        units = UnitTables();
        SetUp();
        computerFleet(2, 1000, 1000);
        // The fleet at (1000, 1000) is about 14 px from this radius-50 waypoint, inside its
        // circle, so this waypoint's sector is the one searched.
        waypoint(0, 0, 0) = {1010, 990, 50, c.sector};
        for (size_t k = 0; k < c.expected.size(); ++k) group(10 + static_cast<int>(k), kKindFleet, 2, scout);
        launchFleetSearches(context, 1);
        for (size_t k = 0; k < c.expected.size(); ++k) {
            const AirGroup& g = airGroups[1][10 + k];
            EXPECT_EQ(g.status, 6);
            EXPECT_EQ(g.mission, 3);
            EXPECT_EQ(g.routeLength, 4);
            expectSector(g, {1000, 1000}, c.expected[k]);
            EXPECT_EQ(g.position.x, 1000);
            EXPECT_EQ(g.position.y, 1000);
            // The fixed-point position is the pixel position times 100: 1000 becomes 100000.
            EXPECT_EQ(g.fixedX, 100000);
            EXPECT_EQ(g.fixedY, 100000);
            // Group and squadron both get the scout's 800 range as fuel; group 10 + k flies
            // squadron 11 + k.
            EXPECT_EQ(g.fuel, 800);
            EXPECT_EQ(airSquadrons[1][11 + k].fuel, 800);
            EXPECT_EQ(g.target.kind, kKindFleet);
            EXPECT_EQ(g.target.index, 2);
        }
    }
}

TEST_F(ComputerCommanderTest, AtMost16SearchesLeaveOneHome) {
    computerBase(4, 1000, 1300, 2);
    // Seventeen search groups at a base with sector 2; the seventeenth finds every one of the 16
    // sectors taken and stays home.
    for (int g = 0; g < 17; ++g) group(20 + g, kKindBase, 4, scout);
    launchBaseSearches(context, 1);
    for (int g = 0; g < 16; ++g) EXPECT_TRUE(launched(20 + g)) << g;
    EXPECT_FALSE(launched(36));
    expectSector(airGroups[1][35], {1000, 1300}, 10);  // k = 15: 2 - 8, mod 16
}

TEST_F(ComputerCommanderTest, TheFleetSearchesTheSectorOfTheWaypointWhoseCircleItIsIn) {
    struct Case {
        const char* what;
        int32_t x, y;
        int16_t next;
        int sector;  // -1: no search
    } cases[] = {
        {"in the circle", 1000, 1000, 3, 1},
        {"on the circle", 1100, 1000, 3, 1},
        {"in the square's corner, outside the circle: the one left last", 1090, 1090, 3, 9},
        {"a radius-0 waypoint is passed over", 700, 700, 3, 9},
        {"before the first waypoint", 700, 700, 0, 5},
        {"plan finished, the last waypoint has no sector", 700, 700, 6, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        units = UnitTables();
        SetUp();
        waypoint(0, 1, 0) = {700, 700, 0, 5};
        waypoint(0, 1, 1) = {1000, 1000, 100, 1};
        waypoint(0, 1, 2) = {1500, 1000, 100, 9};
        waypoint(0, 1, 5) = {0, 0, 0, -1};
        Fleet& fleet = computerFleet(0, c.x, c.y);
        fleet.assistRouteIndex = 1;
        fleet.assistWaypointIndex = c.next;
        group(1, kKindFleet, 0, scout);
        // A later fleet searches whatever the first one's waypoint holds.
        Fleet& later = computerFleet(1, 1500, 1000);
        later.assistRouteIndex = 1;
        later.assistWaypointIndex = 3;
        group(2, kKindFleet, 1, scout);
        launchFleetSearches(context, 1);
        // Only a sector of 0 or more launches fleet 0's scout; the later fleet launches in every
        // case and searches sector 9.
        EXPECT_EQ(launched(1), c.sector >= 0);
        if (c.sector >= 0) expectSector(airGroups[1][1], {c.x, c.y}, c.sector);
        EXPECT_TRUE(launched(2));
        expectSector(airGroups[1][2], {1500, 1000}, 9);
    }
}

// ---- Strikes

TEST_F(ComputerCommanderTest, StrikesGoForThePlansTargetWhileKnownElseTheFirstKnownEnemyFleet) {
    struct Case {
        const char* what;
        UnitRef planned;
        int16_t level0, level2, groupLevel, baseDamage;
        UnitRef target;  // index -1: nothing launches
        MapPoint point;
        bool longFleet, shortFleet, fromBase;
    } cases[] = {
        {"planned fleet known", {0, 0, 0}, 2, 1, 0, 0, {0, 0, 0}, {1250, 1000}, true, false, true},
        {"planned fleet unknown", {0, 0, 0}, 0, 1, 0, 0, {0, 0, 2}, {1000, 1200}, true, true, true},
        {"no enemy fleet known", {0, 0, 0}, 0, 0, 0, 0, {0, 0, -1}, {}, false, false, false},
        // 300 px from the fleet: the range is enough; 316 px from the base.
        {"a base, known or not", {0, 2, 0}, 0, 0, 0, 0, {0, 2, 0}, {1300, 1000}, true, false, false},
        {"an air group known", {0, 1, 5}, 0, 1, 2, 0, {0, 1, 5}, {1100, 1000}, true, true, true},
        {"an air group unknown", {0, 1, 5}, 0, 1, 0, 0, {0, 0, 2}, {1000, 1200}, true, true, true},
        {"no planned target", {0, 0, -1}, 0, 1, 0, 0, {0, 0, 2}, {1000, 1200}, true, true, true},
        {"a destroyed base sends none", {0, 0, 0}, 0, 1, 0, 4, {0, 0, 2}, {1000, 1200}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        units = UnitTables();
        SetUp();
        // The plan's strike target is a global {side, kind, index} record that every strike launch
        // reads.
        assistInfo.strikeTarget = c.planned;
        units.placeFleet(0, 0, {}).position = {1250, 1000, 0};
        fleets[0][0].informationLevel = c.level0;
        units.placeFleet(0, 1, {}).informationLevel = 5;
        fleets[0][1].active = 0;  // known but gone: never the fallback
        units.placeFleet(0, 2, {}).position = {1000, 1200, 0};
        fleets[0][2].informationLevel = c.level2;
        units.placeBase(0, 0, 1300, 1000);
        airGroups[0][5].active = 1;
        airGroups[0][5].position = {1100, 1000, 0};
        airGroups[0][5].informationLevel = c.groupLevel;

        // Waypoint index 6 keeps the fleet from searching, so only strike launches act on it.
        computerFleet(0, 1000, 1000).assistWaypointIndex = 6;
        group(1, kKindFleet, 0, longStrike);   // attack range 300
        group(2, kKindFleet, 0, shortStrike);  // attack range 200
        group(3, kKindFleet, 0, fighter);
        computerBase(0, 1000, 1100).damage = c.baseDamage;
        group(4, kKindBase, 0, longStrike);

        // Fleet strikes and base strikes are called one after the other, each against the same
        // enemy tables.
        launchFleetStrikes(context, 1, 0);
        launchBaseStrikes(context, 1, 0);
        EXPECT_EQ(launched(1), c.longFleet);
        EXPECT_EQ(launched(2), c.shortFleet);
        EXPECT_FALSE(launched(3));
        EXPECT_EQ(launched(4), c.fromBase);
        if (launched(1)) {
            const AirGroup& g = airGroups[1][1];
            EXPECT_EQ(g.mission, 1);
            EXPECT_EQ(g.target.side, c.target.side);
            EXPECT_EQ(g.target.kind, c.target.kind);
            EXPECT_EQ(g.target.index, c.target.index);
            expectLeg(g.route, g.routeLength, {1000, 1000}, c.point);
            // The launched long-range group carries the type's 700 range as fuel, and fixedY holds
            // y 1000 times 100.
            EXPECT_EQ(g.fuel, 700);
            EXPECT_EQ(g.fixedY, 100000);
        }
        if (launched(4)) expectLeg(airGroups[1][4].route, airGroups[1][4].routeLength, {1000, 1100}, c.point);
    }
}

TEST_F(ComputerCommanderTest, ABaseSearchesOnlyOnASectorOf0To15) {
    const struct {
        int16_t sector;
        bool launches;
    } cases[] = {{-1, false}, {0, true}, {15, true}, {16, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sector);
        computerBase(0, 1000, 1300, c.sector);
        group(1, kKindBase, 0, scout);
        launchBaseSearches(context, 1);
        EXPECT_EQ(launched(1), c.launches);
    }
}

// ---- Patrols

TEST_F(ComputerCommanderTest, ALaunchFuelsOnlySquadronsWithAircraftOfAType) {
    computerFleet(0, 1000, 1000).assistWaypointIndex = 6;
    AirGroup& fighters = group(1, kKindFleet, 0, fighter);
    // Four extra squadrons, each missing one thing a launch needs except 32, which is a full scout
    // squadron in use.
    units.placeSquadron(1, 30, i16(fighter), 0, i16(carrier)).fuel = 1;    // no aircraft left
    units.placeSquadron(1, 31, 0, 6, i16(carrier)).fuel = 1;               // no aircraft type
    units.placeSquadron(1, 32, i16(scout), 6, i16(carrier)).fuel = 1;
    airSquadrons[1][33] = {};
    airSquadrons[1][33].aircraftType = i16(scout);
    airSquadrons[1][33].count = 6;
    airSquadrons[1][33].fuel = 1;                                           // not in use
    // Slot 0 holds the group's own squadron 2; slots 1 to 4 add the four test squadrons.
    fighters.squadrons[1] = 30;
    fighters.squadrons[2] = 31;
    fighters.squadrons[3] = 32;
    fighters.squadrons[4] = 33;
    launchFleetPatrols(context, 1, 0);
    ASSERT_TRUE(launched(1));
    // Squadron 2 gets the fighter's 240 and squadron 32 the scout's 800, while 30, 31 and 33 keep
    // their fuel of 1.
    EXPECT_EQ(airSquadrons[1][2].fuel, 240);
    EXPECT_EQ(airSquadrons[1][32].fuel, 800);  // each its own type's range
    EXPECT_EQ(airSquadrons[1][30].fuel, 1);
    EXPECT_EQ(airSquadrons[1][31].fuel, 1);
    EXPECT_EQ(airSquadrons[1][33].fuel, 1);
}

TEST_F(ComputerCommanderTest, OnePatrolPerFleetOrBaseAtATime) {
    computerFleet(0, 1000, 1000).assistWaypointIndex = 6;
    computerFleet(1, 1400, 1000).assistWaypointIndex = 6;
    group(1, kKindFleet, 0, fighter);
    group(2, kKindFleet, 0, fighter);
    group(3, kKindFleet, 0, longStrike);
    group(4, kKindFleet, 1, fighter);
    computerBase(0, 1000, 1300);
    computerBase(1, 1400, 1300);
    group(5, kKindBase, 0, fighter);
    group(6, kKindBase, 1, fighter);
    // Already over fleet 1; the same index with the fleet's kind does not cover base 1.
    AirGroup& patrol = group(7, kKindBase, 0, fighter);
    // Mission 2 is the patrol mission; this patrol flies over fleet 1, whose fleet group 4 then
    // stays home, but base 1, with the same index and a different kind, is not covered.
    patrol.status = 6, patrol.mission = 2, patrol.target = {1, kKindFleet, 1};

    // Two rounds show that fleet 0's patrol, once out, keeps group 2 at home in the next step as
    // well.
    for (int step = 0; step < 2; ++step) {
        launchFleetPatrols(context, 1, 0);
        launchBasePatrols(context, 1, 0);
    }
    EXPECT_TRUE(launched(1));
    EXPECT_FALSE(launched(2)) << "one per fleet, also in the next step";
    // Group 3 flies the strike type, so it is never sent on patrol.
    EXPECT_FALSE(launched(3));
    EXPECT_FALSE(launched(4)) << "fleet 1 has its patrol";
    EXPECT_TRUE(launched(5));
    EXPECT_TRUE(launched(6));

    const AirGroup& overFleet = airGroups[1][1];
    EXPECT_EQ(overFleet.mission, 2);
    EXPECT_EQ(overFleet.target.kind, kKindFleet);
    EXPECT_EQ(overFleet.target.index, 0);
    EXPECT_EQ(overFleet.fuel, 240);
    // A patrol route is a leg from the home position to the same point, so the group circles over
    // its home.
    expectLeg(overFleet.route, overFleet.routeLength, {1000, 1000}, {1000, 1000});
    const AirGroup& overBase = airGroups[1][6];
    EXPECT_EQ(overBase.target.kind, kKindBase);
    EXPECT_EQ(overBase.target.index, 1);
    expectLeg(overBase.route, overBase.routeLength, {1400, 1300}, {1400, 1300});
}

TEST_F(ComputerCommanderTest, ABaseThatCannotLaunchSendsNothing) {
    // Base 0 is flagged so it cannot launch and base 1 carries damage 4; at 10:00 neither sends
    // its fighters or its scouts, even with sector 8 set.
    computerBase(0, 1000, 1300, 8).flags = kCannotLaunch;
    group(1, kKindBase, 0, fighter);
    group(2, kKindBase, 0, scout);
    computerBase(1, 1400, 1300, 8).damage = 4;
    group(3, kKindBase, 1, fighter);
    group(4, kKindBase, 1, scout);
    runComputerCommander(context);
    for (int g = 1; g <= 4; ++g) EXPECT_FALSE(launched(g)) << g;
}

}  // namespace
