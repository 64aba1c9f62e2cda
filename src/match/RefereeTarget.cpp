// RefereeTarget: keeps the referee's marker beside play, inside the pitch.
#include "match/RefereeTarget.h"

#include <algorithm>

#include "content/PitchGeometry.h"

namespace tl {

// Each physics step places the marker at the ball plus offset, held 3 units inside the pitch
// lines.
void RefereeTarget::FixedUpdate() {
    if (!ball) return;
    const Vec3 b = ball->position() + offset;
    constexpr float kMargin = 3.0f;
    // Height is fixed at 0, so a high ball does not lift the marker. With the default offset, a
    // ball at x 2, z 10 gives x -7, z 5 before clamping.
    transform().setPosition(Vec3(std::clamp(b.x, PitchGeometry::kTouchLineMinX + kMargin,
                                            PitchGeometry::kTouchLineMaxX - kMargin),
                                 0.0f,
                                 std::clamp(b.z, PitchGeometry::kGoalLineMinZ + kMargin,
                                            PitchGeometry::kGoalLineMaxZ - kMargin)));
}

}  // namespace tl
