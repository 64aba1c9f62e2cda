// Side_Script: the ball over a touch line starts a throw-in after the 2 s freeze;
// footballers without the ball who stray over it go back to their places.
#include "match/Side_Script.h"

#include "audio/SoundEffectManager.h"
#include "footballers/Player.h"
#include "match/Ball.h"
#include "match/CoreGame.h"
#include "match/GameModeManager.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"

namespace tl {

void Side_Script::Start() {
    if (!sphere) sphere = Ball::share;
}

void Side_Script::OnTriggerEnter(Collider* other) {
    CoreGame* core = CoreGame::inGame;
    if (!core || !sphere) return;
    if (GameModeManager::mode == GameModeManager::GameMode::TRAINING) return;
    if (core->state != InGameState::PLAYING) return;
    GameObject* go = other->gameObject();

    if ((go->CompareTag("PlayerTeam1") || go->CompareTag("OponentTeam")) && go != sphere->owner) {
        if (Player* p = go->GetComponent<Player>()) p->SetState(Player_State::GO_ORIGIN);
        return;
    }
    if (!go->CompareTag("Ball")) return;
    core->sideTrigger = true;
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playWhislteSound();
    sphere->owner = nullptr;
    core->timeToChangeState = 2.0f;
    core->state = InGameState::THROW_IN;
    for (Player* p : core->playerComponents) p->SetState(Player_State::GO_ORIGIN);
    for (Player* p : core->opponentComponents) p->SetState(Player_State::GO_ORIGIN);
    core->positionSide = go->transform().position();
}

}  // namespace tl
