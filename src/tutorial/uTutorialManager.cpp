// uTutorialManager: the swipe tutorial's steps.
#include "tutorial/uTutorialManager.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/UiText.h"

namespace tl {

namespace {

void Show(GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

std::string_view uTutorialManager::Message(TutorialStates s) {
    switch (s) {
        case TutorialStates::welcome:
            return "welcome to the training";
        case TutorialStates::tap:
            return "tap on the button";
        case TutorialStates::joystick:
            return "move the joystick";
        case TutorialStates::swipeUp:
            return "swipe up the finger";
        case TutorialStates::swipeRight:
            return "swipe right the finger";
        case TutorialStates::swipeLeft:
            return "swipe left the finger";
        case TutorialStates::complete:
            return "congratulation, your training is completed.";
    }
    return {};
}

void uTutorialManager::Start() {
    instance = this;
    if (reset) Prefs::DeleteKey(kTrainingKey);
    const bool seen = Prefs::GetInt(kTrainingKey, 0) != 0;
    ChangeState();
    Prefs::SetInt(kTrainingKey, 1);
    Prefs::Flush();
    // Hidden last: its continuations belong to the component and wait with it.
    Show(gameObject(), !seen);
}

void uTutorialManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void uTutorialManager::Update() {
    if (!Input::GetKeyUp(Key::T)) return;
    state = state == TutorialStates::complete
                ? TutorialStates::welcome
                : static_cast<TutorialStates>(static_cast<int>(state) + 1);
    ChangeState();
}

void uTutorialManager::ChangeState() {
    Show(panel, true);
    for (GameObject* w : {tap, joystick, swipeUp, swipeRight, swipeLeft}) Show(w, false);
    Invoke(delayTime, [this] { StateChecker(); });
}

void uTutorialManager::StateChecker() {
    GameObject* widget = nullptr;
    switch (state) {
        case TutorialStates::tap:
            widget = tap;
            break;
        case TutorialStates::joystick:
            widget = joystick;
            break;
        case TutorialStates::swipeUp:
            widget = swipeUp;
            break;
        case TutorialStates::swipeRight:
            widget = swipeRight;
            break;
        case TutorialStates::swipeLeft:
            widget = swipeLeft;
            break;
        case TutorialStates::welcome:
        case TutorialStates::complete:
            break;
    }
    Show(widget, true);
    if (message) message->SetText(std::string(Message(state)));
    if (state == TutorialStates::complete) Invoke(2.0f, [this] { disableMe(); });

    stepCount = stepCount < totalSteps ? stepCount + 1 : 0;
    if (tutorialSteps) {
        tutorialSteps->SetText(std::to_string(stepCount) + " / " + std::to_string(totalSteps));
    }
}

void uTutorialManager::disablePanel() {
    Show(panel, false);
}

void uTutorialManager::disableMe() {
    Show(gameObject(), false);
}

}  // namespace tl
