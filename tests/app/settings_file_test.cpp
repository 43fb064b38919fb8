#include <gtest/gtest.h>

#include <cstring>

#include "app/addon_merge.h"
#include "app/application.h"
#include "app/settings_file.h"
#include "support/game_harness.h"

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

namespace {
struct MergeOutcome {
    int result;
    SystemSettings settings;
    std::vector<std::string> boxes;
    bool marker;
};

MergeOutcome merge(const char* appendDat, bool alsoInProgramFolder = true) {
    GameHarness game;
    TempFolder programFolder(TempFolder::Content::Empty);
    game.folder().writeFile("append.dat", appendDat);
    if (!alsoInProgramFolder) game.platform().setProgramFolder(programFolder.str());
    std::filesystem::current_path(game.folder().path());
    EXPECT_TRUE(game.start());
    MergeOutcome out{0, game.app().settings, {}, game.folder().exists("appMrg.dat")};
    for (const auto& b : game.platform().boxes()) {
        EXPECT_EQ(b.caption, "シナリオ追加エラー");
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
    auto three = merge("[System]\nappendTotalNum=3\nappendHiddenNo=0\n");
    EXPECT_EQ(three.result, 0);
    EXPECT_TRUE(three.marker);
    EXPECT_TRUE(three.boxes.empty());
    for (int i = 7; i < 10; ++i) {
        EXPECT_EQ(three.settings.stagePresent[i], 1) << i;
        EXPECT_EQ(three.settings.stageState[i], 2) << i;
        EXPECT_EQ(three.settings.stageBestLevel[i], 0) << i;
    }
    EXPECT_EQ(three.settings.stagePresent[10], 0);
    EXPECT_EQ(three.settings.stageState[0], 1);  // stages 1-7 untouched

    auto hidden = merge("[System]\nappendTotalNum=3\nappendHiddenNo=9\n");
    EXPECT_EQ(hidden.settings.stagePresent[8], 1);
    EXPECT_EQ(hidden.settings.stageState[8], 0);
    EXPECT_EQ(hidden.settings.stageState[7], 2);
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
    };
    for (const auto& c : cases) {
        auto out = merge(c.ini, c.inProgramFolder);
        ASSERT_EQ(out.boxes.size(), 1u) << c.ini;
        EXPECT_EQ(out.boxes[0], c.text) << c.ini;
        EXPECT_FALSE(out.marker);
        EXPECT_EQ(out.settings.stagePresent[7], 0);
        EXPECT_EQ(out.result, 1);
    }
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
