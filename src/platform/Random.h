// Random: the one seeded random source of the game. Every draw states its bounds:
// an integer drawn in [a, b) excludes b; a real drawn in [a, b] includes both ends.
// The generator (xoshiro128**) and the range mappings are our own code, so the same seed
// gives the same numbers on every compiler and standard library.
#pragma once

#include <cstdint>

namespace tl {

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t Seed();

    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Real in [minInclusive, maxInclusive]; both ends can be drawn. Swapped bounds are allowed.
    static float Range(float minInclusive, float maxInclusive);
    // Real in [0, 1], both ends included.
    static float value();

    static uint32_t NextU32();
};

}  // namespace tl
