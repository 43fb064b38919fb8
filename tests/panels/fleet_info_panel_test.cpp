#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "app/application.h"
#include "app/graphics_device.h"
#include "app/sound_manager.h"
#include "panels/fleet_info_panel.h"
#include "panels/panel_test_support.h"
#include "sampledata/master_ids.h"
#include "sampledata/picture.h"
#include "sampledata/picture_shapes.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "support/text_probe.h"

using namespace panel_testing;
namespace ids = sample::aircraft;
namespace ships = sample::ship;

namespace {

constexpr int kBx = 512, kBy = 64;

class FleetPanelTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        panel = std::make_unique<FleetInfoPanel>(&game.app(), mapModeSetter());
    }
    // A carrier, a battleship, two cruisers and two destroyers, the last one sunk; ring places 0
    // to 5 in slot order, so places 0 and 1 overlap.
    Fleet& placeFleet(int side) {
        Fleet& fleet = units.placeFleet(side, 2,
                                        {ships::kJpCarrier1, ships::kJpBattleship, ships::kJpHeavyCruiser, ships::kJpLightCruiser,
                                         ships::kJpDestroyer1, ships::kJpDestroyer2});
        for (int p = 0; p < 6; ++p) fleet.formation[p] = static_cast<int16_t>(p + 1);
        fleet.shipDamage[5] = 4;
        fleet.shipDamage[1] = 2;
        fleet.order = 1;
        fleet.commander = sample::character::kJpAdmiral;
        units.placeSquadron(side, 1, ids::kJpFighter, 12, ships::kJpCarrier1);
        units.placeSquadron(side, 2, ids::kJpTorpedoBomber, 9, ships::kJpCarrier1);
        units.placeGroup(side, 0, 0, 3, {1, 2});
        return fleet;
    }
    void show(int side) {
        panel->open();
        panel->setFleet(side, 2);
        panel->draw();
    }
    void hover(int x, int y) {
        pointAt(x, y);
        panel->update();
    }

    std::unique_ptr<FleetInfoPanel> panel;
};

}  // namespace

TEST_F(FleetPanelTest, FiguresAtTheirPlaces) {
    placeFleet(0);
    show(0);
    savePng("fleet");
    EXPECT_EQ(shownNumber(2, kBx + 68, kBy + 199, 3), " 26");  // the battleship's speeds
    EXPECT_EQ(shownNumber(2, kBx + 132, kBy + 199, 3), " 22");
    // The five ships afloat: against aircraft 5 + 8 + 6 + 5 + 4, against ships 2 + 60 + 35 + 25
    // + 20, against bases 2 + 50 + 30 + 15 + 8; defences 8 + 12 + 8 + 6 + 4, 30 + 60 + 35 + 25
    // + 15, 20 + 50 + 30 + 20 + 10.
    const char* attack[3] = {" 28", "142", "105"};
    const char* defence[3] = {" 38", "165", "130"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(shownNumber(2, kBx + 268, kBy + 211 + 18 * row, 3), attack[row]) << row;
        EXPECT_EQ(shownNumber(2, kBx + 332, kBy + 211 + 18 * row, 3), defence[row]) << row;
    }
    EXPECT_EQ(shownNumber(2, kBx + 224, kBy + 71, 4), "  12");
    EXPECT_EQ(shownNumber(2, kBx + 280, kBy + 71, 4), "   0");
    EXPECT_EQ(shownNumber(2, kBx + 336, kBy + 71, 4), "   9");
    EXPECT_EQ(shownNumber(2, kBx + 280, kBy + 87, 4), "   0");
    // Carriers; classes 1 and 2; 3 and 4; 5 (the sunk destroyer left out); 6.
    const char* classes[5] = {" 1", " 1", " 2", " 1", " 0"};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(shownNumber(2, kBx + 352, kBy + 109 + 16 * r, 2), classes[r]) << r;
    EXPECT_TRUE(shows(panel->orderSheet.get(), kBx + 92, kBy + 175, 0, 32, 64, 16));
    EXPECT_TRUE(shows(panel->backSheet.get(), 320, 8, 0, 272, 256, 48));  // the title
    EXPECT_TRUE(shows(panel->flagSheet.get(), kBx - 42, kBy + 9, 0, 0, 42, 32));
    EXPECT_EQ(pixel(kBx + 40, kBy + 80 + 75), sample::officerUniform(sample::kindColour(sample::character::kJpAdmiral)) & 0xFFFFFFu);
    // Ships in the ring; damage marks above the damaged and the sunk.
    EXPECT_EQ(pixel(kShipPlaces[4][0] + 44, 64 + kShipPlaces[4][1] + 20), sample::kindColour(ships::kJpDestroyer1) & 0xFFFFFFu);
    EXPECT_TRUE(shows(panel->damageSheet.get(), kShipPlaces[5][0], 64 + kShipPlaces[5][1] - 8, 0, 96, 48, 32));
    EXPECT_TRUE(shows(panel->damageSheet.get(), kShipPlaces[1][0], 64 + kShipPlaces[1][1] - 8, 0, 32, 48, 32));
}

