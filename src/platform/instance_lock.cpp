#include "platform/instance_lock.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace plat {

namespace {

std::vector<int> heldLocks;

// A forked child shares the lock's open file, and with it the lock, for as long as it lives: a
// helper left behind by a killed game would keep every new start out. Exec closes it too
// (O_CLOEXEC).
void dropLocksInChild() {
    for (int fd : heldLocks) ::close(fd);
}

}  // namespace

std::string instanceLockPath(const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return std::string(runtime) + "/" + name + ".lock";
    return "/tmp/" + name + "-" + std::to_string(::getuid()) + ".lock";
}

bool acquireInstanceLock(const std::string& name) {
    static const bool registered = pthread_atfork(nullptr, nullptr, dropLocksInChild) == 0;
    (void)registered;
    const std::string path = instanceLockPath(name);
    // No following links: /tmp is shared, and the file is made with this user's rights.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return true;
    // A file someone else made under this name, or that is no plain file, is none of ours to
    // honour: the game starts without a lock rather than stay out while another holds it.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        std::fprintf(stderr, "marevant: %s is not this user's own file; starting without the single-instance lock\n",
                     path.c_str());
        ::close(fd);
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return !held;
    }
    heldLocks.push_back(fd);
    return true;  // the descriptor stays open: the lock lasts as long as the process
}

}  // namespace plat
