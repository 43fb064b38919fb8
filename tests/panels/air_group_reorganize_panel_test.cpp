#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "panels/air_group_reorganize_panel.h"
#include "panels/panel_test_support.h"
#include "platform/sjis.h"
#include "sampledata/master_ids.h"
#include "state/formations.h"
#include "state/game_state.h"
#include "state/unit_queries.h"

using namespace panel_testing;
namespace ids = sample::aircraft;
namespace ships = sample::ship;

namespace {

constexpr int kTransfer[2] = {448, 320};
constexpr int kOk[2] = {292, 608}, kCancel[2] = {548, 608};

std::vector<uint8_t> groupBytes() {
    std::vector<uint8_t> out(sizeof airGroups);
    std::memcpy(out.data(), airGroups, sizeof airGroups);
    return out;
}

class ReorganizePanelTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        panel = std::make_unique<AirGroupReorganizePanel>(&game.app(), mapModeSetter());
        units.placeFleet(0, 0, {ships::kJpCarrier1, ships::kJpCarrier2});
    }
    // Group 0 with `a` squadrons from number 1 on, group 1 with `b` from number 20 on (inactive
    // and empty when b is 0), and group 2 of division 1.
    void placeGroups(int a, int b) {
        auto place = [&](int index, int first, int n) {
            for (int i = 0; i < n; ++i)
                units.placeSquadron(0, first + i, i % 3 == 0 ? ids::kJpFighter : ids::kJpDiveBomber, static_cast<int16_t>(2 + i), ships::kJpCarrier1);
            AirGroup& group = units.placeGroup(0, index, 0, 1, {});
            for (int i = 0; i < n; ++i) group.squadrons[i] = static_cast<int16_t>(first + i);
            for (int i = 0; i < n; ++i) airSquadrons[0][first + i].homeNumber = 1;
            group.squadronCount = static_cast<int16_t>(n);
            layoutAirGroupFormation(game.app().masterTables(), 0, index);
            return &group;
        };
        AirGroup* groupA = place(0, 1, a);
        std::strcpy(groupA->name, "Kido");
        groupA->nation = 0;
        groupA->role = 1;
        groupA->status = 0;
        groupA->mission = 2;
        groupA->position = {-1, -1, 0};
        if (b > 0)
            place(1, 20, b);
        else
            airGroups[0][1] = AirGroup{};
        place(2, 60, 1)->divisionNumber = 1;
    }
    void openPanel() {
        panel->open();
        panel->setGroups(0, 0, 1);
    }
    void frame(int x, int y, bool click = false) {
        pointAt(x, y, click);
        panel->update();
    }
    // Clicks (or only points at) a point where the squadron of the group's slot is the one under
    // the pointer.
    void clickSquadron(int g, int slot, bool click = true) {
        const int key = 15 * g + slot;
        for (int y = 0; y < 640; y += 2)
            for (int x = 0; x < 896; x += 2)
                if (panel->squadronAtPoint(x, y) == key) {
                    frame(x, y, click);
                    return;
                }
        ADD_FAILURE() << "no point shows squadron " << key;
    }

    // Top-left corner of the picture of the group's slot: its formation box, group A's at (0, 64)
    // and B's at (384, 320), plus the place the group's formation gives the slot.
    std::pair<int, int> slotCorner(int g, int slot) const {
        static constexpr int kPlaces[15][2] = {{240, 8},   {184, 36},  {128, 64},  {72, 92},   {16, 120},
                                               {336, 32},  {280, 60},  {224, 88},  {168, 116}, {112, 144},
                                               {384, 80},  {328, 108}, {272, 136}, {216, 164}, {160, 192}};
        const int boxX = g == 0 ? 0 : 384, boxY = g == 0 ? 64 : 320;
        for (int p = 0; p < 15; ++p)
            if (airGroups[0][g].formation[p] == slot + 1) return {boxX + kPlaces[p][0], boxY + kPlaces[p][1]};
        ADD_FAILURE() << "slot " << slot << " of group " << g << " has no place";
        return {-1000, -1000};
    }

    std::unique_ptr<AirGroupReorganizePanel> panel;
};

}  // namespace

