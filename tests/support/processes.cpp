/*
 * Inspects processes through their /proc files and polls with waitUntil, so that every wait ends
 * after a bounded time instead of blocking.
 */
#include "support/processes.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace testing_support {

namespace {

std::string procFile(pid_t pid, const std::string& name) { return "/proc/" + std::to_string(pid) + "/" + name; }

}  // namespace

bool waitUntil(double seconds, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // done is tried before the deadline is checked, so it is called at least once even with
        // zero seconds; polling happens every 10 ms.
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::vector<pid_t> liveChildrenOf(pid_t pid) {
    std::ifstream in(procFile(pid, "task/" + std::to_string(pid) + "/children"));
    std::vector<pid_t> children;
    for (pid_t child; in >> child;)
        if (!hasEnded(child)) children.push_back(child);
    return children;
}

bool catchesSignal(pid_t pid, int signal) {
    std::ifstream in(procFile(pid, "status"));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0;
    return false;
}

bool hasEnded(pid_t pid) {
    std::ifstream in(procFile(pid, "stat"));
    std::string line;
    // No readable stat file means the process is gone.
    if (!std::getline(in, line)) return true;
    // The state follows the command's name, which is in parentheses and may hold any byte.
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

std::optional<int> waitForExit(pid_t pid, double seconds) {
    int status = 0;
    // WNOHANG keeps each poll from blocking; on a timeout the child is left unreaped.
    if (!waitUntil(seconds, [&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) return std::nullopt;
    return status;
}

}  // namespace testing_support
