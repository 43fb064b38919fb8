// The unit list: pages of ten, the reorganisation list's new-group row, paging and picks.
#include <gtest/gtest.h>

#include <utility>

#include "app/sound_manager.h"

#include "panels/air_group_armament_panel.h"
#include "panels/air_group_reorganize_panel.h"
#include "panels/fleet_info_panel.h"

#include "campaign/map_orders_support.h"
#include "platform/sjis.h"
#include "support/text_probe.h"

using map_test::OrdersGame;

namespace {

// Builds `n` side-0 air-group references with consecutive indices starting at `first`; groups(3)
// gives indices 100, 101 and 102.
std::vector<UnitRef> groups(int n, int first = 100) {
    std::vector<UnitRef> v;
    for (int i = 0; i < n; ++i) v.push_back({0, kKindAirGroup, static_cast<int16_t>(first + i)});
    return v;
}

// Group 1's partners listed at (100, 100).
void openReorganisationList(CampaignMapScene& map, std::vector<UnitRef> partners) {
    map.selectedUnitSide = 0;
    map.selectedUnitIndex = 1;
    map.unitCandidates = std::move(partners);
    map.unitList.listX = 100;
    map.unitList.listY = 100;
    // The mode is set before the list is built, and list kind 2 is the reorganisation list, the
    // same pairing EachListKindShowsItsOwnHelpCaption uses.
    mapMode = kModeReorganizeList;
    map.buildUnitList(2);
}

}  // namespace

// Each reorganisation page spends its first row on the new-group row, leaving nine partners a
// page. So 10 partners make pages of 1+9 and 1+1 rows, 19 make three pages ending with 1+1, and 0
// partners still make one page holding just that row. A plain unit list with 0 entries has no
// pages at all.
TEST(MapUnitList, PagesAndRowsByEntryCount) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    auto& l = map.unitList;
    struct Case {
        int32_t mode, entries, pages, firstRows, lastRows;
    } cases[] = {
        {kModeUnitList, 1, 1, 1, 1},        {kModeUnitList, 10, 1, 10, 10},      {kModeUnitList, 11, 2, 10, 1},
        {kModeUnitList, 0, 0, 0, 0},        {kModeReorganizeList, 0, 1, 1, 1},   {kModeReorganizeList, 9, 1, 10, 10},
        {kModeReorganizeList, 10, 2, 10, 2}, {kModeReorganizeList, 19, 3, 10, 2},
    };
    for (const Case& c : cases) {
        mapMode = c.mode;
        map.unitCandidates = groups(c.entries);
        map.buildUnitList(c.mode == kModeReorganizeList ? 2 : 0);
        EXPECT_EQ(l.unitListPageCount, c.pages) << c.mode << " " << c.entries;
        EXPECT_EQ(l.unitListRowCount, c.firstRows) << c.mode << " " << c.entries;
        // Button 0 is previous and button 1 is next. On the first page previous is always off, and
        // next is on only when more pages follow.
        EXPECT_EQ(l.unitListButtons[0].state(), Button::Disabled);
        EXPECT_EQ(l.unitListButtons[1].state(), c.pages > 1 ? Button::Normal : Button::Disabled);
        // The max keeps the page at 0 for the zero-page unit list rather than -1.
        l.unitListPage = std::max(c.pages - 1, 0);
        map.fillUnitListPage();
        EXPECT_EQ(l.unitListRowCount, c.lastRows) << c.mode << " " << c.entries;
        EXPECT_EQ(l.unitListButtons[1].state(), Button::Disabled);
        EXPECT_EQ(l.unitListButtons[0].state(), c.pages > 1 ? Button::Normal : Button::Disabled);
    }
    // mapMode is shared state, so it is put back to the free map for whatever runs next.
    mapMode = kModeFreeMap;
}

