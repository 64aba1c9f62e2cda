// paneltyShootListener: the shootout's turn flow, input and camera.
#include "penalty/paneltyShootListener.h"

#include <algorithm>
#include <string>

#include "audio/SoundEffectManager.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "match/MatchKits.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchEndFlow.h"
#include "penalty/BallInPaneltyScene.h"
#include "penalty/GoalKeeperJumperPanelty.h"
#include "penalty/GoalKeeperPanelty.h"
#include "penalty/PaneltyGoal.h"
#include "penalty/PaneltyPlayerScript.h"
#include "platform/Animator.h"
#include "platform/BallPhysics.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputBindings.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "tutorial/uTutorialManager.h"

namespace tl {

namespace {

using GameMode = GameModeManager::GameMode;

// The two tints go on a score icon together with its sprite, in ShowKickResult.
constexpr glm::vec4 kGoalColour{0.25f, 0.85f, 0.35f, 1.0f};
constexpr glm::vec4 kMissColour{0.92f, 0.25f, 0.22f, 1.0f};

// Takes a null object, since scene references may be unset. It compares the object's own flag, so
// an object under a hidden parent still gets the state asked for.
void Show(GameObject* object, bool on) {
    if (object && object->activeSelf() != on) object->SetActive(on);
}

// Reads the state through the whole hierarchy, unlike Show: a panel switched on under a hidden
// parent counts as not shown. The input methods use this as their gate.
bool Shown(const GameObject* object) {
    return object && object->activeInHierarchy();
}

// Sets the full rotation, not just the heading: pitch and roll go back to zero, so a lean left by
// earlier movement is gone.
void Place(GameObject* object, const Vec3& at, float yaw) {
    if (!object) return;
    object->transform().setPosition(at);
    object->transform().setEulerAngles(Vec3(0.0f, yaw, 0.0f));
}

// The hint's wording per way of playing.
enum HintMode { kNoHint = 0, kKickHint, kKeeperHint, kDiveLeftHint, kDiveRightHint };

// Key and button names come from the current bindings on each call, so the hint follows a
// rebinding the next time the text is built.
std::string HintText(int mode, InputDevice device) {
    const std::string shoot = InputBindings::KeysText(VirtualButton::Shoot);
    const std::string pass = InputBindings::KeysText(VirtualButton::Pass);
    const std::string padShoot = InputBindings::GamepadText(VirtualButton::Shoot);
    const std::string padPass = InputBindings::GamepadText(VirtualButton::Pass);
    switch (mode) {
        case kKickHint:
            switch (device) {
                case InputDevice::Gamepad:
                    return "Left stick: aim     " + padShoot + " or " + padPass + ": shoot";
                case InputDevice::Keyboard:
                    return "\xE2\x86\x90 \xE2\x86\x92: aim     " + shoot + " or " + pass + ": shoot";
                // Leaves the inner switch for the return below it, which also serves a device
                // value that has no case of its own.
                case InputDevice::Pointer:
                    break;
            }
            return "Drag to aim, let go to shoot     or aim with \xE2\x86\x90 \xE2\x86\x92 and press " +
                   shoot;
        case kKeeperHint:
            switch (device) {
                case InputDevice::Gamepad:
                    return "Left stick left or right: choose your dive";
                case InputDevice::Keyboard:
                    return "\xE2\x86\x90 \xE2\x86\x92: choose your dive     \xE2\x86\x93: stay in the middle";
                case InputDevice::Pointer:
                    break;
            }
            return "Drag left or right to choose your dive";
        case kDiveLeftHint:
        case kDiveRightHint: {
            const std::string side = mode == kDiveLeftHint ? "left" : "right";
            if (device == InputDevice::Pointer) {
                return "Diving to the " + side + "     drag again to change";
            }
            return "Diving to the " + side + "     " +
                   std::string(device == InputDevice::Gamepad ? "Left stick" : "\xE2\x86\x90 \xE2\x86\x92") +
                   ": change";
        }
        // kNoHint ends up here. UpdateHint hides the strip for that mode, so the empty text is not
        // seen.
        default:
            return "";
    }
}

}  // namespace

// ---- set-up -------------------------------------------------------------------------------

void paneltyShootListener::Awake() {
    share = this;
    GameConstants::ComingFromFootballScene = false;
    Show(GoalkeeperTutorial, false);

    userKicker_ = GameObject::FindWithTag("PlayerTeam1");
    opponentKicker_ = GameObject::FindWithTag("OponentTeam");
    if (userKicker_) userScript_ = userKicker_->GetComponent<PaneltyPlayerScript>();
    if (opponentKicker_) opponentScript_ = opponentKicker_->GetComponent<PaneltyPlayerScript>();
    // Set-up goes on after the warning, which is why later methods test these pointers again
    // before using them.
    if (!userKicker_ || !opponentKicker_ || !sphere) {
        Log::Warning("paneltyShootListener: the scene lacks a kicker or the ball; no shootout");
    }
    // Ownership of the ball is what marks whose turn it is; see userTurn and opponentTurn.
    if (sphere) sphere->owner = userKicker_;
    if (userKicker_ && PaneltyKickPosition) {
        Place(userKicker_,
              PaneltyKickPosition->transform().position() + Vec3(kUserKickerOffsetX, 0.0f, 0.0f),
              kUserKickerYaw);
    }
    // This is the user's kicker's animator alone. The opponent's is looked up where it is needed.
    if (userKicker_) animator = userKicker_->GetComponent<Animator>();

    // The scene builder draws the kit before the keepers are dressed against it.
    if (opponentMat <= 0) {
        // A positive opponentMat is kept as it is. Zero or less means no kit was drawn yet, and
        // then the kicker has to be dressed here too.
        opponentMat = DrawOpponentKit(GameConstants::getUniform());
        if (opponentKicker_) MatchKits::Dress(*opponentKicker_, opponentMat);
    }

    Show(myTurn, true);
}

void paneltyShootListener::Start() {
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playWhislteSound();
    // The swipe tutorial by shootouts started: two with "swipe right", the third with
    // "swipe left", none after. The count is only raised while a tutorial shows.
    const int played = GameConstants::GettotalNumberOfPaneltyPlayed();
    if (played <= 1) {
        ShowTutorial(4);
        GameConstants::setPaneltyPlay();
    } else if (played == 2) {
        GameConstants::setPaneltyPlay();
        ShowTutorial(5);
    } else {
        Show(tutorialScene, false);
    }
    // The flags follow the team names held by ControllerScript, so those must be set before Start
    // runs.
    MatchEndFlow::SetFlag(myFlag, ControllerScript::team1Name);
    MatchEndFlow::SetFlag(aiFlag, ControllerScript::team2Name);
    share = this;
    PaneltyButton = true;
    // The canvas has to be on before play begins: Update does nothing while it is hidden.
    Show(HideCanvas, true);
    // The user kicks first. This opening turn has its own delay before input; later ones use
    // kInputPanelDelay.
    SetUpUserTurn(kFirstInputDelay);
}

void paneltyShootListener::OnEnable() {
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) {
        sfx->stopMenuBackgroundSound();
        sfx->playMatchBackgroundSound();
    }
}

