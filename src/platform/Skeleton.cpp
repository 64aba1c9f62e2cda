// Skeleton: bone table, name lookup and rest pose.
#include "platform/Skeleton.h"

#include <cstdint>

#include "platform/Log.h"

namespace tl {

// Builds the bone table and answers lookups on it. AddBone takes bones parent first, since a
// parent index must already exist, and adds each bone's offset to its parent's stored position.
// Parent links therefore run towards lower indices, so the walk in AncestorMask ends at a root.
// The bone limit keeps each index within the mask's 64 bits.
int Skeleton::AddBone(std::string name, int parent, const Vec3& restPosition,
                      const Quat& objectFrame) {
    if (parent >= boneCount() || parent < -1 || boneCount() >= kMaxBones) {
        Log::Warning("Skeleton: bone '" + name + "' skipped (bad parent or too many bones)");
        return -1;
    }
    const Vec3 model =
        parent < 0 ? restPosition : restModel_[static_cast<size_t>(parent)] + restPosition;
    bones_.push_back(Bone{std::move(name), parent, restPosition, glm::normalize(objectFrame)});
    restModel_.push_back(model);
    return boneCount() - 1;
}

void Skeleton::SetIKChain(AvatarIKGoal goal, int upper, int mid, int end, const Vec3& bendHint) {
    const bool valid = upper >= 0 && mid >= 0 && end >= 0 && upper < boneCount() &&
                       mid < boneCount() && end < boneCount() && bone(mid).parent == upper &&
                       bone(end).parent == mid;
    if (!valid) {
        Log::Warning("Skeleton: IK chain ignored (bones must be parent, child, grandchild)");
        return;
    }
    // A second call for the same goal replaces its chain.
    chains_[static_cast<size_t>(goal)] = IKChain{upper, mid, end, bendHint};
}

// Two passes let an exact match late in the table beat a prefixed one earlier; among duplicates
// the lowest index wins.
int Skeleton::FindBone(std::string_view name) const {
    for (int i = 0; i < boneCount(); ++i) {
        if (bones_[static_cast<size_t>(i)].name == name) return i;
    }
    for (int i = 0; i < boneCount(); ++i) {
        std::string_view n = bones_[static_cast<size_t>(i)].name;
        const size_t colon = n.rfind(':');
        if (colon != std::string_view::npos && n.substr(colon + 1) == name) return i;
    }
    return -1;
}

// For a chain 0, 1, 2 from the root down, index 2 gives 7; index -1 gives 0.
uint64_t Skeleton::AncestorMask(int index) const {
    uint64_t mask = 0;
    for (int b = index; b >= 0; b = bones_[static_cast<size_t>(b)].parent) {
        mask |= uint64_t{1} << b;
    }
    return mask;
}

}  // namespace tl
