#include "state/stage_start.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "app/application.h"
#include "platform/random.h"
#include "platform/sjis.h"
#include "state/game_clock.h"
#include "state/game_state.h"
#include "state/record_io.h"
#include "state/scenario_files.h"
#include "state/unit_files.h"
#include "support/game_harness.h"
#include "support/game_state_reset.h"
#include "support/unit_file_bytes.h"
#include "support/unit_tables.h"

using testing_support::GameHarness;
using testing_support::UnitTables;
using testing_support::unitFileBytes;
using testing_support::writeGameFile;

namespace {

void removeGameFile(GameHarness& game, const char* relative) { std::filesystem::remove(game.folder().path() / relative); }

// Fills the state with values that stage start must clear.
void dirtyTheState(Application& app) {
    for (auto& side : fleetTrails) side[3].push_back(RouteNode{});
    for (auto& side : airGroupTrails) side[200].push_back(RouteNode{});
    messageLog.push_back(MessageLogEntry{});
    BattleRecord battle{};
    unitTrackLog.addBattleRecord(battle);
    unitTrackLog.setMapSize(1, 1);
    clockRunning = 1;
    mapDragging = miniMapDragging = 1;
    campaignProgress.elapsedMinutes = 99;
    campaignProgress.areaHoldCount = 5;
    app.clearLevel = 3;
    app.platform().setCursor(app.handCursor);
}

// The state after the draws has nothing left of the values above.
void expectCleared(GameHarness& game) {
    for (int side = 0; side < kSideCount; ++side) {
        EXPECT_TRUE(fleetTrails[side][3].empty());
        EXPECT_TRUE(airGroupTrails[side][200].empty());
    }
    EXPECT_TRUE(messageLog.empty());
    EXPECT_EQ(unitTrackLog.data().battleCount, 0);
    EXPECT_EQ(clockRunning, 0);
    EXPECT_EQ(mapDragging, 0);
    EXPECT_EQ(miniMapDragging, 0);
    EXPECT_EQ(campaignProgress.elapsedMinutes, 0);
    EXPECT_EQ(campaignProgress.areaHoldCount, -1);
    EXPECT_EQ(game.app().clearLevel, 0);
    EXPECT_EQ(game.platform().currentCursor(), game.app().arrowCursor);
}

Fleet fixtureFleet(int side, int index, const char* name, bool active, int16_t variantCount = 0, bool hasVariants = true) {
    Fleet f{};
    f.active = active ? 1 : 0;
    std::strcpy(f.name, name);
    f.side = static_cast<int16_t>(side);
    f.hasVariants = hasVariants && variantCount > 0 ? 1 : 0;
    f.variantCount = variantCount;
    for (int k = 0; k < 4; ++k)
        f.startPositions[k] = {1000 * side + 40 * index + k, 100 + k, 0};
    for (MapPosition& w : f.initialRoute) w = {-1, -1, 0};
    return f;
}

// A small stage: its record sits at stage 1 but names stage 2, so every per-stage file is
// that of stage 2. Side 0's fleet 0 has two alternatives, fleet 4 a flag without a count,
// fleet 18 three alternatives that mostly lie past the side; side 1's fleet 0 has one, fleet 3
// a count without the flag.
class StageStartDraws : public testing::Test {
protected:
    GameHarness game;

