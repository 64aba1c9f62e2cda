// BallScript: the practice ball's random shots and reset.
#include "match/BallScript.h"

#include "economy/GameConstants.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"

namespace tl {

void BallScript::Start() {
    // Key R returns the ball to this spot, so it must be captured before the first shot moves it.
    restPosition = transform().position();
    if (!rigidBody) rigidBody = GetComponent<Rigidbody>();
}

void BallScript::Update() {
    // This holds for as long as R is down, so the ball stays pinned at rest until the key is
    // released.
    if (Input::GetKey(Key::R)) {
        transform().setPosition(restPosition);
        if (rigidBody) {
            rigidBody->setVelocity(Vec3(0.0f));
            rigidBody->setAngularVelocity(Vec3(0.0f));
        }
        if (goalPosition) {
            Vec3 d = goalPosition->position() - restPosition;
            // Dropping the height keeps the heading level; the length check below skips a goal
            // directly above or below, which gives no direction.
            d.y = 0.0f;
            if (glm::dot(d, d) > 1e-8f) transform().setForward(d);
        }
    }
    const PointerState& p = Input::pointer();
    if (p.pressedThisFrame) {
        startTime = static_cast<float>(Time::time());
        startPos = Vec3(p.position, 0.0f);
    }
    if (p.releasedThisFrame) Shoot();
}

void BallScript::Shoot() {
    const int a = Random::Range(30, 70);
    const int b = Random::Range(20, 30);
    // Horizontal speed grows with the opponent's attack value: attack 70, a = 60 and b = 20 give
    // 10 * 60 / 20 = 30, so lift is drawn between 4 and 10.
    const float c =
        GameConstants::ENEMY_ATTACK_VALUE / 7.0f * static_cast<float>(a) / static_cast<float>(b);
    const float lift = Random::Range(4.0f, c / 3.0f);
    const int turn = Random::Range(1, 11);
    Transform& t = transform();
    // Odd draws nudge the current heading slightly; even ones aim afresh at the goal, if there is
    // one.
    if (turn % 2 == 1) {
        t.Rotate(Vec3(0.0f, Random::Range(-2.0f, 3.0f), 0.0f), Space::World);
    } else if (goalPosition) {
        Vec3 d = goalPosition->position() - t.position();
        d.y = 0.0f;
        if (glm::dot(d, d) > 1e-8f) t.setForward(d);
    }
    if (!rigidBody) return;
    // Read after the turn above, so the shot follows the new heading. Setting the velocity
    // replaces any motion left from an earlier shot.
    const Vec3 f = t.forward();
    rigidBody->setVelocity(Vec3(c * f.x, lift, c * f.z));
    rigidBody->AddTorque(Vec3(Random::Range(-1000.0f, 1000.0f), Random::Range(-1000.0f, 1000.0f),
                              Random::Range(-1000.0f, 1000.0f)));
}

// Unlike key R, this ignores restPosition and leaves the ball's heading as it was.
void BallScript::ReturnBall() {
    transform().setPosition(Vec3(0.0f));
    if (rigidBody) {
        rigidBody->setVelocity(Vec3(0.0f));
        rigidBody->setAngularVelocity(Vec3(0.0f));
    }
}

}  // namespace tl
