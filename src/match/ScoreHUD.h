// ScoreHUD: the two score labels of the score bar.
#pragma once

#include "platform/Component.h"

namespace tl {

class CoreGame;
class UiText;

class ScoreHUD : public Component {
public:
    CoreGame* inGame = nullptr;
    UiText* ownScore = nullptr;
    UiText* opponentScore = nullptr;

    void Start() override;
    void LateUpdate() override;

private:
    int shownOwn_ = -1;
    int shownOpponent_ = -1;
};

}  // namespace tl
