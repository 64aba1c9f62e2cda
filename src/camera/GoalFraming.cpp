// GoalFraming: the goal framing rows shared by the camera rigs.
#include "camera/GoalFraming.h"

#include "match/Ball.h"
#include "match/CoreGame.h"
#include "platform/GameObject.h"

namespace tl {

int GoalFraming::Row(const CoreGame& core, const Ball& ball) {
    const bool afterHalf = core.isHalfTime;
    const bool userScored = core.scoredbylocal;
    const bool opponentsScored = core.scoredbyvisiting;
    const GameObject* input = ball.lastInputPlayer;
    const GameObject* owner = ball.lastBallOwner;
    const bool inputUser = input && input->CompareTag("PlayerTeam1");
    const bool inputOpponent = input && input->CompareTag("OponentTeam");
    const bool ownerUser = owner && owner->CompareTag("PlayerTeam1");
    const bool ownerOpponent = owner && owner->CompareTag("OponentTeam");
    if (inputUser && !afterHalf && userScored) return 1;
    if (inputUser && afterHalf && userScored) return 2;
    if (!ownerUser && !afterHalf && userScored) return 3;
    if (inputOpponent && !afterHalf && opponentsScored) return 4;
    if (inputOpponent && afterHalf && opponentsScored) return 5;
    if (ownerOpponent && !afterHalf) return 6;
    if (ownerOpponent && afterHalf) return 7;
    return 8;
}

GameObject* GoalFraming::Scorer(const CoreGame& core, int row) {
    // A goal happens a few times a match: the tag search is no burden here.
    if (row == 3) return GameObject::FindWithTag("PlayerTeam1");
    return core.lastFootballer;
}

}  // namespace tl
