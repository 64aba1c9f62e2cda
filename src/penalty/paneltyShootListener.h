// paneltyShootListener: the shootout's turn flow, its input and its camera. Five kicks a
// side, the user first: in the user's turn the user aims (a swipe, the stick or the arrow
// keys) and kicks while the opponents' keeper guesses a side; in the opponents' turn their
// kicker shoots by itself 5 s after the turn starts while the user picks the own keeper's
// dive. A scored kick hands over to the other side 3 s later; after the opponents' fifth
// kick the result is recorded and the end screens follow.
//
// Sections: placements | scene contract | input | flow | results
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/MeshData.h"
#include "platform/Transform.h"

namespace tl {

class Animator;
class BallInPaneltyScene;
class GameObject;
class GoalKeeperPanelty;
class PaneltyPlayerScript;
class UiCanvas;
class UiImage;
class UiText;
class uTutorialManager;

class paneltyShootListener : public Component {
public:
    static inline paneltyShootListener* share = nullptr;

    // ---- placements (the kicker spots are scene markers; these are offsets from them) --------
    static constexpr float kUserKickerOffsetX = 0.7f;    // kicker beside its spot
    static constexpr float kUserKickerYaw = 218.17f;     // facing the ball from its left
    static constexpr float kUserBallX = 0.527f;          // the ball, absolute x
    static constexpr float kUserBallBehind = 1.1f;       // the ball, towards the goal
    static constexpr float kOpponentKickerOffsetX = -0.7f;
    static constexpr float kOpponentKickerYaw = 30.11f;
    static constexpr glm::vec3 kOpponentBallOffset{0.8f, 0.0f, 1.1f};  // from the kicker
    static constexpr glm::vec3 kOwnKeeperSpot{0.45f, 0.0f, 49.5f};
    static constexpr float kOwnKeeperYaw = -179.0f;
    static constexpr glm::vec3 kOpponentKeeperSpot{0.38f, 0.0f, -49.5f};
    static constexpr glm::vec3 kUserTurnCamera{0.33f, 4.7f, -26.8f};
    static constexpr glm::vec3 kUserTurnCameraEuler{12.3f, 179.5f, 0.0f};
    static constexpr glm::vec3 kOpponentTurnCamera{0.33f, 4.7f, 26.8f};
    static constexpr glm::vec3 kOpponentTurnCameraEuler{12.3f, 360.0f, 0.0f};

    // ---- timing, seconds of game time ----------------------------------------------------
    static constexpr float kTurnChangeDelay = 3.0f;    // a scored kick -> the other side's turn
    static constexpr float kOpponentKickDelay = 5.0f;  // the opponents' turn -> their kick
    static constexpr float kInputPanelDelay = 3.0f;    // the user's turn -> the kick input
    static constexpr float kFirstInputDelay = 2.0f;    // the scene's first turn -> the input
    static constexpr float kEndScreenDelay = 2.0f;     // the last kick -> the end screen

    // ---- aiming --------------------------------------------------------------------------
    static constexpr float kSwipeDivisor = 3.0f;  // distance = swipe / 3, in UI units
    // The farthest a swipe, the stick or the keys can aim (|distance.x|): 320 sends the
    // user's kick about 1 m wide of either post, so every way of aiming reaches the same
    // kicks, misses included.
    static constexpr float kMaxAim = 320.0f;
    static constexpr float kAimRate = 260.0f;   // distance.x per second, stick fully over
    static constexpr float kStickDive = 60.0f;  // the keeper's dive as the stick sets it
    static constexpr float kStickThreshold = 0.5f;

