// CoreGame: the match controller, one per match scene on the main camera's object and
// reachable as CoreGame::inGame. It owns the match state, the score, the periods, the
// kick-off, the goal sequence, the restarts and the end of the match; everything it does
// runs in its physics step, plus the few operations other components and timed
// continuations call.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "match/InGameState.h"
#include "match/MatchTally.h"
#include "platform/Component.h"
#include "platform/MeshData.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace tl {

class Ball;
class Camera_Script;
class GoalKeeper;
class GameObject;
class HudButtonListener;
class Material;
class Player;
class RefereeManagement;
class UiImage;
class UiText;

class CoreGame : public Component {
public:
    // ---- class-level ----------------------------------------------------------------------
    static inline CoreGame* inGame = nullptr;  // controller of the running match
    static inline int gameTime = 0;            // whole clock minutes (written by the clock)

    // ---- match state ----------------------------------------------------------------------
    InGameState state = InGameState::PLAYING;  // replaced at first activation
    int bFirstHalf = 0;                        // period marker 0..5 (4, 5: second half)
    bool isHalfTime = false;                   // the second half has been started
    bool gameOver = false;                     // a career level was decided early
    bool isGoalScored = false;                 // a goal until the next kick-off preparation
    int score_local = 0;                       // user's team
    int score_visiting = 0;                    // opponents
    bool scoredbylocal = false;                // who scored last; picks the kick-off side
    bool scoredbyvisiting = true;
    bool shouldDisplaySummary = true;  // the end runs once
    bool shouldKickOffNow = false;     // the opening cut scene ended; clock may run
    bool isCutSceneEnd = false;        // ... and the match may start: no dispatch before
    bool tutorialMatch = false;        // this match opened with the first-match tutorial
    bool tutorialCompleted = false;    // its completion has run (once per match)
    int teamPlayersLimit = 10;           // own footballers placed from templates
    int teamOpponentLimit = 10;          // size of the opponents' position list
    std::vector<GameObject*> players;    // "PlayerTeam1", in tag-search order
    std::vector<GameObject*> opponents;  // "OponentTeam"
    GameObject* goalKeeperOwn = nullptr;
    GameObject* goalKeeperOpponent = nullptr;
    GameObject* goalKeeper = nullptr;      // keeper of the next goal kick
    Ball* sphere = nullptr;                // the match ball (also `Ball`)
    Transform* center = nullptr;           // centre mark
    Transform* endPoint = nullptr;         // where a keeper's save pushes the ball
    GameObject* lastTouched = nullptr;     // last owner, keepers included
    GameObject* lastFootballer = nullptr;  // last owner that is not a keeper
    Player* passer = nullptr;              // user's kick-off taker and receiver
    Player* passed = nullptr;
    Player* passer_opponent = nullptr;  // opponents' kick-off taker and receiver
    Player* passed_opponent = nullptr;
    float timeToChangeState = 0.0f;  // dispatch gate, s
    float timeToKickOff = 4.0f;      // goal-celebration countdown
    bool gameStatsUpdate = true;     // statistics gate of the user's side
    float gameStatsUpdateTime = 0.0f;
    // The opponents' own gate: with one gate for both sides an opponent's pass swallowed
    // the user's counts of the next 2 s, so the user's side lost most of theirs.
    bool gameStatsUpdateOpponent = true;
    float gameStatsUpdateTimeOpponent = 0.0f;
    bool add_shown = false;          // goal-time advert showing
    bool playedFinalSound = false;   // final-minutes sound started this half
    int ai_kick = 0;                 // goals the opponents scored this match
    float ai_kick_distance = 30.0f;  // automatic shooting distance
    int goalAttempts = 0;            // user shot counter
    bool hasShooted = false;         // last shot flag and velocity (for keepers)
    Vec3 ballvelocity{0.0f};
    float timeWaiting = 0.0f;  // WAIT_PLAYING
    MatchTally tally;          // shots, saves, passes, fouls, kick-offs of this match
    bool hasFoulSpot = false;  // the next free kick is taken where a foul happened...
    Vec3 foulSpot{0.0f};       // ...here, on the ground
    bool freeKickForOpponents = false;  // the next free kick is the opponents'

