/*
 * Checks DebugLog against a temporary folder and a fixed clock. With its switch on, the log
 * creates or keeps ★debugLog.txt and appends each line, time-stamped and ending in CR LF. With the
 * switch off, or when the name is no regular file, it touches nothing yet reports every write as
 * taken. The timestamp formatter refuses a buffer with no room for the terminator.
 */
#include "app/debug_log.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/sjis.h"
#include "support/temp_folder.h"

using testing_support::TempFolder;

namespace {

plat::LocalTime fixedTime() { return plat::LocalTime{2024, 3, 5, 7, 8, 9, 500}; }

TEST(DebugLog, AppendsStampedCp932LinesWithCrLf) {
    TempFolder dir(TempFolder::Content::Empty);
    // Existing text survives, so the log appends rather than truncates.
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
    DebugLog log(true, fixedTime);
    // A folder replaces the file only after the constructor, so the failure surfaces at the write.
    std::filesystem::remove(dir.path() / "★debugLog.txt");
    std::filesystem::create_directory(dir.path() / "★debugLog.txt");
    EXPECT_FALSE(log.write("line"));
}

// A folder or a FIFO under the log's name: the game runs without the log, and nothing waits
// for a FIFO's reader. A FIFO with a reader gets no line either.
TEST(DebugLog, ANameThatIsNoRegularFileRunsWithoutTheLog) {
    enum class Kind { Folder, Fifo, FifoWithReader };
    for (const Kind kind : {Kind::Folder, Kind::Fifo, Kind::FifoWithReader}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TempFolder dir(TempFolder::Content::Empty);
        const std::filesystem::path path = dir.path() / "★debugLog.txt";
        if (kind == Kind::Folder) std::filesystem::create_directory(path);
        else ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        // O_NONBLOCK lets the reader open without a writer; a blocking open would hang here.
        const int reader = kind == Kind::FifoWithReader ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        // Should the log wait for a reader after all, one comes after a while and stays till
        // the end, so that the test fails instead of hanging.
        std::atomic<bool> done = false;
        std::thread rescue([&] {
            // At most 1000 waits of 10 ms, about ten seconds, before a late reader appears.
            for (int i = 0; i < 1000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (done) return;
            const int late = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
            while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ::close(late);
        });
        bool logOn = true, written = false;
        {
            DebugLog log(true, fixedTime);
            logOn = log.debugMode();
            written = log.write("line");
        }
        // Set before join, or the rescue thread never ends.
        done = true;
        rescue.join();
        EXPECT_FALSE(logOn);
        EXPECT_TRUE(written) << "a log that is off takes every line";
        if (reader >= 0) {
            char byte;
            // A nonblocking read gives 0 with no writer or -1 with nothing buffered; either means
            // no byte arrived.
            EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing reached the FIFO";
            ::close(reader);
        }
    }
}

TEST(DebugLog, TimestampNeedsRoomForItsTerminator) {
    DebugLog log(false, fixedTime);
    char buffer[32];
    std::memset(buffer, 'x', sizeof buffer);
    // "2024/03/05 07:08:09 " is 20 characters, so 20 bytes leaves no room for the terminator: 0 is
    // returned and the buffer stays untouched.
    EXPECT_EQ(log.formatTimestamp(buffer, 20), 0u);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(log.formatTimestamp(buffer, 21), 20u);
    EXPECT_STREQ(buffer, "2024/03/05 07:08:09 ");
}

}  // namespace
