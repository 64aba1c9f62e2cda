// MyGoalFX: the goal effects (confetti bursts and a cheer) played by the celebration's
// animation events; the controls stop them when the user skips the celebration.
#pragma once

#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace tl {

class AudioSource;
class GameObject;

class MyGoalFX : public Component {
public:
    static inline MyGoalFX* share = nullptr;

    std::vector<GameObject*> VFx;  // effect objects, shown while they play
    AudioSource* audioSource = nullptr;

    void PlayEffects();
    void StopEffects();
    // A short camera shake of power 0.3 for 0.1 s.
    void Shake();

    void Awake() override;
    void OnDestroy() override;
    // The celebration's events "PlayEffects", "StopEffects" and "Shake".
    void OnAnimationEvent(std::string_view event) override;
};

}  // namespace tl
