// FreeKickDialogListner: the referee's call after a foul on the user's team. Play is frozen
// while it is open; each of its three buttons (free kick, red card, close) thaws it.
#pragma once

#include "platform/Component.h"

namespace tl {

class CoreGame;
class GameObject;

class FreeKickDialogListner : public Component {
public:
    CoreGame* coreGame = nullptr;  // the match controller, found when created

    // A free kick is only given while the fouled footballer's action is in its first half.
    static constexpr float kLatestFoulTime = 0.5f;

    static void Build(GameObject& root);

    void FreeKickButtonPressed();
    void RedCardButtonClicked();
    void closeButtonClicked();

    void Awake() override;
    void Start() override;

private:
    void Close();
};

}  // namespace tl
