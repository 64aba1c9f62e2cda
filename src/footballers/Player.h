// Player: one outfield footballer of either team, a small state machine advanced once
// per physics step. The match controller and the ball set most states from outside; the
// footballer leaves a state by itself when its animation or a timer ends. Actions start
// animations ("action" + "BlendAction", trigger "fiction") and release the ball in the
// animation events at foot contact.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "footballers/PlayerState.h"
#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class Animator;
class AudioClip;
class Ball;
class CapsuleCollider;
class CoreGame;
class HudButtonListener;

class Player : public Component {
public:
    // ---- fields, in declaration order -----------------------------------------------------
    float accelerationValue = 5.0f;          // gain of currentAcceleration per second (by role)
    std::string st;                          // not read by play
    float opponentKickOff = 0.0f;            // not read by play
    bool shouldGetPass = false;              // steered onto a pass meant for it
    float timeSpan = 0.0f;                   // seconds since shouldGetPass was set
    float stoleTime = 0.0f;                  // not used by play
    Animator* animator = nullptr;            // body animation controller
    HudButtonListener* hbl = nullptr;        // in-match controls (tag "HudButtonListener")
    float randomCelebrationPoint = 0.0f;     // victory-run end distance from the centre, [2, 7)
    Vec3 destination{0.0f};                  // run target in chasing states
    GameObject* myPosition = nullptr;        // own object
    Vec3 posBar{0.0f};                       // not used by play
    bool OpponentSkid = false;               // not used by play
    bool ballInHand = false;                 // not used by play
    Player* activePlayer = nullptr;          // receiver of this footballer's last pass
    bool celebCompleted = false;             // a celebration started for this goal
    std::string Name;                        // display name
    GameObject* nodeBall = nullptr;          // point at the feet where a received ball sits
    Animator* nodeAnimation = nullptr;       // nodeBall's controller; off after every kick
    TypePlayer type = TypePlayer::MIDDLER;   // role, from the formation template
    float Speed = 7.0f;                      // base run speed at full acceleration, m/s
    float tackleTime = 0.0f;                 // seconds spent in TACKLE
    Vec3 actualVelocityPlayer{0.0f};         // displacement of the last controlled step
    Ball* ball = nullptr;                    // the match ball (`Ball` field)
    std::vector<GameObject*> players;        // all "PlayerTeam1", when first active
    std::vector<GameObject*> opponents;      // all "OponentTeam", when first active
    Vec3 initialPosition{0.0f};              // home position of the current phase
    Vec3 originalPosition{0.0f};             // copy taken at the same time
    float inputSteer = 0.0f;                 // sideways share of the ball direction, marking
    GameObject* goalPosition = nullptr;      // aim point of the goal it attacks
    GameObject* headTransform = nullptr;     // bone "mixamorig:Head"
    bool temporallyUnselectable = false;     // not chosen as controlled footballer or chaser
    float timeToBeSelectable = 1.0f;         // counts down; below 0 clears the flag above
    float maxDistanceFromPosition = 3.0f;    // roaming radius around home
    float randomDistanceToShoot = 14.0f;     // [10, 18]
    Player_State state = Player_State::RESTING;
    Player_State prevState = Player_State::RESTING;
    float timeToRemove = 3.0f;               // seconds spent roaming in MOVE_AUTOMATIC
    float timeToPass = 1.0f;                 // attacking opponent's pass-check countdown
    GameObject* hand_bone = nullptr;         // bone "RightHand"
    GameObject* bone = nullptr;              // same bone
    GameObject* rightHandBone = nullptr;     // child "HandBone" of bone: the throw-in ball
    CoreGame* coreGame = nullptr;
    float barPosition = 0.0f;                // shot power 0..100
    float guiBar = 0.0f;                     // not used by play
    float stamina = 1.0f;
    float currentAcceleration = 0.0f;        // 0..1 (a little above within a step)
    CapsuleCollider* capsuleCollider = nullptr;
    float originalCapsuleHeight = 1.8f;
    float periodTimeToFinishWaitForPass = 3.0f;
    float timeToFinishWaitForPass = 1.5f;
    float altura = 0.0f;                     // height held every step
    float opponentAttackSpeed = 0.0f;        // not read by play
    float playerAttackSpeed = 0.0f;          // controlled footballer's run speed
    float periodTimeToWaitStole = 2.0f;
    float timeToWaitStole = 0.0f;            // shared by marking and chasing
    std::string winAnimation;                // not read by play
    GameObject* ballPositionDurningThrow = nullptr;  // not read by play
    GameObject* goalTargetKickPosition = nullptr;    // not read by play
    bool isWaitFor3SecondsComplete = false;  // 3 s after an opponent enters KICK_OFFER
    GameObject* groundEntryGatePosition = nullptr;   // tunnel point for walking off
    float playerRunningSpeed = 0.0f;         // reference run speed fixed when first active
    const AudioClip* passSound = nullptr;
    const AudioClip* kickSound = nullptr;
    const AudioClip* skitSound = nullptr;
    Vec3 right{0.0f};                        // not read by play
    Vec3 forward{0.0f};                      // not read by play
    int cout = 0;                            // not read by play

    // ---- operations -----------------------------------------------------------------------
    Player_State GetState() const { return state; }
    void SetState(Player_State _state) {
        prevState = state;
        state = _state;
    }
};

}  // namespace tl
