// MicroBench: what the Google Benchmark micro benchmarks share. Google Benchmark gives the
// mean per call, repetitions and their statistics (--benchmark_repetitions=N) and JSON
// (--benchmark_format=json); these helpers add what a frame budget also needs: the
// median and p99 of single calls, and the heap allocations per call.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchUtil.h"

namespace tl::bench {

// Runs `work` once per iteration, timing each call too, and reports the per-call median
// and p99 in microseconds ("p50_us", "p99_us"). With `allocations` (the counter of
// AllocationCounter.h) it also reports the heap allocations per call ("allocs").
template <typename Fn>
void TimeEachCall(benchmark::State& state, Fn&& work, const long* allocations = nullptr) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> us;
    us.reserve(static_cast<size_t>(state.max_iterations));  // no allocation in the loop
    const long before = allocations ? *allocations : 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        work();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    if (allocations) {
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(*allocations - before),
                                                      benchmark::Counter::kAvgIterations);
    }
    const Figures f = FiguresOf(us);
    state.counters["p50_us"] = f.median;
    state.counters["p99_us"] = f.p99;
}

}  // namespace tl::bench
