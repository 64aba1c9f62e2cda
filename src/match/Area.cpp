// Area: sends this end's keeper home when he leaves his area or is left out of position.
#include "match/Area.h"

#include "footballers/GoalKeeper.h"
#include "match/Ball.h"
#include "match/CoreGame.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace tl {

void Area::Start() {
    if (!coreGame) coreGame = CoreGame::inGame;
    if (!ball) ball = Ball::share;
}

void Area::LateUpdate() {
    if (!goalkeeper) return;
    // Home in the keeper's own frame: without scaling its length is his distance from home, which
    // OnTriggerExit compares with 1.
    RelativeWaypointPosition =
        goalkeeper->transform().InverseTransformPoint(goalkeeper->initial_Position);
}

void Area::OnTriggerExit(Collider* other) {
    GameObject* go = other->gameObject();
    if (go->CompareTag("GoalKeeper") || go->CompareTag("GoalKeeper_Opponent")) {
        // A keeper is sent back whatever the match state, and any keeper crossing this trigger
        // counts, not just the one assigned here.
        if (auto* k = go->GetComponent<GoalKeeper>()) {
            k->SetState(GoalKeeper::GoalKeeper_State::GO_ORIGIN_GOALKEEPER);
        }
        return;
    }
    if (!go->CompareTag("Ball") || !coreGame || !goalkeeper) return;
    if (coreGame->state != InGameState::PLAYING) return;
    // A keeper holding the ball may carry it out without being called home.
    if (ball && ball->owner == goalkeeper->gameObject()) return;
    if (glm::length(RelativeWaypointPosition) <= 1.0f) return;
    // Position and ownership are judged now, not again when the delay ends.
    Invoke(2.0f, [this] { gotoOrigin(); });
}

void Area::gotoOrigin() {
    if (goalkeeper) goalkeeper->SetState(GoalKeeper::GoalKeeper_State::GO_ORIGIN_GOALKEEPER);
}

}  // namespace tl
