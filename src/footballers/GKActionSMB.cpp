// GKActionSMB: the goalkeeper's hook on its goal-kick state.
#include "footballers/GKActionSMB.h"

#include <algorithm>

#include "footballers/GoalKeeper.h"
#include "match/Ball.h"
#include "platform/Animator.h"
#include "platform/Time.h"

namespace tl {

// Runs the goal kick from its animation state: entry drops the dive bools, the first half slides
// the keeper sideways to the ball, the late part ends "shoot" and frees the ball, and leaving the
// state puts the keeper back to RESTING.
GKActionSMB::GKActionSMB(GoalKeeper* keeper) : keeper_(keeper) {}

void GKActionSMB::OnStateEnter(Animator& animator, const AnimatorStateInfo& /*state*/) {
    animator.SetBool("Straight", false);
    animator.SetBool("JumpRight", false);
    animator.SetBool("JumpLeft", false);
}

void GKActionSMB::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {
    GoalKeeper* k = keeper_.get();
    if (!k) return;
    const float t = state.normalizedTime;
    if (t < 0.5f && k->ball) {
        Transform& me = k->transform();
        Vec3 p = me.position();
        const float gap = k->ball->transform().position().x - p.x;
        // Closes a share of the gap per update: at 0.02 s that is 20 %, so 1 m becomes 0.8 m. The
        // clamp keeps a long update from overshooting.
        p.x += gap * std::clamp(10.0f * Time::deltaTime(), 0.0f, 1.0f);
        me.setPosition(p);
    }
    if (t > 0.75f) animator.SetBool("shoot", false);
    if (t > 0.9f) {
        animator.SetBool("shoot", false);
        k->ClearBallOwner();
    }
}

void GKActionSMB::OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {
    GoalKeeper* k = keeper_.get();
    if (!k) return;
    k->ClearBallOwner();
    k->SetState(GoalKeeper::GoalKeeper_State::RESTING);
}

}  // namespace tl
