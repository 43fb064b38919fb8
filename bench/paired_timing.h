#pragma once
// The game's work and its reference timed one after the other in every iteration, so both see
// the same machine at the same moment; "ratio" is the median work over the median reference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

template <class Work, class Reference>
void timeInPairs(benchmark::State& state, Work work, Reference reference) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> works, references;
    for (auto _ : state) {
        auto t = Clock::now();
        work();
        benchmark::ClobberMemory();
        works.push_back(std::chrono::duration<double>(Clock::now() - t).count());
        t = Clock::now();
        reference();
        benchmark::ClobberMemory();
        references.push_back(std::chrono::duration<double>(Clock::now() - t).count());
    }
    if (works.empty()) return;
    std::sort(works.begin(), works.end());
    std::sort(references.begin(), references.end());
    state.counters["ratio"] = works[works.size() / 2] / references[references.size() / 2];
}
