// MatchHud: the in-match controls as a UI tree: the on-screen joystick and its hint, the
// pass / slide button, the kick button with its shot-power gauge, the sprint button with
// its meter, the power-kick button with the kicks left, the pause button, the notice
// label, the first-match tutorial texts and dialog, and the controls help (F1). Every
// object is named after the HudButtonListener field it fills, so the match controller
// finds the ones it shows and hides by name.
#pragma once

#include <string>

namespace tl {

class CoreGame;
class GameObject;
class Transform;
class UiRect;

class MatchHud {
public:
    MatchHud() = delete;

    // Builds the controls in `controlsParent` (the gameplay part of the HUD, which the
    // match hides during the goal banner) and the listener object, tagged
    // "HudButtonListener", under `listenerParent` (kept active for the whole match).
    // Without a parent the controls get a canvas of their own. With `core` the match
    // controller's references to the joystick and the pass caption are filled too.
    // Returns the listener object.
    static GameObject* Build(UiRect* controlsParent = nullptr, Transform* listenerParent = nullptr,
                             CoreGame* core = nullptr);

    // The help text: every control with its keys and gamepad buttons.
    static std::string HelpText();
};

// For the scene builder: MatchHud::Build with a canvas of its own.
GameObject* BuildMatchHud(UiRect* controlsParent = nullptr, Transform* listenerParent = nullptr,
                          CoreGame* core = nullptr);

}  // namespace tl
