#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include "app/mouse_input.h"
#include "app/settings_file.h"
#include "app/system_settings.h"
#include "platform/quit_signals.h"
#include "state/save_files.h"
#include "support/child_process.h"
#include "support/game_harness.h"

using testing_support::GameHarness;
using testing_support::TempFolder;

namespace {
std::string settingsBytes(size_t size, int16_t windowMode = 0) {
    std::string b(size, '\0');
    if (size >= 20) {
        b[16] = 1;
        b[18] = static_cast<char>(windowMode & 0xFF);
        b[19] = static_cast<char>((windowMode >> 8) & 0xFF);
    }
    return b;
}
}  // namespace

TEST(StartUp, SettingsFileDecidesWhetherAndHowTheGameStarts) {
    struct Case {
        int size;  // -1: no file
        const char* box;
    };
    const Case cases[] = {
        {-1, "システム情報ファイルが存在していません！"},
        {0, "システム情報ファイルの読み込みに失敗しました！"},
        {79, "システム情報ファイルの読み込みに失敗しました！"},
        {80, nullptr},
        {81, nullptr},
    };
    for (const auto& c : cases) {
        GameHarness game;
        std::filesystem::remove(game.folder().path() / "MVSystem.dat");
        if (c.size >= 0) game.folder().writeFile("MVSystem.dat", settingsBytes(static_cast<size_t>(c.size)));
        const bool started = game.start();
        EXPECT_EQ(started, c.box == nullptr) << c.size;
        EXPECT_EQ(game.platform().windowOpen(), started) << c.size;
        if (c.box) {
            ASSERT_EQ(game.platform().boxes().size(), 1u) << c.size;
            EXPECT_EQ(game.platform().boxes()[0].caption, "Error");
            EXPECT_EQ(game.platform().boxes()[0].text, c.box);
            EXPECT_EQ(game.loop().exitCode(), 0);
        } else {
            EXPECT_TRUE(game.platform().boxes().empty());
        }
    }
}

TEST(StartUp, WindowModeSelectsTheClientSize) {
    struct Case {
        int16_t mode;
        int width, height;
    };
    for (Case c : {Case{0, 896, 640}, {1, 1152, 896}, {-1, 1152, 896}, {2, 1152, 896}}) {
        GameHarness game;
        game.folder().writeFile("MVSystem.dat", settingsBytes(80, c.mode));
        ASSERT_TRUE(game.start());
        EXPECT_EQ(game.platform().windowWidth(), c.width) << c.mode;
        EXPECT_EQ(game.platform().windowHeight(), c.height) << c.mode;
        EXPECT_EQ(game.platform().caption(), "Marevant Ver1.51");
        EXPECT_EQ(game.app().largeWindow, c.mode);
    }
}

TEST(StartUp, SecondInstanceEndsAtOnceShowingNothing) {
    GameHarness game;
    game.platform().holdInstance("marevantApp");
    EXPECT_FALSE(game.start());
    EXPECT_EQ(game.loop().exitCode(), 0);
    EXPECT_FALSE(game.platform().windowOpen());
    EXPECT_TRUE(game.platform().boxes().empty());
}

TEST(StartUp, ASaveKilledMidWriteLeavesNoTemporaryBehind) {
    GameHarness game;
    game.folder().writeFile("SAV/sav1001.sav", "the slot's save");
    // No process has an id past the kernel's largest (2^22).
    game.folder().writeFile("SAV/sav1001.sav.tmp4194305", "half a save");
    // Another copy's, past the lock (two users sharing the folder), still being written.
    const std::string another = "SAV/sav1002.sav.tmp" + std::to_string(::getppid());
    game.folder().writeFile(another, "being written");
    ASSERT_TRUE(game.start());
    EXPECT_FALSE(game.folder().exists("SAV/sav1001.sav.tmp4194305"));
    EXPECT_EQ(game.folder().readFile("SAV/sav1001.sav"), "the slot's save");
    EXPECT_TRUE(game.folder().exists(another));
}

TEST(StartUp, ASecondInstanceLeavesTheFirstOnesTemporaries) {
    GameHarness game;
    game.folder().writeFile("SAV/sav1001.sav.tmp31337", "being written");
    game.folder().writeFile("MVSystem.dat.tmp31337", "being written");
    game.platform().holdInstance("marevantApp");
    EXPECT_FALSE(game.start());
    EXPECT_TRUE(game.folder().exists("SAV/sav1001.sav.tmp31337"));
    EXPECT_TRUE(game.folder().exists("MVSystem.dat.tmp31337"));
}

