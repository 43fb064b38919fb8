#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "app/application.h"
#include "app/graphics_device.h"
#include "app/quick_view_cache.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "panels/air_group_armament_panel.h"
#include "panels/panel_test_support.h"
#include "sampledata/master_ids.h"
#include "platform/sjis.h"
#include "sampledata/picture.h"
#include "support/image_files.h"
#include "state/formations.h"
#include "state/game_state.h"
#include "support/text_probe.h"

using namespace panel_testing;
namespace ids = sample::aircraft;
namespace ships = sample::ship;

namespace {

constexpr int kModeButtonX[3] = {16 + 60, 232 + 60, 448 + 60};
constexpr int kModeButtonY = 318 + 12;
constexpr int kOkX = 192 + 100, kCancelX = 448 + 100, kBottomY = 584 + 24;

std::vector<uint8_t> unitBytes() {
    std::vector<uint8_t> out(sizeof airGroups + sizeof airSquadrons);
    std::memcpy(out.data(), airGroups, sizeof airGroups);
    std::memcpy(out.data() + sizeof airGroups, airSquadrons, sizeof airSquadrons);
    return out;
}

class ArmamentPanelTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        panel = std::make_unique<AirGroupArmamentPanel>(&game.app(), mapModeSetter());
        units.placeFleet(0, 0, {ships::kJpCarrier1});
        // 1 torpedo bombers, 2 fighters, 3 dive bombers in maintenance, 4 torpedo bombers in
        // maintenance.
        units.placeSquadron(0, 1, ids::kJpTorpedoBomber, 9, ships::kJpCarrier1);
        units.placeSquadron(0, 2, ids::kJpFighter, 2, ships::kJpCarrier1);
        AirSquadron& dive = units.placeSquadron(0, 3, ids::kJpDiveBomber, 7, ships::kJpCarrier1);
        dive.serviceKind = 1;
        dive.serviceMinutes = 20;
        AirSquadron& torpedo2 = units.placeSquadron(0, 4, ids::kJpTorpedoBomber, 6, ships::kJpCarrier1);
        torpedo2.serviceKind = 1;
        torpedo2.serviceMinutes = 20;
        AirGroup& group = units.placeGroup(0, 3, 0, 1, {1, 2, 3, 4});
        group.armamentMode = 1;
        group.mission = -1;
        layoutAirGroupFormation(game.app().masterTables(), 0, 3);
        // Own times: the re-arming unloads the torpedo (15), never the bombs (35).
        std::vector<AircraftSpec>& specs = game.app().aircraftSpecs;
        specs[ids::kJpTorpedoBomber].unloadMinutes = 15;
        specs[ids::kJpTorpedoBomberBombs].unloadMinutes = 35;
        specs[ids::kJpTorpedoBomberBombs].armMinutes = 40;
    }
    void openPanel() {
        panel->open();
        panel->setGroup(0, 3);
    }
    void frame(int x, int y, bool click = false) {
        pointAt(x, y, click);
        panel->update();
    }
    // The screen point at the middle of the slot's picture.
    std::pair<int, int> slotPoint(int slot) const {
        for (int p = 0; p < kSquadronSlots; ++p)
            if (airGroups[0][3].formation[p] == slot + 1) return {kSquadronPlaces[p][0] + 48, 64 + kSquadronPlaces[p][1] + 28};
        return {-1, -1};
    }

    bool clickPlaying(int click) { return game.app().sound->mixer()->isPlaying(game.app().sound->clickBuffer(click)); }
    void rewindClicks() {
        for (int click : {SoundManager::kClickOk, SoundManager::kClickCancel}) game.app().sound->rewindButtonSound(click);
    }

    std::unique_ptr<AirGroupArmamentPanel> panel;
};

}  // namespace

