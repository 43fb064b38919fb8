// The map's frame on sample stage 1: the start events, the clock and its speeds, the game step
// and what follows it, the report and battle sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/sound_manager.h"
#include "battle/engagement_sequence.h"
#include "campaign/map_test_support.h"
#include "campaign/scenario_events.h"
#include "panels/message_window.h"
#include "state/save_files.h"
#include "support/map_messages.h"

namespace {

using map_test::MapGame;
using testing_support::kMessageClickX;
using testing_support::kMessageClickY;

constexpr int kClockX = 16 + 64, kClockY = 612 + 12;
constexpr int kSkipX = 752 + 72, kSkipY = 16;

// Plays frames until the free map is back (or `limit` frames), clicking through every message
// on screen and the battle's skip button, and keeps each mode in the order seen.
// `fought`, when given, gains the contact index of every battle played; `music`, the music playing
// as each mode of the list was entered.
std::vector<int32_t> playUntilFree(MapGame& g, int limit = 5000, std::vector<int32_t>* fought = nullptr,
                                   std::vector<int>* music = nullptr) {
    std::vector<int32_t> modes{mapMode};
    if (music) music->push_back(g.app().sound->musicIndex());
    auto note = [&] {
        if (mapMode == modes.back()) return;
        modes.push_back(mapMode);
        if (fought && mapMode == kModeBattle) fought->push_back(g.map().engagementSequence->contactIndex);
        if (music) music->push_back(g.app().sound->musicIndex());
    };
    for (int i = 0; i < limit && mapMode != kModeFreeMap; ++i) {
        if (testing_support::mapMessageShowing() && mapMode != kModeShowEvent && mapMode != kModeShowChainedEvent &&
            mapMode != kModeShowReport && mapMode != kModeShowAnnouncement) {
            g.game.click(kMessageClickX, kMessageClickY);
        } else if (mapMode == kModeBattle) {
            g.game.click(kSkipX, kSkipY);
        } else {
            g.game.frame();
        }
        note();
    }
    return modes;
}

// The stage as it stands before its clock has run: the start events may fire again.
void backToStageStart() {
    for (EventMessage& m : eventMessages) m.fired = 0;
    campaignProgress.frameCounter = 0;
    campaignProgress.elapsedMinutes = 0;
}

EventMessage eventWithText(const char* text) {
    EventMessage m{};
    m.body.speaker = -1;
    std::snprintf(m.body.text[0], sizeof m.body.text[0], "%s", text);
    return m;
}

TEST(MapUpdate, TheChainedStartEventsReadAsOneConversationThenTheMapIsFree) {
    MapGame g;
    ASSERT_TRUE(g.started);
    ASSERT_EQ(mapMode, kModeFreeMap) << "the fixture has read them once";
    const size_t logged = messageLog.size();
    backToStageStart();
    // Whatever waits in the queues before the clock has run is dropped for the start events.
    ScenarioEvents& events = *g.map().scenarioEvents;
    events.eventQueue.push_back(eventWithText("left over"));
    events.reportQueue.push_back(eventWithText("report"));
    events.battleAnnouncementQueue.push_back(eventWithText("battle"));
    g.restAt(-10, -10);
    EXPECT_EQ(mapMode, kModeShowEvent);
    ASSERT_EQ(events.eventQueue.size(), 2u);
    for (const EventMessage& m : eventMessages)
        if (m.trigger == 9) {
            EXPECT_EQ(std::string(events.eventQueue[0].body.text[0]), m.body.text[0]);
            break;
        }
    EXPECT_TRUE(events.reportQueue.empty());
    EXPECT_TRUE(events.battleAnnouncementQueue.empty());
    // The window is drawn in the frame between the chained events, and not in the frame that
    // hands the first one over.
    const std::vector<uint32_t> handingOver = g.game.platform().frame();
    std::vector<uint32_t> firstShown, betweenChained;
    std::vector<int32_t> modes{mapMode};
    for (int i = 0; i < 5000 && mapMode != kModeFreeMap; ++i) {
        if (mapMode == kModeEventOnScreen)
            g.game.click(kMessageClickX, kMessageClickY);
        else
            g.game.frame();
        if (mapMode == modes.back()) continue;
        modes.push_back(mapMode);
        if (mapMode == kModeEventOnScreen && firstShown.empty()) firstShown = g.game.platform().frame();
        if (mapMode == kModeShowChainedEvent) betweenChained = g.game.platform().frame();
    }
    EXPECT_EQ(modes, (std::vector<int32_t>{kModeShowEvent, kModeEventOnScreen, kModeShowChainedEvent, kModeEventOnScreen,
                                           kModeFreeMap}));
    ASSERT_FALSE(firstShown.empty());
    ASSERT_EQ(betweenChained.size(), firstShown.size());
    const MessageWindow& window = *g.map().messageWindow;
    const size_t corner = static_cast<size_t>((window.y + 6) * g.game.platform().frameWidth() + window.x + 6);
    EXPECT_EQ(betweenChained[corner], firstShown[corner]);
    EXPECT_NE(handingOver[corner], firstShown[corner]);
    EXPECT_EQ(messageLog.size(), logged + 2);
    EXPECT_TRUE(g.map().scenarioEvents->eventQueue.empty());
    // Fired once: asking again while the clock has not run finds nothing. The pointer leaves the
    // message's place, over the carriers the view opens on, so that no tooltip opens.
    g.game.moveTo(-10, -10);
    g.game.frames(5);
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_EQ(messageLog.size(), logged + 2);
}

TEST(MapUpdate, TheClockButtonStartsTheClockAndStaysUsableWhileAMessageShows) {
    MapGame g;
    ASSERT_TRUE(g.started);
    Button& clock = g.map().bar.clockButton;
    EXPECT_EQ(clockRunning, 0);
    EXPECT_EQ(clock.state(), Button::Blink01);
    g.restAt(kClockX, kClockY);
    g.game.click(kClockX, kClockY);
    EXPECT_EQ(clockRunning, 1);
    EXPECT_EQ(clock.state(), Button::Normal);
    EXPECT_TRUE(g.app().sound->mixer()->isPlaying(g.app().sound->clickBuffer(SoundManager::kClickOk)));

    // With a message on screen the click on the clock stops it and leaves the message there.
    backToStageStart();
    g.restAt(-10, -10);
    g.game.frame();
    ASSERT_EQ(mapMode, kModeEventOnScreen);
    g.restAt(kClockX, kClockY);
    EXPECT_EQ(clock.state(), Button::Hover);  // lit by the pointer's move onto it
    g.game.click(kClockX, kClockY);
    EXPECT_EQ(clockRunning, 0);
    EXPECT_EQ(mapMode, kModeEventOnScreen);
    EXPECT_FALSE(g.map().messageWindow->finished);
    // The clicks go to the clock alone: a second neither finishes the text nor reads it through.
    g.game.click(kClockX, kClockY);
    EXPECT_EQ(clockRunning, 1);
    EXPECT_EQ(mapMode, kModeEventOnScreen);
    EXPECT_FALSE(g.map().messageWindow->finished);
}

// The frame start of every mode but the free map's ends a drag; of the other modes only those
// with a message on screen let the clock button be clicked.
TEST(MapUpdate, ASubWindowEndsADragAndOnlyAMessageOnScreenTakesTheClockButton) {
    MapGame g;
    ASSERT_TRUE(g.started);
    CampaignMapScene& map = g.map();
    const struct {
        int32_t mode;
        bool clockUsable;
    } cases[] = {{kModeEventOnScreen, true}, {kModeReportOnScreen, true}, {kModeAnnouncementOnScreen, true},
                 {kModeSystemMenu, false}, {kModeQuitConfirmation, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        clockRunning = 0;
        map.refreshClockButton();
        map.messageWindow->showEventMessage(eventWithText("on screen"));
        mapMode = c.mode;
        mapDragging = miniMapDragging = 1;
        g.app().platform().setCursor(g.app().waitCursor);
        g.restAt(kClockX, kClockY);
        EXPECT_EQ(mapDragging + miniMapDragging, 0);
        EXPECT_EQ(g.game.platform().currentCursor(), g.app().arrowCursor);
        g.game.click(kClockX, kClockY);
        EXPECT_EQ(clockRunning, c.clockUsable ? 1 : 0);
        if (c.clockUsable) {
            EXPECT_EQ(mapMode, c.mode);
        }
    }
}

TEST(MapUpdate, AStepComesEverySpeedsFramesAndPlayTimeGainsASecondPerThirtyFrames) {
    struct Case {
        int16_t speed;
        int framesPerStep;
    };
    for (const Case c : {Case{0, 60}, Case{1, 30}, Case{2, 15}, Case{7, 15}}) {
        MapGame g;
        ASSERT_TRUE(g.started);
        g.app().settings.gameSpeed = c.speed;
        clockRunning = 1;
        campaignProgress.elapsedMinutes = 5;  // past the start, so no start events are asked for
        g.restAt(-10, -10);
        campaignProgress.frameCounter = 0;
        campaignProgress.secondFrames = 0;
        for (int16_t& v : campaignProgress.playTime) v = 0;
        const GameTime start = gameTime;
        int firstStep = 0;
        int seconds[61] = {};
        for (int frame = 1; frame <= 60; ++frame) {
            g.game.frame();
            if (!firstStep && campaignProgress.elapsedMinutes > 5) firstStep = frame;
            seconds[frame] = campaignProgress.playTime[2];
        }
        EXPECT_EQ(firstStep, c.framesPerStep) << c.speed;
        EXPECT_EQ(campaignProgress.elapsedMinutes, 5 + 5 * (60 / c.framesPerStep)) << c.speed;
        EXPECT_EQ(gameTime.minute, start.minute + 5 * (60 / c.framesPerStep)) << c.speed;
        EXPECT_EQ(seconds[29], 0) << c.speed;
        EXPECT_EQ(seconds[30], 1) << c.speed;
        EXPECT_EQ(seconds[59], 1) << c.speed;
        EXPECT_EQ(seconds[60], 2) << c.speed;
        EXPECT_EQ(mapMode, kModeFreeMap) << "nothing to report before dawn";
    }
}

// A change of speed, whatever the counters stood at, gives the next second after 30 frames.
TEST(MapUpdate, AfterASpeedChangeTheNextSecondComesAfterThirtyFrames) {
    MapGame g;
    ASSERT_TRUE(g.started);
    clockRunning = 1;
    campaignProgress.elapsedMinutes = 5;
    g.restAt(-10, -10);
    for (int16_t& v : campaignProgress.playTime) v = 0;
    g.app().settings.gameSpeed = 2;
    campaignProgress.frameCounter = 0;
    g.game.frames(15);  // half a second at speed 2
    g.app().settings.gameSpeed = 1;
    campaignProgress.frameCounter = 27;
    g.game.click(280 + 48 * 2 + 24, 624);  // two frames: the counter at 29 when speed 2 is chosen
    ASSERT_EQ(g.app().settings.gameSpeed, 2);
    const int16_t before = campaignProgress.playTime[2];
    int frames = 0;
    while (campaignProgress.playTime[2] == before && frames < 100) {
        g.game.frame();
        ++frames;
    }
    EXPECT_EQ(frames, 30);
}

TEST(MapUpdate, PlayTimeCarriesSecondsIntoMinutesAndHours) {
    MapGame g;
    ASSERT_TRUE(g.started);
    g.app().settings.gameSpeed = 1;
    clockRunning = 1;
    campaignProgress.elapsedMinutes = 5;
    campaignProgress.frameCounter = 0;
    campaignProgress.playTime[0] = 2;
    campaignProgress.playTime[1] = 59;
    campaignProgress.playTime[2] = 59;
    g.game.moveTo(-10, -10);
    g.game.frames(30);
    EXPECT_EQ(campaignProgress.playTime[0], 3);
    EXPECT_EQ(campaignProgress.playTime[1], 0);
    EXPECT_EQ(campaignProgress.playTime[2], 0);
}

// A save may hold either counter at its largest value; the clock runs on past it, wrapping to
// the most negative value as a 32-bit counter does, and the save keeps the bytes as they were.
TEST(MapUpdate, CountersSavedAtTheirLargestValueRunOnPastIt) {
    struct Case {
        int32_t frameCounter, elapsedMinutes;
        int32_t counterAfterFrame, minutesAfterFrame;  // after the first frame at speed 0
        int framesToStep;
    };
    // -2147483648 % 60 is -8: the next step comes 8 frames after the wrap. 2147483647 + 5 wraps
    // to -2147483644.
    const Case cases[] = {{INT32_MAX, 5, -8, 5, 9}, {59, INT32_MAX, 0, -2147483644, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameCounter);
        MapGame g;
        ASSERT_TRUE(g.started);
        g.app().settings.gameSpeed = 0;
        campaignProgress.frameCounter = c.frameCounter;
        campaignProgress.elapsedMinutes = c.elapsedMinutes;
        ASSERT_TRUE(saveGame("sav1001", SaveStamp{}, nullptr));
        campaignProgress.frameCounter = campaignProgress.elapsedMinutes = 0;
        int32_t clearLevel = 0;
        ASSERT_TRUE(loadGame("sav1001", g.app().settings.scenarioNumber, clearLevel, nullptr));
        EXPECT_EQ(campaignProgress.frameCounter, c.frameCounter);
        EXPECT_EQ(campaignProgress.elapsedMinutes, c.elapsedMinutes);

        clockRunning = 1;
        const GameTime start = gameTime;
        g.restAt(-10, -10);
        EXPECT_EQ(campaignProgress.frameCounter, c.counterAfterFrame);
        EXPECT_EQ(campaignProgress.elapsedMinutes, c.minutesAfterFrame);
        int frames = 1;
        while (gameTime.minute == start.minute && frames < 100) {
            g.game.frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToStep);
        EXPECT_EQ(gameTime.minute, start.minute + 5);
    }
}

TEST(MapUpdate, DawnSwitchesTheMusicAndTheStepsFireTheDateThenTheConditionEvent) {
    MapGame g;
    ASSERT_TRUE(g.started);
    SoundManager& sound = *g.app().sound;
    EXPECT_EQ(sound.musicIndex(), 3) << "the stage begins at 04:30, before dawn";
    CampaignMapScene& map = g.map();
    for (int step = 1; step <= 5; ++step) map.runGameStep();
    EXPECT_EQ(sound.musicIndex(), 3);
    map.runGameStep();
    EXPECT_EQ(gameTime.hour, 5);
    EXPECT_EQ(isNight, 0);
    EXPECT_EQ(sound.musicIndex(), 2);

    auto queued = [&](int16_t trigger) {
        for (const EventMessage& m : map.scenarioEvents->eventQueue)
            if (m.trigger == trigger) return true;
        return false;
    };
    // The date event of 08:00, then the condition it makes true (flag 1 and variable 1).
    while (gameTime.hour < 7 || gameTime.minute < 55) map.runGameStep();
    EXPECT_FALSE(queued(7));
    map.runGameStep();
    EXPECT_EQ(gameTime.hour, 8);
    EXPECT_TRUE(queued(7));
    EXPECT_FALSE(queued(26));
    map.runGameStep();
    EXPECT_TRUE(queued(26));
}

TEST(MapUpdate, AStepsReportsShowFirstCentredOnTheirUnitThenItsEventsThenTheViewComesBack) {
    MapGame g;
    ASSERT_TRUE(g.started);
    CampaignMapScene& map = g.map();
    g.app().settings.mapZoom = 1;
    map.refreshZoomButtons();
    g.scrollTo(512, 256);
    Fleet& carriers = fleets[0][0];
    carriers.position.x = 1000;
    carriers.position.y = 900;
    carriers.routeLength = 0;  // stays put through the step
    ScenarioEvents& events = *map.scenarioEvents;
    events.reportDeckState(UnitRef{0, kKindFleet, 0}, carriers.shipIds[0], true);
    // An air group with no home: its report names index -1, and the view stays.
    airGroups[0][2].homeNumber = 0;
    events.reportArmsChanged(UnitRef{0, kKindAirGroup, 2});
    ASSERT_EQ(events.reportQueue.size(), 2u);
    ASSERT_EQ(events.reportQueue[1].triggerB, -1);
    EventMessage unchained = eventWithText("first");
    unchained.next = -1;  // only a next above 0 chains
    events.eventQueue.push_back(unchained);
    events.eventQueue.push_back(eventWithText("event"));

    g.app().settings.gameSpeed = 0;
    clockRunning = 1;
    campaignProgress.elapsedMinutes = 5;
    campaignProgress.frameCounter = 59;
    g.restAt(-10, -10);
    EXPECT_EQ(campaignProgress.elapsedMinutes, 10);
    EXPECT_EQ(mapMode, kModeShowReport);
    g.game.frame();
    EXPECT_EQ(mapMode, kModeReportOnScreen);
    // 1000 - 448 and 900 - 280, within the 2048-pixel map.
    EXPECT_EQ(mapScrollX, 552);
    EXPECT_EQ(mapScrollY, 620);
    const std::vector<uint32_t> reportShown = g.game.platform().frame();
    auto dismiss = [&] {
        while (mapMode == kModeReportOnScreen) g.game.click(kMessageClickX, kMessageClickY);
    };
    dismiss();
    EXPECT_EQ(mapMode, kModeShowReport);
    // The frame that hands the next report over shows the map without the window.
    const MessageWindow& window = *map.messageWindow;
    const size_t corner = static_cast<size_t>((window.y + 6) * g.game.platform().frameWidth() + window.x + 6);
    EXPECT_NE(g.game.platform().frame()[corner], reportShown[corner]);
    g.game.frame();
    EXPECT_EQ(mapMode, kModeReportOnScreen);
    EXPECT_EQ(std::string(messageLog.back().text[0]), std::string(events.reportQueue[1].body.text[0]));
    EXPECT_EQ(mapScrollX, 552);
    EXPECT_EQ(mapScrollY, 620);
    dismiss();
    EXPECT_EQ(mapMode, kModeShowEvent);
    EXPECT_EQ(mapScrollX, 512);
    EXPECT_EQ(mapScrollY, 256);
    EXPECT_EQ(map.messages.savedScrollX, -1);
    EXPECT_TRUE(events.reportQueue.empty());
    EXPECT_EQ(playUntilFree(g), (std::vector<int32_t>{kModeShowEvent, kModeEventOnScreen, kModeShowEvent,
                                                      kModeEventOnScreen, kModeFreeMap}));
    EXPECT_EQ(std::string(messageLog.back().text[0]), "event");
}

TEST(MapUpdate, ContactsAreAnnouncedFoughtAndCooledDownAndAGoneOneIsSkipped) {
    MapGame g;
    ASSERT_TRUE(g.started);
    CampaignMapScene& map = g.map();
    for (auto& side : fleets)
        for (Fleet& f : side) f.engageCooldown = 0;
    fleets[0][1].active = 1;
    AirGroup& patrol = airGroups[0][0];
    AirGroup& strike = airGroups[1][1];
    for (AirGroup* group : {&patrol, &strike}) {
        group->status = 6;
        group->engageCooldown = 0;
        group->position = fleets[0][0].position;
    }
    patrol.mission = 2;
    strike.mission = 1;
    strike.target = UnitRef{0, kKindFleet, 0};
    bases[1][0].damage = 4;  // destroyed before its turn
    map.contacts = {ContactRecord{{0, kKindFleet, 0}, {1, kKindFleet, 0}, 0},
                    ContactRecord{{0, kKindAirGroup, 0}, {1, kKindAirGroup, 1}, 0},
                    ContactRecord{{0, kKindFleet, 1}, {1, kKindBase, 0}, 0}};
    // Only the first contact has its announcement: the second goes straight to its battle.
    map.scenarioEvents->reportBattleStart(UnitRef{0, kKindFleet, 0}, UnitRef{1, kKindFleet, 0});
    campaignProgress.elapsedMinutes = 35;

    g.restAt(-10, -10);
    EXPECT_EQ(mapMode, kModeShowAnnouncement);
    EXPECT_EQ(map.engagementSequence->stepNumber, 7);
    EXPECT_EQ(map.engagementSequence->contacts.size(), 3u);
    std::vector<int> music;
    EXPECT_EQ(playUntilFree(g, 5000, nullptr, &music),
              (std::vector<int32_t>{kModeShowAnnouncement, kModeAnnouncementOnScreen, kModeBattle, kModeShowAnnouncement,
                                    kModeBattle, kModeFreeMap}));
    // The night music as each later announcement comes, not the last battle's going on (a battle's
    // own music starts after the frame its mode is entered).
    EXPECT_EQ(music, (std::vector<int>{3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(map.messages.contactIndex, 3);
    EXPECT_TRUE(map.contacts.empty());
    EXPECT_TRUE(map.scenarioEvents->battleAnnouncementQueue.empty());
    EXPECT_EQ(map.engagementSequence->done, 1);

    EXPECT_EQ(fleets[0][0].engageCooldown, 30);
    EXPECT_EQ(fleets[1][0].engageCooldown, 30);
    EXPECT_EQ(fleets[0][1].engageCooldown, 30) << "the skipped contact counts too";
    EXPECT_EQ(patrol.engageCooldown, 10) << "an air patrol";
    EXPECT_EQ(strike.engageCooldown, 0) << "a strike on a fleet";
    EXPECT_EQ(g.app().sound->musicIndex(), 3) << "the night music again after the batch";
}

// Each later contact starts afresh: its battle runs on to its own last look, not ending on the
// frame of its set-up.
TEST(MapUpdate, EveryContactOfABatchIsPlayedToItsLastLook) {
    MapGame g;
    ASSERT_TRUE(g.started);
    CampaignMapScene& map = g.map();
    map.contacts = {ContactRecord{{0, kKindFleet, 0}, {1, kKindFleet, 0}, 0},
                    ContactRecord{{0, kKindFleet, 1}, {1, kKindBase, 0}, 0}};
    g.restAt(-10, -10);
    const EngagementSequence& battle = *map.engagementSequence;
    std::vector<int32_t> lastLooks;  // the contact of each battle seen in its last look
    for (int i = 0; i < 5000 && mapMode != kModeFreeMap; ++i) {
        const bool battleMessage = mapMode == kModeBattle && (battle.state == engagement::kReadingBefore ||
                                                              battle.state == engagement::kReadingAfter);
        if (testing_support::mapMessageShowing() || battleMessage)
            g.game.click(kMessageClickX, kMessageClickY);
        else
            g.game.frame();
        if (mapMode != kModeBattle || battle.state != engagement::kLastLook) continue;
        if (lastLooks.empty() || lastLooks.back() != battle.contactIndex) lastLooks.push_back(battle.contactIndex);
    }
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_EQ(lastLooks, (std::vector<int32_t>{0, 1}));
}

// Later contacts are looked at before their battle: one whose unit of either side has gone is
// skipped, the last one too; the cooldowns go to every contact's active units all the same.
TEST(MapUpdate, AContactWithAGoneUnitOnEitherSideIsSkippedAndTheViewComesBack) {
    MapGame g;
    ASSERT_TRUE(g.started);
    CampaignMapScene& map = g.map();
    g.app().settings.mapZoom = 1;
    g.scrollTo(640, 320);
    for (auto& side : fleets)
        for (Fleet& f : side) f.engageCooldown = 0;
    fleets[0][1].active = 0;
    fleets[1][1].active = 0;
    airGroups[0][3].active = 0;
    fleets[1][2].active = 1;
    AirGroup& enemyGroup = airGroups[1][1];
    enemyGroup.active = 0;
    enemyGroup.mission = 2;
    enemyGroup.engageCooldown = 0;
    bases[1][0].damage = 3;  // damaged, still there
    bases[0][0].damage = 4;
    const UnitRef fleet0{0, kKindFleet, 0}, enemyFleet0{1, kKindFleet, 0};
    map.contacts = {
        ContactRecord{fleet0, enemyFleet0, 0},
        ContactRecord{{0, kKindFleet, 1}, enemyFleet0, 0},          // own fleet sunk
        ContactRecord{fleet0, {1, kKindAirGroup, 1}, 0},            // enemy group down
        ContactRecord{{0, kKindAirGroup, 3}, {1, kKindFleet, 2}, 0},  // own group down
        ContactRecord{fleet0, {1, kKindBase, 0}, 0},                // fought
        ContactRecord{{0, kKindBase, 0}, enemyFleet0, 0},           // own base destroyed
        ContactRecord{{0, kKindAirGroup, 3}, {1, kKindAirGroup, 1}, 0},  // both groups down
        ContactRecord{fleet0, {1, kKindFleet, 1}, 0},               // enemy fleet sunk, the last
    };
    map.scenarioEvents->reportBattleStart(fleet0, enemyFleet0);  // centres the view on fleet 0
    std::vector<int32_t> fought;
    g.restAt(-10, -10);
    ASSERT_EQ(mapMode, kModeShowAnnouncement);
    // The announcement centres the view on its unit.
    g.game.frame();
    ASSERT_EQ(mapMode, kModeAnnouncementOnScreen);
    EXPECT_EQ(mapScrollX, std::clamp(fleets[0][0].position.x - 448, 0, 3072 - 896));
    EXPECT_EQ(mapScrollY, std::clamp(fleets[0][0].position.y - 280, 0, 2048 - 560));
    playUntilFree(g, 5000, &fought);
    EXPECT_EQ(fought, (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_EQ(mapScrollX, 640);
    EXPECT_EQ(mapScrollY, 320);
    EXPECT_EQ(fleets[0][1].engageCooldown, 0) << "a sunk fleet gets no cooldown";
    EXPECT_EQ(fleets[1][1].engageCooldown, 0);
    EXPECT_EQ(enemyGroup.engageCooldown, 0) << "a group shot down gets none";
    EXPECT_EQ(fleets[1][2].engageCooldown, 0) << "met by an air group only";
    EXPECT_EQ(fleets[1][0].engageCooldown, 30);
}

// Events that the battles queued show on the free map's next frame, the clock stopped; before
// any batch has been played a queued event waits for the next step.
TEST(MapUpdate, EventsQueuedByABattleBatchShowOnceItIsOver) {
    MapGame g;
    ASSERT_TRUE(g.started);
    CampaignMapScene& map = g.map();
    campaignProgress.elapsedMinutes = 5;  // past the start, whose frames empty the queues
    ASSERT_EQ(clockRunning, 0);
    map.scenarioEvents->eventQueue.push_back(eventWithText("waits"));
    g.restAt(-10, -10);
    EXPECT_EQ(mapMode, kModeFreeMap);
    map.scenarioEvents->eventQueue.clear();

    map.contacts = {ContactRecord{{0, kKindFleet, 0}, {1, kKindFleet, 0}, 0}};
    g.restAt(-10, -10);
    playUntilFree(g);
    ASSERT_EQ(mapMode, kModeFreeMap);
    map.scenarioEvents->eventQueue.push_back(eventWithText("after the battle"));
    g.restAt(-10, -10);
    EXPECT_EQ(mapMode, kModeShowEvent);
}

TEST(MapUpdate, AnEndedStageLeavesForTheResultsWithoutAnotherStepOrInput) {
    for (const int32_t level : {1, 6}) {  // the great defeat and the great victory
        SCOPED_TRACE(level);
        MapGame g;
        ASSERT_TRUE(g.started);
        CampaignMapScene& map = g.map();
        map.contacts = {ContactRecord{{0, kKindFleet, 0}, {1, kKindFleet, 0}, 0}};
        clockRunning = 1;
        g.app().settings.gameSpeed = 0;
        campaignProgress.elapsedMinutes = 5;
        campaignProgress.frameCounter = 59;
        g.app().clearLevel = level;
        g.restAt(-10, -10);
        EXPECT_TRUE(map.contacts.empty());
        EXPECT_EQ(campaignProgress.frameCounter, 59) << "the frame ended there";
        EXPECT_EQ(campaignProgress.elapsedMinutes, 5);
        EXPECT_EQ(g.app().currentScene, 9);
    }
}

TEST(MapUpdate, BattlesAndMessagesLeftFromAnotherStageNeverShowInTheNext) {
    MapGame g;
    ASSERT_TRUE(g.started);
    CampaignMapScene& map = g.map();
    map.contacts = {ContactRecord{{0, kKindFleet, 0}, {1, kKindFleet, 0}, 0}};
    map.scenarioEvents->reportBattleStart(UnitRef{0, kKindFleet, 0}, UnitRef{1, kKindFleet, 0});
    map.scenarioEvents->reportQueue.push_back(eventWithText("report"));
    startScenarioStage(g.app(), 1);
    EXPECT_TRUE(map.contacts.empty());
    EXPECT_TRUE(map.scenarioEvents->battleAnnouncementQueue.empty());
    EXPECT_TRUE(map.scenarioEvents->reportQueue.empty());
}

TEST(MapUpdate, AReportCentresItsUnitAtHalfScaleAndInTheLargeWindow) {
    struct Case {
        int16_t window, zoom;
        int kind;                  // of the unit reported on
        int32_t scrollX, scrollY;  // full-scale pixels
        int32_t fleetX = 1000, fleetY = 900;
    };
    // The fleet at (1000, 900): half scale (500, 450); the large view is 1152 by 816. The base
    // stands at (1100, 700), the air group at (1300, 760). By the far corner of the 3072 by 2048
    // map the view stops at the map's edges.
    const Case cases[] = {{0, 0, kKindFleet, 2 * (500 - 448), 2 * (450 - 280)},
                          {1, 1, kKindFleet, 1000 - 576, 900 - 408},
                          {1, 0, kKindFleet, 0, 2 * (450 - 408)},
                          {0, 1, kKindFleet, 3072 - 896, 2048 - 560, 3000, 2000},
                          {0, 1, kKindBase, 1100 - 448, 700 - 280},
                          {0, 1, kKindAirGroup, 1300 - 448, 760 - 280}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window << " " << c.zoom << " kind " << c.kind);
        MapGame g(c.window);
        ASSERT_TRUE(g.started);
        CampaignMapScene& map = g.map();
        g.app().settings.mapZoom = c.zoom;
        map.refreshZoomButtons();
        g.scrollTo(0, 0);
        Fleet& carriers = fleets[0][0];
        carriers.position.x = c.fleetX;
        carriers.position.y = c.fleetY;
        carriers.routeLength = 0;
        ScenarioEvents& events = *map.scenarioEvents;
        if (c.kind == kKindFleet) {
            events.reportDeckState(UnitRef{0, kKindFleet, 0}, carriers.shipIds[0], true);
        } else if (c.kind == kKindBase) {
            bases[0][0].x = 1100;
            bases[0][0].y = 700;
            events.reportDeckState(UnitRef{0, kKindBase, 0}, 0, true);
        } else {
            AirGroup& group = airGroups[0][5];
            group.active = 1;
            group.status = 0;  // on deck: it stays put through the step
            group.position = {1300, 760, 0};
            events.reportFuelReturn(UnitRef{0, kKindAirGroup, 5});
        }
        ASSERT_EQ(events.reportQueue.size(), 1u);
        g.app().settings.gameSpeed = 0;
        clockRunning = 1;
        campaignProgress.elapsedMinutes = 5;
        campaignProgress.frameCounter = 59;
        g.restAt(-10, -10);
        ASSERT_EQ(mapMode, kModeShowReport);
        g.game.frame();
        EXPECT_EQ(mapScrollX, c.scrollX);
        EXPECT_EQ(mapScrollY, c.scrollY);
    }
}

TEST(MapUpdate, AnAirGroupAimedAtAnAirGroupCoolsDownAfterItsBattle) {
    MapGame g;
    ASSERT_TRUE(g.started);
    CampaignMapScene& map = g.map();
    AirGroup& hunter = airGroups[0][0];
    AirGroup& strike = airGroups[1][1];
    for (AirGroup* group : {&hunter, &strike}) {
        group->status = 6;
        group->mission = 1;
        group->engageCooldown = 0;
        group->position = fleets[0][0].position;
    }
    hunter.target = UnitRef{1, kKindAirGroup, 1};
    strike.target = UnitRef{0, kKindFleet, 0};
    map.contacts = {ContactRecord{{0, kKindAirGroup, 0}, {1, kKindAirGroup, 1}, 0}};
    g.restAt(-10, -10);
    ASSERT_EQ(mapMode, kModeShowAnnouncement);
    playUntilFree(g);
    EXPECT_EQ(mapMode, kModeFreeMap);
    ASSERT_TRUE(hunter.active && strike.active) << "both come through";
    EXPECT_EQ(hunter.engageCooldown, 10) << "aimed at an air group";
    EXPECT_EQ(strike.engageCooldown, 0) << "a strike on a fleet";
}

}  // namespace