void paneltyShootListener::OnDisable() {
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->stopMatchBackgroundSound();
}

void paneltyShootListener::OnDestroy() {
    // The test keeps a listener that has already taken over share from being wiped when an older
    // one is destroyed.
    if (share == this) share = nullptr;
}

// Any state but 5 gets the swipe-right wording. The tutorial manager is given the number before
// ChangeState, which takes no argument and so has to find it there.
void paneltyShootListener::ShowTutorial(int state) {
    tutorialState_ = state;
    if (tutorialMessage) {
        tutorialMessage->SetText(state == 5
                                     ? "Swipe left: drag to the left, let go, and the ball goes left"
                                     : "Swipe right: drag to the right, let go, and the ball goes right");
    }
    Show(tutorialScene, true);
    if (TutorialManager) {
        TutorialManager->state = static_cast<TutorialStates>(state);
        TutorialManager->ChangeState();
    }
}

// Draws again until the kit differs from the user's, so the two sides never share one. A userKit
// outside the drawn range lets the first draw stand.
int paneltyShootListener::DrawOpponentKit(int userKit) {
    int b = Random::Range(1, 11);
    while (b == userKit) b = Random::Range(1, 11);
    return b;
}

// ---- state --------------------------------------------------------------------------------

bool paneltyShootListener::decided() const {
    // The opponents kick second in each round, so when their count is full the user's kicks are
    // done as well. over_ also covers an end declared before that.
    return over_ || PaneltyPlayerScript::CountOponent >= PaneltyPlayerScript::kKicksPerSide;
}

