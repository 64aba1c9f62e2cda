// Player: the footballer's per-step state machine, its movement primitives, the controlled
// footballer, the team AI states and the ball actions released by animation events.
#include "footballers/Player.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "audio/SoundEffectManager.h"
#include "controls/HudButtonListener.h"
#include "economy/GameConstants.h"
#include "match/Ball.h"
#include "match/ControllerScript.h"
#include "match/CoreGame.h"
#include "match/GameModeManager.h"
#include "match/GameStatsScript.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/CapsuleCollider.h"
#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/UiText.h"


namespace tl {

namespace {

using GameMode = GameModeManager::GameMode;

// InActionState compares the controller's current and next states with this name, and
// playAnimation restarts the state by it. The bool that requests an action is the lower-case
// "action", so the two strings are not interchangeable.
constexpr const char* kActionState = "Action";  // the controller's state of every action
constexpr float kTakeBallHeight = 0.55f;        // a ball this high in the body frame is not taken
// UpdatePowerBar caps the bar at 100, so it is full after 100 / 128, about 0.78 s. Half a second
// of holding gives 64.
constexpr float kBarFillRate = 128.0f;          // bar units per second of holding kick
constexpr float kTurnGain = 0.25f;              // share of the remaining angle turned ...
constexpr float kTurnRate = 30.0f;              // ... times this, per second
// Scales the stick into an offset from the footballer, for example 75 units become 0.5 m. Only the
// direction of that offset matters, because StateControlling just turns to face the point and
// takes its speed from the acceleration.
constexpr float kStickToWorld = 1.0f / 150.0f;  // joystick units to the steering point
constexpr float kPassWaitTurnRate = 180.0f;     // degrees per second, receiver facing the ball
constexpr float kPickBallSpeed = 12.0f;
constexpr float kVictoryRunSpeed = 7.5f;
constexpr float kMarkerBackOffSpeed = 4.0f;
// Compared with a dot product to save a square root, so the real limit is about 1.73 m. A new
// distance has to be squared before it goes in here.
constexpr float kMarkerBackOffDistance2 = 3.0f;  // squared metres
constexpr float kMarkerTurn = 20.0f;             // degrees per step at a ball straight aside
constexpr float kTackleReach = 0.5f;
constexpr float kPassReceiveTimeout = 1.5f;
constexpr float kPowerShotRange = 15.0f;

bool TrainingMode() {
    return GameModeManager::mode == GameMode::TRAINING;
}

bool IsFootballerTag(const GameObject* go) {
    return go->CompareTag("PlayerTeam1") || go->CompareTag("OponentTeam");
}

// Degrees between two directions on the ground plane.
float HorizontalAngle(Vec3 a, Vec3 b) {
    a.y = 0.0f;
    b.y = 0.0f;
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // A direction with no length has no angle. Returning 0 avoids a division by zero, whose NaN
    // would otherwise spread into the turn and from there into the footballer's rotation.
    if (la < 1e-6f || lb < 1e-6f) return 0.0f;
    // Rounding can push the cosine of two nearly parallel directions slightly past 1, where acos
    // returns NaN.
    const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

// Degrees between two directions in space.
float Angle(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0.0f;
    const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

// A point in the frame of `t` (the cheap way for unparented, unscaled objects).
Vec3 InFrameOf(const Transform& t, const Vec3& world) {
    // The shortcut below holds only while local and world values coincide, that is without a
    // parent and at scale 1. Callers read the result as x to the right, y up and z ahead: for a
    // footballer at x = 10 facing +x, a ball at x = 13 on the same line has z = 3.
    if (t.parent() || t.localScale() != Vec3(1.0f)) return t.InverseTransformPoint(world);
    return glm::inverse(t.localRotation()) * (world - t.localPosition());
}

// The ball names the footballer the stick last moved (a flag on older balls).
template <typename T>
void SetControlPlayer(T& field, GameObject* go) {
    // The choice has to be made at compile time: a GameObject pointer field and a bool field each
    // accept just one of the two assignments, and the branch not taken is never instantiated.
    if constexpr (std::is_same_v<T, bool>) {
        (void)go;
        field = true;
    } else {
        field = go;
    }
}

void SetActiveIfAny(GameObject* go, bool active) {
    // Skips the call when the object already has the wanted state, so handlers may ask repeatedly.
    // A null object is accepted, which spares the tutorial code a test for each HUD element.
    if (go && go->activeSelf() != active) go->SetActive(active);
}
void SetActiveIfAny(UiText* text, bool active) {
    if (text) SetActiveIfAny(text->gameObject(), active);
}

}  // namespace

// ---- lifecycle --------------------------------------------------------------------------

void Player::Awake() {
    coreGame = CoreGame::inGame;
    if (!coreGame) {
        if (GameObject* cam = GameObject::FindWithTag("MainCamera")) {
            coreGame = cam->GetComponent<CoreGame>();
        }
    }
    if (!ball) ball = Ball::share;
    if (!animator) animator = GetComponent<Animator>();
    if (nodeAnimation) nodeAnimation->setEnabled(false);
    // Distance from the centre spot, in metres, at which StateVictoryRun stops this footballer
    // when the user's side had the ball last. Drawing it per footballer keeps the group from
    // stopping on one circle.
    randomCelebrationPoint = static_cast<float>(Random::Range(2, 7));
    myPosition = gameObject();
}

// Repeats the lookups of Awake for whatever was not found then, and leaves references that are
// already set alone. The team flag has to be known before the speeds, and the speeds before play
// begins, since the state handlers use them directly.
void Player::Start() {
    if (!coreGame) coreGame = CoreGame::inGame;
    if (!ball) ball = Ball::share;
    if (!ball) {
        if (GameObject* b = GameObject::FindWithTag("Ball")) ball = b->GetComponent<Ball>();
    }
    if (!animator) animator = GetComponent<Animator>();
    if (!capsuleCollider) capsuleCollider = GetComponent<CapsuleCollider>();
    // Kept so that StateStoleBall can put the capsule back to its full height before a chase.
    if (capsuleCollider) originalCapsuleHeight = capsuleCollider->height();
    audio_ = GetComponent<AudioSource>();
    if (!passSound) passSound = Resources::Find<AudioClip>("Sounds/Pass");
    if (!kickSound) kickSound = Resources::Find<AudioClip>("Sounds/Kick");
    if (!hbl) hbl = HudButtonListener::share;
    if (!hbl) {
        if (GameObject* h = GameObject::FindWithTag("HudButtonListener")) {
            hbl = h->GetComponent<HudButtonListener>();
        }
    }
    isTeam1_ = gameObject()->CompareTag("PlayerTeam1");

    // The upgrades reach the footballers only through these speeds.
    if (isTeam1_) {
        // A value of 20 is the neutral point and gives 4.3; each further 10 points add 0.35. A
        // value of 50 therefore gives ((5 - 2) x 3.5 + 43) / 10 = 5.35.
        Speed = ((GameConstants::PLAYER_SPEED_VALUE / 10.0f - 2.0f) * 3.5f + 43.0f) / 10.0f;
        // Here the neutral value is 30, which gives 4.0 - 0.1 = 3.9, and each further 15 points
        // add 0.35. StateControlling later multiplies this base by 2, or by 2.5 in a sprint with
        // the ball.
        playerRunningSpeed =
            ((GameConstants::PLAYER_ATTACK_VALUE / 15.0f - 2.0f) * 3.5f + 40.0f) / 10.0f - 0.1f;
        playerAttackSpeed = playerRunningSpeed;
    } else {
        Speed = ((GameConstants::ENEMY_SPEED_VALUE / 10.0f - 2.0f) * 3.5f + 43.0f) / 10.0f;
        // An opponent's running speed comes from the attack speed already stored on the object,
        // not from an upgrade value. ENEMY_ATTACK_VALUE acts on the strength of its shots instead,
        // in _eventShoot.
        playerRunningSpeed = playerAttackSpeed;
    }
    SetRandomDistanceToShoot();
    // KeepUpright puts the footballer back at this height on each physics step, so he must already
    // stand on the pitch when this is read.
    altura = transform().position().y;

    if (animator) {
        if (!headTransform) headTransform = animator->GetBoneObject("mixamorig:Head");
        if (!hand_bone) hand_bone = animator->GetBoneObject("RightHand");
    }
    if (!bone) bone = hand_bone;
    if (bone && !rightHandBone) {
        // A small child of the hand bone, offset from it so that the ball sits beside the bone
        // rather than inside it. As a child it follows the throwing clip without further work, and
        // ThrowInHold copies its position to the ball.
        rightHandBone = GameObject::Create("HandBone", &bone->transform());
        Transform& t = rightHandBone->transform();
        t.setLocalPosition(Vec3(0.01f, 0.15f, 0.15f));
        t.setLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.setLocalScale(Vec3(0.2f));
    }
    if (ball) ballCollider_ = ball->GetComponent<Collider>();
    CacheTeams();
}

void Player::OnDestroy() {
    if (waitId_) CancelInvoke(waitId_);
}

// Rebuilds the object lists and the script lists together so that the same index means the same
// footballer in both. The flag at the end lets _eventPass and checkingBestCandidateForHeader fill
// the lists themselves if they run before Start has done so.
void Player::CacheTeams() {
    players = GameObject::FindGameObjectsWithTag("PlayerTeam1");
    opponents = GameObject::FindGameObjectsWithTag("OponentTeam");
    playerScripts_.clear();
    opponentScripts_.clear();
    for (GameObject* go : players) playerScripts_.push_back(go->GetComponent<Player>());
    for (GameObject* go : opponents) opponentScripts_.push_back(go->GetComponent<Player>());
    teamsCached_ = true;
}

// ---- the physics step -------------------------------------------------------------------

void Player::FixedUpdate() {
    if (!ball) ball = Ball::share;
    if (!coreGame) coreGame = CoreGame::inGame;

    UpdatePowerBar();
    // Runs before the state handlers because they take their facing and their forward axis from
    // this transform. A tilted body would otherwise make MoveForward climb or sink.
    KeepUpright();
    ThrowInHold();
    SteerPassReceiver();

    const float dt = Time::deltaTime();
    // Acceleration drains by one unit per second in every state, and the moving states add
    // accelerationValue per second on top. With a gain of 3 and a step of 0.02 s the net change is
    // 0.06 - 0.02 = 0.04. A state that adds nothing coasts down to 0 within a second.
    currentAcceleration = std::clamp(currentAcceleration - dt, 0.0f, 1.0f);

    switch (state) {
        case Player_State::PREPARE_TO_KICK_OFF:
            StatePrepareToKickOff();
            break;
        case Player_State::KICK_OFFER:
            StateKickOffer();
            break;
        case Player_State::RESTING:
            StateResting();
            break;
        case Player_State::GO_ORIGIN:
            StateGoOrigin();
            break;
        case Player_State::CONTROLLING:
            // While an action clip plays, the stick and the buttons are ignored, so a kick or a
            // slide cannot be steered or interrupted by a second one.
            if (isTeam1_ && !ActionPlaying()) StateControlling();
            break;
        case Player_State::PASSING:
            StatePassing();
            break;
        case Player_State::SHOOTING:
            StateShooting();
            break;
        case Player_State::MOVE_AUTOMATIC:
            StateMoveAutomatic();
            break;
        case Player_State::WAITING_TO_STOLE_BALL:
            StateWaitingToStoleBall();
            break;
        case Player_State::STOLE_BALL:
            StateStoleBall();
            break;
        case Player_State::OPONENT_ATTACK:
            if (!coreGame || coreGame->state != InGameState::THROW_IN) StateOponentAttack();
            break;
        case Player_State::PICK_BALL:
            StatePickBall();
            break;
        case Player_State::TACKLE:
            StateTackle();
            break;
        case Player_State::WAITING_FOR_PASS:
            StateWaitingForPass();
            break;
        case Player_State::CELEBRATION:
            StateCelebration();
            break;
        case Player_State::CELEBRATION_WAITING:
            StateCelebrationWaiting();
            break;
        case Player_State::SAD:
            StateSad();
            break;
        case Player_State::VICTORY_RUN:
            StateVictoryRun();
            break;
        case Player_State::THROW_IN:
            StateThrowIn();
            break;
        case Player_State::WALK_OUT_GROUND:
            StateWalkOutGround();
            break;
        case Player_State::WALK_IN_GROUND:
            StateWalkInGround();
            break;
        // These states have no step of their own: nothing in this switch moves the footballer or
        // leaves the state, so the change has to come from a collision, an event or another
        // caller.
        case Player_State::ONE_STEP_BACK:
        case Player_State::STOLE_BALLER:
        case Player_State::CHANGE_DIRECTION:
        case Player_State::SAQUE_BANDA:
        case Player_State::SAQUE_CORNER:
        case Player_State::CORNER_KICK:
        case Player_State::FREE_KICK_PLAYER:
            break;
    }

    // The power run switches the ball's collider off only while it lasts: a step that did
    // not carry it on (stick moved, ball lost, any state change) hands the collider back,
    // or the ball would never be touched again.
    if (powerRun_ && !powerRunStep_) EndPowerRun();
    // Cleared on each step, so playerPower has to set it again on the next one to keep the run
    // alive.
    powerRunStep_ = false;

    // The timer may run on below zero. What matters is the crossing: from then on the flag is
    // cleared on every step until somebody sets a new positive time.
    timeToBeSelectable -= dt;
    if (timeToBeSelectable < 0.0f) temporallyUnselectable = false;
}

// Ends the run and restores contact with the ball. Calling it when no run is active does no harm,
// which matters because both playerPower and FixedUpdate use it.
void Player::EndPowerRun() {
    powerRun_ = false;
    Collider* ballCol = ballCollider_ ? ballCollider_
                                      : (ball ? ball->GetComponent<Collider>() : nullptr);
    if (ballCol && !ballCol->enabled()) ballCol->setEnabled(true);
}

// Charges the shot only for the user's footballer who both owns the ball and receives the input.
// The bar keeps its value after the button is released, because _eventShoot reads it later, at the
// moment of contact, and resets it there.
void Player::UpdatePowerBar() {
    if (!ball || ball->owner != gameObject() || !isTeam1_ || ball->inputPlayer != gameObject()) {
        return;
    }
    if (ball->timeShootButtonPressed <= 0.0f) return;
    if (!ball->pressiPhoneShootButton && !Input::GetKey(Key::X)) return;
    if (coreGame && coreGame->sideTrigger) return;
    // The value is cut to whole units and capped: 0.3 s of holding gives trunc(38.4) = 38, and
    // anything from about 0.78 s gives 100.
    barPosition = std::min(std::trunc(ball->timeShootButtonPressed * kBarFillRate), 100.0f);
}

void Player::KeepUpright() {
    Transform& t = transform();
    Vec3 p = t.position();
    if (p.y != altura) {
        p.y = altura;
        t.setPosition(p);
    }
    const Vec3 f = t.forward();
    const Vec3 r = t.right();
    if (f.y != 0.0f || r.y != 0.0f) {
        Vec3 flat(f.x, 0.0f, f.z);
        // A body facing straight up has no horizontal forward part to keep, so the heading is
        // rebuilt from its right axis, turned a quarter on the ground plane: right (1, 0, 0) gives
        // forward (0, 0, 1).
        if (glm::dot(flat, flat) < 1e-10f) flat = Vec3(-r.z, 0.0f, r.x);  // facing straight up
        t.setForward(flat);
    }
}

void Player::ThrowInHold() {
    if (!coreGame || !ball) return;
    // The hand is published once and stays until _eventThrow clears it. That pointer is also the
    // permission for the hold below, so clearing it is what lets the ball go.
    if (coreGame->sideTrigger && !coreGame->ballTransformToHand && rightHandBone) {
        coreGame->ballTransformToHand = &rightHandBone->transform();
    }
    // Action blend 2 is the throw. Every footballer runs this code, and the test keeps those who
    // are not throwing from pulling the ball to their own hands.
    if (coreGame->ballTransformToHand && rightHandBone && ActionPlaying() &&
        BlendAction() == 2.0f) {
        ball->transform().setPosition(rightHandBone->transform().position());
    }
}

// Runs on the passer, not on the receiver: _eventPass sets shouldGetPass and stores the receiver
// in activePlayer. It lasts until the receiver owns the ball or 1.5 s have passed, and resets the
// clock for the next pass.
void Player::SteerPassReceiver() {
    if (!shouldGetPass) return;
    timeSpan += Time::deltaTime();
    if (ball && activePlayer && !ball->owner && ball->lastBallOwner) {
        const Player* last = ball->lastBallOwner == gameObject()
                                 ? this
                                 : ball->lastBallOwner->GetComponent<Player>();
        // The chase waits until the last owner has left PASSING. StatePickBall lasts a single
        // step, so the state is ordered again on each step; at 12 m/s and 0.02 s the receiver
        // covers 0.24 m each time.
        if (last && last->state != Player_State::PASSING) {
            activePlayer->SetState(Player_State::PICK_BALL);
            activePlayer->FaceHorizontally(BallPosition());
        }
    }
    if (timeSpan > kPassReceiveTimeout || (activePlayer && ball && activePlayer->OwnsBall())) {
        shouldGetPass = false;
        timeSpan = 0.0f;
    }
}

// Lasting contact is how a footballer takes the ball, even from another owner. Any touch also ends
// a pass in flight, whoever makes it.
void Player::OnCollisionStay(const Collision& collision) {
    if (!ball || collision.gameObject != ball->gameObject()) return;
    ball->isPassing = false;
    ball->passingDest = nullptr;
    if (state == Player_State::WAITING_FOR_PASS) {
        // The ball found the receiver first: it takes it on the next step of the contact.
        state = prevState;
        prevState = Player_State::WAITING_FOR_PASS;
        return;
    }
    // Height is measured in the body's own frame, so a ball at chest or head height touches the
    // footballer without becoming his.
    if (InFrameOf(transform(), BallPosition()).y < kTakeBallHeight) {
        ball->transform().setRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        ball->owner = gameObject();
        // An opponent who gains the ball attacks at once. The two set-piece states are left out
        // because the taker touches the ball while he waits, and attacking would break off the
        // kick.
        if (!isTeam1_ && !TrainingMode() && state != Player_State::CORNER_KICK &&
            state != Player_State::FREE_KICK_PLAYER) {
            SetState(Player_State::OPONENT_ATTACK);
        }
    }
}

void Player::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;

    if (IsFootballerTag(other)) {
        // A slide that reaches the carrier while he still has the ball took the man, not
        // the ball: a foul (once per slide).
        if (state == Player_State::TACKLE && !tackleFoul_ && ball && ball->owner == other &&
            !other->CompareTag(gameObject()->tag()) && coreGame) {
            tackleFoul_ = true;
            coreGame->Foul(this, other);
            return;
        }
        if (ball && OwnsBall() && !other->CompareTag(gameObject()->tag()) &&
            ball->fHorizontal == 0.0f && ball->fVertical == 0.0f) {
            playAnimation("action", 8.0f);  // run into while standing on the ball
        }
        return;
    }
    if (ball && other == ball->gameObject()) {
        Rigidbody* rb = ball->rigidBody ? ball->rigidBody : ball->GetComponent<Rigidbody>();
        // With no pass under way the ball is only stopped dead. Who owns it is left to
        // OnCollisionStay, which also checks its height.
        if (!ball->isPassing) {
            if (rb) rb->setVelocity(Vec3(0.0f));
            ball->isPassing = false;
            return;
        }
        if (rb) rb->setVelocity(Vec3(0.0f));
        // A passed ball that nobody owns yet is taken on first contact without the height check
        // and is placed at the feet. The destination is read further down before it is cleared,
        // since it is the only way from the ball to the receiver.
        if (!ball->owner) {
            if (nodeBall) ball->transform().setPosition(nodeBall->transform().position());
            ball->owner = gameObject();
        }
        // The pass is over for its receiver too, whoever took it.
        if (ball->passingDest) {
            if (Player* receiver = ball->passingDest->gameObject()->GetComponent<Player>()) {
                receiver->SetState(Player_State::MOVE_AUTOMATIC);
            }
        }
        ball->isPassing = false;
        ball->passingDest = nullptr;
        return;
    }
    if (other->CompareTag("Scenary")) {
        // Running into scenery costs all momentum, and the ball if he has it, so a footballer
        // cannot dribble along an obstacle at speed.
        currentAcceleration = 0.0f;
        if (ball && OwnsBall()) ball->owner = nullptr;
    }
}

// ---- states -----------------------------------------------------------------------------

void Player::StatePrepareToKickOff() {
    stopAnimation("celebration");
    stopAnimation("action");
    stopAnimation("moving");
    FaceHorizontally(BallPosition());
}

void Player::StateKickOffer() {
    stopAnimation("moving");
    const bool pressed = ball && (ball->bPassButton || ball->bShootButton);
    // The user's side needs a button press; an opponent also kicks off once its three-second wait
    // is over. The ball does not move yet: action blend 0 plays and _eventPass releases it.
    if (pressed || (!isTeam1_ && isWaitFor3SecondsComplete)) {
        if (coreGame && coreGame->state == InGameState::TRAINING_MODE) {
            if (hbl) SetActiveIfAny(hbl->StartTutorialText, false);
            Invoke(0.1f, [this] { joyStickActivate(); });
        }
        playAnimation("action", 0.0f);
        SetState(Player_State::PASSING);
        isWaitFor3SecondsComplete = false;
        // A press may come before the wait has ended. Cancelling it and zeroing the id lets
        // WaitAndPrint start a fresh one at the next kick-off.
        if (waitId_) {
            CancelInvoke(waitId_);
            waitId_ = 0;
        }
        if (coreGame) coreGame->state = InGameState::KICK_OFF;
    } else if (!isTeam1_) {
        // Reached on every step of the wait, which is harmless because WaitAndPrint ignores calls
        // while one is pending.
        WaitAndPrint(3.0f);
    }
}

void Player::StateResting() {
    FaceHorizontally(BallPosition());
    Reposo();
}

void Player::StateGoOrigin() {
    if (glm::length(InFrameOf(transform(), initialPosition)) < 1.0f) {
        SetState(Player_State::RESTING);
        return;
    }
    currentAcceleration += accelerationValue * Time::deltaTime();
    // Turning comes before the choice of clip and the move because it lowers currentAcceleration.
    // The other way round, the footballer would take a sharp turn at full speed.
    TurnControlPlayer(initialPosition);
    SelectWalkOrPlay(currentAcceleration);
    MoveForward(Speed * currentAcceleration);
}

void Player::StateControlling() {
    if (!ball) return;
    const float dt = Time::deltaTime();
    if (BlendAction() == 8.0f) playAnimation("action", 0.0f);
    // Input has moved to another footballer, for instance the receiver of a pass, so this one goes
    // back to the team AI.
    if (ball->inputPlayer != gameObject()) {
        SetState(Player_State::MOVE_AUTOMATIC);
        return;
    }
    const bool owns = OwnsBall();

    if (ball->fHorizontal != 0.0f || ball->fVertical != 0.0f) {
        // The stick stays pushed over many steps; the pending flag makes them schedule one
        // callback instead of one per step.
        if (hbl && hbl->joystickThumbAnimation && !joystickAnimationStopPending_) {
            joystickAnimationStopPending_ = true;
            Invoke(3.0f, [this] {
                joystickAnimationStopPending_ = false;
                joystickAnimationStop();
            });
        }
        SetControlPlayer(ball->controlPlayer, gameObject());
        currentAcceleration += accelerationValue * dt;

        // Steering is relative to the match camera as it stood when the stick was pushed
        // (the ball holds that frame), and immediate.
        const Vec3 pos = transform().position();
        Vec3 target = pos + ball->steering.forward() * (ball->fVertical * kStickToWorld) +
                      ball->steering.right() * (ball->fHorizontal * kStickToWorld);
        target.y = pos.y;
        FaceHorizontally(target);

        SelectWalkOrPlay(currentAcceleration);
        // With a running speed of 3.9 this is 7.8 m/s at full acceleration, and 9.75 m/s in a
        // sprint. The sprint speed needs the ball, whereas the sprint clip in SelectWalkOrPlay
        // does not.
        playerAttackSpeed = 2.0f * playerRunningSpeed;
        if (owns && ControllerScript::sprintEnabled) {
            playerAttackSpeed = 2.5f * playerRunningSpeed;
            if (GameConstants::TutorialOnHai && !kickButtonActivatePending_) {
                kickButtonActivatePending_ = true;
                Invoke(3.0f, [this] {
                    kickButtonActivatePending_ = false;
                    kickButtonActivate();
                });
            }
        }
        const Vec3 before = transform().position();
        MoveForward(playerAttackSpeed * currentAcceleration);
        // Holds the distance covered in this step, not a speed per second. It has to be divided by
        // the step time to become metres per second.
        actualVelocityPlayer = transform().position() - before;
    } else {
        // Acceleration is added without the stick too, because the power run below multiplies its
        // speed by it and would otherwise drain to a standstill.
        currentAcceleration += accelerationValue * dt;
        if (owns && ControllerScript::powerEnabled) {
            if (goalPosition) FaceHorizontally(goalPosition->transform().position());
            playerPower();
        } else {
            Reposo();
        }
    }

    // Pass.
    if (ball->bPassButton && OwnsBall()) {
        // Drops any charge from the shoot button, so that a pass does not leave a half-filled bar
        // behind. The ball itself leaves later, when the clip raises _eventPass.
        ball->timeShootButtonPressed = 0.0f;
        playAnimation("action", 0.0f);
        UpdateGameStatsPassValues();
        SetState(Player_State::PASSING);
        ball->pressiPhonePassButton = false;
    }

    // Shot, on the kick button's release.
    if (ball->pressiPhoneShootButtonEnded && OwnsBall() && ball->playerPressing == gameObject()) {
        bool power = false;
        // Read before the flag is cleared below. It selects action blend 4 for the power shot and
        // 1 for the ordinary one, and _eventShoot uses that blend to choose the velocity.
        power = hbl && hbl->isPowerButtonPressed;
        playAnimation("action", power ? 4.0f : 1.0f);
        if (GameConstants::TutorialOnHai) {
            Log::Debug("shoot animation play ");
            if (hbl) {
                SetActiveIfAny(hbl->HandPointerOnPassButton, false);
                SetActiveIfAny(hbl->HandPointerOnKickButton, false);
                SetActiveIfAny(hbl->HandPointerOnSprintButton, false);
            }
            Invoke(3.0f, [this] { TutorialComplete(); });
        }
        if (hbl) hbl->isPowerButtonPressed = false;
        ControllerScript::powerEnabled = false;  // one press buys one power shot

        if (!TrainingMode() && coreGame) {
            coreGame->goalAttempts += 1;
            // Most shots are turned by up to 5 degrees either way, and then one is aimed at the
            // goal. With a local score of 1 the limit is 3: attempts 1 and 2 are turned, attempt 3
            // is aimed and restarts the count. The more the user has scored, the rarer the aimed
            // shot becomes.
            if (coreGame->goalAttempts < coreGame->score_local + 2) {
                transform().Rotate(Vec3(0.0f, Random::Range(-5.0f, 5.0f), 0.0f), Space::World);
            } else {
                if (GameObject* goal = GameObject::FindWithTag("Goal_Trigger_Opponent")) {
                    FaceHorizontally(goal->transform().position());
                }
                coreGame->goalAttempts = 0;
            }
        }
        UpdateGameStatsAttackValues();
        SetState(Player_State::SHOOTING);
        ball->pressiPhoneShootButtonEnded = false;
    }

    // A release without the ball is forgotten here. Kept, it would fire a shot the moment he next
    // wins the ball.
    if (!OwnsBall()) ball->pressiPhoneShootButtonEnded = false;

    // The pass button slides in when the footballer has no ball.
    if (ball->bPassButton && !OwnsBall()) {
        // He slides for a loose ball or one held by the other side, but not for a team-mate's. A
        // pass begun above does not end up here, because the ball keeps its owner until
        // _eventPass.
        if (!ball->owner || !ball->owner->CompareTag("PlayerTeam1")) {
            if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playSkitSound();
            playAnimation("action", 3.0f);
            SetState(Player_State::TACKLE);
            ball->pressiPhonePassButton = false;
            return;
        }
        SetState(Player_State::MOVE_AUTOMATIC);
    }
}

// Called on each step that the stick rests with the power shot enabled. Beyond 15 m from the goal
// it runs and holds the kick button down to charge the bar; inside that distance it releases the
// button, which leads to the shot in StateControlling.
void Player::playerPower() {
    if (!ball || !goalPosition) return;
    Collider* ballCol = ballCollider_ ? ballCollider_ : ball->GetComponent<Collider>();
    const float g = glm::length(goalPosition->transform().position() - transform().position());
    if (g < kPowerShotRange) {
        // The collider is handed back before the shot, so the ball can be saved, blocked or
        // touched again once it is on its way.
        EndPowerRun();
        if (hbl) hbl->kickButtonReleased();
    } else {
        // With its collider off the ball cannot be touched, so nobody wins it during the run. The
        // two flags set next tell FixedUpdate that the run was carried on in this step.
        if (ballCol && ballCol->enabled()) ballCol->setEnabled(false);
        powerRun_ = true;
        powerRunStep_ = true;
        MoveForward(5.0f * playerAttackSpeed * currentAcceleration);
        SelectWalkOrPlay(currentAcceleration);
        if (hbl) hbl->kickButtonPressed();
    }
}

void Player::StatePassing() {
    // The pass lasts as long as its animation; the hooks end it by normalised time.
    if (ActionPlaying() && BlendAction() == 0.0f) return;
    SetState(Player_State::MOVE_AUTOMATIC);
}

void Player::StateShooting() {
    if (ActionPlaying()) {
        const float blendVal = BlendVal();
        if (BlendAction() == 1.0f || blendVal == 2.0f || blendVal == 4.0f) return;
    }
    // Reset only when the clip is over, so the time held for this shot cannot start to fill the
    // bar for the next one.
    if (ball) ball->timeShootButtonPressed = 0.0f;
    SetState(Player_State::MOVE_AUTOMATIC);
}

// Keeps a footballer without the ball in formation: he shifts from his spot towards the ball, by
// at most maxDistanceFromPosition, and returns when he is farther out than that.
void Player::StateMoveAutomatic() {
    const float dt = Time::deltaTime();
    timeToWaitStole = 0.0f;
    // The new state takes over on the next physics step; the rest of this one still runs as
    // automatic movement.
    if (!isTeam1_ && OwnsBall()) SetState(Player_State::OPONENT_ATTACK);
    timeToRemove += dt;

    const Vec3 pos = transform().position();
    const Vec3 ballPos = BallPosition();
    const float h = glm::length(pos - initialPosition);
    const float b = glm::length(pos - ballPos);

    if (h > maxDistanceFromPosition) {
        currentAcceleration += accelerationValue * dt;
        TurnControlPlayer(initialPosition);
        playAnimation("moving", ControllerScript::sprintEnabled ? 2.0f : 1.0f);
        MoveForward(Speed * currentAcceleration);
        return;
    }

    Vec3 toBall = ballPos - pos;
    const float lb = glm::length(toBall);
    toBall = lb > 1e-6f ? toBall / lb : Vec3(0.0f);
    // The spot is moved the full allowed distance in the direction of the ball. With the spot at
    // the origin, a limit of 10 and the ball straight along +x, the target is (10, 0, 0).
    const Vec3 target = initialPosition + toBall * maxDistanceFromPosition;
    // With the ball between 2 and 5 m away the offset is forced to zero, which counts as having
    // arrived. He then slows down near the play instead of running off to his target.
    const Vec3 offset = (b > 2.0f && b < 5.0f) ? Vec3(0.0f) : InFrameOf(transform(), target);

    if (glm::length(offset) < 1.5f) {
        timeToRemove = 0.0f;
        // Nothing is added to the acceleration here, so it drains by one unit per second and the
        // footballer runs out his momentum before he stands. From full acceleration that takes
        // about a second.
        if (currentAcceleration > 0.0f) {
            MoveForward(2.0f * Speed * currentAcceleration);
            SelectWalkOrPlay(currentAcceleration);
        } else {
            Reposo();
        }
        return;
    }
    TurnControlPlayer(target);
    currentAcceleration += accelerationValue * dt;
    SelectWalkOrPlay(currentAcceleration);
    MoveForward(stamina * Speed * currentAcceleration);
}

void Player::StateWaitingToStoleBall() {
    if (!ball) return;
    const Vec3 v = InFrameOf(transform(), BallPosition());
    const float len = glm::length(v);
    // The sideways share of the direction to the ball, from -1 to 1, works as a proportional
    // steer: a level ball 30 degrees to the side gives 0.5 and so a turn of 10 degrees in this
    // step.
    inputSteer = len > 1e-6f ? v.x / len : 0.0f;
    transform().Rotate(Vec3(0.0f, inputSteer * kMarkerTurn, 0.0f), Space::World);

    if (ball->owner) {
        stopAnimation("celebration");
        stopAnimation("Happy");
        stopAnimation("moving");
        const Vec3 d = ball->owner->transform().position() - transform().position();
        // The negative speed moves him backwards while he still faces the ball, which keeps a
        // marker from standing on the carrier.
        if (glm::dot(d, d) <= kMarkerBackOffDistance2) MoveForward(-kMarkerBackOffSpeed);
    }
}

void Player::StateStoleBall() {
    const float dt = Time::deltaTime();
    if (capsuleCollider && capsuleCollider->height() != originalCapsuleHeight) {
        capsuleCollider->setHeight(originalCapsuleHeight);
    }
    currentAcceleration += accelerationValue * dt;
    destination = BallPosition();
    TurnControlPlayer(destination);
    SelectWalkOrPlay(currentAcceleration);
    MoveForward(Speed * currentAcceleration);

    // Stamina scales the extra speed added below, on top of the move already made: 32 gives 0.5,
    // and the floor of 0.3 keeps a tired footballer chasing. With 0.5, a running speed of 4 and a
    // Speed of 4.5, the extra is 6 m/s towards a carrier and 9 m/s towards a loose ball.
    const float f = std::clamp(stamina / 64.0f, 0.3f, 1.0f);
    if (ball && ball->owner && ball->owner->CompareTag("PlayerTeam1")) {
        MoveForward(f * playerRunningSpeed * (Speed / 1.5f));
        if (glm::length(BallPosition() - transform().position()) < kTackleReach) {
            timeToWaitStole = 3.0f;
            playAnimation("action", 3.0f);
            if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playSkitSound();
            SetState(Player_State::TACKLE);
        }
    } else {
        MoveForward(Speed * f * playerRunningSpeed);
    }
    // OnCollisionStay may have given him the ball since the last step. This check comes last, so
    // possession wins over a tackle ordered just above.
    if (OwnsBall()) SetState(Player_State::OPONENT_ATTACK);
}

void Player::StateOponentAttack() {
    const float dt = Time::deltaTime();
    currentAcceleration += accelerationValue * dt;
    if (!coreGame || coreGame->state != InGameState::PREPARE_TO_KICK_OFF) {
        playAnimation("moving", 1.0f);
    }
    if (!goalPosition) return;
    const Transform& goal = goalPosition->transform();
    const Vec3 goalPos = goal.position();
    TurnControlPlayer(goalPos);
    MoveForward(1.5f * Speed * currentAcceleration);

    timeToPass -= dt;
    // The timer restarts at 2 to 4 s even when no team-mate is ahead, so the chance to pass is
    // looked at now and then rather than on each step.
    if (timeToPass < 0.0f && OwnsBall()) {
        timeToPass = Random::Range(2.0f, 4.0f);
        // The list named opponents holds the footballers tagged "OponentTeam", which are this
        // footballer's own team-mates. SomeoneInFront leaves out the footballer himself.
        if (SomeoneInFront(opponents)) {
            SetState(Player_State::PASSING);
            playAnimation("action", 0.0f);
            UpdateGameStatsPassValues();
        }
    }

    const Vec3 pos = transform().position();
    const float g = glm::length(goalPos - pos);
    const float z = InFrameOf(transform(), goalPos).z;
    const float a = Angle(transform().forward(), goalPos - pos);
    const int r = Random::Range(-3, 3);
    const float depth = InFrameOf(goal, pos).z;  // how far in front of the goal line

    if (depth < 1.0f) {
        // At the goal line: cut the ball back instead of shooting.
        timeToPass = Random::Range(2.0f, 4.0f);
        playAnimation("action", 0.0f);
        state = Player_State::PASSING;
    }

    if (coreGame) {
        // Despite its name this is an angle in degrees, as the comparison below shows. It is 30
        // for an ai_kick of 0 or less, 35 for 1 and 2, and 45 above that, so a higher value shoots
        // from wider angles.
        coreGame->ai_kick_distance =
            coreGame->ai_kick <= 0 ? 30.0f : (coreGame->ai_kick > 2 ? 45.0f : 35.0f);
    }
    const float kickDistance = coreGame ? coreGame->ai_kick_distance : 30.0f;
    // The random shift blurs the angle limit: with a limit of 35, a goal 32 degrees off his facing
    // and a shift of 2, 34 < 35 allows the shot. He must also be inside his drawn distance and
    // more than 4 m from the goal line, which keeps this apart from the cut-back above.
    if (z > 0.0f && g < randomDistanceToShoot && kickDistance > a + static_cast<float>(r) &&
        depth > 4.0f) {
        SetRandomDistanceToShoot();
        UpdateGameStatsAttackValues();
        SetState(Player_State::SHOOTING);
        playAnimation("action", 1.0f);
    }
}

// Lasts one step, a dash of 12 m/s along the current facing, and then hands over.
// SteerPassReceiver turns the footballer to the ball and orders the state again for as long as the
// ball stays loose.
void Player::StatePickBall() {
    MoveForward(kPickBallSpeed);
    playAnimation("moving", 1.0f);
    SetState(isTeam1_ ? Player_State::MOVE_AUTOMATIC : Player_State::OPONENT_ATTACK);
}

void Player::StateTackle() {
    if (ActionPlaying() && BlendAction() == 3.0f) {
        tackleTime += Time::deltaTime();
        // The slide starts from the momentum of the run and fades with it, held between 0.5 and 1
        // m/s so that it neither stops early nor shoots away.
        MoveForward(std::clamp(currentAcceleration, 0.5f, 1.0f));
        return;
    }
    tackleTime = 0.0f;
    // Cleared when the slide is over, so that the next one can be punished again.
    tackleFoul_ = false;
    Reposo();
    temporallyUnselectable = false;
    SetState(isTeam1_ ? Player_State::MOVE_AUTOMATIC : Player_State::STOLE_BALL);
}

void Player::StateWaitingForPass() {
    const float dt = Time::deltaTime();
    timeToFinishWaitForPass -= dt;
    if (timeToFinishWaitForPass < 0.0f) {
        SetState(Player_State::MOVE_AUTOMATIC);
        timeToFinishWaitForPass = periodTimeToFinishWaitForPass;
        return;
    }
    // The turn has a fixed rate of 180 degrees per second, or 3.6 degrees in a step of 0.02 s;
    // just the side the ball is on decides its sign.
    const float side = InFrameOf(transform(), BallPosition()).x;
    const float turn = kPassWaitTurnRate * dt * (side > 0.0f ? 1.0f : -1.0f);
    transform().Rotate(Vec3(0.0f, turn, 0.0f), Space::World);
}

// Works as a pair with the waiting state, which returns here whenever the "celebration" bool is
// off. PlayCelebrationAnimation starts a clip only once until celebCompleted is cleared, so coming
// back does not start another.
void Player::StateCelebration() {
    PlayCelebrationAnimation();
    SetState(Player_State::CELEBRATION_WAITING);
}

void Player::StateCelebrationWaiting() {
    if (animator && !animator->GetBool("celebration")) SetState(Player_State::CELEBRATION);
}

void Player::StateSad() {
    stopAnimation("moving");
}

void Player::StateVictoryRun() {
    if (!coreGame || !coreGame->center) return;
    const Vec3 centre = coreGame->center->position();
    TurnControlPlayer(centre);
    MoveForward(kVictoryRunSpeed);
    playAnimation("moving", 1.0f);
    // The last owner of the ball stands in for the scorer. If he belongs to the user's side each
    // footballer stops at his own random distance, otherwise all of them use 3 m.
    const bool userScored =
        ball && ball->lastBallOwner && ball->lastBallOwner->CompareTag("PlayerTeam1");
    const float stopAt = userScored ? randomCelebrationPoint : 3.0f;
    if (glm::length(centre - transform().position()) < stopAt) {
        // The waiting state finds the "celebration" bool still off and moves on to CELEBRATION,
        // which is what starts the clip after the run.
        SetState(Player_State::CELEBRATION_WAITING);
    }
}

void Player::StateThrowIn() {
    stopAnimation("moving");
    if (animator) animator->SetFloat("BlendVal", 0.0f);
}

void Player::StateWalkOutGround() {
    playAnimation("moving", 3.0f);
    if (groundEntryGatePosition) FaceHorizontally(groundEntryGatePosition->transform().position());
    MoveForward(0.3f * Speed);
}

void Player::StateWalkInGround() {
    playAnimation("moving", 3.0f);
    MoveForward(0.3f * Speed);
}

// ---- primitives -------------------------------------------------------------------------

void Player::playAnimation(std::string_view animName, float blendValue, float /*delayStop*/) {
    // Actions and other animations use separate blend parameters. "action" writes BlendAction and
    // fires a trigger; the rest share BlendVal, where the last writer wins, so a change to
    // "moving" also changes the blend of a celebration.
    if (!animator) return;
    if (animName == "action" && stopActionId_) {
        // A new action outlives the last shot's safety stop.
        CancelInvoke(stopActionId_);
        stopActionId_ = 0;
    }
    if (animName == "action" && InActionState()) {
        // The last action is still fading out, and a state never restarts itself: start
        // the new one over it, or the old one's end would cancel it.
        animator->SetFloat("BlendAction", blendValue);
        animator->Play(kActionState);
        // The state has just been started directly. A trigger left over from an earlier request
        // would stay set and start the action a second time.
        animator->ResetTrigger("fiction");
        animator->SetBool("action", true);
        return;
    }
    animator->SetBool(animName, true);
    if (animName == "action") {
        animator->SetFloat("BlendAction", blendValue);
        animator->SetTrigger("fiction");
    } else {
        animator->SetFloat("BlendVal", blendValue);
    }
}

void Player::stopAnimation(std::string_view boolState) {
    if (animator) animator->SetBool(boolState, false);
}

void Player::Reposo() {
    if (animator && animator->GetBool("moving")) animator->SetBool("moving", false);
}

void Player::SelectWalkOrPlay(float result) {
    if (result <= 0.5f) {
        playAnimation("moving", 0.0f);
    } else {
        playAnimation("moving", ControllerScript::sprintEnabled ? 2.0f : 1.0f);
    }
}

// Turns by a share of the remaining angle, so the movement eases out near the target. For 90
// degrees the share is 22.5: in a step of 0.02 s he turns 22.5 x 0.02 x 30 = 13.5 degrees and
// keeps 87.5 % of his acceleration. A full half turn costs a quarter of it.
void Player::TurnControlPlayer(const Vec3& target) {
    Transform& t = transform();
    const Vec3 pos = t.position();
    const float a = kTurnGain * HorizontalAngle(t.forward(), target - pos);
    currentAcceleration *= 1.0f - std::clamp(a / 180.0f, 0.0f, 0.5f);
    const float step = a * Time::deltaTime() * kTurnRate;
    const bool toRight = InFrameOf(t, target).x > 0.0f;
    t.Rotate(Vec3(0.0f, toRight ? step : -step, 0.0f), Space::World);
}

// Writes the position directly, so the distance depends only on the facing and the speed given, in
// metres per second. Calls add up: StateStoleBall uses it twice in one step.
void Player::MoveForward(float speed) {
    Transform& t = transform();
    t.setPosition(t.position() + t.forward() * (speed * Time::deltaTime()));
}

void Player::FaceHorizontally(const Vec3& target) {
    Vec3 d = target - transform().position();
    d.y = 0.0f;
    // A target straight above, below or at the footballer gives no heading, so he keeps the one he
    // has.
    if (glm::dot(d, d) > 1e-10f) transform().setForward(d);
}

void Player::PlayCelebrationAnimation() {
    if (celebCompleted) return;
    celebCompleted = true;
    stopAnimation("moving");
    playAnimation("celebration", static_cast<float>(Random::Range(0, 7)));
}

void Player::WaitAndPrint(float seconds) {
    // One wait at a time: the first to finish is the only one that counts, and a wait left
    // over from a kick-off taken early must not fire into the next one.
    if (waitId_) return;
    waitId_ = Invoke(seconds, [this] {
        waitId_ = 0;
        isWaitFor3SecondsComplete = true;
    });
}

void Player::SetRandomDistanceToShoot() {
    randomDistanceToShoot = Random::Range(10.0f, 18.0f);
}

void Player::playPassSound() {
    if (audio_ && passSound && ControllerScript::isSoundOn() && !audio_->isPlaying()) {
        audio_->PlayOneShot(passSound);
    }
}

void Player::playKickSound() {
    if (audio_ && kickSound && ControllerScript::isSoundOn() && !audio_->isPlaying()) {
        audio_->PlayOneShot(kickSound);
    }
}

void Player::UpdateGameStatsPassValues() {
    if (!coreGame) return;
    // One gate per team covers passes and attacks together. After either has been counted, neither
    // counts again until the gate is reopened elsewhere, so one spell of possession does not add
    // up several entries.
    bool& gate = isTeam1_ ? coreGame->gameStatsUpdate : coreGame->gameStatsUpdateOpponent;
    if (!gate) return;
    (isTeam1_ ? GameStatsScript::ownTeamPasses : GameStatsScript::otherTeamPasses) += 1;
    gate = false;
}

void Player::UpdateGameStatsAttackValues() {
    if (!coreGame) return;
    bool& gate = isTeam1_ ? coreGame->gameStatsUpdate : coreGame->gameStatsUpdateOpponent;
    if (!gate) return;
    (isTeam1_ ? GameStatsScript::ownTeamAttacks : GameStatsScript::otherTeamAttacks) += 1;
    gate = false;
}

bool Player::SomeoneInFront(const std::vector<GameObject*>& team_players) const {
    for (GameObject* go : team_players) {
        if (!go || go == gameObject() || !go->activeInHierarchy()) continue;
        if (InFrameOf(transform(), go->transform().position()).z > 0.0f) return true;
    }
    return false;
}

bool Player::OwnsBall() const {
    return ball && ball->owner == gameObject();
}

bool Player::InActionState() const {
    if (!animator) return false;
    // During a blend the controller still reports the old state as current, so the next state has
    // to be asked as well. ActionPlaying differs: it reads the request bool, which is on as soon
    // as playAnimation returns.
    if (animator->GetCurrentAnimatorStateInfo().IsName(kActionState)) return true;
    return animator->IsInTransition() && animator->GetNextAnimatorStateInfo().IsName(kActionState);
}

bool Player::ActionPlaying() const {
    return animator && animator->GetBool("action");
}

float Player::BlendAction() const {
    return animator ? animator->GetFloat("BlendAction") : 0.0f;
}

float Player::BlendVal() const {
    return animator ? animator->GetFloat("BlendVal") : 0.0f;
}

Vec3 Player::BallPosition() const {
    // Without a ball the footballer's own position is returned. Distances become zero and
    // FaceHorizontally leaves the facing alone, so most callers need no test of their own.
    return ball ? ball->transform().position() : transform().position();
}

void Player::AddRandomSpin() {
    if (!ball) return;
    Rigidbody* rb = ball->rigidBody ? ball->rigidBody : ball->GetComponent<Rigidbody>();
    if (!rb) return;
    const float x = Random::Range(-1000.0f, 1000.0f);
    const float y = Random::Range(-1000.0f, 1000.0f);
    const float z = Random::Range(-1000.0f, 1000.0f);
    rb->AddTorque(Vec3(x, y, z));
}

// ---- animation events -------------------------------------------------------------------

void Player::OnAnimationEvent(std::string_view event) {
    if (event == "_eventPass") {
        _eventPass();
    } else if (event == "_eventShoot") {
        _eventShoot();
    } else if (event == "_eventThrow") {
        _eventThrow();
    } else if (event == "_eventTackle") {
        _eventTackle();
    } else if (event == "_eventCornerKick") {
        _eventCornerKick();
    } else if (event == "stopAction") {
        stopAction();
    } else if (event == "trailOff") {
        trailOff();
    } else if (event == "disableThrowCheck") {
        disableThrowCheck();
    }
}

void Player::_eventPass() {
    // The event comes some time after the pass was ordered. If the ball was lost during the swing,
    // nothing is kicked.
    if (!ball || !OwnsBall()) return;
    if (!TrainingMode()) playPassSound();
    ball->owner = nullptr;
    if (coreGame) coreGame->tally.Pass(isTeam1_ ? MatchTally::kLocal : MatchTally::kVisiting);
    if (!teamsCached_) CacheTeams();

    // The team-mate most nearly in the line of the passer's facing.
    const std::vector<Player*>& mates = isTeam1_ ? playerScripts_ : opponentScripts_;
    // For the user's side a team-mate up to 50 m behind still qualifies, which leaves the choice
    // to the angle. Opponents pass only to somebody ahead of them.
    const float minForward = isTeam1_ ? -50.0f : 0.0f;
    const Vec3 pos = transform().position();
    const Vec3 facing = transform().forward();
    Player* receiver = nullptr;
    // Larger than any possible angle, since Angle returns at most 180, so the first team-mate who
    // qualifies is accepted.
    float best = 1000.0f;
    for (Player* mate : mates) {
        if (!mate || mate == this || !mate->gameObject()->activeInHierarchy()) continue;
        const Vec3 matePos = mate->transform().position();
        if (InFrameOf(transform(), matePos).z <= minForward) continue;
        const float angle = Angle(facing, matePos - pos);
        if (angle < best) {
            best = angle;
            receiver = mate;
        }
    }

    Rigidbody* rb = ball->rigidBody ? ball->rigidBody : ball->GetComponent<Rigidbody>();
    if (receiver) {
        FaceHorizontally(receiver->transform().position());
        receiver->state = Player_State::WAITING_FOR_PASS;
        activePlayer = receiver;
        shouldGetPass = true;
        // Control moves with the pass: a passer in CONTROLLING sees the change and returns to
        // automatic movement.
        ball->inputPlayer = receiver->gameObject();
        const Vec3 d = receiver->transform().position() - BallPosition();
        const float len = glm::length(d);
        const Vec3 n = len > 1e-6f ? d / len : Vec3(0.0f);
        // Strength grows with distance, between 14 and 40. A receiver 10 m away gives 30: up to 15
        // m/s along x, up to 20 m/s along z and 1.4 m/s upwards. The lower limit acts below about
        // 4.7 m, the upper one from about 13.3 m.
        const float c = std::clamp(3.0f * len, 14.0f, 40.0f);
        if (rb) rb->setVelocity(Vec3(n.x * c * 0.5f, c / 22.0f, n.z * c / 1.5f));
        AddRandomSpin();
        ball->isPassing = true;
        ball->passingDest = &receiver->transform();
    } else {
        const Vec3 f = transform().forward();
        // With nobody to pass to, the ball is played ahead at a fixed 10 m/s with a little lift,
        // and no destination is left for a later touch to act on.
        if (rb) rb->setVelocity(Vec3(f.x * 10.0f, 3.0f, f.z * 10.0f));
        AddRandomSpin();
        ball->isPassing = false;
        ball->passingDest = nullptr;
    }
    if (nodeAnimation) nodeAnimation->setEnabled(false);
}

void Player::_eventShoot() {
    Rigidbody* rb = nullptr;
    if (ball) rb = ball->rigidBody ? ball->rigidBody : ball->GetComponent<Rigidbody>();
    if (ball && OwnsBall()) {
        ball->owner = nullptr;
        if (coreGame) coreGame->tally.Shot(isTeam1_ ? MatchTally::kLocal : MatchTally::kVisiting);
        Invoke(3.0f, [this] { trailOff(); });
        if (isTeam1_) {
            ball->hasShoot = true;
            if (barPosition > 50.0f) {
                if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playPowerKickSound();
            } else {
                playKickSound();
            }
            // The bar becomes a speed of 0.35 per unit, between 15 and 35. A bar of 64 gives 22.4
            // and a full one 35; below about 43 the shot keeps the minimum, so a quick tap still
            // carries.
            const float a = std::clamp(barPosition * 7.0f / 20.0f, 15.0f, 35.0f);
            const Vec3 f = transform().forward();
            Vec3 v;
            // An ordinary shot loses a tenth or so of its speed, and its lift can grow with its
            // power: 22.4 gives 20.4 m/s forward and between 2 and 4.5 m/s upwards. The power shot
            // keeps the full speed and draws its lift from a small fixed range.
            if (ActionPlaying() && BlendAction() == 1.0f) {
                const float h = Random::Range(2.0f, a / 5.0f);
                v = Vec3(f.x * a / 1.1f, h, f.z * a / 1.1f);
            } else {
                const float h = static_cast<float>(Random::Range(2, 5));
                v = Vec3(f.x * a, h, f.z * a);
            }
            if (rb) rb->setVelocity(v);
            AddRandomSpin();
            barPosition = 0.0f;
        } else {
            playKickSound();
            const int p = Random::Range(60, 70);
            const int q = Random::Range(20, 30);
            // The two draws make a factor between 2 and 3.5. An attack value of 49 with draws of
            // 65 and 25 gives 7 x 2.6 = 18.2, so the ball leaves at about 16.5 m/s with a lift
            // between 2 and 3.6 m/s.
            const float c = GameConstants::ENEMY_ATTACK_VALUE / 7.0f * static_cast<float>(p) /
                            static_cast<float>(q);
            const float h = Random::Range(2.0f, c / 5.0f);
            const int r = Random::Range(1, 11);
            // An odd draw turns the shot a little off the current facing; an even one aims it
            // straight at the goal position.
            if (r % 2 == 1) {
                transform().Rotate(Vec3(0.0f, Random::Range(-2.0f, 3.0f), 0.0f), Space::World);
            } else if (goalPosition) {
                FaceHorizontally(goalPosition->transform().position());
            }
            const Vec3 f = transform().forward();
            if (rb) rb->setVelocity(Vec3(f.x * c / 1.1f, h, f.z * c / 1.1f));
            AddRandomSpin();
        }
    } else if (ball && ball->owner) {
        // Somebody else took the ball during the swing, so the charge is dropped instead of being
        // saved for a later shot.
        barPosition = 0.0f;
    }
    if (coreGame) coreGame->hasShooted = true;
    if (stopActionId_) CancelInvoke(stopActionId_);
    // A safety stop in case the clip does not end the action itself. A stop still pending is
    // cancelled first, so that it cannot cut this shot short, and playAnimation cancels this one
    // when a new action begins.
    stopActionId_ = Invoke(0.85f, [this] {
        stopActionId_ = 0;
        stopAction();
    });
    if (nodeAnimation) nodeAnimation->setEnabled(false);
    // Read after the velocity has been set above, so it holds the speed of the shot and not that
    // of the dribble.
    if (coreGame && rb) coreGame->ballvelocity = rb->velocity();
}

void Player::_eventThrow() {
    // Cleared first, because ThrowInHold would otherwise put the ball back in the hand and undo
    // the throw.
    if (coreGame) coreGame->ballTransformToHand = nullptr;
    if (!ball) return;
    ball->hasThrown = true;
    ball->owner = nullptr;
    // Whole-number arithmetic: a draw of 35 gives 175 / 15 = 11, the fraction being dropped before
    // the cast. The throw then leaves at 11 m/s with a lift between 3.7 and 8 m/s.
    const float a = static_cast<float>(Random::Range(30, 40) * 5 / 15);
    const float h = Random::Range(a / 3.0f, 8.0f);
    const Vec3 f = transform().forward();
    Rigidbody* rb = ball->rigidBody ? ball->rigidBody : ball->GetComponent<Rigidbody>();
    if (rb) rb->setVelocity(Vec3(f.x * a, h, f.z * a));
    AddRandomSpin();
    // hasThrown stays set for two seconds after the release and is then cleared by
    // disableThrowCheck.
    Invoke(2.0f, [this] { disableThrowCheck(); });
}

// Acts only if the slider has won the ball by this point of the clip. He then knocks it loose,
// forwards and up, instead of keeping it.
void Player::_eventTackle() {
    if (!ball || !OwnsBall()) return;
    ball->owner = nullptr;
    Rigidbody* rb = ball->rigidBody ? ball->rigidBody : ball->GetComponent<Rigidbody>();
    if (rb)
        rb->AddForce(transform().forward() * 25.0f + Vec3(0.0f, 20.0f, 0.0f), ForceMode::Impulse);
}

void Player::_eventCornerKick() {
    if (ball && OwnsBall()) {
        if (!TrainingMode()) playPassSound();
        ball->owner = nullptr;
        float c = 1.0f;
        if (coreGame && coreGame->headerPlayer) {
            // The distance to the header target is used directly as the speed: 24 m gives 24 m/s
            // forward and 4 m/s up. Without a target c stays 1 and the ball barely moves, hence
            // the warning.
            c = glm::length(BallPosition() - coreGame->headerPlayer->transform().position());
        } else {
            Log::WarningOnce("Player.corner", "Player: a corner kick without a header target");
        }
        c = std::clamp(c, 1.0f, 40.0f);
        const Vec3 f = transform().forward();
        Rigidbody* rb = ball->rigidBody ? ball->rigidBody : ball->GetComponent<Rigidbody>();
        if (rb) rb->setVelocity(Vec3(f.x * c, c / 6.0f, f.z * c));
        AddRandomSpin();
        GameConstants::headerPlayerCheck = true;
        Log::Debug("corner kick event trigger");
        if (coreGame) {
            // Play resumes only once the ball has really been kicked; a taker who no longer owns
            // it leaves the match state as it was.
            coreGame->state = InGameState::PLAYING;
            SetActiveIfAny(coreGame->joystick, true);
        }
    }
    if (nodeAnimation) nodeAnimation->setEnabled(false);
}

void Player::stopAction() {
    stopAnimation("action");
}

void Player::trailOff() {
    // The ball carries no trail effect in this game; the release still schedules this.
}

void Player::disableThrowCheck() {
    if (ball) ball->hasThrown = false;
}

// Chooses the team-mate nearest the ball as the target that _eventCornerKick aims its strength at.
// The footballer himself and the throw-in candidate are left out, and the result is null when
// nobody remains.
void Player::checkingBestCandidateForHeader() {
    if (!coreGame || !ball) return;
    if (!teamsCached_) CacheTeams();
    const std::vector<GameObject*>& mates = isTeam1_ ? players : opponents;
    const Transform& b = ball->transform();
    GameObject* best = nullptr;
    float bestDistance = 0.0f;
    for (GameObject* go : mates) {
        if (!go || go == gameObject() || go == coreGame->candidateToThrowIn) continue;
        const float d = glm::length(b.InverseTransformPoint(go->transform().position()));
        if (!best || d < bestDistance) {
            best = go;
            bestDistance = d;
        }
    }
    coreGame->headerPlayer = best;
}

// ---- tutorial callbacks -----------------------------------------------------------------

void Player::joyStickActivate() {
    if (!hbl) return;
    SetActiveIfAny(hbl->Pass, false);
    if (coreGame) SetActiveIfAny(coreGame->joystick, true);
    const char* text = " control your player with the joystick ";
    if (hbl->ShootButtonInstruction) {
        SetActiveIfAny(hbl->ShootButtonInstruction, true);
        hbl->ShootButtonInstruction->SetText(text);
    }
    if (hbl->TutorialDialogText) hbl->TutorialDialogText->SetText(text);
    SetActiveIfAny(hbl->TutorialDialog, true);
    // Holds the match while the instruction is shown. Nothing in these callbacks raises the time
    // scale again, so closing the dialog has to do it.
    Time::setTimeScale(0.0f);
}

void Player::joystickAnimationStop() {
    if (!hbl) return;
    if (coreGame) SetActiveIfAny(coreGame->joystickAnimation, false);
    hbl->joystickThumbAnimation = false;
    SetActiveIfAny(hbl->Pass, true);
    if (hbl->ShootButtonInstruction) {
        hbl->ShootButtonInstruction->SetText(" Press the button to pass the ball ");
    }
}

void Player::kickButtonActivate() {
    if (!hbl) return;
    SetActiveIfAny(hbl->Sprint, false);
    SetActiveIfAny(hbl->Kick, true);
    if (hbl->ShootButtonInstruction) {
        hbl->ShootButtonInstruction->SetText("Press and Hold Kick Button to Shoot ");
    }
    SetActiveIfAny(hbl->HandPointerOnKickButton, true);
}

void Player::TutorialComplete() {
    Log::Debug("tutorial complete ");
    // "Two matches played" asks whether this match is a later one than the tutorial's; the
    // controller knows (the counter has already counted this match). And it completes once:
    // every shot of the tutorial schedules this.
    const bool tutorialMatch = coreGame ? coreGame->tutorialMatch
                                        : GameConstants::totalNumberOfMatchesPlayed() < 2;
    if (!tutorialMatch && !GameConstants::TutorialOnHai) return;
    if (coreGame) {
        // Shots in the tutorial each schedule this call, and more of them may already be waiting.
        // The flag lets the first one through and drops the others.
        if (coreGame->tutorialCompleted) return;
        coreGame->tutorialCompleted = true;
    }
    if (hbl) {
        SetActiveIfAny(hbl->ShootButtonInstruction, false);
        if (hbl->CompleteTutorialText) {
            SetActiveIfAny(hbl->CompleteTutorialText, true);
            hbl->CompleteTutorialText->SetText("Great! You Complete your Training.");
        }
        SetActiveIfAny(hbl->HandPointerOnKickButton, false);
        if (hbl->TutorialDialogText) {
            hbl->TutorialDialogText->SetText("Great! You Complete your Training. ");
        }
        SetActiveIfAny(hbl->TutorialDialog, true);
        SetActiveIfAny(hbl->Sprint, true);
        SetActiveIfAny(hbl->Pass, true);
    }
    Time::setTimeScale(0.0f);
    Invoke(2.0f, [this] { TutorialComplete2(); });
}

void Player::TutorialComplete2() {
    if (hbl) {
        if (hbl->CompleteTutorialText)
            hbl->CompleteTutorialText->SetText("Good Luck for the Match.");
        if (hbl->TutorialDialogText) hbl->TutorialDialogText->SetText("Good Luck for the Match. ");
        SetActiveIfAny(hbl->TutorialDialog, true);
        SetActiveIfAny(hbl->HandPointerOnKickButton, false);
    }
    // Set again because the first dialog may have been closed and the match resumed by now; the
    // second message is meant to hold it too.
    Time::setTimeScale(0.0f);
    Invoke(2.0f, [this] { TutorialComplete3(); });
}

void Player::TutorialComplete3() {
    // Turned off only after both messages. Until then further shots still schedule
    // TutorialComplete, which tutorialCompleted rejects.
    GameConstants::TutorialOnHai = false;
    Invoke(2.0f, [this] { TutorialComplete4(); });
}

// Last link of the chain, two seconds after the tutorial flag went off: it removes the closing
// message and brings up the score bar and clock.
void Player::TutorialComplete4() {
    if (hbl) {
        SetActiveIfAny(hbl->CompleteTutorialText, false);
        SetActiveIfAny(hbl->ScorerBarAndTime, true);
    }
}

}  // namespace tl