    void SetUp() override {
        ASSERT_TRUE(game.start());
        writeStageRecord(4);

        AssistInfo plans{};
        plans.plans[0].fleetNumbers[0] = 21;
        plans.plans[1].fleetNumbers[1] = 23;
        plans.plans[2].fleetNumbers[0] = 23;
        plans.plans[2].fleetNumbers[1] = 25;
        writeGameFile(game.folder(), assistInfoFileName(1), unitFileBytes(std::vector{plans}, sizeof plans));

        std::vector<Fleet> records;
        for (int side = 0; side < kSideCount; ++side)
            for (int i = 0; i < kFleetsPerSide; ++i) records.push_back(fixtureFleet(side, i, "", false));
        records[0] = fixtureFleet(0, 0, "A0", true, 2);
        records[1] = fixtureFleet(0, 1, "A1", false);
        records[2] = fixtureFleet(0, 2, "A2", false);
        records[3] = fixtureFleet(0, 3, "B", true);
        records[4] = fixtureFleet(0, 4, "C", true);
        records[4].hasVariants = 1;
        records[5] = fixtureFleet(0, 5, "D", false, 1);
        records[18] = fixtureFleet(0, 18, "E", true, 3);
        records[19] = fixtureFleet(0, 19, "E1", false);
        records[20] = fixtureFleet(1, 0, "P", true, 1);
        records[21] = fixtureFleet(1, 1, "P1", false);
        records[22] = fixtureFleet(1, 2, "Q", true);
        records[23] = fixtureFleet(1, 3, "R", true, 5, false);
        records[24] = fixtureFleet(1, 4, "S", true);
        // An unused record with a ship: stage start lays it out all the same.
        records[10].shipIds[0] = anyPlacedShip();
        writeGameFile(game.folder(), fleetFileName(1, 2), unitFileBytes(records, kFleetFileRecordSize));
        writeGameFile(game.folder(), eventMessageFileName(1, 2), std::vector<uint8_t>(2 * sizeof(EventMessage)));
        removeGameFile(game, "DAT/UNIT/AirSquadron0102.dat");
        removeGameFile(game, "DAT/UNIT/AirGroup0102.dat");
        removeGameFile(game, "DAT/UNIT/Base0102.dat");
    }

    void writeStageRecord(int16_t startHour) {
        ScenarioRecord record{};
        record.stageNumber = 2;
        record.fullScaleWidth = 2048;
        record.fullScaleHeight = 1536;
        record.startTime = GameTime{1942, 6, 4, startHour, 30, 0};
        record.startWeather = 3;
        record.startScrollX = 3000;
        record.startScrollY = 100;
        record.dawnHour = 5;
        record.duskHour = 19;
        writeGameFile(game.folder(), scenarioFileName(1), unitFileBytes(std::vector{record}, sizeof record));
    }

    // A ship id of a class that the formation places.
    int16_t anyPlacedShip() {
        const MasterTables master = game.app().masterTables();
        for (size_t id = 1; id < master.warshipSpecs.size(); ++id)
            if (master.warshipSpecs[id].shipClass >= 0 && master.warshipSpecs[id].shipClass <= 6)
                return static_cast<int16_t>(id);
        ADD_FAILURE() << "no ship in the master data";
        return 0;
    }
};

TEST_F(StageStartDraws, StartPointsThenAlternativesThenSideOneRoutes) {
    constexpr uint32_t kSeed = 123;  // the three picks differ from those of any other order
    plat::setRandomState(kSeed);
    std::vector<int> draws;
    for (int i = 0; i < 47; ++i) draws.push_back(plat::gameRandom());
    const uint32_t after = plat::randomState();
    plat::setRandomState(kSeed);
    dirtyTheState(game.app());

    startScenarioStage(game.app(), 1);

    // 40 start points, 3 alternative picks, 4 routes for side 1's active fleets: no more.
    EXPECT_EQ(plat::randomState(), after);
    // Every fleet stands where its own record's draw put it; side 0's fleet 0 is now its
    // second alternative (pick 2 of 0..2) with that record's start point.
    for (int side = 0; side < kSideCount; ++side) {
        for (int i = 0; i < kFleetsPerSide; ++i) {
            const int record = side == 0 && i == 0 ? 2 : i;
            EXPECT_EQ(fleets[side][i].position.x, 1000 * side + 40 * record + draws[side * 20 + record] % 4) << side << i;
        }
    }
    EXPECT_EQ(draws[40] % 3, 2);
    EXPECT_STREQ(fleets[0][0].name, "A2");
    EXPECT_EQ(fleets[0][0].active, 1);
    EXPECT_EQ(fleets[0][2].active, 0);
    // Fleet 18 picked an alternative past the side's last record and keeps itself; side 1's
    // fleet 0 picked itself.
    EXPECT_GE(draws[41] % 4, 2);
    EXPECT_STREQ(fleets[0][18].name, "E");
    EXPECT_EQ(draws[42] % 2, 0);
    EXPECT_STREQ(fleets[1][0].name, "P");

    const int routeFleets[] = {0, 2, 3, 4};
    const int16_t plansOf[] = {0, 1, 0, 2};
    for (int k = 0; k < 4; ++k) {
        const Fleet& f = fleets[1][routeFleets[k]];
        EXPECT_EQ(f.assistRouteIndex, draws[43 + k] % 3) << routeFleets[k];
        EXPECT_EQ(f.assistPlanIndex, plansOf[k]) << routeFleets[k];
    }
    EXPECT_EQ(fleets[1][1].assistRouteIndex, 0);

    // The record of stage 1 named stage 2: its files were read.
    EXPECT_EQ(eventMessages.size(), 2u);
    EXPECT_EQ(compareGameTime(gameTime, GameTime{1942, 6, 4, 4, 30, 0}), 0);
    EXPECT_EQ(isNight, 1);
    EXPECT_EQ(weatherIndex, 3);
    EXPECT_EQ(mapScrollX, 2048 - 896);
    EXPECT_EQ(mapScrollY, 100);
    EXPECT_EQ(unitTrackLog.mapWidth, 2048);
    EXPECT_EQ(unitTrackLog.mapHeight, 1536);
    expectCleared(game);
}

TEST_F(StageStartDraws, NightFromTheStartHourAndEveryFleetLaidOut) {
    // Dawn at 5 and dusk at 19: the night takes in dusk's hour but not dawn's.
    const std::pair<int16_t, int> hours[] = {{4, 1}, {5, 0}, {18, 0}, {19, 1}};
    for (auto [hour, night] : hours) {
        SCOPED_TRACE(hour);
        writeStageRecord(hour);
        isNight = 1 - night;
        startScenarioStage(game.app(), 1);
        EXPECT_EQ(gameTime.hour, hour);
        EXPECT_EQ(isNight, night);
        EXPECT_EQ(fleets[0][10].active, 0);
        EXPECT_EQ(fleets[0][10].formation[0], 1);
    }
}

TEST(StageStart, StageZeroClearsTheRecordsAndProgressOnly) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    fleets[0][0].active = 1;
    scenarioRecord.stageNumber = 4;
    assistInfo.plans[0].fleetNumbers[0] = 3;
    gameTime.year = 1942;
    campaignProgress.elapsedMinutes = 99;
    game.app().clearLevel = 3;
    plat::setRandomState(5);
    game.platform().forgetCursorsSet();

