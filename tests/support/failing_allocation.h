#pragma once
// One allocation made to fail: the test program's own operator new counts the allocations made
// through it once armed and throws std::bad_alloc at the armed one, once. Not under the address
// sanitizer, which has an operator new of its own.
#include <functional>
#include <string>

namespace testing_support {

// Whether this build counts allocations (every build but the address sanitizer's).
bool allocationsCounted();
// The `n`th allocation through operator new from now on (1 the next) throws std::bad_alloc;
// 0 disarms.
void failAllocation(long n);
// Whether the armed allocation has failed since the last failAllocation.
bool allocationFailed();

// How one run of a call with an allocation made to fail went.
struct FailedRun {
    long failing = 0;     // which allocation of the call failed
    bool threw = false;   // std::bad_alloc reached the caller
};
// Runs `call` with its first allocation failing, then its second, and so on, until a run makes
// all of its allocations; after each failing run `check` says what is wrong (empty when nothing
// is), after the run that made them all `clean` does. `prepare`, when given, runs before each
// run, its allocations not counted. The first wrong found, with the run it came from; empty when
// none was.
std::string failEachAllocation(const std::function<void()>& call, const std::function<std::string(const FailedRun&)>& check,
                               const std::function<std::string()>& clean, const std::function<void()>& prepare = {});

}  // namespace testing_support
