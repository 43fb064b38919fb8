#pragma once
// Runs a check in a forked child process, so that what it changes (limits, signal dispositions,
// users, mounts) or what ends it (a signal) stays there. The check returns what went wrong,
// empty when nothing did; the child's gtest state is not used. A child that did not end
// normally adds a note saying so.
#include <functional>
#include <string>

namespace testing_support {

std::string inChild(const std::function<std::string()>& check);

}  // namespace testing_support