// Eleven groups stacked on one map point, so clicking that point lists all of them across two
// pages.
TEST(MapUnitList, ElevenStackedGroupsPageByTheWheelAndPickOpensTheMenu) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    auto& l = map.unitList;
    for (int i = 100; i < 111; ++i) {
        g.placeAirGroup(0, i, 900, 400);  // screen (500, 440)
        airGroups[0][i].nation = 0;
        airGroups[0][i].homeKind = kKindFleet;
        airGroups[0][i].homeNumber = 1;
    }
    // Group 109 is the tenth group and fills the last row of page 0. Its division number is
    // appended to the label, as the check on row 9 shows.
    plat::copyToField(airGroups[0][109].name, sizeof(AirGroup::name), plat::sj("飛龍隊"));
    airGroups[0][109].divisionNumber = 2;
    plat::copyToField(airGroups[0][110].name, sizeof(AirGroup::name), plat::sj("蒼龍隊"));
    g.game.click(500, 440);
    ASSERT_EQ(mapMode, kModeUnitList);
    g.savePng("unit_list_stack");
    // Anchored at the pointer and lifted to end at the view's bottom.
    EXPECT_EQ(l.listX, 500);
    // The list is 256 tall, so from the pointer's 440 it would pass the view's 600 bottom; it
    // starts at 344 instead.
    EXPECT_EQ(l.listY, 600 - 256);
    EXPECT_EQ(l.unitListPageCount, 2);
    EXPECT_EQ(l.unitListRowCount, 10);
    EXPECT_EQ(std::string(l.unitListRows[9].label1), plat::sj("飛龍隊 分隊2"));
    // Over the next button, lit, the wheel does nothing.
    g.restAt(600, 344 + 204 + 8);
    g.game.platform().turnWheel(-1);
    g.game.frame();
    EXPECT_EQ(l.unitListPage, 0);
    // The wheel turns pages wherever the pointer is.
    g.game.moveTo(-10, -10);
    g.game.platform().turnWheel(-1);
    g.game.frame();
    EXPECT_EQ(l.unitListPage, 1);
    EXPECT_EQ(l.unitListRowCount, 1);
    EXPECT_EQ(std::string(l.unitListRows[0].label1), plat::sj("蒼龍隊"));
    // An empty first label byte marks a row left blank on the short last page.
    EXPECT_EQ(l.unitListRows[1].label1[0], 0);
    // Over the previous button, likewise.
    g.restAt(600, 344 + 8 + 8);
    g.game.platform().turnWheel(1);
    g.game.frame();
    EXPECT_EQ(l.unitListPage, 1);
    g.game.moveTo(-10, -10);
    g.game.platform().turnWheel(1);
    g.game.frame();
    EXPECT_EQ(l.unitListPage, 0);
    auto& sound = *g.app().sound;
    sound.rewindButtonSound(SoundManager::kClickOk);
    g.game.platform().turnWheel(-1);
    g.game.frame();
    EXPECT_FALSE(g.clickPlaying(SoundManager::kClickOk)) << "the wheel turns pages silently";
    // The silent wheel turn above left the list on page 1, so this click on previous brings it
    // back to 0.
    g.game.click(600, 344 + 8 + 8);  // previous
    EXPECT_EQ(l.unitListPage, 0);
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickOk));
    sound.rewindButtonSound(SoundManager::kClickOk);
    g.game.click(600, 344 + 204 + 8);  // next
    EXPECT_EQ(l.unitListPage, 1);
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickOk));
    // Row 0 of page 1 is the eleventh group; the pick sounds OK.
    sound.rewindButtonSound(SoundManager::kClickOk);
    // Rows begin 24 below the list's top and stand 18 apart, so y 377 lands in row 0.
    g.game.click(600, 344 + 24 + 9);
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickOk));
    EXPECT_EQ(mapMode, kModeAirGroupMenu);
    EXPECT_EQ(map.selectedUnitIndex, 110);
    // A pick closes the list, hiding every row.
    for (const Button& b : l.unitListRows) EXPECT_EQ(b.state(), Button::Hidden);
}

TEST(MapUnitList, NewGroupRowNeedsAFreeRecordAndHandsItToThePanel) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    auto& l = map.unitList;
    // With every side-0 group record active there is no free record for a new group.
    for (auto& group : airGroups[0]) group.active = 1;
    openReorganisationList(map, groups(1, 0));
    EXPECT_EQ(l.unitListRows[0].state(), Button::Disabled);
    // Clicking the disabled row changes nothing: the mode stays and the panel's first index keeps
    // -1.
    g.game.click(300, 100 + 24 + 9);
    EXPECT_EQ(mapMode, kModeReorganizeList);
    EXPECT_EQ(map.airGroupReorganizePanel->groupIndices[0], -1);
    g.app().sound->rewindButtonSound(SoundManager::kClickCancel);
    // The close button sits 224 below the list's top.
    g.game.click(300, 100 + 224 + 12);  // close
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickCancel));
    mapMode = kModeReorganizeList;

    // Record 37 becomes the one free record, and the list is rebuilt so the new-group row turns
    // on.
    airGroups[0][37].active = 0;
    plat::copyToField(airGroups[0][0].name, sizeof(AirGroup::name), plat::sj("加賀隊"));
    map.buildUnitList(2);
    EXPECT_EQ(l.unitListRows[0].state(), Button::Normal);
    EXPECT_EQ(std::string(l.unitListRows[0].label1), plat::sj("新　規　航　空　隊"));
    EXPECT_EQ(std::string(l.unitListRows[1].label1), plat::sj("加賀隊"));
    g.game.click(300, 100 + 24 + 9);
    EXPECT_EQ(mapMode, kModeReorganize);
    // The panel receives the selected group 1 and the free record 37.
    EXPECT_EQ(map.airGroupReorganizePanel->groupIndices[0], 1);
    EXPECT_EQ(map.airGroupReorganizePanel->groupIndices[1], 37);
}