// Both turn queries are false while the ball has no owner, as it has between a scored kick and the
// next set-up.
bool paneltyShootListener::userTurn() const {
    return sphere && userKicker_ && sphere->owner == userKicker_;
}

bool paneltyShootListener::opponentTurn() const {
    return sphere && opponentKicker_ && sphere->owner == opponentKicker_;
}

// Never returns zero or less, so callers can divide by it. With no canvas, or a scale that is not
// positive, one screen pixel counts as one UI unit.
float paneltyShootListener::UiScale() const {
    const UiCanvas* canvas = HideCanvas ? HideCanvas->GetComponent<UiCanvas>() : nullptr;
    const float s = canvas ? canvas->scaleFactor() : 1.0f;
    return s > 0.0f ? s : 1.0f;
}

// Height and depth follow the kicker, with the radius added so that the ball rests on the ground
// he stands on; x is fixed. Move the kicker before asking for this spot.
Vec3 paneltyShootListener::UserBallSpot() const {
    const Vec3 k = userKicker_ ? userKicker_->transform().position() : Vec3(0.0f);
    return Vec3(kUserBallX, k.y + BallPhysics::kRadius, k.z - kUserBallBehind);
}

Vec3 paneltyShootListener::AimPoint() const {
    // Air drag slows both ways alike, so the kick keeps its line: across as far as the
    // sideways speed goes while the forward speed covers the way to the goal line.
    const Vec3 ball = sphere && sphere->held() ? sphere->transform().position() : UserBallSpot();
    const float forwardZ = userKicker_ ? userKicker_->transform().forward().z : -1.0f;
    const float c = PaneltyPlayerScript::kMinForward;
    // The floor keeps the division below finite when the kicker is turned almost sideways and his
    // forward z nears zero.
    const float vz = std::max(0.1f, std::abs(c * forwardZ));
    const float vx = -distance.x / (3.0f * c);
    // The opposing keeper's spot stands in for the goal line's depth.
    const float lineZ = kOpponentKeeperSpot.z;
    const float x = ball.x + vx * std::abs(ball.z - lineZ) / vz;
    return Vec3(x, 1.35f, lineZ);
}

// ---- turns --------------------------------------------------------------------------------

void paneltyShootListener::SetUpOpponentTurn() {
    Show(ReadyFx, false);
    Show(GoalFx, false);
    Show(LossFx, false);
    Show(myTurn, false);
    Show(aiTurn, true);
    // Start has already called setPaneltyPlay for this shootout, so the count read here includes
    // it. The keeper's lesson is limited to the opponents' first kick.
    if (PaneltyPlayerScript::CountOponent <= 0 &&
        GameConstants::GettotalNumberOfPaneltyPlayed() <= 1) {
        Show(GoalkeeperTutorial, true);
    }
    Show(InputPanel, false);
    Show(GoalkeeperInputPanel, true);
    // Clears the last choice, so a user who does nothing keeps the keeper in the middle instead of
    // repeating the previous dive.
    GoalkeeperDive = glm::vec2(0.0f);
    dragging_ = false;

    // Must be set before the timed kick below fires: kickButtonPressed takes the kicker from the
    // ball's owner and refuses a ball without one.
    if (sphere) sphere->owner = opponentKicker_;
    if (opponentKicker_ && PaneltyKickPositionOpponent) {
        Place(opponentKicker_,
              PaneltyKickPositionOpponent->transform().position() +
                  Vec3(kOpponentKickerOffsetX, 0.0f, 0.0f),
              kOpponentKickerYaw);
        if (auto* a = opponentKicker_->GetComponent<Animator>()) a->ResetToDefaultState();
        if (sphere) {
            // The ball is placed from the kicker's new position, so this comes after Place.
            // Holding it also matters, as a ball that is not held cannot be kicked.
            sphere->Hold(opponentKicker_->transform().position() + kOpponentBallOffset +
                         Vec3(0.0f, BallPhysics::kRadius, 0.0f));
        }
    }
    if (GoalKeeperOwn) {
        if (auto* keeper = GoalKeeperOwn->GetComponent<GoalKeeperPanelty>()) {
            keeper->PlaceAt(kOwnKeeperSpot, kOwnKeeperYaw);
        }
    }
    if (PenaltyCamera) {
        PenaltyCamera->transform().setPosition(kOpponentTurnCamera);
        PenaltyCamera->transform().setEulerAngles(kOpponentTurnCameraEuler);
    }
    Show(opponentEnd, true);
    Show(userEnd, false);
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playWhislteSound();
    // Drops a kick still waiting from an earlier set-up, so two timers cannot both fire in one
    // turn.
    if (opponentKick_) CancelInvoke(opponentKick_);
    // The opponent has no input of its own; this timer starts its kick through the same method the
    // user's kick takes.
    opponentKick_ = Invoke(kOpponentKickDelay, [this] {
        // The handle is cleared first because its timer has now run, and ShootoutOver cancels any
        // handle that is not zero.
        opponentKick_ = 0;
        kickButtonPressed();
    });
    // While this is false, ChangeCameraAndBallPostion will not start another opponent turn.
    // kickButtonPressed sets it again.
    paneltyCheck = false;
}

