// GKHandler: the goalkeeper's desktop test keys.
#include "footballers/GKHandler.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace tl {

void GKHandler::Start() {
    if (!animator) animator = GetComponent<Animator>();
}

void GKHandler::Update() {
    if (!animator) return;
    // During a crossfade the current state is the one being left; its late time says
    // nothing about the animation just asked for.
    if (!animator->IsInTransition() &&
        animator->GetCurrentAnimatorStateInfo().normalizedTime > 0.9f) {
        animator->SetBool("throw", false);
        animator->SetBool("shoot", false);
    }
    if (Input::GetKeyUp(Key::A)) {
        Log::Debug("throw");
        animator->SetBool("throw", true);
    }
    if (Input::GetKeyUp(Key::S)) animator->SetBool("shoot", true);
}

}  // namespace tl