TEST_F(ReorganizePanelTest, ANewGroupFromASquadron) {
    placeGroups(4, 0);
    openPanel();
    const AirGroup& b = airGroups[0][1];
    EXPECT_EQ(b.active, 1);
    EXPECT_STREQ(b.name, "Kido");
    EXPECT_EQ(b.divisionNumber, 2);  // 1 is group 2's
    EXPECT_EQ(b.homeNumber, 1);
    EXPECT_EQ(b.mission, -1);
    EXPECT_EQ(b.armamentMode, -1);
    EXPECT_EQ(b.currentHomeKind, -1);
    EXPECT_EQ(b.target.index, -1);
    clickSquadron(0, 1);
    EXPECT_EQ(panel->selectionGroup, 0);
    EXPECT_EQ(panel->transferButton.state(), Button::Normal);
    frame(kTransfer[0], kTransfer[1], true);
    frame(kOk[0], kOk[1], true);
    EXPECT_EQ(mapMode, 0);
    EXPECT_EQ(b.active, 1);
    EXPECT_EQ(b.squadrons[0], 2);
    EXPECT_EQ(b.squadronCount, 1);
    EXPECT_EQ(unitDisplayName(0, kKindAirGroup, 1), plat::sj("Kido 分隊2"));
    const AirGroup& a = airGroups[0][0];
    EXPECT_EQ(a.active, 1);
    EXPECT_EQ(a.squadronCount, 3);
    const int16_t rest[4] = {1, 0, 3, 4};
    for (int s = 0; s < 4; ++s) EXPECT_EQ(a.squadrons[s], rest[s]) << s;
    EXPECT_EQ(unitDisplayName(0, kKindAirGroup, 0), "Kido");
}

TEST_F(ReorganizePanelTest, TheRebuiltGroupTakesWhatItSharesFromTheFirstAndStartsAfresh) {
    placeGroups(4, 0);
    AirGroup& a = airGroups[0][0];
    a.nation = 2;  // differs from the side
    a.status = 1;
    a.position = {300, 200, 4};
    a.fuel = 500;
    a.informationLevel = 3;
    a.engageCooldown = 10;
    a.target = {1, kKindFleet, 4};
    a.currentHomeKind = kKindBase;
    a.currentHomeNumber = 3;
    // Leftovers of the record's earlier use are cleared.
    const uint8_t field40[4] = {0x34, 0x12, 0x56, 0x78};  // the 16-bit field at byte 40, then two bytes that start afresh
    std::memcpy(a.reserved40, field40, sizeof field40);
    AirGroup& b = airGroups[0][1];
    b.fuel = 77;
    b.routeLength = 3;
    std::memset(b.reserved40, 9, sizeof b.reserved40);
    openPanel();
    const uint8_t copied[4] = {0x34, 0x12, 0, 0};
    EXPECT_EQ(std::memcmp(b.reserved40, copied, sizeof copied), 0);
    EXPECT_EQ(b.active, 1);
    EXPECT_EQ(b.side, 0);
    EXPECT_EQ(b.nation, 2);
    EXPECT_EQ(b.role, 1);
    EXPECT_EQ(b.homeKind, 0);
    EXPECT_EQ(b.homeNumber, 1);
    EXPECT_EQ(b.status, 1);
    EXPECT_EQ(b.position.x, 300);
    EXPECT_EQ(b.position.y, 200);
    EXPECT_EQ(b.position.heading, 4);
    EXPECT_EQ(b.squadronCount, 0);
    EXPECT_EQ(b.squadrons[0], 0);
    EXPECT_EQ(b.fuel, 0);
    EXPECT_EQ(b.routeLength, 0);
    EXPECT_EQ(b.informationLevel, 0);
    EXPECT_EQ(b.engageCooldown, 0);
    EXPECT_EQ(b.mission, -1);
    EXPECT_EQ(b.target.side, 0);
    EXPECT_EQ(b.target.kind, 0);
    EXPECT_EQ(b.target.index, -1);
    EXPECT_EQ(b.currentHomeKind, -1);
    EXPECT_EQ(b.currentHomeNumber, 0);
}

TEST_F(ReorganizePanelTest, SelectionStopsAtTheRoomLeftAndStaysInOneGroup) {
    placeGroups(12, 4);
    openPanel();
    EXPECT_EQ(airGroups[0][1].divisionNumber, 0);  // a group with aircraft is not rebuilt
    for (int s = 0; s < 4; ++s) clickSquadron(1, s);
    EXPECT_EQ(panel->selectedCount, 3);
    EXPECT_FALSE(panel->selected[1][3]);
    clickSquadron(0, 0);  // the other group while B's are selected
    EXPECT_FALSE(panel->selected[0][0]);
    EXPECT_EQ(panel->selectionGroup, 1);
    for (int s = 0; s < 3; ++s) clickSquadron(1, s);  // unselecting the last clears
    EXPECT_EQ(panel->selectionGroup, -1);
    EXPECT_EQ(panel->selectedCount, 0);
    EXPECT_EQ(panel->transferButton.state(), Button::Disabled);
    EXPECT_EQ(panel->clearSelectionButtons[1].state(), Button::Disabled);
}