// Mirrors SetUpOpponentTurn for the other goal, except that InputPanel stays off until inputDelay
// has passed. The user cannot kick before then.
void paneltyShootListener::SetUpUserTurn(float inputDelay) {
    Show(GoalkeeperInputPanel, false);
    Show(GoalFx, false);
    Show(LossFx, false);
    Show(GoalkeeperTutorial, false);
    Show(aiTurn, false);
    Show(ReadyFx, true);
    Show(myTurn, true);
    dragging_ = false;

    if (sphere) sphere->owner = userKicker_;
    if (userKicker_ && PaneltyKickPosition) {
        Place(userKicker_,
              PaneltyKickPosition->transform().position() + Vec3(kUserKickerOffsetX, 0.0f, 0.0f),
              kUserKickerYaw);
        if (animator) animator->ResetToDefaultState();
    }
    // Comes after the kicker is placed, because UserBallSpot reads his position.
    if (sphere) sphere->Hold(UserBallSpot());
    if (GoalKeeperOpponent) {
        if (auto* keeper = GoalKeeperOpponent->GetComponent<GoalKeeperPanelty>()) {
            keeper->PlaceAt(kOpponentKeeperSpot);
        }
    }
    if (PenaltyCamera) {
        PenaltyCamera->transform().setPosition(kUserTurnCamera);
        PenaltyCamera->transform().setEulerAngles(kUserTurnCameraEuler);
    }
    Show(userEnd, true);
    Show(opponentEnd, false);
    // A panel timer from an earlier set-up is dropped, so the delay counts from this one.
    if (inputPanel_) CancelInvoke(inputPanel_);
    inputPanel_ = Invoke(inputDelay, [this] {
        inputPanel_ = 0;
        enableInputPanel();
    });
    paneltyCheck = true;
}

// Hands the turn to the side that did not kick last. A ball that has an owner again means a turn
// is already set up, and the call does nothing.
void paneltyShootListener::ChangeCameraAndBallPostion() {
    if (decided() || !sphere || !sphere->lastBallOwner || sphere->owner) return;
    if (sphere->lastBallOwner->CompareTag("PlayerTeam1")) {
        if (paneltyCheck) SetUpOpponentTurn();
    } else if (sphere->lastBallOwner->CompareTag("OponentTeam")) {
        SetUpUserTurn(kInputPanelDelay);
    }
}

void paneltyShootListener::enableInputPanel() {
    // Only for a ball still waiting on the user's spot.
    if (decided() || kickUnderway_ || !userTurn() || !sphere->held()) return;
    // This arms the user's kick: kickButtonPressed turns it down while the panel is hidden.
    Show(InputPanel, true);
}

