// Running out of memory, under a real limit on the address space in a child process: the game
// ends with its own message box, never by an abort or a crash, and leaves no file half written.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "app/system_settings.h"
#include "platform/quit_signals.h"
#include "support/child_process.h"
#include "support/failing_allocation.h"
#include "support/game_harness.h"
#include "support/memory_limit.h"
#include "support/stage_player.h"

using testing_support::GameHarness;

namespace {

// What is wrong with how the game ended: the one box saying memory ran out, exit code 1, the
// window and the application gone, no temporary of a write left in the folder.
std::string wrongWithTheEnd(GameHarness& game) {
    std::string wrong;
    const auto& boxes = game.platform().boxes();
    if (boxes.size() != 1 || boxes[0].caption != "Error" || boxes[0].text != "メモリが不足したため、ゲームを終了します。")
        wrong += "not the one box saying memory ran out; ";
    if (game.loop().exitCode() != 1) wrong += "exit code " + std::to_string(game.loop().exitCode()) + "; ";
    if (game.platform().windowOpen() || game.loop().application()) wrong += "the window or the application is left; ";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game.folder().path()))
        if (entry.path().filename().string().find(".tmp") != std::string::npos)
            wrong += "a temporary is left: " + entry.path().filename().string() + "; ";
    return wrong;
}

class OutOfMemory : public testing::Test {
protected:
    void SetUp() override {
        if (testing_support::kAddressSanitizer)
            GTEST_SKIP() << "the address sanitizer reserves more address space than any limit would allow";
    }
};

// Start-up short of memory at every point, from no room at all up to enough: each ends with the
// one box saying memory ran out (the graphics device's fonts and framebuffer too) and exit code 1,
// having written nothing, until one starts.
TEST_F(OutOfMemory, AStartUpShortOfMemoryEndsWithTheGamesBoxAndWritesNothing) {
    { const GameHarness sampleWrittenOnce; }  // not again in every child
    int memoryBoxes = 0;
    bool started = false;
    for (size_t margin = 0; !started && margin <= (size_t{256} << 20); margin += size_t{2} << 20) {
        SCOPED_TRACE(testing::Message() << "a margin of " << (margin >> 20) << " MiB");
        const std::string outcome = testing_support::inChild([margin]() -> std::string {
            GameHarness game;
            const std::string settings = game.folder().readFile("MVSystem.dat");
            // What the process freed before would be given out again inside any limit, and how
            // much that is depends on what ran before in it: it is taken first, so the margin is
            // all there is.
            if (auto failed = testing_support::limitAddressSpace(0); !failed.empty()) return failed;
            std::optional<testing_support::MemoryFiller> freedBefore(std::in_place);
            if (auto failed = testing_support::limitAddressSpace(margin); !failed.empty()) return failed;
            const bool gameStarted = game.start();
            freedBefore.reset();  // room again for the checks below
            if (gameStarted) return "started";
            const auto& boxes = game.platform().boxes();
            // With no room at all not even the box can be made: the game says so on its error output.
            if (margin == 0 && boxes.empty() && game.loop().exitCode() == 1 &&
                game.folder().readFile("MVSystem.dat") == settings)
                return "no room for a box";
            std::string wrong = wrongWithTheEnd(game);
            if (game.folder().readFile("MVSystem.dat") != settings) wrong += "the settings file was written; ";
            return wrong.empty() ? "memory" : wrong;
        });
        started = outcome == "started";
        memoryBoxes += outcome == "memory";
        EXPECT_TRUE(started || outcome == "memory" || outcome == "no room for a box") << outcome;
    }
    EXPECT_TRUE(started);
    EXPECT_GT(memoryBoxes, 0);
}

// A stage in play with every byte taken: the next allocation fails, and the settings are
// written whole as a quit writes them.
TEST_F(OutOfMemory, InAStageTheGameEndsWithItsBoxAndWritesTheSettingsAsAQuitDoes) {
    const std::string wrong = testing_support::inChild([]() -> std::string {
        GameHarness game;
        if (!game.start()) return "the game did not start";
        game.frame();
        testing_support::openStageFromTitle(game, 1);
        testing_support::runClockAtTopSpeed(game);
        if (testing::Test::HasFatalFailure() || game.app().currentScene != 8) return "no stage in play";
        const SystemSettings settings = game.app().settings;
        game.folder().writeFile("MVSystem.dat", std::string(sizeof settings, '\0'));
        int frames = 0;
        {
            if (auto failed = testing_support::limitAddressSpace(size_t{64} << 20); !failed.empty()) return failed;
            const testing_support::MemoryFiller filler;
            while (frames < 3000 && game.frame()) ++frames;
        }
        if (game.running()) return "the game ran on for " + std::to_string(frames) + " frames";
        std::string wrong = wrongWithTheEnd(game);
        const std::string written = game.folder().readFile("MVSystem.dat");
        if (written.size() != sizeof settings || std::memcmp(written.data(), &settings, sizeof settings) != 0)
            wrong += "the settings file does not hold the settings; ";
        return wrong;
    });
    EXPECT_EQ(wrong, "");
}

// A quit signal, and an allocation failing anywhere on the way out, the settings' write among
// them: the game ends by its own path, as a quit (or, when the failure came before the teardown,
// with the box saying memory ran out), the settings written whole and no temporary left.
TEST(OutOfMemoryAtTheQuit, AnAllocationFailingAnywhereOnTheWayOutLeavesTheSettingsWritten) {
    if (!testing_support::allocationsCounted()) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    { const GameHarness sampleWrittenOnce; }
    const std::string wrong = testing_support::inChild([]() -> std::string {
        std::optional<plat::QuitSignals> quitSignals;
        std::unique_ptr<GameHarness> game;
        SystemSettings settings{};
        std::string notStarted;
        const auto ended = [&]() -> std::string {
            if (!notStarted.empty()) return notStarted;
            if (game->running()) return "the game runs on; ";
            std::string wrong;
            const int exitCode = game->loop().exitCode();
            if (exitCode == 1) wrong = wrongWithTheEnd(*game);
            else if (exitCode != 0 || !game->platform().boxes().empty()) wrong = "not ended as a quit; ";
            const std::string written = game->folder().readFile("MVSystem.dat");
            if (written.size() < sizeof settings || std::memcmp(written.data(), &settings, sizeof settings) != 0)
                wrong += "the settings file does not hold the settings; ";
            for (const auto& entry : std::filesystem::directory_iterator(game->folder().path()))
                if (entry.path().filename().string().find(".tmp") != std::string::npos)
                    wrong += "a temporary is left: " + entry.path().filename().string() + "; ";
            return wrong;
        };
        return testing_support::failEachAllocation(
            [&] {
                if (notStarted.empty()) game->frame();
            },
            [&](const testing_support::FailedRun&) { return ended(); }, ended,
            [&] {
                game.reset();
                quitSignals.reset();
                game = std::make_unique<GameHarness>();
                if (!game->start()) {
                    notStarted = "the game did not start; ";
                    return;
                }
                game->frame();
                game->app().settings.bgmVolume = 3;
                game->app().settings.stageState[1] = 1;
                settings = game->app().settings;
                game->folder().writeFile("MVSystem.dat", std::string(sizeof settings, '\0'));
                quitSignals.emplace();
                std::raise(SIGTERM);
            });
    });
    EXPECT_EQ(wrong, "");
}

}  // namespace
