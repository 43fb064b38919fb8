#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/sjis.h"
#include "support/temp_folder.h"

using testing_support::TempFolder;

TEST(PathResolver, MatchesEachComponentExactlyThenIgnoringCase) {
    TempFolder dir(TempFolder::Content::Empty);
    dir.writeFile("Dat/Scen/Scenario_01.dat", "a");
    dir.writeFile("Dat/Scen/scenario_01.DAT", "b");  // an exact match wins over a case-folded one
    dir.writeFile("GRP/menu00.mvg", "c");

    EXPECT_EQ(*plat::readWholeFile("Dat\\Scen\\scenario_01.DAT"), std::vector<uint8_t>{'b'});
    EXPECT_EQ(*plat::readWholeFile("DAT\\SCEN\\Scenario_01.dat"), std::vector<uint8_t>{'a'});
    EXPECT_EQ(*plat::readWholeFile("grp\\MENU00.mvg"), std::vector<uint8_t>{'c'});
    EXPECT_FALSE(plat::fileExists("DAT\\UNIT\\Fleet0101.dat"));   // missing component
    EXPECT_FALSE(plat::fileExists("Dat\\Scen\\Scenario_02.dat"));  // missing file
    EXPECT_FALSE(plat::fileExists("Dat\\Scen"));                   // a folder is not a file
}

TEST(PathResolver, FindsJapaneseNamesInUtf8AndInCp932Bytes) {
    TempFolder dir(TempFolder::Content::Empty);
    const std::string& name = plat::sj("★debugFile707.txt");
    EXPECT_FALSE(plat::fileExists(name));
    dir.writeFile("★debugFile707.txt", "x");  // UTF-8 on disk
    EXPECT_TRUE(plat::fileExists(name));
    std::filesystem::remove(dir.path() / "★debugFile707.txt");
    dir.writeFile(plat::sj("★DEBUGFILE707.TXT"), "y");  // raw CP932 bytes on disk, other case
    EXPECT_TRUE(plat::fileExists(name));
}

TEST(PathResolver, WritePathKeepsExistingFoldersCase) {
    TempFolder dir(TempFolder::Content::Empty);
    std::filesystem::create_directories(dir.path() / "Sav");
    EXPECT_EQ(plat::resolveForWrite("SAV\\sav1001.sav"), std::filesystem::path("Sav/sav1001.sav"));
    EXPECT_TRUE(plat::ensureFolder("NEW\\SUB"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "NEW/SUB"));
}

TEST(AtomicWrite, ReplacesWholeFileAndKeepsLongerTailOnRequest) {
    TempFolder dir(TempFolder::Content::Empty);
    dir.writeFile("f.dat", "0123456789");
    std::vector<uint8_t> abc{'a', 'b', 'c'};
    ASSERT_TRUE(plat::writeFileAtomic(std::string_view("f.dat"), abc, true));
    EXPECT_EQ(dir.readFile("f.dat"), "abc3456789");
    ASSERT_TRUE(plat::writeFileAtomic(std::string_view("f.dat"), abc, false));
    EXPECT_EQ(dir.readFile("f.dat"), "abc");
    // Only the file itself is left behind, no temporary.
    int files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1);
}

TEST(AtomicWrite, FailedWriteLeavesOldFileIntact) {
    if (geteuid() == 0) GTEST_SKIP() << "root can write into a read-only folder";
    TempFolder dir(TempFolder::Content::Empty);
    dir.writeFile("ro/f.dat", "old");
    std::filesystem::permissions(dir.path() / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::vector<uint8_t> fresh{'n', 'e', 'w'};
    EXPECT_FALSE(plat::writeFileAtomic(std::string_view("ro\\f.dat"), fresh));
    EXPECT_EQ(dir.readFile("ro/f.dat"), "old");
}

TEST(AtomicWrite, MissingFolderFailsWithoutCreatingAnything) {
    TempFolder dir(TempFolder::Content::Empty);
    std::vector<uint8_t> b{'x'};
    EXPECT_FALSE(plat::writeFileAtomic(std::string_view("nofolder\\f.dat"), b));
    EXPECT_FALSE(dir.exists("nofolder"));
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
    const std::span<const uint8_t> pieces[] = {a, empty, c};
    ASSERT_TRUE(plat::writeFileAtomic(std::string_view("f.dat"), plat::ByteSpans(pieces), true));
    EXPECT_EQ(dir.readFile("f.dat"), "abcdexxxxx");
    ASSERT_TRUE(plat::writeFileAtomic(std::string_view("f.dat"), plat::ByteSpans(pieces)));
    EXPECT_EQ(dir.readFile("f.dat"), "abcde");
}

TEST(RegularFiles, OnlyARegularFileIsRead) {
    TempFolder dir(TempFolder::Content::Empty);
    dir.writeFile("plain.dat", "abcdef");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo.dat").c_str(), 0600), 0);
    std::filesystem::create_directories(dir.path() / "folder.dat");
    std::filesystem::create_symlink("/dev/null", dir.path() / "device.dat");
    std::filesystem::create_symlink(dir.path() / "plain.dat", dir.path() / "link.dat");

    EXPECT_EQ(*plat::readWholeFile("plain.dat"), (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e', 'f'}));
    EXPECT_EQ(*plat::readWholeFile("link.dat"), (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e', 'f'}));
    EXPECT_EQ(*plat::readRegularFile(dir.path() / "plain.dat", 4), (std::vector<uint8_t>{'a', 'b', 'c', 'd'}));
    for (const char* name : {"fifo.dat", "folder.dat", "device.dat"}) {
        EXPECT_FALSE(plat::readWholeFile(name)) << name;
        EXPECT_FALSE(plat::readRegularFile(dir.path() / name)) << name;
        EXPECT_FALSE(plat::fileExists(name)) << name;
    }
}

TEST(AtomicWrite, TemporariesAreKnownByTheirOwnName) {
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {
        {"sav1001.sav.tmp4242", true}, {"SAV1001.SAV.tmp1", true},  {"sav1001.sav", false},
        {"sav1001.sav.tmp", false},    {"sav1001.sav.tmp4a", false}, {"notes.txt.tmp12", false},
        {".tmp12", false},             {"x.sav.tmp12.tmp3", false},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::isWriteTemporaryName(c.name, ".sav"), c.temporary) << c.name;
}
