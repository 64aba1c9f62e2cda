// Random: xoshiro128** seeded through splitmix64, with unbiased integer ranges (Lemire)
// and real ranges that include both ends.
#include "platform/Random.h"

namespace tl {
namespace {

struct State {
    uint64_t seed = 1;
    uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x01234567u};
};

// One state for the whole program, built on first use, so draws work before InitState. Each draw
// advances it and so changes what later callers get.
State& S() {
    static State state;
    return state;
}

// Advances x through the reference, so repeated calls on the same variable give successive values.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 31: with 0 the right shift would be by 32, which is undefined for a 32-bit value.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Uniform in [0, range) for range >= 1, without modulo bias.
uint32_t Below(uint32_t range) {
    // The high word of the product is the result, the low word tells whether the draw is biased.
    // For range 6, a draw of 0x80000000 gives high 3 and low 0.
    uint64_t m = static_cast<uint64_t>(Random::NextU32()) * range;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < range) {
        // The wrapped subtraction makes this 2^32 mod range: 4 for range 6, so a low word of 0 to
        // 3 is drawn again. One call may therefore use several numbers.
        const uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            m = static_cast<uint64_t>(Random::NextU32()) * range;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

}  // namespace

void Random::InitState(uint64_t seed) {
    State& st = S();
    st.seed = seed;
    uint64_t x = seed;
    for (int i = 0; i < 4; i += 2) {
        const uint64_t v = SplitMix64(x);
        st.s[i] = static_cast<uint32_t>(v);
        st.s[i + 1] = static_cast<uint32_t>(v >> 32);
    }
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;  // all-zero never leaves 0
}

uint64_t Random::Seed() { return S().seed; }

uint32_t Random::NextU32() {
    uint32_t* s = S().s;
    const uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    // Taken before s[1] changes; the updates below feed each other, so reordering them gives
    // another sequence.
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the difference can overflow int: INT_MIN to INT_MAX spans 4294967295,
    // which just fits 32 unsigned bits.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + Below(span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // 2^24 + 1 equally likely steps, so both ends come up.
    constexpr uint32_t kSteps = 1u << 24;
    const uint32_t u = Below(kSteps + 1);
    // The ends are returned as given, so rounding in the formula below cannot miss them.
    if (u == 0) return minInclusive;
    if (u == kSteps) return maxInclusive;
    const float t = static_cast<float>(u) / static_cast<float>(kSteps);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace tl