TEST_F(ArmamentPanelTest, BombsForTorpedoBombersAndOk) {
    openPanel();
    const AirSquadron fighters = airSquadrons[0][2], dive = airSquadrons[0][3];
    rewindClicks();
    frame(kModeButtonX[1], kModeButtonY, true);
    EXPECT_TRUE(clickPlaying(SoundManager::kClickOk));
    rewindClicks();
    frame(kOkX, kBottomY);
    EXPECT_EQ(panel->okButton.state(), Button::Hover);  // lit by the pointer's move onto it
    frame(kOkX, kBottomY, true);
    EXPECT_EQ(mapMode, 0);
    EXPECT_TRUE(clickPlaying(SoundManager::kClickOk));
    EXPECT_FALSE(clickPlaying(SoundManager::kClickCancel));
    const AirSquadron& t = airSquadrons[0][1];
    EXPECT_EQ(t.aircraftType, ids::kJpTorpedoBomberBombs);
    EXPECT_EQ(t.previousAircraftType, ids::kJpTorpedoBomber);
    EXPECT_EQ(t.serviceMinutes, 40 + 15);  // arming the bombs and unloading the torpedo
    EXPECT_EQ(t.serviceKind, 2);
    EXPECT_EQ(t.serviceBusy, 1);
    // In maintenance after landing: the arming time is added to what is left.
    const AirSquadron& t2 = airSquadrons[0][4];
    EXPECT_EQ(t2.aircraftType, ids::kJpTorpedoBomberBombs);
    EXPECT_EQ(t2.serviceMinutes, 20 + 55);
    EXPECT_EQ(t2.serviceKind, 2);
    // No bomb variant: fighters and dive bombers keep their mode-1 type and everything else.
    EXPECT_EQ(std::memcmp(&airSquadrons[0][2], &fighters, sizeof fighters), 0);
    EXPECT_EQ(std::memcmp(&airSquadrons[0][3], &dive, sizeof dive), 0);
    EXPECT_EQ(airGroups[0][3].status, 2);
    EXPECT_EQ(airGroups[0][3].armamentMode, 2);
}

TEST_F(ArmamentPanelTest, CancelAfterSeveralChoicesRestoresEveryByte) {
    const auto before = unitBytes();
    openPanel();
    frame(kModeButtonX[1], kModeButtonY, true);
    frame(kModeButtonX[0], kModeButtonY, true);
    frame(kModeButtonX[1], kModeButtonY, true);
    frame(kModeButtonX[1], kModeButtonY, true);  // the selected button applies its mode again
    EXPECT_EQ(airSquadrons[0][1].aircraftType, ids::kJpTorpedoBomberBombs);
    EXPECT_EQ(airSquadrons[0][1].serviceMinutes, 55);  // from the opening state, not added twice
    EXPECT_EQ(panel->modeButtons[1].state(), Button::Selected);
    rewindClicks();
    frame(kCancelX, kBottomY, true);
    EXPECT_EQ(mapMode, 0);
    EXPECT_TRUE(clickPlaying(SoundManager::kClickCancel));
    EXPECT_FALSE(clickPlaying(SoundManager::kClickOk));
    EXPECT_TRUE(unitBytes() == before);
}

TEST_F(ArmamentPanelTest, ModeTwoThenOneIsModeOne) {
    openPanel();
    panel->applyArmamentMode(1);
    const auto direct = unitBytes();
    panel->applyArmamentMode(2);
    panel->applyArmamentMode(1);
    EXPECT_TRUE(unitBytes() == direct);
    EXPECT_EQ(airGroups[0][3].status, 0);  // no type changed
}

