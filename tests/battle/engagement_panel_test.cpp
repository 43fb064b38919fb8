#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/graphics_device.h"
#include "app/sprite_sheet.h"
#include "battle/engagement_test_fixture.h"
#include "panels/panel_test_support.h"
#include "platform/sjis.h"
#include "support/image_files.h"
#include "support/text_probe.h"

using namespace engagement;
using testing_support::EngagementTest;

namespace {

uint32_t pixelAt(int x, int y) { return theGraphics->renderer()->backBufferPixel(x, y) & 0xFFFFFFu; }

// Whether the back buffer shows the sheet's source rectangle at (x, y): nine in ten of its
// opaque texels.
bool sheetShownAt(const SpriteSheet* sheet, int x, int y, int sourceX, int sourceY, int w, int h) {
    if (!sheet || !sheet->texture()) return false;
    int total = 0, same = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const uint32_t t = sheet->texture()->texel(sourceX + i, sourceY + j);
            if (t >> 24 != 0xFF) continue;
            ++total;
            if (pixelAt(x + i, y + j) == (t & 0xFFFFFFu)) ++same;
        }
    return total > 0 && same * 10 >= total * 9;
}

// The arrow cell's fill in the sample digit sheet.
constexpr uint32_t kArrowFill = 0x606060u;

// Inside the arrow of count row k: side 0's fleet rows from (648, 72), side 1's from (8, 450),
// the arrow 184 to the right of the label and one down.
uint32_t arrowPixel(int side, int row) {
    const int x = (side == 0 ? 648 : 8) + 184, y = (side == 0 ? 72 : 450) + 20 * row + 1;
    return pixelAt(x + 2, y + 2);
}

}  // namespace

class EngagementPanelTest : public EngagementTest {
protected:
    // Replaces the sheet by one whose every texel tells where it is: RGB = x << 9 | y.
    void useCoordinates(SpriteSheet& sheet) {
        std::vector<uint32_t> pixels(512 * 512);
        for (uint32_t y = 0; y < 512; ++y)
            for (uint32_t x = 0; x < 512; ++x) pixels[y * 512 + x] = 0xFF000000u | x << 9 | y;
        game.folder().writeFile("GRP/TestParts.mvg", testing_support::asString(testing_support::pngFile(pixels, 512, 512)));
        sheet.reloadImage("GRP\\TestParts.mvg", kUsageNone, kPoolManaged);
    }
    void useCoordinateParts() { useCoordinates(*sequence->partsSheet); }
    // Replaces the sheet by one of a single colour.
    void useFill(SpriteSheet& sheet, uint32_t argb, int width, int height) {
        const std::vector<uint32_t> pixels(static_cast<size_t>(width * height), argb);
        game.folder().writeFile("GRP/TestFill.mvg",
                                testing_support::asString(testing_support::pngFile(pixels, width, height)));
        sheet.reloadImage("GRP\\TestFill.mvg", kUsageNone, kPoolManaged);
    }
    // The parts-sheet texel shown at (x, y).
    std::pair<int, int> partsTexelAt(int x, int y) const {
        const uint32_t c = pixelAt(x, y);
        return {static_cast<int>(c >> 9), static_cast<int>(c & 511u)};
    }
    // Whether the name box at (40, y) shows the exact colour somewhere.
    static bool nameInColour(int y, uint32_t rgb) {
        for (int j = y; j < y + 24; ++j)
            for (int i = 40; i < 200; ++i)
                if (pixelAt(i, j) == rgb) return true;
        return false;
    }
};

TEST_F(EngagementPanelTest, NothingIsPresentedBeforeTheFirstLook) {
    play(fleet(0), fleet(1));
    ASSERT_EQ(sequence->state, 0);
    const int presented = game.platform().framesPresented();
    sequence->draw();
    EXPECT_EQ(game.platform().framesPresented(), presented);
    sequence->update();
    ASSERT_EQ(sequence->state, kFirstLook);
    sequence->draw();
    EXPECT_EQ(game.platform().framesPresented(), presented + 1);
}

