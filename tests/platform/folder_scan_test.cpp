// Folder scans running out of memory: the failure reaches the caller as std::bad_alloc, at every
// allocation of the scan, where std::filesystem's iterators would end the program.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <new>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/folder_scan.h"
#include "support/child_process.h"
#include "support/failing_allocation.h"
#include "support/memory_limit.h"
#include "support/temp_folder.h"

using testing_support::TempFolder;

namespace {

// `scan` with each of its allocations failing in turn, in a child: every failure reaches the
// caller; with none, `result` tells what the scan got wrong.
std::string failEachAllocationOf(const std::function<void()>& scan, const std::function<std::string()>& result) {
    return testing_support::inChild([&] {
        return testing_support::failEachAllocation(
            scan, [](const testing_support::FailedRun& run) { return run.threw ? "" : "the failure did not reach the caller"; },
            result);
    });
}

TEST(FolderScan, AnAllocationFailingAnywhereInAScanReachesTheCaller) {
    if (!testing_support::allocationsCounted()) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    TempFolder dir(TempFolder::Content::Empty);
    for (const char* name : {"Dat/Scen/Scenario_01.dat", "Dat/Scen/Scenario_02.dat", "SAV/sav1001.sav", "notes.txt"})
        dir.writeFile(name, "x");
    {
        SCOPED_TRACE("a name found without regard to case");
        bool found = false;
        EXPECT_EQ(failEachAllocationOf([&] { found = plat::fileExists("DAT\\SCEN\\scenario_02.DAT"); },
                                       [&] { return found ? "" : "not found"; }),
                  "");
    }
    {
        SCOPED_TRACE("an empty save cell");
        bool found = true;
        EXPECT_EQ(failEachAllocationOf([&] { found = plat::fileExists("SAV\\sav1002.sav"); },
                                       [&] { return found ? "a file that is not there was found" : ""; }),
                  "");
    }
    {
        SCOPED_TRACE("the sweep of temporaries");
        int removed = 0;
        EXPECT_EQ(failEachAllocationOf(
                      [&] {
                          // Made again for each run without an allocation of its own.
                          const int fd = ::open("SAV/sav1001.sav.tmp4194305", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
                          if (fd >= 0) ::close(fd);
                          removed = plat::removeWriteTemporaries("SAV", ".sav");
                      },
                      [&] { return removed == 1 && !dir.exists("SAV/sav1001.sav.tmp4194305") && dir.exists("SAV/sav1001.sav") ? "" : "not swept"; }),
                  "");
    }
}

// opendir's own buffer is the first thing a scan needs: with no room for it the scan throws, and
// no folder reads as empty or missing.
TEST(FolderScan, AFolderThatCannotBeOpenedForWantOfMemoryThrows) {
    if (testing_support::kAddressSanitizer) GTEST_SKIP() << "no address-space limit under the address sanitizer";
    TempFolder dir(TempFolder::Content::Empty);
    dir.writeFile("a.txt", "x");
    const std::string wrong = testing_support::inChild([]() -> std::string {
        if (auto failed = testing_support::limitAddressSpace(size_t{16} << 20); !failed.empty()) return failed;
        std::optional<testing_support::MemoryFiller> filler(std::in_place);
        bool threw = false;
        try {
            plat::folderNames(".");
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        filler.reset();
        if (!threw) return "no std::bad_alloc";
        const auto names = plat::folderNames(".");
        return names && *names == std::vector<std::string>{"a.txt"} ? "" : "the folder is not read once there is room";
    });
    EXPECT_EQ(wrong, "");
}

}  // namespace
