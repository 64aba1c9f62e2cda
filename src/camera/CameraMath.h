// CameraMath: the interpolation helpers the camera rigs share (spherical interpolation of
// points, angle interpolation, critically damped smoothing). Plain functions, no state
// beyond the velocity a caller keeps for SmoothDamp.
#pragma once

#include "platform/Transform.h"

namespace tl::CameraMath {

// Spherical interpolation of two points seen from the origin: the direction turns by the
// share t (clamped to 0..1) of the angle between them, the length moves linearly.
Vec3 Slerp(const Vec3& a, const Vec3& b, float t);
// a + (b - a) * t with t clamped to 0..1.
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float Lerp(float a, float b, float t);
// Interpolates degrees the short way round; t clamped to 0..1.
float LerpAngle(float a, float b, float t);
// Moves `current` towards `target` like a critically damped spring that takes about
// `smoothTime` seconds; `velocity` carries over between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float dt);

}  // namespace tl::CameraMath
