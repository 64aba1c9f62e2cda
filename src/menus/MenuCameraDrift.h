// MenuCameraDrift: the menu scene's camera, swaying slowly behind one goal so the stadium
// behind the screens never looks like a still picture.
#pragma once

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class MenuCameraDrift : public Component {
public:
    Vec3 centre{0.0f};        // the point the camera swings about (the centre mark)
    float radius = 53.5f;     // metres from the centre, along the ground
    float height = 12.0f;     // metres above the ground
    float lookBeyond = 8.5f;  // the camera looks at a point this far past the centre
    float sway = 18.0f;       // degrees to each side of the goal-to-goal line
    float period = 60.0f;     // real seconds of one swing there and back

    // Places the camera for a moment of the swing (0 .. period).
    void PlaceAt(float seconds);

    void Start() override;
    void Update() override;

private:
    float elapsed_ = 0.0f;
};

}  // namespace tl