    startScenarioStage(game.app(), 0);

    EXPECT_EQ(scenarioRecord.stageNumber, 0);
    EXPECT_EQ(assistInfo.plans[0].fleetNumbers[0], 0);
    EXPECT_EQ(gameTime.year, 0);
    EXPECT_EQ(campaignProgress.elapsedMinutes, 0);
    EXPECT_EQ(fleets[0][0].active, 1);
    EXPECT_EQ(game.app().clearLevel, 3);
    EXPECT_EQ(plat::randomState(), 5u);
    EXPECT_TRUE(game.platform().cursorsSet().empty());
}

TEST(StageStart, SampleStageOneFillsBothSides) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    dirtyTheState(game.app());
    game.platform().forgetCursorsSet();
    startScenarioStage(game.app(), 1);

    // The wait cursor shows while the stage is set up, the arrow after it.
    EXPECT_EQ(game.platform().cursorsSet(), (std::vector<plat::CursorId>{game.app().waitCursor, game.app().arrowCursor}));
    EXPECT_EQ(scenarioRecord.stageNumber, 1);
    // The units that the stage record and the plans name.
    ASSERT_EQ(scenarioRecord.areaTarget.index, 0);
    EXPECT_EQ(fleets[0][0].active, 1);
    EXPECT_EQ(fleetAt(0, 0)->name, plat::sj("第一機動部隊"));
    EXPECT_EQ(fleets[0][1].active, 1);
    EXPECT_EQ(fleets[1][0].active, 1);
    EXPECT_EQ(fleets[1][1].active, 1);
    EXPECT_EQ(fleets[1][0].assistPlanIndex, 0);
    EXPECT_EQ(fleets[1][1].assistPlanIndex, 1);
    EXPECT_EQ(bases[0][0].active, 1);
    EXPECT_EQ(bases[1][0].active, 1);

    const Fleet& carriers = fleets[0][0];
    ASSERT_EQ(carriers.routeLength, 3);
    // Its two carriers (slots 0 and 1) lead the formation.
    EXPECT_EQ(carriers.formation[0], 1);
    EXPECT_EQ(carriers.formation[3], 2);

    for (int side = 0; side < kSideCount; ++side) {
        SCOPED_TRACE(side);
        for (int s = 1; s <= 8; ++s) EXPECT_EQ(airSquadrons[side][s].active, 1) << s;
        for (int g = 0; g < 6; ++g) {
            const AirGroup& group = airGroups[side][g];
            EXPECT_EQ(group.active, 1) << g;
            EXPECT_NE(group.formation[6] + group.formation[9] + group.formation[7], 0) << g;
        }
        // No enemy numbers are left in the tables.
        for (const AirSquadron& s : airSquadrons[side]) {
            if (!s.active) continue;
            EXPECT_GE(s.homeNumber, 1);
            EXPECT_LE(s.homeNumber, s.homeKind == 0 ? 20 : 100);
        }
        for (const AirGroup& g : airGroups[side])
            for (int16_t slot : g.squadrons) EXPECT_LT(slot, kSquadronsPerSide);
    }
    EXPECT_EQ(airGroups[1][0].squadrons[0], 1);
    EXPECT_EQ(unitTrackLog.mapWidth, 3072);
    expectCleared(game);
}