TEST_F(EngagementPanelTest, HeaderCaptionsBySideAndTheOtherSidesKindMarksByNationAndNames) {
    // Caption rows: 428 against a fleet, 464 against an air group, 446 against a base.
    const struct {
        const char* name;
        int kind0, kind1;
        int row0, row1;  // the caption rows of side 0 and side 1
        const char* shown0;
        const char* shown1;  // the names above and below, an air group's with its division
    } cases[] = {
        {"fleet and air group", kKindFleet, kKindAirGroup, 464, 428, "第一機動部隊甲", "敵主力 分隊3"},
        {"air group and base", kKindAirGroup, kKindBase, 446, 464, "第一機動部隊甲 分隊2", "敵主力"},
        {"base and fleet", kKindBase, kKindFleet, 428, 446, "第一機動部隊甲", "敵主力"},
    };
    auto unit = [&](int side, int kind) { return kind == kKindFleet ? fleet(side) : kind == kKindAirGroup ? group(side) : base(side); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetState();
        const UnitRef a = unit(0, c.kind0), b = unit(1, c.kind1);
        // Side 1's unit is of nation 3 (the mark follows the nation, not the side); side 0's
        // mark is always the first cell.
        fleets[1][0].nation = airGroups[1][0].nation = bases[1][0].nation = 3;
        fleets[0][0].nation = airGroups[0][0].nation = bases[0][0].nation = 2;
        // Names of different lengths per side, so a swapped, moved or cut one shows.
        const std::string names[2] = {plat::sj("第一機動部隊甲"), plat::sj("敵主力")};
        for (int s = 0; s < 2; ++s) {
            plat::copyToField(fleets[s][0].name, sizeof fleets[s][0].name, names[s]);
            plat::copyToField(airGroups[s][0].name, sizeof airGroups[s][0].name, names[s]);
            plat::copyToField(bases[s][0].name, sizeof bases[s][0].name, names[s]);
            airGroups[s][0].divisionNumber = 2 + s;
        }
        play(a, b);
        sequence->update();
        sequence->draw();
        // Before the parts sheet of coordinate colours, some of which match the names' colours.
        EXPECT_TRUE(testing_support::showsText(*theGraphics, 40, 35, plat::sj(c.shown0), 24, 0x00AEEFu));
        EXPECT_TRUE(testing_support::showsText(*theGraphics, 40, 580, plat::sj(c.shown1), 24, 0xED1C24u));
        useCoordinateParts();
        sequence->draw();
        using Texel = std::pair<int, int>;
        EXPECT_EQ(partsTexelAt(8 + 5, 40 + 5), (Texel{5, 482 + 5}));
        EXPECT_EQ(partsTexelAt(8 + 5, 585 + 5), (Texel{72 + 5, 482 + 5}));
        EXPECT_EQ(partsTexelAt(424 + 5, 39 + 5), (Texel{5, c.row0 + 5}));
        EXPECT_EQ(partsTexelAt(674 + 5, 39 + 5), (Texel{104 + 5, c.row0 + 5}));
        EXPECT_EQ(partsTexelAt(424 + 5, 584 + 5), (Texel{208 + 5, c.row1 + 5}));
        EXPECT_EQ(partsTexelAt(674 + 5, 584 + 5), (Texel{312 + 5, c.row1 + 5}));
        EXPECT_TRUE(nameInColour(35, 0x00AEEFu));
        EXPECT_FALSE(nameInColour(35, 0xED1C24u));
        EXPECT_TRUE(nameInColour(580, 0xED1C24u));
        EXPECT_FALSE(nameInColour(580, 0x00AEEFu));
    }
}

// Each side's count rows get their arrow and after value one every 15 frames of its count-up,
// side 1's only after side 0's are all shown.
TEST_F(EngagementPanelTest, CountRowsFillInEveryFifteenFrames) {
    play(fleet(0), fleet(1));
    std::map<int, int> firstShown[2];  // row -> frame of its count-up state in which it appeared
    bool side1BeforeItsTurn = false;
    for (int n = 0; n < 400 && !sequence->done; ++n) {
        sequence->update();
        sequence->draw();
        if (sequence->state < 1) continue;
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 6; ++k) {
                if (arrowPixel(s, k) != kArrowFill || firstShown[s].count(k)) continue;
                firstShown[s][k] = sequence->frameCount;
                if (s == 1 && sequence->state < kCountUpSide1) side1BeforeItsTurn = true;
                EXPECT_EQ(sequence->state, s == 0 ? kCountUpSide0 : kCountUpSide1) << s << " " << k;
            }
    }
    const std::map<int, int> expected = {{0, 0}, {1, 15}, {2, 30}, {3, 45}, {4, 60}, {5, 75}};
    EXPECT_EQ(firstShown[0], expected);
    EXPECT_EQ(firstShown[1], expected);
    EXPECT_FALSE(side1BeforeItsTurn);
}

TEST_F(EngagementPanelTest, AnAirGroupHasFiveRowsAndItsCountUpEndsAfterThem) {
    play(group(0), fleet(1));
    int lastFrameOfCountUp = -1;
    for (int n = 0; n < 400 && sequence->state != kHighlightSide1; ++n) {
        sequence->update();
        sequence->draw();
        if (sequence->state == kCountUpSide0) lastFrameOfCountUp = sequence->frameCount;
    }
    EXPECT_EQ(lastFrameOfCountUp, 75);
}

