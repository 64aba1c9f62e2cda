// RoundUpMenuListener: the match summary screen, shown at every break and at the end of a
// match. At a break its continue starts the next period; at the end it opens the mode's
// next screen (the coin screen after a win).
#pragma once

#include "platform/Component.h"

namespace tl {

class CoreGame;
class GameObject;
class UiImage;
class UiText;

class RoundUpMenuListener : public Component {
public:
    UiText* currentRoundLabel = nullptr;
    UiText* statusLabel = nullptr;
    UiImage* team1flag = nullptr;
    UiImage* team2flag = nullptr;
    UiText* team1Name = nullptr;  // three-letter abbreviations
    UiText* team2Name = nullptr;
    UiText* goalLabel = nullptr;
    UiText* ownStats = nullptr;    // one line per statistic, the user's team
    UiText* otherStats = nullptr;  // ... and the opponents

    bool isHalfTime = false;  // decided when the screen opens

    static void Build(GameObject& root);

    void continueButtonClicked();

    void Start() override;

private:
    CoreGame* core_ = nullptr;
};

}  // namespace tl
