// CameraMath: interpolation helpers of the camera rigs.
#include "camera/CameraMath.h"

#include <algorithm>
#include <cmath>

namespace tl::CameraMath {

// Blends positions, angles and plain numbers for the camera rigs. Lerp, Slerp and LerpAngle depend
// only on their arguments and hold the share t within 0..1, so a share above 1 lands on the end
// value. Slerp falls back on Lerp where there is no angle to turn through. The vector SmoothDamp
// runs the scalar one on each axis, and the caller stores the velocity.
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

Vec3 Slerp(const Vec3& a, const Vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    const Vec3 na = a / la;
    const Vec3 nb = b / lb;
    // Rounding can push the dot product just past 1, where acos returns NaN.
    const float cosAngle = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
    Vec3 side = nb - na * cosAngle;
    const float sideLength = glm::length(side);
    if (sideLength < 1e-6f) {
        if (cosAngle > 0.0f) return Lerp(a, b, t);  // same direction: only the length moves
        // Opposite directions: any perpendicular will do; turn through the vertical plane.
        side = std::fabs(na.y) < 0.9f ? glm::normalize(glm::cross(na, Vec3(0.0f, 1.0f, 0.0f)))
                                      : glm::normalize(glm::cross(na, Vec3(1.0f, 0.0f, 0.0f)));
    } else {
        side /= sideLength;
    }
    // From (10, 0, 0) to (0, 0, 20) at t 0.5 the turn is 45 degrees and the length 15, giving
    // about (10.6, 0, 10.6).
    const float angle = std::acos(cosAngle) * t;
    const Vec3 dir = na * std::cos(angle) + side * std::sin(angle);
    return dir * (la + (lb - la) * t);
}

float LerpAngle(float a, float b, float t) {
    // fmod leaves a value between -360 and 360, so one correction is enough: 350 to 10 gives -340,
    // then +20, and t 0.5 returns 360, not wrapped to 0.
    float delta = std::fmod(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return a + delta * std::clamp(t, 0.0f, 1.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x). From 0 to 10 at rest, with smoothTime 0.2 and dt 0.02, decay is about
    // 0.82, the result 0.17 and the new velocity 16.4.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = dt > 0.0f ? (result - target) / dt : 0.0f;
    }
    return result;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float dt) {
    return Vec3(SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
                SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
                SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt));
}

}  // namespace tl::CameraMath
