#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/application.h"
#include "app/graphics_device.h"
#include "app/sound_manager.h"
#include "panels/air_group_info_panel.h"
#include "panels/panel_test_support.h"
#include "sampledata/master_ids.h"
#include "platform/sjis.h"
#include "sampledata/picture.h"
#include "state/formations.h"
#include "state/game_state.h"
#include "support/text_probe.h"

using namespace panel_testing;
namespace ids = sample::aircraft;
namespace ships = sample::ship;

namespace {

constexpr int kBx = 512, kBy = 64;
constexpr uint32_t kBarFilling = 0x30D030u, kBarOutline = 0x404040u;

class InfoPanelTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        panel = std::make_unique<AirGroupInfoPanel>(&game.app(), mapModeSetter());
    }
    // Torpedo bombers (9) and fighters (2) on the carrier of fleet 1 of the side.
    AirGroup& placeGroup(int side) {
        units.placeFleet(side, 0, {ships::kJpDestroyer1, ships::kJpCarrier1});
        units.placeSquadron(side, 1, ids::kJpTorpedoBomber, 9, ships::kJpCarrier1);
        units.placeSquadron(side, 2, ids::kJpFighter, 2, ships::kJpCarrier1);
        AirGroup& group = units.placeGroup(side, 5, 0, 1, {1, 2});
        group.mission = 2;
        layoutAirGroupFormation(game.app().masterTables(), side, 5);
        return group;
    }
    void show(int side) {
        panel->open();
        panel->setGroup(side, 5);
        panel->draw();
    }
    // Filled and outlined bars of the range gauge.
    std::pair<int, int> gaugeBars() const {
        int filled = 0, outlined = 0;
        for (int i = 0; i < 10; ++i) {
            const uint32_t p = pixel(kBx + 78 + 10 * i + 3, kBy + 208 + 8);
            if (p == kBarFilling) ++filled;
            if (p == kBarFilling || p == kBarOutline) ++outlined;
        }
        return {filled, outlined};
    }
    int placeOfSlot(int side, int slot) const {
        for (int p = 0; p < kSquadronSlots; ++p)
            if (airGroups[side][5].formation[p] == slot + 1) return p;
        return -1;
    }

    std::unique_ptr<AirGroupInfoPanel> panel;
};

}  // namespace

TEST_F(InfoPanelTest, FiguresAtTheirPlaces) {
    placeGroup(0);
    show(0);
    savePng("info");
    EXPECT_EQ(shownNumber(2, kBx + 116, kBy + 185, 3), "240");  // the slower type's speed
    const char* attack[3] = {" 66", "252", " 40"};  // 9 x 2 + 2 x 24, 9 x 28, 9 x 4 + 2 x 2
    const char* defence[3] = {" 99", " 44", " 44"};  // 9 x 7 + 2 x 18, 9 x 4 + 2 x 4
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(shownNumber(2, kBx + 268, kBy + 197 + 18 * row, 3), attack[row]) << row;
        EXPECT_EQ(shownNumber(2, kBx + 332, kBy + 197 + 18 * row, 3), defence[row]) << row;
    }
    const char* categories[5] = {"  2", "  0", "  9", "  0", "  0"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(shownNumber(2, kBx + 336, kBy + 55 + 24 * c, 3), categories[c]) << c;
    // Mission 2 (air patrol): the third row of the status labels.
    EXPECT_TRUE(shows(panel->sheets.status.get(), kBx + 92, kBy + 161, 0, 48, 64, 16));
    EXPECT_EQ(gaugeBars(), std::make_pair(3, 3));  // range 1100 against itself
    EXPECT_TRUE(shows(panel->backSheet.get(), 320, 8, 0, 272, 256, 48));  // the title
}

