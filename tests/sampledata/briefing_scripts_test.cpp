// The sample briefings as the small window shows them: the click mark that a wait shows stands
// a character's width past the last line typed, 25 pixels wide, and must end inside the
// 896-pixel client, whatever line comes before it. The charts' rings cross no island's name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/files.h"
#include "state/data_file_limits.h"
#include "platform/render/image_decode.h"
#include "screens/script_file.h"
#include "support/temp_folder.h"
#include "support/game_files.h"

TEST(SampleBriefings, EveryClickMarkEndsInsideTheWindow) {
    testing_support::TempFolder folder;
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE(stage);
        const auto bytes = testing_support::readGameFile(scriptFileName(100 + stage));
        ASSERT_TRUE(bytes);
        static ScriptCommand commands[kScriptCommandCount];
        readScriptCommands(*bytes, commands);
        int waits = 0;
        size_t lastLine = 0;
        for (const ScriptCommand& c : commands) {
            if (c.command == 1) lastLine = strnlen(c.argument, sizeof c.argument);
            if (c.command == 4) lastLine = 0;
            if (c.command != 3) continue;
            ++waits;
            // x 480 + bytes × 14 + 14 from the origin; a 13-character line (26 bytes) ends at 883.
            EXPECT_LE(480 + static_cast<int>(lastLine) * 14 + 14 + 25, 896) << "wait " << waits;
        }
        EXPECT_GT(waits, 0);
    }
}

// Each chart's ring (pale gold) keeps two pixels from every white pixel of the islands' names.
TEST(SampleBriefings, NoChartsRingCrossesAnIslandsName) {
    testing_support::TempFolder folder;
    constexpr uint32_t kRing = 0xFFFFE080u, kName = 0xFFFFFFFFu;
    for (const char* chart : {"101_1", "101_2", "102_1", "102_2", "103_1"}) {
        SCOPED_TRACE(chart);
        const auto bytes = plat::readWholeFile(std::string("GRP\\Briefing\\") + chart + ".mvg", kPictureFileLimit);
        ASSERT_TRUE(bytes);
        const auto image = plat::decodeImage(*bytes);
        ASSERT_TRUE(image);
        auto at = [&](int x, int y) { return image->pixels[static_cast<size_t>(y * image->width + x)]; };
        int ring = 0, near = 0;
        // Below the act's title, drawn in the ring's gold; above the caption.
        for (int y = 64; y < 470; ++y)
            for (int x = 2; x < 414; ++x) {
                if (at(x, y) != kRing) continue;
                ++ring;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) near += at(x + dx, y + dy) == kName;
            }
        EXPECT_GT(ring, 0);
        EXPECT_EQ(near, 0);
    }
}
