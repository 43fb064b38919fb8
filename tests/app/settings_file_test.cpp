#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/addon_merge.h"
#include "app/application.h"
#include "app/settings_file.h"
#include "support/child_process.h"
#include "support/failing_allocation.h"
#include "support/game_harness.h"
#include "support/memory_limit.h"

using testing_support::GameHarness;
using testing_support::TempFolder;

TEST(SettingsFile, WriteKeepsALongerFilesTail) {
    TempFolder dir(TempFolder::Content::Empty);
    std::string hundred(100, '\0');
    for (int i = 0; i < 100; ++i) hundred[static_cast<size_t>(i)] = static_cast<char>(i);
    dir.writeFile("MVSystem.dat", hundred);
    SystemSettings s;
    ASSERT_TRUE(readSystemSettings(s));
    // Byte i of the file holds i: each field reads the bytes at its own offset.
    const std::pair<int, int> words[] = {{s.scenarioNumber, 16}, {s.windowMode, 18}, {s.messageSpeed, 20},
                                         {s.bgmVolume, 22},      {s.effectVolume, 24}, {s.mapZoom, 28},
                                         {s.gameSpeed, 30}};
    for (const auto& [value, at] : words) EXPECT_EQ(value, at | (at + 1) << 8) << at;
    EXPECT_EQ(s.showRoutes, 26);
    EXPECT_EQ(s.showSearchRanges, 27);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(s.stagePresent[i], 32 + i);
        EXPECT_EQ(s.stageState[i], 44 + i);
        EXPECT_EQ(s.stageBestLevel[i], 56 + i);
    }
    s.bgmVolume = 9;
    ASSERT_TRUE(writeSystemSettings(s));
    std::string after = dir.readFile("MVSystem.dat");
    ASSERT_EQ(after.size(), 100u);
    EXPECT_EQ(after.substr(80), hundred.substr(80));
    EXPECT_EQ(after[22], 9);
    EXPECT_EQ(after.substr(0, 22), hundred.substr(0, 22));  // reserved bytes written back as read
}

// An allocation failing anywhere in the write: the failure reaches the caller, the old file is
// whole and no temporary is left; with none failing the record is written before the old tail.
TEST(SettingsFile, AWriteShortOfMemoryLeavesTheOldFileWholeAndNoTemporary) {
    if (!testing_support::allocationsCounted()) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    TempFolder dir(TempFolder::Content::Empty);
    const std::string old = std::string(80, '\x01') + "tail";
    SystemSettings s;
    std::memset(&s, 0x02, sizeof s);
    const std::string wrong = testing_support::inChild([&] {
        const auto left = [&](const std::string& content) -> std::string {
            std::string wrong = dir.readFile("MVSystem.dat") == content ? "" : "the file does not hold what it should; ";
            for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
                if (entry.path().filename() != "MVSystem.dat") wrong += "left: " + entry.path().filename().string() + "; ";
            return wrong;
        };
        bool written = false;
        return testing_support::failEachAllocation(
            [&] { written = writeSystemSettings(s); },
            [&](const testing_support::FailedRun& run) { return (run.threw ? "" : "not thrown; ") + left(old); },
            [&] { return (written ? "" : "not written; ") + left(std::string(80, '\x02') + "tail"); },
            [&] { dir.writeFile("MVSystem.dat", old); });
    });
    EXPECT_EQ(wrong, "");
}

TEST(SettingsFile, ShortFileLeavesTheDestinationUnchanged) {
    TempFolder dir(TempFolder::Content::Empty);
    dir.writeFile("MVSystem.dat", std::string(79, '\x07'));
    SystemSettings s;
    std::memset(&s, 0x55, sizeof s);
    EXPECT_FALSE(readSystemSettings(s));
    EXPECT_EQ(s.bgmVolume, 0x5555);
}

TEST(SettingsFile, FailedSecondReadKeepsTheStartUpBytes) {
    // The file is gone by the time the application reads it again: it keeps what the start-up
    // check read and writes exactly that back, never garbage.
    TempFolder dir(TempFolder::Content::Empty);
    plat::HeadlessPlatform platform;
    platform.setProgramFolder(dir.str());
    SystemSettings startup;
    for (size_t i = 0; i < sizeof startup; ++i) reinterpret_cast<uint8_t*>(&startup)[i] = static_cast<uint8_t>(i * 3);
    {
        Application app(platform, 896, 640, startup);
        EXPECT_EQ(std::memcmp(&app.settings, &startup, sizeof startup), 0);
    }
    std::string written = dir.readFile("MVSystem.dat");
    ASSERT_EQ(written.size(), 80u);
    EXPECT_EQ(std::memcmp(written.data(), &startup, 80), 0);
}

