// SplashScreenManager: a splash without a film: 2.5 s after it first becomes active it
// loads "PluginScene". The start-up scenes use SplashScreenPlay instead, whose own timer
// moves on; the two are never placed together, so no two timers race to the next scene.
#pragma once

#include "platform/Component.h"

namespace tl {

class SplashScreenManager : public Component {
public:
    static constexpr float kWait = 2.5f;  // s of game time before the plugin scene

    void Start() override;
};

}  // namespace tl