// The carrier fleet of sample stage 1 (speed 30: 250 hundredths of a pixel a step) sets out at
// the stage's start, 04:30, from the drawn start point, and its waypoints lie 60 pixels south-west
// of each other: the second leg is 8485 hundredths, 34 steps.
TEST(StageStart, TheFirstRouteIsTimedFromTheStagesStartAtTheFleetsSpeed) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    struct Case {
        int32_t dx, dy;  // start point from the first waypoint's 60, -60
        int16_t hour1, minute1, hour2, minute2;
    };
    const Case cases[] = {
        {0, 0, 7, 20, 10, 10},    // 8485 hundredths: 34 steps, 170 minutes
        {12, 8, 7, 30, 10, 20},   // 8881: 36 steps
        {-8, 12, 6, 55, 9, 45},   // 7076: 29 steps
        {6, -10, 7, 45, 10, 35},  // 9620: 39 steps
    };
    for (int pick = 0; pick < 4; ++pick) {
        SCOPED_TRACE(pick);
        uint32_t seed = 1;
        while ((plat::setRandomState(seed), plat::gameRandom() % 4 != pick)) ++seed;
        plat::setRandomState(seed);
        gameTime = GameTime{1999, 1, 1, 0, 0, 0};
        startScenarioStage(game.app(), 1);

        const Fleet& carriers = fleets[0][0];
        ASSERT_EQ(carriers.routeLength, 3);
        const Case& c = cases[pick];
        EXPECT_EQ(carriers.route[0].point.x - carriers.route[1].point.x - 60, c.dx);
        EXPECT_EQ(carriers.route[0].point.y - carriers.route[1].point.y + 60, c.dy);
        EXPECT_EQ(compareGameTime(carriers.route[0].arrival, GameTime{1942, 6, 4, 4, 30, 0}), 0);
        EXPECT_EQ(compareGameTime(carriers.route[1].arrival, GameTime{1942, 6, 4, c.hour1, c.minute1, 0}), 0);
        EXPECT_EQ(compareGameTime(carriers.route[2].arrival, GameTime{1942, 6, 4, c.hour2, c.minute2, 0}), 0);
    }
}

TEST(StageStart, WithoutAFleetFileOnlyBaseAircraftRemain) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    removeGameFile(game, "DAT/UNIT/Fleet0101.dat");
    startScenarioStage(game.app(), 1);
    for (int side = 0; side < kSideCount; ++side) {
        EXPECT_EQ(fleets[side][0].active, 0);
        for (int s = 1; s <= 5; ++s) EXPECT_EQ(airSquadrons[side][s].active, 0) << s;
        for (int s = 6; s <= 8; ++s) EXPECT_EQ(airSquadrons[side][s].active, 1) << s;
        for (int g = 0; g < 3; ++g) EXPECT_EQ(airGroups[side][g].active, 0) << g;
        for (int g = 3; g < 6; ++g) EXPECT_EQ(airGroups[side][g].active, 1) << g;
        // The groups left inactive are laid out all the same: fighters at 10 and 5, attack
        // aircraft at 8 and 3, scouts at 7.
        EXPECT_EQ(airGroups[side][0].formation[9], 1);
        EXPECT_EQ(airGroups[side][0].formation[4], 2);
        EXPECT_EQ(airGroups[side][1].formation[7], 1);
        EXPECT_EQ(airGroups[side][1].formation[2], 2);
        EXPECT_EQ(airGroups[side][2].formation[6], 1);
    }
}

