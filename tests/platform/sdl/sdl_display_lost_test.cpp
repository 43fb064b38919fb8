// The X server ending under a running game, on a private Xvfb: the game's last words run, then
// the process ends with exit code 1, where Xlib alone would end it without them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_platform.h"
#include "support/processes.h"
#include "support/xvfb.h"

namespace {

constexpr double kPatience = 20;  // seconds: a bound for a hang, not a measure of speed

TEST(SdlDisplayLost, TheGamesLastWordsRunThenTheProcessEndsWithCode1) {
    testing_support::PrivateXvfb xvfb;
    if (xvfb.display().empty()) GTEST_SKIP() << "no Xvfb";
    char folder[] = "/tmp/marevant-display-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string said = std::string(folder) + "/said";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t game = ::fork();
    if (game == 0) {
        ::close(ready[0]);
        setenv("DISPLAY", xvfb.display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        auto platform = plat::createSdlPlatform();
        if (!platform || !platform->createWindow(320, 200, "window")) ::_exit(2);
        platform->onDisplayLost([&] {
            const int fd = ::open(said.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd >= 0) ::close(fd);
        });
        [[maybe_unused]] const ssize_t written = ::write(ready[1], "r", 1);
        plat::Event e;
        for (int i = 0; i < 20000; ++i) {  // as the game loop does, until the display goes
            while (platform->pollEvent(e)) {
            }
            platform->sleepMs(1);
        }
        ::_exit(3);
    }
    ::close(ready[1]);
    char c = 0;
    const bool started = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    if (started) xvfb.end();
    const auto status = testing_support::waitForExit(game, kPatience);
    if (!status) {
        ::kill(game, SIGKILL);
        ::waitpid(game, nullptr, 0);
    }
    EXPECT_TRUE(started) << "no window";
    ASSERT_TRUE(status) << "the game did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "status " << *status;
    EXPECT_EQ(::access(said.c_str(), F_OK), 0) << "the last words did not run";
    ::unlink(said.c_str());
    ::rmdir(folder);
}

}  // namespace
