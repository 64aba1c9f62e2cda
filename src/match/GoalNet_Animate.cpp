// GoalNet_Animate: fires the net's "goal" animation when the ball reaches it.
#include "match/GoalNet_Animate.h"

#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace tl {

void GoalNet_Animate::OnTriggerEnter(Collider* other) {
    if (GoalNet && other->gameObject()->CompareTag("Ball")) GoalNet->SetTrigger("goal");
}

}  // namespace tl
