#pragma once
#include <string>

namespace plat {
// Takes an exclusive lock on a file named after `name` in the runtime folder; true when this
// process now holds it (kept until the process ends), false when another process does.
bool acquireInstanceLock(const std::string& name);
}  // namespace plat