TEST(StartUp, TheSettingsFileAndTheAddOnMarkerKilledMidWriteLeaveNoTemporaryBehind) {
    GameHarness game;
    const std::string settings = game.folder().readFile("MVSystem.dat");
    game.folder().writeFile("MVSystem.dat.tmp4194305", settings.substr(0, 40));
    game.folder().writeFile("mvsystem.DAT.tmp" + std::to_string(::getpid()), "x");  // ours left none
    game.folder().writeFile("appMrg.dat.tmp4194306", "Marevant");
    const std::string another = "appMrg.dat.tmp" + std::to_string(::getppid());  // a running copy's
    game.folder().writeFile(another, "being written");
    const char* kept[] = {"MVSystem.dat.tmp", "MVSystem.dat.tmp12a", "OldMVSystem.dat.tmp5", "appMrg.dat.bak.tmp5",
                          "notes.txt.tmp12"};
    for (const char* name : kept) game.folder().writeFile(name, "not a stale temporary");
    std::filesystem::create_directories(game.folder().path() / "appMrg.dat.tmp9");
    game.folder().writeFile("elsewhere.dat", "a link's target");
    std::filesystem::create_symlink("elsewhere.dat", game.folder().path() / "MVSystem.dat.tmp6");
    ASSERT_TRUE(game.start());

    for (const std::string& gone : {std::string("MVSystem.dat.tmp4194305"), "mvsystem.DAT.tmp" + std::to_string(::getpid()),
                                    std::string("appMrg.dat.tmp4194306")})
        EXPECT_FALSE(game.folder().exists(gone)) << gone;
    EXPECT_TRUE(game.folder().exists(another));
    for (const char* name : kept) EXPECT_TRUE(game.folder().exists(name)) << name;
    EXPECT_TRUE(std::filesystem::is_directory(game.folder().path() / "appMrg.dat.tmp9"));
    EXPECT_TRUE(std::filesystem::is_symlink(game.folder().path() / "MVSystem.dat.tmp6"));  // only regular files go
    EXPECT_EQ(game.folder().readFile("elsewhere.dat"), "a link's target");
    EXPECT_EQ(game.folder().readFile("MVSystem.dat"), settings);
}

TEST(StartUp, ASettingsFileThatIsNotARegularFileIsMissing) {
    GameHarness game;
    std::filesystem::remove(game.folder().path() / "MVSystem.dat");
    ASSERT_EQ(::mkfifo((game.folder().path() / "MVSystem.dat").c_str(), 0600), 0);
    EXPECT_FALSE(game.start());
    ASSERT_EQ(game.platform().boxes().size(), 1u);
    EXPECT_EQ(game.platform().boxes()[0].text, "システム情報ファイルが存在していません！");
}

TEST(FrameLoop, PacesFramesAt33msAndResetsAfterASlowFrame) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    auto& p = game.platform();
    std::vector<uint32_t> starts;
    int slowFrame = 5;
    game.app().currentScene = game.app().requestedScene = 8;
    // A frame takes no time on the virtual clock, so the clock after a frame is its start.
    for (int i = 1; i <= 8; ++i) {
        ASSERT_TRUE(game.frame());
        starts.push_back(p.milliseconds());
        if (i == slowFrame) p.advance(50);  // this frame takes 50 ms
    }
    EXPECT_EQ(p.framesPresented(), 8);  // the map drew every one of them
    // The first frame starts 28 ms after the reference; on-time frames then come every 33 ms.
    EXPECT_EQ(starts[0], 28u);
    for (int i = 1; i < slowFrame; ++i) EXPECT_EQ(starts[i] - starts[i - 1], 33u) << i;
    // The fifth frame takes 50 ms; the next one starts as soon as the loop sees it late, and
    // being late (elapsed >= 33) it resets the reference to its own start: 28 ms to the next.
    EXPECT_EQ(starts[slowFrame] - starts[slowFrame - 1], 50u);
    EXPECT_EQ(starts[slowFrame + 1] - starts[slowFrame], 28u);
    EXPECT_EQ(starts[slowFrame + 2] - starts[slowFrame + 1], 33u);
}

TEST(FrameLoop, CloseRequestIsIgnoredAndQuitSceneEndsTheProgram) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    game.platform().pushEvent({plat::EventKind::CloseRequested, 0});
    game.frames(2);
    EXPECT_TRUE(game.platform().windowOpen());
    game.folder().writeFile("MVSystem.dat", std::string(80, '\0'));
    game.app().settings.bgmVolume = 3;
    game.app().requestedScene = 10;
    game.frame();                // the switch to scene 10 happens at the end of this frame
    EXPECT_TRUE(game.frame());   // this frame destroys the window
    EXPECT_FALSE(game.frame());  // and no further frame runs
    EXPECT_FALSE(game.platform().windowOpen());
    EXPECT_EQ(game.loop().application(), nullptr);
    EXPECT_FALSE(game.loop().pass());
    EXPECT_EQ(game.folder().readFile("MVSystem.dat")[22], 3);  // settings written on the way out
}

