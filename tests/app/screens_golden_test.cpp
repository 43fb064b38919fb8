// The table of whole frames of every screen, window and panel a player meets
// (support/screens_golden.h), each case in a state that shows its rules, in the small and the
// large window: the front screens and the results; the campaign map's windows and panels on
// sample stage 1 set up for orders; the engagement panel and the battle clips, played on that
// map as a step's contacts are.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/button.h"
#include "app/system_message_box.h"
#include "battle/battle_view.h"
#include "battle/engagement_sequence.h"
#include "campaign/map_orders_support.h"
#include "campaign/scenario_events.h"
#include "panels/air_group_armament_panel.h"
#include "panels/air_group_info_panel.h"
#include "panels/air_group_reorganize_panel.h"
#include "panels/fleet_info_panel.h"
#include "platform/sjis.h"
#include "sampledata/master_ids.h"
#include "screens/briefing_screen.h"
#include "screens/load_screen.h"
#include "screens/results_screen.h"
#include "screens/save_screen.h"
#include "state/game_state.h"
#include "state/save_files.h"
#include "state/stage_start.h"
#include "support/map_messages.h"
#include "support/screens_golden.h"
#include "support/stage_player.h"

using map_test::OrdersGame;
using testing_support::GameHarness;
using testing_support::pointAndClick;
using testing_support::ScreensGolden;

