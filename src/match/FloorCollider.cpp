// FloorCollider: the ball on the ground ends a header attempt.
#include "match/FloorCollider.h"

#include "economy/GameConstants.h"
#include "platform/Collision.h"
#include "platform/GameObject.h"

namespace tl {

void FloorCollider::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Ball")) {
        GameConstants::headerPlayerCheck = false;
    }
}

}  // namespace tl
