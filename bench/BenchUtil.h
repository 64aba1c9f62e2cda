// BenchUtil: run a piece of work many times and print median and p99 of its cost.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace tl::bench {

struct Figures {
    double median;
    double p99;
};

// Median and p99 of samples gathered elsewhere (sorts them); zeros for none.
inline Figures FiguresOf(std::vector<double>& samples) {
    if (samples.empty()) return {0.0, 0.0};
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) {
        return samples[std::min(samples.size() - 1,
                                static_cast<size_t>(q * static_cast<double>(samples.size())))];
    };
    return {at(0.5), at(0.99)};
}

// Times `samples` calls of `work` (after `warmup` untimed ones), in microseconds.
template <typename Fn>
Figures Measure(int samples, int warmup, Fn&& work) {
    for (int i = 0; i < warmup; ++i) work();
    std::vector<double> us;
    us.reserve(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        const auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    return FiguresOf(us);
}

inline void Print(const char* what, const Figures& f, const char* unit = "us") {
    std::printf("%-44s median %10.3f %s   p99 %10.3f %s\n", what, f.median, unit, f.p99, unit);
}

}  // namespace tl::bench
