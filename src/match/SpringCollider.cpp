// SpringCollider: rebounds the ball off the surface.
#include "match/SpringCollider.h"

#include "match/Ball.h"
#include "platform/Collision.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"

namespace tl {

// Gives a Ball that hits the surface an impulse of kImpulse against the surface's forward axis;
// other objects and contacts without a rigidbody are ignored.
void SpringCollider::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->GetComponent<Ball>()) return;
    if (Rigidbody* body = collision.rigidbody) {
        body->AddForce(-transform().forward() * kImpulse, ForceMode::Impulse);
    }
}

}  // namespace tl