TEST_F(ArmamentPanelTest, ButtonsAndRearmTimes) {
    airSquadrons[0][3].serviceMinutes = 30;  // the dive bombers, ahead of the torpedo bombers' 20
    openPanel();
    EXPECT_EQ(panel->modeButtons[0].state(), Button::Selected);
    EXPECT_EQ(panel->modeButtons[1].state(), Button::Normal);
    EXPECT_EQ(panel->modeButtons[2].state(), Button::Disabled);  // no squadron has a third variant
    EXPECT_EQ(panel->rearmMinutes[0], 30);  // no type changes: the longest service time left
    EXPECT_EQ(panel->rearmMinutes[1], 55);
    EXPECT_EQ(panel->rearmMinutes[2], 30);
    frame(kModeButtonX[2], kModeButtonY, true);
    EXPECT_EQ(airGroups[0][3].armamentMode, 1);

    game.app().aircraftSpecs[ids::kJpTorpedoBomberBombs].armMinutes = 110;
    openPanel();
    panel->draw();
    savePng("armament");
    EXPECT_EQ(shownNumber(2, 232 + 168, 322, 2), "02");
    EXPECT_EQ(shownNumber(2, 232 + 192, 322, 2), "05");
    EXPECT_EQ(shownNumber(2, 16 + 168, 322, 2), "00");
    EXPECT_EQ(shownNumber(2, 16 + 192, 322, 2), "30");
    EXPECT_EQ(shownNumber(2, 448 + 168, 322, 2), "  ");  // disabled: no time
    // The times are those of the opening, not worked out again from the choice.
    frame(kModeButtonX[1], kModeButtonY, true);
    panel->draw();
    EXPECT_EQ(shownNumber(2, 16 + 168, 322, 2) + shownNumber(2, 16 + 192, 322, 2), "0030");
    EXPECT_EQ(shownNumber(2, 232 + 168, 322, 2) + shownNumber(2, 232 + 192, 322, 2), "0205");
}

