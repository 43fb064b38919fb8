// Sample stage 3 played without the map: the stage as stage start makes it, the player's orders
// written into the records as the route setting and the search order commit them, game steps
// with every operation wired, and each step's contacts fought as the battle batch fights them.
#include <gtest/gtest.h>

#include "app/application.h"
#include "battle/engagement_sequence.h"
#include "campaign/computer_commander.h"
#include "campaign/game_step.h"
#include "campaign/map_images.h"
#include "campaign/scenario_events.h"
#include "campaign/search_contacts.h"
#include "campaign/search_route.h"
#include "campaign/victory.h"
#include "state/game_clock.h"
#include "state/game_state.h"
#include "state/stage_start.h"
#include "state/unit_queries.h"
#include "support/game_harness.h"
#include "support/player_orders.h"
#include "support/random_draws.h"

namespace {

using testing_support::GameHarness;

using testing_support::groupOnFleet;
using testing_support::orderAirGroup;
using testing_support::orderFleet;
using testing_support::takeOff;

// A unit that the battle batch skips: a fleet or air group no longer in use, a destroyed base.
bool gone(UnitRef u) {
    if (u.kind == kKindFleet) return !fleets[u.side][u.index].active;
    if (u.kind == kKindAirGroup) return !airGroups[u.side][u.index].active;
    return bases[u.side][u.index].damage == 4;
}

// The batch's engagement cooldowns, for one unit of a contact against the other.
void giveCooldowns(UnitRef unit, UnitRef other) {
    if (unit.kind == kKindFleet && (other.kind == kKindFleet || other.kind == kKindBase)) {
        Fleet& f = fleets[unit.side][unit.index];
        if (f.active) f.engageCooldown = 30;
    } else if (unit.kind == kKindAirGroup && other.kind == kKindAirGroup) {
        AirGroup& g = airGroups[unit.side][unit.index];
        if (g.active && (g.mission == 2 || g.target.kind == kKindAirGroup)) g.engageCooldown = 10;
    }
}

// What the battles of the stage were, by the kinds of their two units and who acted.
struct Battles {
    int playerStrikes = 0, computerStrikes = 0, airBattles = 0, surface = 0, bombardments = 0;
    int firstPlayerStrike = 0, firstComputerStrike = 0, firstAirBattle = 0, firstSurface = 0, firstBombardment = 0;

    void count(const ContactRecord& c, int step) {
        const UnitRef a = c.side0Unit, b = c.side1Unit;
        auto note = [step](int& n, int& first) {
            if (n++ == 0) first = step;
        };
        if (a.kind == kKindAirGroup && b.kind == kKindAirGroup) note(airBattles, firstAirBattle);
        else if (a.kind == kKindAirGroup && b.kind == kKindFleet) note(playerStrikes, firstPlayerStrike);
        else if (a.kind == kKindFleet && b.kind == kKindAirGroup) note(computerStrikes, firstComputerStrike);
        else if (a.kind == kKindFleet && b.kind == kKindFleet) note(surface, firstSurface);
        else if (a.kind == kKindFleet && b.kind == kKindBase) note(bombardments, firstBombardment);
    }
};

// Side 0: carriers 0, battle line 1, cruisers 2; carrier groups fighters 0, strike 1, scouts 2.
// Side 1: carriers 0, screen 1, base 0; carrier groups fighters 0, strike 1, scouts 2, base
// groups fighters 3, scouts 4.
TEST(SampleStage3, ABattleAtDawnEndsByHoldingTheWatersOffTheEnemyBase) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    Application& app = game.app();
    testing_support::seedRandom(3);
    startScenarioStage(app, 3);
    ASSERT_EQ(scenarioRecord.stageNumber, 3);
    MapImages images;
    images.reloadMapImages(*app.graphics, app.settings.scenarioNumber, scenarioRecord);
    const MasterTables master = app.masterTables();
    ScenarioEvents events(master);
    const GameStepContext context{.master = master, .events = &events, .land = &images.landMask, .playTimeOfDayMusic = {}};
    ContactList contacts;
    GameStepHooks hooks;
    hooks.runSearch = runSearch;
    hooks.updateAreaHold = updateAreaHold;
    hooks.collectContacts = [&](const GameStepContext& c) { collectContacts(c, contacts); };
    hooks.steerComputerFleets = [](const GameStepContext& c) { steerComputerFleets(c, kComputerSide); };
    hooks.launchFleetSearches = [](const GameStepContext& c) { launchFleetSearches(c, kComputerSide); };
    hooks.launchBaseSearches = [](const GameStepContext& c) { launchBaseSearches(c, kComputerSide); };
    hooks.launchFleetStrikes = [](const GameStepContext& c) { launchFleetStrikes(c, kComputerSide, kComputerEnemySide); };
    hooks.launchBaseStrikes = [](const GameStepContext& c) { launchBaseStrikes(c, kComputerSide, kComputerEnemySide); };
    hooks.launchFleetPatrols = [](const GameStepContext& c) { launchFleetPatrols(c, kComputerSide, kComputerEnemySide); };
    hooks.launchBasePatrols = [](const GameStepContext& c) { launchBasePatrols(c, kComputerSide, kComputerEnemySide); };
    hooks.checkStageEnd = [&](const GameStepContext& c) { app.clearLevel = checkStageEnd(c); };

