// HeaderMenuListener: the coins header across the top of the menu screens: the user's flag
// and team, the wallet with its free-coins button, settings and home. Screens that change
// the balance or the user's team refresh it through the object tagged "Header".
#pragma once

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiImage;
class UiRect;
class UiText;

class HeaderMenuListener : public Component {
public:
    static constexpr const char* kPath = "SubMenus/Header";
    static constexpr const char* kTag = "Header";
    // The screens its buttons open by resource path.
    static constexpr const char* kEarnCoinsMenu = "Menus/EarnCoinsMenu";
    static constexpr const char* kPlayerCustomizationMenu = "Menus/PlayerCustomizationMenu";
    static constexpr const char* kPlayerProfileMenu = "Menus/PlayerProfileMenu";

    UiImage* flag = nullptr;       // the user's national flag
    UiText* coinsLabel = nullptr;  // the balance
    UiText* playerName = nullptr;  // the user's team name
    GameObject* homeButton = nullptr;

    // Refreshes the header tagged "Header", when there is one.
    static void RefreshHeader();

    // Balance, team name and flag from the settings.
    void updateCoins();
    void freeCoinsButtonClicked();
    void ShowRewardVideo();
    void EarnCoinsMenu();
    void settingsButtonClicked();
    // Back to the main menu scene from anywhere but the main menu itself.
    void homeButtonClicked();
    void enableHomeButton();
    void disableHomeButton();
    void EditPlayerButtonClicked();
    void moreGamesButtonClicked();
    void updateProfileButtonClicked();

    // The header's objects under a template root. Instantiated under a screen it lies
    // along that screen's top edge; on its own it brings its own canvas.
    static void Build(GameObject& root);

    void Start() override;

private:
    void PlaceRightEnd(bool withHome);

    UiRect* settingsRect_ = nullptr;
    UiRect* walletRect_ = nullptr;
};

}  // namespace tl