namespace {

// Stage 1's cell of the stage selection, the window's origin added.
constexpr int kStageOneX = 32 + 100, kStageOneY = 108 + 30;

void putTrack(int step, int side, int fleet, int x, int y, const char* utf8Name) {
    TrackEntry& e = unitTrackLog.data().entries[step][side][fleet];
    e.icon = 1;
    e.x = static_cast<uint16_t>(x);
    e.y = static_cast<uint16_t>(y);
    plat::copyToField(e.name, sizeof e.name, plat::utf8ToCp932(utf8Name));
}

// A battle at step `step` between a fleet of each side, each with ships listed at every damage
// that shows (2 to 4) and one that does not (1).
void putBattle(int step, int x, int y) {
    UnitTrackData& d = unitTrackLog.data();
    BattleRecord& b = d.battles[static_cast<int32_t>(d.battleCount)];
    b = BattleRecord{};
    b.step = static_cast<uint16_t>(step);
    b.x = static_cast<uint16_t>(x);
    b.y = static_cast<uint16_t>(y);
    b.result = 2;
    const char* names[2] = {"第一機動部隊", "第十六任務部隊"};
    for (int side = 0; side < 2; ++side) {
        BattleRecordSide& s = b.sides[side];
        s.notFleet = 0;
        s.nation = static_cast<int16_t>(side);
        plat::copyToField(s.name, sizeof s.name, plat::utf8ToCp932(names[side]));
        for (int i = 0; i < 4; ++i) {
            s.ships[i].shipId = 1 + side * 4 + i;
            s.ships[i].damage = static_cast<uint8_t>(4 - i);
        }
    }
    d.battleCount = d.battleCount + 1;
}

// Frames until `done` holds, at most `cap`; whether it holds.
template <class Pred>
bool framesUntil(GameHarness& game, Pred done, int cap) {
    for (int n = 0; n < cap && !done(); ++n) game.frame();
    return done();
}

// The system menu's button and its entries, 128 by 32 from (64, 64).
constexpr int kMenuX = 40, kMenuY = 40, kEntryX = 128;
enum { kVictory, kLog, kSave, kLoad, kSettings, kQuit, kClose };
int entryY(int entry) { return 64 + 32 * entry + 16; }

void openPanel(OrdersGame& g, int32_t mode) {
    mapMode = mode;
    g.restAt(-10, -10);
    ASSERT_EQ(mapMode, mode);
}

// The first point of the window, row by row, where `hit` finds something; (-1, -1) if none.
template <class Hit>
std::pair<int, int> firstHit(OrdersGame& g, Hit hit) {
    const int w = g.large() ? 1152 : 896, h = g.large() ? 896 : 640;
    for (int y = 0; y < h; y += 4)
        for (int x = 0; x < w; x += 4)
            if (hit(x, y) >= 0) return {x + 8, y + 8};
    return {-1, -1};
}

EventMessage message(int16_t speaker, int16_t position, std::initializer_list<const char*> utf8Lines) {
    EventMessage m{};
    m.body.speaker = speaker;
    m.body.position = position;
    int i = 0;
    for (const char* line : utf8Lines) plat::copyToField(m.body.text[i++], kMessageLineSize, plat::utf8ToCp932(line));
    return m;
}

const char* const kKindNames[3] = {"fleet", "air_group", "base"};

// Side `side`'s unit of `kind`: the first fleet, the first group (airborne over the enemy, so
// that it meets anything) or a base on the north island.
UnitRef unitOf(OrdersGame& g, int side, int16_t kind) {
    if (kind == kKindAirGroup) {
        AirGroup& group = airGroups[side][1];
        group.status = 6;
        group.mission = 1;
        group.fuel = 600;
        return {static_cast<int16_t>(side), kind, 1};
    }
    if (kind == kKindBase) {
        Base& base = g.placeBase(side, 5, 1000 + 60 * side, 250);
        base.searchRange = 0;
        plat::copyToField(base.name, sizeof base.name, plat::sj(side == 0 ? "北島基地" : "細島基地"));
        return {static_cast<int16_t>(side), kind, 5};
    }
    return {static_cast<int16_t>(side), kind, 0};
}

// The contact between `a` and `b` handed to the map's battle mode as its step would, with
// `clips` for the battle view in place of the ones the combat picks.
EngagementSequence& startContact(OrdersGame& g, UnitRef a, UnitRef b, std::vector<BattleClip> clips) {
    CampaignMapScene& map = g.map();
    EngagementSequence& sequence = *map.engagementSequence;
    map.contacts = {ContactRecord{a, b, 0}};
    map.messages.contactCount = 1;
    map.messages.contactIndex = 0;
    sequence.contacts = map.contacts;
    sequence.chooseClips = [clips](const EngagementSequence&, const ContactRecord&, int) { return clips; };
    sequence.open();
    sequence.contactIndex = 0;
    sequence.frameCount = sequence.clipIndex = sequence.state = 0;
    sequence.done = 0;
    mapMode = kModeBattle;
    return sequence;
}

// Back to the free map with the units as the stage set them, for the next contact.
void endContact(OrdersGame& g, const std::vector<uint8_t>& units) {
    g.map().engagementSequence->close();
    mapMode = kModeFreeMap;
    std::memcpy(fleets, units.data(), sizeof fleets);
    std::memcpy(airGroups, units.data() + sizeof fleets, sizeof airGroups);
    std::memcpy(airSquadrons, units.data() + sizeof fleets + sizeof airGroups, sizeof airSquadrons);
    std::memcpy(bases, units.data() + sizeof fleets + sizeof airGroups + sizeof airSquadrons, sizeof bases);
}

std::vector<uint8_t> unitBytes() {
    std::vector<uint8_t> out(sizeof fleets + sizeof airGroups + sizeof airSquadrons + sizeof bases);
    std::memcpy(out.data(), fleets, sizeof fleets);
    std::memcpy(out.data() + sizeof fleets, airGroups, sizeof airGroups);
    std::memcpy(out.data() + sizeof fleets + sizeof airGroups, airSquadrons, sizeof airSquadrons);
    std::memcpy(out.data() + sizeof fleets + sizeof airGroups + sizeof airSquadrons, bases, sizeof bases);
    return out;
}

}  // namespace