TEST(LinkAirUnits, SquadronsNeedTheirCarrierInAnActiveHomeFleet) {
    UnitTables t;
    const int16_t carrier = 5, otherCarrier = 6;
    t.placeFleet(0, 0, {carrier, 7});
    t.placeFleet(0, 1, {otherCarrier}).active = 0;
    struct Case {
        int16_t homeKind, homeNumber, carrierShipId, count;
        bool staysActive;
    };
    const Case cases[] = {
        {0, 1, carrier, 10, true},
        {0, 1, otherCarrier, 10, false},  // not among the fleet's ships
        {0, 1, 0, 10, false},             // no carrier: empty slots hold 0 too
        {0, 2, otherCarrier, 10, false},  // home fleet inactive
        {0, 0, carrier, 10, false},
        {0, 25, carrier, 10, false},      // no such fleet
        {0, -3, carrier, 10, false},
        {2, 1, 0, 10, true},              // at a base: left as it is
        {2, 1, 0, 0, false},              // no aircraft
        {0, 1, carrier, -1, false},
        {1, 99, 0, 5, true},
    };
    int index = 1;
    for (const Case& c : cases) {
        AirSquadron& s = t.placeSquadron(0, index++, 1, c.count, c.carrierShipId);
        s.homeKind = c.homeKind;
        s.homeNumber = c.homeNumber;
    }
    t.placeSquadron(1, 1, 1, 10, carrier);  // side 1 has no fleet: its turn is separate
    airSquadrons[1][1].homeNumber = 1;

    linkAirUnits(0);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        EXPECT_EQ(airSquadrons[0][i + 1].active != 0, cases[i].staysActive) << "squadron " << i + 1;
    EXPECT_EQ(airSquadrons[1][1].active, 1);
    linkAirUnits(1);
    EXPECT_EQ(airSquadrons[1][1].active, 0);
}

TEST(LinkAirUnits, CarrierGroupsDropInactiveSquadronsAndBaseGroupsKeepThem) {
    UnitTables t;
    t.placeFleet(0, 0, {5});
    t.placeSquadron(0, 1, 1, 10, 5);
    t.placeSquadron(0, 2, 1, 10, 9);  // carrier not in the fleet
    auto group = [](int index, int16_t homeKind, int16_t homeNumber, std::initializer_list<int16_t> slots, int side = 0) -> AirGroup& {
        AirGroup& g = airGroups[side][index];
        g = {};
        g.active = 1;
        g.homeKind = homeKind;
        g.homeNumber = homeNumber;
        int k = 0;
        for (int16_t s : slots) g.squadrons[k++] = s;
        return g;
    };
    airSquadrons[0][1].homeNumber = airSquadrons[0][2].homeNumber = 1;
    AirGroup& mixed = group(0, 0, 1, {2, 1, 300, -5, 0});
    AirGroup& emptied = group(1, 0, 1, {2});
    AirGroup& atBase = group(2, 2, 1, {2});
    AirGroup& homeless = group(3, 0, 0, {1});
    AirGroup& noSuchFleet = group(4, 0, 21, {1});
    // Side 1 by its own tables: fleet 2 and squadron 3 are side 1's only, fleet 1 side 0's only.
    t.placeFleet(1, 1, {5});
    t.placeSquadron(1, 3, 1, 10, 5).homeNumber = 2;
    AirGroup& enemy = group(0, 0, 2, {3}, 1);
    AirGroup& enemyWithoutFleet = group(1, 0, 1, {3}, 1);

    linkAirUnits(0);
    EXPECT_EQ(airSquadrons[0][2].active, 0);
    EXPECT_EQ(mixed.active, 1);
    const int16_t expected[] = {0, 1, 0, 0, 0};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(mixed.squadrons[k], expected[k]) << k;
    EXPECT_EQ(emptied.active, 0);
    EXPECT_EQ(atBase.active, 1);
    EXPECT_EQ(atBase.squadrons[0], 2);
    EXPECT_EQ(homeless.active, 0);
    EXPECT_EQ(homeless.squadrons[0], 1);
    EXPECT_EQ(noSuchFleet.active, 0);
    linkAirUnits(1);
    EXPECT_EQ(enemy.active, 1);
    EXPECT_EQ(enemy.squadrons[0], 3);
    EXPECT_EQ(enemyWithoutFleet.active, 0);
}

}  // namespace