TEST_F(EngagementPanelTest, OnlyPositionsWhoseSlotHoldsAShipShowAPicture) {
    play(fleet(0), fleet(1));
    sequence->update();
    Fleet& f = fleets[0][0];
    f.formation[2] = 5;  // slot 4, left empty
    loadSheet(sequence->shipViews[0][4], "GRP\\shipQV\\shipQV_003.mvg");
    // Position 2 of side 0 is at (0, 64) + (248, 100).
    sequence->draw();
    const uint32_t empty = pixelAt(250, 166);
    f.shipIds[4] = static_cast<int16_t>(ship);
    sequence->draw();
    const uint32_t held = pixelAt(250, 166);
    EXPECT_EQ(held, 0xB08830u);  // the sample quick view of picture 3
    EXPECT_NE(empty, held);
}

// Each side's formation band at its own origin, and ships and squadrons at positions deep in
// their tables, one at a time.
TEST_F(EngagementPanelTest, FormationBandsAndPlacesBySide) {
    play(fleet(0, 1), group(1));
    sequence->update();
    for (int s = 0; s < 2; ++s) useCoordinates(*sequence->formationSheets[s]);
    useFill(*sequence->shipViews[0][0], 0xFF30A050u, 48, 24);
    useFill(*sequence->squadronViews[1][0], 0xFF5030A0u, 96, 168);
    sequence->draw();
    using Texel = std::pair<int, int>;
    EXPECT_EQ(partsTexelAt(5, 64 + 5), (Texel{5, 5}));
    EXPECT_EQ(partsTexelAt(384 + 5, 320 + 5), (Texel{5, 256 + 5}));

    const struct {
        int side, position, x, y;  // where the picture's corner lands
    } cases[] = {
        {0, 15, 328, 200}, {0, 16, 312, 220}, {0, 33, 296, 256}, {0, 51, 144, 284},
        {1, 10, 768, 400}, {1, 13, 600, 484}, {1, 14, 544, 512},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << ", position " << c.position);
        std::fill(std::begin(fleets[0][0].formation), std::end(fleets[0][0].formation), int16_t{0});
        std::fill(std::begin(airGroups[1][0].formation), std::end(airGroups[1][0].formation), int16_t{0});
        if (c.side == 0)
            fleets[0][0].formation[c.position] = 1;
        else
            airGroups[1][0].formation[c.position] = 1;
        sequence->draw();
        if (c.side == 0)
            EXPECT_TRUE(sheetShownAt(sequence->shipViews[0][0].get(), c.x, c.y, 0, 0, 48, 24));
        else
            EXPECT_TRUE(sheetShownAt(sequence->squadronViews[1][0].get(), c.x, c.y, 0, 112, 96, 56));
    }
}

// Every place of both position tables, one position at a time, with pictures whose texels are all
// different so that a place off by a pixel shows.
TEST_F(EngagementPanelTest, EveryShipAndSquadronPositionAtItsPlace) {
    struct Place {
        int x, y;
    };
    const Place squadrons[] = {{240, 8},   {184, 36},  {128, 64},  {72, 92},   {16, 120},
                               {336, 32},  {280, 60},  {224, 88},  {168, 116}, {112, 144},
                               {384, 80},  {328, 108}, {272, 136}, {216, 164}, {160, 192}};
    ASSERT_EQ(std::size(squadrons), static_cast<size_t>(kSquadronSlots));
    // Side 0's fleet from (0, 64), side 1's air group from (384, 320); three aircraft, so that no
    // count covers the squadron's picture.
    play(fleet(0, 1), group(1, 0, 3));
    sequence->update();
    useCoordinates(*sequence->shipViews[0][0]);
    useCoordinates(*sequence->squadronViews[1][0]);
    // Each position of a formation alone, holding slot 0.
    auto eachPosition = [&](auto* formation, int positions, const auto& shownAt) {
        for (int p = 0; p < positions; ++p) {
            SCOPED_TRACE(p);
            std::fill(formation, formation + positions, int16_t{0});
            formation[p] = 1;
            sequence->draw();
            EXPECT_TRUE(shownAt(p));
        }
        std::fill(formation, formation + positions, int16_t{0});
    };
    std::fill(std::begin(airGroups[1][0].formation), std::end(airGroups[1][0].formation), int16_t{0});
    // The cell at its place, and nothing of the picture past its right column or bottom row.
    auto cellAt = [&](const SpriteSheet* sheet, int x, int y, int sourceX, int sourceY, int w, int h) {
        bool bounded = true;
        for (int j = 0; j <= h; ++j) bounded &= pixelAt(x + w, y + j) != (sheet->texture()->texel(sourceX + w, sourceY + j) & 0xFFFFFFu);
        for (int i = 0; i < w; ++i) bounded &= pixelAt(x + i, y + h) != (sheet->texture()->texel(sourceX + i, sourceY + h) & 0xFFFFFFu);
        return sheetShownAt(sheet, x, y, sourceX, sourceY, w, h) && bounded;
    };
    eachPosition(fleets[0][0].formation, kShipSlots, [&](int p) {
        const int* place = panel_testing::kShipRingPlaces[p];
        return cellAt(sequence->shipViews[0][0].get(), place[0], 64 + place[1], 0, 0, 48, 24);
    });
    eachPosition(airGroups[1][0].formation, kSquadronSlots, [&](int p) {
        return cellAt(sequence->squadronViews[1][0].get(), 384 + squadrons[p].x, 320 + squadrons[p].y, 0, 112, 96, 56);
    });
}

