// The sample briefings as the small window shows them: the click mark that a wait shows stands
// a character's width past the last line typed, 25 pixels wide, and must end inside the
// 896-pixel client, whatever line comes before it.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/files.h"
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
