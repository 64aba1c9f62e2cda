// uTutorialManager: the swipe tutorial overlay (the penalty shootout's): a panel with one
// message per step, one of five gesture widgets and the step counter "n / 7". It shows
// only to a user who has not seen it (the settings key "uTraining"), unless `reset` makes
// it forget that each time its scene starts. Releasing T steps through its states.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiRect;
class UiText;

// The steps, in order; the numbers are stored and compared.
enum class TutorialStates {
    welcome = 0,
    tap = 1,
    joystick = 2,
    swipeUp = 3,
    swipeRight = 4,
    swipeLeft = 5,
    complete = 6
};

class uTutorialManager : public Component {
public:
    static inline uTutorialManager* instance = nullptr;
    static constexpr std::string_view kTrainingKey = "uTraining";  // 1 once shown

    // ---- fields -------------------------------------------------------------------------
    UiText* message = nullptr;        // the step's line
    UiText* tutorialSteps = nullptr;  // "n / 7"
    GameObject* panel = nullptr;
    GameObject* tap = nullptr;  // the five gesture widgets, one shown per step
    GameObject* joystick = nullptr;
    GameObject* swipeUp = nullptr;
    GameObject* swipeRight = nullptr;
    GameObject* swipeLeft = nullptr;
    float delayTime = 1.0f;  // seconds from showing a state to its widget and message
    int stepCount = 0;       // steps shown so far, back to 0 after totalSteps
    int totalSteps = 7;
    bool reset = true;  // forget "uTraining" each time the scene starts
    TutorialStates state = TutorialStates::welcome;

    // Shows the panel and, `delayTime` later, the current state.
    void ChangeState();
    void StateChecker();
    // The penalty kick takes the panel away.
    void disablePanel();
    void disableMe();

    // The message of a state.
    static std::string_view Message(TutorialStates s);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The overlay under `parent` (its root "SwipeTutorial"): the panel with the message, the
    // counter and the gesture pictures.
    static uTutorialManager* Build(UiRect* parent);

private:
    uint64_t pendingState_ = 0;  // the StateChecker waiting for its delay
};

}  // namespace tl
