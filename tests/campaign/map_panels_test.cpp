// The four panels in play: opened from the command menus by clicks, closed by their own
// buttons, and what the game step does afterwards with what they changed.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "campaign/map_orders_support.h"
#include "campaign/scenario_events.h"
#include "panels/air_group_armament_panel.h"
#include "panels/air_group_info_panel.h"
#include "panels/air_group_reorganize_panel.h"
#include "panels/fleet_info_panel.h"
#include "platform/sjis.h"
#include "sampledata/master_ids.h"
#include "state/scenario_records.h"
#include "support/map_messages.h"

using map_test::OrdersGame;
namespace ids = sample::aircraft;

namespace {

void clickButton(OrdersGame& g, const Button& b) {
    ASSERT_NE(b.layout, nullptr);
    g.game.click(b.originX + b.x + b.layout->width / 2, b.originY + b.y + b.layout->height / 2);
}

std::vector<uint8_t> unitBytes() {
    std::vector<uint8_t> out(sizeof fleets + sizeof airGroups + sizeof airSquadrons);
    std::memcpy(out.data(), fleets, sizeof fleets);
    std::memcpy(out.data() + sizeof fleets, airGroups, sizeof airGroups);
    std::memcpy(out.data() + sizeof fleets + sizeof airGroups, airSquadrons, sizeof airSquadrons);
    return out;
}

int armsReports(const std::vector<EventMessage>& queue) {
    int n = 0;
    for (const EventMessage& m : queue)
        if (std::string(m.body.text[1]) == plat::sj("武装変更が完了しました。")) ++n;
    return n;
}

// The squadrons of the player's group `index` that fly torpedo bombers.
std::vector<AirSquadron*> torpedoSquadrons(int index) {
    std::vector<AirSquadron*> out;
    for (int16_t number : airGroups[0][index].squadrons) {
        AirSquadron* s = squadronInSlot(0, number);
        if (s && s->active && s->count > 0 && s->aircraftType == ids::kJpTorpedoBomber) out.push_back(s);
    }
    return out;
}

// The fleet's menu, its air-group list, and the row of group `index`: the group's menu.
void openGroupMenuThroughFleet(OrdersGame& g, int index) {
    auto& map = g.map();
    g.game.click(300, 340);
    ASSERT_EQ(mapMode, kModeFleetMenu);
    clickButton(g, map.menus.fleetMenuItems[1]);
    ASSERT_EQ(mapMode, kModeUnitList);
    int row = -1;
    for (size_t r = 0; r < map.unitCandidates.size(); ++r)
        if (map.unitCandidates[r].kind == kKindAirGroup && map.unitCandidates[r].index == index) row = static_cast<int>(r);
    ASSERT_GE(row, 0);
    clickButton(g, map.unitList.unitListRows[row]);
    ASSERT_EQ(mapMode, kModeAirGroupMenu);
    ASSERT_EQ(map.selectedUnitIndex, index);
}

}  // namespace

TEST(MapPanels, BombsForTorpedoBombersRearmAndTheStepReportsTheChange) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    const std::vector<AirSquadron*> torpedo = torpedoSquadrons(1);
    ASSERT_FALSE(torpedo.empty());
    for (AirSquadron* s : torpedo) {
        s->serviceKind = 0;
        s->serviceMinutes = 0;
        s->serviceBusy = 0;
    }
    airGroups[0][1].status = 0;
    airGroups[0][1].armamentMode = 1;

    openGroupMenuThroughFleet(g, 1);
    clickButton(g, map.menus.airGroupMenuItems[2]);
    ASSERT_EQ(mapMode, kModeArmament);
    g.savePng("armament_open");
    // Mode 2 is the bombs: the torpedo bomber's variant 2 is its bomb-carrying type.
    clickButton(g, map.airGroupArmamentPanel->modeButtons[1]);
    g.savePng("armament_bombs");
    ASSERT_NE(map.airGroupArmamentPanel->backSheet, nullptr);
    clickButton(g, map.airGroupArmamentPanel->okButton);
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_EQ(map.airGroupArmamentPanel->backSheet, nullptr) << "closed as the mode is left";
    for (AirSquadron* s : torpedo) {
        EXPECT_EQ(s->aircraftType, ids::kJpTorpedoBomberBombs);
        EXPECT_EQ(s->previousAircraftType, ids::kJpTorpedoBomber);
        EXPECT_EQ(s->serviceMinutes, 40 + 15);  // the bombs' arming plus the torpedo's unloading
        EXPECT_EQ(s->serviceKind, 2);
        EXPECT_EQ(s->serviceBusy, 1);
    }
    EXPECT_EQ(airGroups[0][1].armamentMode, 2);
    EXPECT_EQ(airGroups[0][1].status, 2);

    // 55 minutes are eleven five-minute steps: the eleventh ends the re-arming and reports it.
    map.scenarioEvents->clearQueues();
    for (int step = 1; step <= 10; ++step) {
        map.runGameStep();
        ASSERT_EQ(airGroups[0][1].status, 2) << "step " << step;
    }
    EXPECT_EQ(armsReports(map.scenarioEvents->reportQueue), 0);
    // The last step by real frames with the clock running: its report comes up as a message.
    g.app().settings.gameSpeed = 4;
    clockRunning = 1;
    for (int frame = 0; frame < 600 && airGroups[0][1].status == 2; ++frame) g.game.frame();
    clockRunning = 0;
    EXPECT_TRUE(testing_support::mapMessageShowing());
    EXPECT_EQ(airGroups[0][1].status, 0);
    for (AirSquadron* s : torpedo) {
        EXPECT_EQ(s->serviceMinutes, 0);
        EXPECT_EQ(s->serviceKind, 0);
        EXPECT_EQ(s->aircraftType, ids::kJpTorpedoBomberBombs);
    }
    ASSERT_EQ(armsReports(map.scenarioEvents->reportQueue), 1);
}

