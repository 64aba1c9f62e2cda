// Player: one outfield footballer of either team, a small state machine advanced once
// per physics step. The match controller and the ball set most states from outside; the
// footballer leaves a state by itself when its animation or a timer ends. Actions start
// animations ("action" + "BlendAction", trigger "fiction") and release the ball in the
// animation events at foot contact.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "footballers/PlayerState.h"
#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class Animator;
class AudioClip;
class AudioSource;
class Ball;
class CapsuleCollider;
class Collider;
class CoreGame;
class HudButtonListener;
struct Collision;

class Player : public Component {
public:
    // ---- fields, in declaration order -----------------------------------------------------
    float accelerationValue = 5.0f;         // gain of currentAcceleration per second (by role)
    std::string st;                         // not read by play
    float opponentKickOff = 0.0f;           // not read by play
    bool shouldGetPass = false;             // steered onto a pass meant for it
    float timeSpan = 0.0f;                  // seconds since shouldGetPass was set
    float stoleTime = 0.0f;                 // not used by play
    Animator* animator = nullptr;           // body animation controller
    HudButtonListener* hbl = nullptr;       // in-match controls (tag "HudButtonListener")
    float randomCelebrationPoint = 0.0f;    // victory-run end distance from the centre, [2, 7)
    Vec3 destination{0.0f};                 // run target in chasing states
    GameObject* myPosition = nullptr;       // own object
    Vec3 posBar{0.0f};                      // not used by play
    bool OpponentSkid = false;              // not used by play
    bool ballInHand = false;                // not used by play
    Player* activePlayer = nullptr;         // receiver of this footballer's last pass
    bool celebCompleted = false;            // a celebration started for this goal
    std::string Name;                       // display name
    GameObject* nodeBall = nullptr;         // point at the feet where a received ball sits
    Animator* nodeAnimation = nullptr;      // nodeBall's controller; off after every kick
    TypePlayer type = TypePlayer::MIDDLER;  // role, from the formation template
    float Speed = 7.0f;                     // base run speed at full acceleration, m/s
    float tackleTime = 0.0f;                // seconds spent in TACKLE
    Vec3 actualVelocityPlayer{0.0f};        // displacement of the last controlled step
    Ball* ball = nullptr;                   // the match ball (`Ball` field)
    std::vector<GameObject*> players;       // all "PlayerTeam1", when first active
    std::vector<GameObject*> opponents;     // all "OponentTeam", when first active
    Vec3 initialPosition{0.0f};             // home position of the current phase
    Vec3 originalPosition{0.0f};            // copy taken at the same time
    float inputSteer = 0.0f;                // sideways share of the ball direction, marking
    GameObject* goalPosition = nullptr;     // aim point of the goal it attacks
    GameObject* headTransform = nullptr;    // bone "mixamorig:Head"
    bool temporallyUnselectable = false;    // not chosen as controlled footballer or chaser
    float timeToBeSelectable = 1.0f;        // counts down; below 0 clears the flag above
    float maxDistanceFromPosition = 3.0f;   // roaming radius around home
    float randomDistanceToShoot = 14.0f;    // [10, 18]
    Player_State state = Player_State::RESTING;
    Player_State prevState = Player_State::RESTING;
    float timeToRemove = 3.0f;            // seconds spent roaming in MOVE_AUTOMATIC
    float timeToPass = 1.0f;              // attacking opponent's pass-check countdown
    GameObject* hand_bone = nullptr;      // bone "RightHand"
    GameObject* bone = nullptr;           // same bone
    GameObject* rightHandBone = nullptr;  // child "HandBone" of bone: the throw-in ball
    CoreGame* coreGame = nullptr;
    float barPosition = 0.0f;  // shot power 0..100
    float guiBar = 0.0f;       // not used by play
    float stamina = 1.0f;
    float currentAcceleration = 0.0f;  // 0..1 (a little above within a step)
    CapsuleCollider* capsuleCollider = nullptr;
    float originalCapsuleHeight = 1.8f;
    float periodTimeToFinishWaitForPass = 3.0f;
    float timeToFinishWaitForPass = 1.5f;
    float altura = 0.0f;               // height held every step
    float opponentAttackSpeed = 0.0f;  // not read by play
    float playerAttackSpeed = 0.0f;    // controlled footballer's run speed
    float periodTimeToWaitStole = 2.0f;
    float timeToWaitStole = 0.0f;                    // shared by marking and chasing
    std::string winAnimation;                        // not read by play
    GameObject* ballPositionDurningThrow = nullptr;  // not read by play
    GameObject* goalTargetKickPosition = nullptr;    // not read by play
    bool isWaitFor3SecondsComplete = false;          // 3 s after an opponent enters KICK_OFFER
    GameObject* groundEntryGatePosition = nullptr;   // tunnel point for walking off
    float playerRunningSpeed = 0.0f;                 // reference run speed fixed when first active
    std::shared_ptr<AudioClip> passSound;            // "Sounds/Pass" unless the template sets one
    std::shared_ptr<AudioClip> kickSound;            // "Sounds/Kick"
    Vec3 right{0.0f};                                // not read by play
    Vec3 forward{0.0f};                              // not read by play
    int cout = 0;                                    // not read by play