// Without its quick view a ship still shows its damage marks, a squadron shows nothing at all,
// and a base neither its picture nor its marks.
TEST_F(EngagementPanelTest, AMissingQuickView) {
    auto area = [](int x, int y, int w, int h) {
        std::vector<uint32_t> pixels;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) pixels.push_back(pixelAt(i, j));
        return pixels;
    };
    {
        SCOPED_TRACE("ship and base");
        play(fleet(0, 1), base(1));
        sequence->update();
        sequence->shipViews[0][0].reset();
        sequence->baseViews[1].reset();
        sequence->state = kLastLook;
        // The base's marks would be at (384, 320) + (232, 112).
        sequence->draw();
        const auto undamagedBase = area(616, 432, 48, 32);
        sequence->snapshotBefore.shipDamage[0][0] = sequence->snapshotBefore.baseDamage[1] = 1;
        sequence->snapshotAfter.shipDamage[0][0] = sequence->snapshotAfter.baseDamage[1] = 3;
        sequence->draw();
        // Side 0's position 0 at (200, 188), its marks 8 higher; the after mark on top.
        EXPECT_TRUE(sheetShownAt(sequence->damageSheet.get(), 200, 180, 0, 64, 48, 32));
        EXPECT_EQ(area(616, 432, 48, 32), undamagedBase);
    }
    {
        SCOPED_TRACE("squadron");
        resetState();
        play(group(0, 0, 7), fleet(1));
        sequence->update();
        sequence->squadronViews[0][0].reset();
        // Slot 0 at position 0, (240, 72): seven aircraft of which five are left, so that it
        // would have its count and its loss mark.
        sequence->snapshotBefore.squadronCount[0][0] = 7;
        sequence->snapshotAfter.squadronCount[0][0] = 5;
        sequence->state = kLastLook;
        sequence->draw();
        const auto drawn = area(240, 72, 96, 56);
        airGroups[0][0].formation[0] = 0;
        sequence->draw();
        EXPECT_EQ(area(240, 72, 96, 56), drawn);
    }
}

// The battle strip shows while its clip plays, and in no state before or after it.
TEST_F(EngagementPanelTest, TheBattleStripOnlyWhileItsClipPlays) {
    play(fleet(0), fleet(1));
    sequence->chooseClips = [](const EngagementSequence&, const ContactRecord&, int) {
        return std::vector<BattleClip>{BattleClip{0, 1}};
    };
    sequence->update();
    sequence->state = kMessageBefore;
    sequence->update();
    ASSERT_EQ(sequence->state, kClip);
    auto frameIn = [&](int state) {
        sequence->state = state;
        sequence->draw();
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 896; ++x) pixels.push_back(pixelAt(x, y));
        return pixels;
    };
    const auto withStrip = frameIn(kClip);
    const auto before = frameIn(kFirstLook);
    EXPECT_NE(withStrip, before);
    for (const int state : {kMessageBefore, kClipsOver, kCountSide0}) EXPECT_EQ(frameIn(state), before) << state;
}

TEST_F(EngagementPanelTest, HeaderValuesBeyondThreeDigitsShowAs999) {
    play(fleet(0), fleet(1));
    sequence->update();
    auto header = [&](int value) {
        sequence->snapshotBefore.attackPower[0] = value;
        sequence->draw();
        std::vector<uint32_t> block;
        for (int y = 40; y < 56; ++y)
            for (int x = 528; x < 576; ++x) block.push_back(pixelAt(x, y));
        return block;
    };
    const auto shown999 = header(999);
    EXPECT_EQ(header(1234), shown999);
    EXPECT_NE(header(998), shown999);
}