void paneltyShootListener::FixedUpdate() {
    // A kick has been scored (the ball has a kicker and no owner) and that kicker's kick is
    // over: the turn changes 3 s later. One change waits at a time, and none once the
    // shootout is decided.
    if (decided() || turnChange_ || kickUnderway_ || !sphere) return;
    if (!sphere->lastBallOwner || sphere->owner) return;
    // kickButtonPressed sets "action" when the kick starts; while it is still true the kicker's
    // animation is not finished and the turn must wait.
    if (auto* a = sphere->lastBallOwner->GetComponent<Animator>(); a && a->GetBool("action")) {
        return;
    }
    // The stored handle is the guard against a second change, since this method runs every physics
    // step and its other conditions stay true during the wait.
    turnChange_ = Invoke(kTurnChangeDelay, [this] {
        // Cleared before the change, so that the next kick can schedule its own.
        turnChange_ = 0;
        ChangeCameraAndBallPostion();
    });
}

// ---- the kick -----------------------------------------------------------------------------

void paneltyShootListener::UserKick() {
    // Keeps the user's buttons from firing the opponent's kick. The opponent's timer calls
    // kickButtonPressed directly.
    if (!userTurn()) return;
    kickButtonPressed();
}

void paneltyShootListener::kickButtonPressed() {
    // One kick at a time, from a ball waiting on its spot; none once the shootout is
    // decided; the user's only once its input is up.
    if (decided() || kickUnderway_ || !sphere || !sphere->owner || !sphere->held()) return;
    const bool user = sphere->owner == userKicker_;
    // The opponent's kick skips this test because InputPanel stays hidden during its turn.
    if (user && !Shown(InputPanel)) return;
    if (!user && sphere->owner != opponentKicker_) return;
    // Set at once, so a second press before the ball leaves the foot is refused. KickEnded clears
    // it.
    kickUnderway_ = true;
    kickInFlight_ = false;
    // Whatever went in since the last kick was scored belongs to no kick.
    PaneltyGoal::OurGoal = PaneltyGoal::OponentGoal = false;
    // ShowKickResult chooses "SAVED!" or "MISSED!" by this flag, so a touch from the previous kick
    // must not remain.
    sphere->keeperTouched = false;

    Show(InputPanel, false);
    randomGoalkeeperJump = Random::Range(-0.4f, 0.5f);
    // The owner is still read below to find the kicker, so it has to outlast the release.
    sphere->Release();
    Show(tutorialScene, false);
    if (TutorialManager) TutorialManager->disablePanel();
    // The kick plays on the kicker in turn, and so does its "action".
    if (auto* kicker = sphere->owner->GetComponent<Animator>()) {
        kicker->SetFloat("BlendVal", 0.0f);
        // Holds off the turn change in FixedUpdate until the animation's flag drops.
        kicker->SetBool("action", true);
        kicker->SetTrigger("fiction");
    }
    if (auto* script = sphere->owner->GetComponent<PaneltyPlayerScript>()) script->BeginKick();
    ResetKeepersForKick();
    paneltyCheck = true;
}

// Resets both keepers, whoever is kicking. The search includes children, as the jumper may sit
// below the keeper's root object.
void paneltyShootListener::ResetKeepersForKick() {
    for (GameObject* keeper : {GoalKeeperOwn, GoalKeeperOpponent}) {
        if (!keeper) continue;
        if (auto* jumper = keeper->GetComponentInChildren<GoalKeeperJumperPanelty>()) {
            jumper->ResetForKick();
        }
    }
}

// From here Update ignores the stick and keys for the dive, so a choice made that way has to come
// before the ball is struck.
void paneltyShootListener::KickReleased() {
    kickInFlight_ = true;
}

// Reopens the way for the next kick and lets FixedUpdate schedule the turn change.
void paneltyShootListener::KickEnded() {
    kickUnderway_ = false;
    kickInFlight_ = false;
}

// ---- results ------------------------------------------------------------------------------

