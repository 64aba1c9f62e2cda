// AnimPose: one evaluated pose of a skeleton (joint rotations, then object-space bone
// transforms) and the two operations done on it after sampling: building the object-space
// transforms and bending a two-bone limb towards an IK goal.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Skeleton.h"

namespace tl {

struct AnimPose {
    std::vector<Quat> local;          // joint rotations relative to the parent
    Vec3 rootOffset{0.0f};            // root bone offset from its rest position
    std::vector<Quat> modelRotation;  // object space
    std::vector<Vec3> modelPosition;  // object space

    void Resize(int boneCount);
};

// Object-space transforms of the bones in `mask` (whose ancestors must be in it too).
void ComputeModelPose(const Skeleton& skeleton, AnimPose& pose, uint64_t mask);

// Turns the chain's upper and middle joints so that its end moves `weight` of the way to
// `target` (object space), bending in the plane the limb already bends in (or towards the
// chain's bend hint when it is straight). Needs the chain's model pose current; refreshes
// the model pose of the chain's subtree afterwards.
void SolveTwoBoneIK(const Skeleton& skeleton, const Skeleton::IKChain& chain, const Vec3& target,
                    float weight, AnimPose& pose);

// Mask of every bone that descends from `bone` (itself included).
uint64_t SubtreeMask(const Skeleton& skeleton, int bone);

}  // namespace tl