TEST_F(ArmamentPanelTest, FormationPicturesShowOneTwoOrThreeAircraftAndCountsAboveThree) {
    // Quick views whose rows of one, two and three aircraft are each one colour.
    const uint32_t rowColour[3] = {0xFF204060u, 0xFF406080u, 0xFF6080A0u};
    std::vector<uint32_t> pixels(128 * 256, 0);
    for (int y = 0; y < 168; ++y)
        for (int x = 0; x < 96; ++x) pixels[static_cast<size_t>(y * 128 + x)] = rowColour[y / 56];
    game.folder().writeFile("GRP/TestQuickView.mvg", testing_support::asString(testing_support::pngFile(pixels, 128, 256)));
    openPanel();
    for (int type : {ids::kJpTorpedoBomber, ids::kJpFighter, ids::kJpDiveBomber})
        if (SpriteSheet* view = panel->quickViews->get(game.app().aircraftSpecs[type].quickViewNo))
            view->reloadImage("GRP\\TestQuickView.mvg", kUsageNone, kPoolManaged);
    panel->draw();
    const struct {
        int slot;
        int row;            // of the picture, by the aircraft count
        const char* count;  // beside the times sign, only above 3
    } cases[] = {{0, 2, " 9"}, {1, 1, "  "}, {2, 2, " 7"}, {3, 2, " 6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        const auto [cx, cy] = slotPoint(c.slot);
        const int px = cx - 48, py = cy - 28;
        EXPECT_EQ(pixel(px + 8, py + 50), rowColour[c.row] & 0xFFFFFFu);
        EXPECT_EQ(shownNumber(3, px + 40, py + 21, 2), c.count);
        // The times sign, a half-transparent cross, tints the picture left of the count.
        EXPECT_EQ(pixel(px + 34, py + 24) != (rowColour[c.row] & 0xFFFFFFu), c.count[1] != ' ');
    }
    // One aircraft: the first row.
    airSquadrons[0][2].count = 1;
    panel->draw();
    const auto [cx, cy] = slotPoint(1);
    EXPECT_EQ(pixel(cx - 48 + 8, cy - 28 + 50), rowColour[0] & 0xFFFFFFu);
}

TEST_F(ArmamentPanelTest, VariantRule) {
    const MasterTables master = game.app().masterTables();
    std::vector<AircraftSpec>& specs = game.app().aircraftSpecs;
    specs.push_back({});
    specs.back().variants[0] = ids::kJpTorpedoBomberUnarmed;  // only the unarmed variant
    const int onlyUnarmed = static_cast<int>(specs.size() - 1);
    specs.push_back({});  // no variant at all
    const int noVariant = static_cast<int>(specs.size() - 1);
    specs.push_back({});
    specs.back().variants[1] = ids::kJpFighter;
    specs.back().variants[2] = 9999;  // beyond the table
    const int farVariant = static_cast<int>(specs.size() - 1);
    const struct {
        int entry, mode, type;
    } cases[] = {
        {ids::kJpTorpedoBomber, 2, ids::kJpTorpedoBomberBombs},
        {ids::kJpTorpedoBomber, 3, ids::kJpTorpedoBomber},  // variant 1
        {ids::kJpFighter, 2, ids::kJpFighter},
        {onlyUnarmed, 2, ids::kJpTorpedoBomberUnarmed},       // variant 0
        {noVariant, 2, 0},                                     // none: the squadron keeps its type
        {farVariant, 2, ids::kJpFighter},
    };
    for (const auto& c : cases) EXPECT_EQ(armamentVariant(master, specs[static_cast<size_t>(c.entry)], c.mode), c.type) << c.entry << " " << c.mode;

    // A squadron whose entry names no type for the mode keeps its type and takes no re-arming.
    specs[static_cast<size_t>(noVariant)].category = 1;
    specs[static_cast<size_t>(noVariant)].armMinutes = 30;
    airSquadrons[0][2].aircraftType = static_cast<int16_t>(noVariant);
    const AirSquadron kept = airSquadrons[0][2];
    openPanel();
    EXPECT_EQ(panel->rearmMinutes[1], 55);
    panel->applyArmamentMode(2);
    EXPECT_EQ(std::memcmp(&airSquadrons[0][2], &kept, sizeof kept), 0);

    // A variant beyond the table is none for the mode's button as well: it is not offered.
    specs[ids::kJpTorpedoBomber].variants[3] = 9999;
    openPanel();
    EXPECT_EQ(panel->modeButtons[2].state(), Button::Disabled);
}

TEST_F(ArmamentPanelTest, FiguresAndPopupFollowTheChoice) {
    openPanel();
    frame(kModeButtonX[1], kModeButtonY, true);
    const auto [x, y] = slotPoint(0);
    frame(x, y);
    EXPECT_EQ(panel->hoveredSlot, 0);
    panel->draw();
    savePng("armament_bombs");
    const int bx = 512, by = 64;
    // Torpedoes for bombs: the same against aircraft (font 2: 9 x 2 + 2 x 24 + 7 x 4 + 6 x 2),
    // lower against ships (font 9: 9 x 16 + 7 x 18 + 6 x 16, was 546), higher against bases
    // (font 8: 9 x 18 + 2 x 2 + 7 x 16 + 6 x 18, was 176).
    EXPECT_EQ(shownNumber(2, bx + 268, by + 197, 3), "106");
    EXPECT_EQ(shownNumber(9, bx + 268, by + 215, 3), "366");
    EXPECT_EQ(shownNumber(8, bx + 268, by + 233, 3), "386");
    EXPECT_EQ(shownNumber(2, bx + 116, by + 185, 3), "240");
    EXPECT_EQ(shownNumber(2, bx + 336, by + 55 + 24 * 2, 3), " 15");
    // The pop-up at the lower left shows the hovered squadron's new type.
    EXPECT_EQ(pixel(16 + 176 + 40, 344 + 60), sample::kindColour(ids::kJpTorpedoBomberBombs) & 0xFFFFFFu);
    frame(-50, -50);
    EXPECT_EQ(panel->hoveredSlot, -1);
    EXPECT_EQ(panel->squadronPopup->squadron, nullptr);
}

TEST_F(ArmamentPanelTest, TitleFlagBySideAndName) {
    AirGroup& group = airGroups[0][3];
    group.nation = 2;  // this panel's flag follows the side
    plat::copyToField(group.name, sizeof group.name, plat::sj("蒼龍艦攻隊"));
    group.divisionNumber = 2;
    openPanel();
    panel->draw();
    EXPECT_TRUE(shows(panel->backSheet.get(), 320, 8, 0, 416, 256, 48));
    EXPECT_TRUE(shows(panel->sheets.flag.get(), 512 - 42, 64 + 9, 0, 0, 42, 32));
    EXPECT_FALSE(shows(panel->sheets.flag.get(), 512 - 42, 64 + 9, 0, 64, 42, 32));
    EXPECT_TRUE(testing_support::showsText(*game.app().graphics, 512 + 24, 64 + 12, plat::sj("蒼龍艦攻隊 分隊2"), 24, 0xFFFFFFu));
}

// Places 0 and 1 overlap; the higher wins unless its squadron has no aircraft. Rectangles hold
// their edges.
TEST_F(ArmamentPanelTest, SlotAtPointTakesTheHigherPlaceThatHoldsAircraft) {
    AirGroup& group = airGroups[0][3];
    std::fill(std::begin(group.formation), std::end(group.formation), int16_t{0});
    group.formation[0] = 1;
    group.formation[1] = 2;
    openPanel();
    const int left = kSquadronPlaces[1][0], top = 64 + kSquadronPlaces[1][1];  // (184, 100), left of place 0
    const int right = left + 96, bottom = top + 56;
    const struct {
        int x, y, slot;
    } points[] = {{250, 64 + 40, 1}, {right, bottom, 1},    {right + 1, bottom, -1}, {right, bottom + 1, -1},
                  {left, top, 1},    {left - 1, top, -1},   {left, top - 1, -1}};
    for (const auto& p : points) EXPECT_EQ(panel->slotAtPoint(p.x, p.y), p.slot) << p.x << "," << p.y;
    airSquadrons[0][2].count = 0;
    EXPECT_EQ(panel->slotAtPoint(250, 64 + 40), 0);
}

TEST_F(ArmamentPanelTest, AGroupOutsideTheTablesOnlyCloses) {
    const auto before = unitBytes();
    for (const auto& [side, index] : {std::pair{2, 3}, std::pair{0, 256}, std::pair{-1, 0}}) {
        panel->open();
        panel->setGroup(side, index);
        EXPECT_EQ(panel->groupIndex, -1);
        EXPECT_EQ(panel->modeButtons[0].state(), Button::Disabled);
        frame(kModeButtonX[0], kModeButtonY, true);
        frame(200, 200);
        panel->draw();
        mapMode = -1;
        frame(kCancelX, kBottomY, true);
        EXPECT_EQ(mapMode, 0);
    }
    EXPECT_TRUE(unitBytes() == before);
}

namespace {

class ArmamentPanelLargeTest : public ArmamentPanelTest {
protected:
    int16_t windowMode() const override { return 1; }
};

}  // namespace

// In the large window the panel stands at (128, 128): the squadron under the pointer, the pop-up
// it fills and the re-arming times.
TEST_F(ArmamentPanelLargeTest, EverythingStandsAtTheWindowsOrigin) {
    openPanel();
    const auto [x, y] = slotPoint(0);
    frame(128 + x, 128 + y);
    EXPECT_EQ(panel->hoveredSlot, 0);
    EXPECT_EQ(panel->squadronPopup->x, 128 + 16);
    EXPECT_EQ(panel->squadronPopup->y, 128 + 344);
    panel->draw();
    EXPECT_EQ(pixel(128 + 16 + 176 + 40, 128 + 344 + 60), sample::kindColour(ids::kJpTorpedoBomber) & 0xFFFFFFu);
    EXPECT_EQ(shownNumber(2, 128 + 232 + 168, 128 + 322, 2) + shownNumber(2, 128 + 232 + 192, 128 + 322, 2), "0055");
}
