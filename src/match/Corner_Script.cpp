// Corner_Script: the ball over a goal line starts the corner / goal-kick decision after
// the 2 s freeze; footballers over it go back to their places.
#include "match/Corner_Script.h"

#include "audio/SoundEffectManager.h"
#include "footballers/Player.h"
#include "match/Ball.h"
#include "match/CoreGame.h"
#include "match/GameModeManager.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace tl {

// Fills only the references left unset. Either can still be null afterwards, which the trigger
// handler checks for.
void Corner_Script::Start() {
    if (!coreGame) coreGame = CoreGame::inGame;
    if (!sphere) sphere = Ball::share;
}

void Corner_Script::OnTriggerEnter(Collider* other) {
    if (!coreGame || !sphere) return;
    if (GameModeManager::mode == GameModeManager::GameMode::TRAINING) return;
    if (coreGame->state == InGameState::GOAL) return;
    // Setting CORNER below closes this gate, so the ball crossing again during the freeze neither
    // whistles twice nor restarts the wait.
    if (coreGame->state != InGameState::PLAYING) return;
    GameObject* go = other->gameObject();

    if (go->CompareTag("Ball")) {
        if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playWhislteSound();
        sphere->owner = nullptr;
        if (GameObject* last = sphere->lastBallOwner) {
            if (Player* p = last->GetComponent<Player>()) p->SetState(Player_State::GO_ORIGIN);
        }
        coreGame->timeToChangeState = 2.0f;
        // Corner or goal kick is not decided here, so the data for both is stored before the state
        // changes.
        coreGame->goal_kick = point_goalkick;
        coreGame->goalKeeper = goalKeeper;
        coreGame->cornerTrigger = gameObject();
        if (downPosition && upPosition) {
            const Vec3 b = go->transform().position();
            const float down = glm::distance(b, downPosition->position());
            const float up = glm::distance(b, upPosition->position());
            // The nearer spot wins: 12 m to up and 50 m to down picks up. A tie picks down.
            coreGame->cornerSource = up < down ? upPosition : downPosition;
        } else {
            // With one spot missing the other serves; with both missing cornerSource becomes null.
            coreGame->cornerSource = downPosition ? downPosition : upPosition;
        }
        coreGame->state = InGameState::CORNER;
        // Only opponents in STOLE_BALL are sent back; their other states stay untouched.
        for (Player* p : coreGame->opponentComponents) {
            if (p->state == Player_State::STOLE_BALL) p->SetState(Player_State::GO_ORIGIN);
        }
        return;
    }

    // The ball's owner is exempt, so a dribbler touching the line is not pulled away from the
    // ball.
    if ((go->CompareTag("PlayerTeam1") || go->CompareTag("OponentTeam")) &&
        go->name() != "GoalKeeper" && go != sphere->owner) {
        if (Player* p = go->GetComponent<Player>()) p->SetState(Player_State::GO_ORIGIN);
    }
}

}  // namespace tl
