// GoalKeeper: the automatic goalkeeper of either team (tag "GoalKeeper" for the user's
// side, "GoalKeeper_Opponent" for the opponents). It guards its line, rushes a ball that
// comes close, dives at shots (decided by the GoalKeeperJumper on a child object), holds
// and distributes the ball and takes goal kicks. The state machine runs every physics
// step; the dives, kicks and throws are finished by hooks on its animation states.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
class Goal;
class Player;
class Rigidbody;
struct Collision;

class GoalKeeper : public Component {
public:
    enum class GoalKeeper_State : int {
        RESTING = 0,
        GO_ORIGIN_GOALKEEPER = 1,
        GO_ON_SPOT = 2,
        STOLE_BALL = 3,
        PICK_BALL = 4,
        GET_BALL = 5,
        PASS_HAND = 6,
        JUMP = 7,
        STRAIGHT = 8,
        GOAL_KICK = 9,
    };

    // Tuning the game fixes (the rest are fields below).
    static constexpr float kRushDistance = 5.0f;    // m: RESTING -> STOLE_BALL, rush given up
    static constexpr float kCloseDistance = 3.0f;   // m: the rush speeds up faster
    static constexpr float kReturnTimeout = 1.5f;   // s: a walk back ends at the latest
    static constexpr float kSpotReached = 0.03f;    // m: close enough to the spot
    static constexpr float kDiveGuardTime = 2.0f;   // s: a dive that never started is cancelled
    static constexpr float kHoldWalkFrom = 1.5f;    // s held before walking to the spot
    static constexpr float kHoldWalkUntil = 2.3f;   // s held when the walk stops
    static constexpr float kGatherDistance = 1.0f;  // m: the hands reach a loose ball
    static constexpr float kSmotherReach = 0.9f;    // m: ... and a ball at a forward's feet
    static constexpr float kSavePush = 20.0f;       // save force per metre to endPoint
    static constexpr float kThrowImpulse = 8.0f;    // throw impulse per metre to the receiver
    // Parries: a shot (met at kParrySpeed or more) is sometimes turned round the post for a
    // corner instead of pushed out to the wing: more often when the keeper has to stretch
    // for it (wide of his body or above his head) than when it comes straight at him.
    static constexpr float kParrySpeed = 12.0f;             // m/s: a shot, not a back-pass
    static constexpr float kParryBehindStretched = 0.55f;   // chance at full stretch
    static constexpr float kParryBehindAtHim = 0.2f;        // chance at a ball at his body
    static constexpr float kParryRoomToLine = 0.25f;        // m: closer to the line, no way round
    static constexpr float kParryCrossingX = 24.0f;         // m from the goal's centre
    static constexpr float kParrySpeedOut = 14.0f;          // m/s along the ground
    static constexpr double kParryOnce = 0.3;               // s: later touches push no more
    // m/s sideways onto a shot during a central save. Measured over seeded matches: none let
    // a third of the goals in past a central save; 1.5 and more made keepers stop over 80 %
    // of the shots on target; 0.6 leaves them about 77 %.
    static constexpr float kShuffleSpeed = 0.6f;
    static constexpr float kShuffleReach = 1.5f;  // m: farther out the central save is not tried
    static constexpr float kThrowRelease = 0.65f;   // throw clip time the ball leaves the hand
    static constexpr float kThrowEnd = 0.75f;       // throw clip time "throw" goes off
    static constexpr float kHoldFromLine = 0.4f;    // m: a keeper holding the ball stays this far in

    static inline bool keeperThrow = false;  // cleared when a keeper is created

    // ---- fields, in declaration order -----------------------------------------------------
    std::shared_ptr<AudioClip> hitGround;  // played when a dive lands
    std::shared_ptr<AudioClip> kick;       // not used by play
    float originTime = 0.0f;               // walking back; ends after 1.5 s
    float timeToWaitForThrow = 0.0f;       // holding the ball (GET_BALL)
    float stoleSpeed = 5.0f;               // rush speed: 5 while the ball is far, then grows
    bool jumpState = false;                // a dive state has been entered
    bool kickState = false;                // kick animation reached foot contact
    float timeInJumpState = 0.0f;          // guard timer of JUMP / STRAIGHT
    float accelerationValue = 3.0f;        // acceleration gain per second
    Animator* animator = nullptr;          // the keeper's animation controller
    float finishTime = 0.0f;               // not used by play
    std::string Name;                      // not used by play
    GoalKeeper_State state = GoalKeeper_State::RESTING;  // current state
    int prev_state = 0;                                  // not used by play
    bool despeje = false;                        // cleared by the rest hook and after a dive
    Goal* goal = nullptr;                        // the goal it defends (set by the goal)
    GameObject* centro_campo = nullptr;          // centre spot
    Ball* ball = nullptr;                        // the match ball (`Ball` field)
    float ballRadii = 0.11f;                     // taken from the ball when first active
    Vec3 initial_Position{0.0f};                 // its spot; moved at the breaks
    GameObject* hand_bone = nullptr;             // bone "RightHand"; a held ball sits here
    CapsuleCollider* capsuleCollider = nullptr;  // the body; lying along x in a side dive
    GameObject* headTransform = nullptr;         // bone "mixamorig:Head"
    float currentAcceleration = 0.0f;            // 0..1, multiplies the walk and rush speeds
    float radiusCapsule = 0.35f;                 // capsule radius when first active
    CoreGame* coreGame = nullptr;                // the match controller
    float altura = 0.0f;                         // height restored every step
    float distanceToJump = 0.0f;                 // clamped to [-3, 3] by the dive decision
    std::vector<GameObject*> players;            // "PlayerTeam1", when first active
    std::vector<GameObject*> oponents;           // "OponentTeam", when first active
    Vec3 rest_Position{0.0f};                    // position when first active
    float kickspeed = 6000.0f;                   // goal-kick strength
    AudioSource* audioSource = nullptr;  // the keeper's sound source (found when first active)