    // ---- scene contract --------------------------------------------------------------------
    BallInPaneltyScene* sphere = nullptr;
    GameObject* PaneltyKickPosition = nullptr;          // the user's kicker's spot
    GameObject* PaneltyKickPositionOpponent = nullptr;  // the opponents' kicker's spot
    GameObject* WaitingforPaneltyPlayer = nullptr;      // not used by play
    GameObject* WaitingforPaneltyOppoent = nullptr;     // not used by play
    Animator* animator = nullptr;                       // the user's kicker
    std::shared_ptr<const ImageData> success;           // icon of a goal
    std::shared_ptr<const ImageData> fail;              // icon of a miss
    std::array<UiImage*, 5> Score{};                    // the user's kick icons
    std::array<UiImage*, 5> ScoreOponent{};             // the opponents' kick icons
    GameObject* PenaltyCamera = nullptr;
    GameObject* myTurn = nullptr;
    GameObject* aiTurn = nullptr;
    UiImage* myFlag = nullptr;
    UiImage* aiFlag = nullptr;
    UiImage* team1flag = nullptr;  // not on this HUD
    UiImage* team2flag = nullptr;
    glm::vec2 lastMousePosition{0.0f};                // kicker swipe start, UI units
    glm::vec2 lastMousePositionForGoalkeeper{0.0f};   // keeper swipe start
    glm::vec2 distance{0.0f};                         // the aim: (pointer - start) / 3
    glm::vec2 GoalkeeperDive{0.0f};                   // the keeper's swipe, the same way
    bool paneltyCheck = false;  // the user's kick is pending or flying
    GameObject* InputPanel = nullptr;            // the kicker's input (area, KICK button)
    GameObject* GoalkeeperInputPanel = nullptr;  // the keeper's input area
    UiText* Team1Score = nullptr;
    UiText* Team2Score = nullptr;
    GameObject* GoalKeeperOwn = nullptr;
    GameObject* GoalKeeperOpponent = nullptr;
    float randomGoalkeeperJump = 0.0f;  // the opponents' keeper's guess, drawn at each kick
    bool PaneltyButton = false;
    UiText* PenaltyTimer = nullptr;  // not used by play
    GameObject* HideCanvas = nullptr;
    int opponentMat = 0;  // the opponents' kit number
    GameObject* tutorialScene = nullptr;
    UiText* tutorialMessage = nullptr;
    GameObject* GoalkeeperTutorial = nullptr;
    uTutorialManager* TutorialManager = nullptr;  // the swipe tutorial on the card
    GameObject* ReadyFx = nullptr;
    GameObject* GoalFx = nullptr;
    GameObject* LossFx = nullptr;
    UiText* lossLabel = nullptr;  // "SAVED!" or "MISSED!"
    UiText* hintLabel = nullptr;  // the controls line at the foot of the screen
    // The two ends of the ground: the user kicks at the -z goal, the opponents at +z. Only
    // the end the camera looks at is shown.
    GameObject* userEnd = nullptr;
    GameObject* opponentEnd = nullptr;

    // ---- input -------------------------------------------------------------------------------
    // The kick: the KICK button, the kick keys, a swipe let go, and the opponents' own kick.
    void kickButtonPressed();
    // The user's kick request (any of the user's ways): taken only in the user's turn with
    // the kick input shown.
    void UserKick();
    void pauseButtonClicked();
    // Pointer on the kicker's input area, window pixels.
    void KickerPointerDown(glm::vec2 screen);
    void KickerDrag(glm::vec2 screen);
    void KickerPointerUp(bool dragged);
    // Pointer on the keeper's input area.
    void KeeperPointerDown(glm::vec2 screen);
    void KeeperDrag(glm::vec2 screen);

    // ---- flow --------------------------------------------------------------------------------
    void ChangeCameraAndBallPostion();
    void enableInputPanel();
    void waitForSeconds();
    // Called by the kickers.
    void KickReleased();
    void ShowKickResult(bool user, int index, bool goal);
    void ShootoutOver();
    void KickEnded();

    // The opponents' kit: one of the first ten, drawn again until it is not the user's.
    static int DrawOpponentKit(int userKit);

    // ---- state ---------------------------------------------------------------------------
    bool decided() const;
    bool kickInFlight() const { return kickInFlight_; }
    bool kickUnderway() const { return kickUnderway_; }
    bool userTurn() const;      // the ball waits at the user's kicker
    bool opponentTurn() const;  // ... at the opponents' kicker
    bool turnChangePending() const { return turnChange_ != 0; }
    // Where the user's kick would cross the goal line (the aiming help shows it).
    Vec3 AimPoint() const;
    GameObject* userKicker() const { return userKicker_; }
    GameObject* opponentKicker() const { return opponentKicker_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void SetUpUserTurn(float inputDelay);
    void SetUpOpponentTurn();
    void ShowTutorial(int state);
    void UpdateHint();
    void ResetKeepersForKick();
    float UiScale() const;  // window pixels per UI unit
    Vec3 UserBallSpot() const;

    GameObject* userKicker_ = nullptr;
    GameObject* opponentKicker_ = nullptr;
    PaneltyPlayerScript* userScript_ = nullptr;
    PaneltyPlayerScript* opponentScript_ = nullptr;
    uint64_t turnChange_ = 0;    // the one scheduled turn change
    uint64_t opponentKick_ = 0;  // the one scheduled opponents' kick
    uint64_t inputPanel_ = 0;
    bool kickUnderway_ = false;  // from the kick request to its scoring
    bool kickInFlight_ = false;  // from foot contact to the scoring
    bool over_ = false;          // the shootout has been decided
    bool dragging_ = false;
    int tutorialState_ = -1;
    int hintDevice_ = -1;
    int hintMode_ = -1;
};

}  // namespace tl