TEST_F(FleetPanelTest, FleetAndCommanderNamesInWhite) {
    Fleet& fleet = placeFleet(0);
    plat::copyToField(fleet.name, sizeof fleet.name, plat::sj("第一機動部隊"));
    plat::copyToField(game.app().characters[sample::character::kJpAdmiral].name, sizeof(CharacterRecord::name), plat::sj("南雲中将"));
    show(0);
    GraphicsDevice& device = *game.app().graphics;
    EXPECT_TRUE(testing_support::showsText(device, kBx + 24, kBy + 11, plat::sj("第一機動部隊"), 24, 0xFFFFFFu));
    panel->draw();
    EXPECT_TRUE(testing_support::showsText(device, kBx + 144, kBy + 46, plat::sj("南雲中将"), 16, 0xFFFFFFu));
    fleet.commander = 0;
    panel->setFleet(0, 2);
    panel->draw();
    EXPECT_FALSE(testing_support::showsText(device, kBx + 144, kBy + 46, plat::sj("南雲中将"), 16, 0xFFFFFFu));
}

// Each count of its own size, so a row that reads another class or category, or leaves out one
// of the two classes it adds, or an airborne group, shows a different figure.
TEST_F(FleetPanelTest, ClassRowsAddTheirClassesAndEachCategoryHasItsPlace) {
    std::vector<WarshipSpec>& specs = game.app().warshipSpecs;
    specs[ships::kJpCarrier2].shipClass = 1;
    specs[ships::kUsDestroyer1].shipClass = 6;
    game.app().aircraftSpecs[ids::kUsFighter].category = 3;
    Fleet& fleet = units.placeFleet(0, 2,
                                    {ships::kJpCarrier1, ships::kJpCarrier2, ships::kJpBattleship, ships::kJpBattleship, ships::kJpHeavyCruiser,
                                     ships::kJpHeavyCruiser, ships::kJpLightCruiser, ships::kJpLightCruiser, ships::kJpLightCruiser, ships::kJpDestroyer1,
                                     ships::kJpDestroyer1, ships::kJpDestroyer1, ships::kJpDestroyer1, ships::kJpDestroyer1, ships::kJpDestroyer2,
                                     ships::kUsDestroyer1, ships::kUsDestroyer1});
    fleet.shipDamage[14] = 4;
    units.placeSquadron(0, 1, ids::kJpFighter, 12, ships::kJpCarrier1);
    units.placeSquadron(0, 2, ids::kJpDiveBomber, 7, ships::kJpCarrier1);
    units.placeSquadron(0, 3, ids::kJpTorpedoBomber, 9, ships::kJpCarrier2);
    units.placeSquadron(0, 4, ids::kUsFighter, 5, ships::kJpCarrier2);
    units.placeSquadron(0, 5, ids::kJpReconnaissance, 3, ships::kJpCarrier2);
    units.placeGroup(0, 0, 0, 3, {1, 2, 3});
    units.placeGroup(0, 1, 0, 3, {4, 5}).status = 6;  // airborne: still the fleet's
    show(0);
    // Class 0: 1; classes 1 and 2: 1 + 2; 3 and 4: 2 + 3; class 5: 5 afloat of 6; class 6: 2.
    const char* classes[5] = {" 1", " 3", " 5", " 5", " 2"};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(shownNumber(2, kBx + 352, kBy + 109 + 16 * r, 2), classes[r]) << r;
    const struct {
        int x, y;
        const char* count;
    } categories[5] = {{224, 71, "  12"}, {280, 71, "   7"}, {336, 71, "   9"}, {280, 87, "   5"}, {336, 87, "   3"}};
    for (const auto& c : categories) EXPECT_EQ(shownNumber(2, kBx + c.x, kBy + c.y, 4), c.count) << c.x << "," << c.y;
}

