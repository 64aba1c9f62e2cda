// BallTrigger: a user footballer walking into a slow loose ball takes it.
#include "match/BallTrigger.h"

#include "match/Ball.h"
#include "match/CoreGame.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"

namespace tl {

void BallTrigger::Start() {
    if (!ball) ball = gameObject()->GetComponentInParent<Ball>();
}

void BallTrigger::OnTriggerEnter(Collider* other) {
    CoreGame* core = CoreGame::inGame;
    if (!ball || !core || core->state != InGameState::PLAYING) return;
    if (ball->owner) return;
    if (ball->rigidBody && glm::length(ball->rigidBody->velocity()) >= kMaxPickUpSpeed) return;
    GameObject* go = other->gameObject();
    if (go->CompareTag("PlayerTeam1")) ball->owner = go;
}

}  // namespace tl
