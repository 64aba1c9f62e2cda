// Goal: scoring, the goal banner's values and the start of the goal sequence.
#include "match/Goal.h"

#include <string>

#include "audio/SoundEffectManager.h"
#include "competitions/CoreLevels.h"
#include "economy/GameConstants.h"
#include "footballers/GoalKeeper.h"
#include "match/Ball.h"
#include "match/ControllerScript.h"
#include "match/CoreGame.h"
#include "match/GameModeManager.h"
#include "match/GameStatsScript.h"
#include "match/GoalHud.h"
#include "platform/BallPhysics.h"
#include "platform/CapsuleCollider.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "replay/ReplaySubManager.h"

namespace tl {

namespace {

bool TrainingMode() {
    return GameModeManager::mode == GameModeManager::GameMode::TRAINING;
}

CapsuleCollider* KeeperBody(GameObject* keeper) {
    if (!keeper) return nullptr;
    if (auto* k = keeper->GetComponent<GoalKeeper>(); k && k->capsuleCollider) {
        return k->capsuleCollider;
    }
    return keeper->GetComponent<CapsuleCollider>();
}

bool InPlay(InGameState s) {
    switch (s) {
        case InGameState::BREAK_TIME:
        case InGameState::GAME_OVER:
        case InGameState::START_TIME:
        case InGameState::PREPARE_TO_KICK_OFF:
            return false;
        default:
            return true;
    }
}

}  // namespace

void Goal::Start() {
    if (!ingame) ingame = CoreGame::inGame;
    if (!TrainingMode() && goalHud) goalHud->SetActive(false);
    if (goalKeeper) {
        if (auto* k = goalKeeper->GetComponent<GoalKeeper>()) k->goal = this;
    }
    if (!ball) ball = Ball::share;
    if (!goalLabel) goalLabel = GameObject::FindWithTag("GoalLabel");
}

void Goal::OnTriggerEnter(Collider* other) {
    if (!ingame || !ball) return;
    // Only the ball scores: a keeper's gloves reach into the goal too.
    if (!other->gameObject()->CompareTag("Ball")) return;
    if (GameConstants::TutorialOnHai) {
        // The tutorial has no score: the ball goes back to the centre mark.
        if (ingame->center) {
            const Vec3 c = ingame->center->position();
            ball->transform().setPosition(Vec3(c.x, BallPhysics::kRadius, c.z));
            if (ball->rigidBody) {
                ball->rigidBody->setVelocity(Vec3(0.0f));
                ball->rigidBody->setAngularVelocity(Vec3(0.0f));
            }
        }
        return;
    }
    if (TrainingMode()) return;
    if (ingame->isGoalScored || ingame->state == InGameState::CORNER) return;
    // Goals count only in play: a ball still in flight at a break's whistle (or at the
    // end) rolls in after play has stopped.
    if (!InPlay(ingame->state)) return;
    // A ball in a keeper's hands is his, wherever the clip has taken his arms.
    if (ball->owner && ball->owner->GetComponent<GoalKeeper>() && ball->rigidBody &&
        ball->rigidBody->isKinematic()) {
        return;
    }

    ball->owner = nullptr;
    if (CapsuleCollider* body = KeeperBody(goalKeeper)) body->setEnabled(false);

    const bool notInGoal = ingame->state != InGameState::GOAL;
    const bool userScored = goalKeeper && goalKeeper->CompareTag("GoalKeeper_Opponent");
    if (userScored && notInGoal) {
        ++ingame->score_local;
        // Only a career level counts its goals towards the objective.
        if (GameModeManager::mode == GameModeManager::GameMode::WORLDMAP && CoreLevels::instance) {
            ++CoreLevels::instance->goals;
        }
        GameStatsScript::ownTempTeamGoals = ingame->score_local;
        ingame->scoredbylocal = true;
        ingame->scoredbyvisiting = false;
        ingame->tally.Goal(MatchTally::kLocal);
        if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playGoalSound();
    } else if (goalKeeper && goalKeeper->CompareTag("GoalKeeper") && notInGoal) {
        ++ingame->score_visiting;
        ++ingame->ai_kick;
        GameStatsScript::otherTempTeamGoals = ingame->score_visiting;
        ingame->scoredbylocal = false;
        ingame->scoredbyvisiting = true;
        ingame->tally.Goal(MatchTally::kVisiting);
        if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playGoalSound();
    }
    ingame->timeToChangeState = 0.0f;

    GoalHud::totalGoals = std::to_string(userScored ? ingame->score_local : ingame->score_visiting);
    GoalHud::flag = GoalHud::teamName =
        userScored ? ControllerScript::team1Name : ControllerScript::team2Name;
    if (goalHud) goalHud->SetActive(true);
    if (gameplayHud) gameplayHud->SetActive(false);

    ingame->isGoalScored = true;
    Invoke(0.5f, [this] { changeState(); });
}

void Goal::changeState() {
    if (ingame) ingame->state = InGameState::PRE_GOAL;
    Invoke(1.6f, [this] { enableCollider(); });
    if (ReplaySubManager::share) ReplaySubManager::share->goalScored(&transform());
}

void Goal::enableCollider() {
    if (ReplaySubManager::share) ReplaySubManager::share->stopRecording();
    if (CapsuleCollider* body = KeeperBody(goalKeeper)) body->setEnabled(true);
}

}  // namespace tl
