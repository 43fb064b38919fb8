// The campaign map's windows and panels in the table of whole frames (support/screens_golden.h),
// on sample stage 1 set up for orders, in the small and the large window.
#include <gtest/gtest.h>

#include <string>

#include "app/system_message_box.h"
#include "campaign/map_orders_support.h"
#include "campaign/scenario_events.h"
#include "panels/air_group_armament_panel.h"
#include "panels/air_group_info_panel.h"
#include "panels/air_group_reorganize_panel.h"
#include "panels/fleet_info_panel.h"
#include "platform/sjis.h"
#include "support/screens_golden.h"
#include "support/stage_player.h"

using map_test::OrdersGame;
using testing_support::ScreensGolden;

namespace {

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

}  // namespace

// The system menu with an entry hovered, the quit box, the system message box with one, two and
// three lines over it, and the log of the opening messages.
TEST_F(ScreensGolden, MapSystemMenuQuitBoxAndLog) {
    for (const int16_t mode : {0, 1}) {
        OrdersGame g(mode);
        ASSERT_TRUE(g.started);
        testing_support::pointAndClick(g.game, kMenuX, kMenuY);
        ASSERT_EQ(mapMode, kModeSystemMenu);
        checkWithPointerAt("map_system_menu", g.game, kEntryX, entryY(kSave));

        testing_support::pointAndClick(g.game, kEntryX, entryY(kQuit));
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
        testing_support::pointAndClick(g.game, kMenuX, kMenuY);
        testing_support::pointAndClick(g.game, kEntryX, entryY(kLog));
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
        const struct {
            const char* name;
            int x, y;
        } cases[] = {{"tooltip_own_fleet", 300, 340}, {"tooltip_enemy_fleet", 300, 560}, {"tooltip_air_group", 600, 460}};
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
