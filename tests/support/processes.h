#pragma once
// Watching processes a test forked, and what they forked in turn, with bounded waits: a test
// whose process hangs fails with a message rather than hanging the run.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <vector>

namespace testing_support {

// Polls `done` until it holds or `seconds` have passed; whether it held.
bool waitUntil(double seconds, const std::function<bool()>& done);
// The live (not yet ended) processes the main thread of `pid` forked.
std::vector<pid_t> liveChildrenOf(pid_t pid);
// Whether `pid` has a handler installed for `signal`.
bool catchesSignal(pid_t pid, int signal);
// Whether a process is gone or has ended (a zombie that someone else is to reap).
bool hasEnded(pid_t pid);
// Waits up to `seconds` for the child `pid` to end and reaps it; its wait status, or none.
std::optional<int> waitForExit(pid_t pid, double seconds);

}  // namespace testing_support
