// HumanoidSkeleton: the procedural footballer skeleton, about 1.8 m tall, standing on the
// ground at the object's origin, facing +z, arms hanging at its sides (the bind pose).
// Bones use the usual "mixamorig:" names; HumanoidBone gives their indices.
//
// Joint rotations of this skeleton, as clips author them (Transform's Euler degrees):
//   x  bends forward: positive tips the spine and head forward, swings a thigh or an arm
//      BACKWARD (negative brings it forward) and bends knees back / elbows need negative
//   y  turns (positive turns right, seen from above)
//   z  rolls: positive lifts a right limb outwards (and a left limb inwards)
#pragma once

#include <memory>

#include "platform/Skeleton.h"

namespace tl {
class Animator;
class AnimatorController;
class GameObject;
}  // namespace tl

namespace tl {

enum HumanoidBone : int {
    kHips = 0,
    kSpine,
    kSpine1,
    kSpine2,
    kNeck,
    kHead,
    kLeftShoulder,
    kLeftArm,
    kLeftForeArm,
    kLeftHand,
    kRightShoulder,
    kRightArm,
    kRightForeArm,
    kRightHand,
    kLeftUpLeg,
    kLeftLeg,
    kLeftFoot,
    kLeftToeBase,
    kRightUpLeg,
    kRightLeg,
    kRightFoot,
    kRightToeBase,
    kHumanoidBoneCount
};

class HumanoidSkeleton {
public:
    // Rest heights and sizes the model and the clips share (metres).
    static constexpr float kHipsHeight = 0.98f;
    static constexpr float kThigh = 0.43f;
    static constexpr float kShin = 0.41f;
    static constexpr float kAnkleHeight = 0.08f;
    static constexpr float kUpperArm = 0.28f;
    static constexpr float kForeArm = 0.25f;
    static constexpr float kHeadTop = 1.80f;

    // The one shared skeleton.
    static std::shared_ptr<const Skeleton> Get();
    // Adds an Animator on this skeleton driven by `controller` to `go`.
    static Animator* AddAnimator(GameObject& go,
                                 std::shared_ptr<const AnimatorController> controller);
    // The bone on the other side (left <-> right); itself for the spine and head.
    static int Mirror(int bone);
};

}  // namespace tl
