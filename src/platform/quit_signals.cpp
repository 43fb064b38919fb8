#include "platform/quit_signals.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <iterator>
#include <new>

namespace plat {

namespace {

volatile std::sig_atomic_t signalled = 0;
constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous[std::size(kQuitSignals)];
struct sigaction previousFileSize;

// Written by the helper, read by this process's handler: memory both sides of a fork share.
struct HelperShared {
    std::atomic<pid_t> pid{0};
    std::atomic<int> quit{0};
};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "used from signal handlers and across processes");
std::atomic<HelperShared*> helperShared{nullptr};
std::atomic<bool> helperScope{false};
pid_t helperOwner = 0;

// Async-signal-safe. Sequentially consistent on both sides: either the helper sees the quit,
// or this sees the helper's id.
void endHelper(HelperShared& shared) {
    shared.quit.store(1);
    const pid_t pid = shared.pid.load();
    if (pid > 0) ::kill(pid, SIGKILL);
}

void noteQuitSignal(int) {
    signalled = 1;
    if (HelperShared* shared = helperShared.load(); shared && helperScope.load()) endHelper(*shared);
}

// Runs in every forked child before fork() returns there; only async-signal-safe calls.
void inForkedChild() {
    if (!helperScope.load()) return;
    helperScope.store(false);  // the helper's own children are its business
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (int s : kQuitSignals) sigaction(s, &standard, nullptr);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != helperOwner) ::_exit(1);  // the game died before the line above
    HelperShared* shared = helperShared.load();
    if (!shared) return;
    shared->pid.store(::getpid());
    if (shared->quit.load()) ::_exit(1);
}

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

HelperProcessScope::HelperProcessScope() {
    static const bool registered = pthread_atfork(nullptr, nullptr, inForkedChild) == 0;
    (void)registered;
    if (!helperShared.load()) {
        // Kept for the process's life: a page, made once.
        void* page = ::mmap(nullptr, sizeof(HelperShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (page != MAP_FAILED) helperShared.store(new (page) HelperShared);
    }
    HelperShared* shared = helperShared.load();
    if (shared) {
        shared->pid.store(0);
        shared->quit.store(0);
    }
    helperOwner = ::getpid();
    helperScope.store(true);
    // A quit that came before the scope keeps the helper from showing at all.
    if (signalled && shared) endHelper(*shared);
}

HelperProcessScope::~HelperProcessScope() {
    helperScope.store(false);
    if (HelperShared* shared = helperShared.load()) shared->pid.store(0);
}

bool helperCanStart() {
    int ends[2];
    if (::pipe(ends) != 0) return false;
    ::close(ends[0]);
    ::close(ends[1]);
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    if (child < 0) return false;
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return true;
}

}  // namespace plat
