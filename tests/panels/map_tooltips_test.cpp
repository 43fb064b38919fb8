/*
 * Tests the map tooltips for fleets, air groups and bases by reading their drawn pixels back.
 * SetUp swaps the second digit picture for one solid colour per digit, so a probe at a cell's
 * centre reads the digit shown there. Each test builds units in UnitTables, hands the tables to
 * the application with useTables, then calls show, draw and present before probing at the window
 * corner (kX, kY). The information level is taken by show, so a unit's level must be set before
 * the show it should affect.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/graphics_device.h"
#include "app/sprite_sheet.h"
#include "panels/map_tooltips.h"
#include "platform/sjis.h"
#include "state/unit_queries.h"
#include "support/game_harness.h"
#include "support/image_files.h"
#include "support/text_probe.h"
#include "support/unit_tables.h"

using testing_support::GameHarness;
using testing_support::UnitTables;

namespace {

// Digit font 2 (8 x 16 cells in row 48) in one solid colour per digit, so a probe reads a digit.
uint32_t digitColour(int d) { return 0xC80000u | static_cast<uint32_t>(10 * d + 5) << 8 | 0xFAu; }

// Where the figures and marks of each window go, relative to its corner.
struct Field {
    // x and y are offsets from the window corner; digits is the number of 8-pixel-wide cells that
    // field reads.
    int x, y, digits;
};
constexpr Field kSpeed{48, 26, 3};
// Fleet aircraft figures in the order of kFleetAircraftShown: the first is 12 fighters at home
// plus 100 airborne, shown as " 112".
constexpr Field kFleetAircraft[5] = {{64, 48, 4}, {120, 48, 4}, {176, 48, 4}, {120, 64, 4}, {176, 64, 4}};
// Five ship rows of two digits each; the classes they join are checked by
// ShipRowsJoinClassesOneWithTwoAndThreeWithFour.
constexpr Field kShipRows[5] = {{192, 88, 2}, {192, 104, 2}, {192, 120, 2}, {192, 136, 2}, {192, 152, 2}};
// Attack then defence, against aircraft, ships, bases.
constexpr Field kFleetCombat[6] = {{96, 195, 3}, {168, 195, 3}, {96, 213, 3}, {168, 213, 3}, {96, 231, 3}, {168, 231, 3}};
// Air group aircraft counts, one four-digit field per squadron category 0 to 4, all in the same
// column.
constexpr Field kGroupAircraft[5] = {{176, 72, 4}, {176, 88, 4}, {176, 104, 4}, {176, 120, 4}, {176, 136, 4}};
constexpr Field kGroupCombat[6] = {{96, 179, 3}, {168, 179, 3}, {96, 197, 3}, {168, 197, 3}, {96, 215, 3}, {168, 215, 3}};
constexpr Field kBaseAircraft[5] = {{176, 48, 4}, {176, 64, 4}, {176, 80, 4}, {176, 96, 4}, {176, 112, 4}};
constexpr Field kBaseCombat[6] = {{96, 155, 3}, {168, 155, 3}, {96, 173, 3}, {168, 173, 3}, {96, 191, 3}, {168, 191, 3}};

// The fixture's figures, worked out by hand from its units below.
const char* const kFleetAircraftShown[5] = {" 112", " 345", "6789", "   7", "1001"};
// Classes 0 to 6 appear 1 to 7 times, and rows join classes 1 with 2 and 3 with 4: 1, 2+3=5,
// 4+5=9, then 6 and 7.
const char* const kShipRowsShown[5] = {" 1", " 5", " 9", " 6", " 7"};
// Pairs of attack and defence per target, as the kFleetCombat fields are laid out; the single
// carrier gives 101/414, 202/525 and 303/636.
const char* const kFleetCombatShown[6] = {"101", "414", "202", "525", "303", "636"};
// The squadron counts of makeGroup, one per category.
const char* const kGroupAircraftShown[5] = {"   5", "  40", " 300", "2000", "   9"};
// Five fighters times their per-aircraft values: attack 1, 2, 3 gives 5, 10, 15 and defence 4, 5,
// 6 gives 20, 25, 30, interleaved by target.
const char* const kGroupCombatShown[6] = {"  5", " 20", " 10", " 25", " 15", " 30"};

// The corner passed to every show; all Field offsets and probes are relative to it.
constexpr int kX = 120, kY = 100;  // where the windows are shown

// Owns the harness, the unit tables and one tooltip of each kind, all opened in SetUp.
class MapTooltipTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start());
        tables = std::make_unique<UnitTables>();
        // Texels outside the digit cells stay 0, so they are fully transparent; only rows 48 to 63
        // hold opaque digits, 8 pixels wide each.
        std::vector<uint32_t> digits(256 * 256, 0);
        for (int d = 0; d <= 9; ++d)
            for (int y = 48; y < 64; ++y)
                for (int x = 8 * d; x < 8 * d + 8; ++x) digits[static_cast<size_t>(y * 256 + x)] = 0xFF000000u | digitColour(d);
        game.folder().writeFile("GRP/Number01.mvg", testing_support::asString(testing_support::pngFile(digits, 256, 256)));
        // The tooltips must draw their figures from this reloaded sheet for field() to read them.
        app().numberSheet1->reloadImage("GRP\\Number01.mvg", kUsageNone, kPoolManaged);
        // Each tooltip is created and opened after the reload;
        // EachKindLoadsItsOwnPicturesAndDrawsTheWholeFrameCell opens them again after writing its
        // own pictures.
        fleetTip = std::make_unique<FleetTooltip>(&app());
        groupTip = std::make_unique<AirGroupTooltip>(&app());
        baseTip = std::make_unique<BaseTooltip>(&app());
        fleetTip->open();
        groupTip->open();
        baseTip->open();
    }

    Application& app() { return game.app(); }
    // makeFleet calls this both before and after adding types, so the application sees the entries
    // the tables hold at show time.
    void useTables() {
        app().warshipSpecs = tables->warships;
        app().aircraftSpecs = tables->aircraft;
    }
    uint32_t pixel(int x, int y) { return game.platform().pixel(x, y); }

    // A field of the window at (kX, kY) as shown: a digit per cell, blank where none shows.
    std::string field(const Field& f) {
        // Samples each cell at its centre (x + 8i + 4, y + 8); a colour matching no digit, such as
        // the frame or the hidden mark, reads as a space.
        std::string out;
        for (int i = 0; i < f.digits; ++i) {
            const uint32_t c = pixel(kX + f.x + 8 * i + 4, kY + f.y + 8);
            char shown = ' ';
            for (int d = 0; d <= 9; ++d)
                if (c == digitColour(d)) shown = static_cast<char>('0' + d);
            out += shown;
        }
        return out;
    }
    // Every opaque texel of the sheet's cell shows with the cell's corner at (x, y).
    bool showsCell(const SpriteSheet* sheet, int sx, int sy, int w, int h, int x, int y) {
        // Only texels with alpha 0xFF are compared, with alpha stripped; a cell with no opaque
        // texel counts as not shown, so an empty cell cannot pass.
        if (!sheet || !sheet->texture()) return false;
        int opaque = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const uint32_t t = sheet->texture()->texel(sx + i, sy + j);
                if (t >> 24 != 0xFF) continue;
                ++opaque;
                if (pixel(x + i, y + j) != (t & 0xFFFFFFu)) return false;
            }
        return opaque > 0;
    }
    // The hidden-figure mark at a field of the window at (kX, kY), with the field's shift.
    bool hiddenAt(int x, int y) { return showsCell(app().numberSheet0.get(), 48, 48, 16, 16, kX + x, kY + y); }
    // Fields wider than two digits move the 16-pixel mark 8 to the right: the speed field at 48
    // puts it at 56, while a ship row at 192 keeps 192.
    bool hiddenAt(const Field& f) { return hiddenAt(f.x + (f.digits > 2 ? 8 : 0), f.y); }
    // Nothing was drawn over the frame there.
    bool frameAt(const MapTooltip& tip, int side, int x, int y, int w, int h) {
        // The frame cell is drawn with its corner on the window corner, so sheet and screen
        // coordinates match; a match means nothing was drawn over that area.
        return showsCell(tip.frameSheets[side].get(), x, y, w, h, kX + x, kY + y);
    }
    // The window's title as drawn: 16 high and white, 16 right of and 4 below the corner.
    bool titleShown(const std::string& title) { return testing_support::showsText(*app().graphics, kX + 16, kY + 4, title, 16, 0xFFFFFFu); }
    void present() { app().graphics->present(); }
    // Each field shows its figure when the unit is known, else only the hidden mark.
    template <size_t N>
    void expectFields(const Field (&fields)[N], const char* const (&shown)[N], bool known, int level) {
        // A known unit shows its figure and no mark; an unknown one shows only blanks in the digit
        // cells and the mark over the field.
        for (size_t i = 0; i < N; ++i) {
            const std::string blank(static_cast<size_t>(fields[i].digits), ' ');
            EXPECT_EQ(field(fields[i]), known ? shown[i] : blank) << "level " << level << " field " << i;
            EXPECT_EQ(hiddenAt(fields[i]), !known) << "level " << level << " field " << i;
        }
    }

    // 28 ships: classes 0 to 6 once to seven times. Speeds (mode 0, 1) 18/30, class 3 12/24; only
    // the carrier has combat values. At home one group of fighters (12), attack types of
    // categories 1 to 3 (345, 6789, 7) and reconnaissance (1001); airborne, 100 fighters more.
    Fleet& makeFleet(int side, int index) {
        // The fleet tables need the application's specs before types are added, so the tables are
        // handed over both here and at the end.
        useTables();
        std::vector<int16_t> ids;
        for (int shipClass = 0; shipClass < 7; ++shipClass) {
            const int id = tables->addShipType(static_cast<int16_t>(shipClass));
            WarshipSpec& warship = tables->warships[static_cast<size_t>(id)];
            // Class 3 is the slowest; the shown speed of 24 is its mode-1 speed, the lowest mode-1
            // speed in the fleet.
            warship.speed[0] = shipClass == 3 ? 12 : 18;
            warship.speed[1] = shipClass == 3 ? 24 : 30;
            if (shipClass == 0) {
                const int16_t attack[3] = {101, 202, 303}, defence[3] = {414, 525, 636};
                std::memcpy(warship.attack, attack, sizeof attack);
                std::memcpy(warship.defence, defence, sizeof defence);
            }
            // Class n is pushed n + 1 times, giving 1 + 2 + ... + 7 = 28 ship ids filling the
            // first 28 slots.
            for (int n = 0; n <= shipClass; ++n) ids.push_back(static_cast<int16_t>(id));
        }
        Fleet& fleet = tables->placeFleet(side, index, {});
        for (size_t slot = 0; slot < ids.size(); ++slot) fleet.shipIds[slot] = ids[slot];
        const int16_t counts[5] = {12, 345, 6789, 7, 1001};
        int16_t fighter = 0;
        for (int16_t c = 0; c < 5; ++c) {
            const auto type = static_cast<int16_t>(tables->addAircraftType(c));
            if (c == 0) fighter = type;
            tables->placeSquadron(side, 1 + c, type, counts[c]).initialCount = 1;
        }
        // Squadrons 1 to 5 form the home group, placed under this fleet by index + 1.
        tables->placeGroup(side, 0, kKindFleet, static_cast<int16_t>(index + 1), {1, 2, 3, 4, 5});
        tables->placeSquadron(side, 6, fighter, 100);
        // Status 6 is the airborne group; its 100 fighters are added to the 12 at home.
        tables->placeGroup(side, 1, kKindFleet, static_cast<int16_t>(index + 1), {6}).status = 6;
        useTables();
        return fleet;
    }
    // Squadrons of categories 0 to 4 (5, 40, 300, 2000, 9 aircraft); speeds 150/300, category 2
    // 100/280; ranges 3000, category 4 2600; only fighters have combat values (1, 2, 3 / 4, 5, 6
    // per aircraft). Airborne with 1200 of fuel.
    AirGroup& makeGroup(int side, int index) {
        // Categories 0 to 4 in squadrons 10 to 14; category 2 gives the lowest mode-1 speed (280)
        // and category 4 the shortest range (2600).
        const int16_t counts[5] = {5, 40, 300, 2000, 9};
        for (int16_t c = 0; c < 5; ++c) {
            const int type = tables->addAircraftType(c);
            AircraftSpec& plane = tables->aircraft[static_cast<size_t>(type)];
            plane.speed[0] = c == 2 ? 100 : 150;
            plane.speed[1] = c == 2 ? 280 : 300;
            plane.range = c == 4 ? 2600 : 3000;
            if (c == 0) {
                const int16_t attack[3] = {1, 2, 3}, defence[3] = {4, 5, 6};
                std::memcpy(plane.attack, attack, sizeof attack);
                std::memcpy(plane.defence, defence, sizeof defence);
            }
            tables->placeSquadron(side, 10 + c, static_cast<int16_t>(type), counts[c]);
        }
        // Kind kKindBase with number 1; BasesShowEverythingOnEitherSide changes homeNumber to move
        // the group.
        AirGroup& group = tables->placeGroup(side, index, kKindBase, 1, {10, 11, 12, 13, 14});
        group.status = 6;
        group.fuel = 1200;
        useTables();
        return group;
    }

    GameHarness game;
    std::unique_ptr<UnitTables> tables;
    std::unique_ptr<FleetTooltip> fleetTip;
    std::unique_ptr<AirGroupTooltip> groupTip;
    std::unique_ptr<BaseTooltip> baseTip;
};

}  // namespace

// Own fleet with order 1: its level is taken as 6, so every figure and the order label show.
TEST_F(MapTooltipTest, OwnFleetShowsEveryFigureAndItsOrder) {
    Fleet& fleet = makeFleet(0, 2);
    fleet.order = 1;
    std::strcpy(fleet.name, plat::sj("第二艦隊").c_str());
    fleetTip->show(kX, kY, 0, 2);
    EXPECT_EQ(fleetTip->informationLevel, 6);
    fleetTip->draw();
    present();
    // The corner at (200, 190) is left bare by every kind, so matching the frame there also checks
    // that the side picked the frame picture.
    EXPECT_TRUE(frameAt(*fleetTip, 0, 200, 190, 12, 12));
    EXPECT_TRUE(titleShown(plat::sj("第二艦隊")));
    EXPECT_EQ(field(kSpeed), " 24");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(field(kFleetAircraft[k]), kFleetAircraftShown[k]) << k;
    for (int r = 0; r < 5; ++r) EXPECT_EQ(field(kShipRows[r]), kShipRowsShown[r]) << r;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(field(kFleetCombat[i]), kFleetCombatShown[i]) << i;
    // Attacking a fleet: row 2 from x 8.
    EXPECT_TRUE(showsCell(fleetTip->labelSheet.get(), 8, 32, 64, 16, kX + 152, kY + 26));
}

// Enemy levels 1 and 5 hide every figure; only 6 shows them, while the name shows at any level.
TEST_F(MapTooltipTest, EnemyFleetShowsItsFiguresOnlyWhenFullyKnown) {
    Fleet& fleet = makeFleet(1, 4);
    fleet.order = 0;
    std::strcpy(fleet.name, plat::sj("敵艦隊").c_str());
    for (int level : {1, 5, 6}) {
        fleet.informationLevel = static_cast<int16_t>(level);
        fleetTip->show(kX, kY, 1, 4);
        fleetTip->draw();
        present();
        const bool known = level == 6;
        EXPECT_TRUE(frameAt(*fleetTip, 1, 200, 190, 12, 12)) << level;
        // The name shows whatever is known.
        EXPECT_TRUE(titleShown(plat::sj("敵艦隊"))) << level;
        // The enemy's order never shows.
        EXPECT_TRUE(hiddenAt(152, 26)) << level;
        // The speed's mark keeps the field's left edge.
        EXPECT_EQ(hiddenAt(48, 26), !known) << level;
        EXPECT_EQ(field(kSpeed), known ? " 24" : "   ") << level;
        expectFields(kFleetAircraft, kFleetAircraftShown, known, level);
        expectFields(kShipRows, kShipRowsShown, known, level);
        expectFields(kFleetCombat, kFleetCombatShown, known, level);
    }
}

// The level is copied when show runs; changing the unit afterwards leaves it unchanged until the
// next show.
TEST_F(MapTooltipTest, InformationLevelIsTakenWhenShown) {
    Fleet& fleet = makeFleet(1, 0);
    fleet.informationLevel = 6;
    fleetTip->show(kX, kY, 1, 0);
    EXPECT_EQ(fleetTip->informationLevel, 6);
    fleet.informationLevel = 3;
    EXPECT_EQ(fleetTip->informationLevel, 6);
    fleetTip->show(kX, kY, 1, 0);
    EXPECT_EQ(fleetTip->informationLevel, 3);
    AirGroup& group = makeGroup(1, 7);
    group.informationLevel = 2;
    groupTip->show(kX, kY, 1, 7);
    EXPECT_EQ(groupTip->informationLevel, 2);
    groupTip->show(kX, kY, 0, 7);  // own units are always fully known
    EXPECT_EQ(groupTip->informationLevel, 6);
}

// Three ships of one class per case: class 0 goes to row 0, 1 and 2 to row 1, 3 and 4 to row 2, 5
// to row 3 and 6 to row 4.
TEST_F(MapTooltipTest, ShipRowsJoinClassesOneWithTwoAndThreeWithFour) {
    useTables();
    const int16_t types[7] = {static_cast<int16_t>(tables->addShipType(0)), static_cast<int16_t>(tables->addShipType(1)),
                              static_cast<int16_t>(tables->addShipType(2)), static_cast<int16_t>(tables->addShipType(3)),
                              static_cast<int16_t>(tables->addShipType(4)), static_cast<int16_t>(tables->addShipType(5)),
                              static_cast<int16_t>(tables->addShipType(6))};
    useTables();
    const struct {
        int shipClass;
        const char* rows[5];
    } cases[] = {
        {0, {" 3", " 0", " 0", " 0", " 0"}}, {1, {" 0", " 3", " 0", " 0", " 0"}}, {2, {" 0", " 3", " 0", " 0", " 0"}},
        {3, {" 0", " 0", " 3", " 0", " 0"}}, {4, {" 0", " 0", " 3", " 0", " 0"}}, {5, {" 0", " 0", " 0", " 3", " 0"}},
        {6, {" 0", " 0", " 0", " 0", " 3"}},
    };
    for (const auto& c : cases) {
        const int16_t t = types[c.shipClass];
        // Fleet 0 of side 0 is placed again for each case, so earlier ships do not add to later
        // rows.
        tables->placeFleet(0, 0, {t, t, t});
        fleetTip->show(kX, kY, 0, 0);
        fleetTip->draw();
        present();
        for (int r = 0; r < 5; ++r) EXPECT_EQ(field(kShipRows[r]), c.rows[r]) << c.shipClass << " " << r;
    }
}

// Fuel bars and figures of an enemy group at levels 0 to 6; the bars show at every level, while
// the figures need level 6.
TEST_F(MapTooltipTest, EnemyGroupShowsItsFuelAtEveryLevel) {
    AirGroup& group = makeGroup(1, 7);
    const SpriteSheet* bars = app().numberSheet0.get();
    for (int level = 0; level <= 6; ++level) {
        group.informationLevel = static_cast<int16_t>(level);
        groupTip->show(kX, kY, 1, 7);
        groupTip->draw();
        present();
        // Fuel 1200 of a range of 2600: three full bars in six outlines.
        for (int i = 0; i < 6; ++i) {
            // Bars are 10 pixels apart from x 85; a full bar is the 8-wide cell at (0, 32) and an
            // empty outline the 9-wide cell at (9, 32).
            const int bx = kX + 85 + 10 * i, by = kY + 46;
            EXPECT_TRUE(i < 3 ? showsCell(bars, 0, 32, 8, 16, bx, by) : showsCell(bars, 9, 32, 9, 16, bx, by)) << level << " " << i;
        }
        // Nothing is drawn right of the sixth bar, at x 145.
        EXPECT_TRUE(frameAt(*groupTip, 1, 85 + 60, 46, 10, 16)) << level;
        const bool known = level == 6;
        EXPECT_TRUE(frameAt(*groupTip, 1, 200, 190, 12, 12)) << level;
        EXPECT_TRUE(hiddenAt(152, 26)) << level;
        EXPECT_EQ(hiddenAt(48, 26), !known) << level;
        EXPECT_EQ(field(kSpeed), known ? "280" : "   ") << level;
        expectFields(kGroupAircraft, kGroupAircraftShown, known, level);
        expectFields(kGroupCombat, kGroupCombatShown, known, level);
    }
}

// A nonzero division number adds " 分隊N" to the title, while 0 leaves the bare name; mission 3
// shows the label cell at (16, 64).
TEST_F(MapTooltipTest, OwnGroupShowsItsMissionAndDivision) {
    AirGroup& group = makeGroup(0, 3);
    group.mission = 3;
    std::strcpy(group.name, plat::sj("赤城隊").c_str());
    for (int division : {0, 3}) {
        group.divisionNumber = division;
        groupTip->show(kX, kY, 0, 3);
        groupTip->draw();
        present();
        EXPECT_TRUE(titleShown(plat::sj(division ? "赤城隊 分隊3" : "赤城隊"))) << division;
    }
    EXPECT_TRUE(frameAt(*groupTip, 0, 200, 190, 12, 12));
    EXPECT_EQ(field(kSpeed), "280");
    EXPECT_EQ(field(kGroupAircraft[3]), "2000");
    EXPECT_TRUE(showsCell(groupTip->labelSheet.get(), 16, 64, 64, 16, kX + 152, kY + 26));
}

TEST_F(MapTooltipTest, LabelCellsByOrderMissionAndDamage) {
    Fleet& fleet = makeFleet(0, 0);
    AirGroup& group = makeGroup(0, 0);
    // Source corner of the label, or none (-1).
    const struct {
        int value, sx, sy;
    } orders[] = {{-1, 16, 0}, {0, 16, 16}, {1, 8, 32}, {2, 0, 48}, {3, -1, 0}, {-2, -1, 0}, {40, -1, 0}},
      missions[] = {{-1, 16, 0}, {0, 16, 16}, {5, 16, 96}, {6, 0, 112}, {7, -1, 0}, {-2, -1, 0}};
    for (const auto& c : orders) {
        fleet.order = static_cast<int16_t>(c.value);
        fleetTip->show(kX, kY, 0, 0);
        fleetTip->draw();
        present();
        if (c.sx >= 0)
            EXPECT_TRUE(showsCell(fleetTip->labelSheet.get(), c.sx, c.sy, 64, 16, kX + 152, kY + 26)) << c.value;
        else
            EXPECT_TRUE(frameAt(*fleetTip, 0, 152, 26, 64, 16)) << c.value;
    }
    for (const auto& c : missions) {
        group.mission = static_cast<int16_t>(c.value);
        groupTip->show(kX, kY, 0, 0);
        groupTip->draw();
        present();
        if (c.sx >= 0)
            EXPECT_TRUE(showsCell(groupTip->labelSheet.get(), c.sx, c.sy, 64, 16, kX + 152, kY + 26)) << c.value;
        else
            EXPECT_TRUE(frameAt(*groupTip, 0, 152, 26, 64, 16)) << c.value;
    }
    // Base damage has labels for 0 to 4 only.
    Base& base = tables->placeBase(0, 0, 0, 0);
    // Out-of-range damage draws no label at (64, 26).
    for (int damage : {-1, 5}) {
        base.damage = static_cast<int16_t>(damage);
        baseTip->show(kX, kY, 0, 0);
        baseTip->draw();
        present();
        EXPECT_TRUE(frameAt(*baseTip, 0, 64, 26, 64, 16)) << damage;
    }
    // Without the shared digit picture neither condition cell shows.
    base.damage = 1;
    // With no digit sheet, even a valid damage of 1 leaves the label area bare.
    baseTip->digitSheet = nullptr;
    baseTip->show(kX, kY, 0, 0);
    baseTip->draw();
    present();
    EXPECT_TRUE(frameAt(*baseTip, 0, 64, 26, 64, 16));
}

// airGroupTitle appends the division in Shift-JIS text only when the number is nonzero; the
// 32-byte name case checks a two-digit number keeps both digits.
TEST(MapTooltipTitle, DivisionGroupsAreTitledWithTheirNumber) {
    AirGroup group{};
    std::strcpy(group.name, "A");
    EXPECT_EQ(airGroupTitle(group), "A");
    group.divisionNumber = 3;
    EXPECT_EQ(airGroupTitle(group), plat::sj("A 分隊3"));
    // A name that fills its field keeps the whole number.
    std::memset(group.name, 'N', 32);
    group.divisionNumber = 12;
    EXPECT_EQ(airGroupTitle(group), std::string(32, 'N') + plat::sj(" 分隊12"));
}

// The same base layout shows on both sides, because side does not hide base figures; damage
// selects the label row 16 * damage and the cell x, 0 below 3 and 80 from 3 on.
TEST_F(MapTooltipTest, BasesShowEverythingOnEitherSide) {
    for (int side : {0, 1}) {
        for (int damage : {2, 3}) {
            Base& base = tables->placeBase(side, 5, 0, 0);
            // Short enough to keep the condition label out of the title's probe.
            std::strcpy(base.name, plat::sj("父島").c_str());
            base.damage = static_cast<int16_t>(damage);
            base.attack[0] = 70, base.attack[1] = 80;
            base.defence[0] = 90, base.defence[1] = 60;
            // Based at base 5 and airborne: counted with those on the ground.
            makeGroup(side, 9).homeNumber = 6;
            useTables();
            baseTip->show(kX, kY, side, 5);
            baseTip->draw();
            present();
            EXPECT_TRUE(frameAt(*baseTip, side, 200, 190, 12, 12)) << side;
            EXPECT_TRUE(titleShown(plat::sj("父島"))) << side;
            EXPECT_TRUE(showsCell(baseTip->labelSheet.get(), 0, 16 * damage, 64, 16, kX + 64, kY + 26)) << side << damage;
            EXPECT_TRUE(showsCell(app().numberSheet0.get(), damage < 3 ? 0 : 80, 64, 80, 16, kX + 128, kY + 26)) << side << damage;
            for (int k = 0; k < 5; ++k) EXPECT_EQ(field(kBaseAircraft[k]), kGroupAircraftShown[k]) << side << " " << k;
            const char* const combat[6] = {" 70", " 90", " 80", " 60", "  0", "  0"};
            // The combat fields show only the base's own values; the based group's fighters with
            // values 5 to 30 add nothing to them.
            for (int i = 0; i < 6; ++i) EXPECT_EQ(field(kBaseCombat[i]), combat[i]) << side << " " << i;
        }
    }
}

// The frame is compared with a snapshot taken before any tooltip draws.
TEST_F(MapTooltipTest, HiddenTooltipsDrawNothing) {
    makeFleet(0, 0);
    makeGroup(0, 0);
    tables->placeBase(0, 0, 0, 0);
    present();
    const std::vector<uint32_t> before = game.platform().frame();
    // Never shown: the units at index 0 stay without a window.
    fleetTip->draw();
    groupTip->draw();
    baseTip->draw();
    present();
    EXPECT_EQ(game.platform().frame(), before);
    fleetTip->show(kX, kY, 0, 0);
    groupTip->show(kX, kY, 0, 0);
    baseTip->show(kX, kY, 0, 0);
    fleetTip->hideTooltip();
    groupTip->hideTooltip();
    baseTip->hideTooltip();
    // hideTooltip marks the window hidden by setting side to -1.
    EXPECT_EQ(fleetTip->side, -1);
    fleetTip->draw();
    groupTip->draw();
    baseTip->draw();
    // Out-of-table units likewise.
    fleetTip->show(kX, kY, 0, 20);
    groupTip->show(kX, kY, 2, 0);
    baseTip->show(kX, kY, 0, 100);
    fleetTip->draw();
    groupTip->draw();
    baseTip->draw();
    present();
    EXPECT_EQ(game.platform().frame(), before);
}

TEST_F(MapTooltipTest, EachKindLoadsItsOwnPicturesAndDrawsTheWholeFrameCell) {
    // One solid colour per file, so a sheet and a pixel tell which file they come from.
    const char* const files[9] = {"PopWin00", "PopWin01", "PopWin02", "PopWin03", "PopWin04",
                                  "PopWin05", "Action_f", "Action_a", "Condition"};
    // Files 0 to 5 are the frames at index 2 * kind + side, and 6 to 8 the label pictures of each
    // kind.
    auto colour = [](int file) { return 0x102030u + 0x0C0A08u * static_cast<uint32_t>(file); };
    for (int i = 0; i < 9; ++i) {
        const std::vector<uint32_t> solid(256 * 256, 0xFF000000u | colour(i));
        game.folder().writeFile(std::string("GRP/") + files[i] + ".mvg", testing_support::asString(testing_support::pngFile(solid, 256, 256)));
    }
    // Opening again loads the pictures just written into the frame and label sheets.
    fleetTip->open();
    groupTip->open();
    baseTip->open();
    const MapTooltip* const tips[3] = {fleetTip.get(), groupTip.get(), baseTip.get()};
    for (int kind = 0; kind < 3; ++kind) {
        const MapTooltip& tip = *tips[kind];
        for (int side = 0; side < 2; ++side) {
            ASSERT_TRUE(tip.frameSheets[side] && tip.frameSheets[side]->texture()) << kind << " " << side;
            EXPECT_EQ(tip.frameSheets[side]->texture()->texel(0, 0) & 0xFFFFFFu, colour(2 * kind + side)) << kind << " " << side;
        }
        ASSERT_TRUE(tip.labelSheet && tip.labelSheet->texture()) << kind;
        EXPECT_EQ(tip.labelSheet->texture()->texel(0, 0) & 0xFFFFFFu, colour(6 + kind)) << kind;
        // All three kinds share the first number sheet as their digit sheet.
        EXPECT_EQ(tip.digitSheet, app().numberSheet0.get()) << kind;
    }
    // Every kind draws the frame's whole 224 x 256 cell, whatever its window's size.
    makeFleet(1, 0).informationLevel = 6;
    makeGroup(1, 0).informationLevel = 6;
    tables->placeBase(1, 0, 0, 0);
    for (int kind = 0; kind < 3; ++kind) {
        if (kind == 0) fleetTip->show(kX, kY, 1, 0), fleetTip->draw();
        if (kind == 1) groupTip->show(kX, kY, 1, 0), groupTip->draw();
        if (kind == 2) baseTip->show(kX, kY, 1, 0), baseTip->draw();
        present();
        const uint32_t frame = colour(2 * kind + 1);
        // The last pixels inside are at +223 and +255; the next pixel right or below must differ,
        // so the cell is exactly 224 by 256.
        EXPECT_EQ(pixel(kX, kY), frame) << kind;
        EXPECT_EQ(pixel(kX + 223, kY + 255), frame) << kind;
        EXPECT_NE(pixel(kX + 224, kY + 255), frame) << kind;
        EXPECT_NE(pixel(kX + 223, kY + 256), frame) << kind;
    }
}

// Expected positions put the window 32 right of and 32 above the icon, or 256 to its left when 224
// more pixels would pass the view's width. For example, 641 + 32 + 224 = 897 exceeds 896, giving
// 641 - 256 = 385. y is kept between 40 and the bottom minus the height, as in 600 - 256 = 344 for
// a fleet.
TEST(MapTooltipPlacement, BesideTheIconInsideTheView) {
    const struct {
        int kind, unitX, unitY, large, x, y;
    } cases[] = {
        {0, 100, 200, 0, 132, 168},   // right of the icon, level with its top
        {0, 640, 200, 0, 672, 168},   // just fits on the right
        {0, 641, 200, 0, 385, 168},   // left of the icon
        {0, 100, 500, 0, 132, 344},   // raised to the view's bottom (600)
        {1, 100, 500, 0, 132, 360},   // air groups are 240 high
        {2, 100, 400, 0, 132, 368},   // a base 216 high fits
        {2, 100, 500, 0, 132, 384},
        {0, 100, 50, 0, 132, 40},     // never above the view
        {0, 641, 200, 1, 673, 168},   // the large view is 1152 wide
        {0, 900, 700, 1, 644, 600},   // and reaches down to 856
    };
    for (const auto& c : cases) {
        const TooltipPosition p = placeTooltip(c.kind, c.unitX, c.unitY, c.large);
        EXPECT_EQ(p.x, c.x) << c.kind << " " << c.unitX << " " << c.unitY << " " << c.large;
        EXPECT_EQ(p.y, c.y) << c.kind << " " << c.unitX << " " << c.unitY << " " << c.large;
    }
}
