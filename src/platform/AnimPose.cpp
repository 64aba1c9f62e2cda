// AnimPose: forward kinematics and the two-bone IK solver.
#include "platform/AnimPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace tl {

// Turns joint rotations into object-space bone transforms and bends a limb so that its end reaches
// for a point. ComputeModelPose is the base step; SolveTwoBoneIK edits two local rotations and
// runs it again over SubtreeMask of the upper bone. Bones are bits of a 64-bit mask, and parents
// must have lower indices than their children, because both walks go through the bones once,
// upwards.
void AnimPose::Resize(int boneCount) {
    const size_t n = static_cast<size_t>(boneCount);
    local.assign(n, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    modelRotation.assign(n, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    modelPosition.assign(n, Vec3(0.0f));
    rootOffset = Vec3(0.0f);
}

// Bones outside the mask keep their old transforms but can still serve as parents. That is how the
// IK solver refreshes a mere subtree: the ancestors' values must already be current.
void ComputeModelPose(const Skeleton& skeleton, AnimPose& pose, uint64_t mask) {
    const int n = skeleton.boneCount();
    for (int i = 0; i < n; ++i) {
        if (!(mask >> i & 1u)) continue;
        const Skeleton::Bone& b = skeleton.bone(i);
        const size_t s = static_cast<size_t>(i);
        if (b.parent < 0) {
            pose.modelRotation[s] = pose.local[s];
            pose.modelPosition[s] = b.restPosition + pose.rootOffset;
        } else {
            const size_t p = static_cast<size_t>(b.parent);
            pose.modelRotation[s] = pose.modelRotation[p] * pose.local[s];
            pose.modelPosition[s] = pose.modelPosition[p] + pose.modelRotation[p] * b.restPosition;
        }
    }
}

uint64_t SubtreeMask(const Skeleton& skeleton, int bone) {
    uint64_t mask = uint64_t{1} << bone;
    // Parents come before children, so one forward pass collects the subtree.
    for (int i = bone + 1; i < skeleton.boneCount(); ++i) {
        const int p = skeleton.bone(i).parent;
        if (p >= 0 && (mask >> p & 1u)) mask |= uint64_t{1} << i;
    }
    return mask;
}

namespace {

float AngleBetween(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0.0f;
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f));
}

Vec3 SafeNormalize(const Vec3& v, const Vec3& fallback) {
    const float l = glm::length(v);
    return l > 1e-6f ? v / l : fallback;
}

}  // namespace

void SolveTwoBoneIK(const Skeleton& skeleton, const Skeleton::IKChain& chain, const Vec3& target,
                    float weight, AnimPose& pose) {
    if (chain.upper < 0 || weight <= 0.0f) return;
    const size_t ia = static_cast<size_t>(chain.upper);
    const size_t ib = static_cast<size_t>(chain.mid);
    const size_t ic = static_cast<size_t>(chain.end);
    const Vec3 a = pose.modelPosition[ia];
    const Vec3 b = pose.modelPosition[ib];
    const Vec3 c = pose.modelPosition[ic];
    // The goal is blended from where the end is now, so a weight of 0.5 aims at the point halfway
    // to the target.
    const Vec3 t = glm::mix(c, target, std::min(weight, 1.0f));

    const float lab = glm::length(b - a);
    const float lcb = glm::length(c - b);
    if (lab < 1e-5f || lcb < 1e-5f) return;
    const float eps = 1e-4f;
    // Keeping the distance off zero avoids a division by zero below, and keeping it just short of
    // full reach stops the limb from locking straight when the target is too far away.
    const float lat = std::clamp(glm::length(t - a), eps, lab + lcb - eps);

    const float acab0 = AngleBetween(c - a, b - a);
    const float babc0 = AngleBetween(a - b, c - b);
    // The law of cosines gives the wanted angles at the root and the middle joint. With both bones
    // 1 long and the target 1 away, each comes out as acos(0.5), 60 degrees.
    const float acab1 = std::acos(
        std::clamp((lcb * lcb - lab * lab - lat * lat) / (-2.0f * lab * lat), -1.0f, 1.0f));
    const float babc1 = std::acos(
        std::clamp((lat * lat - lab * lab - lcb * lcb) / (-2.0f * lab * lcb), -1.0f, 1.0f));

    // The bend plane: the limb's own, or the hint's when it is (nearly) straight.
    Vec3 axis0 = glm::cross(c - a, b - a);
    if (glm::length(axis0) < 1e-4f * lab * lab) axis0 = glm::cross(c - a, chain.bendHint);
    axis0 = SafeNormalize(axis0, Vec3(1.0f, 0.0f, 0.0f));

    // First open the two joints to the length the target asks for ...
    const Quat ga = pose.modelRotation[ia];
    const Quat gb = pose.modelRotation[ib];
    // The correction is multiplied on the right, so the object-space axis must first be brought
    // into the joint's own frame.
    pose.local[ia] =
        glm::normalize(pose.local[ia] * glm::angleAxis(acab1 - acab0, glm::inverse(ga) * axis0));
    pose.local[ib] =
        glm::normalize(pose.local[ib] * glm::angleAxis(babc1 - babc0, glm::inverse(gb) * axis0));
    const uint64_t subtree = SubtreeMask(skeleton, chain.upper);
    ComputeModelPose(skeleton, pose, subtree);
    // ... then swing the whole limb about its root onto the target.
    const Vec3 from = SafeNormalize(pose.modelPosition[ic] - a, Vec3(0.0f, -1.0f, 0.0f));
    const Vec3 to = SafeNormalize(t - a, from);
    const Quat swing = glm::rotation(from, to);
    const int parent = skeleton.bone(chain.upper).parent;
    const Quat parentRot = parent >= 0 ? pose.modelRotation[static_cast<size_t>(parent)]
                                       : Quat(1.0f, 0.0f, 0.0f, 0.0f);
    // The swing is in object space; removing the parent's rotation makes the result a local
    // rotation again.
    pose.local[ia] = glm::normalize(glm::inverse(parentRot) * swing * pose.modelRotation[ia]);
    ComputeModelPose(skeleton, pose, subtree);
}

}  // namespace tl
