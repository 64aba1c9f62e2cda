// Skeleton: the bones of an animated body, their rest pose and the limb chains that
// hand and foot IK goals bend. Rest rotations are identity, so the bind pose is just the
// sum of the rest offsets down each chain, in the space of the Animator's object.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Transform.h"

namespace tl {

// The four limb ends that inverse kinematics can pull towards a goal.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

class Skeleton {
public:
    static constexpr int kMaxBones = 64;  // pose masks are 64-bit

    struct Bone {
        std::string name;
        int parent = -1;          // -1 for the root; a parent always comes before its children
        Vec3 restPosition{0.0f};  // offset from the parent at rest, parent's axes
        // Axes of the bone's scene object (Animator::GetBoneObject) relative to the bone:
        // lets a hand's object point its +y along the fingers, as hand-held props expect.
        Quat objectFrame{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // Upper bone, middle bone and end bone of a two-bone limb; -1 when absent.
    struct IKChain {
        int upper = -1;
        int mid = -1;
        int end = -1;
        Vec3 bendHint{0.0f, 0.0f, 1.0f};  // object-space side the middle joint bends towards
    };

    // Returns the new bone's index, or -1 (and logs) for a bad parent or too many bones.
    int AddBone(std::string name, int parent, const Vec3& restPosition,
                const Quat& objectFrame = Quat(1.0f, 0.0f, 0.0f, 0.0f));
    void SetIKChain(AvatarIKGoal goal, int upper, int mid, int end, const Vec3& bendHint);

    // Exact name first, then the name after a "prefix:" ("RightHand" finds
    // "mixamorig:RightHand"). -1 when there is no such bone.
    int FindBone(std::string_view name) const;

    int boneCount() const { return static_cast<int>(bones_.size()); }
    const Bone& bone(int index) const { return bones_[static_cast<size_t>(index)]; }
    // Bind pose position of a bone in object space.
    const Vec3& restModelPosition(int index) const {
        return restModel_[static_cast<size_t>(index)];
    }
    const IKChain& ikChain(AvatarIKGoal goal) const { return chains_[static_cast<size_t>(goal)]; }
    // The bone and all its ancestors, as a pose mask.
    uint64_t AncestorMask(int index) const;

private:
    std::vector<Bone> bones_;
    std::vector<Vec3> restModel_;
    std::array<IKChain, 4> chains_{};
};

}  // namespace tl
