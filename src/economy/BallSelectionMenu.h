// BallSelectionMenu: the ball screen (`ballSelectionMenu`): a preview of the chosen ball and
// the designs to choose from. Every ball is free. In the match set-up it leads on to the
// stadium screen or straight into the match.
#pragma once

#include <vector>

#include "platform/Component.h"

namespace tl {

class CoinCollectFx;
class GameObject;
class UiImage;
class UiRect;
class UiText;

class BallSelectionMenu : public Component {
public:
    std::vector<UiRect*> highlight;    // one marker per ball (its cell), index = ball number
    UiRect* selected = nullptr;        // the frame around the chosen ball
    UiImage* ball = nullptr;           // the preview
    UiText* ballName = nullptr;        // under the preview
    GameObject* PlayButton = nullptr;  // straight into the match (match set-up only)
    CoinCollectFx* ccf = nullptr;

    // The screen's objects under a template root named "ballSelectionMenu".
    static void Build(GameObject& root);

    // Chooses ball `Number` (0..5) and stores it.
    void setBall(int Number);
    void playVfx();
    // Back: the kit screen.
    void backuttonClicked();
    // Next: the stadium screen.
    void NextbuttonClicked();
    // Play: starts the match.
    void playButtonClicked();

    void Start() override;
    void LateUpdate() override;

private:
    UiRect* panel_ = nullptr;
    void Show(int Number);
};

}  // namespace tl
