// IntroCutScene: builds the match's intro cut scene into the match scene: the camera flight
// on the main camera (IntroFlight with the three CutSceneCamera rigs) and its overlay, the
// letterbox with the fixture's title (tag "CutScene") and the Play button. Built after the
// HUD, so the button starts after the controller has made its tutorial decision.
#pragma once

namespace tl {

class CoreGame;
class CutSceneButton;

class IntroCutScene {
public:
    IntroCutScene() = delete;

    static constexpr int kSortingOrder = 30;  // over the controls, under the screens

    static CutSceneButton* Build(CoreGame& core);
};

}  // namespace tl