    // ---- operations -----------------------------------------------------------------------
    // Makes `keeperObject` a match goalkeeper: this component and the child object with its
    // GoalKeeperJumper. (A keeper that wakes without a jumper child makes one itself.)
    static GoalKeeper* Equip(GameObject& keeperObject);

    GoalKeeper_State GetState() const { return state; }
    void SetState(GoalKeeper_State s) { state = s; }
    void SetState(int s) { state = static_cast<GoalKeeper_State>(s); }

    // Animation bools: `name` on / off.
    void playAnimation(std::string_view name);
    void stopAnimation(std::string_view name);
    // "Blend" = blendValue, then the bool `playAnimationName` on.
    void startNewAnimation(std::string_view playAnimationName, float blendValue);
    // "walk" with blend 1 (run) when result > 0.5, else 0 (walk).
    void SelectWalkOrPlay(float result);
    // Turns about the vertical axis towards `target`, at 0.25 x the angle x 25 degrees per
    // second; every turning step costs up to half the acceleration.
    void TurnControlPlayer(const Vec3& target);
    // The defence shift along z from the user's or the opponents' defence value.
    void setKeeperPositions();

    // Animation events.
    void GoalKeeperKickEvent();
    void GoalKeeperKickEvent2();
    void _eventHitGround();

    // Picks the receiver of a hand distribution, sends it to receive and returns its position
    // (the keeper's own when its team has nobody).
    Vec3 SetPlayerToPassWithHand();
    // The footballer of `arrayPlayers` nearest the ball among the active, selectable ones
    // more than 2 m in front of the keeper, or nullptr.
    GameObject* SearchPlayerNearBall(const std::vector<GameObject*>& arrayPlayers) const;

    // ---- used by the state hooks and the dive decision --------------------------------------
    void SetCapsuleUpright();  // direction Y, centre (0, 0.91, 0)
    void SetCapsuleLying();    // direction X, for a side dive
    // During a dive the body collider rides with the body: at the hips' height when lying,
    // lifted with them when upright (the clips carry the keeper sideways, not up or down).
    void FollowBodyWithCapsule();
    // Keeps only the rotation about the vertical axis.
    void SetUpright();
    bool OwnsBall() const;
    bool BallIsKinematic() const;
    void SetBallKinematic(bool kinematic);
    void ClearBallOwner();
    // Puts the ball at hand_bone, position and rotation.
    void PutBallInHand();
    // The hand distribution's release: a held ball is thrown to the receiver chosen now, and
    // the keeper walks back to its spot.
    void ReleaseThrow();
    Rigidbody* ballBody() const { return ballBody_; }
    // Adds the keeper's hooks to the states of its animation controller once (also done
    // when the keeper first becomes active).
    void AddStateHooks();

    // Component hooks.
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(Collider* other) override;
    void OnAnimationEvent(std::string_view event) override;

private:
    // One handler per state that has per-step behaviour.
    void StateResting();
    void StateGoOrigin();
    void StateStoleBall();
    void StateGetBall();
    void StateJump();
    void StateGoalKick();

    void KickBall();
    // Turns a shot round the post when the dice say so; false leaves it to the push.
    bool ParryBehind();
    float centreX() const;  // x of the centre spot
    void SetFeetToTheBall(float dt);  // the sideways shuffle of a central save
    bool IsBall(const GameObject* go) const;
    void FaceHorizontally(const Vec3& target);
    void MoveForward(float speed);  // position += facing x speed x step time
    void RunAtBall();               // the rush: turn, walk or run, accelerate
    void ClearDiveBools();          // "walk" excepted
    float DistanceToBall() const;
    Vec3 BallPosition() const;
    int MatchState() const;

    Rigidbody* ballBody_ = nullptr;
    Collider* ballCollider_ = nullptr;
    std::vector<Player*> playerScripts_;   // Player of players[i]
    std::vector<Player*> oponentScripts_;  // Player of oponents[i]
    bool hooksAdded_ = false;
    int hipsBone_ = -1;
    float restHipsHeight_ = 0.9f;  // hips above the feet when first active
    bool throwStarted_ = false;    // the distribution after a hold has begun
    double lastParryTime_ = -1.0;  // game time of the last push off the keeper
};

}  // namespace tl
