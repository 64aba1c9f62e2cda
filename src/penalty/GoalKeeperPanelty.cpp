// GoalKeeperPanelty: a shootout goalkeeper.
#include "penalty/GoalKeeperPanelty.h"

#include <algorithm>
#include <cmath>

#include "content/GoalkeeperAnimator.h"
#include "economy/GameConstants.h"
#include "platform/Animator.h"
#include "platform/CapsuleCollider.h"
#include "platform/GameObject.h"

namespace tl {

float GoalKeeperPanelty::DepthShift() const {
    return gameObject()->CompareTag("GoalKeeper")
               ? (50.0f - GameConstants::PLAYER_DEFENCE_VALUE) / 100.0f
               : (50.0f - GameConstants::ENEMY_DEFENCE_VALUE) / -100.0f;
}

void GoalKeeperPanelty::Awake() {
    if (!animator) animator = GetComponent<Animator>();
    if (!capsuleCollider) capsuleCollider = GetComponent<CapsuleCollider>();
    if (animator) hipsBone_ = animator->FindBone("mixamorig:Hips");
    // The defence shift, as the match keeper takes it.
    Transform& t = transform();
    t.setPosition(t.position() + Vec3(0.0f, 0.0f, DepthShift()));
}

void GoalKeeperPanelty::PlaceAt(const Vec3& line, float yaw) {
    transform().setEulerAngles(Vec3(0.0f, yaw, 0.0f));
    PlaceAt(line);
}

void GoalKeeperPanelty::PlaceAt(const Vec3& line) {
    // The turn change puts a keeper back after its dive carried it off; the depth it
    // stands at comes with it, or it would last only until its first turn.
    transform().setPosition(line + Vec3(0.0f, 0.0f, DepthShift()));
    if (animator) {
        animator->ResetTrigger("LeftTrigger");
        animator->ResetTrigger("RightTrigger");
        animator->Play(GoalkeeperAnimator::kRest);
    }
    SetCapsuleUpright();
}

void GoalKeeperPanelty::Dive(bool left, bool layDown) {
    if (layDown) SetCapsuleLying();
    if (animator) animator->SetTrigger(left ? "LeftTrigger" : "RightTrigger");
}

bool GoalKeeperPanelty::diving() const {
    if (!animator) return false;
    const AnimatorStateInfo now = animator->GetCurrentAnimatorStateInfo();
    const AnimatorStateInfo next = animator->GetNextAnimatorStateInfo();
    auto dive = [](const AnimatorStateInfo& s) {
        return s.IsName(GoalkeeperAnimator::kDiveLeft) || s.IsName(GoalkeeperAnimator::kDiveRight);
    };
    return dive(now) || (next.index >= 0 && dive(next));
}

void GoalKeeperPanelty::SetCapsuleUpright() {
    lying_ = false;
    diveEntered_ = false;
    if (!capsuleCollider) return;
    if (capsuleCollider->direction() != CapsuleCollider::Y_AXIS) {
        capsuleCollider->setDirection(CapsuleCollider::Y_AXIS);
    }
    if (capsuleCollider->center() != Vec3(0.0f, kCapsuleCentreY, 0.0f)) {
        capsuleCollider->setCenter(Vec3(0.0f, kCapsuleCentreY, 0.0f));
    }
}

void GoalKeeperPanelty::SetCapsuleLying() {
    lying_ = true;
    diveEntered_ = false;
    if (capsuleCollider && capsuleCollider->direction() != CapsuleCollider::X_AXIS) {
        capsuleCollider->setDirection(CapsuleCollider::X_AXIS);
    }
}

void GoalKeeperPanelty::Update() {
    if (!lying_ || !capsuleCollider || !animator) return;
    // The trigger is taken in the next animation update: the dive counts from when its
    // state is entered, and ends when the keeper has left it.
    if (diving()) {
        diveEntered_ = true;
    } else if (diveEntered_) {
        SetCapsuleUpright();
        return;
    }
    // While lying, the body collider rides at the hips' height (never below its radius).
    if (hipsBone_ >= 0) {
        const float hips = animator->GetBoneModelPosition(hipsBone_).y;
        const float y = std::max(hips, capsuleCollider->radius());
        if (std::fabs(capsuleCollider->center().y - y) > 0.01f) {
            capsuleCollider->setCenter(Vec3(0.0f, y, 0.0f));
        }
    }
}

}  // namespace tl
