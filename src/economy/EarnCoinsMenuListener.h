// EarnCoinsMenuListener: the earn-coins screen ("Menus/EarnCoinsMenu", opened from the coins
// header): a reward video for coins, and the way back to the main menu.
#pragma once

#include "platform/Component.h"

namespace tl {

class GameObject;

class EarnCoinsMenuListener : public Component {
public:
    static constexpr const char* kPath = "Menus/EarnCoinsMenu";
    static constexpr int kVideoCoins = 20;  // what a watched video pays (the standard reward)

    // The screen's objects under a template root named "EarnCoinsMenu".
    static void Build(GameObject& root);

    // Asks for a reward video; the screen stays open.
    void ShowRewardVideo();
    // The main menu opens, then this screen closes.
    void backButtonClicked();
};

}  // namespace tl
