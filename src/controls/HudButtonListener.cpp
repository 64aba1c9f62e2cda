// HudButtonListener: button handlers, the desktop buttons, the sprint meter, the power kick
// and the shot-power gauge.
#include "controls/HudButtonListener.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "ads/Advertising.h"
#include "economy/GameConstants.h"
#include "footballers/Player.h"
#include "match/Ball.h"
#include "match/ControllerScript.h"
#include "match/CoreGame.h"
#include "match/GameModeManager.h"
#include "match/MyGoalFX.h"
#include "menus/AlertDialogManager.h"
#include "menus/InstantiateMenuManager.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"

namespace tl {

namespace {

using GameMode = GameModeManager::GameMode;

// The meter counts what has been used, not what is left. Running it up to 90 takes 3 s of
// sprinting, and coming back to 0 takes 4.5 s.
constexpr float kSprintDrainRate = 30.0f;   // meter units per second while sprinting
constexpr float kSprintRefillRate = 20.0f;  // ... and while refilling
constexpr const char* kPowerKickOfferText = "Watch Video Ad to Get +1 Power Kicks  ";

void Show(GameObject* go, bool on) {
    // Acts only on a real change, so UpdatePrompts can call it every frame without switching
    // objects again and again. Null is accepted because many of the HUD's references are optional.
    if (go && go->activeSelf() != on) go->SetActive(on);
}
void Show(UiText* t, bool on) {
    if (t) Show(t->gameObject(), on);
}
void SetText(UiText* t, const std::string& s) {
    if (t) t->SetText(s);
}

// The footballer the stick last moved: the ball names it (or, on a ball that only keeps a
// flag for it, the user's footballer).
template <typename T>
GameObject* ControlPlayerOf(const Ball& ball, const T& field) {
    // The choice is made at compile time from the type of the field. The branch not taken is
    // dropped from the template, so a pointer field never has to compile as a flag, nor a flag as
    // a pointer.
    if constexpr (std::is_same_v<T, bool>) {
        return field ? ball.inputPlayer : nullptr;
    } else {
        return field;
    }
}

}  // namespace

// ---- lifecycle --------------------------------------------------------------------------

void HudButtonListener::Awake() {
    share = this;
    // The ball may not have set its own share yet. The lookup is repeated in Start and in each
    // Update while none is known, so the two objects can wake in either order.
    if (!sphere) sphere = Ball::share;
}

void HudButtonListener::Start() {
    if (!sphere) sphere = Ball::share;
    if (GameModeManager::mode != GameMode::TRAINING) {
        if (team1flag) {
            team1flag->SetSprite(
                Resources::Find<ImageData>("Flags/" + ControllerScript::team1Name));
        }
        if (team2flag) {
            team2flag->SetSprite(
                Resources::Find<ImageData>("Flags/" + ControllerScript::team2Name));
        }
        if (!coreGame) {
            if (GameObject* cam = GameObject::FindWithTag("MainCamera")) {
                coreGame = cam->GetComponent<CoreGame>();
            }
        }
    }
    // Fallback for training, which skips the camera lookup above, and for a match scene where the
    // tagged camera gave no CoreGame.
    if (!coreGame) coreGame = CoreGame::inGame;
    SetText(PowerKickRemaining, std::to_string(GameConstants::getPowerKickRemaining()));
}

void HudButtonListener::OnDestroy() {
    // Cleared only if it still points here: when another HUD has already woken and taken the
    // pointer, destroying this one must not wipe it.
    if (share == this) share = nullptr;
    RemovePowerKickOfferHandler();  // the dialog's event outlives the match
}

void HudButtonListener::OnDisable() {
    sprintHeld_ = false;
    sprintArmedFor_ = 0.0f;
    // A control held when the controls go away must not stay pressed on the ball.
    if (screenPassHeld_ || keyPassHeld_) {
        screenPassHeld_ = keyPassHeld_ = false;
        passButtonReleased();
    }
    if (screenKickHeld_ || keyKickHeld_) {
        screenKickHeld_ = keyKickHeld_ = false;
        // Lowered directly and not through kickButtonReleased, which would also raise
        // pressiPhoneShootButtonEnded. The hold is dropped without reporting the end of a shot.
        if (sphere) sphere->pressiPhoneShootButton = false;
    }
}

// ---- every frame ------------------------------------------------------------------------

void HudButtonListener::Update() {
    WatchPowerKickOffer();
    if (!sphere) sphere = Ball::share;
    // Under the intro cut scene the controls are away and the keys are the Play button's.
    const bool cutScene = coreGame && !coreGame->isCutSceneEnd;
    if (!cutScene) ReadDesktopButtons(CloseTutorialDialogByKeys());
    sprintArmedFor_ = std::max(0.0f, sprintArmedFor_ - Time::deltaTime());
    if (!cutScene && !isSprintButtonPressed && (sprintHeld_ || sprintArmedFor_ > 0.0f)) {
        TryStartSprint();
    }
    if (screenSprint_ && isSprintButtonPressed && sphere && sphere->fHorizontal == 0.0f &&
        sphere->fVertical == 0.0f) {
        isSprintButtonPressed = false;  // the stick let go: the screen's sprint is over
    }
    if (!isSprintButtonPressed) screenSprint_ = false;
    UpdateGauges(Time::deltaTime());
}

void HudButtonListener::LateUpdate() {
    UpdatePrompts();
}

// Returns true only when the pass button itself closed the dialog. Closing with Enter returns
// false, as that leaves no pass press for ReadDesktopButtons to ignore.
bool HudButtonListener::CloseTutorialDialogByKeys() {
    // Under the help the dialog waits: closing it would start play beneath the help.
    if (!TutorialDialog || !TutorialDialog->activeSelf() || helpShown()) return false;
    if (Input::GetKeyDown(Key::Enter)) {
        TutorialDialogDisable();
        return false;
    }
    // Under a dialog that holds the game a pass has nothing to play: it is the OK.
    if (Time::timeScale() == 0.0f && Input::GetButtonDown(VirtualButton::Pass)) {
        TutorialDialogDisable();
        return true;
    }
    return false;
}

void HudButtonListener::ReadDesktopButtons(bool passTaken) {
    // Keyboard and gamepad buttons press the same controls as the screen.
    if (Input::GetButtonDown(VirtualButton::Pass) && !passTaken) {
        keyPassHeld_ = true;
        passButtonPressed();
    }
    if (Input::GetButtonUp(VirtualButton::Pass) && keyPassHeld_) {
        keyPassHeld_ = false;
        if (!screenPassHeld_) passButtonReleased();
    }
    if (Input::GetButtonDown(VirtualButton::Shoot)) {
        keyKickHeld_ = true;
        kickButtonPressed();
    }
    if (Input::GetButtonUp(VirtualButton::Shoot) && keyKickHeld_) {
        keyKickHeld_ = false;
        if (!screenKickHeld_) kickButtonReleased();
    }
    if (Input::GetButtonDown(VirtualButton::Sprint)) sprintButtonPressed();
    if (Input::GetButtonUp(VirtualButton::Sprint)) sprintButtonReleased();
    if (Input::GetButtonDown(VirtualButton::Power)) powerButtonPressed();
    if (Input::GetButtonUp(VirtualButton::Power)) powerButtonReleased();
    if (Input::GetButtonDown(VirtualButton::Pause)) {
        if (helpShown()) {
            ToggleHelp();  // the pause key closes the help it would otherwise sit under
        } else {
            pauseButtonClicked();
        }
    }
    if (Input::GetKeyDown(Key::F1)) ToggleHelp();
    if (Input::GetKeyDown(Key::F2) && fpsLabel) fpsLabel->SetActive(!fpsLabel->activeSelf());
}

void HudButtonListener::ScreenPass(bool down) {
    screenPassHeld_ = down;
    if (down) {
        passButtonPressed();
    } else if (!keyPassHeld_) {
        passButtonReleased();
    }
}

void HudButtonListener::ScreenKick(bool down) {
    screenKickHeld_ = down;
    if (down) {
        kickButtonPressed();
    } else if (!keyKickHeld_) {
        kickButtonReleased();
    }
}

void HudButtonListener::ScreenSprint() {
    // Its release ends neither the sprint nor the wait for the run.
    sprintArmedFor_ = kSprintArmSeconds;
    // The timer has to be set before this call, which reads it to tell a screen sprint from a held
    // key. If the sprint can't start yet, Update keeps trying until the timer runs out.
    TryStartSprint();
}

void HudButtonListener::UpdateGauges(float dt) {
    // Shot-power gauge.
    if (shootPower) {
        float fill = 0.0f;
        // The gauge fills only while a shot is held and the ball's owner carries the user's team
        // tag; in other cases it drops to 0. barPosition is taken as a percentage, so 45 fills
        // 0.45 of the gauge.
        if (sphere && sphere->bShootButton && sphere->owner &&
            sphere->owner->CompareTag("PlayerTeam1")) {
            if (const Player* p = sphere->owner->GetComponent<Player>()) {
                fill = p->barPosition / 100.0f;
            }
        }
        shootPower->fillAmount = fill;
    }

    // Sprint meter: drains while sprinting, refills otherwise.
    if (sprintCounter <= sprintDuration && isSprintButtonPressed) {
        sprintCounter += kSprintDrainRate * dt;
        ControllerScript::sprintEnabled = true;
    }
    // Running out ends the sprint even with the button still down. The refill test below then
    // passes in the same frame, so draining turns into refilling without a gap.
    if (sprintCounter >= sprintDuration) isSprintButtonPressed = false;
    if (sprintCounter > 0.0f && !isSprintButtonPressed) {
        // The last step can land just under 0: at 0.3 left, a 0.02 s frame takes off 0.4 and
        // leaves -0.1. TryStartSprint tests for a value above 0, so this counts as a full meter.
        sprintCounter -= kSprintRefillRate * dt;
        ControllerScript::sprintEnabled = false;
    }
    if (sprintBar) {
        // Turns the used amount into what is left. A counter of 20 gives 0.8 and the red tint, 40
        // gives 0.6 and yellow, and 60 gives 0.4 with no tint.
        const float fill = 1.0f - sprintCounter / 100.0f;
        sprintBar->fillAmount = fill;
        if (fill > 0.7f) {
            sprintBar->color = glm::vec4(1.0f, 0.2f, 0.15f, 1.0f);
        } else if (fill > 0.5f) {
            sprintBar->color = glm::vec4(1.0f, 0.9f, 0.15f, 1.0f);
        } else {
            sprintBar->color = glm::vec4(1.0f);
        }
    }
}

// ---- button handlers --------------------------------------------------------------------

void HudButtonListener::passButtonPressed() {
    // The tutorial counts the presses its steps ask for: not one made while its dialog holds
    // the game, nor one during the joystick step (the pass button is away then).
    const bool underDialog =
        TutorialDialog && TutorialDialog->activeSelf() && Time::timeScale() == 0.0f;
    // With the joystick animation present, the step after the first counted pass belongs to the
    // stick, so further presses don't move the lesson on until that animation is gone. TutorialAsk
    // makes the same test to prompt for the stick; the two must agree.
    const bool joystickStep = joystickThumbAnimation && passCount >= 1;
    if (GameConstants::TutorialOnHai && !underDialog && !joystickStep) {
        // This count is the tutorial's progress. The first press updates the caption and closes
        // the dialog, the second and fourth bring up a dialog, and the fourth also swaps the pass
        // button for the sprint button. tutorialDialogPopUp then moves 4 on to 5.
        passCount += 1;
        if (passCount == 1) {
            SetText(ShootButtonInstruction, " Good! Let's Pass the Ball again ");
            Show(TutorialDialog, false);  // its "press pass" is done
        } else {
            Log::Debug("pass button count " + std::to_string(passCount));
            if (passCount == 2) {
                SetText(ShootButtonInstruction, " Great! Let's Give another shot ");
                // The dialog freezes time, so it is delayed a moment; the press is handed to the
                // ball at the end of this method before that happens.
                Invoke(0.1f, [this] { tutorialDialogPopUp(); });
            } else if (passCount == 3) {
                SetText(ShootButtonInstruction,
                        " Weldone! You are Good in it. Press the Button one last time. ");
            } else if (passCount == 4) {
                Show(Pass, false);
                Show(Sprint, true);
                SetText(ShootButtonInstruction, "Press the sprint button and move the player ");
                Show(HandPointerOnSprintButton, true);
                Show(HandPointerOnPassButton, false);
                Invoke(0.1f, [this] { tutorialDialogPopUp(); });
            }
        }
    }
    // Set for every press, whether or not the tutorial counted it: the checks above steer the
    // lesson, not the ball.
    if (sphere) sphere->pressiPhonePassButton = true;
}

void HudButtonListener::passButtonReleased() {
    if (sphere) sphere->pressiPhonePassButton = false;
    if (GameModeManager::mode == GameMode::TRAINING) {
        Invoke(2.0f, [this] { checkForSuccessfulPass(); });
    }
}

void HudButtonListener::kickButtonPressed() {
    if (sphere) sphere->pressiPhoneShootButton = true;
}

void HudButtonListener::kickButtonReleased() {
    if (!sphere) return;
    sphere->pressiPhoneShootButton = false;
    // Two separate signals: the hold ends, and a finished shot is reported. This class only raises
    // the second one and does not lower it again.
    sphere->pressiPhoneShootButtonEnded = true;
}

void HudButtonListener::sprintButtonPressed() {
    // Remembered even if the sprint can't start now, since Update uses it to keep trying while the
    // button is down.
    sprintHeld_ = true;
    TryStartSprint();
}

void HudButtonListener::TryStartSprint() {
    if (!sphere) return;
    GameObject* control = ControlPlayerOf(*sphere, sphere->controlPlayer);
    if (!control) return;
    const Player* p = control->GetComponent<Player>();
    const Animator* a = p ? p->animator : nullptr;
    // Only a running footballer (not walking, not already sprinting) with a full meter.
    if (!a || !a->GetBool("moving") || a->GetFloat("BlendVal") != 1.0f) return;
    // A sprint needs a fully refilled meter, not just some of it. After one that used 30 units,
    // the refill at 20 per second takes 1.5 s, and until then a held button has no effect.
    if (sprintCounter > 0.0f) return;
    // The screen's armed sprint is for a run the player steers: it lasts while the stick
    // does, so it waits for the stick too.
    const bool fromScreen = !sprintHeld_ && sprintArmedFor_ > 0.0f;
    if (fromScreen && sphere->fHorizontal == 0.0f && sphere->fVertical == 0.0f) return;
    isSprintButtonPressed = true;
    // Records which rule ends this sprint: letting go of the stick if it came from the screen,
    // releasing the button if not. A held key wins when both apply, because fromScreen requires
    // that none is held.
    screenSprint_ = fromScreen;
    // The armed time is spent by the start. If it were left running, a sprint that ended early
    // could begin again without another tap.
    sprintArmedFor_ = 0.0f;
    if (GameConstants::TutorialOnHai && !sprintDialogAsked_) {
        sprintDialogAsked_ = true;  // once: a held sprint restarts with every full meter
        Invoke(3.0f, [this] { tutorialDialogPopUp(); });
    }
}

void HudButtonListener::sprintButtonReleased() {
    sprintHeld_ = false;
    isSprintButtonPressed = false;
}

void HudButtonListener::powerButtonPressed() {
    if (coreGame) {
        // The comparison covers a span of enum values, so the corner states must stay together in
        // InGameState between CORNER and CORNER_DOING_2. A state inserted there would block the
        // power kick as well.
        const int s = static_cast<int>(coreGame->state);
        if (s >= static_cast<int>(InGameState::CORNER) &&
            s <= static_cast<int>(InGameState::CORNER_DOING_2)) {
            return;
        }
    }
    isPowerButtonPressed = true;
    const int remaining = GameConstants::getPowerKickRemaining();
    if (remaining < 1) {
        // Offer a reward video for another power kick; the game waits under the dialog.
        if (InstantiateMenuManager::Template("alertMenu")) {
            Time::setTimeScale(0.0f);
            // Drops a handler left from an earlier offer before registering the new one, so that
            // one confirmation can't run the callback twice.
            RemovePowerKickOfferHandler();
            AlertDialogManager::Question q = AlertDialogManager::Ask(
                kPowerKickOfferText, true, [this] { AlertDialogConfirmedButtonClicked(); });
            powerKickOfferHandler_ = q.handler;
            powerKickOffer_ = q.dialog;
            // An empty powerKickOffer_ alone can't tell "never asked" from "dialog gone". This
            // flag marks that an offer was really opened, and WatchPowerKickOffer resumes play
            // only then.
            awaitingPowerKickOffer_ = q.dialog != nullptr;
        } else {
            Log::WarningOnce(
                "HudButtonListener.alert",
                "HudButtonListener: no power kicks left and no alert dialog to offer more");
        }
        return;
    }
    // The kick is spent on the press, not when the ball is struck. With 3 left, 2 is stored and
    // shown, and powerEnabled is raised for the match code.
    GameConstants::powerKick = remaining - 1;
    GameConstants::setPowerKickRemaining(GameConstants::powerKick);
    Show(powerSlider, true);
    SetText(PowerKickRemaining, std::to_string(GameConstants::powerKick));
    ControllerScript::powerEnabled = true;
}

void HudButtonListener::powerButtonReleased() {}

void HudButtonListener::AlertDialogConfirmedButtonClicked() {
    RemovePowerKickOfferHandler();  // it runs once, for the dialog that asked
    // The video's end pays the kick and resumes play; no video or a cancel resume it too.
    Advertising::AskReward(static_cast<int>(AdRewardStates::PowerKickAdd));
}

void HudButtonListener::RemovePowerKickOfferHandler() {
    // 0 means nothing is registered. That makes the method harmless to repeat, which matters
    // because the confirm handler, the watcher, a new offer and OnDestroy all call it.
    if (powerKickOfferHandler_ == 0) return;
    AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(powerKickOfferHandler_);
    powerKickOfferHandler_ = 0;
}

void HudButtonListener::WatchPowerKickOffer() {
    // Polled from Update, which has to keep running while the time scale is 0. As long as the
    // dialog exists the second test returns early, and the first frame without it goes on to
    // resume play.
    if (!awaitingPowerKickOffer_ || powerKickOffer_) return;
    // Answered or closed: with no video to wait for, play goes on.
    awaitingPowerKickOffer_ = false;
    RemovePowerKickOfferHandler();
    Time::setTimeScale(1.0f);
}

void HudButtonListener::pauseButtonClicked() {
    // A stopped clock means that something such as a dialog, a menu or the help already holds the
    // game, so the pause menu is not opened on top of it.
    if (Time::timeScale() <= 0.0f) return;
    if (InstantiateMenuManager::Template("pauseMenu")) {
        TL_OPEN_SCREEN(pauseMenu);
    } else {
        Log::WarningOnce("HudButtonListener.pause", "HudButtonListener: no pause menu to open");
    }
}

void HudButtonListener::SeeCurrentChallenge() {
    if (GameModeManager::mode != GameMode::WORLDMAP) return;
    // Checked before time is stopped: without a screen to open, the match would stay frozen with
    // nothing on show to release it.
    if (!InstantiateMenuManager::Template("ChallengeInstruction")) return;
    Time::setTimeScale(0.0f);
    TL_OPEN_SCREEN(ChallengeInstruction);
}

void HudButtonListener::joystickDummyButtonClicked() {
    Show(joystickDummyButton, false);
}

void HudButtonListener::skipCelebrationState() {
    if (coreGame && coreGame->goalHud) {
        // The effects and the animation are independent, and each is skipped if the goal HUD lacks
        // it. The trigger is also checked by name, as an animator may not define it.
        if (auto* fx = coreGame->goalHud->GetComponent<MyGoalFX>()) fx->StopEffects();
        if (auto* anim = coreGame->goalHud->GetComponent<Animator>()) {
            if (anim->HasParameter("SkipGoalScored")) anim->SetTrigger("SkipGoalScored");
        }
    }
}

void HudButtonListener::wait() {
    Invoke(0.5f, [this] { wait2(); });
}
void HudButtonListener::wait2() {
    Invoke(0.0f, [this] { wait3(); });
}
void HudButtonListener::wait3() {}
void HudButtonListener::showEveryplayReplay() {}
void HudButtonListener::showReplayButton() {
    Invoke(7.0f, [this] { hideReplayButton(); });
}
void HudButtonListener::hideReplayButton() {}

void HudButtonListener::CornerTriggered() {
    if (!sphere || !coreGame || !coreGame->passed_opponent) return;
    // Hands the ball to the opponent recorded by CoreGame. Both owner fields are set so that the
    // current and the last owner agree.
    sphere->owner = coreGame->passed_opponent->gameObject();
    sphere->lastBallOwner = sphere->owner;
}

void HudButtonListener::goldenShoeButtonPressed() {
    Log::Debug("golden Shoe");
}

void HudButtonListener::tutorialDialogPopUp() {
    Time::setTimeScale(0.0f);
    Show(TutorialDialog, true);
    // The text depends on the count when the dialog opens, not when it was requested. Moving 4 on
    // to 5 matters: the dialog TryStartSprint requests later then falls through to the kick text,
    // and TutorialAsk leaves the pass step.
    if (passCount == 2) {
        SetText(TutorialDialogText, "Great! Do two more passes to train your skills. ");
    } else if (passCount == 4) {
        SetText(TutorialDialogText, "Press the sprint button and move the player ");
        passCount = 5;
    } else {
        SetText(TutorialDialogText, " Press and Hold Kick Button to Shoot ");
    }
}

void HudButtonListener::TutorialDialogDisable() {
    // Sets normal speed outright instead of restoring an earlier value. CloseTutorialDialogByKeys
    // therefore refuses to run this while the help is shown.
    Time::setTimeScale(1.0f);
    Show(TutorialDialog, false);
}

void HudButtonListener::statusUpdate() {
    // The career levels fill the line; without them it stays as it is.
    Invoke(3.0f, [this] { turnOffPassWidget(); });
}

void HudButtonListener::checkForSuccessfulPass() {}
void HudButtonListener::turnOffPassWidget() {}

// ---- prompts ------------------------------------------------------------------------------

ControlPrompts::Action HudButtonListener::TutorialAsk() const {
    using Action = ControlPrompts::Action;
    if (!GameConstants::TutorialOnHai) return Action::None;
    if (CompleteTutorialText && CompleteTutorialText->gameObject()->activeSelf()) {
        return Action::None;
    }
    const bool dialogUp = TutorialDialog && TutorialDialog->activeSelf();
    // The order of these tests is the priority. A visible kick button means the shooting step
    // whatever the pass count says, and the later sprint step is tested before the stick and pass
    // steps.
    if (Kick && Kick->activeSelf()) return Action::Shoot;
    // sprintDialogAsked_ is set when the sprint starts, 3 s before its dialog appears. Requiring
    // the dialog as well keeps the sprint hint up for that time and switches to the shot only when
    // the dialog asks for it.
    if (passCount >= 5) return dialogUp && sprintDialogAsked_ ? Action::Shoot : Action::Sprint;
    if (joystickThumbAnimation && passCount >= 1) return Action::Move;
    return Action::Pass;
}

ControlPrompts::Action HudButtonListener::UserRestart() const {
    using Action = ControlPrompts::Action;
    if (!coreGame) return Action::None;
    switch (coreGame->state) {
        case InGameState::PREPARE_TO_KICK_OFF:
        case InGameState::TRAINING_MODE:
            // The prompt appears only if an active footballer is in the KICK_OFFER state. Empty
            // entries in the list are skipped.
            for (const Player* p : coreGame->playerComponents) {
                if (p && p->state == Player_State::KICK_OFFER &&
                    p->gameObject()->activeInHierarchy()) {
                    return Action::KickOff;
                }
            }
            return Action::None;
        case InGameState::CORNER_CHASING:
        case InGameState::THROW_IN_CHASING: {
            // The user's set pieces wait for the press; training takes them by itself.
            const GameObject* taker = coreGame->candidateToThrowIn;
            if (!taker || !taker->CompareTag("PlayerTeam1") ||
                GameModeManager::mode == GameMode::TRAINING) {
                return Action::None;
            }
            return coreGame->state == InGameState::CORNER_CHASING ? Action::Corner
                                                                   : Action::ThrowIn;
        }
        default:
            return Action::None;
    }
}

void HudButtonListener::UpdatePrompts() {
    // Read again each frame, so the prompts change as soon as the player picks up another device.
    const InputDevice device = Input::lastDevice();
    const bool dialogUp = TutorialDialog && TutorialDialog->activeSelf();
    Show(tutorialCaptions, !dialogUp);
    const std::string hint = ControlPrompts::Hint(TutorialAsk(), device);
    auto put = [](UiText* label, const std::string& text, bool on) {
        if (!label) return;
        // The text is written only when it differs and the label is to be shown, which avoids
        // resetting it every frame. A hidden label keeps its old words and is corrected before it
        // is shown again.
        if (on && label->text != text) label->SetText(text);
        Show(label, on);
    };
    put(tutorialDialogHint, hint, dialogUp && !hint.empty());
    const bool captionUp = (StartTutorialText && StartTutorialText->gameObject()->activeSelf()) ||
                           (ShootButtonInstruction &&
                            ShootButtonInstruction->gameObject()->activeSelf());
    put(tutorialHint, hint, captionUp && !hint.empty());
    put(tutorialDialogOk, ControlPrompts::Confirm(device), true);
    // The tutorial's first caption already says how the match starts.
    const bool tutorialStart = StartTutorialText && StartTutorialText->gameObject()->activeSelf();
    const ControlPrompts::Action restart = UserRestart();
    // Kept back while the tutorial dialog or its first caption is up, so that the player isn't
    // given two instructions at once.
    put(restartPrompt, ControlPrompts::Hint(restart, device),
        restart != ControlPrompts::Action::None && !tutorialStart && !dialogUp);
}

// ---- notices and help -------------------------------------------------------------------

void HudButtonListener::showNotificationLabelForText(std::string_view text,
                                                     float animationDuration) {
    if (!notificationLabel) return;
    notificationLabel->SetText(std::string(text));
    Show(notificationLabel, true);
    // A newer notice cancels the pending hide of the one before. If a 3 s notice is replaced after
    // 2 s by another of 3 s, the old timer would hide the new text after 1 s. An id of 0 means no
    // hide is pending.
    if (hideNotificationId_) CancelInvoke(hideNotificationId_);
    hideNotificationId_ = Invoke(animationDuration, [this] {
        hideNotificationId_ = 0;
        hideNotificationLabel();
    });
}

void HudButtonListener::hideNotificationLabel() {
    Show(notificationLabel, false);
}

void HudButtonListener::ToggleHelp() {
    if (!helpOverlay) return;
    const bool show = !helpShown();
    Show(helpOverlay, show);
    // Play waits while the help is read. Only a pause the help made itself is lifted again:
    // a dialog or screen that froze the game keeps it frozen.
    if (show && Time::timeScale() > 0.0f) {
        Time::setTimeScale(0.0f);
        helpPaused_ = true;
    } else if (!show && helpPaused_) {
        helpPaused_ = false;
        // Time restarts only if it is still stopped, so a scale that something else has set in the
        // meantime is left alone.
        if (Time::timeScale() == 0.0f) Time::setTimeScale(1.0f);
    }
}

bool HudButtonListener::helpShown() const {
    return helpOverlay && helpOverlay->activeSelf();
}

}  // namespace tl
