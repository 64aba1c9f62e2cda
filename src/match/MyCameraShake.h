// MyCameraShake: a camera shake with its own power and length, for animation events.
#pragma once

#include "platform/Component.h"

namespace tl {

class MyCameraShake : public Component {
public:
    float ShakePower = 0.3f;
    float ShakeTimer = 0.1f;  // s

    void Shake();
};

}  // namespace tl