TEST_F(ReorganizePanelTest, TransfersFillTheFirstFreeSlotsAndCancelRestores) {
    placeGroups(5, 3);
    airGroups[0][1].squadrons[1] = 0;  // a hole in B
    airGroups[0][1].squadronCount = 2;
    const auto before = groupBytes();
    const auto squadronsBefore = std::vector<uint8_t>(reinterpret_cast<uint8_t*>(airSquadrons), reinterpret_cast<uint8_t*>(airSquadrons) + sizeof airSquadrons);
    openPanel();
    clickSquadron(0, 4);
    clickSquadron(0, 0);
    clickSquadron(0, 2);
    frame(kTransfer[0], kTransfer[1], true);
    const AirGroup& b = airGroups[0][1];
    const int16_t bSlots[5] = {20, 1, 22, 3, 5};  // the hole first, then after the last
    for (int s = 0; s < 5; ++s) EXPECT_EQ(b.squadrons[s], bSlots[s]) << s;
    EXPECT_EQ(b.squadronCount, 5);
    EXPECT_EQ(airGroups[0][0].squadronCount, 2);
    AirGroup laidOut = b;
    layoutAirGroupFormation(game.app().masterTables(), 0, 1);
    EXPECT_EQ(std::memcmp(&laidOut, &b, sizeof b), 0);
    EXPECT_EQ(panel->selectionGroup, -1);
    frame(kCancel[0], kCancel[1], true);
    EXPECT_EQ(mapMode, 0);
    EXPECT_TRUE(groupBytes() == before);
    EXPECT_EQ(std::memcmp(airSquadrons, squadronsBefore.data(), sizeof airSquadrons), 0);
}

TEST_F(ReorganizePanelTest, CancelRestoresARebuiltGroupAndOkDecidesActivity) {
    placeGroups(2, 0);
    std::memset(&airGroups[0][1], 0x5A, sizeof(AirGroup));  // whatever the free record held
    airGroups[0][1].active = 0;
    airGroups[0][1].squadronCount = 0;
    for (auto& s : airGroups[0][1].squadrons) s = 0;
    const auto before = groupBytes();
    openPanel();
    frame(kCancel[0], kCancel[1], true);
    EXPECT_TRUE(groupBytes() == before);

    // Everything moved to the new group: A ceases to exist.
    openPanel();
    clickSquadron(0, 0);
    clickSquadron(0, 1);
    frame(kTransfer[0], kTransfer[1], true);
    frame(kOk[0], kOk[1], true);
    EXPECT_EQ(airGroups[0][0].active, 0);
    EXPECT_EQ(airGroups[0][1].active, 1);

    // A single aircraft left keeps a group in use.
    placeGroups(2, 0);
    airSquadrons[0][1].count = 1;
    openPanel();
    clickSquadron(0, 1);
    frame(kTransfer[0], kTransfer[1], true);
    frame(kOk[0], kOk[1], true);
    EXPECT_EQ(airGroups[0][0].active, 1);
    EXPECT_EQ(airGroups[0][1].active, 1);

    // Nothing moved into a new group: it stays out of use.
    placeGroups(2, 0);
    openPanel();
    frame(kOk[0], kOk[1], true);
    EXPECT_EQ(airGroups[0][0].active, 1);
    EXPECT_EQ(airGroups[0][1].active, 0);
}

TEST_F(ReorganizePanelTest, PopupPlacesAndDrawing) {
    placeGroups(3, 2);
    openPanel();
    panel->draw();
    savePng("reorganize");
    clickSquadron(0, 1);
    EXPECT_EQ(panel->squadronPopup->x, 16);
    EXPECT_EQ(panel->squadronPopup->y, 344);
    EXPECT_NE(panel->squadronPopup->squadron, nullptr);
    panel->draw();
    savePng("reorganize_selected");
    // The arrow from A to B and the selection mark.
    EXPECT_TRUE(shows(panel->arrowSheet.get(), 360, 240, 0, 64, 112, 56));
    clickSquadron(1, 0);
    EXPECT_EQ(panel->squadronPopup->y, 72);
    frame(700, 10);
    EXPECT_EQ(panel->hoveredSquadron, -1);
    EXPECT_EQ(panel->squadronPopup->squadron, nullptr);
}

