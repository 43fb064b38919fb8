/*
 * Tests the platform file layer: game paths with backslashes resolved against the disk, reads
 * limited to regular files and to a length cap, and atomic writes. Each test makes a TempFolder,
 * and the relative paths given to the plat calls land inside it, as the checks through dir.path()
 * show. The atomic-write tests check that on every failure the old bytes and mode survive, errno
 * gives the reason, no ".tmp" name is left, and writes fall back to rewriting in place when no
 * temporary can be made. Anything that changes limits, signals or user runs in a child through
 * testing_support helpers, so the test process keeps its own settings.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <set>
#include <string>

#include "platform/files.h"
#include "platform/sjis.h"
#include "support/child_process.h"
#include "support/folder_syncs.h"
#include "support/memory_limit.h"
#include "support/small_file_system.h"
#include "support/syscall_filter.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace fs = std::filesystem;
using testing_support::TempFolder;

namespace {
// Collects the bare names in one folder, not recursing, so a test can prove that nothing but the
// expected files, and no temporary, is left; a set makes the comparison ignore listing order.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}
}  // namespace

// Each component is looked up on its own: an exact spelling wins, and only without one is a
// case-insensitive match taken.
TEST(PathResolver, MatchesEachComponentExactlyThenIgnoringCase) {
    TempFolder dir(TempFolder::Content::Empty);
    dir.writeFile("Dat/Scen/Scenario_01.dat", "a");
    dir.writeFile("Dat/Scen/scenario_01.DAT", "b");  // an exact match wins over a case-folded one
    dir.writeFile("GRP/menu00.mvg", "c");

    // "Dat" and "Scen" match exactly and the last component matches the second file exactly, so
    // its 'b' is read, not the folded match's 'a'.
    EXPECT_EQ(*plat::readWholeFile("Dat\\Scen\\scenario_01.DAT", UINT64_MAX), std::vector<uint8_t>{'b'});
    // Here the folders match only by folding case, but the file name matches "Scenario_01.dat"
    // exactly, so 'a' is read.
    EXPECT_EQ(*plat::readWholeFile("DAT\\SCEN\\Scenario_01.dat", UINT64_MAX), std::vector<uint8_t>{'a'});
    EXPECT_EQ(*plat::readWholeFile("grp\\MENU00.mvg", UINT64_MAX), std::vector<uint8_t>{'c'});
    EXPECT_FALSE(plat::fileExists("DAT\\UNIT\\Fleet0101.dat"));   // missing component
    EXPECT_FALSE(plat::fileExists("Dat\\Scen\\Scenario_02.dat"));  // missing file
    // Resolving to a folder is not enough for fileExists; the end must be a file.
    EXPECT_FALSE(plat::fileExists("Dat\\Scen"));                   // a folder is not a file
}

// The same name value is looked up twice; the test expects it to find a file stored under the
// UTF-8 spelling and, after that file is gone, one stored under the other byte form with its
// letters upper-cased.
TEST(PathResolver, FindsJapaneseNamesInUtf8AndInCp932Bytes) {
    TempFolder dir(TempFolder::Content::Empty);
    const std::string& name = plat::sj("★debugFile707.txt");
    // Checked before anything is written, so the later true can only come from the file made next.
    EXPECT_FALSE(plat::fileExists(name));
    dir.writeFile("★debugFile707.txt", "x");  // UTF-8 on disk
    EXPECT_TRUE(plat::fileExists(name));
    // Removed so the second lookup cannot succeed through the UTF-8 file.
    std::filesystem::remove(dir.path() / "★debugFile707.txt");
    dir.writeFile(plat::sj("★DEBUGFILE707.TXT"), "y");  // raw CP932 bytes on disk, other case
    EXPECT_TRUE(plat::fileExists(name));
}

TEST(PathResolver, WritePathKeepsExistingFoldersCase) {
    TempFolder dir(TempFolder::Content::Empty);
    std::filesystem::create_directories(dir.path() / "Sav");
    // The existing folder's spelling "Sav" is kept rather than making a second "SAV" folder beside
    // it; the file name, which does not exist yet, keeps the case it was given.
    EXPECT_EQ(plat::resolveForWrite("SAV\\sav1001.sav"), std::filesystem::path("Sav/sav1001.sav"));
    // Both missing components are made, NEW and then SUB inside it.
    EXPECT_TRUE(plat::ensureFolder("NEW\\SUB"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "NEW/SUB"));
}

TEST(AtomicWrite, ReplacesWholeFileAndKeepsLongerTailOnRequest) {
    TempFolder dir(TempFolder::Content::Empty);
    dir.writeFile("f.dat", "0123456789");
    std::vector<uint8_t> abc{'a', 'b', 'c'};
    // With the third argument true the old bytes past the new length stay: "abc" over "0123456789"
    // gives "abc" plus "3456789".
    ASSERT_TRUE(plat::writeFileAtomic(std::string_view("f.dat"), abc, true));
    EXPECT_EQ(dir.readFile("f.dat"), "abc3456789");
    // With false the file ends exactly where the new content does.
    ASSERT_TRUE(plat::writeFileAtomic(std::string_view("f.dat"), abc, false));
    EXPECT_EQ(dir.readFile("f.dat"), "abc");
    // Only the file itself is left behind, no temporary.
    int files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1);
}

// Every way below fails for root too: a write bit is a mode bit root cannot ignore here, and a
// file-size limit binds every user.
TEST(AtomicWrite, FailedWriteLeavesOldFileIntact) {
    // mode is set on the old file before the write, sizeLimit becomes the soft RLIMIT_FSIZE, and
    // error is the errno the refusal must leave.
    const struct {
        const char* how;
        fs::perms mode;
        rlim_t sizeLimit;
        int error;
    } cases[] = {
        {"read-only file", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, RLIM_INFINITY, EACCES},
        {"owner-only read-only file", fs::perms::owner_read, RLIM_INFINITY, EACCES},
        {"cut short by the file-size limit", fs::perms::owner_read | fs::perms::owner_write, 4, EFBIG},
    };
    // A fresh folder per case, so one case's leftovers cannot affect the next.
    for (const auto& c : cases) {
        TempFolder dir(TempFolder::Content::Empty);
        dir.writeFile("f.dat", "old");
        fs::permissions(dir.path() / "f.dat", c.mode);
        const std::vector<uint8_t> fresh{'n', 'e', 'w', '-', 'a', 'n', 'd', '-', 'l', 'o', 'n', 'g', 'e', 'r'};
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit small = old;
        // A soft limit may not exceed the hard one, so it is clamped; for RLIM_INFINITY this just
        // keeps the hard limit.
        small.rlim_cur = std::min(c.sizeLimit, old.rlim_max);
        // Ignored, a write past the limit fails with EFBIG instead of killing the test process;
        // the old handler is put back after the call.
        void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        // Lowered only around the one call and restored before any EXPECT, so nothing else this
        // process writes is cut at four bytes.
        setrlimit(RLIMIT_FSIZE, &small);
        // Cleared so a stale errno cannot match the expected one by chance.
        errno = 0;
        const bool written = plat::writeFileAtomic(std::string_view("f.dat"), fresh);
        // Copied at once, since setrlimit and signal below may change errno.
        const int error = errno;
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(written) << c.how;
        EXPECT_EQ(error, c.error) << c.how;
        EXPECT_EQ(dir.readFile("f.dat"), "old") << c.how;
        // The failed write must not change the mode either: owner_read alone stays exactly that.
        EXPECT_EQ(fs::status(dir.path() / "f.dat").permissions(), c.mode) << c.how;
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"f.dat"}) << c.how;  // no temporary left
    }
}

// In a program that leaves SIGXFSZ as it is, where a write past the limit would kill it: content
// past the file-size limit is refused before any byte is written, the program goes on.
TEST(AtomicWrite, ContentPastTheFileSizeLimitIsRefusedBeforeAnyByteIsWritten) {
    const struct {
        const char* how;
        const char* old;  // nullptr: no file yet
        size_t newLength;
        bool keepLongerTail;
        bool written;
    } cases[] = {
        {"a new file one byte past the limit", nullptr, 9, false, false},
        {"a new file at the limit", nullptr, 8, false, true},
        {"a file replaced by longer content", "old", 9, false, false},
        {"short content with a kept tail past the limit", "0123456789", 3, true, false},
    };
    for (const auto& c : cases) {
        TempFolder dir(TempFolder::Content::Empty);
        if (c.old) dir.writeFile("f.dat", c.old);
        // The lambda runs in a child process and hands back a string naming what went wrong; empty
        // means every check held. The child may change its signal disposition and limit without
        // touching the test process.
        const std::string wrong = testing_support::inChild([&] {
            // With the default disposition any write past the limit ends the child, so a case
            // passes only if the length is checked before a byte is written.
            std::signal(SIGXFSZ, SIG_DFL);
            // An 8-byte limit: 8 new bytes are written, 9 are refused. With keepLongerTail, 3 new
            // bytes over "0123456789" still leave a 10-byte file, so that is refused too.
            const rlimit limit{8, RLIM_INFINITY};
            // If no limit can be set the case reports it rather than passing without being tested.
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no file-size limit; ");
            errno = 0;
            const bool written = plat::writeFileAtomic(std::string_view("f.dat"), std::vector<uint8_t>(c.newLength, 'n'), c.keepLongerTail);
            if (written != c.written) return std::string(written ? "written; " : "not written; ");
            // A refusal must also leave EFBIG in errno.
            return std::string(!written && errno != EFBIG ? "errno " + std::to_string(errno) + "; " : "");
        });
        EXPECT_EQ(wrong, "") << c.how;
        // A refused write leaves what was there: the old file, or none.
        const std::string left = dir.exists("f.dat") ? dir.readFile("f.dat") : "(none)";
        if (!c.written) {
            EXPECT_EQ(left, c.old ? c.old : "(none)") << c.how;
        }
        // No name holding ".tmp" may remain, whether the write happened or not.
        for (const auto& name : namesIn(dir.path())) EXPECT_EQ(name.find(".tmp"), std::string::npos) << c.how;
    }
}

// Only the first bytes of a file padded far past them are read, and a write that keeps a tail of
// tens of GiB rewrites the content in place without copying the tail.
TEST(AtomicWrite, AFileOfTensOfGigabytesIsReadAndWrittenByItsFirstBytes) {
    TempFolder dir(TempFolder::Content::Empty);
    dir.writeFile("f.dat", "0123456789");
    // 64 shifted by 30 is 64 GiB; resize_file extends the file with a hole, so it reports that
    // size while taking little disk.
    const uintmax_t padded = uintmax_t{64} << 30;
    fs::resize_file(dir.path() / "f.dat", padded);
    const std::string wrong = testing_support::inChild([] {
        std::string wrong;
        // Caps the child at 256 MiB, so reading or copying the whole file into memory would fail;
        // skipped under AddressSanitizer, which itself reserves far more address space than that.
        if (!testing_support::kAddressSanitizer) wrong += testing_support::limitAddressSpace(size_t{256} << 20);
        const auto first = plat::readFilePrefix("f.dat", 4);
        if (!first || std::string(first->begin(), first->end()) != "0123") wrong += "not the first four bytes; ";
        const std::vector<uint8_t> abc{'a', 'b', 'c'};
        // The tail is kept, so the test then expects the size still at 64 GiB and the head
        // "abc3456789".
        if (!plat::writeFileAtomic(std::string_view("f.dat"), abc, true)) wrong += "not written; ";
        return wrong;
    });
    EXPECT_EQ(wrong, "");
    // Neither dropped nor truncated: the length is still the padded size.
    EXPECT_EQ(fs::file_size(dir.path() / "f.dat"), padded);
    std::ifstream in(dir.path() / "f.dat", std::ios::binary);
    std::string head(10, '\0');
    in.read(head.data(), 10);
    EXPECT_EQ(head, "abc3456789");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"f.dat"});
}

TEST(AtomicWrite, AFileWithoutAFolderToHoldItFailsWithoutCreatingAnything) {
    TempFolder dir(TempFolder::Content::Empty);
    dir.writeFile("plain", "a file, not a folder");
    const std::vector<uint8_t> b{'x'};
    // "nofolder" does not exist, and the write does not make it.
    EXPECT_FALSE(plat::writeFileAtomic(std::string_view("nofolder\\f.dat"), b));
    // "plain" is a file, so it cannot hold f.dat.
    EXPECT_FALSE(plat::writeFileAtomic(std::string_view("plain\\f.dat"), b));
    // Neither failed call left a folder or a temporary behind.
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"plain"});
    EXPECT_EQ(dir.readFile("plain"), "a file, not a folder");
}

TEST(AtomicWrite, AFolderThatTakesNoNewFileHasItsFilesRewrittenInPlace) {
    TempFolder dir(TempFolder::Content::Empty);
    dir.writeFile("ro/f.dat", "0123456789");
    dir.writeFile("ro/g.dat", "0123456789");
    const auto writable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                          fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
    fs::permissions(dir.path() / "ro/f.dat", writable);
    fs::permissions(dir.path() / "ro/g.dat", writable);
    fs::permissions(dir.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Lets the unprivileged child pass through the temp root to reach "ro", whose mode allows
    // reading and entering but no new entry.
    fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);

    // Run as another user, so the folder's missing write bit binds; root would be let through it.
    const std::string failure = testing_support::inUnprivilegedChild([&] {
        const std::vector<uint8_t> abc{'a', 'b', 'c'};
        std::string wrong;
        if (!plat::writeFileAtomic(std::string_view("ro\\f.dat"), abc)) wrong += "f.dat not written; ";
        if (!plat::writeFileAtomic(std::string_view("ro\\g.dat"), abc, true)) wrong += "g.dat not written; ";
        // With no old file to rewrite and no way to add an entry, this one must fail.
        if (plat::writeFileAtomic(std::string_view("ro\\new.dat"), abc)) wrong += "new.dat written; ";
        return wrong;
    });
    // Write access comes back only after the child has ended, so the child saw a folder that took
    // no new file.
    fs::permissions(dir.path() / "ro", fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(dir.readFile("ro/f.dat"), "abc");
    EXPECT_EQ(dir.readFile("ro/g.dat"), "abc3456789");  // the longer tail kept in place too
    // Rewriting in place keeps the file's own mode, all six read and write bits.
    EXPECT_EQ(fs::status(dir.path() / "ro/f.dat").permissions(), writable);
    EXPECT_EQ(namesIn(dir.path() / "ro"), (std::set<std::string>{"f.dat", "g.dat"}));
}

// A disk with no room: with no free file no temporary can be made; with free files but few free
// blocks one is made and cannot be filled. The file itself is then rewritten only where its new
// length has room (its own blocks, or free ones beside them) and the file-size limit lets it be
// written; otherwise the old file stays whole and the write is refused for want of room. A file
// copied sparse has holes inside its length, and each hole the new content covers takes a block.
TEST(AtomicWrite, OnAFullDiskTheFileIsRewrittenInPlaceOnlyWhenTheNewLengthHasRoom) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    // Past this many pages of holes the old file's tail is too long to copy and stays where it lies.
    const size_t tailKeptInPlace = (size_t{1} << 20) / page + 2;
    // holePages of holes follow two pages of content, freeFiles false means every free file is
    // taken first, freePages is the room left, and error is the expected errno or 0 for a write.
    const struct {
        const char* how;
        size_t holePages;  // after the old file's two pages of content
        bool freeFiles;
        size_t freePages;
        size_t newLength;
        bool keepLongerTail;
        rlim_t sizeLimit;
        int error;  // 0: written
    } cases[] = {
        {"no free file, growing by two pages with one free", 0, false, 1, 4 * page, false, RLIM_INFINITY, ENOSPC},
        {"no free file, growing by two pages with three free", 0, false, 3, 4 * page, false, RLIM_INFINITY, 0},
        {"no free file, the old length past the file-size limit", 0, false, 3, 2 * page, false, page, EFBIG},
        {"a temporary too big for the free page, content that fits the old file", 0, true, 1, page + 100, false, RLIM_INFINITY, 0},
        {"the same with the old file's longer tail kept", 0, true, 0, page + 100, true, RLIM_INFINITY, 0},
        {"a temporary too big for the free page, content longer than the old file", 0, true, 1, 3 * page, false, RLIM_INFINITY, ENOSPC},
        {"a sparse file, content over two of its holes with one page free", 2, true, 1, 4 * page, false, RLIM_INFINITY, ENOSPC},
        {"a sparse file, content over two of its holes with two pages free", 2, true, 2, 4 * page, false, RLIM_INFINITY, 0},
        {"a sparse file, content and the kept tail over two holes with one page free", 2, true, 1, 3 * page, true, RLIM_INFINITY, ENOSPC},
        {"a sparse file whose tail is kept in place, content over two holes with one page free", tailKeptInPlace, false, 1,
         4 * page, true, RLIM_INFINITY, ENOSPC},
    };
    // Where the file system cannot allocate, the same holds by blocks written first.
    for (const bool allocates : {true, false}) {
        for (const auto& c : cases) {
            TempFolder dir(TempFolder::Content::Empty);
            const auto disk = dir.path() / "disk";
            const auto wrong = testing_support::onSmallFileSystem(disk, {}, [&] {
                std::string wrong;
                // In the second pass fallocate is refused, so the same outcomes must hold without
                // reserving blocks up front.
                if (!allocates && !testing_support::allocateNoBlocks()) return std::string("no filter to refuse fallocate");
                // Two pages of 'o' then holePages pages of zeros; only the first two pages are
                // written, and resize_file makes the rest a hole that reads back as zeros, so the
                // comparison with old holds.
                const std::string old = std::string(2 * page, 'o') + std::string(c.holePages * page, '\0');
                std::ofstream(disk / "f.dat", std::ios::binary) << old.substr(0, 2 * page);
                fs::resize_file(disk / "f.dat", old.size());  // the rest a hole
                // Done after f.dat is made, since with no room left the old file itself could not
                // be created.
                wrong += testing_support::takeFreeBlocks(disk, c.freePages);
                if (!c.freeFiles) wrong += testing_support::takeEveryFreeFile(disk);
                // Ignored so the EFBIG case shows up in errno instead of ending the child.
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{c.sizeLimit, RLIM_INFINITY};
                if (c.sizeLimit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &limit) != 0) wrong += "no file-size limit; ";
                const std::vector<uint8_t> fresh(c.newLength, 'n');
                errno = 0;
                const bool written = plat::writeFileAtomic(std::string_view("disk\\f.dat"), fresh, c.keepLongerTail);
                const int error = errno;
                std::string expected = old;
                // Keeping the tail of page + 100 new bytes over the two-page old file gives page +
                // 100 'n' followed by the last page − 100 'o'.
                if (c.error == 0) expected = std::string(c.newLength, 'n') + (c.keepLongerTail ? old.substr(c.newLength) : "");
                if (written != (c.error == 0)) wrong += written ? "written; " : "not written; ";
                if (!written && error != c.error) wrong += "errno " + std::to_string(error) + "; ";
                // The whole file is read back, so a failed write that changed any byte in place
                // would show.
                if (std::string(std::istreambuf_iterator<char>(std::ifstream(disk / "f.dat", std::ios::binary).rdbuf()), {}) != expected)
                    wrong += "the file holds other bytes; ";
                for (const auto& name : namesIn(disk))
                    if (name.find(".tmp") != std::string::npos) wrong += "a temporary left; ";
                return wrong;
            });
            // The first case without a mount skips the whole test, since no case can run without
            // one.
            if (!wrong) GTEST_SKIP() << "no tmpfs can be mounted here (needs root or a user namespace)";
            EXPECT_EQ(*wrong, "") << c.how << (allocates ? "" : ", no fallocate");
        }
    }
}

TEST(AtomicWrite, LinksAreWrittenThroughAndTheModeIsKept) {
    TempFolder dir(TempFolder::Content::Empty);
    // A 022 mask would clear group write on a newly made file, so the expected 0660 below can only
    // come from the old file's mode.
    const ::mode_t oldMask = ::umask(022);
    dir.writeFile("data/real.dat", "old");
    const auto groupShared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write;
    fs::permissions(dir.path() / "data/real.dat", groupShared);
    fs::create_symlink("data/real.dat", dir.path() / "link.dat");  // relative to the link's folder
    fs::create_symlink("link.dat", dir.path() / "chain.dat");
    // Writing through this dangling link makes its missing target, data/missing.dat.
    fs::create_symlink("data/missing.dat", dir.path() / "dangling.dat");
    // Two links naming each other: resolution must stop and refuse.
    fs::create_symlink("loop-b.dat", dir.path() / "loop-a.dat");
    fs::create_symlink("loop-a.dat", dir.path() / "loop-b.dat");

    const std::vector<uint8_t> one{'o', 'n', 'e'}, two{'t', 'w', 'o'}, three{'3'};
    EXPECT_TRUE(plat::writeFileAtomic(std::string_view("link.dat"), one));
    EXPECT_EQ(dir.readFile("data/real.dat"), "one");
    EXPECT_TRUE(plat::writeFileAtomic(std::string_view("chain.dat"), two));
    EXPECT_EQ(dir.readFile("data/real.dat"), "two");
    EXPECT_TRUE(plat::writeFileAtomic(std::string_view("dangling.dat"), three));
    EXPECT_EQ(dir.readFile("data/missing.dat"), "3");
    EXPECT_FALSE(plat::writeFileAtomic(std::string_view("loop-a.dat"), three));
    ::umask(oldMask);

    // Every link is still a link afterwards: content lands at the target, the link is never
    // replaced by a file.
    for (const char* link : {"link.dat", "chain.dat", "dangling.dat", "loop-a.dat", "loop-b.dat"})
        EXPECT_TRUE(fs::is_symlink(dir.path() / link)) << link;
    EXPECT_EQ(fs::read_symlink(dir.path() / "link.dat"), fs::path("data/real.dat"));
    EXPECT_EQ(fs::status(dir.path() / "data/real.dat").permissions(), groupShared);  // not 0644, nor cut by the umask
    // The target's folder holds no temporary either.
    EXPECT_EQ(namesIn(dir.path() / "data"), (std::set<std::string>{"real.dat", "missing.dat"}));
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"data", "link.dat", "chain.dat", "dangling.dat", "loop-a.dat", "loop-b.dat"}));
}

// Only a regular file is replaced: a device, a FIFO, a socket or a folder at the end of the links
// (or in the file's own place) stays as it is, and the write is refused with the reason.
TEST(AtomicWrite, WhatIsNoRegularFileIsNeverReplaced) {
    TempFolder dir(TempFolder::Content::Empty);
    fs::create_directories(dir.path() / "nodes/folder");
    ASSERT_EQ(::mkfifo((dir.path() / "nodes/fifo").c_str(), 0600), 0);
    // Binding below gives the socket a node in the folder.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (dir.path() / "nodes/socket").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A node like /dev/null's, of the test's own; only root may make one.
    const bool device = ::mknod((dir.path() / "nodes/device").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    // name is what is written to, node is where its links end and must keep type; a folder is
    // refused with EISDIR, every other non-regular node with ENODEV. "chain.dat" reaches the FIFO
    // through two links, "nodes\\fifo" names it with no link.
    const struct {
        const char* name;
        const char* node;
        fs::file_type type;
        int error;
    } cases[] = {
        {"fifo.dat", "fifo", fs::file_type::fifo, ENODEV},
        {"socket.dat", "socket", fs::file_type::socket, ENODEV},
        {"device.dat", "device", fs::file_type::character, ENODEV},
        {"folder.dat", "folder", fs::file_type::directory, EISDIR},
        {"chain.dat", "fifo", fs::file_type::fifo, ENODEV},
        {"nodes\\fifo", "fifo", fs::file_type::fifo, ENODEV},
    };
    for (const char* node : {"fifo", "socket", "device", "folder"})
        fs::create_symlink(fs::path("nodes") / node, dir.path() / (std::string(node) + ".dat"));
    fs::create_symlink("fifo.dat", dir.path() / "chain.dat");
    const std::vector<uint8_t> bytes{'x'};
    for (const auto& c : cases) {
        if (c.type == fs::file_type::character && !device) continue;
        errno = 0;
        EXPECT_FALSE(plat::writeFileAtomic(std::string_view(c.name), bytes)) << c.name;
        EXPECT_EQ(errno, c.error) << c.name;
        // Keeping the tail must be refused as well.
        EXPECT_FALSE(plat::writeFileAtomic(std::string_view(c.name), bytes, true)) << c.name;
        // symlink_status on the node itself, so a node replaced by a regular file would show as a
        // different type.
        EXPECT_EQ(fs::symlink_status(dir.path() / "nodes" / c.node).type(), c.type) << c.name;
    }
    ::close(sock);
    for (const char* node : {"fifo", "socket", "device", "folder"})
        EXPECT_TRUE(fs::is_symlink(dir.path() / (std::string(node) + ".dat"))) << node;
    EXPECT_EQ(namesIn(dir.path() / "nodes"), device ? (std::set<std::string>{"fifo", "socket", "device", "folder"})
                                                    : (std::set<std::string>{"fifo", "socket", "folder"}));
    // The write went nowhere inside the folder.
    EXPECT_TRUE(fs::is_empty(dir.path() / "nodes/folder"));
}

TEST(AtomicWrite, TheTemporaryIsNeverOpenedThroughWhatIsAlreadyThere) {
    TempFolder dir(TempFolder::Content::Empty);
    // The temporary's name is the target's plus ".tmp" and this process id; planting that exact
    // name beside f.dat and g.dat tests what is already there.
    const std::string mark = ".tmp" + std::to_string(::getpid());
    dir.writeFile("victim.dat", "untouched");
    dir.writeFile("f.dat", "old");
    // A link at f.dat's temporary name pointing at victim.dat: opening through it would overwrite
    // the victim.
    fs::create_symlink("victim.dat", dir.path() / ("f.dat" + mark));
    dir.writeFile("g.dat", "old");
    dir.writeFile("g.dat" + mark, "left by a killed write under the same process id");

    const std::vector<uint8_t> fresh{'n', 'e', 'w'};
    // Both writes must still succeed with the planted names in the way.
    EXPECT_TRUE(plat::writeFileAtomic(std::string_view("f.dat"), fresh));
    EXPECT_TRUE(plat::writeFileAtomic(std::string_view("g.dat"), fresh));
    // Untouched, so the temporary was not opened through the link.
    EXPECT_EQ(dir.readFile("victim.dat"), "untouched");
    EXPECT_FALSE(fs::is_symlink(dir.path() / "f.dat"));
    EXPECT_EQ(dir.readFile("f.dat"), "new");
    EXPECT_EQ(dir.readFile("g.dat"), "new");
    // Both planted names are gone and nothing else was added.
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"victim.dat", "f.dat", "g.dat"}));
}

TEST(AtomicWrite, FoldersAreFlushedAfterTheRenameAndAfterBeingMade) {
    TempFolder dir(TempFolder::Content::Empty);
    // Records each folder flush with the names the folder held then; lastSyncOf gives the latest
    // such set.
    testing_support::FolderSyncRecorder syncs;
    ASSERT_TRUE(plat::ensureFolder("NEW\\SUB"));
    const auto top = syncs.lastSyncOf(dir.path());
    const auto made = syncs.lastSyncOf(dir.path() / "NEW");
    ASSERT_TRUE(top && made);
    // The top folder was flushed after NEW was made in it.
    EXPECT_TRUE(top->count("NEW"));
    // NEW was flushed holding SUB.
    EXPECT_EQ(*made, std::set<std::string>{"SUB"});

    const std::vector<uint8_t> b{'x'};
    ASSERT_TRUE(plat::writeFileAtomic(std::string_view("NEW\\SUB\\f.dat"), b));
    const auto written = syncs.lastSyncOf(dir.path() / "NEW/SUB");
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, std::set<std::string>{"f.dat"});  // after the rename: no temporary beside it
}

TEST(AtomicWrite, TargetThatCannotBeReplacedIsReportedAndKept) {
    TempFolder dir(TempFolder::Content::Empty);
    dir.writeFile("slot/keep.txt", "k");  // "slot" is a non-empty folder: rename must fail
    std::vector<uint8_t> b{'x'};
    EXPECT_FALSE(plat::writeFileAtomic(std::string_view("slot"), b));
    EXPECT_EQ(dir.readFile("slot/keep.txt"), "k");
}

TEST(PathResolver, PathsFromDataFilesMustStayInTheGameFolder) {
    struct Case {
        const char* path;
        bool confined;
    };
    const Case cases[] = {
        {"GRP\\Briefing\\b101.mvg", true}, {"grp/x.mvg", true},       {".\\GRP\\x.mvg", true},
        {"..\\x.mvg", false},               {"GRP\\..\\..\\x", false}, {"\\etc\\passwd", false},
        {"/etc/passwd", false},             {"C:\\x.mvg", false},      {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::isConfinedGamePath(c.path), c.confined) << c.path;
}

TEST(AtomicWrite, PiecesAreWrittenInOrderWithTheOldTailKeptOnRequest) {
    TempFolder dir(TempFolder::Content::Empty);
    dir.writeFile("f.dat", "xxxxxxxxxx");
    const std::vector<uint8_t> a = {'a', 'b'}, empty, c = {'c', 'd', 'e'};
    // The empty middle piece adds nothing: "ab" + "" + "cde" over ten x's with the tail kept gives
    // "abcdexxxxx".
    const std::span<const uint8_t> pieces[] = {a, empty, c};
    ASSERT_TRUE(plat::writeFileAtomic(std::string_view("f.dat"), plat::ByteSpans(pieces), true));
    EXPECT_EQ(dir.readFile("f.dat"), "abcdexxxxx");
    ASSERT_TRUE(plat::writeFileAtomic(std::string_view("f.dat"), plat::ByteSpans(pieces)));
    EXPECT_EQ(dir.readFile("f.dat"), "abcde");
}

// A save is hundreds of pieces, more than one call of the system takes at once.
TEST(AtomicWrite, HundredsOfPiecesAreWrittenInOrder) {
    TempFolder dir(TempFolder::Content::Empty);
    std::vector<std::vector<uint8_t>> bytes;
    std::string expected;
    // Piece i has i % 3 copies of letter 'a' + i % 26, so lengths cycle 0, 1, 2 and 300 pieces
    // give 100 × 3 = 300 bytes, empty pieces included.
    for (int i = 0; i < 300; ++i) {
        bytes.emplace_back(static_cast<size_t>(i % 3), static_cast<uint8_t>('a' + i % 26));
        expected.append(bytes.back().begin(), bytes.back().end());
    }
    const std::vector<std::span<const uint8_t>> pieces(bytes.begin(), bytes.end());
    ASSERT_TRUE(plat::writeFileAtomic(std::string_view("f.dat"), plat::ByteSpans(pieces)));
    EXPECT_EQ(dir.readFile("f.dat"), expected);
}

TEST(RegularFiles, OnlyARegularFileIsRead) {
    TempFolder dir(TempFolder::Content::Empty);
    dir.writeFile("plain.dat", "abcdef");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo.dat").c_str(), 0600), 0);
    std::filesystem::create_directories(dir.path() / "folder.dat");
    // The link ends at /dev/null, a character device.
    std::filesystem::create_symlink("/dev/null", dir.path() / "device.dat");
    std::filesystem::create_symlink(dir.path() / "plain.dat", dir.path() / "link.dat");

    EXPECT_EQ(*plat::readWholeFile("plain.dat", UINT64_MAX), (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e', 'f'}));
    EXPECT_EQ(*plat::readWholeFile("link.dat", UINT64_MAX), (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e', 'f'}));
    // With a limit of 4, readRegularFile gives the first four bytes.
    EXPECT_EQ(*plat::readRegularFile(dir.path() / "plain.dat", 4), (std::vector<uint8_t>{'a', 'b', 'c', 'd'}));
    // Opening the FIFO plainly would wait for a writer that never comes, so this loop also checks
    // that each call returns.
    for (const char* name : {"fifo.dat", "folder.dat", "device.dat"}) {
        EXPECT_FALSE(plat::readWholeFile(name, UINT64_MAX)) << name;
        EXPECT_FALSE(plat::readRegularFile(dir.path() / name)) << name;
        EXPECT_FALSE(plat::fileExists(name)) << name;
    }
}

// A file of its kind's longest length is read whole; one byte more and it is refused unread.
TEST(RegularFiles, AFileLongerThanItsKindIsRefused) {
    TempFolder dir(TempFolder::Content::Empty);
    dir.writeFile("f.dat", "abcdef");
    // A cap equal to the six-byte length is still read whole.
    EXPECT_EQ(*plat::readWholeFile("f.dat", 6), (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e', 'f'}));
    testing::internal::CaptureStderr();
    // One byte under the length is refused, with a message naming the path, the actual size and
    // the cap.
    EXPECT_FALSE(plat::readWholeFile("f.dat", 5));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "marevant: f.dat: 6 bytes, longer than any file of its kind (5); refused as broken\n");
}

TEST(AtomicWrite, TemporariesAreKnownByTheirOwnName) {
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {
        {"sav1001.sav.tmp4242", true}, {"SAV1001.SAV.tmp1", true},  {"sav1001.sav", false},
        {"sav1001.sav.tmp", false},    {"sav1001.sav.tmp4a", false}, {"notes.txt.tmp12", false},
        {".tmp12", false},             {"x.sav.tmp12.tmp3", false},  {".sav.tmp12", true},  // the end alone
    };
    // A name counts when it ends in the kind's ending, ".tmp" and one or more digits, case ignored
    // as "SAV1001.SAV.tmp1" shows: "tmp4a" has a letter, "x.sav.tmp12.tmp3" has ".sav.tmp12"
    // before its ".tmp3", and ".sav.tmp12" needs nothing before the ending.
    for (const auto& c : cases) EXPECT_EQ(plat::isWriteTemporaryName(c.name, ".sav"), c.temporary) << c.name;
}

// A temporary goes only once the process named in it has ended: another copy of the game (past
// the lock, as another user sharing the folder is) may be writing it. One of our own id was left
// by an earlier process that had it. No process has an id past the kernel's largest (2^22).
TEST(AtomicWrite, ATemporaryGoesOnlyOnceTheProcessWritingItHasEnded) {
    TempFolder dir(TempFolder::Content::Empty);
    // Forked and reaped at once, so its id names a process known to have ended.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    // This child pauses until killed at the end, so its id stays that of a running process.
    const pid_t running = ::fork();
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    const auto name = [](const char* file, pid_t pid) { return std::string(file) + ".tmp" + std::to_string(pid); };
    const struct {
        std::string name;
        bool gone;
    } cases[] = {
        {name("a.sav", ::getpid()), true},  {name("b.sav", ended), true},       {name("c.sav", 4194305), true},
        {name("d.sav", running), false},    {name("e.sav", ::getppid()), false}, {name("f.dat", ended), true},
        {name("f.dat", running), false},
    };
    for (const auto& c : cases) dir.writeFile(c.name, "being written");
    // The three .sav temporaries go: this process's own id, the ended one and the id past the
    // largest; the running child's and the parent's stay, and the f.dat ones are not .sav.
    EXPECT_EQ(plat::removeWriteTemporaries("", ".sav"), 3);
    // Only temporaries of the one named file are looked at, and only the ended process's goes.
    EXPECT_EQ(plat::removeWriteTemporariesOf("", "f.dat"), 1);
    for (const auto& c : cases) EXPECT_EQ(dir.exists(c.name), !c.gone) << c.name;

    // Another user's copy, which this one may not signal, is running too.
    const std::string others = name("g.sav", ::getpid()), gone = name("h.sav", ended);
    dir.writeFile(others, "being written");
    dir.writeFile(gone, "left by a killed write");
    // Lets the unprivileged child remove entries in the folder.
    fs::permissions(dir.path(), fs::perms::others_all, fs::perm_options::add);
    // From the child, this test process is another user's running copy that cannot be signalled,
    // so g stays; h names an ended process, so exactly one goes.
    EXPECT_EQ(testing_support::inUnprivilegedChild([] { return std::to_string(plat::removeWriteTemporaries("", ".sav")); }), "1");
    EXPECT_TRUE(dir.exists(others));
    EXPECT_FALSE(dir.exists(gone));
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
}