    // Dawn, and every unit at sea or on its island; the carriers 400 pixels apart (402 with the
    // start points drawn), within the computer's strike range (420) but just outside its scouts'
    // sight (400) until they close.
    EXPECT_EQ(isNight, 0);
    const Fleet &jpCarriers = fleets[0][0], &battleLine = fleets[0][1], &cruisers = fleets[0][2];
    const Fleet &usCarriers = fleets[1][0], &screen = fleets[1][1];
    for (const Fleet* f : {&jpCarriers, &battleLine, &cruisers, &usCarriers, &screen}) {
        ASSERT_TRUE(f->active);
        EXPECT_FALSE(images.isLand(f->position.x, f->position.y)) << f->name;
    }
    EXPECT_TRUE(images.isLand(bases[1][0].x, bases[1][0].y));
    EXPECT_EQ(truncateToInt(distanceBetween(jpCarriers.position.x, jpCarriers.position.y, usCarriers.position.x,
                                            usCarriers.position.y)),
              402);

    // The player's orders at the start: scouts east, a patrol over the carriers, the battle line
    // at the screen and the cruisers at the base, to the sea just west of it inside its icon.
    groupOnFleet(2, 0);
    planSearchRoute(master, 0, 2, 8);
    airGroups[0][2].mission = 3;
    takeOff(master, 0, 2);
    orderAirGroup(master, 0, 0, 2, UnitRef{0, kKindFleet, 0});
    const MapPoint lineEnd{1180, 1215}, cruisersEnd{1410, 1360};
    orderFleet(master, 1, 1, UnitRef{1, kKindFleet, 1}, lineEnd);
    orderFleet(master, 2, 2, UnitRef{1, kKindBase, 0}, cruisersEnd);
    EXPECT_FALSE(images.segmentCrossesLand(battleLine.position.x, battleLine.position.y, lineEnd.x, lineEnd.y));
    EXPECT_FALSE(images.segmentCrossesLand(cruisers.position.x, cruisers.position.y, cruisersEnd.x, cruisersEnd.y));

    EngagementSequence batch(&app);
    batch.scenarioEvents = &events;
    Battles battles;
    int sighted[2][2] = {};  // step at which each side's fleets were first sighted
    int strikeOrdered = 0, endStep = 0;
    for (int step = 1; step <= 100 && !endStep; ++step) {
        runGameStep(context, hooks);
        if (step == 1) {
            // The computer's dawn searches, from its carriers and its base.
            EXPECT_EQ(airGroups[1][2].mission, 3);
            EXPECT_EQ(airGroups[1][4].mission, 3);
            EXPECT_EQ(airGroups[1][2].status, 6);
        }
        for (int s = 0; s < 2; ++s)
            for (int f = 0; f < 2; ++f)
                if (!sighted[s][f] && fleets[s][f].informationLevel > 0) sighted[s][f] = step;
        // The strike goes once the enemy carriers are found, as the player can only then pick them.
        if (!strikeOrdered && usCarriers.informationLevel > 0) {
            orderAirGroup(master, 1, 0, 1, UnitRef{1, kKindFleet, 0});
            strikeOrdered = step;
        }
        if (app.clearLevel != kNoClearLevel) {
            endStep = step;  // the map leaves for the results: this step's contacts are not fought
            break;
        }
        for (ContactRecord& c : contacts) {
            if (gone(c.side0Unit) || gone(c.side1Unit)) continue;
            battles.count(c, step);
            batch.resolveCombat(c);
            c.resolved = 1;
        }
        for (const ContactRecord& c : contacts) {
            giveCooldowns(c.side0Unit, c.side1Unit);
            giveCooldowns(c.side1Unit, c.side0Unit);
        }
        batch.contacts = contacts;
        batch.close();  // strikes that attacked turn for home
    }

