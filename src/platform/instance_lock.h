#pragma once
#include <string>

namespace plat {
// The lock file for `name`: in the user's runtime folder, else in /tmp under a name that carries
// the user id, so one user's game never keeps another's from starting.
std::string instanceLockPath(const std::string& name);

// Takes an exclusive lock on that file; false only when another process holds it. The lock is
// kept until the process ends, and no child process keeps it past that: it is not passed on to
// forked or executed children. When the file cannot be made or locked for any other reason, or
// is not this user's own regular file (another user's in /tmp), the game starts anyway: a
// missing lock must not keep a player out.
bool acquireInstanceLock(const std::string& name);
}  // namespace plat
