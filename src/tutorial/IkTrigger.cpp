// IkTrigger: tells the goalkeeper's posing that the ball is by one hand.
#include "tutorial/IkTrigger.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "tutorial/IKTutorial.h"

namespace tl {

void IkTrigger::OnTriggerEnter(Collider* other) {
    Mark(other, true);
}

void IkTrigger::OnTriggerExit(Collider* other) {
    Mark(other, false);
}

void IkTrigger::Mark(Collider* other, bool inside) {
    if (!gk || !other || !other->gameObject()->CompareTag("Ball")) return;
    if (isRight) gk->checkForRightHand = inside;
    if (isLeft) gk->checkForLeftHand = inside;
}

}  // namespace tl
