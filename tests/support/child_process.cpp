/*
 * Runs a check in a forked child, which writes its failure text back to the parent through a pipe.
 * The parent reads until end of file, reaps the child and adds a note when the child was killed or
 * exited other than normally.
 */
#include "support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

std::string inChild(const std::function<std::string()>& check) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "no fork";
    // The child always leaves with _exit(0). This skips atexit handlers and the copy of the
    // parent's test state, so any other status means something else ended it.
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string failure;
        try {
            failure = check();
        } catch (...) {
            // Not into the test framework's own handler, which would run on the parent's tests here.
            failure = "the check threw";
        }
        size_t done = 0;
        while (done < failure.size()) {
            const ssize_t n = ::write(pipeEnds[1], failure.data() + done, failure.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string failure;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) failure.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A signal ending the child, such as one raised by the check itself, is reported even when the
    // child wrote nothing.
    if (WIFSIGNALED(status))
        failure += " (the child was ended by signal " + std::to_string(WTERMSIG(status)) + ")";
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        failure += " (the child did not end normally)";
    return failure;
}

}  // namespace testing_support