TEST_F(ReorganizePanelTest, NoFreeRecordAndDamagedDivisionNumbers) {
    placeGroups(2, 0);
    EXPECT_EQ(firstFreeAirGroupRecord(0), 1);
    for (auto& g : airGroups[0]) g.active = 1;
    EXPECT_EQ(firstFreeAirGroupRecord(0), -1);  // the new-group row is then disabled
    const auto before = groupBytes();
    panel->open();
    panel->setGroups(0, 0, firstFreeAirGroupRecord(0));
    EXPECT_EQ(panel->groupIndices[1], -1);
    frame(kOk[0], kOk[1], true);
    panel->draw();
    EXPECT_TRUE(groupBytes() == before);

    for (auto& g : airGroups[0]) g.active = 0;
    airGroups[0][0].active = airGroups[0][2].active = airGroups[0][3].active = 1;
    airGroups[0][3].divisionNumber = 300;  // a damaged save
    panel->setGroups(0, 0, 1);
    EXPECT_EQ(airGroups[0][1].divisionNumber, 2);
    EXPECT_EQ(panel->findFreeDivisionNumber(0), 3);
}

// A name of 32 bytes still gets its division number: the title is drawn whole, not cut to the
// 37 bytes of the display name (that cut would leave both titles below the same).
TEST_F(ReorganizePanelTest, ALongGroupNameKeepsItsDivisionNumber) {
    placeGroups(5, 3);
    AirGroup& b = airGroups[0][1];
    std::memset(b.name, 'N', 32);
    b.name[32] = 0;
    openPanel();
    auto titleRow = [&](int16_t division) {
        b.divisionNumber = division;
        panel->draw();
        std::vector<uint32_t> row;
        for (int y = 320 + 12; y < 320 + 12 + 24; ++y)
            for (int x = 8 + 24 + 32 * 12; x < 8 + 24 + 44 * 12; ++x) row.push_back(pixel(x, y));
        return row;
    };
    EXPECT_NE(titleRow(12), titleRow(13));
}

// The arrow points from the group whose squadrons are selected, each selected squadron carries the
// selection mark, and the hover frame lies on the squadron under the pointer.
TEST_F(ReorganizePanelTest, SelectionArrowMarksAndHoverFrame) {
    placeGroups(3, 2);
    openPanel();
    const SpriteSheet* marks = panel->arrowSheet.get();
    const SpriteSheet* hoverFrame = panel->sheets.selection.get();
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> clicks;  // (group, slot), in order
        bool arrowAToB, arrowBToA;
        bool selected[2][3];
        std::pair<int, int> hovered;
    } cases[] = {
        {"nothing selected", {}, false, false, {{false, false, false}, {false, false, false}}, {1, 1}},
        {"two of A", {{0, 0}, {0, 2}}, true, false, {{true, false, true}, {false, false, false}}, {0, 1}},
        {"one of B", {{1, 1}}, false, true, {{false, false, false}, {false, true, false}}, {0, 2}},
        {"one of A, then unselected", {{0, 1}, {0, 1}}, false, false, {{false, false, false}, {false, false, false}}, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame(700, 10);
        panel->clearSelection();
        for (const auto& [g, slot] : c.clicks) clickSquadron(g, slot);
        // Pointer away first: the pop-up of a hovered squadron covers the other group's box.
        frame(700, 10);
        panel->draw();
        EXPECT_EQ(shows(marks, 360, 240, 0, 64, 112, 56), c.arrowAToB);
        EXPECT_EQ(shows(marks, 432, 344, 112, 64, 112, 56), c.arrowBToA);
        for (int g = 0; g < 2; ++g)
            for (int slot = 0; slot < (g == 0 ? 3 : 2); ++slot) {
                const auto [px, py] = slotCorner(g, slot);
                EXPECT_EQ(shows(marks, px + 60, py + 22, 0, 120, 24, 24), c.selected[g][slot]) << g << " " << slot;
                EXPECT_FALSE(shows(hoverFrame, px, py, 0, 0, 96, 56)) << g << " " << slot;
            }
        const auto [hg, hs] = c.hovered;
        clickSquadron(hg, hs, false);
        panel->draw();
        for (int slot = 0; slot < (hg == 0 ? 3 : 2); ++slot) {
            const auto [px, py] = slotCorner(hg, slot);
            EXPECT_EQ(shows(hoverFrame, px, py, 0, 0, 96, 56), slot == hs) << slot;
            }
    }
}