TEST_F(EngagementPanelTest, DueRules) {
    // state, side, position, highlight, after, before -> ship mark
    const struct {
        int state, side, position, highlight, after, before;
        bool ship, squadron, base;
    } cases[] = {
        {kFirstLook, 0, 0, 5, 2, 1, false, false, false},
        {kCountSide0, 0, 0, 5, 2, 1, false, false, false},
        {kHighlightSide0, 0, 3, 3, 2, 1, true, true, true},
        {kHighlightSide0, 0, 4, 3, 2, 1, false, false, true},
        {kCountUpSide0, 1, 0, 3, 2, 1, false, false, false},
        {kCountUpSide0, 0, 0, 3, 1, 1, false, true, false},
        {kCountSide1, 0, 9, 3, 2, 1, true, true, true},
        {kHighlightSide1, 1, 2, 3, 2, 1, true, true, true},
        {kHighlightSide1, 1, 4, 3, 2, 1, false, false, true},
        {kCountUpSide1, 1, 4, 3, 1, 1, false, false, false},
        {kLastLook, 1, 40, 3, 1, 1, true, true, true},
        {kLastLook, 1, 40, 3, 0, 0, false, true, false},
        // Side 0's count-up keeps its marks up to the highlight, and no further.
        {kCountUpSide0, 0, 3, 3, 2, 1, true, true, true},
        {kCountUpSide0, 0, 4, 3, 2, 1, false, false, true},
        // Side 1 is shown up to and including the highlight in each of its three states.
        {kCountSide1, 1, 3, 3, 2, 1, true, true, true},
        {kHighlightSide1, 1, 3, 3, 2, 1, true, true, true},
        {kCountUpSide1, 1, 3, 3, 2, 1, true, true, true},
        {kCountUpSide1, 1, 4, 3, 2, 1, false, false, true},
        {kCountUpSide1, 0, 40, 3, 2, 1, true, true, true},
        // The last look shows every damaged entry, whatever it was before.
        {kLastLook, 0, 51, -1, 1, 3, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.side << " " << c.position);
        EXPECT_EQ(shipMarkDue(c.state, c.side, c.position, c.highlight, c.after, c.before), c.ship);
        EXPECT_EQ(squadronCountDue(c.state, c.side, c.position, c.highlight), c.squadron);
        EXPECT_EQ(baseMarkDue(c.state, c.side, c.after, c.before), c.base);
    }
}

// A side's count rows get their after part one by one in its own count-up and stay complete
// from then on; side 1's none before its count-up.
TEST_F(EngagementPanelTest, CountRowAfterPartsByStateSideAndFrame) {
    const struct {
        int state, side, row, frameCount;
        bool due;
    } cases[] = {
        {kClip, 0, 0, 100, false},          {kHighlightSide0, 0, 0, 100, false},
        {kCountUpSide0, 0, 2, 29, false},   {kCountUpSide0, 0, 2, 30, true},
        {kCountUpSide0, 1, 0, 100, false},  {kCountSide1, 0, 5, 0, true},
        {kCountSide1, 1, 0, 100, false},    {kHighlightSide1, 0, 5, 0, true},
        {kHighlightSide1, 1, 0, 100, false}, {kCountUpSide1, 0, 5, 0, true},
        {kCountUpSide1, 1, 3, 44, false},   {kCountUpSide1, 1, 3, 45, true},
        {kLastLook, 0, 5, 0, true},         {kLastLook, 1, 5, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " side " << c.side << " row " << c.row << " at " << c.frameCount);
        EXPECT_EQ(countRowDue(c.state, c.side, c.row, c.frameCount), c.due);
    }
}

// A ship sunk before the battle is not drawn; one sunk in it shows the sunk mark at the end.
TEST_F(EngagementPanelTest, SunkShipsByWhenTheySank) {
    play(fleet(0), fleet(1));
    sequence->update();
    // Side 0's positions 0 and 1 are at (200, 188) and (216, 196); the marks go 8 higher.
    // (202, 190) shows only position 0's quick view, (255, 190) only position 1's mark.
    const uint32_t shipFill = 0xB08830u;
    sequence->draw();
    EXPECT_EQ(pixelAt(202, 190), shipFill);
    const uint32_t noMark = pixelAt(255, 190);
    sequence->snapshotBefore.shipDamage[0][0] = 4;
    sequence->snapshotAfter.shipDamage[0][0] = 4;
    sequence->snapshotAfter.shipDamage[0][1] = 4;
    sequence->state = kLastLook;
    sequence->draw();
    EXPECT_NE(pixelAt(202, 190), shipFill);
    EXPECT_NE(pixelAt(255, 190), noMark);
    // Of the ship sunk before, neither its picture nor a mark: as if its position were empty.
    auto position0 = [] {
        std::vector<uint32_t> area;
        for (int y = 180; y < 212; ++y)
            for (int x = 200; x < 248; ++x) area.push_back(pixelAt(x, y));
        return area;
    };
    const auto sunkBefore = position0();
    fleets[0][0].formation[0] = 0;
    sequence->draw();
    EXPECT_EQ(position0(), sunkBefore);
    fleets[0][0].formation[0] = 1;
    sequence->snapshotAfter.shipDamage[0][1] = 0;
    sequence->draw();
    EXPECT_EQ(pixelAt(255, 190), noMark);
}

