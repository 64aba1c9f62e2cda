// Ball: input sampling, the choice of the user's footballer and of the opponent who goes
// for the ball (every frame), carrying the ball in front of its owner and homing a pass
// (every physics step), and its contacts.
#include "match/Ball.h"

#include <algorithm>

#include "audio/SoundEffectManager.h"
#include "economy/GameConstants.h"
#include "footballers/GoalKeeper.h"
#include "footballers/Player.h"
#include "match/ControllerScript.h"
#include "match/CoreGame.h"
#include "match/GameModeManager.h"
#include "platform/Animator.h"
#include "platform/BallPhysics.h"
#include "platform/CapsuleCollider.h"
#include "platform/Collision.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/MeshRenderer.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"

namespace tl {

namespace {

constexpr float kReselectSeconds = 0.5f;
constexpr float kStillChallengeWait = 3.0f;  // counted down at 2 per second: 1.5 s
// Compared as a square: best starts at 100 x 100 = 10000, so an opponent exactly 100 m away is not
// picked.
constexpr float kChaserRange = 100.0f;
constexpr float kHighBall = 1.0f;  // m: a ball above this passes through footballers

bool TrainingMode() {
    return GameModeManager::mode == GameModeManager::GameMode::TRAINING;
}

bool IsKeeper(const GameObject* go) {
    return go->CompareTag("GoalKeeper") || go->CompareTag("GoalKeeper_Opponent");
}

// States in which the user's footballer is busy and must not be taken over by the stick.
bool KeepsOwnState(Player_State s) {
    // ActivateNearestPlayer forces CONTROLLING every frame on a footballer whose state is not
    // listed here. A new state that has to run to its own end must be added, or it is overwritten
    // on the next frame.
    switch (s) {
        case Player_State::PASSING:
        case Player_State::SHOOTING:
        case Player_State::PICK_BALL:
        case Player_State::CHANGE_DIRECTION:
        case Player_State::TACKLE:
        case Player_State::WAITING_FOR_PASS:
        case Player_State::FREE_KICK_PLAYER:
            return true;
        default:
            return false;
    }
}

// Squared metres, which saves the root. Results may be compared with each other or with a squared
// limit, never with a plain distance.
float Distance2(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d);
}

// The animator's bool, or false when it has no such parameter (no log every step).
bool AnimBool(const Animator* a, std::string_view name) {
    return a && a->HasParameter(name) && a->GetBool(name);
}
// The 0 returned for a missing animator or parameter matches neither of the blends tested in
// FixedUpdate, 4 and 1, so the ball then gets the ordinary lead.
float AnimFloat(const Animator* a, std::string_view name) {
    return a && a->HasParameter(name) ? a->GetFloat(name) : 0.0f;
}

}  // namespace

void Ball::Awake() {
    if (!TrainingMode()) {
        // The shared instance comes first and the component on the main camera is the fallback. If
        // both fail, coreGame stays null and Start tries the shared instance once more.
        coreGame = CoreGame::inGame;
        if (!coreGame) {
            if (GameObject* cam = GameObject::FindWithTag("MainCamera")) {
                coreGame = cam->GetComponent<CoreGame>();
            }
        }
    }
    isPassing = false;
    if (GameObject* shadow = GameObject::FindWithTag("ShadowBall"))
        shadowBall = &shadow->transform();
    share = this;
    ballT = &transform();
    const int chosen = GameConstants::selectedBall();
    // An index outside the list leaves every model inactive. Empty slots are skipped but still
    // count, so the index keeps its meaning.
    for (size_t i = 0; i < selectedBall.size(); ++i) {
        if (selectedBall[i]) selectedBall[i]->SetActive(static_cast<int>(i) == chosen);
    }
}

void Ball::Start() {
    owner = nullptr;
    bShootButton = false;
    rigidBody = GetComponent<Rigidbody>();
    if (!coreGame && !TrainingMode()) coreGame = CoreGame::inGame;
    if (GameObject* marker = GameObject::FindWithTag("PlayerSelected")) {
        blobPlayerSelected = &marker->transform();
        markerRenderers_ = marker->GetComponentsInChildren<MeshRenderer>(true);
    }
    CacheTeams();
}

void Ball::OnDestroy() {
    // Awake lets the newest ball take over share, so an older ball destroyed later must not clear
    // the newer one's pointer.
    if (share == this) share = nullptr;
}

