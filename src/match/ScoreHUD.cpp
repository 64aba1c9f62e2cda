// ScoreHUD: the score labels follow the controller's score.
#include "match/ScoreHUD.h"

#include <string>

#include "match/CoreGame.h"
#include "platform/UiText.h"

namespace tl {

void ScoreHUD::Start() {
    if (!inGame) inGame = CoreGame::inGame;
}

void ScoreHUD::LateUpdate() {
    if (!inGame) return;
    // Labels change only at a goal, so the text is rebuilt only then.
    if (ownScore && inGame->score_local != shownOwn_) {
        shownOwn_ = inGame->score_local;
        ownScore->SetText(std::to_string(shownOwn_));
    }
    if (opponentScore && inGame->score_visiting != shownOpponent_) {
        shownOpponent_ = inGame->score_visiting;
        opponentScore->SetText(std::to_string(shownOpponent_));
    }
}

}  // namespace tl
