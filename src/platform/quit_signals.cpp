#include "platform/quit_signals.h"

#include <csignal>
#include <cstddef>
#include <iterator>

namespace plat {

namespace {

volatile std::sig_atomic_t signalled = 0;
constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous[std::size(kQuitSignals)];
struct sigaction previousFileSize;

void noteQuitSignal(int) { signalled = 1; }

}  // namespace

QuitSignals::QuitSignals() {
    signalled = 0;
    struct sigaction action {};
    action.sa_handler = noteQuitSignal;
    sigemptyset(&action.sa_mask);
    // Calls in progress go on; the loop sees the flag on its next pass.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kQuitSignals); ++i) sigaction(kQuitSignals[i], &action, &previous[i]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &previousFileSize);
}

QuitSignals::~QuitSignals() {
    for (size_t i = 0; i < std::size(kQuitSignals); ++i) sigaction(kQuitSignals[i], &previous[i], nullptr);
    sigaction(SIGXFSZ, &previousFileSize, nullptr);
    signalled = 0;
}

bool quitSignalled() { return signalled != 0; }

}  // namespace plat
