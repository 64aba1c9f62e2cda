// HudButtonListener: the in-match controls. The HUD buttons' press and release events and
// the keyboard / gamepad buttons call the handlers here, which turn them into the flags on
// the ball that the controlled footballer reads every physics step. It also runs the
// sprint meter, the power-kick button and the shot-power gauge. HudButtonListener::share
// is the instance of the running match.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/ControlPrompts.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace tl {

class Ball;
class CoreGame;
class GameObject;
class UiImage;
class UiSlider;
class UiText;

class HudButtonListener : public Component {
public:
    static inline HudButtonListener* share = nullptr;

    // ---- fields -------------------------------------------------------------------------
    Ball* sphere = nullptr;              // the match ball: every button flag goes here
    CoreGame* coreGame = nullptr;        // found on the main camera
    float sprintDuration = 100.0f;       // sprint meter capacity
    float powerDuration = 100.0f;        // not used by play
    float sprintCounter = 100.0f;        // 0 = full meter .. sprintDuration = empty
    float powerCounter = 60.0f;          // not used by play
    bool isSprintButtonPressed = false;  // sprint is being drawn from the meter
    bool isPowerButtonPressed = false;   // the next shot is a power shot
    UiImage* team1flag = nullptr;
    UiImage* team2flag = nullptr;
    UiImage* shootPower = nullptr;              // shot-power gauge, fill 0..1
    GameObject* cameraStateLabel = nullptr;     // not used by play
    GameObject* powerSliderSprite = nullptr;    // not used by play
    GameObject* sprintButton = nullptr;         // not used by play
    GameObject* powerButton = nullptr;          // not used by play
    GameObject* powerKickLock = nullptr;        // not used by play
    GameObject* ChallangeInstructor = nullptr;  // not used by play
    GameObject* powerSlider = nullptr;          // shown when a power kick is used
    UiImage* sprintBar = nullptr;               // sprint meter, fill 0..1
    UiText* notificationLabel = nullptr;
    GameObject* joystickDummyButton = nullptr;  // cover over the joystick
    UiText* ppgLabel = nullptr;                 // world-map level status line
    UiText* PowerKickRemaining = nullptr;
    GameObject* Pass = nullptr;  // the three action buttons
    GameObject* Kick = nullptr;
    GameObject* Sprint = nullptr;
    UiText* ShootButtonInstruction = nullptr;
    UiText* CompleteTutorialText = nullptr;
    UiText* StartTutorialText = nullptr;
    GameObject* ScorerBarAndTime = nullptr;
    GameObject* HandPointerOnPassButton = nullptr;
    GameObject* HandPointerOnKickButton = nullptr;
    GameObject* HandPointerOnSprintButton = nullptr;
    bool joystickThumbAnimation = false;  // the joystick hint animation is showing
    int passCount = 0;                    // tutorial pass counter
    GameObject* TutorialDialog = nullptr;
    UiText* TutorialDialogText = nullptr;
    // What the player reads beside the tutorial's stored texts: the keys or buttons of the
    // device in use, and the kick-off prompt.
    GameObject* tutorialCaptions = nullptr;  // the captions' group, hidden under the dialog
    UiText* tutorialHint = nullptr;          // under the caption
    UiText* tutorialDialogHint = nullptr;    // in the dialog, over its OK
    UiText* tutorialDialogOk = nullptr;      // the OK button's caption
    UiText* restartPrompt = nullptr;         // while a restart waits for the user's press
    bool replayHasPlayed = false;  // not used by play

    // ---- button handlers ----------------------------------------------------------------
    void passButtonPressed();
    void passButtonReleased();
    void kickButtonPressed();
    void kickButtonReleased();
    void sprintButtonPressed();
    void sprintButtonReleased();
    void powerButtonPressed();
    void powerButtonReleased();
    void pauseButtonClicked();
    void SeeCurrentChallenge();
    void joystickDummyButtonClicked();
    void skipCelebrationState();
    void wait();
    void wait2();
    void wait3();
    void showEveryplayReplay();
    void showReplayButton();
    void hideReplayButton();
    void CornerTriggered();
    void goldenShoeButtonPressed();
    void tutorialDialogPopUp();
    void TutorialDialogDisable();
    void statusUpdate();

    // ---- other operations ---------------------------------------------------------------
    void showNotificationLabelForText(std::string_view text, float animationDuration);
    void hideNotificationLabel();
    void AlertDialogConfirmedButtonClicked();
    void checkForSuccessfulPass();
    void turnOffPassWidget();

    // The help overlay with the key and gamepad bindings (F1 toggles it; play waits under it).
    void ToggleHelp();
    bool helpShown() const;
    GameObject* helpOverlay = nullptr;
    GameObject* fpsLabel = nullptr;  // the frame-rate label, F2

    // Component hooks.
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The on-screen pass and kick buttons' press (true) and release (false).
    void ScreenPass(bool down);
    void ScreenKick(bool down);
    // The on-screen sprint button's press. One mouse cannot hold it and drag the stick at once, so
    // a press arms the sprint for kSprintArmSeconds: it starts when the footballer runs and
    // lasts while he does (or until the meter is empty).
    void ScreenSprint();
    static constexpr float kSprintArmSeconds = 3.0f;

    // What the tutorial's current step asks the player to do.
    ControlPrompts::Action TutorialAsk() const;
    // The restart (kick-off, corner, throw-in) that waits for the user's pass control now,
    // or None.
    ControlPrompts::Action UserRestart() const;

private:
    void ReadDesktopButtons(bool passTaken);
    // Enter, or the pass control while the dialog holds the game, closes the tutorial
    // dialog; true when this frame's pass press went to the dialog.
    bool CloseTutorialDialogByKeys();
    void UpdatePrompts();
    // Sprint starts only for a footballer already at running speed: a held sprint control
    // tries again every frame until he is.
    void TryStartSprint();
    void UpdateGauges(float dt);
    void RemovePowerKickOfferHandler();
    // Normal time again once the power-kick offer this listener opened has gone.
    void WatchPowerKickOffer();

    // Who holds pass / kick: the on-screen button and the bound keys or pad buttons feed
    // the same flags; a flag drops only when neither holds it any more.
    bool screenPassHeld_ = false;
    bool keyPassHeld_ = false;
    bool screenKickHeld_ = false;
    bool keyKickHeld_ = false;
    uint64_t hideNotificationId_ = 0;
    uint64_t powerKickOfferHandler_ = 0;  // on the alert dialog's confirm event
    Ref<GameObject> powerKickOffer_;      // the open alert dialog
    bool awaitingPowerKickOffer_ = false;
    bool helpPaused_ = false;  // the help set the time scale to 0 and lifts it on closing
    bool sprintHeld_ = false;  // the sprint control is held (key or pad)
    float sprintArmedFor_ = 0.0f;  // seconds a screen press still waits for the run
    bool screenSprint_ = false;    // the running sprint came from the screen button
    bool sprintDialogAsked_ = false;  // the tutorial's shot dialog follows the first sprint
};

}  // namespace tl
