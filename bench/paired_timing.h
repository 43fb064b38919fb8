#pragma once
// The game's work and its reference timed one after the other in every iteration, so both see
// the same machine at the same moment; "ratio" is the median work over the median reference.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

// The calling thread's processor time: what other work on a loaded machine takes from the
// thread's core is left out, which wall-clock time counts in.
struct ThreadCpuClock {
    using rep = int64_t;
    using period = std::nano;
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadCpuClock>;
    static constexpr bool is_steady = true;
    static time_point now() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(duration(int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec));
    }
};

// Each iteration's time is the work's (for benchmarks with UseManualTime); returns the median
// work in seconds.
template <class Clock = std::chrono::steady_clock, class Work, class Reference>
double timeInPairs(benchmark::State& state, Work work, Reference reference) {
    std::vector<double> works, references;
    for (auto _ : state) {
        auto t = Clock::now();
        work();
        benchmark::ClobberMemory();
        works.push_back(std::chrono::duration<double>(Clock::now() - t).count());
        state.SetIterationTime(works.back());
        t = Clock::now();
        reference();
        benchmark::ClobberMemory();
        references.push_back(std::chrono::duration<double>(Clock::now() - t).count());
    }
    if (works.empty()) return 0;
    std::sort(works.begin(), works.end());
    std::sort(references.begin(), references.end());
    state.counters["ratio"] = works[works.size() / 2] / references[references.size() / 2];
    return works[works.size() / 2];
}
