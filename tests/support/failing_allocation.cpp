/*
 * Replaces the global operator new with one that counts down from an armed number and throws
 * std::bad_alloc at the armed allocation. failEachAllocation arms n = 1, 2, … in turn, until a run
 * of the call never reaches the failing allocation.
 */
#include "support/failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/memory_limit.h"

namespace testing_support {

namespace {
// A countdown of 0 means disarmed; a positive value is the number of allocations left, including
// the one that fails.
std::atomic<long> countdown{0};
std::atomic<bool> failed{false};
}  // namespace

bool allocationsCounted() { return !TESTING_ADDRESS_SANITIZER; }

void failAllocation(long n) {
    failed = false;
    countdown = n;
}

bool allocationFailed() { return failed; }

std::string failEachAllocation(const std::function<void()>& call, const std::function<std::string(const FailedRun&)>& check,
                               const std::function<std::string()>& clean, const std::function<void()>& prepare) {
    // Under the address sanitizer nothing is counted, so the result is empty, the same as no
    // problem found.
    if (!allocationsCounted()) return "";
    for (long n = 1; n < 1'000'000; ++n) {
        if (prepare) prepare();
        FailedRun run{n, false};
        failAllocation(n);
        try {
            call();
        } catch (const std::bad_alloc&) {
            run.threw = true;
        }
        // The hit is read before disarming, and disarming comes before check or clean so that
        // their own allocations cannot fail. A run with no hit completed every allocation, so it
        // is the last run.
        const bool hit = allocationFailed();
        failAllocation(0);
        std::string wrong = hit ? check(run) : clean();
        if (!wrong.empty()) return (hit ? "allocation " + std::to_string(n) + " failing: " : "no allocation failing: ") + wrong;
        if (!hit) return "";
    }
    return "the call never ran without a failing allocation";
}

}  // namespace testing_support

#if !TESTING_ADDRESS_SANITIZER
// The other forms (arrays, nothrow) come here through the library's own; deletes free.
void* operator new(std::size_t size) {
    using testing_support::countdown;
    // fetch_sub returns the earlier value, so for n = 2 the first allocation takes 2 to 1 and
    // passes, and the second takes 1 to 0 and throws. The relaxed load avoids the decrement once
    // the countdown is disarmed.
    if (countdown.load(std::memory_order_relaxed) > 0 && countdown.fetch_sub(1) == 1) {
        testing_support::failed = true;
        throw std::bad_alloc();
    }
    for (;;) {
        // A size of zero still gets a real block. The loop calls the installed new handler and
        // retries, and throws only when no handler is set.
        if (void* p = std::malloc(size ? size : 1)) return p;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}
#endif
