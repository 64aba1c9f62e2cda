// GoalIndicator: shows its arrow for a few seconds if it sits in the goal the user attacks.
#include "match/GoalIndicator.h"

#include "match/CoreGame.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"

namespace tl {

void GoalIndicator::ShowArrow(bool visible) {
    if (!child) return;
    for (MeshRenderer* r : child->GetComponentsInChildren<MeshRenderer>(true)) r->visible = visible;
}

void GoalIndicator::OnTriggerEnter(Collider* other) {
    if (other->gameObject()->CompareTag("Goal_Trigger_Opponent")) shouldShow = true;
}

void GoalIndicator::OnEnable() {
    if (!core) core = CoreGame::inGame;
    starterId_ = Invoke(0.5f, [this] { Starter(); });
    disableId_ = Invoke(4.0f, [this] { DisableMe(); });
}

void GoalIndicator::OnDisable() {
    // A group switched off early must not be switched off again by a stale timer.
    CancelInvoke(starterId_);
    CancelInvoke(disableId_);
    ShowArrow(false);
    shouldShow = false;
}

void GoalIndicator::Starter() {
    ShowArrow(shouldShow);
}

void GoalIndicator::DisableMe() {
    ShowArrow(false);
    if (core && core->goalIndicators) core->goalIndicators->SetActive(false);
    shouldShow = false;
}

}  // namespace tl