void paneltyShootListener::ShowKickResult(bool user, int index, bool goal) {
    std::array<UiImage*, 5>& icons = user ? Score : ScoreOponent;
    // An index outside 0 to 4, or an empty slot, skips the icon alone; the score or the miss
    // banner below is still updated.
    if (index >= 0 && index < static_cast<int>(icons.size()) && icons[index]) {
        UiImage* icon = icons[index];
        icon->SetSprite(goal ? success : fail);
        icon->color = goal ? kGoalColour : kMissColour;
        // The icon starts at double size and bounces down to normal.
        Tween::Scale(icon->gameObject(), Vec3(1.0f), 1.0f)
            .From(Vec3(2.0f, 2.0f, 1.0f))
            .Ease(TweenEase::OUT_BOUNCE);
    }
    if (goal) {
        UiText* label = user ? Team1Score : Team2Score;
        // The label shows the running totals as they stand, so the goal must be counted before
        // this method is called.
        const int goals = user ? PaneltyPlayerScript::ownGoal : PaneltyPlayerScript::OpponentGoal;
        if (label) label->SetText(std::to_string(goals));
        return;
    }
    if (lossLabel) lossLabel->SetText(sphere && sphere->keeperTouched ? "SAVED!" : "MISSED!");
    Show(LossFx, true);
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->goodSaveSound();
}

void paneltyShootListener::ShootoutOver() {
    // Lets a repeated call pass without effect; otherwise a win would be recorded twice and the
    // end screen opened twice.
    if (over_) return;
    // Set before anything else, so decided() already refuses new kicks, turn changes and pausing.
    over_ = true;
    const int own = PaneltyPlayerScript::ownGoal;
    const int other = PaneltyPlayerScript::OpponentGoal;
    if (own > other) {
        GameConstants::winner = Winner::PLAYER;
        ControllerScript::recordAMatchWon();
    } else if (own < other) {
        GameConstants::winner = Winner::AI;
    } else {
        GameConstants::winner = Winner::DRAW;
    }
    // Stops whatever was still waiting. A turn change left running could otherwise hold its place
    // until after the result.
    for (uint64_t* pending : {&turnChange_, &opponentKick_, &inputPanel_}) {
        if (*pending) CancelInvoke(*pending);
        *pending = 0;
    }
    Show(InputPanel, false);
    Show(GoalkeeperInputPanel, false);
    Invoke(kEndScreenDelay, [this] { waitForSeconds(); });
    // With the canvas hidden, Update returns at once, so no further input is read while the end
    // screen is awaited.
    Show(HideCanvas, false);
}

// Runs kEndScreenDelay after ShootoutOver, which has set the winner that picks the next screen.
void paneltyShootListener::waitForSeconds() {
    Show(ReadyFx, false);
    Show(GoalFx, false);
    Show(LossFx, false);
    // A win collects its coins first; a loss or a draw goes straight to the result.
    MatchEndFlow::Open(MatchEndFlow::AfterSummary(GameMode::PENALTY, GameConstants::winner, false),
                       "paneltyShootListener");
}

// ---- input --------------------------------------------------------------------------------

void paneltyShootListener::pauseButtonClicked() {
    // A time scale of zero means the game is already stopped, so the pause menu is not opened a
    // second time.
    if (Time::timeScale() <= 0.0f || decided()) return;
    // Checked first, so that a missing menu leads to one warning and no advertising request.
    if (!InstantiateMenuManager::Template("pauseMenu")) {
        Log::WarningOnce("paneltyShootListener.pause", "paneltyShootListener: no pause menu to open");
        return;
    }
    TL_OPEN_SCREEN(pauseMenu);
    MatchEndFlow::AskAdvertising("OnPause");
}

void paneltyShootListener::KickerPointerDown(glm::vec2 screen) {
    if (!Shown(InputPanel)) return;
    lastMousePosition = screen / UiScale();
    // A press alone is not a swipe. Until KickerDrag runs, letting go does not shoot.
    dragging_ = false;
}

// The aim is measured from the press point, not from the last movement, so it replaces any aim set
// by stick or keys. At a UI scale of 2, a 200-pixel drag is 100 units before kSwipeDivisor is
// applied.
void paneltyShootListener::KickerDrag(glm::vec2 screen) {
    if (!Shown(InputPanel)) return;
    dragging_ = true;
    // In UI units, so the same swipe aims the same on every window size.
    distance = (screen / UiScale() - lastMousePosition) / kSwipeDivisor;
    distance.x = std::clamp(distance.x, -kMaxAim, kMaxAim);
}