// The title, then the stage selection with a stage in every state (stage 1 hovered, its
// description shown), the briefing typed to its end and the victory conditions.
TEST_F(ScreensGolden, TitleStageSelectionBriefingAndVictoryConditions) {
    for (const bool large : {false, true}) {
        GameHarness game;
        ASSERT_TRUE(start(game, large, [](SystemSettings& s) {
            s.stagePresent[1] = 1, s.stageState[1] = 0;  // stage 2 locked
            s.stagePresent[2] = 0, s.stageState[2] = 1;  // stage 3 absent though open
            s.stagePresent[10] = 1, s.stageState[10] = 1;  // stage 11 open, not hovered
            for (int level = 0; level <= 6; ++level) {   // stages 4 to 10 played, best 0 to 6
                s.stagePresent[3 + level] = 1;
                s.stageState[3 + level] = 2;
                s.stageBestLevel[3 + level] = static_cast<uint8_t>(level);
            }
        }));
        check("title", game);

        Application& app = game.app();
        app.requestedScene = 5;
        game.frames(2);
        ASSERT_EQ(app.currentScene, 5);
        const int o = origin(game);
        checkWithPointerAt("stage_selection", game, o + kStageOneX, o + kStageOneY);

        game.click(o + kStageOneX, o + kStageOneY);
        game.frame();
        ASSERT_EQ(app.currentScene, 6);
        // Clicks away from the buttons hurry every line and fade.
        for (int clicks = 0; app.briefing->nextButton.state() == Button::Disabled && clicks < 40; ++clicks)
            game.click(o + 700, o + 300);
        ASSERT_EQ(app.briefing->nextButton.state(), Button::Normal);
        checkWithPointerAt("briefing_typed", game, -10, -10);

        app.requestedScene = 7;
        game.frames(2);
        ASSERT_EQ(app.currentScene, 7);
        check("victory_conditions", game);
    }
}

// Both volumes set and different, a message speed other than the sample's; every explanation.
TEST_F(ScreensGolden, Settings) {
    for (const bool large : {false, true}) {
        GameHarness game;
        ASSERT_TRUE(start(game, large, [](SystemSettings& s) {
            s.messageSpeed = 3;
            s.bgmVolume = 5;
            s.effectVolume = 2;
        }));
        game.click(large ? 800 : 600, large ? 520 : 400);  // the title's settings button
        game.moveTo(-10, -10);
        game.frames(2);
        ASSERT_EQ(game.app().currentScene, 4);
        check("settings", game);
    }
}

// Cells of three stages, saved with and without a clear level (the result mark, on stage 3's
// red cell too), one hovered;
// the confirmation over a chosen cell; the save screen with the same cells.
TEST_F(ScreensGolden, LoadAndSaveCells) {
    for (const bool large : {false, true}) {
        GameHarness game;
        ASSERT_TRUE(start(game, large));
        Application& app = game.app();
        game.platform().setLocalTime({2027, 3, 4, 5, 6, 7, 0});
        const struct {
            int stage, slot, level;
        } saves[] = {{1, 1, 6}, {3, 2, 0}, {2, 5, 3}, {3, 9, 4}};  // slot n is cell n - 1
        for (const auto& s : saves) {
            startScenarioStage(app, s.stage);
            ASSERT_TRUE(saveGame(saveBaseName(1, s.slot), SaveStamp{s.level, game.platform().localTime()}, nullptr));
        }
        const int o = origin(game);
        app.requestedScene = 2;
        game.frames(2);
        ASSERT_EQ(app.currentScene, 2);
        checkWithPointerAt("load_cells", game, o + 304 + 250, o + 112 + 60);  // over cell 1
        pointAndClick(game, o + 304 + 144, o + 256 + 64);  // cell 4
        ASSERT_EQ(app.loadScreen->confirmOpen, 1);
        checkWithPointerAt("load_confirmation", game, -10, -10);

        app.currentScene = 1;
        app.requestedScene = 3;
        game.frames(2);
        ASSERT_EQ(app.currentScene, 3);
        checkWithPointerAt("save_cells", game, o + 8 + 250, o + 112 + 60);  // over cell 0
    }
}

