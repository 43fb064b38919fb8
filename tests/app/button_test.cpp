/*
 * Tests the button layout table and the Button class: the table's rows and bounds, the per-frame
 * state changes that update makes from the pointer and mouse release, hit testing against origin
 * and layout rectangle, blink cells driven by blinkCounter, the packed overlay setter, and
 * initButton. Most cases start from placed(), which gives an enabled, visible button on layout row
 * 0 (320 x 56 at 544, 240) or row 8 (160 x 32 at 96, 56). Pointer coordinates in the tests are
 * chosen inside or outside those rectangles.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "app/button.h"
#include "app/screen_base.h"

namespace {
// Enabled and visible are both set, because update and hitTest ignore the pointer for a button
// that lacks either.
Button placed(int layoutIndex) {
    Button b;
    b.setGeometry(buttonLayoutAt(layoutIndex));
    b.enabled = 1;
    b.visible = 1;
    return b;
}
}  // namespace

// Indexes 0..142 are valid; 143 and -1 both give nullptr, so callers must check the pointer.
TEST(ButtonLayouts, TableHasTheListedRows) {
    EXPECT_EQ(kButtonLayoutCount, 143);
    EXPECT_EQ(buttonLayoutAt(143), nullptr);
    EXPECT_EQ(buttonLayoutAt(-1), nullptr);
    // Every row, in order: x, y, width, height, source x, source y.
    struct Row {
        int x, y, w, h, sx, sy;
    };
    // A copy of the whole table; any change to a layout row has to be made here too.
    const Row rows[] = {
        {544, 240, 320, 56, 0, 0}, {544, 312, 320, 56, 0, 56}, {544, 384, 320, 56, 0, 112}, {544, 456, 320, 56, 0, 168},
        {768, 304, 320, 56, 0, 0}, {768, 400, 320, 56, 0, 56}, {768, 496, 320, 56, 0, 112}, {768, 592, 320, 56, 0, 168},
        {96, 56, 160, 32, 0, 16}, {256, 56, 160, 32, 0, 48}, {176, 56, 160, 32, 0, 80}, {0, 0, 80, 80, 0, 144},
        {448, 612, 128, 24, 0, 368}, {448, 612, 128, 24, 384, 368}, {600, 612, 128, 24, 0, 392}, {600, 612, 128, 24, 384, 392},
        {752, 612, 64, 24, 0, 416}, {816, 612, 64, 24, 384, 416}, {16, 612, 128, 24, 0, 440}, {16, 612, 128, 24, 384, 440},
        {280, 612, 48, 24, 0, 464}, {328, 612, 48, 24, 192, 464}, {376, 612, 48, 24, 384, 464}, {428, 48, 40, 24, 0, 224},
        {428, 568, 40, 24, 120, 224}, {0, 300, 24, 40, 0, 248}, {872, 300, 24, 40, 72, 248}, {64, 64, 128, 32, 0, 0},
        {64, 96, 128, 32, 0, 32}, {64, 128, 128, 32, 0, 64}, {64, 160, 128, 32, 0, 96}, {64, 192, 128, 32, 0, 128},
        {64, 224, 128, 32, 0, 160}, {64, 256, 128, 32, 0, 192}, {0, 0, 112, 32, 0, 64}, {0, 32, 112, 32, 0, 0},
        {0, 64, 112, 32, 0, 32}, {0, 96, 112, 32, 0, 128}, {0, 128, 112, 32, 0, 160}, {0, 0, 112, 32, 0, 0},
        {0, 32, 112, 32, 0, 32}, {0, 64, 112, 32, 0, 64}, {0, 96, 112, 32, 0, 160}, {0, 0, 112, 32, 0, 192},
        {0, 32, 112, 32, 0, 224}, {0, 64, 112, 32, 0, 256}, {0, 96, 112, 32, 0, 288}, {0, 128, 112, 32, 0, 160},
        {0, 0, 112, 32, 0, 0}, {0, 32, 112, 32, 0, 128}, {0, 64, 112, 32, 0, 160}, {0, 96, 112, 32, 0, 224},
        {0, 128, 112, 32, 0, 160}, {0, 0, 112, 32, 0, 320}, {0, 32, 112, 32, 0, 32}, {0, 64, 112, 32, 0, 160},
        {0, 0, 80, 24, 0, 48}, {80, 0, 80, 24, 0, 0}, {160, 0, 80, 24, 0, 24}, {0, 0, 80, 24, 0, 0},
        {80, 0, 80, 24, 0, 24}, {8, 8, 334, 16, 0, 16}, {8, 204, 334, 16, 0, 80}, {8, 224, 334, 24, 0, 198},
        {8, 24, 334, 18, 0, 144}, {8, 42, 334, 18, 0, 144}, {8, 60, 334, 18, 0, 144}, {8, 78, 334, 18, 0, 144},
        {8, 96, 334, 18, 0, 144}, {8, 114, 334, 18, 0, 144}, {8, 132, 334, 18, 0, 144}, {8, 150, 334, 18, 0, 144},
        {8, 168, 334, 18, 0, 144}, {8, 186, 334, 18, 0, 144}, {752, 0, 144, 32, 0, 0}, {256, 0, 256, 64, 0, 0},
        {0, 0, 256, 64, 256, 0}, {32, 108, 216, 64, 0, 0}, {256, 108, 216, 64, 0, 192}, {32, 180, 216, 64, 0, 384},
        {256, 180, 216, 64, 0, 576}, {32, 252, 216, 64, 0, 768}, {256, 252, 216, 64, 216, 0}, {32, 324, 216, 64, 216, 192},
        {256, 324, 216, 64, 216, 384}, {32, 396, 216, 64, 216, 576}, {256, 396, 216, 64, 216, 768}, {32, 468, 216, 64, 432, 0},
        {256, 468, 216, 64, 432, 192}, {320, 584, 256, 48, 0, 128}, {96, 216, 160, 40, 0, 410}, {96, 280, 160, 40, 0, 450},
        {96, 344, 160, 40, 0, 490}, {96, 408, 160, 40, 0, 530}, {192, 584, 256, 48, 0, 128}, {448, 584, 256, 48, 0, 272},
        {320, 584, 256, 48, 0, 128}, {176, 584, 256, 48, 0, 128}, {464, 584, 256, 48, 0, 272}, {0, 0, 80, 24, 0, 48},
        {0, 24, 80, 24, 0, 24}, {416, 96, 64, 24, 0, 336}, {416, 384, 64, 24, 0, 360}, {320, 584, 256, 48, 0, 128},
        {192, 584, 256, 48, 0, 128}, {448, 584, 256, 48, 0, 272}, {0, 0, 80, 24, 0, 48}, {0, 24, 80, 24, 0, 24},
        {384, 304, 128, 32, 0, 32}, {16, 72, 96, 32, 0, 0}, {784, 536, 96, 32, 0, 0}, {192, 584, 256, 48, 0, 128},
        {448, 584, 256, 48, 0, 272}, {664, 318, 216, 24, 0, 288}, {16, 318, 216, 24, 0, 0}, {232, 318, 216, 24, 0, 192},
        {448, 318, 216, 24, 0, 96}, {320, 584, 256, 48, 0, 128}, {8, 64, 880, 32, 0, 0}, {8, 544, 880, 32, 0, 128},
        {280, 336, 160, 30, 0, 104}, {456, 336, 160, 30, 0, 134}, {320, 584, 256, 48, 0, 128}, {8, 64, 880, 32, 0, 0},
        {8, 544, 880, 32, 0, 128}, {280, 336, 160, 30, 0, 104}, {456, 336, 160, 30, 0, 134}, {192, 584, 256, 48, 0, 128},
        {448, 584, 256, 48, 0, 272}, {320, 584, 256, 48, 0, 128}, {8, 64, 880, 32, 0, 0}, {8, 554, 880, 32, 0, 128},
        {320, 584, 256, 48, 0, 128}, {296, 106, 270, 56, 0, 0}, {296, 106, 270, 56, 0, 168}, {594, 106, 270, 56, 0, 336},
        {594, 106, 270, 56, 0, 504}, {296, 230, 160, 56, 270, 0}, {704, 230, 160, 56, 430, 0}, {296, 354, 160, 56, 590, 0},
        {704, 354, 160, 56, 750, 0}, {296, 478, 160, 56, 590, 0}, {704, 478, 160, 56, 750, 0},
    };
    // Fails to compile if a row is added to or lost from the copy.
    static_assert(std::size(rows) == 143);
    for (int i = 0; i < 143; ++i) {
        const Row& r = rows[i];
        const ButtonLayout* l = buttonLayoutAt(i);
        ASSERT_NE(l, nullptr);
        SCOPED_TRACE(i);
        // Comparing as vectors prints all six values of a row that differs, not just the first
        // one.
        EXPECT_EQ((std::vector<int>{l->x, l->y, l->width, l->height, l->sourceX, l->sourceY}),
                  (std::vector<int>{r.x, r.y, r.w, r.h, r.sx, r.sy}));
        // Every row also carries these two fixed fields, 100 and 0.
        EXPECT_EQ(l->unused100, 100);
        EXPECT_EQ(l->unused0, 0);
    }
}

// From the cases, state 0 is normal, 1 hover, 2 pressed, 3 disabled and 5 hidden; 6 and 7 are left
// as they are. reportsInside is update's return value: false for the disabled and hidden states
// even with the pointer inside.
TEST(Button, StateMachineOverPointerAndReleases) {
    struct Case {
        int32_t from;
        bool inside, moved, released;
        int32_t to;
        bool reportsInside;
    };
    const Case cases[] = {
        {0, true, false, false, 0, true},   // a still pointer does not light it up
        {0, true, true, false, 1, true},
        {0, true, true, true, 2, true},     // move in and release in one frame: pressed
        {1, true, false, true, 2, true},    // release over a hovered button, wherever it was pressed
        {2, true, false, false, 1, true},   // pressed lasts one frame
        {2, false, false, false, 0, false},
        {1, false, false, false, 1, false}, // leaves hover only when the pointer moves
        {1, false, true, false, 0, false},
        {3, true, true, true, 3, false},    // disabled ignores the mouse
        {5, true, true, true, 5, false},    // hidden too
        {6, true, true, true, 6, true},     // owners' states stay
        {7, true, true, true, 7, true},
    };
    for (const auto& c : cases) {
        Button b = placed(0);
        b.setState(c.from);
        // (600, 250) lies in layout 0's rectangle, which spans x 544..863 and y 240..295; (10, 10)
        // lies outside it.
        const int x = c.inside ? 600 : 10, y = c.inside ? 250 : 10;
        EXPECT_EQ(b.update(x, y, c.moved, c.released), c.reportsInside) << c.from;
        EXPECT_EQ(b.state(), c.to) << c.from << " inside " << c.inside << " moved " << c.moved << " released " << c.released;
    }
}

TEST(Button, HitTestUsesOriginAndHalfOpenEdges) {
    Button b = placed(8);  // 160 x 32 at (96, 56)
    // The origin shifts the rectangle to x 106..265 and y 76..107; the right and bottom edges are
    // excluded, so 266 misses.
    b.setOrigin(10, 20);
    EXPECT_TRUE(b.hitTest(106, 76, false));
    EXPECT_TRUE(b.hitTest(106 + 159, 76 + 31, false));
    EXPECT_FALSE(b.hitTest(106 + 160, 76, false));
    EXPECT_FALSE(b.hitTest(105, 76, false));
    // The third argument lets a disabled button be hit; a button without a layout misses even with
    // it.
    b.enabled = 0;
    EXPECT_FALSE(b.hitTest(106, 76, false));
    EXPECT_TRUE(b.hitTest(106, 76, true));
    Button none;
    none.enabled = 1;
    none.setGeometry(buttonLayoutAt(-1));  // no layout: never hit
    EXPECT_FALSE(none.hitTest(0, 0, true));
}

// Blink01 shows cell 1 while the counter is 0..9 and cell 0 while it is 10..19; here the cell is
// read after each update, so the run starts at counter 1 and ends on the wrap back to 0.
TEST(Button, BlinkingAlternatesCellsEveryTenUpdates) {
    Button b = placed(0);
    b.setState(Button::Blink01);
    std::vector<int> cells;
    for (int i = 0; i < 20; ++i) {
        b.update(0, 0, false, false);
        cells.push_back(b.cell());
    }
    // The counter starts at 0 and the first update makes it 1; it runs 0 to 19.
    EXPECT_EQ(cells, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    // The second kind of blinking goes on from the same counter, now at 0.
    b.setState(Button::Blink24);
    // Here the cell is read before each update, so the run covers counter 0..19: cell 2 for the
    // first ten, cell 4 for the last ten.
    cells.clear();
    for (int i = 0; i < 20; ++i) {
        cells.push_back(b.cell());
        b.update(0, 0, false, false);
    }
    EXPECT_EQ(cells, (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
    b.setState(Button::Hidden);
    // A hidden button has no cell to draw, given as -1.
    EXPECT_EQ(b.cell(), -1);
    // A button that ignores the mouse still counts its updates, so it blinks in step when it
    // comes back.
    struct Quiet {
        bool enabled;
        int32_t state;
    };
    // Three ways a button can ignore the pointer: not enabled, in the Disabled state, in the
    // Hidden state. In each, update returns false and keeps the state, but the counter still
    // reaches 10.
    for (const Quiet q : {Quiet{false, Button::Blink01}, Quiet{true, Button::Disabled}, Quiet{true, Button::Hidden}}) {
        Button quiet = placed(0);
        quiet.enabled = q.enabled;
        quiet.setState(q.state);
        for (int i = 0; i < 10; ++i) EXPECT_FALSE(quiet.update(600, 250, true, false));
        EXPECT_EQ(quiet.blinkCounter, 10) << q.enabled << " " << q.state;
        EXPECT_EQ(quiet.state(), q.state);
    }
}

// Each packed argument holds two values: the low 16 bits go to the first field and the high 16
// bits to the second, so (5 << 16) | 3 gives offsetX 3 and offsetY 5.
TEST(Button, OverlayValuesCarryTwoHalvesEach) {
    Button b;
    auto values = [&](int i) {
        const auto& o = b.overlays[i];
        return std::vector<int>{o.offsetX, o.offsetY, o.width, o.height, o.sourceX, o.sourceY};
    };
    b.setOverlay(1, (5 << 16) | 3, (20 << 16) | 10, (2 << 16) | 1, 0);
    EXPECT_EQ(values(1), (std::vector<int>{3, 5, 10, 20, 1, 2}));
    b.setOverlay(0, (7 << 16) | 6, (9 << 16) | 8, (4 << 16) | 3, 0);
    // Outside 0-1: ignored, and neither overlay changes.
    b.setOverlay(2, 1, 1, 1, 1);
    b.setOverlay(-1, 1, 1, 1, 1);
    EXPECT_EQ(values(0), (std::vector<int>{6, 7, 8, 9, 3, 4}));
    EXPECT_EQ(values(1), (std::vector<int>{3, 5, 10, 20, 1, 2}));
}

TEST(Button, InitButtonSetsTheLayoutAndTheEnabledFlagAsAsked) {
    // With no button to fill, initButton returns false.
    EXPECT_FALSE(initButton(nullptr, nullptr, 0, true));
    for (const bool enabled : {true, false}) {
        Button b;
        // Starts in Hover to show that initButton resets the state to Normal.
        b.setState(Button::Hover);
        ASSERT_TRUE(initButton(&b, nullptr, 8, enabled));
        EXPECT_EQ(b.enabled, enabled ? 1 : 0);
        EXPECT_EQ(b.visible, 1);
        EXPECT_EQ(b.state(), Button::Normal);
        EXPECT_EQ(b.layout, buttonLayoutAt(8));
        // Over the button, moved and released: only an enabled button takes it.
        EXPECT_EQ(b.update(100, 60, true, false), enabled);
        EXPECT_EQ(b.state(), enabled ? Button::Hover : Button::Normal);
    }
    // A missing record clears the position but keeps the record it had.
    Button b = placed(8);
    b.setGeometry(nullptr);
    EXPECT_EQ(b.layout, buttonLayoutAt(8));
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.y, 0);
}
