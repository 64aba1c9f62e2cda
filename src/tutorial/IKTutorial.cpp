// IKTutorial: a training goalkeeper's hands reaching for the ball.
#include "tutorial/IKTutorial.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/Animator.h"
#include "platform/GameObject.h"

namespace tl {

// Turns the two ball-in-reach flags, set by IkTrigger, into a gradual reach. Update steps both
// position weights through NextWeight, then SetGoals hands them to the animator with one target
// position and one rotation shared by both hands. The weights keep moving even while SetGoals
// returns early for want of an animator or a target.
float IKTutorial::NextWeight(float weight, bool reaching) {
    // The steps count frames, not seconds: from 0 a full reach takes about 100 frames, and from 1
    // the way back about 10.
    return std::clamp(weight + (reaching ? kReachIn : -kReachOut), 0.0f, 1.0f);
}

void IKTutorial::Awake() {
    if (!anim) anim = GetComponent<Animator>();
}

void IKTutorial::Update() {
    rightHandPositionWeight = NextWeight(rightHandPositionWeight, checkForRightHand);
    leftHandPositionWeight = NextWeight(leftHandPositionWeight, checkForLeftHand);
    SetGoals();
}

void IKTutorial::SetGoals() {
    if (!anim || !targetPosition) return;
    const Vec3 from = transform().position();
    const Vec3 to = targetPosition->transform().position();
    Vec3 d = to - from;
    // Normalizing a zero vector would give NaN, so within 0.0001 of the target the goalkeeper's
    // own forward is used.
    if (glm::dot(d, d) < 1e-8f) d = transform().forward();
    const Quat q = glm::quatLookAtLH(glm::normalize(d), Vec3(0.0f, 1.0f, 0.0f));
    // The rotation's components are added to the offsets as they are: the scene's offsets
    // were tuned against exactly that.
    const Quat hand = Quat(glm::radians(Vec3(q.x, q.y, q.z) + targetOffset));
    // Components of a unit quaternion lie between -1 and 1, so they shift each offset by one
    // degree at most.
    const Quat arm = Quat(glm::radians(Vec3(q.x, q.y, q.z) + targetOffset1));

    anim->SetIKPositionWeight(AvatarIKGoal::RightHand, rightHandPositionWeight);
    anim->SetIKRotationWeight(AvatarIKGoal::RightHand, rightHandWeight);
    anim->SetIKPosition(AvatarIKGoal::RightHand, to);
    anim->SetIKRotation(AvatarIKGoal::RightHand, hand);
    anim->SetBoneLocalRotation(kRightUpperArm, arm);

    anim->SetIKPositionWeight(AvatarIKGoal::LeftHand, leftHandPositionWeight);
    anim->SetIKRotationWeight(AvatarIKGoal::LeftHand, leftHandWeight);
    anim->SetIKPosition(AvatarIKGoal::LeftHand, to);
    anim->SetIKRotation(AvatarIKGoal::LeftHand, hand);
    anim->SetBoneLocalRotation(kLeftUpperArm, arm);

    // The foot's position weight is the right hand's rotation weight, which NextWeight does not
    // touch, so the foot does not ease in with the hands.
    anim->SetIKPositionWeight(AvatarIKGoal::RightFoot, rightHandWeight);
    anim->SetIKPosition(AvatarIKGoal::RightFoot, to);
}

}  // namespace tl