// Every page of the reorganisation list starts with the new-group row, so row r of page p is
// partner 9p + r - 1; a right release closes it without a sound.
TEST(MapUnitList, ReorganisationPicksOnALaterPageAndARightReleaseClosesSilently) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    auto& l = map.unitList;
    openReorganisationList(map, groups(12, 100));
    auto& sound = *g.app().sound;
    sound.rewindButtonSound(SoundManager::kClickOk);
    sound.rewindButtonSound(SoundManager::kClickCancel);
    // A right release over row 3 closes the list without playing either sound.
    g.rightClick(300, 100 + 24 + 18 * 3 + 9);
    EXPECT_EQ(mapMode, kModeFreeMap);
    EXPECT_EQ(l.unitListRows[3].state(), Button::Hidden);
    EXPECT_FALSE(g.clickPlaying(SoundManager::kClickOk));
    EXPECT_FALSE(g.clickPlaying(SoundManager::kClickCancel));

    mapMode = kModeReorganizeList;
    map.buildUnitList(2);
    g.game.click(300, 100 + 204 + 8);  // next
    ASSERT_EQ(l.unitListPage, 1);
    // Twelve partners leave three for page 1, shown after its new-group row.
    EXPECT_EQ(l.unitListRowCount, 4);
    EXPECT_EQ(std::string(l.unitListRows[0].label1), plat::sj("新　規　航　空　隊"));
    // Row 2 of page 1 is partner 9*1+2-1 = 10, which is index 110 of groups(12, 100).
    g.game.click(300, 100 + 24 + 18 * 2 + 9);
    EXPECT_EQ(mapMode, kModeReorganize);
    EXPECT_EQ(map.airGroupReorganizePanel->groupIndices[1], 110);
}

// The list is 352 wide, so any anchor closer than that to the view's right edge (896, or 1152 in
// the large window) moves left to right-352. A negative anchor moves to 0.
TEST(MapUnitList, KeepsInsideTheViewsRightEdgeAndTopInEitherWindow) {
    for (int16_t window : {0, 1}) {
        map_test::MapGame g(window);
        ASSERT_TRUE(g.started);
        auto& l = g.map().unitList;
        const int32_t right = window ? 1152 : 896;
        struct Case {
            int32_t anchorX, listX;
        };
        // The cases put the anchor exactly at the limit, one past it, near the edge, and left of
        // the view.
        for (const Case c : {Case{right - 352, right - 352}, Case{right - 351, right - 352}, Case{right - 10, right - 352},
                             Case{-5, 0}}) {
            g.map().unitCandidates = groups(3);
            l.listX = c.anchorX;
            l.listY = 100;
            g.map().buildUnitList(0);
            EXPECT_EQ(l.listX, c.listX) << window << " " << c.anchorX;
            EXPECT_EQ(l.listY, 100);
            // Row buttons follow the clamped position, not the anchor.
            EXPECT_EQ(l.unitListRows[0].originX, c.listX);
        }
        l.listY = 10;  // above the view's top
        g.map().buildUnitList(0);
        // A top above 40 is pushed down to 40.
        EXPECT_EQ(l.listY, 40);
    }
}

