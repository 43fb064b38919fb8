// The sample stages played the player's way from the title menu through real frames: the
// opening screens, the map at top speed with every message read and every battle skipped, the
// results, the war report saved where the load screen shows it, and the settings record in
// the file the game writes on quitting. Each stage is played as its victory conditions ask and
// without orders, so that the level shows what meeting or failing the objective is worth.
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/application.h"
#include "battle/engagement_sequence.h"
#include "campaign/campaign_map_scene.h"
#include "campaign/map_modes.h"
#include "campaign/search_route.h"
#include "app/settings_file.h"
#include "app/system_settings.h"
#include "screens/load_screen.h"
#include "screens/main_menu_screen.h"
#include "state/air_group_readiness.h"
#include "state/game_state.h"
#include "state/map_geometry.h"
#include "state/map_state.h"
#include "state/save_files.h"
#include "state/unit_queries.h"
#include "platform/quit_signals.h"
#include "platform/random.h"
#include "support/game_harness.h"
#include "support/game_state_reset.h"
#include "support/player_orders.h"
#include "support/random_draws.h"
#include "support/stage_player.h"

namespace {

using testing_support::GameHarness;

// What a stage ended with: the level and every fleet's ships' damage and position.
struct StageEnd {
    int clearLevel = 0;
    std::vector<std::array<int, 14>> fleetStates;
    bool operator==(const StageEnd&) const = default;
};

StageEnd stageEnd(const Application& app) {
    StageEnd end{app.clearLevel, {}};
    for (int side = 0; side < 2; ++side)
        for (const Fleet& f : fleets[side]) {
            if (!f.active) continue;
            std::array<int, 14> s{side, f.position.x, f.position.y};
            for (int i = 0; i < 10 && i < static_cast<int>(std::size(f.shipDamage)); ++i) s[3 + i] = f.shipDamage[i];
            end.fleetStates.push_back(s);
        }
    return end;
}

// How the stage is played. Orders are written into the records as the map's commands commit
// them (the route setting by clicks is not scripted here).
enum class Play {
    NoOrders,   // the clock runs and nothing is ordered
    Objective,  // what the victory conditions ask, and nothing more
    Strikes,    // the objective, with the carriers' strike sent at the enemy carriers once found
    Uncovered,  // the objective with scouts but no fighters over the carriers, striking back only once struck
};

constexpr UnitRef kNoTarget{0, kKindFleet, -1};

// Scouts out on `sector` and, as a careful player opens a stage, fighters over the carriers.
void searchAndCover(const MasterTables& master, int sector, bool cover = true) {
    using namespace testing_support;
    groupOnFleet(2, 0);
    planSearchRoute(master, 0, 2, sector);
    airGroups[0][2].mission = 3;
    takeOff(master, 0, 2);
    if (cover) orderAirGroup(master, 0, 0, 2, UnitRef{0, kKindFleet, 0});
}

// Stage 1: the carriers sail into the waters north of their island. Stage 2: they close on the
// enemy main force, searching east. Stage 3: the cruisers sail at the enemy base and the battle
// line at its screen.
void giveOpeningOrders(const MasterTables& master, int stage, Play play) {
    using namespace testing_support;
    if (play == Play::NoOrders) return;
    if (stage == 1) {
        orderFleet(master, 0, 0, kNoTarget, MapPoint{300, 1250});
    } else if (stage == 2) {
        searchAndCover(master, 8, play != Play::Uncovered);
        orderFleet(master, 0, 0, kNoTarget, MapPoint{1000, 800});
    } else {
        if (play == Play::Strikes) searchAndCover(master, 8);
        orderFleet(master, 1, 1, UnitRef{1, kKindFleet, 1}, MapPoint{1180, 1215});
        orderFleet(master, 2, 2, UnitRef{1, kKindBase, 0}, MapPoint{1410, 1360});
    }
}

// Stage 2's objective and every Strikes play: the attack group goes at the enemy carriers
// whenever it is on deck and they are known and within its attack range.
bool strikesTheEnemyCarriers(int stage, Play play) {
    return play == Play::Strikes || play == Play::Uncovered || (stage == 2 && play == Play::Objective);
}

// Whether the enemy has hit a ship of the player's carrier fleet.
bool carriersStruck() {
    for (int slot = 0; slot < kShipSlots; ++slot)
        if (fleets[0][0].shipIds[slot] > 0 && fleets[0][0].shipDamage[slot] > 0) return true;
    return false;
}

struct StageCase {
    const char* name;
    int stage;
    Play play;
    uint32_t seed;  // the draws, which decide whose strikes find and hit
    int clearLevel;
    int objectiveAchieved;
    int damagePoints;
    int endDay, endMinute;  // the game clock when the map left, minutes from midnight
    bool battles;
};

class SampleStageEndToEnd : public ::testing::TestWithParam<StageCase> {};

TEST_P(SampleStageEndToEnd, PlaysFromTheTitleToTheResultsAndItsSavedWarReport) {
    const StageCase c = GetParam();
    testing_support::resetGameState();
    testing_support::seedRandom(c.seed);
    GameHarness game;
    ASSERT_TRUE(game.start());
    game.frame();
    Application& app = game.app();
    const uint8_t nextStageBefore = c.stage < 12 ? app.settings.stageState[c.stage] : 0;
    // The earlier stages played, as their results would have left the record.
    for (int i = 0; i + 1 < c.stage; ++i) app.settings.stageState[i] = 2;
    app.settings.stageState[c.stage - 1] = 1;

    testing_support::openStageFromTitle(game, c.stage);
    ASSERT_FALSE(HasFatalFailure());
    const MasterTables master = app.masterTables();
    int strikes = 0;
    auto orders = [&](int) {
        if (!strikesTheEnemyCarriers(c.stage, c.play) || mapMode != kModeFreeMap) return;
        if (c.play == Play::Uncovered && !carriersStruck()) return;
        const Fleet& enemy = fleets[1][0];
        if (!enemy.active || enemy.informationLevel == 0 || airGroups[0][1].status != 0 || !canAirGroupLaunch(0, 1)) return;
        const Fleet& own = fleets[0][0];
        const float distance = distanceBetween(own.position.x, own.position.y, enemy.position.x, enemy.position.y);
        if (distance > static_cast<float>(airGroupAttackRange(master, 0, 1))) return;
        testing_support::orderAirGroup(master, 1, 0, 1, UnitRef{1, kKindFleet, 0});
        ++strikes;
    };
    giveOpeningOrders(master, c.stage, c.play);
    testing_support::runClockAtTopSpeed(game);
    ASSERT_FALSE(HasFatalFailure());
    const testing_support::StagePlay play = testing_support::playOnToResults(game, 40000, orders);
    EXPECT_EQ(strikes > 0, strikesTheEnemyCarriers(c.stage, c.play));
    EXPECT_EQ(play.battleFrames > 0, c.battles) << "battles fought and skipped through";
    RecordProperty("frames", play.frames);
    ASSERT_EQ(app.currentScene, 9) << "after " << play.frames << " frames at " << gameTime.day << " "
                                   << gameTime.hour << ":" << gameTime.minute;
    EXPECT_EQ(app.clearLevel, c.clearLevel);
    // How it ended: by the stage's end rule on its day and minute, by the objective and the points.
    EXPECT_EQ(campaignProgress.objectiveAchieved, c.objectiveAchieved);
    EXPECT_EQ(campaignProgress.damagePoints, c.damagePoints);
    EXPECT_EQ(gameTime.day, c.endDay);
    EXPECT_EQ(gameTime.hour * 60 + gameTime.minute, c.endMinute);
    // Five minutes at 30 frames a second, messages and battles included.
    EXPECT_LE(play.frames, 5 * 60 * 30) << "the stage ends within five minutes at top speed";

    testing_support::saveWarReportInto(game, 4);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(app.settings.stageState[c.stage - 1], 2) << "the stage is recorded as played";
    EXPECT_EQ(app.settings.stageBestLevel[c.stage - 1], c.clearLevel);
    testing_support::openLoadScreen(game);
    ASSERT_FALSE(HasFatalFailure());
    const SaveHeader& shown = app.loadScreen->headers[4];
    EXPECT_EQ(shown.scenario.stageNumber, c.stage);
    EXPECT_EQ(shown.clearLevel, c.clearLevel);

    // Back to the title and quit: the record reaches the settings file. Results open only stages
    // 6 and 7, so the sample stage after this one is as it was.
    const uint8_t nextStageState = app.settings.stageState[c.stage];
    EXPECT_EQ(nextStageState, nextStageBefore) << "a result here leaves the next sample stage as it was";
    testing_support::clickButton(game, app.loadScreen->returnButton);
    ASSERT_EQ(app.currentScene, 1);
    testing_support::clickButton(game, app.mainMenu->buttons[MainMenuScreen::kQuit]);
    for (int frames = 0; game.running() && frames < 10; ++frames) game.frame();
    ASSERT_FALSE(game.running());
    const std::string bytes = game.folder().readFile(kSettingsFileName);
    const auto written = parseSystemSettings(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->stageState[c.stage - 1], 2);
    EXPECT_EQ(written->stageBestLevel[c.stage - 1], c.clearLevel);
    EXPECT_EQ(written->stageState[c.stage], nextStageState);
}

// Stage 1 played through, or saved at `saveAtFrame` of the clock's run, loaded from the title's
// load screen of a fresh program and played on. The generator's state goes with the save, as a
// program that ran on without the save would have it.
StageEnd playStageOne(int saveAtFrame) {
    constexpr int kSlot = 0;
    testing_support::resetGameState();
    testing_support::seedRandom(1);
    std::string saved;
    uint32_t randomAtSave = 0;
    {
        GameHarness game;
        EXPECT_TRUE(game.start());
        game.frame();
        testing_support::openStageFromTitle(game, 1);
        testing_support::runClockAtTopSpeed(game);
        if (::testing::Test::HasFatalFailure()) return {};
        const int limit = saveAtFrame > 0 ? saveAtFrame : 40000;
        testing_support::playOnToResults(game, limit);
        if (saveAtFrame <= 0) {
            EXPECT_EQ(game.app().currentScene, 9);
            return stageEnd(game.app());
        }
        EXPECT_EQ(game.app().currentScene, 8) << "the stage is still in play";
        const std::string base = saveBaseName(1, kSlot + 1);
        EXPECT_TRUE(saveGame(base, SaveStamp{game.app().clearLevel, {}}, nullptr));
        randomAtSave = plat::randomState();
        saved = game.folder().readFile("SAV/" + base + ".sav");
    }
    testing_support::resetGameState();
    GameHarness game;
    game.folder().writeFile("SAV/" + saveBaseName(1, kSlot + 1) + ".sav", saved);
    EXPECT_TRUE(game.start());
    game.frame();
    testing_support::openLoadScreen(game);
    EXPECT_EQ(game.app().loadScreen->headers[kSlot].scenario.stageNumber, 1);
    plat::setRandomState(randomAtSave);
    testing_support::loadFromSlot(game, kSlot);
    EXPECT_EQ(game.app().currentScene, 8);
    EXPECT_EQ(clockRunning, 0) << "a loaded game waits for the clock";
    testing_support::runClockAtTopSpeed(game);
    if (::testing::Test::HasFatalFailure()) return {};
    testing_support::playOnToResults(game, 40000);
    EXPECT_EQ(game.app().currentScene, 9);
    return stageEnd(game.app());
}

TEST(SampleStageOneSaved, LoadedFromTheTitleItPlaysOnToTheSameEnd) {
    const StageEnd straight = playStageOne(0);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(straight.clearLevel, 1) << "left unheld, the stage is lost";
    ASSERT_FALSE(straight.fleetStates.empty());
    const StageEnd resumed = playStageOne(1500);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(resumed.clearLevel, straight.clearLevel);
    EXPECT_EQ(resumed.fleetStates, straight.fleetStates);
}

// A program ended with a battle on screen (here by SIGTERM) tears the map down with the
// battle's batch open, and the batch's release sends its strikes home. Nothing of that may
// reach what the map has already released: the address sanitizer's build watches the end.
TEST(SampleStageOneInBattle, ASignalEndsTheProgramCleanlyWithTheBatchOpen) {
    testing_support::resetGameState();
    testing_support::seedRandom(1);
    auto game = std::make_unique<GameHarness>();
    const plat::QuitSignals quitSignals;
    ASSERT_TRUE(game->start());
    game->frame();
    testing_support::openStageFromTitle(*game, 1);
    ASSERT_FALSE(HasFatalFailure());
    testing_support::runClockAtTopSpeed(*game);
    ASSERT_FALSE(HasFatalFailure());
    testing_support::playOnToFirstBattle(*game, 40000);
    ASSERT_EQ(mapMode, kModeBattle);
    game->frame();
    ASSERT_EQ(mapMode, kModeBattle) << "the battle is on screen";
    // The batch holds a strike that its release sends home, the path that queues events.
    auto strikes = [](UnitRef unit, UnitRef other) {
        if (unit.kind != kKindAirGroup) return false;
        const AirGroup& group = airGroups[unit.side][unit.index];
        return group.mission == 1 && group.target.side == other.side && group.target.kind == other.kind &&
               group.target.index == other.index;
    };
    bool strikeInBatch = false;
    for (const ContactRecord& contact : game->app().campaignMap->engagementSequence->contacts)
        strikeInBatch |= strikes(contact.side0Unit, contact.side1Unit) || strikes(contact.side1Unit, contact.side0Unit);
    EXPECT_TRUE(strikeInBatch);
    std::raise(SIGTERM);
    EXPECT_FALSE(game->frame());
    EXPECT_EQ(game->loop().application(), nullptr);
    game.reset();
}

// Meeting the objective wins, even at the cost of one carrier or ship; heavy losses lose, met
// or not; more enemy ships sunk do better. Stage 1 held before the enemy comes near; left on
// its first route, short of the waters to hold, its carriers are struck. Stage 2 goes on to
// its deadline once a carrier is sunk: one sunk (6) is a victory, both (12) the great victory
// its conditions promise; without cover the carriers strike back only once struck, and sink one
// or lose one of theirs for nothing (-6, below -4); left alone, the carrier fleet is sunk
// (-6 -6, the cruiser badly damaged -2). Stage 3: held with little lost, with a carrier lost,
// with eight points lost (a victory above the threshold of -10, where -5 made it a defeat),
// or at the cost of both carriers; with both enemy carriers hit first; left alone, the carrier
// fleet sunk (-6 -6 -2) and a great defeat.
INSTANTIATE_TEST_SUITE_P(
    SampleStages, SampleStageEndToEnd,
    ::testing::Values(StageCase{"Stage1HeldAsTheConditionsSay", 1, Play::Objective, 1, 5, 1, 0, 4, 13 * 60 + 25, false},
                      StageCase{"Stage1LeftUnheld", 1, Play::NoOrders, 1, 1, 0, -17, 4, 19 * 60, true},
                      StageCase{"Stage2CarrierSunk", 2, Play::Objective, 4, 5, 1, 6, 9, 12 * 60, true},
                      StageCase{"Stage2BothCarriersSunk", 2, Play::Objective, 13, 6, 1, 12, 9, 12 * 60, true},
                      StageCase{"Stage2CarrierSunkOnceStruck", 2, Play::Uncovered, 3, 5, 1, 6, 9, 12 * 60, true},
                      StageCase{"Stage2CarrierLostForNothing", 2, Play::Uncovered, 7, 1, 0, -6, 9, 12 * 60, true},
                      StageCase{"Stage2LeftAlone", 2, Play::NoOrders, 14, 1, 0, -14, 9, 12 * 60, true},
                      StageCase{"Stage3WatersHeld", 3, Play::Objective, 8, 5, 1, 2, 14, 8 * 60 + 55, true},
                      StageCase{"Stage3HeldForACarrier", 3, Play::Objective, 10, 5, 1, -5, 14, 9 * 60, true},
                      StageCase{"Stage3HeldAtEightPointsLost", 3, Play::Objective, 17, 5, 1, -8, 14, 9 * 60, true},
                      StageCase{"Stage3HeldForBothCarriers", 3, Play::Objective, 3, 2, 1, -13, 14, 9 * 60 + 10, true},
                      StageCase{"Stage3HeldAfterAStrike", 3, Play::Strikes, 3, 6, 1, 8, 14, 9 * 60 + 10, true},
                      StageCase{"Stage3LeftUnheld", 3, Play::NoOrders, 3, 1, 0, -14, 14, 18 * 60, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
