// TweenEase: the curves (Penner's classic forms).
#include "platform/TweenEase.h"

#include <algorithm>
#include <cmath>

namespace tl {
namespace {

// Maps linear progress to eased progress, one closed formula per curve. EvaluateEase first settles
// everything outside the open range 0 to 1, so the formulas below it only see values strictly
// between. The in-out curves choose a formula by half and meet at 0.5, and the bounce curves are
// all built from OutBounce by mirroring and halving.
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // about 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of the same steepness, each shifted so that it meets its neighbour at 1. Since n
// is d squared, the first reaches 1 at t = 1/d. The second is 0.5/d wide on each side, so it rises
// 0.25 above its low point of 0.75, again to 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EvaluateEase(TweenEase ease, float t) {
    // These two exits make the ends exact, which the formulas alone do not: IN_EXPO at 0 would
    // give 2^-10, about 0.001, and a tween would start with a small jump.
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case TweenEase::LINEAR:
            return t;
        case TweenEase::IN_SINE:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case TweenEase::OUT_SINE:
            return std::sin(t * kPi * 0.5f);
        case TweenEase::IN_OUT_SINE:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case TweenEase::IN_QUAD:
            return t * t;
        case TweenEase::OUT_QUAD:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case TweenEase::IN_OUT_QUAD:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
        case TweenEase::IN_CUBIC:
            return t * t * t;
        case TweenEase::OUT_CUBIC:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case TweenEase::IN_OUT_CUBIC:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
        case TweenEase::IN_EXPO:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case TweenEase::OUT_EXPO:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case TweenEase::IN_OUT_EXPO:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
        case TweenEase::IN_BACK:
            // Dips to about -0.1 near t = 0.42 before rising, so callers must accept results
            // outside 0 to 1.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case TweenEase::OUT_BACK: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case TweenEase::IN_OUT_BACK: {
            const float c = kBackInOut;
            if (t < 0.5f) return (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) * 0.5f;
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
        }
        case TweenEase::IN_ELASTIC: {
            constexpr float c = 2.0f * kPi / 3.0f;
            // The phase offset puts the sine at -1 when t is 1, so the curve arrives at exactly 1.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
        }
        case TweenEase::OUT_ELASTIC: {
            constexpr float c = 2.0f * kPi / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
        }
        case TweenEase::IN_OUT_ELASTIC: {
            constexpr float c = 2.0f * kPi / 4.5f;
            if (t < 0.5f) {
                return -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) *
                       0.5f;
            }
            return std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) * 0.5f +
                   1.0f;
        }
        case TweenEase::IN_BOUNCE:
            return 1.0f - OutBounce(1.0f - t);
        case TweenEase::OUT_BOUNCE:
            return OutBounce(t);
        case TweenEase::IN_OUT_BOUNCE:
            // Each half runs a full bounce at double speed and half height: t = 0.25 gives (1 -
            // OutBounce(0.5)) / 2, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
        case TweenEase::COUNT:
            break;
    }
    return t;
}

}  // namespace tl