// Each row carries two overlays from the sheet: a nation flag at x 16*nation on row 360, and a
// kind mark at x 16*kind on row 372. An order label appears only for side-0 fleets and air groups.
TEST(MapUnitList, RowsShowNationFlagKindMarkAndTheOrderOfOwnFleetsAndGroupsOnly) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    auto& l = map.unitList;
    g.clearUnits();
    struct Row {
        UnitRef unit;
        int nation;
        const char* name;
        const char* shown;  // an air group's name with its division
        const char* order;  // empty where the row shows none
    };
    // Every fleet on order 1 and every group on mission 3, so only the side and kind tell them apart.
    const Row rows[] = {
        {{0, kKindFleet, 2}, 1, "第二艦隊", "第二艦隊", "艦戦"},
        {{1, kKindFleet, 3}, 0, "敵艦隊", "敵艦隊", ""},
        {{0, kKindAirGroup, 4}, 2, "索敵隊", "索敵隊 分隊1", "索敵"},
        {{1, kKindAirGroup, 5}, 1, "敵編隊", "敵編隊 分隊1", ""},
        {{0, kKindBase, 6}, 2, "ラバウル", "ラバウル", ""},
        {{1, kKindBase, 7}, 0, "ルンガ", "ルンガ", ""},
    };
    // All six units share one map point; only the list built from unitCandidates matters here.
    for (const Row& r : rows) {
        const int side = r.unit.side, index = r.unit.index;
        const auto nation = static_cast<int16_t>(r.nation);
        const std::string& name = plat::sj(r.name);
        if (r.unit.kind == kKindFleet) {
            Fleet& f = g.placeFleet(side, index, 500, 300);
            f.nation = nation, f.order = 1;
            plat::copyToField(f.name, sizeof f.name, name);
        } else if (r.unit.kind == kKindAirGroup) {
            AirGroup& a = g.placeAirGroup(side, index, 500, 300);
            a.nation = nation, a.mission = 3, a.divisionNumber = 1;
            plat::copyToField(a.name, sizeof a.name, name);
        } else {
            Base& b = g.placeBase(side, index, 500, 300);
            b.nation = nation;
            plat::copyToField(b.name, sizeof b.name, name);
        }
    }
    map.unitCandidates.clear();
    for (const Row& r : rows) map.unitCandidates.push_back(r.unit);
    mapMode = kModeUnitList;
    l.listX = 100;
    l.listY = 100;
    map.buildUnitList(0);
    for (int i = 0; i < 6; ++i) {
        const Button& b = l.unitListRows[i];
        const Row& r = rows[i];
        ASSERT_TRUE(b.overlayShown[0] && b.overlayShown[1]) << i;
        EXPECT_EQ(b.overlays[0].sourceX, 16 * r.nation) << i;
        EXPECT_EQ(b.overlays[0].sourceY, 360) << i;
        EXPECT_EQ(b.overlays[0].offsetX, 2) << i;
        EXPECT_EQ(b.overlays[1].sourceX, 16 * r.unit.kind) << i;
        EXPECT_EQ(b.overlays[1].sourceY, 372) << i;
        EXPECT_EQ(b.overlays[1].offsetX, 18) << i;
        EXPECT_EQ(std::string(b.label1), plat::sj(r.shown)) << i;
        EXPECT_EQ(std::string(b.label2), plat::sj(r.order)) << i;
        EXPECT_EQ(std::make_pair(b.label1X, b.label1Y), std::make_pair(40, 1)) << i;
        // The order label's position is checked only where the row shows an order.
        if (*r.order) {
            EXPECT_EQ(std::make_pair(b.label2X, b.label2Y), std::make_pair(296, 1)) << i;
        }
    }
    // Rows past the six entries show neither overlay.
    for (int i = 6; i < 10; ++i) EXPECT_FALSE(l.unitListRows[i].overlayShown[0] || l.unitListRows[i].overlayShown[1]) << i;
    mapMode = kModeFreeMap;
}

TEST(MapUnitList, EachListKindShowsItsOwnHelpCaption) {
    OrdersGame g;
    ASSERT_TRUE(g.started);
    auto& map = g.map();
    // Help caption numbers indexed by list kind 0 to 6.
    const int captions[7] = {183, 185, 195, 188, 189, 192, 193};
    for (int kind = 0; kind < 7; ++kind) {
        map.unitCandidates = {{1, kKindFleet, 0}};
        map.unitList.listX = 300;
        map.unitList.listY = 300;
        // Kind 2 needs the reorganisation mode; every other kind is built in unit-list mode.
        mapMode = kind == 2 ? kModeReorganizeList : kModeUnitList;
        map.buildUnitList(kind);
        g.restAt(-10, -10);
        // An empty string from helpStripMismatch means the strip drawn matches the caption.
        EXPECT_EQ(map_test::helpStripMismatch(g, captions[kind]), "") << kind;
        // The rows and buttons stay drawn on the frames after the one that built them.
        g.restAt(-10, -10);
        EXPECT_TRUE(map_test::showsButton(g, map.unitList.unitListButtons[2])) << kind;
        // A fresh draw gives the text probe a frame to read.
        map.draw();
        // (The reorganisation list's first rows stand too close for the text probe.)
        if (kind != 2) {
            // The first row's label is probed at list x plus 8 and the label's 40 offset, and one
            // line below the row's top at 24.
            EXPECT_TRUE(testing_support::showsText(*g.app().graphics, 300 + 8 + 40, 300 + 24 + 1, map.unitList.unitListRows[0].label1,
                                                   16, 0xFFFFFFu))
                << kind;
        }
        // The list is hidden and the mode reset so the next kind builds from a closed list.
        map.hideUnitList();
        mapMode = kModeFreeMap;
    }
}
