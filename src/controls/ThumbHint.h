// ThumbHint: the joystick hint of the first match, a ghost knob that sweeps around the
// stick to show that it can be dragged.
#pragma once

#include "platform/Component.h"

namespace tl {

class ThumbHint : public Component {
public:
    float radius = 60.0f;  // canvas units
    float period = 2.0f;   // seconds per sweep (real time: the hint also shows under dialogs)

    void Update() override;

private:
    float t_ = 0.0f;
};

}  // namespace tl
