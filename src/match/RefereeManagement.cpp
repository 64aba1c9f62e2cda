// RefereeManagement: the referee's run after play.
#include "match/RefereeManagement.h"

#include "match/Ball.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"

namespace tl {

namespace {

// Moves the referee by a run and stop switch, shouldRun: entering the target's trigger clears it,
// leaving the trigger or enabling the component sets it again. While it is set, Update steps along
// the current facing and then turns towards the target, so a new heading takes effect on the next
// frame.
void FaceHorizontally(Transform& t, const Vec3& target) {
    Vec3 d = target - t.position();
    d.y = 0.0f;
    // A nearly zero vector has no usable direction, so the old facing is kept when the two points
    // coincide on the ground.
    if (glm::dot(d, d) > 1e-8f) t.setForward(d);
}

}  // namespace

void RefereeManagement::Start() {
    if (ball) {
        ballBody = ball->GetComponent<Rigidbody>();
        if (!sphere) sphere = ball->GetComponent<Ball>();
    }
    if (!anim) anim = GetComponent<Animator>();
}

void RefereeManagement::OnEnable() {
    shouldRun = true;
}

void RefereeManagement::Update() {
    if (!shouldRun) return;
    Transform& t = transform();
    const Vec3 before = t.position();
    t.setPosition(before + t.forward() * 3.0f * Time::deltaTime() * 2.0f);
    // The displacement of this frame, not a rate: with a deltaTime of 0.02 s its length is 0.12.
    actualVelocityPlayer = t.position() - before;
    if (target) FaceHorizontally(t, target->transform().position());
    if (anim) {
        anim->SetFloat("BlendVal", 1.0f);
        anim->SetBool("moving", true);
    }
}

bool RefereeManagement::IsTarget(const Collider* other) const {
    // Matches by object name, so another object with the target's name counts as well.
    return target && other->gameObject()->name() == target->name();
}

void RefereeManagement::OnTriggerEnter(Collider* other) {
    if (!IsTarget(other)) return;
    Transform& t = transform();
    if (ball) FaceHorizontally(t, ball->transform().position());
    if (anim) anim->SetBool("moving", false);
    shouldRun = false;
    // Keeps only the yaw, so he stands upright.
    const Vec3 e = t.eulerAngles();
    t.setEulerAngles(Vec3(0.0f, e.y, 0.0f));
}

void RefereeManagement::OnTriggerExit(Collider* other) {
    if (IsTarget(other)) shouldRun = true;
}

}  // namespace tl