TEST(MapPanels, InformationPanelsOpenFromTheMenusAndCloseBackToTheFreeMap) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    g.game.click(300, 340);
    ASSERT_EQ(mapMode, kModeFleetMenu);
    clickButton(g, map.menus.fleetMenuItems[3]);
    ASSERT_EQ(mapMode, kModeFleetInfo);
    EXPECT_EQ(map.fleetInfoPanel->side, 0);
    EXPECT_EQ(map.fleetInfoPanel->fleetIndex, 0);
    g.restAt(-10, -10);
    g.savePng("fleet_info");
    ASSERT_NE(map.fleetInfoPanel->backSheet, nullptr);
    clickButton(g, map.fleetInfoPanel->closeButton);
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_EQ(map.fleetInfoPanel->backSheet, nullptr) << "closed as the mode is left";

    openGroupMenuThroughFleet(g, 1);
    clickButton(g, map.menus.airGroupMenuItems[3]);
    ASSERT_EQ(mapMode, kModeAirGroupInfo);
    EXPECT_EQ(map.airGroupInfoPanel->side, 0);
    EXPECT_EQ(map.airGroupInfoPanel->groupIndex, 1);
    g.restAt(-10, -10);
    g.savePng("air_group_info");
    ASSERT_NE(map.airGroupInfoPanel->backSheet, nullptr);
    clickButton(g, map.airGroupInfoPanel->closeButton);
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_EQ(map.airGroupInfoPanel->backSheet, nullptr);
    // Back on the free map a click on the fleet opens its menu again.
    g.game.click(300, 340);
    EXPECT_EQ(mapMode, kModeFleetMenu);
}

TEST(MapPanels, ReorganisationFromThePartnerListAndItsCancelLeaveTheRecords) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    openGroupMenuThroughFleet(g, 1);
    // The menu puts a group on deck at its home's place; the panel's part starts here.
    const std::vector<uint8_t> before = unitBytes();
    clickButton(g, map.menus.airGroupMenuItems[1]);
    ASSERT_EQ(mapMode, kModeReorganizeList);
    // Row 0 is the new group; the partners follow.
    int row = -1;
    for (size_t r = 0; r < map.unitCandidates.size(); ++r)
        if (map.unitCandidates[r].kind == kKindAirGroup && map.unitCandidates[r].index == 0) row = static_cast<int>(r) + 1;
    ASSERT_GE(row, 1);
    clickButton(g, map.unitList.unitListRows[row]);
    ASSERT_EQ(mapMode, kModeReorganize);
    AirGroupReorganizePanel& panel = *map.airGroupReorganizePanel;
    EXPECT_EQ(panel.groupIndices[0], 1);
    EXPECT_EQ(panel.groupIndices[1], 0);
    g.restAt(-10, -10);
    g.savePng("reorganize");
    // A squadron of A over to B, then cancel.
    panel.transferSquadron(0);
    EXPECT_NE(unitBytes(), before);
    ASSERT_NE(panel.backSheet, nullptr);
    clickButton(g, panel.cancelButton);
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_EQ(panel.backSheet, nullptr);
    EXPECT_TRUE(unitBytes() == before);
}
