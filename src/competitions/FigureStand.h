// FigureStand: keeps a footballer standing in front of the menu camera, inside a spot the
// screen's layout leaves free: feet on the spot's bottom edge, head at its top, whatever
// the window's size. The object hangs from the camera, so the camera's drift carries it.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace tl {

class UiRect;

class FigureStand : public Component {
public:
    Ref<UiRect> spot;      // the screen's free spot the figure fills
    float depth = 4.0f;    // metres in front of the camera
    float yaw = 180.0f;    // degrees about the camera's up; 180 faces the camera

    // A new stand under the camera tagged "MainCamera" (at the scene's root without one).
    static FigureStand* Create(const char* name, UiRect* spot, float yaw);

    // Places the stand for the spot's latest layout.
    void Place();

    void Start() override;
    void LateUpdate() override;
};

}  // namespace tl