// Ctrl+C, a logout or a closed terminal: the game ends as by the title's quit, the settings (with
// the progress in them) written on the way out; a close request before it changed nothing.
TEST(FrameLoop, SigintSigtermAndSighupEndTheGameAsTheTitlesQuitDoes) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        GameHarness game;
        ASSERT_TRUE(game.start());
        const plat::QuitSignals quitSignals;
        game.frame();
        game.platform().pushEvent({plat::EventKind::CloseRequested, 0});
        game.frames(2);
        ASSERT_TRUE(game.running());
        game.folder().writeFile("MVSystem.dat", std::string(80, '\0'));
        game.app().settings.bgmVolume = 3;
        game.app().settings.stageState[1] = 1;
        const int framesBefore = game.loop().framesRun();
        std::raise(signal);
        EXPECT_FALSE(game.frame());
        EXPECT_EQ(game.loop().framesRun(), framesBefore) << "no frame runs after the signal";
        EXPECT_FALSE(game.platform().windowOpen());
        EXPECT_EQ(game.loop().application(), nullptr);
        EXPECT_EQ(game.loop().exitCode(), 0);
        const std::string bytes = game.folder().readFile("MVSystem.dat");
        const auto written = parseSystemSettings(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->bgmVolume, 3);
        EXPECT_EQ(written->stageState[1], 1);
    }
}

// The display gone under a running game (the X server ended): before the platform ends the
// process, the settings, with the progress in them, are written as a quit writes them.
TEST(FrameLoop, ALostDisplayHasTheSettingsWrittenAsAQuitWritesThem) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    game.frame();
    game.folder().writeFile("MVSystem.dat", std::string(80, '\0') + "tail");
    game.app().settings.bgmVolume = 3;
    game.app().settings.stageState[1] = 1;
    const SystemSettings settings = game.app().settings;
    ASSERT_TRUE(game.platform().loseDisplay());
    const std::string bytes = game.folder().readFile("MVSystem.dat");
    ASSERT_EQ(bytes.size(), 84u);
    EXPECT_EQ(std::memcmp(bytes.data(), &settings, sizeof settings), 0);
    EXPECT_EQ(bytes.substr(80), "tail");
    for (const auto& entry : std::filesystem::directory_iterator(game.folder().path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// Under a file-size limit below a save's length the save fails for want of room, as the player is
// told, and the game goes on: the limit's signal does not end it.
TEST(FrameLoop, AFileSizeLimitFailsASaveForWantOfRoomAndTheGameGoesOn) {
    const std::string wrong = testing_support::inChild([]() -> std::string {
        GameHarness game;
        if (!game.start()) return "the game did not start";
        const plat::QuitSignals quitSignals;
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1 << 20;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "no file-size limit";
        std::string wrong;
        SaveFailure failure = SaveFailure::None;
        if (saveGame(saveBaseName(1, 1), SaveStamp{}, nullptr, &failure)) wrong += "saved past the limit; ";
        if (failure != SaveFailure::NoRoom) wrong += "not told as no room; ";
        if (!game.frame() || !game.running()) wrong += "the game ended; ";
        return wrong;
    });
    EXPECT_EQ(wrong, "");
}

TEST(FrameLoop, FunctionKeysSetTheClearLevelOnlyInTheMapWithTheDebugKey) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    game.frame();
    game.app().currentScene = 8;
    game.app().requestedScene = -1;
    game.platform().pushEvent({plat::EventKind::KeyDown, 3});
    game.frame();
    EXPECT_EQ(game.app().clearLevel, 0);
    game.app().warResultDispTest = 1;
    // F1 to F6 give their own level; other keys (0: not a function key) leave it.
    for (int key = 1; key <= 6; ++key) {
        game.platform().pushEvent({plat::EventKind::KeyDown, key});
        game.frame();
        EXPECT_EQ(game.app().clearLevel, key) << "F" << key;
    }
    for (int other : {0, 7, 12}) {
        game.app().clearLevel = 0;
        game.platform().pushEvent({plat::EventKind::KeyDown, other});
        game.frame();
        EXPECT_EQ(game.app().clearLevel, 0) << other;
    }
    game.platform().pushEvent({plat::EventKind::KeyDown, 7});
    game.platform().pushEvent({plat::EventKind::KeyDown, 3});
    game.frame();
    EXPECT_EQ(game.app().clearLevel, 3);
    game.app().currentScene = 1;
    game.platform().pushEvent({plat::EventKind::KeyDown, 5});
    game.frame();
    EXPECT_EQ(game.app().clearLevel, 3);
}

TEST(FrameLoop, ActivationAcquiresTheMouseAgain) {
    GameHarness game;
    ASSERT_TRUE(game.start());
    game.platform().loseMouse();
    const int before = game.platform().mouseAcquireCount();
    game.platform().pushEvent({plat::EventKind::Activated, 0});
    game.frame();
    EXPECT_GT(game.platform().mouseAcquireCount(), before);
    EXPECT_TRUE(game.platform().mouseAcquired());
}
