/*
 * Tests the squadron and ship popups by placing units through the shared unit tables, giving one
 * popup a unit, drawing and presenting a frame, then probing that frame. The fixture opens both
 * popups and puts the squadron box at (16, 344) and the ship box at (16, 336), so every probe is
 * that corner plus an offset into the box. Numbers are read back through the coloured digit sheet,
 * labels through shows() on the popup's own sprite sheets, and names through the text probe. Some
 * tests skip drawing and read the popup's fields right after setSquadron or setShip.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/graphics_device.h"
#include "panels/panel_test_support.h"
#include "panels/unit_popups.h"
#include "platform/sjis.h"
#include "sampledata/master_ids.h"
#include "sampledata/picture.h"
#include "state/game_state.h"
#include "support/text_probe.h"

using namespace panel_testing;
namespace ids = sample::aircraft;
namespace ships = sample::ship;

namespace {

// Both popups are created and opened anew for each test, so no setting carries over between tests.
class UnitPopupTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        squadronPopup = std::make_unique<SquadronPopup>(&game.app());
        squadronPopup->open();
        // The squadron box's corner: every squadron probe below adds its offsets to (16, 344).
        setPopupPosition(*squadronPopup, 16, 344);
        shipPopup = std::make_unique<ShipPopup>(&game.app());
        shipPopup->open();
        // The ship box sits 8 pixels higher, so ship probes add their offsets to (16, 336).
        setPopupPosition(*shipPopup, 16, 336);
    }
    // Presenting is needed because pixel, shownNumber and shows read the last presented frame;
    // without it they would see the previous one.
    void drawSquadron() {
        squadronPopup->draw();
        game.app().graphics->present();
    }
    void drawShip() {
        shipPopup->draw();
        game.app().graphics->present();
    }
    // Which home condition cells the squadron box shows at its two places.
    struct Shown {
        // A field holds the matched source row, a multiple of 16 from 0 to 80, or -1 when no row
        // matched there.
        int left, right;  // source row of the cell, -1 none
        bool operator==(const Shown&) const = default;
    };
    // Each of the six 16-texel rows is tried at both places, x 504 and 584 at y 543, and the last
    // row that matches is kept. For example, a destroyed base gives {80, -1}.
    Shown conditionCells() const {
        const SpriteSheet* s = squadronPopup->conditionSheet.get();
        Shown out{-1, -1};
        for (int row = 0; row <= 80; row += 16) {
            if (shows(s, 16 + 488, 344 + 199, 0, row, 64, 16)) out.left = row;
            if (shows(s, 16 + 568, 344 + 199, 0, row, 64, 16)) out.right = row;
        }
        return out;
    }

    // Whether the popup drawn last shows the white text at (x, y); draws it again afterwards.
    bool showsName(int x, int y, const std::string& text, int size, bool ship = false) {
        const bool shown = testing_support::showsText(*game.app().graphics, x, y, text, size, 0xFFFFFFu);
        // The flag picks which popup is redrawn. Ship names must pass true, or the squadron box
        // would be drawn in its place.
        ship ? drawShip() : drawSquadron();
        return shown;
    }

    // The attack and defence figures against aircraft, ships and bases of a box at (16, y).
    void expectFigureRows(int y, const std::array<const char*, 3>& attack, const std::array<const char*, 3>& defence) const {
        // Row k lies at y + 159 + 20k, with attack at x 756 and defence at x 828, read as two
        // digits in font 2. For y = 344 the rows are at 503, 523 and 543.
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(shownNumber(2, 16 + 740, y + 159 + 20 * k, 2), attack[static_cast<size_t>(k)]) << k;
            EXPECT_EQ(shownNumber(2, 16 + 812, y + 159 + 20 * k, 2), defence[static_cast<size_t>(k)]) << k;
        }
    }

    // Each popup is owned by the fixture and holds a pointer to the game's application.
    std::unique_ptr<SquadronPopup> squadronPopup;
    std::unique_ptr<ShipPopup> shipPopup;
};

}  // namespace

// A carrier in fleet 0, squadron 1 of nine torpedo bombers aboard it, and group 0 homed on fleet 1
// with that squadron.
TEST_F(UnitPopupTest, SquadronBoxShowsTheTypeAndItsFigures) {
    units.placeFleet(0, 0, {ships::kJpCarrier1});
    units.placeSquadron(0, 1, ids::kJpTorpedoBomber, 9, ships::kJpCarrier1);
    units.placeGroup(0, 0, 0, 1, {1});
    squadronPopup->setSquadron(0, 0, 0);
    drawSquadron();
    // The popup draws the picture with its corner 176 pixels into the box; 40 and 60 further in,
    // the sample picture shows the type's kind colour.
    EXPECT_EQ(pixel(16 + 176 + 40, 344 + 60), sample::kindColour(ids::kJpTorpedoBomber) & 0xFFFFFFu);
    // The count is right-aligned in three places in font 5, so 9 reads as two blanks and a digit.
    EXPECT_EQ(shownNumber(5, 16 + 312, 344 + 8, 3), "  9");
    // A three-digit figure in font 2 taken from the torpedo bomber's sample spec.
    EXPECT_EQ(shownNumber(2, 16 + 220, 344 + 145, 3), "240");
    // The category label is source row 2 (y 32) of the category sheet, 80 by 16.
    EXPECT_TRUE(shows(squadronPopup->categorySheet.get(), 16 + 60, 344 + 145, 0, 16 * 2, 80, 16));
    // The armament label is source row 3 (y 48) of the armament sheet, 48 by 16.
    EXPECT_TRUE(shows(squadronPopup->armamentSheet.get(), 16 + 60, 344 + 172, 0, 16 * 3, 48, 16));
    // Variants for modes 1 and 2, none for mode 3.
    EXPECT_TRUE(shows(squadronPopup->variantSheet.get(), 16 + 388, 344 + 172, 0, 16, 48, 16));
    // Each mode's place lies 92 pixels right of the last, and its source row is 16 times the mode.
    EXPECT_TRUE(shows(squadronPopup->variantSheet.get(), 16 + 480, 344 + 172, 0, 32, 48, 16));
    // Mode 3 would be row 48 at x 588; nothing is drawn there.
    EXPECT_FALSE(shows(squadronPopup->variantSheet.get(), 16 + 572, 344 + 172, 0, 48, 48, 16));
    // Attack and defence rows: aircraft, ships, bases.
    expectFigureRows(344, {" 2", "28", " 4"}, {" 7", " 4", " 4"});
}

// The count is drawn before the picture: a picture opaque at the count's place hides it, and
// the sample pictures leave that place clear.
TEST_F(UnitPopupTest, SquadronCountLiesUnderThePicture) {
    // The same squadron as the first test, but the type's picture becomes a fully opaque one.
    units.placeFleet(0, 0, {ships::kJpCarrier1});
    units.placeSquadron(0, 1, ids::kJpTorpedoBomber, 9, ships::kJpCarrier1);
    units.placeGroup(0, 0, 0, 1, {1});
    sample::Picture opaque(512, 128, 0xFF336699u);
    const std::vector<uint8_t> png = opaque.png();
    // Written under number 077 in the game's folder, so setting pictureNo to 77 makes the popup
    // load this file.
    game.folder().writeFile("GRP/aircraftSV/aircraftSV_077.mvg", std::string(png.begin(), png.end()));
    game.app().aircraftSpecs[ids::kJpTorpedoBomber].pictureNo = 77;
    squadronPopup->setSquadron(0, 0, 0);
    drawSquadron();
    // The count is hidden entirely, because the picture is drawn over it.
    EXPECT_EQ(shownNumber(5, 16 + 312, 344 + 8, 3), "   ");
    // A pixel inside the count's place shows the picture's colour instead.
    EXPECT_EQ(pixel(16 + 312 + 40, 344 + 8 + 12), 0x336699u);
}

TEST_F(UnitPopupTest, SquadronBoxRangeGaugeAndLandingMarks) {
    units.placeSquadron(0, 1, ids::kJpFighter, 3);
    units.placeGroup(0, 0, 0, 1, {1});
    AircraftSpec& fighter = game.app().aircraftSpecs[ids::kJpFighter];
    fighter.range = 1001;  // three bars of 500
    // The cases show that mark1 wins when both marks are set: mark0 alone gives row 0, mark1 with
    // or without mark0 gives row 16, and neither gives no cell.
    const struct {
        uint8_t mark0, mark1;
        int row;  // of the landing cell shown, -1 none
    } cases[] = {{0, 0, -1}, {1, 0, 0}, {0, 1, 16}, {1, 1, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.mark0} << int{c.mark1});
        fighter.landingMark0 = c.mark0;
        fighter.landingMark1 = c.mark1;
        squadronPopup->setSquadron(0, 0, 0);
        drawSquadron();
        const SpriteSheet* landing = squadronPopup->landingSheet.get();
        EXPECT_EQ(shows(landing, 16 + 120, 344 + 199, 0, 0, 48, 16), c.row == 0);
        EXPECT_EQ(shows(landing, 16 + 120, 344 + 199, 0, 16, 48, 16), c.row == 16);
        // The bars stand 10 pixels apart from x 416 at y 488, each the 8 by 16 cell at row 32 of
        // numberSheet0. A range of 1001 fills bars 0 to 2 and leaves the fourth empty.
        for (int bar = 0; bar < 4; ++bar)
            EXPECT_EQ(shows(game.app().numberSheet0.get(), 16 + 400 + 10 * bar, 344 + 144, 0, 32, 8, 16), bar < 3) << bar;
    }
}

TEST_F(UnitPopupTest, HomeConditionCells) {
    const struct {
        int16_t homeKind, damage, flags;
        Shown cells;
    } cases[] = {
        {0, 4, kCannotLaunch | kCannotRecover, {64, -1}},  // sunk carrier: the sunk label only
        {2, 4, 0, {80, -1}},                                 // destroyed base
        {0, 2, kCannotLaunch | kCannotRecover, {0, 16}},     // both labels side by side
        {2, 1, kCannotRecover, {-1, 48}},
        {0, 0, kCannotLaunch | kCannotRecover, {-1, -1}},    // an intact home shows nothing
    };
    // The fleet, base, squadron and group are placed again in every case, so each case starts from
    // its own values.
    for (const auto& c : cases) {
        units.placeFleet(0, 0, {ships::kJpDestroyer1, ships::kJpCarrier1});
        // Ship index 1 of fleet 0 is the carrier that the squadron is aboard.
        fleets[0][0].shipDamage[1] = c.damage;
        fleets[0][0].shipFlags[1] = c.flags;
        // The base gets the same damage and flags as the carrier, so only homeKind decides which
        // home is read.
        Base& base = units.placeBase(0, 2, 100, 100);
        base.damage = c.damage;
        base.flags = c.flags;
        units.placeSquadron(0, 1, ids::kJpFighter, 3, ships::kJpCarrier1);
        // A carrier home is named by fleet number 1 and a base home by number 3.
        units.placeGroup(0, 0, c.homeKind, c.homeKind == 0 ? 1 : 3, {1});
        squadronPopup->setSquadron(0, 0, 0);
        // setSquadron alone fills homeDamage from the chosen home; drawing is not needed for it.
        EXPECT_EQ(squadronPopup->homeDamage, c.damage);
        drawSquadron();
        EXPECT_EQ(conditionCells(), c.cells) << c.homeKind << " " << c.damage << " " << c.flags;
    }
}

TEST_F(UnitPopupTest, PictureIsLoadedOnlyWhenItsNumberChanges) {
    units.placeSquadron(0, 1, ids::kJpFighter, 3);
    units.placeSquadron(0, 2, ids::kJpDiveBomber, 3);
    units.placeGroup(0, 0, 0, 1, {1, 2});
    squadronPopup->setSquadron(0, 0, 0);
    // The fighter's picture must be loaded first, or the checks below prove nothing.
    ASSERT_NE(squadronPopup->pictureSheet->texture(), nullptr);
    // Without its file a reload would leave the sheet empty: fed again, the picture stays.
    std::filesystem::remove(game.folder().path() / "GRP/aircraftSV/aircraftSV_001.mvg");
    // The popup is hidden and fed the same squadron three times; the picture surviving shows that
    // no reload happened.
    squadronPopup->hide();
    for (int frame = 0; frame < 3; ++frame) squadronPopup->setSquadron(0, 0, 0);
    EXPECT_NE(squadronPopup->pictureSheet->texture(), nullptr);
    // A new type means a new picture number, and the sample picture for each type carries that
    // type's kind colour.
    squadronPopup->setSquadron(0, 0, 1);
    EXPECT_EQ(squadronPopup->pictureNumber(), ids::kJpDiveBomber);
    EXPECT_EQ(texel(squadronPopup->pictureSheet.get(), 40, 60), sample::kindColour(ids::kJpDiveBomber) & 0xFFFFFFu);
    squadronPopup->setSquadron(0, 0, 0);
    // The number changes back to the fighter's, and its file is gone, so the reload leaves the
    // sheet without a texture. This shows that a changed number does reload.
    EXPECT_EQ(squadronPopup->pictureSheet->texture(), nullptr);
}

TEST_F(UnitPopupTest, NumbersOutsideTheTablesShowNothing) {
    units.placeSquadron(0, 1, 999, 3);  // type beyond the aircraft table
    units.placeGroup(0, 0, 0, 25, {1});  // fleet number beyond the table
    squadronPopup->setSquadron(0, 0, 0);
    // A type beyond the aircraft table leaves the popup without a squadron.
    EXPECT_EQ(squadronPopup->squadron, nullptr);
    // With a valid type the squadron is found, but its home fleet 25 lies beyond the table, so
    // there is no damage and no name.
    airSquadrons[0][1].aircraftType = ids::kJpFighter;
    squadronPopup->setSquadron(0, 0, 0);
    ASSERT_NE(squadronPopup->squadron, nullptr);
    EXPECT_EQ(squadronPopup->homeDamage, 0);
    EXPECT_TRUE(squadronPopup->homeName.empty());
    squadronPopup->setSquadron(-1, 0, 0);  // a negative value changes nothing
    EXPECT_NE(squadronPopup->squadron, nullptr);

    units.placeFleet(0, 0, {ships::kJpCarrier1});
    // Ship number 500 lies beyond the warship table and leaves shipNumber at -1.
    shipPopup->setShip(0, 0, 500, 0);
    EXPECT_EQ(shipPopup->shipNumber, -1);
    // Fleet 20 lies beyond the fleet table and leaves fleetIndex at -1.
    shipPopup->setShip(0, 20, ships::kJpCarrier1, 0);
    EXPECT_EQ(shipPopup->fleetIndex, -1);
    shipPopup->setShip(0, 0, ships::kJpCarrier1, 0);
    // A valid ship is set, then hidden; the hidden box draws only its empty frame.
    shipPopup->hide();
    drawShip();  // the empty frame
    // The picture place does not show the carrier's kind colour.
    EXPECT_NE(pixel(16 + 176 + 40, 336 + 60), sample::kindColour(ships::kJpCarrier1) & 0xFFFFFFu);
}

TEST_F(UnitPopupTest, ShipBoxShowsDamageFlagsAndAircraftAboard) {
    units.placeFleet(0, 0, {ships::kJpDestroyer1, ships::kJpCarrier1});
    // Damage 4 selects the fourth damage label, source y 72; the label rows are 24 apart, starting
    // at damage 1.
    fleets[0][0].shipDamage[1] = 4;
    // Only the recover flag is set: the launch label at x 656 stays off and the recover label at x
    // 768 is on.
    fleets[0][0].shipFlags[1] = kCannotRecover;
    units.placeSquadron(0, 1, ids::kJpFighter, 12, ships::kJpCarrier1);
    units.placeSquadron(0, 2, ids::kJpTorpedoBomber, 9, ships::kJpCarrier1);
    // Types of the last two categories, added to the tables.
    std::vector<AircraftSpec>& specs = game.app().aircraftSpecs;
    // Two copies of the fighter's spec with categories 3 and 4 are appended; their type numbers
    // are the table's last two indices.
    for (int16_t category : {3, 4}) {
        specs.push_back(specs[ids::kJpFighter]);
        specs.back().category = category;
    }
    const auto heavy = static_cast<int16_t>(specs.size() - 2), scout = static_cast<int16_t>(specs.size() - 1);
    units.placeSquadron(0, 3, heavy, 34, ships::kJpCarrier1);
    units.placeSquadron(0, 4, scout, 5, ships::kJpCarrier1);
    units.placeGroup(0, 0, 0, 1, {1, 2});
    // Group 1 is flying home, yet its 34 and 5 aircraft are still counted aboard.
    units.placeGroup(0, 1, 0, 1, {3, 4}).status = 7;  // flying home: still aboard in the count
    shipPopup->setShip(0, 0, ships::kJpCarrier1, 1);
    drawShip();
    const SpriteSheet* damage = shipPopup->damageSheet.get();
    EXPECT_TRUE(shows(damage, 16 + 528, 336 + 8, 0, 72, 104, 24));  // the fourth label
    EXPECT_FALSE(shows(shipPopup->flagSheet.get(), 16 + 640, 336 + 8, 0, 0, 104, 24));
    EXPECT_TRUE(shows(shipPopup->flagSheet.get(), 16 + 752, 336 + 8, 0, 24, 104, 24));
    EXPECT_TRUE(shows(shipPopup->classSheet.get(), 16 + 60, 336 + 145, 0, 0, 80, 16));
    // Both figures come from the carrier's sample spec.
    EXPECT_EQ(shownNumber(2, 16 + 220, 336 + 145, 3), " 30");
    EXPECT_EQ(shownNumber(2, 16 + 284, 336 + 145, 3), " 26");
    // The fighters (12) and torpedo bombers (9) are counted by category on the first row. A
    // category with no squadron aboard still shows 0.
    EXPECT_EQ(shownNumber(2, 16 + 184, 336 + 178, 3), " 12");
    EXPECT_EQ(shownNumber(2, 16 + 584, 336 + 178, 3), "  9");
    EXPECT_EQ(shownNumber(2, 16 + 384, 336 + 178, 3), "  0");
    EXPECT_EQ(shownNumber(2, 16 + 184, 336 + 198, 3), " 34");  // category 3
    EXPECT_EQ(shownNumber(2, 16 + 384, 336 + 198, 3), "  5");  // reconnaissance
    EXPECT_EQ(shownNumber(2, 16 + 740, 336 + 179, 2), " 2");  // attack against ships
    EXPECT_EQ(shownNumber(2, 16 + 812, 336 + 159, 2), " 8");  // defence against aircraft
    EXPECT_EQ(pixel(16 + 176 + 40, 336 + 60), sample::kindColour(ships::kJpCarrier1) & 0xFFFFFFu);
}

// The class label is the class's row of the category picture, for each of the seven classes.
TEST_F(UnitPopupTest, ShipClassLabelByClass) {
    units.placeFleet(0, 0, {ships::kJpDestroyer1, ships::kJpCarrier1});
    const int sourceY[] = {0, 16, 32, 48, 64, 80, 96};
    for (int16_t shipClass = 0; shipClass < 7; ++shipClass) {
        SCOPED_TRACE(shipClass);
        // Only the destroyer's spec is changed; setShip reads the class again each time.
        game.app().warshipSpecs[ships::kJpDestroyer1].shipClass = shipClass;
        shipPopup->setShip(0, 0, ships::kJpDestroyer1, 0);
        drawShip();
        // Exactly one 16-pixel row of the class sheet matches, the one for the class that was set.
        for (int other = 0; other < 7; ++other)
            EXPECT_EQ(shows(shipPopup->classSheet.get(), 16 + 60, 336 + 145, 0, sourceY[other], 80, 16),
                      other == shipClass) << "row " << other;
    }
}

// Names fill their fields to the last byte before the terminator, so a cut name shows.
TEST_F(UnitPopupTest, TypeHomeAndShipNamesInTheirFontsAndPlaces) {
    const std::string& type = plat::sj("試製一号二号三号四号五号機");  // 26 bytes
    const std::string& carrier = plat::sj("一番艦二番艦三番艦四番艦五");
    const std::string& base = plat::sj("南洋第一泊地");
    // The type name and the carrier name are written into their fixed-size fields.
    plat::copyToField(game.app().aircraftSpecs[ids::kJpTorpedoBomber].name, sizeof(AircraftSpec::name), type);
    plat::copyToField(game.app().warshipSpecs[ships::kJpCarrier1].name, sizeof(WarshipSpec::name), carrier);
    const struct {
        int16_t homeKind;
        const std::string& home;
    } cases[] = {{0, carrier}, {2, base}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.homeKind);
        units.placeFleet(0, 0, {ships::kJpDestroyer1, ships::kJpCarrier1});
        plat::copyToField(units.placeBase(0, 2, 100, 100).name, sizeof(Base::name), base);
        units.placeSquadron(0, 1, ids::kJpTorpedoBomber, 9, ships::kJpCarrier1);
        units.placeGroup(0, 0, c.homeKind, c.homeKind == 0 ? 1 : 3, {1});
        squadronPopup->setSquadron(0, 0, 0);
        drawSquadron();
        // The type name is drawn in size 24 at (40, 351), and the home name in size 16 at (296,
        // 543).
        EXPECT_TRUE(showsName(16 + 24, 344 + 7, type, 24));
        EXPECT_TRUE(showsName(16 + 280, 344 + 199, c.home, 16));
    }
    shipPopup->setShip(0, 0, ships::kJpCarrier1, 1);
    drawShip();
    // The ship name uses size 24 at (40, 344), one pixel lower in its box than the type name is in
    // its box.
    EXPECT_TRUE(showsName(16 + 24, 336 + 8, carrier, 24, true));
}

// Each damage level its own label row, each flag its own label; each value of the six attack and
// defence figures its own, so a swapped row or column shows.
TEST_F(UnitPopupTest, ShipDamageLevelsFlagsAndTheSixFigures) {
    units.placeFleet(0, 0, {ships::kJpDestroyer1, ships::kJpCarrier1});
    WarshipSpec& carrier = game.app().warshipSpecs[ships::kJpCarrier1];
    for (int k = 0; k < 3; ++k) {
        // Attack is 11, 22 and 33 and defence is 44, 55 and 66, so every figure is distinct.
        carrier.attack[k] = static_cast<int16_t>(11 * (k + 1));
        carrier.defence[k] = static_cast<int16_t>(11 * (k + 4));
    }
    const struct {
        int16_t damage, flags;
        int row;  // of the damage label, -1 none
        bool launch, recover;
    } cases[] = {
        {0, 0, -1, false, false},
        {1, kCannotLaunch, 0, true, false},
        {2, kCannotLaunch | kCannotRecover, 24, true, true},
        {3, 0, 48, false, false},
        {4, kCannotLaunch, 72, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " " << c.flags);
        fleets[0][0].shipDamage[1] = c.damage;
        fleets[0][0].shipFlags[1] = c.flags;
        shipPopup->setShip(0, 0, ships::kJpCarrier1, 1);
        drawShip();
        // Of the four label rows 0, 24, 48 and 72, exactly the case's row, or none, must match.
        for (int row = 0; row <= 72; row += 24)
            EXPECT_EQ(shows(shipPopup->damageSheet.get(), 16 + 528, 336 + 8, 0, row, 104, 24), row == c.row) << row;
        EXPECT_EQ(shows(shipPopup->flagSheet.get(), 16 + 640, 336 + 8, 0, 0, 104, 24), c.launch);
        EXPECT_EQ(shows(shipPopup->flagSheet.get(), 16 + 752, 336 + 8, 0, 24, 104, 24), c.recover);
    }
    // The figures are checked once after the loop, since the cases never change them.
    expectFigureRows(336, {"11", "22", "33"}, {"44", "55", "66"});
}

// The category and armament labels are the rows their numbers name.
TEST_F(UnitPopupTest, SquadronCategoryAndArmamentLabelsByNumber) {
    units.placeSquadron(0, 1, ids::kJpFighter, 3);
    units.placeGroup(0, 0, 0, 1, {1});
    AircraftSpec& fighter = game.app().aircraftSpecs[ids::kJpFighter];
    for (int16_t n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        fighter.category = n;
        // For n from 0 to 4 this gives armaments 1, 0, 3, 2 and 1, so category and armament never
        // move together.
        const int armament = (5 - n) % 4;  // the four armament rows, in another order
        fighter.armament = static_cast<int16_t>(armament);
        squadronPopup->setSquadron(0, 0, 0);
        drawSquadron();
        for (int other = 0; other < 5; ++other)
            EXPECT_EQ(shows(squadronPopup->categorySheet.get(), 16 + 60, 344 + 145, 0, 16 * other, 80, 16), other == n) << other;
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(shows(squadronPopup->armamentSheet.get(), 16 + 60, 344 + 172, 0, 16 * other, 48, 16), other == armament) << other;
    }
}

// With nothing shown, both boxes draw their empty frame in its two strips.
TEST_F(UnitPopupTest, EmptyBoxesShowTheFrameInTwoStrips) {
    drawSquadron();
    // The frame is 864 pixels wide and made of two 432 by 224 strips stacked in the sheet: the
    // second strip is taken from source y 224 and drawn 432 pixels to the right.
    EXPECT_TRUE(shows(squadronPopup->frameSheet.get(), 16, 344, 0, 0, 432, 224));
    EXPECT_TRUE(shows(squadronPopup->frameSheet.get(), 16 + 432, 344, 0, 224, 432, 224));
    drawShip();
    EXPECT_TRUE(shows(shipPopup->frameSheet.get(), 16, 336, 0, 0, 432, 224));
    EXPECT_TRUE(shows(shipPopup->frameSheet.get(), 16 + 432, 336, 0, 224, 432, 224));
}
