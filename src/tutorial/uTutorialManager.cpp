// uTutorialManager: the swipe tutorial's steps.
#include "tutorial/uTutorialManager.h"

#include <string>

#include "content/UiSprites.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {

namespace {

// Leads through the swipe training one message and at most one picture at a time. ChangeState
// hides the pictures at once and schedules StateChecker, which after delayTime shows whatever
// state holds by then and moves the step count on. Start triggers the first state, and each
// release of T in Update triggers the next. A stored key remembers that the training has been
// shown and keeps it hidden on later runs. Build creates the panel and hands its parts to the
// component.
void Show(GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

// The views point at string literals, so they stay valid for the whole run and the caller may keep
// them.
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
    // The key has to go before it is read on the next line; that way a set reset brings the
    // training back.
    if (reset) Prefs::DeleteKey(kTrainingKey);
    // Read before the 1 is written below. In the other order even the first run would count as
    // seen and stay hidden.
    const bool seen = Prefs::GetInt(kTrainingKey, 0) != 0;
    ChangeState();
    // Written at the start, not on completion, so a training left halfway also counts as seen.
    Prefs::SetInt(kTrainingKey, 1);
    Prefs::Flush();
    // Hidden last: its continuations belong to the component and wait with it.
    Show(gameObject(), !seen);
}

void uTutorialManager::OnDestroy() {
    // Leaves the pointer alone if another manager has taken it since.
    if (instance == this) instance = nullptr;
}

void uTutorialManager::Update() {
    if (!Input::GetKeyUp(Key::T)) return;
    // Adding 1 relies on the enumerators having consecutive values with complete as the last; from
    // there the cycle goes back to welcome.
    state = state == TutorialStates::complete
                ? TutorialStates::welcome
                : static_cast<TutorialStates>(static_cast<int>(state) + 1);
    ChangeState();
}

void uTutorialManager::ChangeState() {
    Show(panel, true);
    // Only the pictures go at once; the message label keeps its previous text until StateChecker
    // replaces it.
    for (GameObject* w : {tap, joystick, swipeUp, swipeRight, swipeLeft}) Show(w, false);
    // A state shown before the last one's delay ran replaces it: one step, counted once.
    if (pendingState_) CancelInvoke(pendingState_);
    pendingState_ = Invoke(delayTime, [this] {
        // Zero means nothing is waiting. It is reset as the call runs, so a later ChangeState does
        // not try to cancel one that is already done.
        pendingState_ = 0;
        StateChecker();
    });
}

void uTutorialManager::StateChecker() {
    // Stays null for welcome and complete, which have no picture; Show ignores null, so those
    // states show text only.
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

    // Counts the states shown, whatever their values: with totalSteps at 5, a count of 4 becomes 5
    // and a count of 5 goes back to 0.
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

uTutorialManager* uTutorialManager::Build(UiRect* parent) {
    UiRect* root = UiRect::Create("SwipeTutorial", parent);
    root->Stretch();
    UiRect* box = UiRect::Create("Panel", root);
    // Anchored to the parent's top with its centre 46 above it and 64 high, the box floats from 14
    // to 78 above that edge.
    box->Place(glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, 46.0f), glm::vec2(520.0f, 64.0f));
    box->pivot = glm::vec2(0.5f);
    auto* back = box->gameObject()->AddComponent<UiImage>();
    back->SetSprite(UiSprites::Sprite("panel"));
    back->type = UiImageType::SLICED;
    back->border = glm::vec4(static_cast<float>(UiSprites::kPanelBorder));
    back->color = glm::vec4(0.04f, 0.08f, 0.2f, 0.92f);
    back->raycastTarget = false;
    auto label = [box](const char* name, glm::vec2 pos, glm::vec2 size, float fontSize) {
        UiRect* r = UiRect::Create(name, box);
        r->Place(glm::vec2(0.0f, 0.5f), pos, size);
        // With the pivot on the left edge, x is where the text begins: the message runs from 74 to
        // 414 and the step count from 430 to 510, inside the panel's 520.
        r->pivot = glm::vec2(0.0f, 0.5f);
        auto* t = r->gameObject()->AddComponent<UiText>();
        t->fontSize = fontSize;
        t->fontStyle = FontStyle::BOLD;
        t->alignment = UiTextAnchor::MIDDLE_LEFT;
        return t;
    };
    UiText* message = label("Message", {74.0f, 0.0f}, {340.0f, 50.0f}, 24.0f);
    UiText* steps = label("Steps", {430.0f, 0.0f}, {80.0f, 50.0f}, 22.0f);
    steps->color = glm::vec4(1.0f, 0.85f, 0.25f, 1.0f);
    // One picture per gesture, at the panel's left: a finger's tap, the stick, an arrow the
    // way of the swipe.
    auto gesture = [box](const char* name, const char* sprite, float turn) {
        UiRect* r = UiRect::Create(name, box);
        // Centred at 38 and 48 wide, a picture covers 14 to 62 and ends before the message at 74.
        // All five share this spot, so only one may be active at a time.
        r->Place(glm::vec2(0.0f, 0.5f), glm::vec2(38.0f, 0.0f), glm::vec2(48.0f));
        r->pivot = glm::vec2(0.5f);
        r->transform().setLocalEulerAngles(Vec3(0.0f, 0.0f, turn));
        auto* img = r->gameObject()->AddComponent<UiImage>();
        img->SetSprite(UiSprites::Sprite(sprite));
        img->color = glm::vec4(1.0f, 0.85f, 0.25f, 1.0f);
        img->raycastTarget = false;
        r->gameObject()->SetActive(false);
        return r->gameObject();
    };
    // Sits on the root, so hiding the component's own object in disableMe takes the panel and all
    // pictures with it. The fields below must be set before Start runs, as it already works
    // through them.
    auto* m = root->gameObject()->AddComponent<uTutorialManager>();
    m->panel = box->gameObject();
    m->message = message;
    m->tutorialSteps = steps;
    m->tap = gesture("Tap", "icon_check", 0.0f);
    m->joystick = gesture("Joystick", "joystick_knob", 0.0f);
    m->swipeUp = gesture("SwipeUp", "icon_up", 0.0f);
    // The swipes share one upward arrow: a turn of -90 degrees about z points it right, and 90
    // points it left.
    m->swipeRight = gesture("SwipeRight", "icon_up", -90.0f);
    m->swipeLeft = gesture("SwipeLeft", "icon_up", 90.0f);
    return m;
}

}  // namespace tl