TEST_F(FleetPanelTest, HoverPicksTheHigherPlaceAndTheSunkShip) {
    Fleet& fleet = placeFleet(0);
    show(0);
    hover(230, 64 + 140);  // inside places 0 and 1
    EXPECT_EQ(panel->hoveredShipSlot, 1);
    EXPECT_EQ(panel->shipPopup->shipNumber, ships::kJpBattleship);
    // A place naming an emptied slot holds nothing: the lower place's ship takes the pointer.
    fleet.shipIds[1] = 0;
    hover(230, 64 + 140);
    EXPECT_EQ(panel->hoveredShipSlot, 0);
    EXPECT_EQ(panel->shipPopup->shipNumber, ships::kJpCarrier1);
    fleet.shipIds[1] = ships::kJpBattleship;
    // Place 5's rectangle, its edges included; place 4 lies lower.
    const int left = kShipPlaces[5][0], top = 64 + kShipPlaces[5][1];
    const struct {
        int x, y, slot;
    } points[] = {{left, top, 5},           {left - 1, top + 14, -1}, {left + 48, top + 4, 5}, {left + 49, top + 4, -1},
                  {left + 4, top + 24, 5}, {left + 4, top + 25, -1}, {left + 4, top - 1, -1}};
    for (const auto& p : points) {
        hover(p.x, p.y);
        EXPECT_EQ(panel->hoveredShipSlot, p.slot) << p.x << "," << p.y;
    }
    hover(kShipPlaces[5][0] + 4, 64 + kShipPlaces[5][1] + 4);
    EXPECT_EQ(panel->hoveredShipSlot, 5);
    panel->draw();
    EXPECT_TRUE(shows(panel->selectionSheet.get(), kShipPlaces[5][0], 64 + kShipPlaces[5][1], 0, 0, 48, 24));
    EXPECT_FALSE(shows(panel->selectionSheet.get(), kShipPlaces[4][0], 64 + kShipPlaces[4][1], 0, 0, 48, 24));
    EXPECT_EQ(pixel(16 + 176 + 40, 336 + 60), sample::kindColour(ships::kJpDestroyer2) & 0xFFFFFFu);
    EXPECT_TRUE(shows(panel->shipPopup->damageSheet.get(), 16 + 528, 336 + 8, 0, 72, 104, 24));
    hover(700, 500);
    EXPECT_EQ(panel->hoveredShipSlot, -1);
    EXPECT_EQ(panel->shipPopup->slot, -1);
    // The close click ends the frame: the hover stays as it was.
    hover(320 + 100, 584 + 24);
    EXPECT_EQ(panel->closeButton.state(), Button::Hover);  // lit by the pointer's move onto it
    hover(kShipPlaces[5][0] + 4, 64 + kShipPlaces[5][1] + 4);
    clickAt(320 + 100, 584 + 24);
    panel->update();
    EXPECT_EQ(mapMode, 0);
    EXPECT_TRUE(game.app().sound->mixer()->isPlaying(game.app().sound->clickBuffer(SoundManager::kClickCancel)));
    EXPECT_EQ(panel->hoveredShipSlot, 5);
    EXPECT_EQ(panel->shipPopup->slot, 5);
}

// Each of the 52 ring places: a lone ship there is drawn at the place, and
// its 48 by 24 rectangle, edges included, takes the pointer.
TEST_F(FleetPanelTest, EachRingPlaceDrawsAndHoversItsShipThere) {
    Fleet& fleet = units.placeFleet(0, 2, {ships::kJpDestroyer1});
    panel->open();
    for (int p = 0; p < kShipSlots; ++p) {
        SCOPED_TRACE(p);
        std::fill(std::begin(fleet.formation), std::end(fleet.formation), int16_t{0});
        fleet.formation[p] = 1;
        panel->setFleet(0, 2);
        const int x = panel_testing::kShipRingPlaces[p][0], y = 64 + panel_testing::kShipRingPlaces[p][1];
        const struct {
            int x, y, slot;
        } points[] = {{x, y, 0}, {x + 48, y + 24, 0}, {x - 1, y, -1}, {x, y - 1, -1}, {x + 49, y + 24, -1}, {x + 48, y + 25, -1}};
        for (const auto& q : points) {
            hover(q.x, q.y);
            EXPECT_EQ(panel->hoveredShipSlot, q.slot) << q.x << "," << q.y;
        }
        panel->draw();
        const SpriteSheet* picture = panel->quickViews->get(game.app().warshipSpecs[ships::kJpDestroyer1].pictureNo);
        EXPECT_TRUE(shows(picture, x, y, 0, 0, 48, 24));
    }
}

