// AudioClip: a mono sound held in memory as float samples in [-1, 1] at its own rate.
// Clips are made once (synthesised at start-up) and never change while a mixer reads them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tl {

struct AudioClip {
    std::string name;            // resource path it was registered under, for log lines
    int sampleRate = 44100;      // samples per second of `samples`
    std::vector<float> samples;  // mono, [-1, 1]

    AudioClip() = default;
    AudioClip(std::string clipName, int rate, std::vector<float> data)
        : name(std::move(clipName)), sampleRate(rate), samples(std::move(data)) {}

    int64_t frames() const { return static_cast<int64_t>(samples.size()); }
    // Seconds from the first sample to the end of the last.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
};

}  // namespace tl