void Ball::CacheTeams() {
    players_ = GameObject::FindGameObjectsWithTag("PlayerTeam1");
    opponents_ = GameObject::FindGameObjectsWithTag("OponentTeam");
    playerScripts_.clear();
    opponentScripts_.clear();
    // Object and script lists run in parallel and are read with one index. A footballer without a
    // Player component therefore keeps a null entry instead of being left out.
    for (GameObject* go : players_) playerScripts_.push_back(go->GetComponent<Player>());
    for (GameObject* go : opponents_) opponentScripts_.push_back(go->GetComponent<Player>());
    teamsCached_ = true;
}

void Ball::ShowMarker(bool visible) {
    // Update asks for this every frame, so the renderers are touched only when the visibility
    // changes.
    if (markerVisible_ == visible) return;
    markerVisible_ = visible;
    for (MeshRenderer* r : markerRenderers_) r->visible = visible;
}

void Ball::Update() {
    const float dt = Time::deltaTime();
    const Vec3 pos = transform().position();
    if (shadowBall) shadowBall->setPosition(Vec3(pos.x, -0.1f, pos.z));

    if (owner) {
        // Recorded before the activity test below, so an owner that was just deactivated is still
        // remembered as the last one while the ball becomes loose.
        lastBallOwner = owner;
        // The trail effect is switched off here once the ball has one.
        if (!owner->activeInHierarchy()) owner = nullptr;
    }

    fVertical = Input::GetAxis(InputAxis::Vertical);
    fHorizontal = Input::GetAxis(InputAxis::Horizontal);
    // Without a match controller the steering frame receives a null transform and -1 as the match
    // state.
    steering.Update(fHorizontal != 0.0f || fVertical != 0.0f,
                    coreGame ? &coreGame->transform() : nullptr,
                    coreGame ? static_cast<int>(coreGame->state) : -1);
    bPassButton = Input::GetKey(Key::Z) || pressiPhonePassButton;
    bShootButton = Input::GetKey(Key::X) || pressiPhoneShootButton;

    if (bShootButton) {
        // Written only while someone has the ball. If the ball leaves during a long press, the
        // footballer who held it stays recorded.
        if (owner) playerPressing = owner;
        timeShootButtonPressed += dt;
    } else {
        // Cleared on the first frame without the button, so the length of a press can be read only
        // while it lasts.
        timeShootButtonPressed = 0.0f;
    }

    if (!TrainingMode()) {
        const bool playing = coreGame && coreGame->state == InGameState::PLAYING;
        // Nobody is re-chosen outside play or during a power run. The re-selection timer also
        // stands still then and carries on from its old value.
        if (!playing || ControllerScript::powerEnabled) {
            ShowMarker(false);
        } else {
            ShowMarker(true);
            ActivateNearestPlayer();
            // While an opponent or either keeper has the ball, the opponents' states are left
            // alone here.
            if (!owner || owner->CompareTag("PlayerTeam1")) ActivateNearestOponent();
        }
    }

    // Lasts for one frame, since bPassButton is rebuilt from the Z key and the on-screen button at
    // the next Update. It comes after the selection calls.
    if (Input::GetKeyUp(Key::Q)) bPassButton = true;
}

// The nearest footballer is searched for every frame, but the result is adopted only when the
// timer runs out. In between, inputPlayer stays the same even if someone else gets closer or it
// becomes unselectable itself.
void Ball::ActivateNearestPlayer() {
    if (!teamsCached_) CacheTeams();
    lastInputPlayer = inputPlayer;

    const Vec3 ball = transform().position();
    GameObject* candidate = nullptr;
    float best = 0.0f;
    for (size_t i = 0; i < players_.size(); ++i) {
        GameObject* go = players_[i];
        const Player* p = playerScripts_[i];
        if (!go->activeInHierarchy() || (p && p->temporallyUnselectable)) continue;
        const float d = Distance2(go->transform().position(), ball);
        if (!candidate || d < best) {
            candidate = go;
            best = d;
        }
    }

    timeToSelectAgain += Time::deltaTime();
    if (timeToSelectAgain > kReselectSeconds) {
        // With no eligible footballer both pointers become null, and the marker and state steps
        // below are skipped until a later re-selection finds one.
        inputPlayer = lastCandidatePlayer = candidate;
        timeToSelectAgain = 0.0f;
    }

    if (inputPlayer && lastCandidatePlayer && inputPlayer->CompareTag("PlayerTeam1")) {
        if (blobPlayerSelected) {
            // The marker's RotateSelector (scene dressing, still to come) is told the
            // footballer here.
            blobPlayerSelected->setPosition(lastCandidatePlayer->transform().position());
        }
        if (Player* p = inputPlayer->GetComponent<Player>(); p && !KeepsOwnState(p->state)) {
            // Repeated every frame, so from the second frame on prevState is CONTROLLING too and
            // no longer tells what the footballer did before.
            p->SetState(Player_State::CONTROLLING);
        }
    }
}