// A settings file padded to tens of GiB of holes: start-up reads its record alone, and a write
// replaces the record and keeps the padding where it lies, under a limit on the address space
// far below the padding's size.
TEST(SettingsFile, AFilePaddedFarPastItsRecordIsReadAndWrittenAsItsRecord) {
    GameHarness game;
    const auto file = game.folder().path() / "MVSystem.dat";
    std::string record = game.folder().readFile("MVSystem.dat").substr(0, 80);
    record[22] = 3;  // bgmVolume
    game.folder().writeFile("MVSystem.dat", record);
    const uintmax_t padded = uintmax_t{64} << 30;
    std::filesystem::resize_file(file, padded);
    const std::string wrong = testing_support::inChild([&] {
        std::string wrong;
        if (!testing_support::kAddressSanitizer) wrong += testing_support::limitAddressSpace(size_t{512} << 20);
        if (!game.start()) return wrong + "the game did not start; ";
        if (game.app().settings.bgmVolume != 3) wrong += "another record read; ";
        SystemSettings s = game.app().settings;
        s.bgmVolume = 9;
        if (!writeSystemSettings(s)) wrong += "not written; ";
        SystemSettings again{};
        if (!readSystemSettings(again) || again.bgmVolume != 9) wrong += "the new record is not read back; ";
        return wrong;
    });
    EXPECT_EQ(wrong, "");
    EXPECT_EQ(std::filesystem::file_size(file), padded);
    for (const auto& entry : std::filesystem::directory_iterator(game.folder().path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

namespace {
struct MergeOutcome {
    int result;
    SystemSettings settings;
    SystemSettings onDisk;  // the settings file as start-up left it, before the game ends
    std::vector<std::string> boxes;
    bool marker;
    std::string markerText;
};

// Stages 8 to 12 start absent but open with a best level, so every field the merge sets shows.
constexpr uint8_t kStateBefore = 1, kBestBefore = 5;

MergeOutcome merge(const char* appendDat, bool alsoInProgramFolder = true) {
    GameHarness game;
    TempFolder programFolder(TempFolder::Content::Empty);
    std::string file = game.folder().readFile("MVSystem.dat");
    for (size_t i = 7; i < 12; ++i) {
        file[32 + i] = 0;
        file[44 + i] = kStateBefore;
        file[56 + i] = kBestBefore;
    }
    game.folder().writeFile("MVSystem.dat", file);
    game.folder().writeFile("append.dat", appendDat);
    if (!alsoInProgramFolder) game.platform().setProgramFolder(programFolder.str());
    std::filesystem::current_path(game.folder().path());
    EXPECT_TRUE(game.start());
    const bool marker = game.folder().exists("appMrg.dat");
    MergeOutcome out{0, game.app().settings, {}, {}, marker, marker ? game.folder().readFile("appMrg.dat") : ""};
    const std::string onDisk = game.folder().readFile("MVSystem.dat");
    EXPECT_GE(onDisk.size(), sizeof out.onDisk);
    std::memcpy(&out.onDisk, onDisk.data(), std::min(onDisk.size(), sizeof out.onDisk));
    for (const auto& b : game.platform().boxes()) {
        EXPECT_EQ(b.caption, "シナリオ追加エラー");
        EXPECT_EQ(b.buttons, plat::BoxButtons::Ok);
        out.boxes.push_back(b.text);
    }
    // Run the merge again directly for its result code, on the state start-up left.
    std::filesystem::remove(game.folder().path() / "appMrg.dat");
    game.app().settings = SystemSettings{};
    out.result = mergeAddOnScenarios(game.app());
    return out;
}
}  // namespace

TEST(AddOnMerge, MergesValidDescriptionsOnce) {
    // hidden: the stage number that stays locked, 0 for none. The bounds of both keys are accepted.
    struct Case {
        int total, hidden;
    };
    const Case cases[] = {{3, 0}, {3, 9}, {1, 0}, {1, 8}, {5, 0}, {5, 12}, {3, 10}};
    for (const Case& c : cases) {
        const std::string ini =
            "[System]\nappendTotalNum=" + std::to_string(c.total) + "\nappendHiddenNo=" + std::to_string(c.hidden) + "\n";
        SCOPED_TRACE(ini);
        auto out = merge(ini.c_str());
        EXPECT_EQ(out.result, 0);
        EXPECT_TRUE(out.boxes.empty());
        EXPECT_EQ(out.markerText, "Marevant Ver1.51");  // the caption, no line end and no zero
        for (int i = 7; i < 12; ++i) {
            SCOPED_TRACE(i + 1);
            const bool added = i < 7 + c.total;
            const int state = !added ? kStateBefore : (c.hidden == i + 1 ? 0 : 2);
            for (const SystemSettings* s : {&out.settings, &out.onDisk}) {
                EXPECT_EQ(s->stagePresent[i], added ? 1 : 0);
                EXPECT_EQ(s->stageState[i], state);
                EXPECT_EQ(s->stageBestLevel[i], added ? 0 : kBestBefore);
            }
        }
        EXPECT_EQ(out.settings.stageState[0], 1);  // stages 1-7 untouched
        EXPECT_EQ(std::memcmp(out.settings.stagePresent, out.onDisk.stagePresent, 7), 0);
    }
}

TEST(AddOnMerge, RefusesBadDescriptionsWithTheirMessages) {
    struct Case {
        const char* ini;
        bool inProgramFolder;
        const char* text;
    };
    const Case cases[] = {
        {"[System]\nappendHiddenNo=0\n", true, "error1:\n追加シナリオ数情報が見つかりません"},
        {"[System]\nappendTotalNum=3\n", true, "error2:\n隠しシナリオ情報が見つかりません"},
        {"[System]\nappendTotalNum=6\nappendHiddenNo=0\n", true, "error3:\n追加シナリオ数情報が正しくありません"},
        {"[System]\nappendTotalNum=0\nappendHiddenNo=0\n", true, "error3:\n追加シナリオ数情報が正しくありません"},
        {"[System]\nappendTotalNum=3\nappendHiddenNo=7\n", true, "error4:\n隠しシナリオ情報が正しくありません"},
        {"[System]\nappendTotalNum=3\nappendHiddenNo=11\n", true, "error4:\n隠しシナリオ情報が正しくありません"},
        {"[System]\nappendTotalNum=3\nappendHiddenNo=0\n", false, "error1:\n追加シナリオ数情報が見つかりません"},
        // The checks run in order: the first that fails names the error.
        {"[System]\n", true, "error1:\n追加シナリオ数情報が見つかりません"},
        {"[System]\nappendTotalNum=6\n", true, "error2:\n隠しシナリオ情報が見つかりません"},
        {"[System]\nappendTotalNum=6\nappendHiddenNo=7\n", true, "error3:\n追加シナリオ数情報が正しくありません"},
        {"[System]\nappendTotalNum=5\nappendHiddenNo=13\n", true, "error4:\n隠しシナリオ情報が正しくありません"},
        {"[System]\nappendTotalNum=1\nappendHiddenNo=9\n", true, "error4:\n隠しシナリオ情報が正しくありません"},
    };
    for (const auto& c : cases) {
        auto out = merge(c.ini, c.inProgramFolder);
        ASSERT_EQ(out.boxes.size(), 1u) << c.ini;
        EXPECT_EQ(out.boxes[0], c.text) << c.ini;
        EXPECT_FALSE(out.marker);
        EXPECT_EQ(out.settings.stagePresent[7], 0);
        EXPECT_EQ(out.settings.stageState[7], kStateBefore);
        EXPECT_EQ(out.settings.stageBestLevel[7], kBestBefore);
        EXPECT_EQ(out.result, 1);
    }
}

// The merge runs only when the current folder holds the description, though its values are read
// from the program's folder.
TEST(AddOnMerge, ADescriptionOnlyInTheProgramsFolderIsNotMerged) {
    GameHarness game;
    TempFolder programFolder(TempFolder::Content::Empty);
    programFolder.writeFile("append.dat", "[System]\nappendTotalNum=2\nappendHiddenNo=0\n");
    game.platform().setProgramFolder(programFolder.str());
    std::filesystem::current_path(game.folder().path());
    ASSERT_TRUE(game.start());
    EXPECT_TRUE(game.platform().boxes().empty());
    EXPECT_FALSE(game.folder().exists("appMrg.dat"));
    EXPECT_FALSE(programFolder.exists("appMrg.dat"));
    EXPECT_EQ(game.app().settings.stagePresent[7], 0);
    EXPECT_EQ(game.app().settings.stagePresent[8], 0);
}

TEST(AddOnMerge, MarkerPreventsASecondMerge) {
    GameHarness game;
    game.folder().writeFile("append.dat", "[System]\nappendTotalNum=2\nappendHiddenNo=0\n");
    game.folder().writeFile("appMrg.dat", "Marevant Ver1.51");
    ASSERT_TRUE(game.start());
    EXPECT_EQ(game.app().settings.stagePresent[7], 0);
}

TEST(AddOnMerge, FailedMarkerWriteRestoresTheSettings) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    game.folder().writeFile("append.dat", "[System]\nappendTotalNum=2\nappendHiddenNo=0\n");
    std::filesystem::create_directories(game.folder().path() / "appMrg.dat" / "x");  // cannot be replaced
    EXPECT_EQ(mergeAddOnScenarios(game.app()), 4);
    EXPECT_EQ(game.app().settings.stagePresent[7], 0);
    EXPECT_EQ(game.platform().boxes().back().text, "error9:チェック用ファイル作成に失敗しました");
    EXPECT_EQ(game.folder().readFile("MVSystem.dat")[32 + 7], 0);
}
