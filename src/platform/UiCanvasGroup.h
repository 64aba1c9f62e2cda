// UiCanvasGroup: settings for a whole UI subtree: its opacity (what fade tweens move), and
// whether its elements take pointer events at all.
#pragma once

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class UiCanvasGroup : public Component {
public:
    float alpha = 1.0f;          // multiplies the opacity of everything below; 0 draws nothing
    bool interactable = true;    // false: buttons, sliders and toggles below are disabled
    bool blocksRaycasts = true;  // false: the pointer passes through the subtree

    // No enabled group on the chain from `t` up says interactable = false.
    static bool AllowsInteraction(const Transform& t);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tl
