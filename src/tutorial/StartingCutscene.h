// StartingCutscene: the entrance cut scene before the main menu. Its blur overlay is
// hidden at first, comes up 4.4 s in, and 1 s after that the main menu scene loads.
#pragma once

#include "platform/Component.h"

namespace tl {

class GameObject;

class StartingCutscene : public Component {
public:
    static constexpr float kBlurAfter = 4.4f;  // s from the start to the blur
    static constexpr float kMenuAfter = 1.0f;  // s from the blur to the main menu

    GameObject* blur = nullptr;

    void Start() override;
};

}  // namespace tl
