#include "app/debug_log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/sjis.h"
#include "support/temp_folder.h"

using testing_support::TempFolder;

namespace {

plat::LocalTime fixedTime() { return plat::LocalTime{2024, 3, 5, 7, 8, 9, 500}; }

TEST(DebugLog, AppendsStampedCp932LinesWithCrLf) {
    TempFolder dir(TempFolder::Content::Empty);
    dir.writeFile("★debugLog.txt", "earlier\r\n");
    DebugLog log(true, fixedTime);
    EXPECT_TRUE(log.write(plat::sj("▼テスト")));
    EXPECT_TRUE(log.write("second"));
    EXPECT_EQ(dir.readFile("★debugLog.txt"), "earlier\r\n2024/03/05 07:08:09 " + plat::sj("▼テスト") +
                                                  "\r\n2024/03/05 07:08:09 second\r\n");
}

TEST(DebugLog, WithTheSwitchAnEmptyLogIsCreatedAtOnce) {
    TempFolder dir(TempFolder::Content::Empty);
    DebugLog log(true, fixedTime);
    EXPECT_TRUE(dir.exists("★debugLog.txt"));
    EXPECT_EQ(dir.readFile("★debugLog.txt"), "");
}

TEST(DebugLog, WithoutTheSwitchNothingIsTouched) {
    TempFolder dir(TempFolder::Content::Empty);
    DebugLog log(false, fixedTime);
    EXPECT_TRUE(log.write("line"));
    EXPECT_FALSE(dir.exists("★debugLog.txt"));
}

TEST(DebugLog, ALogThatCannotBeOpenedLosesTheLine) {
    TempFolder dir(TempFolder::Content::Empty);
    std::filesystem::create_directory(dir.path() / "★debugLog.txt");
    DebugLog log(true, fixedTime);
    EXPECT_FALSE(log.write("line"));
}

TEST(DebugLog, TimestampNeedsRoomForItsTerminator) {
    DebugLog log(false, fixedTime);
    char buffer[32];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(log.formatTimestamp(buffer, 20), 0u);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(log.formatTimestamp(buffer, 21), 20u);
    EXPECT_STREQ(buffer, "2024/03/05 07:08:09 ");
}

}  // namespace
