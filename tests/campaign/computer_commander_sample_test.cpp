// The computer side on sample stage 1, its land read from the stage's mask pictures.
#include <gtest/gtest.h>

#include "app/application.h"
#include "campaign/computer_commander.h"
#include "campaign/map_images.h"
#include "state/game_state.h"
#include "state/map_geometry.h"
#include "state/stage_start.h"
#include "support/game_harness.h"

namespace {

using testing_support::GameHarness;

// Side 1's groups in the sample: 0 to 2 fighters, attack and search on fleet 0 (its carriers),
// 3 to 5 the same at base 0.
TEST(ComputerCommanderOnSampleStage, SearchesAndPatrolsTakeOffAtDawnAndAStrikeOnceTheEnemyIsKnown) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    startScenarioStage(game.app(), 1);
    MapImages images;
    images.reloadMapImages(*game.app().graphics, game.app().settings.scenarioNumber, scenarioRecord);
    const GameStepContext context{.master = game.app().masterTables(), .land = &images.landMask, .playTimeOfDayMusic = {}};

    ASSERT_EQ(gameTime.hour, 4) << "the stage starts before dawn";
    runComputerCommander(context);
    for (int g = 0; g < 6; ++g) EXPECT_EQ(airGroups[1][g].status, 0) << g;
    // The screening fleet has no route of its own and sets off for its first waypoint by sea.
    const Fleet& screen = fleets[1][1];
    ASSERT_EQ(screen.routeLength, 2);
    EXPECT_FALSE(images.isLand(screen.route[1].point.x, screen.route[1].point.y));
    EXPECT_FALSE(images.segmentCrossesLand(screen.route[0].point.x, screen.route[0].point.y, screen.route[1].point.x,
                                           screen.route[1].point.y));

    gameTime.hour = 5;
    runComputerCommander(context);
    const AirGroup& fleetSearch = airGroups[1][2];
    const AirGroup& baseSearch = airGroups[1][5];
    EXPECT_EQ(fleetSearch.status, 6);
    EXPECT_EQ(fleetSearch.mission, 3);
    EXPECT_EQ(baseSearch.mission, 3);
    // The carriers search the sector of their route's first waypoint, west (sector 0) on every
    // road, and so does the base: the first leg, a quarter of the scouts' 1700-pixel range, runs
    // on the sector's start edge.
    const int sector = 0;
    const MapPoint out = pointAtBearing(fleets[1][0].position.x, fleets[1][0].position.y,
                                        truncateToInt(compassSectorStarts[sector]), 425);
    EXPECT_EQ(fleetSearch.route[1].point.x, out.x);
    EXPECT_EQ(fleetSearch.route[1].point.y, out.y);
    // The base stands at (1745, 1708), on its island's west coast.
    EXPECT_EQ(baseSearch.route[1].point.x, 1745 - 415) << "425 px on 258 degrees";
    EXPECT_EQ(baseSearch.route[1].point.y, 1708 + 88);
    EXPECT_EQ(airGroups[1][0].mission, 2);
    EXPECT_EQ(airGroups[1][0].target.kind, kKindFleet);
    EXPECT_EQ(airGroups[1][3].mission, 2);
    EXPECT_EQ(airGroups[1][3].target.kind, kKindBase);
    EXPECT_EQ(airGroups[1][1].status, 0) << "no enemy known yet";
    EXPECT_EQ(airGroups[1][4].status, 0);

    // The player's carriers found 300 pixels from side 1's: within their 420-pixel attack range.
    Fleet& carriers = fleets[0][0];
    carriers.position.x = fleets[1][0].position.x - 300;
    carriers.position.y = fleets[1][0].position.y;
    carriers.informationLevel = 1;
    runComputerCommander(context);
    const AirGroup& strike = airGroups[1][1];
    EXPECT_EQ(strike.mission, 1);
    EXPECT_EQ(strike.target.side, 0);
    EXPECT_EQ(strike.target.kind, kKindFleet);
    EXPECT_EQ(strike.target.index, 0);
    EXPECT_EQ(strike.route[1].point.x, carriers.position.x);
    EXPECT_EQ(airGroups[1][4].status, 0) << "the base is too far";
}

}  // namespace
