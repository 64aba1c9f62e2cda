// Ball: the match ball. Loose, it is a rigid body; owned, it is carried in front of its
// owner. It also samples the user's input every frame, holds possession and chooses the
// user's footballer (the nearest, re-chosen every half second) and the opponent who goes
// for the ball. Reachable as Ball::share.
#pragma once

#include <vector>

#include "controls/SteeringFrame.h"
#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class CoreGame;
class MeshRenderer;
class Player;
class Rigidbody;
struct Collision;

class Ball : public Component {
public:
    static inline Ball* share = nullptr;

    GameObject* owner = nullptr;                // who has the ball; none while loose
    GameObject* lastBallOwner = nullptr;        // most recent non-empty owner
    Rigidbody* rigidBody = nullptr;             // taken when first active
    Transform* ballT = nullptr;                 // own transform
    std::vector<GameObject*> selectedBall;      // ball models; only the chosen one active
    Transform* shadowBall = nullptr;            // blob shadow ("ShadowBall")
    Transform* blobPlayerSelected = nullptr;    // marker under the controlled footballer
    GameObject* inputPlayer = nullptr;          // footballer chosen for the user
    GameObject* lastInputPlayer = nullptr;      // previous frame's inputPlayer
    GameObject* lastCandidatePlayer = nullptr;  // chosen at the last re-selection
    float timeToSelectAgain = 0.0f;             // since the last re-selection, s
    float fHorizontal = 0.0f;                   // joystick axes, -1..1
    float fVertical = 0.0f;
    SteeringFrame steering;    // the ground axes the stick is read in
    bool bPassButton = false;  // pass / shoot pressed this frame
    bool bShootButton = false;
    bool pressiPhonePassButton = false;  // on-screen control states
    bool pressiPhoneShootButton = false;
    bool pressiPhoneShootButtonEnded = false;
    float timeShootButtonPressed = 0.0f;   // how long shoot has been held, s
    GameObject* playerPressing = nullptr;  // owner while shoot was held
    bool isPassing = false;                // a pass in flight ...
    Transform* passingDest = nullptr;      // ... and its receiver
    bool controlPlayer = false;            // action flags of the footballers
    bool hasShoot = false;
    bool hasThrown = false;
    bool isRunning = false;
    CoreGame* coreGame = nullptr;  // not looked up in TRAINING mode

    // ---- operations -----------------------------------------------------------------------
    // The user's footballer: the nearest selectable one, re-chosen every 0.5 s.
    void ActivateNearestPlayer();
    // The opponent who goes for the ball while it is loose or the user's team has it.
    void ActivateNearestOponent();
    // Every eligible opponent -> MOVE_AUTOMATIC, the nearest other than `first` -> STOLE_BALL.
    void ActivateNearest2ndOponent(GameObject* first);
    // Switches a footballer's body collider back on (1 s after a high ball went through).
    void enablePlayerCollider(Player* player);
    // The footballer that held the ball while shoot was held.
    GameObject* getPlayerPressing() const { return playerPressing; }

    // Component hooks.
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnDestroy() override;

private:
    void CacheTeams();
    void ShowMarker(bool visible);

    // Both teams and their Player components, cached when first active (creation order).
    std::vector<GameObject*> players_;
    std::vector<Player*> playerScripts_;
    std::vector<GameObject*> opponents_;
    std::vector<Player*> opponentScripts_;
    std::vector<MeshRenderer*> markerRenderers_;
    bool markerVisible_ = true;
    bool teamsCached_ = false;
};

}  // namespace tl