// Side 0's squadrons at formation positions 0 and 1: (240, 72) and (184, 100). Each probe sits
// where only its own picture lies.
TEST_F(EngagementPanelTest, SquadronPicturesByCountWithTheCountAboveThreeAndLossMarks) {
    play(group(0), fleet(1));
    sequence->update();
    const uint32_t rowColour[3] = {0xFF204060u, 0xFF406080u, 0xFF6080A0u};
    std::vector<uint32_t> pixels(128 * 256, 0);
    for (int y = 0; y < 168; ++y)
        for (int x = 0; x < 96; ++x) pixels[static_cast<size_t>(y * 128 + x)] = rowColour[y / 56];
    game.folder().writeFile("GRP/TestQuickView.mvg", testing_support::asString(testing_support::pngFile(pixels, 128, 256)));
    for (int slot = 0; slot < 2; ++slot) {
        ASSERT_NE(sequence->squadronViews[0][slot], nullptr);
        sequence->squadronViews[0][slot]->reloadImage("GRP\\TestQuickView.mvg", kUsageNone, kPoolManaged);
    }
    const SpriteSheet* damage = sequence->damageSheet.get();
    auto lossMark = [&](int x, int y) {
        if (sheetShownAt(damage, x + 24, y + 12, 48, 0, 48, 32)) return 0;
        if (sheetShownAt(damage, x + 24, y + 12, 48, 32, 48, 32)) return 32;
        return -1;
    };
    const struct {
        int state;
        int16_t before[2], after[2];
        uint32_t probe[2];  // the picture row shown, or 0 for none
        int loss[2];  // the loss mark's row, -1 none
        const char* count[2];  // above 3 only; not read where a loss mark covers it
    } cases[] = {
        // Before the count-up: the before counts, no marks.
        {kFirstLook, {2, 7}, {1, 0}, {rowColour[1], rowColour[2]}, {-1, -1}, {"  ", " 7"}},
        // At the end: the after counts, a loss mark where aircraft were lost.
        {kLastLook, {2, 7}, {1, 0}, {rowColour[0], 0}, {0, 32}, {nullptr, nullptr}},
        {kLastLook, {3, 9}, {3, 5}, {rowColour[2], rowColour[2]}, {-1, 0}, {"  ", nullptr}},
        {kLastLook, {4, 12}, {4, 12}, {rowColour[2], rowColour[2]}, {-1, -1}, {" 4", "12"}},
    };
    panel_testing::loadColouredDigits(game);
    useCoordinates(*game.app().numberSheet0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << ": " << c.before[0] << "/" << c.before[1]);
        for (int slot = 0; slot < 2; ++slot) {
            sequence->snapshotBefore.squadronCount[0][slot] = c.before[slot];
            sequence->snapshotAfter.squadronCount[0][slot] = c.after[slot];
        }
        sequence->state = c.state;
        sequence->draw();
        const int x[2] = {240, 184}, y[2] = {72, 100};
        const int probeX[2] = {240 + 90, 184 + 8}, probeY[2] = {72 + 5, 100 + 50};
        for (int slot = 0; slot < 2; ++slot) {
            SCOPED_TRACE(slot);
            if (c.probe[slot])
                EXPECT_EQ(pixelAt(probeX[slot], probeY[slot]), c.probe[slot] & 0xFFFFFFu);
            else
                for (uint32_t colour : rowColour) EXPECT_NE(pixelAt(probeX[slot], probeY[slot]), colour & 0xFFFFFFu);
            EXPECT_EQ(lossMark(x[slot], y[slot]), c.loss[slot]);
            if (c.count[slot]) {
                EXPECT_EQ(panel_testing::shownDigits(game, 3, x[slot] + 40, y[slot] + 21, 2), c.count[slot]);
                // The times sign before a count above 3, where the count does not cover it.
                EXPECT_EQ(partsTexelAt(x[slot] + 34, y[slot] + 23) == (std::pair<int, int>{2, 140}),
                          std::string(c.count[slot]) != "  ");
            }
        }
    }
}

