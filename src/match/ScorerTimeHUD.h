// ScorerTimeHUD: the match clock. It runs only while the ball is in play, many times
// faster than real time (the match-length setting picks how much), shows minutes and
// seconds, fills the progress bar and publishes the whole minute to CoreGame::gameTime.
#pragma once

#include "platform/Component.h"

namespace tl {

class CoreGame;
class UiImage;
class UiText;

class ScorerTimeHUD : public Component {
public:
    static inline ScorerTimeHUD* share = nullptr;

    float timeMatch = 0.0f;  // clock seconds
    int minutes = 0;         // displayed minute and second
    int seconds = 0;
    float TRANSFORM_TIME = 5.0f;    // clock seconds per real second at time factor 1
    int timeFactor = 1;             // 13 - 2 x match-length setting, set at start
    UiImage* timeSlider = nullptr;  // progress bar, minutes / 90
    UiText* thisText = nullptr;     // "mm:ss"
    CoreGame* inGame = nullptr;

    // Test shortcuts: 9-2 or 9-12 with the clock near the end.
    void win();
    void loose();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show();
    char label_[16] = {};
    int shownMinutes_ = -1;
    int shownSeconds_ = -1;
};

}  // namespace tl