    // ---- restart data ---------------------------------------------------------------------
    GameObject* headerPlayer = nullptr;  // target of a corner or free kick
    Transform* ballTransformToHand = nullptr;
    bool sideTrigger = false;                  // set by the touch-line trigger
    int RandomShoot = 1;                       // goal-kick animation variant, 1 or 2
    GameObject* candidateToThrowIn = nullptr;  // taker of the current set piece
    GameObject* whoLastTouched = nullptr;
    GameObject* cornerTrigger = nullptr;  // goal-line trigger the ball crossed
    Transform* cornerSource = nullptr;    // corner spot nearer to the ball
    Transform* freekickSource = nullptr;
    Transform* goal_kick = nullptr;  // goal-kick spot in use
    Vec3 positionSide{0.0f};         // where the ball crossed the touch line
    Vec3 target_throw_in{0.0f};
    float target_throw_in_z_value = 0.0f;
    float timeToCornerKick = 0.1f;
    float timeToSaqueopponent = 2.0f;        // opponents' wait before a throw-in
    float timeToSaqueopponentCorner = 2.1f;  // opponents' wait before a corner

    // ---- scene references -----------------------------------------------------------------
    Camera_Script* cameraScript = nullptr;  // switched off every step
    GameObject* referee = nullptr;
    GameObject* gameplayHud = nullptr;
    GameObject* goalHud = nullptr;
    GameObject* joystick = nullptr;
    GameObject* joystickAnimation = nullptr;
    GameObject* actionButtons = nullptr;
    GameObject* goalIndicators = nullptr;
    UiText* passButtonHUDLabel = nullptr;
    UiImage* passButtonHUDSprite = nullptr;
    std::string passSprite = "Sprites/pass";  // caption pictures of the pass control
    std::string slideSprite = "Sprites/slide";
    GameObject* goalPosition1 = nullptr;  // goal aim points of the two ends
    GameObject* goalPosition2 = nullptr;
    GameObject* saquePorteria1 = nullptr;  // goal-kick spots of the two ends
    GameObject* saquePorteria2 = nullptr;
    GameObject* cornerTrigger1 = nullptr;
    GameObject* cornerTrigger2 = nullptr;
    GameObject* goalTrigger1 = nullptr;
    GameObject* goalTrigger2 = nullptr;
    GameObject* areaTrigger1 = nullptr;
    GameObject* areaTrigger2 = nullptr;
    Transform* goal_kick_own = nullptr;
    Transform* goal_kick_opponent = nullptr;
    Transform* freekickPosition1 = nullptr;
    Transform* freekickPosition2 = nullptr;

    // ---- cached at start (the hot path never searches by tag) ------------------------------
    std::vector<Player*> playerComponents;    // Player of players[i], same order
    std::vector<Player*> opponentComponents;  // Player of opponents[i], same order
    GoalKeeper* goalKeeperOwnScript = nullptr;
    GoalKeeper* goalKeeperOpponentScript = nullptr;
    GameObject* scorerBarAndTime = nullptr;  // score-and-time bar (HUD)

    // ---- operations -----------------------------------------------------------------------
    InGameState GetState() const { return state; }
    float ClockSeconds() const;  // the match clock, s (whole minutes without a clock)
    void SetState(int value) { state = static_cast<InGameState>(value); }
    void HeaderCall() { state = InGameState::PLAYING; }

    // Formation placement: home positions and roles from the formation templates.
    void SetInitialPositions();
    // Kick-off arrangement from the kick-off templates; also picks the kick-off roles.
    void SetKickOffPositions();
    // Everyone placed for a corner or free kick from the corner templates.
    void SetCornerKickPositions();
    // The active, selectable footballer of `team` nearest the ball (first on a tie), or
    // nullptr when none is within 1000 m.
    GameObject* SearchPlayerNearBall(const std::vector<GameObject*>& team) const;

    // Resumes play after a break (the match summary screen's continue).
    void SetupGameAfterHalf();
    void setupTeamsAfterQuatertimeGoalChange();
    void setupTeamsAfterHalftimeGoalChange();
    // Ends the match: result into GameConstants::winner, summary 2 s later.
    void gamefinished();
    // The in-match notification label, when the controls exist.
    void showHudMenu(std::string_view text);
    void displayMatchEndMenu();
    void EnableScoreTimeHud();
    void PlayHalfTimeAnimation();

