/*
 * Starts Xvfb in a forked child, with -displayfd naming a pipe's write end, and reads the display
 * number from the read end up to a newline.
 */
#include "support/xvfb.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace testing_support {

PrivateXvfb::PrivateXvfb() {
    int told[2];
    if (::pipe(told) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(told[0]);
        const std::string fd = std::to_string(told[1]);
        std::freopen("/dev/null", "w", stderr);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(told[1]);
    std::string number;
    char c;
    while (pid_ > 0 && ::read(told[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(told[0]);
    // A failed exec ends the child, so the read meets end of file and display_ stays empty.
    if (!number.empty()) display_ = ":" + number;
}

void PrivateXvfb::end() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    // Later calls, the destructor's too, then return at once.
    pid_ = -1;
}

}  // namespace testing_support