// A grounded group's squadron shows the carrier's cannot-launch label; an airborne group shows no
// label at all, not even the cannot-recover one the other panels draw.
TEST_F(ReorganizePanelTest, ConditionLabelOnlyForAGroundedGroupWhoseCarrierCannotLaunch) {
    placeGroups(1, 0);
    openPanel();
    const SpriteSheet* labels = panel->sheets.condition.get();
    const struct {
        int16_t status, flags;
        bool launchLabel;
    } cases[] = {
        {0, 0, false}, {0, kCannotLaunch, true}, {0, kCannotRecover, false},
        {6, kCannotLaunch, false}, {6, kCannotRecover, false}, {6, kCannotLaunch | kCannotRecover, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " " << c.flags);
        airGroups[0][0].status = c.status;
        for (int i = 0; i < kShipSlots; ++i) fleets[0][0].shipFlags[i] = c.flags;
        frame(700, 10);
        panel->draw();
        const auto [px, py] = slotCorner(0, 0);
        EXPECT_EQ(shows(labels, px + 12, py + 3, 0, 0, 72, 20), c.launchLabel);
        EXPECT_FALSE(shows(labels, px + 12, py + 3, 0, 20, 72, 20));
    }
    // A group at a base that cannot launch: the base's row.
    airGroups[0][0].status = 0;
    airGroups[0][0].homeKind = kKindBase;
    airGroups[0][0].homeNumber = 1;
    airSquadrons[0][1].homeKind = kKindBase;
    airSquadrons[0][1].homeNumber = 1;
    units.placeBase(0, 0, 500, 500).flags = kCannotLaunch;
    frame(700, 10);
    panel->draw();
    const auto [px, py] = slotCorner(0, 0);
    EXPECT_TRUE(shows(labels, px + 12, py + 3, 0, 40, 72, 20));
    EXPECT_FALSE(shows(labels, px + 12, py + 3, 0, 0, 72, 20));
}

