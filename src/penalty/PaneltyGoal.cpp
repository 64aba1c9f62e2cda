// PaneltyGoal: a shootout goal's trigger.
#include "penalty/PaneltyGoal.h"

#include "audio/SoundEffectManager.h"
#include "penalty/BallInPaneltyScene.h"
#include "penalty/paneltyShootListener.h"
#include "platform/Animator.h"
#include "platform/CapsuleCollider.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace tl {

namespace {
constexpr float kColliderBackAfter = 1.6f;  // s
}  // namespace

void PaneltyGoal::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Ball")) return;
    BallInPaneltyScene* ball = BallInPaneltyScene::share;
    paneltyShootListener* flow = paneltyShootListener::share;
    if (!ball || !ball->lastBallOwner || !flow) return;
    // Only the kick in flight scores: a ball that trickles in after its kick was scored
    // would otherwise wait in the flag and be counted for the next kick of that side.
    if (!flow->kickInFlight()) return;
    const bool user = ball->lastBallOwner->CompareTag("PlayerTeam1");
    const bool opponent = ball->lastBallOwner->CompareTag("OponentTeam");
    if (!user && !opponent) return;
    bool& pending = user ? OurGoal : OponentGoal;
    if (pending) return;  // back out of the net and in again: still the one goal
    pending = true;
    if (auto* anim = ball->lastBallOwner->GetComponent<Animator>()) anim->SetTrigger("Celebration");
    if (flow->GoalFx) flow->GoalFx->SetActive(true);
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playGoalSound();
}

void PaneltyGoal::changeState() {
    Invoke(kColliderBackAfter, [this] { enableCollider(); });
}

void PaneltyGoal::enableCollider() {
    if (!goalKeeper) return;
    if (auto* capsule = goalKeeper->GetComponent<CapsuleCollider>()) capsule->setEnabled(true);
}

}  // namespace tl