// The replay of both sides' tracks with their marks and names and a battle's window; two
// consecutive frames of the text's scroll; the stamps while the picture shakes.
TEST_F(ScreensGolden, Results) {
    for (const bool large : {false, true}) {
        unitTrackLog.clear();
        for (int step = 0; step <= 3; ++step) {
            putTrack(step, 0, 0, 60 + 30 * step, 100 + 10 * step, "第一機動部隊");
            putTrack(step, 1, 2, 400 - 20 * step, 300, "第十六任務部隊");
        }
        putTrack(0, 0, 1, 200, 420, "第二艦隊");  // only at step 0: no segment
        putBattle(2, 150, 140);
        GameHarness game;
        ASSERT_TRUE(start(game, large));
        Application& app = game.app();
        app.settings.scenarioNumber = 1;
        scenarioRecord.stageNumber = 2;
        app.clearLevel = 6;
        app.requestedScene = 8;
        game.frame();
        app.requestedScene = 9;
        game.frames(2);
        ASSERT_EQ(app.currentScene, 9);
        ResultsScreen& screen = *app.results;

        framesUntil(game, [&] { return screen.nextBattleIndex == 1; }, 20);
        ASSERT_EQ(screen.replayStep, 2);
        game.frames(31);  // the battle's window shows from its 31st frame
        check("results_replay_battle", game);

        framesUntil(game, [&] { return screen.state == 1; }, 600);
        ASSERT_EQ(screen.state, 1);
        game.frames(120);
        check("results_text_scroll_0", game);
        game.frame();
        check("results_text_scroll_1", game);

        game.click(400, 400);
        framesUntil(game, [&] { return screen.state == 2; }, 40);
        ASSERT_EQ(screen.state, 2);
        // A stamp arrives every 20 frames and shakes the picture for the next five.
        framesUntil(game, [&] { return screen.stampFrames == 62; }, 200);
        ASSERT_GT(resultShakeFrames, 0);
        check("results_stamps_shaking", game);

        game.frames(100);
        game.click(400, 400);
        framesUntil(game, [&] { return screen.state == 3; }, 80);
        ASSERT_EQ(screen.state, 3);
        checkWithPointerAt("results_save_offer", game, -10, -10);
    }
}

// The system menu with an entry hovered, the quit box, the system message box with one, two and
// three lines over it, and the log of the opening messages.
TEST_F(ScreensGolden, MapSystemMenuQuitBoxAndLog) {
    for (const int16_t mode : {0, 1}) {
        OrdersGame g(mode);
        ASSERT_TRUE(g.started);
        pointAndClick(g.game, kMenuX, kMenuY);
        ASSERT_EQ(mapMode, kModeSystemMenu);
        checkWithPointerAt("map_system_menu", g.game, kEntryX, entryY(kSave));

        pointAndClick(g.game, kEntryX, entryY(kQuit));
        ASSERT_EQ(mapMode, kModeQuitConfirmation);
        checkWithPointerAt("map_quit_box", g.game, -10, -10);
        const std::string lines[3] = {plat::sj("一行目の知らせです。"), plat::sj("二行目は少し長めの知らせです。"),
                                      plat::sj("三行目。")};
        for (int n = 1; n <= 3; ++n) {
            // Callers pass no text past the box's lines: the box draws every line it is given.
            showMessageBox(lines[0].c_str(), n >= 2 ? lines[1].c_str() : nullptr, n >= 3 ? lines[2].c_str() : nullptr, n,
                           n == 3 ? 1 : 0);
            g.restAt(-10, -10);
            check("message_box_" + std::to_string(n) + "_lines", g.game);
        }
        closeMessageBox();

        mapMode = kModeFreeMap;
        pointAndClick(g.game, kMenuX, kMenuY);
        pointAndClick(g.game, kEntryX, entryY(kLog));
        ASSERT_EQ(mapMode, kModeMessageLog);
        checkWithPointerAt("map_log_window", g.game, -10, -10);
    }
}

