// FloorCollider: on the ground. A ball touching it ends a pending header attempt.
#pragma once

#include "platform/Component.h"

namespace tl {

class FloorCollider : public Component {
public:
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace tl
