/*
 * Drives moveAirGroups and ditchUnrecoverable directly on hand-built unit tables, one call per
 * step, checking route aiming, fuel burn, trails, fuel-short returns, crashes, landing,
 * maintenance and ditching. The fixture registers three aircraft types on a UnitTables. Its
 * airborne helper places a group of two squadrons already flying at a point with a given route.
 * Each test then sets status, mission and target and calls moveAirGroups through a GameStepContext
 * built on the same tables and event queue. Results are read back from the global state the calls
 * change: airSquadrons, fleets, airGroupTrails and the report queue. Tests move gameTime.minute
 * themselves when a later time stamp matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "campaign/air_group_movement.h"
#include "campaign/game_step_context.h"
#include "campaign/scenario_events.h"
#include "state/game_state.h"
#include "state/map_geometry.h"
#include "campaign/route_fixture.h"
#include "platform/sjis.h"
#include "support/message_lines.h"
#include "support/unit_tables.h"

namespace {

using testing_support::MessageLines;
using testing_support::messageLines;

// Group and squadron names are stored in CP932 fields, so the Japanese test names are converted
// from UTF-8 and copied in; the report expectations compare them as UTF-8 lines through
// messageLines.
void name(char* field, size_t size, const char* utf8) { plat::copyToField(field, size, plat::utf8ToCp932(utf8)); }

// SetUp puts the global clock here before each test, so trail nodes recorded during a step read
// hour 10, minute 30 unless a test moves the minute.
constexpr GameTime kClock{1942, 6, 4, 10, 30, 0};

class AirGroupMovementTest : public testing::Test {
protected:
    testing_support::UnitTables units;
    // The events and the context both take the tables' master data; the context is given no land,
    // and moveAirGroups queues its reports into this events object.
    ScenarioEvents events{units.master()};
    GameStepContext context{units.master(), &events, nullptr, nullptr, {}};
    int fighter = 0;   // speed 600 (5000 hundredths a step), burns 7 holding, 30 minutes' maintenance
    int attacker = 0;  // speed 720, burns 11, 45 minutes, spent its weapons (armament 0)
    int armed = 0;     // the attacker armed: 25 minutes to arm

    // gameTime is global state shared by all tests, so it is reset here rather than relying on
    // test order.
    void SetUp() override {
        gameTime = kClock;
        fighter = aircraftType(0, 600, 7, 30);
        units.aircraft[fighter].armament = 1;
        attacker = aircraftType(1, 720, 11, 45);
        // unloadMinutes only shows up in the computer re-arm sum below: 45 maintenance + 10 unload
        // + 25 arming = 80.
        units.aircraft[attacker].unloadMinutes = 10;
        // Same category and speed as the attacker but a different id, so a squadron whose
        // previousAircraftType is this one has flown another earlier type. Its own maintenance of
        // 40 never appears in the expected re-arm minutes.
        armed = aircraftType(1, 720, 11, 40);
        units.aircraft[armed].armament = 2;
        units.aircraft[armed].armMinutes = 25;
    }

    // Registers a type through UnitTables with the given category, then fills only speed slot 1,
    // fuel use and maintenance minutes; every other field keeps what addAircraftType gave it.
    int aircraftType(int16_t category, int speed, int fuelUse, int maintenance) {
        const int id = units.addAircraftType(category);
        units.aircraft[id].speed[1] = static_cast<int16_t>(speed);
        units.aircraft[id].fuelUse = static_cast<int16_t>(fuelUse);
        units.aircraft[id].maintenanceMinutes = static_cast<int16_t>(maintenance);
        return id;
    }

    // An airborne group of a fighter squadron (number 2 index + 1) and an attack squadron
    // (2 index + 2), at `at` with route nodes 1.. given, fuel 2000 everywhere, on a move mission.
    AirGroup& airborne(int side, int index, int16_t homeKind, int16_t homeNumber, MapPoint at,
                       std::initializer_list<MapPoint> nodes, int16_t carrierA = 0, int16_t carrierB = 0) {
        // Squadron numbers derive from the group index, so groups placed at different indexes
        // never share squadrons: index 0 takes 1 and 2, index 3 takes 7 and 8.
        const int16_t a = static_cast<int16_t>(2 * index + 1);
        const int16_t b = static_cast<int16_t>(2 * index + 2);
        // Six fighters and nine attackers: the crash and ditch tests read these counts back to
        // tell which squadron was lost. carrierA and carrierB name the ship type each squadron
        // flies from, 0 for none.
        units.placeSquadron(side, a, static_cast<int16_t>(fighter), 6, carrierA).fuel = 2000;
        units.placeSquadron(side, b, static_cast<int16_t>(attacker), 9, carrierB).fuel = 2000;
        AirGroup& group = units.placeGroup(side, index, homeKind, homeNumber, {a, b});
        // Status 6 on mission 0 with no target is a plain move in progress; tests overwrite these
        // three to pick the case they check.
        group.status = 6;
        group.mission = 0;
        group.target = {-1, -1, -1};
        group.fuel = 2000;
        // Node 0 is the current place. The 2 is the heading the group starts with, and it shows up
        // as the first trail node's heading in the trail test.
        testing_support::placeOnRoute({group.position, group.route, group.routeLength, group.fixedX, group.fixedY}, at, 2,
                                      nodes);
        return group;
    }
    AirSquadron& squadronA(int side, int index) { return airSquadrons[side][2 * index + 1]; }
    AirSquadron& squadronB(int side, int index) { return airSquadrons[side][2 * index + 2]; }

    // Places fleet `index` of `side` with the given ship types at a map point; the third position
    // coordinate is left 0.
    Fleet& fleetAtPoint(int side, int index, MapPoint at, std::initializer_list<int16_t> ships = {}) {
        Fleet& fleet = units.placeFleet(side, index, ships);
        fleet.position = {at.x, at.y, 0};
        return fleet;
    }
};

// One row per mission, target kind and visibility. Every row starts group 0 on status 8 with node
// 2 at (2000, 0), and node 2 moves only when the target is one the mission follows.
struct AimCase {
    const char* name;
    int16_t mission;
    UnitRef target;
    MapPoint end;    // expected last node (node 2 of a three-node route)
    int16_t status;  // expected
};

TEST_F(AirGroupMovementTest, RouteEndFollowsTheTargetByMission) {
    fleetAtPoint(0, 3, {800, 600});                                      // own fleet 3
    fleetAtPoint(1, 5, {900, 100}).informationLevel = 1;                 // known enemy fleet 5
    fleetAtPoint(1, 6, {900, 300});                                      // unseen enemy fleet 6
    units.placeFleet(1, 7, {}).active = 0;                               // sunk enemy fleet 7
    units.placeGroup(1, 9, 2, 1, {}).position = {700, 500, 0};           // unseen enemy group 9
    AirGroup& seen = units.placeGroup(1, 10, 2, 1, {});                  // known enemy group 10
    seen.position = {650, 450, 0};
    seen.informationLevel = 3;
    units.placeBase(1, 0, 1000, 1000);
    // No row can reach this end within a 50-pixel step from (0, 0), so any change to node 2 comes
    // from aiming, not from arrival.
    const MapPoint unchanged{2000, 0};
    // A known fleet moves the end onto it and lifts status 8 to 6, while a known air group moves
    // the end but leaves status 8. Unseen, sunk, base and index -1 targets leave (2000, 0). The
    // patrol aims (-10, -5) off own fleet 3, giving (790, 595); the join aims +15 in y, giving
    // (800, 615).
    const AimCase cases[] = {
        {"attack a known fleet", 1, {1, kKindFleet, 5}, {900, 100}, 6},
        {"attack an unseen fleet", 1, {1, kKindFleet, 6}, unchanged, 8},
        {"attack a sunk fleet", 1, {1, kKindFleet, 7}, unchanged, 8},
        {"attack a known group keeps the status", 1, {1, kKindAirGroup, 10}, {650, 450}, 8},
        {"attack an unseen group", 1, {1, kKindAirGroup, 9}, unchanged, 8},
        {"attack a base", 1, {1, kKindBase, 0}, unchanged, 8},
        {"patrol over a fleet", 2, {0, kKindFleet, 3}, {790, 595}, 6},
        {"join a fleet", 4, {0, kKindFleet, 3}, {800, 615}, 6},
        {"no target index", 1, {1, kKindFleet, -1}, unchanged, 8},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        // airborne re-places group 0 and its squadrons on each pass, so no row inherits the
        // previous row's route, fuel or status; the fleets and enemy groups placed above are
        // shared by all rows.
        AirGroup& group = airborne(0, 0, 2, 1, {0, 0}, {{1000, 0}, unchanged});
        group.status = 8;
        group.mission = c.mission;
        group.target = c.target;
        moveAirGroups(context);
        EXPECT_EQ(group.routeLength, 3);
        EXPECT_EQ(group.route[2].point.x, c.end.x);
        EXPECT_EQ(group.route[2].point.y, c.end.y);
        EXPECT_EQ(group.status, c.status);
    }
}

TEST_F(AirGroupMovementTest, PatrolOrJoinOfALostFleetAndAShortRouteGoHomeOrGrow) {
    units.placeBase(0, 0, 100, 0);
    // Fleet 3 is inactive, so the patrol has nothing to cover and turns home: status 7, mission 5,
    // and node 1 moved onto the base at x 100.
    units.placeFleet(0, 3, {}).active = 0;
    AirGroup& patrol = airborne(0, 0, 2, 1, {0, 300}, {{500, 300}});
    patrol.mission = 2;
    patrol.target = {0, kKindFleet, 3};
    fleetAtPoint(0, 4, {400, 700});
    // The joiner has only node 0. moveAirGroups appends node 1 at the fleet's join point (400,
    // 715), then flies 50 pixels toward it, and the x of that move truncates to 50.
    AirGroup& joiner = airborne(0, 1, 2, 1, {0, 700}, {});
    joiner.mission = 4;
    joiner.target = {0, kKindFleet, 4};
    moveAirGroups(context);
    EXPECT_EQ(patrol.status, 7);
    EXPECT_EQ(patrol.mission, 5);
    EXPECT_EQ(patrol.route[1].point.x, 100);
    EXPECT_EQ(joiner.routeLength, 2);  // a route of one node gets node 1
    EXPECT_EQ(joiner.route[1].point.x, 400);
    EXPECT_EQ(joiner.route[1].point.y, 715);
    EXPECT_EQ(joiner.position.x, 50);
}

TEST_F(AirGroupMovementTest, PatrolOverAFleetBurnsTheDistanceThenHoldsStationAtTheMaximum) {
    fleetAtPoint(0, 0, {1000, 1000});
    AirGroup& group = airborne(0, 0, 0, 1, {0, 995}, {});
    group.mission = 2;
    group.target = {0, kKindFleet, 0};
    // Station is (990, 995), 990 pixels off, so the first step is a full 50-pixel leg: the group
    // and both squadrons burn the 50 flown, not a per-type use.
    moveAirGroups(context);
    EXPECT_EQ(group.position.x, 50);
    EXPECT_EQ(group.fuel, 1950);  // 5000 hundredths flown: 50
    EXPECT_EQ(squadronA(0, 0).fuel, 1950);
    EXPECT_EQ(squadronB(0, 0).fuel, 1950);

    // Put the group exactly on station, with fixed-point hundredths matching the pixel place and
    // only node 0 left, so the next step holds position.
    group.position = {990, 995, 8};
    group.fixedX = 99000;
    group.fixedY = 99500;
    group.routeLength = 1;
    moveAirGroups(context);
    EXPECT_EQ(group.position.x, 990);
    EXPECT_EQ(group.position.y, 995);
    EXPECT_EQ(group.fuel, 1939);  // on station: the greatest fuel use of its types, 11
    // Plain holding with no mission burns each squadron's own type use. On station over a fleet,
    // the fighter squadron also loses the group's 11, not its own 7.
    EXPECT_EQ(squadronA(0, 0).fuel, 1939);
    EXPECT_EQ(group.status, 6);
    // The start node, the 50-pixel leg and the station step make three nodes; the station step
    // adds a node, where plain holding adds none.
    EXPECT_EQ(airGroupTrails[0][0].size(), 3u);
}

TEST_F(AirGroupMovementTest, FuelBurnAfterAMoveByDistanceAndMission) {
    // A step is 50 pixels; the greatest fuel use of the group's types is 11.
    struct Case {
        const char* name;
        int16_t mission;
        int32_t startFixedX;  // hundredths, the pixel place 0
        int32_t endX;         // the route's end, or for a pursuer its target fleet 14 pixels west of it
        int16_t fuel;         // after the step
    } cases[] = {
        {"29.50 pixels round up", 0, 50, 30, 1970},
        {"29.49 pixels round down", 0, 51, 30, 1971},
        {"a patrol short of a step burns as holding", 2, 0, 30, 1989},
        {"a pursuer short of a step burns as holding", 6, 0, 30, 1989},
        {"a pursuer's full step burns its distance", 6, 0, 500, 1950},
    };
    // Worked: a start of 0.50 pixels with an end at 30 gives 29.50, which rounds to 30 and leaves
    // fuel 1970; a start of 0.51 gives 29.49, rounds to 29 and leaves 1971. A patrol or pursuer
    // that reaches its point within the step burns the holding 11 instead (1989). A pursuer still
    // 500 away flies a full 50 (1950).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        units.placeBase(0, 0, 0, 0);
        AirGroup& group = airborne(0, 0, 2, 1, {0, 0}, {{c.endX, 0}});
        group.fixedX = c.startFixedX;
        group.mission = c.mission;
        group.target = {0, kKindBase, 0};
        if (c.mission == 6) {
            // A pursuer aims 14 pixels past a known fleet in both x and y (see the pursuit test),
            // so a fleet here puts the aim point exactly at (endX, 0).
            fleetAtPoint(1, 0, {c.endX - 14, -14});
            fleets[1][0].informationLevel = 1;
            group.target = {1, kKindFleet, 0};
        }
        moveAirGroups(context);
        EXPECT_EQ(group.fuel, c.fuel);
        EXPECT_EQ(squadronA(0, 0).fuel, c.fuel);
        EXPECT_EQ(squadronB(0, 0).fuel, c.fuel);
    }
}

TEST_F(AirGroupMovementTest, TrailStartsWhereTheGroupWasAndGainsItsNewPlaceEachStep) {
    AirGroup& group = airborne(0, 3, 2, 1, {0, 40}, {{300, 40}});
    units.placeBase(0, 0, 0, 40);
    // The first call records where the group was and then its new place 50 pixels east. The second
    // call, with the clock moved to 10:35, adds the next place. Each node carries its heading and
    // the clock at the moment it is recorded: the start keeps heading 2, and the flown nodes read
    // 8 on this eastward leg.
    moveAirGroups(context);
    gameTime.minute = 35;
    moveAirGroups(context);
    const std::vector<RouteNode>& trail = airGroupTrails[0][3];
    ASSERT_EQ(trail.size(), 3u);
    const struct {
        int32_t x;
        int16_t heading;
        int16_t minute;
    } expected[] = {{0, 2, 30}, {50, 8, 30}, {100, 8, 35}};
    for (size_t k = 0; k < trail.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(trail[k].point.x, expected[k].x);
        EXPECT_EQ(trail[k].point.y, 40);
        EXPECT_EQ(trail[k].point.heading, expected[k].heading);
        EXPECT_EQ(trail[k].arrival.hour, 10);
        EXPECT_EQ(trail[k].arrival.minute, expected[k].minute);
    }
    EXPECT_EQ(group.position.x, 100);
    // Trails are kept per group: group 3 flew, and group 0's trail stays empty.
    EXPECT_TRUE(airGroupTrails[0][0].empty());
}

TEST_F(AirGroupMovementTest, PursuerAimsOffTheTargetsQuarterAndSearchesWhenItLosesSight) {
    units.placeBase(0, 0, 100, 0);
    AirGroup& quarry = units.placeGroup(1, 4, 2, 1, {});
    quarry.position = {500, 500, 0};
    quarry.informationLevel = 1;
    AirGroup& pursuer = airborne(0, 0, 2, 1, {0, 0}, {{400, 0}, {400, 400}});
    pursuer.mission = 6;
    pursuer.target = {1, kKindAirGroup, 4};
    // The route collapses to node 0 plus the aim point, so its length falls from 3 to 2.
    moveAirGroups(context);
    // 20 pixels at bearing 135: 14 east and 14 south, truncated.
    EXPECT_EQ(pursuer.routeLength, 2);
    EXPECT_EQ(pursuer.route[1].point.x, 514);
    EXPECT_EQ(pursuer.route[1].point.y, 514);

    // Once the quarry is unseen the pursuer keeps to its route; node 1 only 10 pixels ahead lets
    // it reach the end, and so search and turn home, in this one step.
    quarry.informationLevel = 0;
    pursuer.route[1].point = {pursuer.position.x + 10, pursuer.position.y, 0};
    moveAirGroups(context);
    EXPECT_EQ(pursuer.mission, 5);  // searched to the route's end, then turned home
    EXPECT_EQ(pursuer.status, 7);
    EXPECT_EQ(pursuer.route[1].point.x, 100);

    // Pursuing an inactive fleet sends the group home at once, even with 300 pixels of route still
    // to fly.
    AirGroup& other = airborne(0, 1, 2, 1, {0, 50}, {{300, 50}});
    other.mission = 6;
    other.target = {1, kKindFleet, 2};
    units.placeFleet(1, 2, {}).active = 0;
    moveAirGroups(context);
    EXPECT_EQ(other.status, 7);
    EXPECT_EQ(other.mission, 5);
}

TEST_F(AirGroupMovementTest, RouteEndByMission) {
    units.placeBase(0, 0, 100, 0);
    struct Case {
        const char* name;
        int16_t mission;
        int16_t targetIndex;
        int16_t status, missionAfter;
    } cases[] = {
        {"move ends without a mission", 0, -1, 8, -1},
        {"attack without a target", 1, -1, 8, 1},
        {"attack with a target waits", 1, 0, 6, 1},
        {"search goes home", 3, -1, 7, 5},
        {"patrol stays", 2, -1, 6, 2},
    };
    // Each row's route end is 40 pixels off, inside one step, so the group always arrives at x 40.
    // A move ends its mission (-1) and waits on 8. An attack with no target index waits on 8 but
    // keeps mission 1, while one with a target holds on 6. A search turns home (7, 5), and a
    // patrol stays on 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AirGroup& group = airborne(0, 0, 2, 1, {0, 0}, {{40, 0}});
        group.mission = c.mission;
        group.target = {1, kKindBase, c.targetIndex};
        moveAirGroups(context);
        EXPECT_EQ(group.status, c.status);
        EXPECT_EQ(group.mission, c.missionAfter);
        EXPECT_EQ(group.position.x, 40);
    }
}

TEST_F(AirGroupMovementTest, HomewardGroupWithoutARouteOrAHomeAimsNothing) {
    units.placeBase(0, 0, 300, 400);
    // With routeLength forced to 0 the group does not move from x 60 and keeps its return status,
    // mission and target.
    AirGroup& noRoute = airborne(0, 0, 2, 1, {60, 0}, {});
    noRoute.status = 7;
    noRoute.mission = 5;
    noRoute.target = {0, kKindBase, 0};
    noRoute.routeLength = 0;
    // A home number of 0 means no home, so this search keeps node 1 at x 500 instead of being
    // aimed home.
    AirGroup& noHome = airborne(0, 1, 2, 0, {60, 50}, {{500, 50}});
    noHome.mission = 3;
    noHome.target = {1, kKindFleet, 0};
    moveAirGroups(context);
    EXPECT_EQ(noRoute.status, 7);
    EXPECT_EQ(noRoute.mission, 5);
    EXPECT_EQ(noRoute.target.index, 0);
    EXPECT_EQ(noRoute.position.x, 60);
    EXPECT_EQ(noHome.route[1].point.x, 500);
}

TEST_F(AirGroupMovementTest, HomewardGroupsAimAtWhereTheirHomeIsNow) {
    fleetAtPoint(0, 0, {300, 300});
    units.placeBase(0, 0, 100, 700);
    const MapPoint unchanged{900, 0};
    struct Case {
        const char* name;
        int16_t status, mission, targetIndex, homeKind;
        MapPoint end;
    } const cases[] = {
        {"returning to a fleet that moved", 7, 5, 0, kKindFleet, {300, 300}},
        {"searching from a base", 6, 3, 0, kKindBase, {100, 700}},
        {"ordered home on another mission", 7, 0, 0, kKindBase, {100, 700}},
        {"returning without a target", 7, 5, -1, kKindFleet, unchanged},
        {"moving", 6, 0, 0, kKindBase, unchanged},
    };
    // Rows that are homeward (status 7) or searching, each with target index 0, have node 2 moved
    // onto the home's present place: fleet 0 at (300, 300) or base 0 at (100, 700). A target index
    // of -1, or a plain move, leaves (900, 0).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AirGroup& group = airborne(0, 0, c.homeKind, 1, {0, 0}, {{500, 0}, unchanged});
        group.status = c.status;
        group.mission = c.mission;
        group.target = {1, kKindFleet, c.targetIndex};
        moveAirGroups(context);
        EXPECT_EQ(group.routeLength, 3);
        EXPECT_EQ(group.route[2].point.x, c.end.x);
        EXPECT_EQ(group.route[2].point.y, c.end.y);
    }
}

TEST_F(AirGroupMovementTest, HoldingBurnsAndTurnsHomeOnlyOnAMissionOrWithoutOne) {
    units.placeBase(0, 0, 100, 0);
    struct Case {
        const char* name;
        int16_t status, homeNumber;
        int32_t y;  // 500: fuel 689 after holding is at most 500 pixels from home * 1.5
        int16_t fuel;
        bool burns;
        int16_t statusAfter;
    } const cases[] = {
        {"on a mission", 6, 1, 0, 2000, true, 6},
        {"without a mission", 8, 1, 0, 2000, true, 8},
        {"nowhere to land", 9, 1, 0, 2000, true, 9},
        {"ordered home", 7, 1, 0, 2000, false, 7},
        {"without a home", 8, 0, 0, 2000, false, 8},
        {"home number below 0", 8, -1, 0, 2000, false, 8},
        {"short of fuel on a mission", 6, 1, 500, 700, true, 7},
        {"short of fuel with nowhere to land", 9, 1, 500, 700, true, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The group sits at node 0 with no route, so every row is holding; base 0 at (100, 0) is
        // its home.
        AirGroup& group = airborne(0, 0, 2, c.homeNumber, {100, c.y}, {});
        group.status = c.status;
        group.fuel = c.fuel;
        moveAirGroups(context);
        // Group fuel falls by 11, the greatest use of its two types, and the fighter squadron
        // falls by its own 7. Status 7 and home numbers of 0 or below burn nothing. The short-fuel
        // turn only moves status 6 to 7, and status 9 stays 9.
        EXPECT_EQ(group.fuel, c.burns ? c.fuel - 11 : c.fuel);
        EXPECT_EQ(squadronA(0, 0).fuel, c.burns ? 2000 - 7 : 2000);
        EXPECT_EQ(group.status, c.statusAfter);
    }
}

// Holding, each squadron in the air burns its own type's use; one without a type (0, whose
// record here has a use of its own) and those not in the air burn nothing.
TEST_F(AirGroupMovementTest, HoldingBurnsEachFlyingSquadronsOwnTypeDownToZero) {
    units.placeBase(0, 0, 100, 0);
    // Type 0's record gets a use of 5, so a squadron of type 0 that burned would show it; the
    // expectations below require that it does not.
    units.aircraft[0].fuelUse = 5;
    AirGroup& group = airborne(0, 0, 2, 1, {100, 0}, {});
    group.status = 8;
    // Six left against the attacker's 11: the squadron's fuel stops at 0 rather than going
    // negative.
    squadronB(0, 0).fuel = 6;
    units.placeSquadron(0, 3, 0, 4).fuel = 100;                            // no type
    units.placeSquadron(0, 4, static_cast<int16_t>(fighter), 0).fuel = 100;  // no aircraft left
    AirSquadron& unused = units.placeSquadron(0, 5, static_cast<int16_t>(fighter), 5);
    unused.fuel = 100;
    unused.active = 0;
    // Slots 2 to 4 add squadrons 3 (type 0), 4 (no aircraft left) and 5 (inactive); none of them
    // burns.
    group.squadrons[2] = 3;
    group.squadrons[3] = 4;
    group.squadrons[4] = 5;
    moveAirGroups(context);
    EXPECT_EQ(group.fuel, 2000 - 11);
    EXPECT_EQ(squadronA(0, 0).fuel, 2000 - 7);
    EXPECT_EQ(squadronB(0, 0).fuel, 0);
    EXPECT_EQ(airSquadrons[0][3].fuel, 100);
    EXPECT_EQ(airSquadrons[0][4].fuel, 100);
    EXPECT_EQ(airSquadrons[0][5].fuel, 100);
    EXPECT_EQ(group.status, 8);
    EXPECT_EQ(squadronB(0, 0).count, 9) << "the group still has fuel: nothing crashes";
    EXPECT_TRUE(airGroupTrails[0][0].empty()) << "holding starts no trail";
}

TEST_F(AirGroupMovementTest, AttackOnALostFleetWaitsAtTheLastKnownPointBurningEachTypesUse) {
    // This test never sets the enemy fleet's information level, so the attack has no visible
    // target and the group flies to its route end 40 pixels away.
    fleetAtPoint(1, 0, {600, 0});
    AirGroup& group = airborne(0, 0, 2, 1, {0, 0}, {{40, 0}});
    units.placeBase(0, 0, 0, 0);
    group.mission = 1;
    group.target = {1, kKindFleet, 0};
    moveAirGroups(context);
    EXPECT_EQ(group.routeLength, 1);
    EXPECT_EQ(group.fuel, 1960);  // 4000 hundredths flown
    // The second call finds the route spent and holds at the last point, burning per type: the
    // group 11, the fighters 7, the attackers 11.
    moveAirGroups(context);
    EXPECT_EQ(group.status, 6);
    EXPECT_EQ(group.position.x, 40);
    EXPECT_EQ(group.fuel, 1949);
    EXPECT_EQ(squadronA(0, 0).fuel, 1953);  // its own type's 7
    EXPECT_EQ(squadronB(0, 0).fuel, 1949);
    EXPECT_EQ(airGroupTrails[0][0].size(), 2u);  // holding adds no node
}

TEST_F(AirGroupMovementTest, FuelShortSendsAGroupHome) {
    units.placeBase(0, 0, 100, 0);
    AirGroup& base = airborne(0, 0, 2, 1, {100, 0}, {});
    base.mission = 2;
    base.target = {0, kKindBase, 0};
    base.fuel = 22;  // 11 left after holding: at most the greatest use
    AirGroup& far = airborne(0, 1, 2, 1, {100, 500}, {});
    far.status = 8;
    far.fuel = 700;  // 689 after holding: at most 500 pixels from home * 1.5
    AirGroup& enemy = airborne(1, 0, 2, 1, {100, 0}, {});
    units.placeBase(1, 0, 100, 900);
    enemy.status = 8;
    // Side 1's base is 900 pixels off, and 19 left after holding is far below 900 × 1.5 = 1350, so
    // this group turns home too, but its side queues no report.
    enemy.fuel = 30;
    // A patrol on station over a fleet above its base, left with as little: it stays.
    fleetAtPoint(0, 1, {110, 5});
    AirGroup& fleetCover = airborne(0, 2, 2, 1, {100, 0}, {});
    fleetCover.mission = 2;
    fleetCover.target = {0, kKindFleet, 1};
    fleetCover.fuel = 22;
    // Over the base with one more than the greatest use left: it stays.
    AirGroup& baseStays = airborne(0, 3, 2, 1, {100, 0}, {});
    baseStays.mission = 2;
    baseStays.target = {0, kKindBase, 0};
    baseStays.fuel = 23;
    // Only the two side-0 groups that turn home are named. Their reports come in group index
    // order, 0 then 1.
    name(base.name, sizeof base.name, "零戦隊");
    name(far.name, sizeof far.name, "艦攻隊");
    moveAirGroups(context);
    EXPECT_EQ(base.status, 7);
    EXPECT_EQ(base.mission, 5);
    EXPECT_EQ(far.status, 7);
    EXPECT_EQ(enemy.status, 7);
    EXPECT_EQ(fleetCover.fuel, 11);
    EXPECT_EQ(fleetCover.status, 6);
    EXPECT_EQ(baseStays.fuel, 12);
    EXPECT_EQ(baseStays.status, 6);
    ASSERT_EQ(events.reportQueue.size(), 2u);  // the computer side hears nothing
    EXPECT_EQ(messageLines(events.reportQueue[0]), (MessageLines{"零戦隊", "燃料が少なくなってきたので帰還します。", ""}));
    EXPECT_EQ(messageLines(events.reportQueue[1]), (MessageLines{"艦攻隊", "燃料が少なくなってきたので帰還します。", ""}));
}

TEST_F(AirGroupMovementTest, OutOfFuelTheEmptySquadronsCrashAndTheGroupTakesTheLeastLeft) {
    units.placeBase(0, 0, 100, 0);
    AirGroup& group = airborne(0, 0, 2, 1, {100, 0}, {});
    group.status = 8;
    // Holding costs 11. The group's 5 and the fighter squadron's 3, less its own 7, both run out,
    // while the attackers' 50 leaves 39.
    group.fuel = 5;
    squadronA(0, 0).fuel = 3;
    squadronB(0, 0).fuel = 50;
    name(group.name, sizeof group.name, "艦爆隊");
    name(squadronA(0, 0).name, sizeof(AirSquadron::name), "江草隊");
    name(squadronB(0, 0).name, sizeof(AirSquadron::name), "高橋隊");
    moveAirGroups(context);
    EXPECT_EQ(squadronA(0, 0).count, 0);
    EXPECT_EQ(squadronB(0, 0).count, 9);
    // With one squadron still holding fuel, the group survives, and its fuel becomes the least
    // left among the squadrons still flying (39), not 5 − 11.
    EXPECT_EQ(group.fuel, 39);
    EXPECT_TRUE(group.active);
    ASSERT_EQ(events.reportQueue.size(), 1u);
    EXPECT_EQ(messageLines(events.reportQueue[0]), (MessageLines{"艦爆隊 の", "江草隊 が", "燃料切れで墜落しました。"}));

    // None with fuel: the whole group is lost, its squadrons keep their counts.
    squadronB(0, 0).fuel = 4;
    // The attackers' 4 less 11 now runs out, and the fighters are already down to 0 aircraft, so
    // no squadron has fuel left and the whole group is lost.
    group.fuel = 11;
    moveAirGroups(context);
    EXPECT_FALSE(group.active);
    EXPECT_EQ(squadronB(0, 0).count, 9);
    ASSERT_EQ(events.reportQueue.size(), 2u);
    EXPECT_EQ(messageLines(events.reportQueue[1]), (MessageLines{"艦爆隊 が", "燃料切れで全機墜落しました。", ""}));
}

TEST_F(AirGroupMovementTest, LandingPutsTheSquadronsIntoMaintenance) {
    units.placeBase(0, 0, 100, 0);
    AirGroup& group = airborne(0, 0, 2, 1, {60, 0}, {{100, 0}});
    group.mission = 5;
    group.status = 7;
    group.target = {0, kKindBase, 0};
    group.informationLevel = 2;
    // The base is 40 pixels off, within one step, so the group lands. Landing sets status 1 and
    // mission -1, clears position to (-1, -1), and empties the route, target, information level
    // and trail. Group fuel reads 2000 although 40 pixels were flown.
    moveAirGroups(context);
    EXPECT_EQ(group.status, 1);
    EXPECT_EQ(group.mission, -1);
    EXPECT_EQ(group.informationLevel, 0);
    EXPECT_EQ(group.position.x, -1);
    EXPECT_EQ(group.position.y, -1);
    EXPECT_EQ(group.routeLength, 0);
    EXPECT_EQ(group.target.index, -1);
    EXPECT_EQ(group.fuel, 2000);
    EXPECT_TRUE(airGroupTrails[0][0].empty());
    // Each squadron takes its own type's maintenance minutes, 30 and 45.
    EXPECT_EQ(squadronA(0, 0).serviceMinutes, 30);
    EXPECT_EQ(squadronB(0, 0).serviceMinutes, 45);
    EXPECT_EQ(squadronB(0, 0).serviceKind, 1);
    EXPECT_EQ(squadronB(0, 0).serviceBusy, 1);
}

TEST_F(AirGroupMovementTest, ComputerStrikeGroupReArmsToItsPreviousTypeOnLanding) {
    for (int side = 0; side < kSideCount; ++side) {
        SCOPED_TRACE(side);
        units.placeBase(side, 0, 100, 0);
        AirGroup& group = airborne(side, 0, 2, 1, {60, 0}, {{100, 0}});
        group.mission = 5;
        group.target = {static_cast<int16_t>(side), kKindBase, 0};
        squadronA(side, 0).previousAircraftType = static_cast<int16_t>(armed);  // armed fighters keep theirs
        squadronB(side, 0).previousAircraftType = static_cast<int16_t>(armed);
        // Side 1's attack squadron, whose earlier type differs from its current one, switches back
        // to it. Its minutes become maintenance + unload + arming = 45 + 10 + 25 = 80 with service
        // kind 4, and the group ends in status 4 instead of 1. Side 0 keeps the attacker with
        // plain maintenance.
        moveAirGroups(context);
        EXPECT_EQ(squadronA(side, 0).serviceMinutes, 30);
        EXPECT_EQ(squadronA(side, 0).aircraftType, fighter);
        if (side == 0) {
            EXPECT_EQ(group.status, 1);
            EXPECT_EQ(squadronB(side, 0).aircraftType, attacker);
            EXPECT_EQ(squadronB(side, 0).serviceMinutes, 45);
        } else {
            EXPECT_EQ(group.status, 4);
            EXPECT_EQ(squadronB(side, 0).aircraftType, armed);
            EXPECT_EQ(squadronB(side, 0).serviceMinutes, 45 + 10 + 25);
            EXPECT_EQ(squadronB(side, 0).serviceKind, 4);
        }
    }
}

TEST_F(AirGroupMovementTest, ComputerSquadronsReArmOnlyFromAnotherEarlierType) {
    struct Case {
        const char* name;
        int previous;  // 0 none, 1 the attacker itself, 2 the armed type
        int16_t minutes, status;
    } const cases[] = {
        {"from the armed type", 2, 45 + 10 + 25, 4},
        {"no earlier type", 0, 45, 1},
        {"the same type before", 1, 45, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        units.placeBase(1, 0, 100, 0);
        AirGroup& group = airborne(1, 0, 2, 1, {60, 0}, {{100, 0}});
        group.mission = 5;
        group.target = {1, kKindBase, 0};
        // previousAircraftType 0 means no earlier type, and the attacker's own id is the same
        // type; only the armed type counts as another earlier one.
        const int previous = c.previous == 2 ? armed : c.previous == 1 ? attacker : 0;
        squadronB(1, 0).previousAircraftType = static_cast<int16_t>(previous);
        moveAirGroups(context);
        EXPECT_EQ(squadronB(1, 0).aircraftType, c.previous == 2 ? armed : attacker);
        EXPECT_EQ(squadronB(1, 0).serviceMinutes, c.minutes);
        EXPECT_EQ(group.status, c.status);
    }
}

TEST_F(AirGroupMovementTest, ReturnToADestroyedBaseKeepsTheGroupAirborne) {
    // Damage 4 counts as destroyed. The group arrives (fuel 1960 after 40 pixels, two trail nodes)
    // but stays airborne in status 9, then holds on the next step, burning 11.
    units.placeBase(0, 0, 100, 0).damage = 4;
    AirGroup& group = airborne(0, 0, 2, 1, {60, 0}, {{100, 0}});
    group.mission = 5;
    group.target = {0, kKindBase, 0};
    moveAirGroups(context);
    EXPECT_EQ(group.status, 9);
    EXPECT_EQ(group.fuel, 1960);
    EXPECT_EQ(airGroupTrails[0][0].size(), 2u);
    moveAirGroups(context);
    EXPECT_EQ(group.fuel, 1949);  // holding
}

TEST_F(AirGroupMovementTest, ReturnToAPartlyDamagedCarrierFleetDitchesAndLandsTheRest) {
    const int16_t good = static_cast<int16_t>(units.addShipType(0));
    const int16_t sunk = static_cast<int16_t>(units.addShipType(0));
    // The fleet carries one ship of each type, and the second is sunk (damage 4).
    Fleet& fleet = fleetAtPoint(0, 0, {100, 0}, {good, sunk});
    fleet.shipDamage[1] = 4;
    // The fighters fly from the intact ship and the attackers from the sunk one. On landing the
    // attackers are ditched to 0, only the fighters go into maintenance, and the fleet, not the
    // group, reports it.
    AirGroup& group = airborne(0, 0, 0, 1, {60, 0}, {{100, 0}}, good, sunk);
    group.mission = 5;
    group.target = {0, kKindFleet, 0};
    moveAirGroups(context);
    EXPECT_EQ(squadronB(0, 0).count, 0);
    EXPECT_EQ(squadronA(0, 0).count, 6);
    EXPECT_EQ(squadronA(0, 0).serviceMinutes, 30);
    EXPECT_EQ(group.status, 1);
    ASSERT_EQ(events.reportQueue.size(), 1u);
    EXPECT_EQ(events.reportQueue[0].trigger, kKindFleet);  // told by the carrier fleet
    EXPECT_EQ(messageLines(events.reportQueue[0])[1], "母艦の損傷の為、一部の機体が着艦できず");
}

TEST_F(AirGroupMovementTest, DitchUnrecoverableByHome) {
    const int16_t carrier = static_cast<int16_t>(units.addShipType(0));
    const int16_t other = static_cast<int16_t>(units.addShipType(0));
    struct Case {
        const char* name;
        int16_t homeKind;
        std::function<void(Fleet&, Base&)> damage;
        int16_t carrierA, carrierB;
        int countA, countB;
        bool active;
    } cases[] = {
        {"intact fleet", 0, [](Fleet&, Base&) {}, carrier, carrier, 6, 9, true},
        {"fleet gone", 0, [](Fleet& f, Base&) { f.active = 0; }, carrier, carrier, 0, 0, false},
        {"no carrier number", 0, [](Fleet&, Base&) {}, 0, carrier, 0, 9, true},
        {"carrier not in the fleet", 0, [](Fleet&, Base&) {}, other, carrier, 6, 9, true},
        {"only a carrier not in the fleet", 0, [](Fleet&, Base&) {}, other, other, 6, 9, false},
        {"deck cannot recover", 0, [](Fleet& f, Base&) { f.shipFlags[0] = kCannotRecover; }, carrier, 0, 0, 0, false},
        {"deck cannot launch only", 0, [](Fleet& f, Base&) { f.shipFlags[0] = kCannotLaunch; }, carrier, carrier, 6, 9, true},
        {"carrier badly damaged still recovers", 0, [](Fleet& f, Base&) { f.shipDamage[0] = 3; }, carrier, carrier, 6, 9, true},
        {"carrier sunk", 0, [](Fleet& f, Base&) { f.shipDamage[0] = 4; }, carrier, carrier, 0, 0, false},
        {"intact base", 2, [](Fleet&, Base&) {}, 0, 0, 6, 9, true},
        {"badly damaged base still recovers", 2, [](Fleet&, Base& b) { b.damage = 3; }, 0, 0, 6, 9, true},
        {"destroyed base", 2, [](Fleet&, Base& b) { b.damage = 4; }, 0, 0, 0, 0, false},
        {"base cannot recover", 2, [](Fleet&, Base& b) { b.flags = kCannotRecover; }, 0, 0, 0, 0, false},
        {"inactive base", 2, [](Fleet&, Base& b) { b.active = 0; b.damage = 4; }, 0, 0, 6, 9, true},
    };
    // Each row rebuilds fleet 0 holding only `carrier`, so `other` is never aboard. A sunk or
    // non-recovering carrier ditches its squadrons, damage 3 still recovers, and a squadron with
    // no carrier number is ditched. A squadron whose carrier is not aboard keeps its aircraft, yet
    // when neither squadron's carrier is aboard the group is still made inactive. An inactive base
    // with damage 4 ditches nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fleet& fleet = fleetAtPoint(0, 0, {100, 0}, {carrier});
        Base& base = units.placeBase(0, 0, 100, 0);
        c.damage(fleet, base);
        AirGroup& group = airborne(0, 0, c.homeKind, 1, {60, 0}, {}, c.carrierA, c.carrierB);
        // ditchUnrecoverable runs directly for side 0, group 0, with no movement step. In these
        // rows the group ends inactive exactly when neither squadron is left recoverable.
        ditchUnrecoverable(0, 0);
        EXPECT_EQ(squadronA(0, 0).count, c.countA);
        EXPECT_EQ(squadronB(0, 0).count, c.countB);
        EXPECT_EQ(static_cast<bool>(group.active), c.active);
    }
}

}  // namespace