// A three-line message of a speaker with a face, typed out, at the bottom and at the top.
TEST_F(ScreensGolden, MapMessageWindow) {
    for (const int16_t mode : {0, 1}) {
        OrdersGame g(mode);
        ASSERT_TRUE(g.started);
        for (const int16_t position : {1, 0}) {
            CampaignMapScene& map = g.map();
            map.scenarioEvents->eventQueue = {
                message(1, position, {"敵機動部隊を発見せり。", "針路北東、速力二十ノット。", "直ちに攻撃隊を発進させよ。"})};
            map.messages.eventCount = 1;
            map.messages.eventIndex = 0;
            mapMode = kModeShowEvent;
            g.restAt(-10, -10);
            ASSERT_EQ(mapMode, kModeEventOnScreen);
            g.game.click(testing_support::kMessageClickX, testing_support::kMessageClickY);  // completes the text
            checkWithPointerAt(position ? "map_message_bottom" : "map_message_top", g.game, -10, -10);
            testing_support::clickThroughMessages(g.game);
        }
    }
}

// The tooltips of an own fleet, an enemy fleet known in full, an airborne group and a base.
TEST_F(ScreensGolden, MapTooltips) {
    for (const int16_t mode : {0, 1}) {
        OrdersGame g(mode);
        ASSERT_TRUE(g.started);
        AirGroup& flying = airGroups[0][2];
        flying.status = 6;
        flying.mission = 3;
        flying.fuel = 500;
        flying.position = {1000, 420, 0};
        Base& base = g.placeBase(0, 5, 1000, 250);  // on the north island
        plat::copyToField(base.name, sizeof base.name, plat::sj("北島基地"));
        const struct {
            const char* name;
            int x, y;
        } cases[] = {{"tooltip_own_fleet", 300, 340},
                     {"tooltip_enemy_fleet", 300, 560},
                     {"tooltip_air_group", 600, 460},
                     {"tooltip_base", 600, 290}};
        for (const auto& c : cases) {
            g.restAt(-10, -10);
            g.restAt(c.x, c.y);
            ASSERT_EQ(mapMode, kModeHoverTooltip) << c.name;
            check(c.name, g.game);
        }
    }
}

// The four panels: the fleet's with a ship's pop-up, the group's in every status label with a
// squadron's pop-up, the reorganisation of two groups and the armament.
TEST_F(ScreensGolden, MapPanels) {
    for (const int16_t mode : {0, 1}) {
        OrdersGame g(mode);
        ASSERT_TRUE(g.started);
        CampaignMapScene& map = g.map();

        map.fleetInfoPanel->open();
        map.fleetInfoPanel->setFleet(0, 0);
        openPanel(g, kModeFleetInfo);
        check("fleet_panel", g.game);
        const auto ship = firstHit(g, [&](int x, int y) { return map.fleetInfoPanel->shipSlotAtPoint(x, y); });
        ASSERT_GE(ship.first, 0);
        checkWithPointerAt("fleet_panel_ship_popup", g.game, ship.first, ship.second);
        map.fleetInfoPanel->close();

        // Status 0 waits, 1 is maintenance, 2 to 5 re-arm; on a mission the label is the mission's.
        // The carriers' flags label the squadrons: cannot launch while aboard, cannot recover
        // while airborne.
        const Fleet carriers = fleets[0][0];
        const struct {
            int16_t status, mission, shipFlags;
        } labels[] = {{0, -1, 0}, {1, -1, 0}, {4, -1, 0}, {6, 0, 0}, {6, 1, 0}, {6, 2, 0}, {6, 3, 0},
                      {6, 4, 0},  {6, 5, 0},  {6, 6, 0},  {0, -1, kCannotLaunch}, {6, 5, kCannotRecover}};
        for (const auto& l : labels) {
            airGroups[0][1].status = l.status;
            airGroups[0][1].mission = l.mission;
            for (auto& flags : fleets[0][0].shipFlags) flags = l.shipFlags;
            map.airGroupInfoPanel->open();
            map.airGroupInfoPanel->setGroup(0, 1);
            openPanel(g, kModeAirGroupInfo);
            check("air_group_panel_status_" + std::to_string(l.status) + "_mission_" + std::to_string(l.mission) +
                      (l.shipFlags ? "_carrier_flags_" + std::to_string(l.shipFlags) : ""),
                  g.game);
        }
        fleets[0][0] = carriers;
        const auto slot = firstHit(g, [&](int x, int y) { return map.airGroupInfoPanel->slotAtPoint(x, y); });
        ASSERT_GE(slot.first, 0);
        checkWithPointerAt("air_group_panel_squadron_popup", g.game, slot.first, slot.second);
        map.airGroupInfoPanel->close();
        airGroups[0][1].status = 0;
        airGroups[0][1].mission = -1;

        map.airGroupReorganizePanel->open();
        map.airGroupReorganizePanel->setGroups(0, 0, 1);
        openPanel(g, kModeReorganize);
        check("reorganize_panel", g.game);
        map.airGroupReorganizePanel->close();

        map.airGroupArmamentPanel->open();
        map.airGroupArmamentPanel->setGroup(0, 1);
        openPanel(g, kModeArmament);
        check("armament_panel", g.game);
    }
}