    // ---- operations -----------------------------------------------------------------------
    Player_State GetState() const { return state; }
    void SetState(Player_State _state) {
        prevState = state;
        state = _state;
    }

    // Animation parameters. "action" also sets "BlendAction" and fires "fiction"; any
    // other bool sets "BlendVal". `delayStop` is kept for the callers' sake only.
    void playAnimation(std::string_view animName, float blendValue, float delayStop = 0.0f);
    void stopAnimation(std::string_view boolState);
    void Reposo();                        // idles: clears "moving"
    void SelectWalkOrPlay(float result);  // walk, run or sprint blend for `result`
    void TurnControlPlayer(const Vec3& target);
    void PlayCelebrationAnimation();   // once per goal
    void WaitAndPrint(float seconds);  // sets isWaitFor3SecondsComplete later
    void SetRandomDistanceToShoot();
    void playPassSound();
    void playKickSound();
    void UpdateGameStatsPassValues();
    void UpdateGameStatsAttackValues();
    // Any footballer of `team_players` ahead of this one (positive forward coordinate).
    bool SomeoneInFront(const std::vector<GameObject*>& team_players) const;
    // Power-kick approach of the controlled footballer with the ball and an idle joystick.
    void playerPower();

    // Animation events (delivered by name through OnAnimationEvent).
    void _eventPass();
    void _eventShoot();
    void _eventThrow();
    void _eventTackle();
    void _eventCornerKick();
    void stopAction();         // "action" false
    void trailOff();           // the ball's trail effect off
    void disableThrowCheck();  // the ball's hasThrown false
    // The corner taker's team-mate nearest the ball becomes the controller's headerPlayer.
    void checkingBestCandidateForHeader();

    // Tutorial callbacks (scheduled by the controlled footballer and the kick-off taker).
    void joyStickActivate();
    void kickButtonActivate();
    void joystickAnimationStop();
    void TutorialComplete();
    void TutorialComplete2();
    void TutorialComplete3();
    void TutorialComplete4();

    bool IsTeam1() const { return isTeam1_; }  // tagged "PlayerTeam1" (cached at first activation)
    // The Player components of `players` / `opponents`, same order (cached with them).
    const std::vector<Player*>& playerScripts() const { return playerScripts_; }
    const std::vector<Player*>& opponentScripts() const { return opponentScripts_; }

    // Component hooks.
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnAnimationEvent(std::string_view event) override;
    void OnDestroy() override;

private:
    // One handler per state that has per-step behaviour.
    void StatePrepareToKickOff();
    void StateKickOffer();
    void StateResting();
    void StateGoOrigin();
    void StateControlling();
    void StatePassing();
    void StateShooting();
    void StateMoveAutomatic();
    void StateWaitingToStoleBall();
    void StateStoleBall();
    void StateOponentAttack();
    void StatePickBall();
    void StateTackle();
    void StateWaitingForPass();
    void StateCelebration();
    void StateCelebrationWaiting();
    void StateSad();
    void StateVictoryRun();
    void StateThrowIn();
    void StateWalkOutGround();
    void StateWalkInGround();

    void UpdatePowerBar();
    void EndPowerRun();  // the ball's collider back on
    void KeepUpright();
    void ThrowInHold();
    void SteerPassReceiver();
    void MoveForward(float speed);  // position += facing x speed x step time
    void FaceHorizontally(const Vec3& target);
    void AddRandomSpin();
    void CacheTeams();
    bool OwnsBall() const;
    bool ActionPlaying() const;  // "action" bool
    bool InActionState() const;  // the animator plays (or fades into) the action state
    float BlendAction() const;
    float BlendVal() const;
    Vec3 BallPosition() const;

    std::vector<Player*> playerScripts_;
    std::vector<Player*> opponentScripts_;
    Collider* ballCollider_ = nullptr;
    AudioSource* audio_ = nullptr;
    bool isTeam1_ = false;
    bool teamsCached_ = false;
    uint64_t waitId_ = 0;        // the pending WaitAndPrint continuation
    uint64_t stopActionId_ = 0;  // the pending stopAction after a shot
    // Tutorial continuations already scheduled (the callers ask for them every step).
    bool joystickAnimationStopPending_ = false;
    bool kickButtonActivatePending_ = false;
    bool tackleFoul_ = false;    // this slide has already given a foul
    bool powerRun_ = false;      // the power run has the ball's collider off
    bool powerRunStep_ = false;  // ... and carried on in this step
};

}  // namespace tl
