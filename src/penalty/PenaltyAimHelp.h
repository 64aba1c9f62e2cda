// PenaltyAimHelp: what the shootout shows the player of their own input, in the scene: in
// the user's turn a ring in the goal mouth where the kick is aimed and an arrow on the
// grass from the ball towards it, both following the swipe, the stick or the keys; in the
// opponents' turn an arrow beside the user's keeper on the side he will dive to.
#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/MeshData.h"

namespace tl {

class GameObject;
class Transform;
class paneltyShootListener;

class PenaltyAimHelp : public Component {
public:
    GameObject* target = nullptr;     // the ring in the goal
    GameObject* arrow = nullptr;      // from the ball towards the ring
    GameObject* diveArrow = nullptr;  // beside the user's keeper

    // Builds the three markers under `parent` (all hidden) and this component on it.
    static PenaltyAimHelp* Create(Transform* parent = nullptr);
    static std::shared_ptr<const MeshData> RingMesh();   // standing up, facing +z
    static std::shared_ptr<const MeshData> ArrowMesh();  // flat on the grass, along +z

    void LateUpdate() override;
};

}  // namespace tl