// Side 0's only ship at position 0, (200, 188), with its damage marks 8 higher; side 1's base at
// (384, 320) + (128, 64) with its marks at + (232, 112).
TEST_F(EngagementPanelTest, ShipAndBaseDamageMarksBeforeAndAfter) {
    const struct {
        int state;
        int16_t before, after;
        int row;  // of the damage cell on top, -1 none
    } cases[] = {
        {kFirstLook, 0, 2, -1}, {kFirstLook, 1, 3, 0}, {kFirstLook, 2, 3, 32}, {kFirstLook, 3, 3, 64},
        {kLastLook, 1, 3, 64},  {kLastLook, 2, 0, 32}, {kLastLook, 0, 1, 0},   {kLastLook, 1, 0, 0},
    };
    for (const bool ship : {true, false}) {
        resetState();
        play(fleet(0, 1), ship ? fleet(1) : base(1));
        sequence->state = 0;
        sequence->update();
        const SpriteSheet* marks = ship ? sequence->damageSheet.get() : sequence->baseDamageSheet.get();
        const int x = ship ? 200 : 384 + 232, y = ship ? 180 : 320 + 112;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (ship ? "ship " : "base ") << c.state << ": " << c.before << " -> "
                                            << c.after);
            if (ship) {
                sequence->snapshotBefore.shipDamage[0][0] = c.before;
                sequence->snapshotAfter.shipDamage[0][0] = c.after;
            } else {
                sequence->snapshotBefore.baseDamage[1] = c.before;
                sequence->snapshotAfter.baseDamage[1] = c.after;
            }
            sequence->state = c.state;
            sequence->draw();
            if (!ship) { EXPECT_TRUE(sheetShownAt(sequence->baseViews[1].get(), 384 + 128, 320 + 64, 0, 0, 256, 128)); }
            for (int row = 0; row <= 96; row += 32)
                EXPECT_EQ(sheetShownAt(marks, x, y, 0, row, 48, 32), row == c.row) << row;
        }
    }
}

// While side 0 is highlighted, its entries show their after state up to the highlighted position
// only, and side 1 nothing yet; its base shows its new damage once side 1's turn has come.
TEST_F(EngagementPanelTest, AfterMarksFollowTheHighlight) {
    const SpriteSheet* damage = nullptr;
    {
        SCOPED_TRACE("ships and a base");
        play(fleet(0), base(1));
        sequence->update();
        damage = sequence->damageSheet.get();
        // Side 0's positions 0 and 10 hold slots 0 and 1 at (200, 188) and (232, 128), their marks
        // 8 higher; side 1's base marks at (384, 320) + (232, 112). All hit: damage 0 to 2.
        fleets[0][0].formation[1] = 0;
        fleets[0][0].formation[10] = 2;
        sequence->snapshotAfter.shipDamage[0][0] = sequence->snapshotAfter.shipDamage[0][1] = 2;
        sequence->snapshotAfter.baseDamage[1] = 2;
        const struct {
            int state, highlight;
            bool ship0, ship1, base;
        } cases[] = {
            {kHighlightSide0, 0, true, false, false},
            {kHighlightSide0, 9, true, false, false},
            {kHighlightSide0, 10, true, true, false},
            {kCountSide1, -1, true, true, true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.state << " at " << c.highlight);
            sequence->state = c.state;
            sequence->highlightIndex = c.highlight;
            sequence->draw();
            EXPECT_EQ(sheetShownAt(damage, 200, 180, 0, 32, 48, 32), c.ship0);
            EXPECT_EQ(sheetShownAt(damage, 232, 120, 0, 32, 48, 32), c.ship1);
            EXPECT_EQ(sheetShownAt(sequence->baseDamageSheet.get(), 616, 432, 0, 32, 48, 32), c.base);
        }
    }
    {
        SCOPED_TRACE("squadrons");
        resetState();
        play(group(0), fleet(1));
        sequence->state = 0;
        sequence->update();
        // Slots 0 and 1 at positions 0 and 1, (240, 72) and (184, 100), both wiped out: the loss
        // mark of none left at + (24, 12).
        sequence->snapshotAfter.squadronCount[0][0] = sequence->snapshotAfter.squadronCount[0][1] = 0;
        sequence->state = kHighlightSide0;
        for (const int highlight : {0, 1}) {
            SCOPED_TRACE(highlight);
            sequence->highlightIndex = highlight;
            sequence->draw();
            EXPECT_TRUE(sheetShownAt(damage, 264, 84, 48, 32, 48, 32));
            EXPECT_EQ(sheetShownAt(damage, 208, 112, 48, 32, 48, 32), highlight == 1);
        }
    }
}

