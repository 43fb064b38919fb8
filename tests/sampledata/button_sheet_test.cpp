// The shared button picture must hold one whole cell at each place the screens draw from, or a
// button shows pieces of its neighbours.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/render/image_decode.h"
#include "support/temp_folder.h"
#include "support/game_files.h"

namespace {
struct Rect {
    int x, y, w, h;
    const char* what;
};
}  // namespace

TEST(SampleButtonSheet, EachPlaceDrawnFromIsOneWholeCell) {
    testing_support::TempFolder folder;
    const auto bytes = testing_support::readGameFile("GRP\\Botan00.mvg");
    ASSERT_TRUE(bytes);
    const auto image = plat::decodeImage(*bytes);
    ASSERT_TRUE(image);
    auto at = [&](int x, int y) { return image->pixels[static_cast<size_t>(y * image->width + x)]; };

    std::vector<Rect> places = {{0, 72, 512, 32, "confirmation strip"}, {0, 164, 48, 16, "arrival label"}};
    for (int c = 0; c < 3; ++c) {
        places.push_back({c * 160, 104, 160, 30, "yes"});
        places.push_back({c * 160, 134, 160, 30, "no"});
    }
    for (int c = 0; c < 4; ++c) {  // normal, hover, pressed, disabled
        places.push_back({c * 80, 0, 80, 24, "done / OK"});
        places.push_back({c * 80, 24, 80, 24, "undo / cancel"});
        places.push_back({c * 80, 48, 80, 24, "continue"});
    }
    for (const Rect& r : places) {
        SCOPED_TRACE(testing::Message() << r.what << " at " << r.x << ", " << r.y);
        const uint32_t fill = at(r.x + 1, r.y + 1);
        EXPECT_EQ(fill >> 24, 0xFFu);
        // One fill from corner to corner, framed on every side.
        EXPECT_EQ(at(r.x + r.w - 2, r.y + 1), fill);
        EXPECT_EQ(at(r.x + 1, r.y + r.h - 2), fill);
        EXPECT_EQ(at(r.x + r.w - 2, r.y + r.h - 2), fill);
        EXPECT_NE(at(r.x, r.y + r.h / 2), fill);
        EXPECT_NE(at(r.x + r.w - 1, r.y + r.h / 2), fill);
        EXPECT_NE(at(r.x + r.w / 4, r.y), fill);
        EXPECT_NE(at(r.x + r.w / 4, r.y + r.h - 1), fill);
    }
}