// Works in two passes: every eligible opponent is sent to MOVE_AUTOMATIC while the nearest is
// sought, then that one alone gets a chasing or waiting state. Last frame's chaser is released
// this way without being remembered.
void Ball::ActivateNearestOponent() {
    if (!teamsCached_) CacheTeams();
    const Vec3 ball = transform().position();
    Player* chaser = nullptr;
    float best = kChaserRange * kChaserRange;
    for (size_t i = 0; i < opponents_.size(); ++i) {
        GameObject* go = opponents_[i];
        Player* p = opponentScripts_[i];
        if (!p || !go->activeInHierarchy() || p->temporallyUnselectable) continue;
        // A slide or a wait for a pass must run its course, so these footballers are neither reset
        // nor chosen.
        if (p->state == Player_State::TACKLE || p->state == Player_State::WAITING_FOR_PASS)
            continue;
        if (go == owner) continue;
        p->SetState(Player_State::MOVE_AUTOMATIC);
        const float d = Distance2(go->transform().position(), ball);
        if (d < best) {
            best = d;
            chaser = p;
        }
    }
    if (!chaser) return;

    const bool stickMoved = fHorizontal != 0.0f || fVertical != 0.0f;
    // A loose ball or a moving stick sends the chaser in at once and refills its wait. The wait
    // therefore counts only while the user's team has the ball and the stick is at rest.
    if (!owner || !owner->CompareTag("PlayerTeam1") || stickMoved) {
        chaser->SetState(Player_State::STOLE_BALL);
        chaser->timeToWaitStole = kStillChallengeWait;
        return;
    }
    // From 3, a 0.02 s frame takes off 0.04, so the challenge comes after about 1.5 s. The value
    // then stays at or below 0 and the chase goes on until the branch above refills it.
    chaser->timeToWaitStole -= 2.0f * Time::deltaTime();
    chaser->SetState(chaser->timeToWaitStole <= 0.0f ? Player_State::STOLE_BALL
                                                     : Player_State::WAITING_TO_STOLE_BALL);
}

void Ball::ActivateNearest2ndOponent(GameObject* first) {
    if (!teamsCached_) CacheTeams();
    const Vec3 ball = transform().position();
    Player* second = nullptr;
    float best = 0.0f;
    for (size_t i = 0; i < opponents_.size(); ++i) {
        GameObject* go = opponents_[i];
        Player* p = opponentScripts_[i];
        if (!p || !go->activeInHierarchy() || p->temporallyUnselectable) continue;
        if (p->state == Player_State::TACKLE || p->state == Player_State::WAITING_FOR_PASS)
            continue;
        if (go == owner) continue;
        p->SetState(Player_State::MOVE_AUTOMATIC);
        // Skipped only after the state change, so `first` also goes to MOVE_AUTOMATIC. A caller
        // who wants it to chase must set its state after this call.
        if (go == first) continue;
        const float d = Distance2(go->transform().position(), ball);
        // Unlike the first chaser there is no range limit, and at equal distance the earlier one
        // in the list wins.
        if (!second || d < best) {
            best = d;
            second = p;
        }
    }
    if (second) second->SetState(Player_State::STOLE_BALL);
}