// Every pairing of unit kinds, side 0's first: its first look (each side's formation background,
// the counts before) and its last (every count row's before and after).
TEST_F(ScreensGolden, EngagementPanelForEveryPairingOfKinds) {
    for (const int16_t mode : {0, 1}) {
        OrdersGame g(mode);
        ASSERT_TRUE(g.started);
        const std::vector<uint8_t> units = unitBytes();
        for (int16_t kind0 = 0; kind0 < 3; ++kind0)
            for (int16_t kind1 = 0; kind1 < 3; ++kind1) {
                const std::string name = std::string("engagement_") + kKindNames[kind0] + "_" + kKindNames[kind1];
                EngagementSequence& sequence = startContact(g, unitOf(g, 0, kind0), unitOf(g, 1, kind1), {});
                ASSERT_TRUE(framesUntil(g.game, [&] { return sequence.state == engagement::kFirstLook && sequence.frameCount >= 10; }, 100))
                    << name;
                check(name + "_before", g.game);
                ASSERT_TRUE(framesUntil(g.game, [&] { return sequence.state == engagement::kLastLook; }, 3000)) << name;
                g.game.frame();
                check(name + "_after", g.game);
                endContact(g, units);
            }
    }
}

// A frame of each of the ten clip kinds, of the sample record that shows every part of its
// kind: the ship kinds while their fire and bursts play, the aircraft kinds once the crashes
// have started.
TEST_F(ScreensGolden, BattleClipOfEveryKind) {
    for (const int16_t mode : {0, 1}) {
        OrdersGame g(mode);
        ASSERT_TRUE(g.started);
        const std::vector<uint8_t> units = unitBytes();
        for (int kind = 0; kind < kBattleViewKindCount; ++kind) {
            const int frame = kind < 4 ? 30 : 76;
            EngagementSequence& sequence = startContact(g, unitOf(g, 0, kKindFleet), unitOf(g, 1, kKindFleet),
                                                        {BattleClip{kind, sample::kBattleClipRecord}});
            // A battle-image message before the clip is read through.
            ASSERT_TRUE(framesUntil(g.game,
                                    [&] {
                                        if (sequence.state == engagement::kReadingBefore)
                                            g.game.click(testing_support::kMessageClickX, testing_support::kMessageClickY);
                                        return sequence.state == engagement::kClip && sequence.battleView->frameCount >= frame;
                                    },
                                    1000))
                << kind << " " << sequence.state;
            check("battle_clip_" + std::to_string(kind), g.game);
            endContact(g, units);
        }
    }
}
