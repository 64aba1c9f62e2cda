// StreetSoccerCamera: the sliding side rig.
#include "camera/StreetSoccerCamera.h"

#include <algorithm>

#include "match/Ball.h"
#include "platform/Time.h"

namespace tl {

void StreetSoccerCamera::Start() {
    if (!ball && Ball::share) ball = &Ball::share->transform();
}

void StreetSoccerCamera::FixedUpdate() {
    if (!ball) return;
    Transform& me = transform();
    Vec3 p = me.position();
    // The ball's z is held within 40 either way first, so a ball at 46 draws the rig only to 40.
    // The clamped share below keeps a long step from overshooting.
    const float z = std::clamp(ball->position().z, -kMaxAbsZ, kMaxAbsZ);
    p.z += (z - p.z) * std::clamp(5.0f * Time::deltaTime(), 0.0f, 1.0f);
    me.setPosition(p);
    distance = glm::distance(p, ball->position());
}

}  // namespace tl