// Carries an owned ball by setting its position each physics step, using the stick values sampled
// in the last Update. A loose ball, one held by a keeper or one whose owner is tackling is not
// moved here.
void Ball::FixedUpdate() {
    if (!owner || IsKeeper(owner)) return;
    Player* p = owner->GetComponent<Player>();
    if (!p || p->state == Player_State::TACKLE) return;
    const float dt = Time::fixedDeltaTime();
    const bool userOwner = owner->CompareTag("PlayerTeam1");
    const bool stickMoved = fHorizontal != 0.0f || fVertical != 0.0f;
    const Transform& o = owner->transform();

    // The user's ball rolls according to the input, an opponent's according to its acceleration,
    // as the stick says nothing about the opponent.
    const bool spin =
        userOwner ? (stickMoved || ControllerScript::powerEnabled) : p->currentAcceleration > 0.1f;
    if (spin) {
        // The turn is about the ball's own centre, so it does not shift the ball. It is a fixed
        // amount per step, not scaled by dt: acceleration 0.5 gives 10.
        transform().RotateAround(transform().position(), o.right(), p->currentAcceleration * 20.0f);
    } else if (rigidBody) {
        rigidBody->setAngularVelocity(Vec3(0.0f));
    }

    const Animator* anim = p->animator;
    const float blend = AnimFloat(anim, "BlendVal");
    // AnimBool is false for a null animator, so it has to stand before the state query that
    // dereferences anim. During the first 40 % of this action the ball is pinned to the feet point
    // at ground height instead of gliding ahead.
    if (userOwner && AnimBool(anim, "action") && blend == 4.0f &&
        anim->GetCurrentAnimatorStateInfo().normalizedTime < 0.4f) {
        const Vec3 node = p->nodeBall ? p->nodeBall->transform().position() : o.position();
        transform().setPosition(Vec3(node.x, BallPhysics::kRadius, node.z));
    } else {
        float lead = 1.4f;
        // The order decides when several apply: sprint wins over the power run, and both win over
        // the running blend.
        if (userOwner && ControllerScript::sprintEnabled) {
            lead = 2.0f;
        } else if (userOwner && ControllerScript::powerEnabled) {
            lead = 3.0f;
            ShowMarker(false);
        } else if (AnimBool(anim, "moving") && blend == 1.0f) {
            lead = 2.0f;
        }
        // The owner's position is taken at ball height: the ball rolls on the grass.
        const Vec3 target =
            o.position() + Vec3(0.0f, BallPhysics::kRadius, 0.0f) + o.forward() * lead;
        const Vec3 here = transform().position();
        // Closes a share of the gap per step instead of jumping. With a 0.02 s step the share is
        // 0.2, so a gap of 1 m becomes 0.8 m, then 0.64 m. The clamp stops a long step from
        // overshooting the target.
        transform().setPosition(here + (target - here) * std::clamp(dt * 10.0f, 0.0f, 1.0f));
    }

    if (isPassing && passingDest && rigidBody) {
        rigidBody->AddForce((passingDest->position() - transform().position()) * 5.0f);
    }
}

void Ball::OnCollisionEnter(const Collision& collision) {
    const float speed = glm::length(collision.relativeVelocity);
    SoundEffectManager* sfx = SoundEffectManager::mInstance;
    // Volume grows with impact speed: 15 m/s gives 0.5. Contacts at 1 m/s or less stay silent,
    // which keeps a rolling ball quiet.
    if (speed > 1.0f && sfx) sfx->playBallImpactSound(speed / 30.0f);

    GameObject* other = collision.gameObject;
    if (!other || !(other->CompareTag("PlayerTeam1") || other->CompareTag("OponentTeam"))) return;
    // Height is that of the ball's centre. Lower balls keep bouncing off the body, and keepers
    // were already excluded by the tag test.
    if (transform().position().y <= kHighBall) return;
    Player* p = other->GetComponent<Player>();
    CapsuleCollider* capsule =
        p && p->capsuleCollider ? p->capsuleCollider : other->GetComponent<CapsuleCollider>();
    if (!capsule) return;
    capsule->setEnabled(false);
    // The callback runs a second later, when the footballer may be gone, so it holds Ref handles
    // and tests them instead of using the raw pointers.
    Ref<Player> player(p);
    Ref<CapsuleCollider> body(capsule);
    Invoke(1.0f, [this, player, body] {
        if (Player* pl = player.get()) {
            // The capsule handle is used only when there is no Player to ask, so an object with a
            // bare collider gets it back too.
            enablePlayerCollider(pl);
        } else if (CapsuleCollider* c = body.get()) {
            c->setEnabled(true);
        }
    });
}

void Ball::enablePlayerCollider(Player* player) {
    if (!player) return;
    CapsuleCollider* c =
        player->capsuleCollider ? player->capsuleCollider : player->GetComponent<CapsuleCollider>();
    if (c) c->setEnabled(true);
}

}  // namespace tl