TEST_F(InfoPanelTest, AirborneGaugeSideAndNation) {
    AirGroup& group = placeGroup(1);
    group.status = 6;
    group.fuel = 600;
    group.nation = 2;
    show(1);
    EXPECT_EQ(gaugeBars(), std::make_pair(2, 3));  // fuel 600 against the range 1100
    EXPECT_TRUE(shows(panel->sheets.flag.get(), kBx - 42, kBy + 9, 0, 64, 42, 32));  // by nation, not side
    // The other side's half of the formation background.
    EXPECT_EQ(pixel(500, 64 + 250), texel(panel->sheets.formation.get(), 500, 256 + 250));
    EXPECT_NE(texel(panel->sheets.formation.get(), 500, 256 + 250), texel(panel->sheets.formation.get(), 500, 250));
    // Statuses 2 to 5 show the re-arming label, 1 the maintenance one; below 6 the group is not
    // airborne and the gauge shows its range, whatever fuel it holds.
    const struct {
        int16_t status;
        int sourceX, sourceY;
        std::pair<int, int> bars;
    } statuses[] = {{2, 64, 16, {3, 3}}, {5, 64, 16, {3, 3}}, {1, 64, 0, {3, 3}}, {6, 0, 48, {2, 3}}};
    for (const auto& c : statuses) {
        group.status = c.status;
        panel->draw();
        EXPECT_TRUE(shows(panel->sheets.status.get(), kBx + 92, kBy + 161, c.sourceX, c.sourceY, 64, 16)) << c.status;
        EXPECT_EQ(gaugeBars(), c.bars) << c.status;
    }
}

TEST_F(InfoPanelTest, NameWithItsDivisionNumber) {
    AirGroup& group = placeGroup(0);
    plat::copyToField(group.name, sizeof group.name, plat::sj("赤城艦攻隊"));
    GraphicsDevice& device = *game.app().graphics;
    for (int16_t division : {int16_t{3}, int16_t{0}}) {
        group.divisionNumber = division;
        show(0);
        const std::string shown = division ? plat::sj("赤城艦攻隊 分隊3") : plat::sj("赤城艦攻隊");
        EXPECT_TRUE(testing_support::showsText(device, 536, 76, shown, 24, 0xFFFFFFu)) << division;
    }
}

TEST_F(InfoPanelTest, ConditionLabelsFromTheHomeWhenTaken) {
    const struct {
        bool base;
        int16_t status, damage, flags;
        int row;  // -1 none
    } cases[] = {
        {false, 0, 1, kCannotLaunch, 0},
        {false, 0, 1, kCannotRecover, -1},
        {false, 6, 4, 0, 20},  // airborne, the carrier sunk
        {false, 6, 1, kCannotRecover, 20},
        {false, 6, 1, kCannotLaunch, -1},
        {true, 0, 1, kCannotLaunch, 40},  // a base's labels lie 40 lower
        {true, 6, 4, 0, 60},
        {true, 6, 2, kCannotRecover, 60},
    };
    for (const auto& c : cases) {
        AirGroup& group = placeGroup(0);
        group.status = c.status;
        if (c.base) {
            Base& base = units.placeBase(0, 2, 100, 100);
            base.damage = c.damage;
            base.flags = c.flags;
            units.placeGroup(0, 5, 2, 3, {1, 2}).status = c.status;
            layoutAirGroupFormation(game.app().masterTables(), 0, 5);
        } else {
            fleets[0][0].shipDamage[1] = c.damage;
            fleets[0][0].shipFlags[1] = c.flags;
        }
        show(0);
        const int p = placeOfSlot(0, 0);
        const int px = kSquadronPlaces[p][0], py = 64 + kSquadronPlaces[p][1];
        for (int row : {0, 20, 40, 60})
            EXPECT_EQ(shows(panel->sheets.condition.get(), px + 12, py + 3, 0, row, 72, 20), row == c.row)
                << c.base << " " << c.status << " " << c.damage << " " << c.flags << " row " << row;
    }
    // The home mended after the group was taken: the label stays until the group is taken again.
    placeGroup(0);
    fleets[0][0].shipFlags[1] = kCannotLaunch;
    show(0);
    fleets[0][0].shipFlags[1] = 0;
    panel->draw();
    const int p = placeOfSlot(0, 0);
    EXPECT_TRUE(shows(panel->sheets.condition.get(), kSquadronPlaces[p][0] + 12, 64 + kSquadronPlaces[p][1] + 3, 0, 0, 72, 20));
    panel->setGroup(0, 5);
    panel->draw();
    EXPECT_FALSE(shows(panel->sheets.condition.get(), kSquadronPlaces[p][0] + 12, 64 + kSquadronPlaces[p][1] + 3, 0, 0, 72, 20));
}