    // Searches: the battle line is seen first, then the player's scouts find the carriers and
    // the computer's find ours; the screen is seen last.
    EXPECT_EQ(sighted[1][0], 4);
    EXPECT_EQ(sighted[0][1], 2);
    EXPECT_EQ(sighted[0][0], 2);
    EXPECT_EQ(sighted[1][1], 21);
    EXPECT_EQ(strikeOrdered, 4);
    EXPECT_EQ(battles.playerStrikes, 1);
    EXPECT_EQ(battles.firstPlayerStrike, 20);
    EXPECT_EQ(battles.computerStrikes, 1);
    EXPECT_EQ(battles.firstComputerStrike, 20);
    // Patrols catch scouts and strikes.
    EXPECT_EQ(battles.airBattles, 6);
    EXPECT_EQ(battles.firstAirBattle, 20);
    EXPECT_EQ(battles.surface, 3);
    EXPECT_EQ(battles.firstSurface, 36);
    // The cruisers fire on the base from the sea off it, and it is destroyed.
    EXPECT_EQ(battles.bombardments, 2);
    EXPECT_EQ(battles.firstBombardment, 26);

    // The cruisers reach gun range in step 26 and have held it two hours 24 steps later.
    EXPECT_EQ(endStep, 50);
    EXPECT_EQ(gameTime.hour, 9);
    EXPECT_EQ(gameTime.minute, 10);
    EXPECT_EQ(campaignProgress.objectiveAchieved, 1);
    EXPECT_EQ(campaignProgress.areaHoldCount, 120);
    // The judgement: side 1's carriers and their destroyer sunk, 6 + 6 + 2, the screen's light
    // cruiser sunk +2, its base destroyed +4; side 0's battle line sunk, battleship -5 and
    // destroyer -2, and its second carrier at damage 1 -1. Twelve points with the objective met,
    // six or more: great victory.
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(usCarriers.shipDamage[slot], 4) << slot;
        EXPECT_EQ(screen.shipDamage[slot], slot == 1 ? 4 : 0) << slot;
    }
    EXPECT_EQ(bases[1][0].damage, 4);
    EXPECT_EQ(battleLine.shipDamage[0], 4);
    EXPECT_EQ(battleLine.shipDamage[1], 4);
    EXPECT_EQ(jpCarriers.shipDamage[0], 0);
    EXPECT_EQ(jpCarriers.shipDamage[1], 1);
    EXPECT_EQ(jpCarriers.shipDamage[2], 0);
    EXPECT_EQ(cruisers.shipDamage[0], 0);
    EXPECT_EQ(cruisers.shipDamage[1], 0);
    EXPECT_EQ(bases[0][0].damage, 0);
    EXPECT_EQ(campaignProgress.damagePoints, 12);
    EXPECT_EQ(app.clearLevel, 6);
    // The stage's messages: the enemy carriers sighted, the battle line's first battle, and the
    // great-victory message of level 6 to close the stage.
    ASSERT_EQ(events.eventQueue.size(), 3u);
    EXPECT_EQ(events.eventQueue[0].trigger, 1);
    EXPECT_EQ(events.eventQueue[1].trigger, 3);
    EXPECT_EQ(events.eventQueue[2].trigger, 10);
    EXPECT_EQ(events.eventQueue[2].triggerA, 6);
}

}  // namespace
