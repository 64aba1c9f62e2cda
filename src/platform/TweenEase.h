// TweenEase: the easing curves tweens follow. Every curve starts at exactly 0 and ends at
// exactly 1; BACK and ELASTIC overshoot on the way, BOUNCE bounces against 1.
#pragma once

namespace tl {

enum class TweenEase {
    LINEAR,
    IN_SINE,
    OUT_SINE,
    IN_OUT_SINE,
    IN_QUAD,
    OUT_QUAD,
    IN_OUT_QUAD,
    IN_CUBIC,
    OUT_CUBIC,
    IN_OUT_CUBIC,
    IN_EXPO,
    OUT_EXPO,
    IN_OUT_EXPO,
    IN_BACK,
    OUT_BACK,
    IN_OUT_BACK,
    IN_ELASTIC,
    OUT_ELASTIC,
    IN_OUT_ELASTIC,
    IN_BOUNCE,
    OUT_BOUNCE,
    IN_OUT_BOUNCE,
    COUNT
};

// The eased progress for linear progress t (clamped to [0, 1]).
float EvaluateEase(TweenEase ease, float t);

}  // namespace tl
