#pragma once
// Runs a check in a child process without root's privileges (as "nobody" when the tests run as
// root, as the same user otherwise), so that folder and file permissions bind as they do for a
// player. The check returns what went wrong, empty when nothing did; the child's gtest state is
// not used. The current folder must let others in (the test gives it to them).
#include <functional>
#include <string>

namespace testing_support {

std::string inUnprivilegedChild(const std::function<std::string()>& check);

}  // namespace testing_support
