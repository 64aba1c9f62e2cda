// HumanoidModel: the footballer's skinned body mesh, painted from a kit, in the bind pose
// of HumanoidSkeleton (so MeshData::joints index Animator::skinMatrices()), with ten hair
// styles skinned to the head and a goalkeeper variant with long sleeves and big gloves.
// Meshes are cached by their colours: every footballer of a team shares one pointer, as
// the renderer uploads one copy per pointer.
#pragma once

#include <memory>
#include <vector>

#include "content/KitColors.h"
#include "platform/MeshData.h"

namespace tl {

class GameObject;

class HumanoidModel {
public:
    static constexpr int kHairStyles = 10;

    // The body (shirt in the kit's pattern, shorts, socks, boots, skin, face). `coarse`: the
    // stand-in for far away (fewer segments, no face features, the kit painted the same);
    // a full body's MeshData::coarse makes it.
    static std::shared_ptr<const MeshData> Body(const KitColors& kit, bool goalkeeper = false,
                                                bool coarse = false);
    // Hair style 0..kHairStyles-1 (out-of-range wraps); `trim` colours a headband.
    static std::shared_ptr<const MeshData> Hair(int style, const glm::vec3& color,
                                                const glm::vec3& trim = glm::vec3(1.0f),
                                                bool coarse = false);

    // Dresses `root` (the object that carries, or will carry, the Animator): a
    // SkinnedMeshRenderer with the body on `root`, and the ten hair styles as inactive
    // children named "Hair0".."Hair9", returned in order for HairManagerScript to pick from.
    static std::vector<GameObject*> Dress(GameObject& root, const KitColors& kit,
                                          bool goalkeeper = false);
};

}  // namespace tl