TEST_F(FleetPanelTest, OtherSideAndCommanders) {
    Fleet& fleet = placeFleet(1);
    fleet.nation = 2;  // the flag follows the nation, not the side
    show(1);
    EXPECT_EQ(pixel(500, 64 + 250), texel(panel->formationSheet.get(), 500, 256 + 250));
    EXPECT_TRUE(shows(panel->flagSheet.get(), kBx - 42, kBy + 9, 0, 64, 42, 32));
    EXPECT_FALSE(shows(panel->flagSheet.get(), kBx - 42, kBy + 9, 0, 32, 42, 32));
    const uint32_t background = texel(panel->detailsSheet.get(), 40, 80 + 40);
    // The face follows the commander's own small face; the order label its order's row.
    fleet.commander = sample::character::kJpRearAdmiral;
    for (int16_t order : {int16_t{0}, int16_t{2}}) {
        fleet.order = order;
        panel->setFleet(1, 2);
        panel->draw();
        EXPECT_EQ(pixel(kBx + 40, kBy + 80 + 75), sample::officerUniform(sample::kindColour(sample::character::kJpRearAdmiral)) & 0xFFFFFFu);
        for (int row = 16; row <= 48; row += 16)
            EXPECT_EQ(shows(panel->orderSheet.get(), kBx + 92, kBy + 175, 0, row, 64, 16), row == 16 * (order + 1)) << order << " " << row;
    }
    // A fleet without a commander after one with a face shows none; so does a commander
    // beyond the speaker table.
    for (int16_t commander : {int16_t{0}, int16_t{99}}) {
        fleet.commander = commander;
        panel->setFleet(1, 2);
        panel->draw();
        EXPECT_EQ(pixel(kBx + 40, kBy + 80 + 40), background) << commander;
    }
    // A formation entry beyond the 52 slots names no ship, even where the bytes after the ship
    // table (the order) would read as one.
    fleet.formation[6] = 53;
    fleet.order = 1;
    hover(kShipPlaces[6][0] + 2, 64 + kShipPlaces[6][1] + 2);
    EXPECT_EQ(panel->hoveredShipSlot, -1);
    panel->draw();
    panel->setFleet(1, 20);
    EXPECT_EQ(panel->fleetIndex, -1);
    panel->draw();
}

namespace {

class FleetPanelLargeTest : public FleetPanelTest {
protected:
    int16_t windowMode() const override { return 1; }
};

}  // namespace

// In the large window the panel stands at (128, 128): the ring's ships under the pointer, the
// pop-up and the figures.
TEST_F(FleetPanelLargeTest, EverythingStandsAtTheWindowsOrigin) {
    placeFleet(0);
    show(0);
    hover(128 + kShipPlaces[5][0] + 4, 128 + 64 + kShipPlaces[5][1] + 4);
    EXPECT_EQ(panel->hoveredShipSlot, 5);
    panel->draw();
    EXPECT_EQ(panel->shipPopup->x, 128 + 16);
    EXPECT_EQ(panel->shipPopup->y, 128 + 336);
    EXPECT_EQ(pixel(128 + 16 + 176 + 40, 128 + 336 + 60), sample::kindColour(ships::kJpDestroyer2) & 0xFFFFFFu);
    EXPECT_TRUE(shows(panel->selectionSheet.get(), 128 + kShipPlaces[5][0], 128 + 64 + kShipPlaces[5][1], 0, 0, 48, 24));
    EXPECT_EQ(shownNumber(2, 128 + kBx + 68, 128 + kBy + 199, 3), " 26");
}