TEST_F(ReorganizePanelTest, ClearSelectionButtonsAndTheClicksOfEachButton) {
    placeGroups(3, 2);
    SoundManager& sound = *game.app().sound;
    auto playing = [&](int click) { return sound.mixer()->isPlaying(sound.clickBuffer(click)); };
    auto rewind = [&] {
        for (int click : {SoundManager::kClickOk, SoundManager::kClickCancel}) sound.rewindButtonSound(click);
    };
    openPanel();
    const struct {
        int group;
        int x, y;  // the group's clear-selection button
    } cases[] = {{0, 16 + 48, 72 + 16}, {1, 784 + 48, 536 + 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        clickSquadron(c.group, 0);
        clickSquadron(c.group, 1);
        ASSERT_EQ(panel->selectedCount, 2);
        EXPECT_EQ(panel->clearSelectionButtons[c.group].state(), Button::Normal);
        EXPECT_EQ(panel->clearSelectionButtons[1 - c.group].state(), Button::Disabled);
        frame(c.x, c.y);
        rewind();
        frame(c.x, c.y, true);
        EXPECT_EQ(panel->selectionGroup, -1);
        EXPECT_EQ(panel->selectedCount, 0);
        EXPECT_FALSE(panel->selected[c.group][0] || panel->selected[c.group][1]);
        EXPECT_EQ(panel->transferButton.state(), Button::Disabled);
        EXPECT_EQ(panel->clearSelectionButtons[c.group].state(), Button::Disabled);
        EXPECT_TRUE(playing(SoundManager::kClickCancel));
        EXPECT_FALSE(playing(SoundManager::kClickOk));
    }
    clickSquadron(0, 0);
    frame(kTransfer[0], kTransfer[1]);
    rewind();
    frame(kTransfer[0], kTransfer[1], true);
    EXPECT_TRUE(playing(SoundManager::kClickOk));
    EXPECT_FALSE(playing(SoundManager::kClickCancel));
    frame(kOk[0], kOk[1]);
    EXPECT_EQ(panel->okButton.state(), Button::Hover);  // a pointer moved onto a button lights it
    rewind();
    frame(kOk[0], kOk[1], true);
    EXPECT_TRUE(playing(SoundManager::kClickOk));
    EXPECT_FALSE(playing(SoundManager::kClickCancel));
    openPanel();
    frame(kCancel[0], kCancel[1]);
    rewind();
    frame(kCancel[0], kCancel[1], true);
    EXPECT_TRUE(playing(SoundManager::kClickCancel));
    EXPECT_FALSE(playing(SoundManager::kClickOk));
}

// Each details box: its own half of the background, the mission row whatever the status, figures
// compared with its own group's opening figures; the pop-up only while a squadron is hovered.
TEST_F(ReorganizePanelTest, DetailsBoxesOfBothGroupsAndThePopupOnlyOnHover) {
    placeGroups(3, 2);
    airGroups[0][0].status = 1;  // maintenance and re-arming: still the mission rows
    airGroups[0][1].status = 3;
    airGroups[0][1].mission = 1;
    openPanel();
    clickSquadron(0, 0);  // the fighters, 2 aircraft
    frame(kTransfer[0], kTransfer[1], true);
    frame(700, 10);
    panel->draw();
    const SpriteSheet* details = panel->sheets.details.get();
    EXPECT_EQ(pixel(512 + 370, 64 + 30), texel(details, 370, 30));
    EXPECT_EQ(pixel(8 + 370, 320 + 30), texel(details, 370, 256 + 30));
    EXPECT_TRUE(shows(panel->sheets.status.get(), 512 + 92, 64 + 161, 0, 48, 64, 16));  // mission 2
    EXPECT_TRUE(shows(panel->sheets.status.get(), 8 + 92, 320 + 161, 0, 32, 64, 16));  // mission 1
    EXPECT_TRUE(shows(panel->sheets.flag.get(), 512 - 42, 64 + 9, 0, 0, 42, 32));
    EXPECT_TRUE(shows(panel->backSheet.get(), 320, 8, 0, 416, 256, 48));  // the title
    // Fighters: A's 2 became 0 (lower), B's 2 became 4 (higher); dive bombers unchanged.
    EXPECT_EQ(shownNumber(9, 512 + 336, 64 + 55, 3), "  0");
    EXPECT_EQ(shownNumber(8, 8 + 336, 320 + 55, 3), "  4");
    EXPECT_EQ(shownNumber(2, 512 + 336, 64 + 55 + 24, 3), "  7");
    EXPECT_EQ(shownNumber(2, 8 + 336, 320 + 55 + 24, 3), "  3");

    // The box's left edge, which its contents leave as the frame has it.
    const SpriteSheet* popupFrame = panel->squadronPopup->frameSheet.get();
    EXPECT_FALSE(shows(popupFrame, 16, 72, 0, 0, 6, 224));
    EXPECT_FALSE(shows(popupFrame, 16, 344, 0, 0, 6, 224));
    clickSquadron(1, 0, false);
    panel->draw();
    EXPECT_TRUE(shows(popupFrame, 16, 72, 0, 0, 6, 224));
}

namespace {

class ReorganizePanelLargeTest : public ReorganizePanelTest {
protected:
    int16_t windowMode() const override { return 1; }
};

}  // namespace

// In the large window the panel stands at (128, 128): each group's squadrons under the pointer
// and the pop-up each one places.
TEST_F(ReorganizePanelLargeTest, PopupsStandAtTheWindowsOrigin) {
    placeGroups(3, 2);
    openPanel();
    const auto [ax, ay] = slotCorner(0, 1);
    frame(128 + ax + 48, 128 + ay + 28);
    EXPECT_EQ(panel->hoveredSquadron, 1);
    EXPECT_EQ(panel->squadronPopup->x, 128 + 16);
    EXPECT_EQ(panel->squadronPopup->y, 128 + 344);
    const auto [bx, by] = slotCorner(1, 0);
    frame(128 + bx + 48, 128 + by + 28);
    EXPECT_EQ(panel->hoveredSquadron, 15);
    EXPECT_EQ(panel->squadronPopup->x, 128 + 16);
    EXPECT_EQ(panel->squadronPopup->y, 128 + 72);
    panel->draw();
    // The box's left edge, which its opaque contents leave as the frame has it.
    EXPECT_TRUE(shows(panel->squadronPopup->frameSheet.get(), 128 + 16, 128 + 72, 0, 0, 6, 224));
}