TEST_F(InfoPanelTest, HoverFillsThePopupAndCloseReturnsToTheMap) {
    placeGroup(0);
    show(0);
    const int p = placeOfSlot(0, 1);
    pointAt(kSquadronPlaces[p][0] + 48, 64 + kSquadronPlaces[p][1] + 28);
    panel->update();
    EXPECT_EQ(panel->hoveredSlot, 1);
    panel->draw();
    EXPECT_EQ(pixel(16 + 176 + 40, 336 + 60), sample::kindColour(ids::kJpFighter) & 0xFFFFFFu);
    EXPECT_EQ(pixel(kSquadronPlaces[p][0] + 1, 64 + kSquadronPlaces[p][1] + 1), texel(panel->sheets.selection.get(), 1, 1));  // the hover frame
    pointAt(700, 500);
    panel->update();
    EXPECT_EQ(panel->hoveredSlot, -1);
    panel->draw();
    EXPECT_NE(pixel(16 + 176 + 40, 336 + 60), sample::kindColour(ids::kJpFighter) & 0xFFFFFFu);
    // The empty box, its frame's two strips from (16, 336).
    EXPECT_TRUE(shows(panel->squadronPopup->frameSheet.get(), 16, 336, 0, 0, 432, 224));
    EXPECT_TRUE(shows(panel->squadronPopup->frameSheet.get(), 16 + 432, 336, 0, 224, 432, 224));
    // The close click ends the frame: the hover stays as it was.
    pointAt(320 + 100, 584 + 24);
    panel->update();
    EXPECT_EQ(panel->closeButton.state(), Button::Hover);  // lit by the pointer's move onto it
    pointAt(kSquadronPlaces[p][0] + 48, 64 + kSquadronPlaces[p][1] + 28);
    panel->update();
    clickAt(320 + 100, 584 + 24);
    panel->update();
    EXPECT_EQ(mapMode, 0);
    EXPECT_TRUE(game.app().sound->mixer()->isPlaying(game.app().sound->clickBuffer(SoundManager::kClickCancel)));
    EXPECT_EQ(panel->hoveredSlot, 1);
    EXPECT_NE(panel->squadronPopup->squadron, nullptr);
}

TEST_F(InfoPanelTest, IndexesOutsideTheTablesShowNoGroup) {
    placeGroup(0);
    airGroups[0][5].formation[0] = 40;  // a formation entry beyond the slots
    airGroups[0][5].squadrons[1] = 300;  // a squadron number beyond the table
    panel->open();
    panel->setGroup(0, 5);
    pointAt(kSquadronPlaces[0][0] + 48, 64 + kSquadronPlaces[0][1] + 28);
    panel->update();
    EXPECT_EQ(panel->hoveredSlot, -1);
    panel->draw();
    panel->setGroup(2, 5);
    EXPECT_EQ(panel->groupIndex, -1);
    panel->setGroup(0, 256);
    EXPECT_EQ(panel->groupIndex, -1);
    panel->update();
    panel->draw();
}

namespace {

class InfoPanelLargeTest : public InfoPanelTest {
protected:
    int16_t windowMode() const override { return 1; }
};

}  // namespace

// In the large window the panel stands at (128, 128): the squadron under the pointer, the pop-up
// it fills and the figures.
TEST_F(InfoPanelLargeTest, EverythingStandsAtTheWindowsOrigin) {
    placeGroup(0);
    show(0);
    const int p = placeOfSlot(0, 1);
    pointAt(128 + kSquadronPlaces[p][0] + 48, 128 + 64 + kSquadronPlaces[p][1] + 28);
    panel->update();
    EXPECT_EQ(panel->hoveredSlot, 1);
    panel->draw();
    EXPECT_EQ(pixel(128 + 16 + 176 + 40, 128 + 336 + 60), sample::kindColour(ids::kJpFighter) & 0xFFFFFFu);
    EXPECT_TRUE(shows(panel->squadronPopup->frameSheet.get(), 128 + 16, 128 + 336, 0, 0, 6, 224));
}
