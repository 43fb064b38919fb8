#include <gtest/gtest.h>

#include "app/button.h"

namespace {
Button placed(int layoutIndex) {
    Button b;
    b.setGeometry(buttonLayoutAt(layoutIndex));
    b.enabled = 1;
    b.visible = 1;
    return b;
}
}  // namespace

TEST(ButtonLayouts, TableHasTheListedRows) {
    EXPECT_EQ(kButtonLayoutCount, 143);
    EXPECT_EQ(buttonLayoutAt(143), nullptr);
    EXPECT_EQ(buttonLayoutAt(-1), nullptr);
    struct Row {
        int index, x, y, w, h, sx, sy;
    };
    const Row rows[] = {
        {0, 544, 240, 320, 56, 0, 0},       {7, 768, 592, 320, 56, 0, 168},   {9, 256, 56, 160, 32, 0, 48},
        {16, 752, 612, 64, 24, 0, 416},     {21, 328, 612, 48, 24, 192, 464}, {25, 0, 300, 24, 40, 0, 248},
        {63, 8, 224, 334, 24, 0, 198},      {73, 8, 186, 334, 18, 0, 144},    {88, 256, 468, 216, 64, 432, 192},
        {89, 320, 584, 256, 48, 0, 128},    {110, 784, 536, 96, 32, 0, 0},    {121, 456, 336, 160, 30, 0, 134},
        {142, 704, 478, 160, 56, 750, 0},
    };
    for (const auto& r : rows) {
        const ButtonLayout* l = buttonLayoutAt(r.index);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->x, r.x) << r.index;
        EXPECT_EQ(l->y, r.y) << r.index;
        EXPECT_EQ(l->width, r.w) << r.index;
        EXPECT_EQ(l->height, r.h) << r.index;
        EXPECT_EQ(l->sourceX, r.sx) << r.index;
        EXPECT_EQ(l->sourceY, r.sy) << r.index;
        EXPECT_EQ(l->unused100, 100);
        EXPECT_EQ(l->unused0, 0);
    }
}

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
        const int x = c.inside ? 600 : 10, y = c.inside ? 250 : 10;
        EXPECT_EQ(b.update(x, y, c.moved, c.released), c.reportsInside) << c.from;
        EXPECT_EQ(b.state(), c.to) << c.from << " inside " << c.inside << " moved " << c.moved << " released " << c.released;
    }
}

TEST(Button, HitTestUsesOriginAndHalfOpenEdges) {
    Button b = placed(8);  // 160 x 32 at (96, 56)
    b.setOrigin(10, 20);
    EXPECT_TRUE(b.hitTest(106, 76, false));
    EXPECT_TRUE(b.hitTest(106 + 159, 76 + 31, false));
    EXPECT_FALSE(b.hitTest(106 + 160, 76, false));
    EXPECT_FALSE(b.hitTest(105, 76, false));
    b.enabled = 0;
    EXPECT_FALSE(b.hitTest(106, 76, false));
    EXPECT_TRUE(b.hitTest(106, 76, true));
    Button none;
    none.enabled = 1;
    none.setGeometry(buttonLayoutAt(-1));  // no layout: never hit
    EXPECT_FALSE(none.hitTest(0, 0, true));
}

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
    cells.clear();
    for (int i = 0; i < 20; ++i) {
        cells.push_back(b.cell());
        b.update(0, 0, false, false);
    }
    EXPECT_EQ(cells, (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
    b.setState(Button::Hidden);
    EXPECT_EQ(b.cell(), -1);
}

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
