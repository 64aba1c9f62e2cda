// MeshRenderer and SkinnedMeshRenderer: draw a mesh at their object's transform.
// Plain components: the renderer service finds them and uploads their data on first use
// (cached by the MeshData / ImageData pointer, so share the pointers between objects).
// Headless runs keep them as CPU data and draw nothing.
//
// Mesh and image data are treated as frozen once drawn: to change a mesh, build a new
// MeshData and swap the pointer (the old GPU copy goes when the old data dies).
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
    ~MeshRenderer() override;

    std::shared_ptr<const MeshData> mesh;
    Material material;
    bool visible = true;  // like enabled, but keeps the component's callbacks going

    // Every active and enabled renderer (visible or not), in no particular order: the
    // renderer walks this instead of the whole scene.
    static const std::vector<MeshRenderer*>& Active();

    // They keep Active(): a subclass that overrides them must call them.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Register();
    void Unregister();

    size_t activeIndex_ = kNotActive;
    static constexpr size_t kNotActive = static_cast<size_t>(-1);
};

class SkinnedMeshRenderer : public MeshRenderer {
public:
    // Bone matrices in the object's space (bone pose x inverse bind pose), one per joint
    // index used by mesh->joints. Set by the object's Animator; null draws the bind pose.
    // The renderer uses the first kMaxBones; joints beyond them stay in the bind pose.
    const std::vector<glm::mat4>* skinMatrices = nullptr;

    static constexpr int kMaxBones = 64;
};

}  // namespace tl