void paneltyShootListener::KickerPointerUp(bool dragged) {
    // Needs the caller's word and this object's own flag. Setting up a turn clears the flag, so a
    // drag held across the change does not shoot on release.
    const bool swipe = dragging_ && dragged;
    dragging_ = false;
    if (swipe) UserKick();
}

void paneltyShootListener::KeeperPointerDown(glm::vec2 screen) {
    if (!Shown(GoalkeeperInputPanel)) return;
    lastMousePositionForGoalkeeper = screen / UiScale();
    Show(GoalkeeperTutorial, false);
}

// The dive stays as last dragged after the finger lifts, and a new drag replaces it. Dragging back
// to the press point gives zero, the middle.
void paneltyShootListener::KeeperDrag(glm::vec2 screen) {
    if (!Shown(GoalkeeperInputPanel)) return;
    GoalkeeperDive = (screen / UiScale() - lastMousePositionForGoalkeeper) / kSwipeDivisor;
}

void paneltyShootListener::Update() {
    if (!Shown(HideCanvas) || Time::timeScale() <= 0.0f) return;
    if (Input::GetButtonDown(VirtualButton::Pause)) {
        pauseButtonClicked();
        // Ends the frame here, so a shoot button pressed together with pause does not kick.
        return;
    }
    const float h = Input::GetAxis(InputAxis::Horizontal);
    if (Shown(InputPanel)) {
        // The stick and the arrow keys move the aim; the drag's own range bounds it.
        if (h != 0.0f) {
            // Scaled by frame time, so the aim moves at the same speed at any frame rate: full
            // deflection for half a second shifts it by half of kAimRate, up to the limit.
            distance.x = std::clamp(distance.x + h * kAimRate * Time::deltaTime(), -kMaxAim, kMaxAim);
        }
        if (Input::GetButtonDown(VirtualButton::Shoot) || Input::GetButtonDown(VirtualButton::Pass)) {
            UserKick();
        }
    } else if (Shown(GoalkeeperInputPanel) && !kickInFlight_) {
        const float v = Input::GetAxis(InputAxis::Vertical);
        // Past the threshold the dive is a fixed amount, however far the stick goes. Letting go
        // changes nothing, so the choice stands.
        if (h > kStickThreshold) GoalkeeperDive = glm::vec2(kStickDive, 0.0f);
        if (h < -kStickThreshold) GoalkeeperDive = glm::vec2(-kStickDive, 0.0f);
        // Down picks the middle when the stick is not also pushed sideways; on a diagonal the side
        // wins.
        if (v < -kStickThreshold && std::abs(h) <= kStickThreshold) GoalkeeperDive = glm::vec2(0.0f);
        if (std::abs(h) > kStickThreshold) Show(GoalkeeperTutorial, false);
    }
    UpdateHint();
}

void paneltyShootListener::UpdateHint() {
    if (!hintLabel) return;
    int mode = kNoHint;
    if (Shown(InputPanel)) {
        mode = kKickHint;
    } else if (Shown(GoalkeeperInputPanel)) {
        // The side is read from the sign alone, so even a tiny drag names a direction.
        mode = GoalkeeperDive.x < 0.0f   ? kDiveLeftHint
               : GoalkeeperDive.x > 0.0f ? kDiveRightHint
                                         : kKeeperHint;
    }
    const int device = static_cast<int>(Input::lastDevice());
    // The text is rebuilt when the mode or the device changes, not every frame. Awaiting the same
    // mode on the same device costs no text work.
    if (mode == hintMode_ && device == hintDevice_) return;
    hintMode_ = mode;
    hintDevice_ = device;
    hintLabel->SetText(HintText(mode, Input::lastDevice()));
    // The strip behind the label is its parent object. A label with no parent still gets its text.
    if (GameObject* strip = hintLabel->gameObject()->transform().parent()
                                ? hintLabel->gameObject()->transform().parent()->gameObject()
                                : nullptr) {
        Show(strip, mode != kNoHint);
    }
}

}  // namespace tl
