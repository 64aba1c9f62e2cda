// CoinScreenLayout: the look the two coin screens share: the result above both flags and
// the score, the coins just earned, and one collect button.
#pragma once

#include <functional>

namespace tl {

class GameObject;
class UiImage;
class UiText;

struct CoinScreenLayout {
    UiText* winLabel = nullptr;
    UiImage* team1flag = nullptr;
    UiImage* team2flag = nullptr;
    UiText* team1Name = nullptr;
    UiText* team2Name = nullptr;
    UiText* goalLabel = nullptr;
    UiText* coinLabel = nullptr;

    // Lays the screen out on a template root; the button ("Collect") runs `onCollect`.
    static CoinScreenLayout Build(GameObject& root, std::function<void()> onCollect);
};

}  // namespace tl