    // What the free-kick dialog calls: a free kick for the user's team, set up at the next
    // open dispatch.
    void AwardFreeKick() { state = InGameState::FREE_KICK; }
    // A slide by `offender` took the carrier `fouled` instead of the ball: a free kick to
    // the fouled side where it happened (at the edge of the penalty area when inside it;
    // the match has no penalty kicks). The user's side is asked first by the free-kick
    // dialog; the opponents take theirs at once.
    void Foul(Player* offender, GameObject* fouled);
    static constexpr float kFreeKickOutsideArea = 1.0f;  // m beyond the area's line

    // Stands in for the match summary screen at a break until that screen exists: it does
    // what the screen does when it opens, and a few seconds later what its continue does
    // (SetupGameAfterHalf). The summary screen replaces this function.
    void ResumeAfterBreakWithoutSummary();
    static constexpr float kBreakStandInSeconds = 3.0f;

    // Component hooks.
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // Every per-step state handler, one per InGameState that has behaviour.
    void Dispatch();
    void HandlePlaying();
    void HandleWaitPlaying();
    void HandlePrepareToKickOff();
    void HandleKickOff();
    void HandlePreGoal();
    void HandleGoal();
    void HandleGoalCelebrationDelay();
    void HandleBreakTime();
    void HandleTrainingMode();
    void HandleTrainingMode2();
    void HandleStartTime();
    void HandlePaneltyKick();
    // Restarts: corner or goal kick, throw-in, free kick.
    void HandleCorner();
    void HandleCornerChasing();
    void HandleCornerDoing();
    void HandleCornerDoing2();
    void HandleCornerDone();
    void HandleGoalKick();
    void HandleGoalKickRunning();
    void HandleGoalKickKicking();
    void HandleThrowIn();
    void HandleThrowInChasing();
    void HandleThrowInDoing();
    void HandleThrowInDone();
    void HandleFreeKick();

    // The period checks of the PLAYING handler: final-minutes sound, breaks, the end.
    void CheckPeriods();
    // Play has stopped: the keepers forget the last shot and the tally decides it.
    void EndOfPlay();
    // Stops play for a break with `text` on the notification label.
    void StartBreak(std::string_view text);
    // The footballer of `team` nearest the ball other than `self` (the set-piece taker,
    // who stands on the ball and would face himself).
    GameObject* NearestMate(const std::vector<GameObject*>& team, const GameObject* self) const;
    Player* Taker() const;  // Player of candidateToThrowIn
    GoalKeeper* KeeperScript(const GameObject* keeper) const;
    void SetBallKinematic(bool kinematic);
    void SetBallHeight(float y);
    // A restart without anyone to take it: one log line and the ball is played on.
    void NoTaker(const char* restart);
    // Taker 1.3 m (or `takerGap`) from the ball along +x, receiver `receiverGap` ahead of
    // the taker; the taker -> KICK_OFFER and owns the ball.
    void ArrangeKickOffTaker(Player* taker, Player* receiver, float takerGap, float receiverGap);
    void ChooseKickOffRoles();
    void PlaceBallBesideCentre();
    void SetAllFootballers(int playerState);
    void SetKeepersResting();
    void SetKeepersActive(bool active);
    void FinishCelebration();
    void ApplyKits();
    void ReportMatchStart();  // the mode's "Started" event
    void CacheHudObjects();
    bool TrainingMode() const;
    Vec3 BallPosition() const;

    // The HUD objects the controller shows and hides, found by name once at start (the
    // controls name their objects after their fields).
    struct HudObjects {
        Ref<GameObject> handPointerOnPassButton;
        Ref<GameObject> handPointerOnKickButton;
        Ref<GameObject> handPointerOnSprintButton;
        Ref<GameObject> startTutorialText;
        Ref<GameObject> shootButtonInstruction;
        Ref<GameObject> completeTutorialText;
        Ref<GameObject> tutorialDialog;
        Ref<GameObject> tutorialDialogText;
        Ref<GameObject> kick;
        Ref<GameObject> sprint;
    };
    HudObjects hudObjects_;
    Ref<GameObject> hud_;  // the object tagged "HUD"
    std::shared_ptr<const ImageData> passSpriteImage_;
    std::shared_ptr<const ImageData> slideSpriteImage_;
    bool enableScoreTimeHudPending_ = false;  // EnableScoreTimeHud is scheduled
    Ref<HudButtonListener> hbl_;              // the in-match controls (tag "HudButtonListener")
    Ref<GameObject> lastOwnerSeen_;           // the ball's owner at the last step
};

}  // namespace tl
