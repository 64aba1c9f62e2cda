// MeshRenderer and SkinnedMeshRenderer: draw a mesh at their object's transform.
// Plain components: the renderer service finds them and uploads their data on first use
// (cached by the MeshData / ImageData pointer, so share the pointers between objects).
// Headless runs keep them as CPU data and draw nothing.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/MeshData.h"

namespace tl {

class MeshRenderer : public Component {
public:
    std::shared_ptr<const MeshData> mesh;
    Material material;
    bool visible = true;  // like enabled, but keeps the component's callbacks going
};

class SkinnedMeshRenderer : public MeshRenderer {
public:
    // Bone matrices in the object's space (bone pose x inverse bind pose), one per joint
    // index used by mesh->joints. Set by the object's Animator; null draws the bind pose.
    const std::vector<glm::mat4>* skinMatrices = nullptr;
};

}  // namespace tl