// Every number of the header and the count rows, digit by digit: the digit sheet tells by its
// texels which cell of which row lands where.
TEST_F(EngagementPanelTest, HeaderAndCountRowNumbersByPlaceAndRow) {
    auto digitsAt = [](int x, int y, int places, int row) {
        std::string out;
        for (int i = 0; i < places; ++i) {
            const uint32_t c = pixelAt(x + 16 * i + 8, y + 8);
            const int sx = static_cast<int>(c >> 9) - 8, sy = static_cast<int>(c & 511u) - 8;
            out += sy == row && sx >= 0 && sx % 16 == 0 && sx < 160 ? static_cast<char>('0' + sx / 16) : ' ';
        }
        return out;
    };
    struct Row {
        int side, x, y, places;
        const char *before, *after;
    };
    auto check = [&](const std::vector<Row>& rows) {
        for (size_t k = 0; k < rows.size(); ++k) {
            const Row& r = rows[k];
            const int row = r.side == 0 ? 122 : 138;
            SCOPED_TRACE(testing::Message() << "side " << r.side << " row at " << r.y);
            EXPECT_EQ(digitsAt(r.x, r.y, r.places, row), r.before);
            if (!r.after) continue;
            const int arrowX = r.x + (r.places == 2 ? 32 : 48), afterX = arrowX + 16;
            EXPECT_EQ(pixelAt(arrowX + 8, r.y + 8), static_cast<uint32_t>((176 + 8) << 9 | (row + 8)));
            EXPECT_EQ(digitsAt(afterX, r.y, r.places, row), r.after);
        }
    };

    play(fleet(0), group(1));
    sequence->update();
    useCoordinates(*sequence->digitSheet);
    EngagementSnapshot& before = sequence->snapshotBefore;
    EngagementSnapshot& after = sequence->snapshotAfter;
    before.attackPower[0] = 7;
    before.defencePower[0] = 105;
    before.attackPower[1] = 40;
    before.defencePower[1] = 230;
    // Rows: class 0, classes 1 and 2, then classes 3 to 6.
    const int16_t shipsBefore[7] = {10, 2, 3, 40, 50, 60, 70}, shipsAfter[7] = {9, 1, 1, 30, 41, 52, 6};
    const int16_t aircraftBefore[5] = {120, 7, 45, 3, 100}, aircraftAfter[5] = {99, 0, 40, 3, 5};
    std::copy(std::begin(shipsBefore), std::end(shipsBefore), before.shipsByClass[0]);
    std::copy(std::begin(shipsAfter), std::end(shipsAfter), after.shipsByClass[0]);
    std::copy(std::begin(aircraftBefore), std::end(aircraftBefore), before.aircraftByCategory[1]);
    std::copy(std::begin(aircraftAfter), std::end(aircraftAfter), after.aircraftByCategory[1]);
    sequence->state = kLastLook;
    sequence->draw();
    check({{0, 528, 40, 3, "  7", nullptr}, {0, 778, 40, 3, "105", nullptr},
           {1, 528, 585, 3, " 40", nullptr}, {1, 778, 585, 3, "230", nullptr}});
    // Side 0's fleet rows from (648, 72), values 152 to the right; side 1's air group rows from
    // (8, 470), values 176 to the right.
    check({{0, 800, 73, 2, "10", " 9"}, {0, 800, 93, 2, " 5", " 2"}, {0, 800, 113, 2, "40", "30"},
           {0, 800, 133, 2, "50", "41"}, {0, 800, 153, 2, "60", "52"}, {0, 800, 173, 2, "70", " 6"}});
    check({{1, 184, 471, 3, "120", " 99"}, {1, 184, 491, 3, "  7", "  0"}, {1, 184, 511, 3, " 45", " 40"},
           {1, 184, 531, 3, "  3", "  3"}, {1, 184, 551, 3, "100", "  5"}});
    using Texel = std::pair<int, int>;
    auto labels = [&](int x, int y, int cellY, int rows) {
        for (int k = 0; k < rows; ++k)
            EXPECT_EQ(partsTexelAt(x + 5, y + 20 * k + 5), (Texel{5, cellY + 18 * k + 5})) << x << " " << k;
    };
    useCoordinateParts();
    sequence->draw();
    labels(648, 72, 32, 6);
    labels(8, 470, 338, 5);

    // Side 1's fleet rows from (8, 450), side 0's air group rows from (592, 72).
    resetState();
    play(group(0), fleet(1));
    sequence->update();
    std::copy(std::begin(shipsBefore), std::end(shipsBefore), sequence->snapshotBefore.shipsByClass[1]);
    std::copy(std::begin(aircraftBefore), std::end(aircraftBefore), sequence->snapshotBefore.aircraftByCategory[0]);
    sequence->state = kFirstLook;
    sequence->draw();
    check({{1, 160, 451, 2, "10", nullptr}, {1, 160, 471, 2, " 5", nullptr}, {1, 160, 551, 2, "70", nullptr}});
    check({{0, 768, 73, 3, "120", nullptr}, {0, 768, 93, 3, "  7", nullptr}, {0, 768, 153, 3, "100", nullptr}});
    labels(8, 450, 140, 6);
    labels(592, 72, 248, 5);
}
