// The start-up message box on a real X server (Xvfb), where SDL shows it in a forked child and
// waits for that child: a quit signal ends the game while the box is up, and a game killed
// meanwhile leaves neither the box nor the single-instance lock behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/entry.h"
#include "platform/instance_lock.h"
#include "platform/sdl/sdl_platform.h"
#include "support/child_process.h"
#include "support/processes.h"
#include "support/syscall_filter.h"
#include "support/xvfb.h"
// Last: its macros (None, Bool, Status) would clash with names in the headers above.
#include <X11/Xlib.h>

namespace {

using testing_support::hasEnded;
using testing_support::waitForExit;
using testing_support::waitUntil;

constexpr double kPatience = 20;  // seconds: a bound for a hang, not a measure of speed

class StartUpBox : public testing::Test {
protected:
    // One Xvfb for the suite.
    static void SetUpTestSuite() {
        xvfb_ = std::make_unique<testing_support::PrivateXvfb>();
        display_ = xvfb_->display();
    }
    static void TearDownTestSuite() { xvfb_.reset(); }

    void SetUp() override {
        if (display_.empty()) GTEST_SKIP() << "no Xvfb to show a message box on";
        char name[] = "/tmp/marevant-box-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    // The game in a folder without its settings file, in a process group of its own as a
    // terminal's job is: start-up shows its box and waits there. Without processes, the game
    // can fork none (as under a process limit, which binds no root), and its standard error
    // goes to "stderr.txt" in the folder.
    pid_t startGame(bool withoutProcesses = false) {
        const pid_t game = ::fork();
        if (game == 0) {
            ::setpgid(0, 0);
            if (::chdir(folder_.c_str()) != 0) ::_exit(3);
            if (withoutProcesses && (!std::freopen("stderr.txt", "w", stderr) || std::setvbuf(stderr, nullptr, _IONBF, 0) != 0 ||
                                     !testing_support::forkNoProcess()))
                ::_exit(4);
            setenv("DISPLAY", display_.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
            auto platform = plat::createSdlPlatform();
            ::_exit(platform ? runGame(*platform) : 2);
        }
        ::setpgid(game, game);
        return game;
    }
    // Whether a window is on the screen: on this display only the box makes one.
    static bool boxWindowShown() {
        Display* display = XOpenDisplay(display_.c_str());
        if (!display) return false;
        bool shown = false;
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !shown; ++i) {
                XWindowAttributes attributes{};
                shown = XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable;
            }
            if (children) XFree(children);
        }
        XCloseDisplay(display);
        return shown;
    }
    // The box's process once its window is on the screen, or none. SDL's start forks helpers
    // of its own, which end before the game's start-up begins.
    static std::optional<pid_t> waitForBox(pid_t game) {
        std::optional<pid_t> box;
        waitUntil(kPatience, [&] {
            const auto children = testing_support::liveChildrenOf(game);
            if (testing_support::catchesSignal(game, SIGTERM) && !children.empty()) box = children.front();
            return box.has_value();
        });
        if (box && !waitUntil(kPatience, [] { return boxWindowShown(); })) box.reset();
        return box;
    }
    // Ends whatever of the game and its box is left, so that a failing test leaves nothing.
    static void endAll(pid_t game) {
        ::kill(-game, SIGKILL);
        ::waitpid(game, nullptr, 0);
    }
    bool newStartTakesTheLock() const {
        const std::string folder = folder_;
        return testing_support::inChild([&]() -> std::string {
                   setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
                   return plat::acquireInstanceLock("marevantApp") ? "" : "held";
               }).empty();
    }

    static inline std::unique_ptr<testing_support::PrivateXvfb> xvfb_;
    static inline std::string display_;
    std::string folder_;
};

TEST_F(StartUpBox, AQuitSignalEndsTheGameWhileTheBoxIsShown) {
    struct Case {
        const char* how;
        int signal;
        bool toGroup;  // as the terminal sends it, to the box's process too
    };
    const Case cases[] = {
        {"kill", SIGTERM, false},
        {"Ctrl+C on the terminal", SIGINT, true},
        {"the terminal closed", SIGHUP, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const pid_t game = startGame();
        const auto box = waitForBox(game);
        if (!box) endAll(game);
        ASSERT_TRUE(box) << "no message box was shown";
        ::kill(c.toGroup ? -game : game, c.signal);
        const auto status = waitForExit(game, kPatience);
        if (!status) endAll(game);
        ASSERT_TRUE(status) << "the game is still there";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "the game ended by its own path (status " << *status << ")";
        const bool boxGone = waitUntil(kPatience, [&] { return hasEnded(*box); });
        if (!boxGone) ::kill(*box, SIGKILL);
        EXPECT_TRUE(boxGone) << "the box is still there";
    }
}

// Where no process can be forked for the box, SDL would show it in the game's own process, and a
// quit signal would do nothing until OK is clicked: the text goes to standard error instead, and
// the game goes on (here, to its end for want of a settings file).
TEST_F(StartUpBox, WithoutAProcessForTheBoxItsTextGoesToStandardError) {
    if (!testing_support::inChild([] { return testing_support::forkNoProcess() ? "" : "no"; }).empty())
        GTEST_SKIP() << "no filter here to keep the game from forking";
    const pid_t game = startGame(true);
    const bool boxShown = waitUntil(kPatience, [&] { return hasEnded(game) || boxWindowShown(); }) && boxWindowShown();
    ::kill(game, SIGTERM);  // the signal must end a game whose box shows in its own process
    const auto status = waitForExit(game, kPatience);
    if (!status) endAll(game);
    ASSERT_TRUE(status) << "the game is still there";
    EXPECT_FALSE(boxShown) << "the box was shown in the game's own process";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    std::ifstream err(std::filesystem::path(folder_) / "stderr.txt");
    const std::string said((std::istreambuf_iterator<char>(err)), {});
    EXPECT_NE(said.find("Error: システム情報ファイルが存在していません！"), std::string::npos) << said;
}

TEST_F(StartUpBox, AGameKilledWhileTheBoxIsShownLeavesNeitherTheBoxNorTheLock) {
    const pid_t game = startGame();
    const auto box = waitForBox(game);
    if (!box) endAll(game);
    ASSERT_TRUE(box) << "no message box was shown";
    ::kill(game, SIGKILL);
    ::waitpid(game, nullptr, 0);
    const bool boxGone = waitUntil(kPatience, [&] { return hasEnded(*box); });
    EXPECT_TRUE(boxGone) << "the box is still there";
    EXPECT_TRUE(newStartTakesTheLock()) << "a new start is kept out";
    if (!boxGone) ::kill(*box, SIGKILL);
}

}  // namespace
