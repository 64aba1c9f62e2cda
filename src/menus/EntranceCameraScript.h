// EntranceCameraScript: the camera of a start-up fly-over: 4 s after it first becomes
// active it asks for "PluginScene" (the load happens at the start of the next frame, so
// the fly-over never stalls). Like SplashScreenManager it is a scene's one timer to the
// plugin scene and is never placed beside another.
#pragma once

#include "platform/Component.h"

namespace tl {

class EntranceCameraScript : public Component {
public:
    static constexpr float kWait = 4.0f;  // s of game time before the plugin scene

    void Start() override;
};

}  // namespace tl
