#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "app/graphics_device.h"
#include "app/sprite_sheet.h"
#include "battle/engagement_test_fixture.h"

using namespace engagement;
using testing_support::EngagementTest;

namespace {

uint32_t pixelAt(int x, int y) { return theGraphics->renderer()->backBufferPixel(x, y) & 0xFFFFFFu; }

// The arrow cell's fill in the sample digit sheet.
constexpr uint32_t kArrowFill = 0x606060u;

// Inside the arrow of count row k: side 0's fleet rows from (648, 72), side 1's from (8, 450),
// the arrow 184 to the right of the label and one down.
uint32_t arrowPixel(int side, int row) {
    const int x = (side == 0 ? 648 : 8) + 184, y = (side == 0 ? 72 : 450) + 20 * row + 1;
    return pixelAt(x + 2, y + 2);
}

}  // namespace

class EngagementPanelTest : public EngagementTest {};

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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.side << " " << c.position);
        EXPECT_EQ(shipMarkDue(c.state, c.side, c.position, c.highlight, c.after, c.before), c.ship);
        EXPECT_EQ(squadronCountDue(c.state, c.side, c.position, c.highlight), c.squadron);
        EXPECT_EQ(baseMarkDue(c.state, c.side, c.after, c.before), c.base);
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
    sequence->snapshotAfter.shipDamage[0][1] = 0;
    sequence->draw();
    EXPECT_EQ(pixelAt(255, 190), noMark);
}
