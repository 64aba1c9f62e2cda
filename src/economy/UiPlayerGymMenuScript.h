// UiPlayerGymMenuScript: the gym screen (`gymMenu`, menu state PLAYER_GYM_MENU). It sells the
// three upgrades of the user's footballers, stamina, strength and kick, each 30 to 90 in
// steps of 10 at the price of itemsPriceMenu::playerGymUpgradeLevel for the value it stands
// at, and it is where the user picks the national team to play for (the 28 flags of the
// top-international list). A fresh install opens here instead of the welcome screen.
//
// Changing team drops a running World Cup, so once a match has been played the change is
// asked first; after one confirmed change the screen asks no more.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "menus/HomeScreens.h"
#include "platform/Component.h"

namespace tl {

class GameObject;
class UiButton;
class UiImage;
class UiText;

class UiPlayerGymMenuScript : public Component {
public:
    // One trait on the screen.
    enum class Trait { STAMINA, STRENGTH, KICK };

    UiImage* Speed = nullptr;   // stamina's fill bar
    UiImage* Attack = nullptr;  // strength's fill bar
    UiImage* Power = nullptr;   // kick's fill bar
    UiText* player_current_staminaValue = nullptr;
    UiText* player_current_strengthValue = nullptr;
    UiText* player_current_kickValue = nullptr;
    UiText* buyStaminaLabel = nullptr;
    UiText* buyStrengthLabel = nullptr;
    UiText* buyKickLabel = nullptr;
    GameObject* addSpeed = nullptr;  // the plus buttons; destroyed once the trait is at 90
    GameObject* addAttack = nullptr;
    GameObject* addPower = nullptr;
    int difference = 0;                       // coins missing for the last refused upgrade
    std::vector<UiButton*> countryFlag;       // one per team of the top-international list
    GameObject* Current = nullptr;            // the highlight on the chosen flag
    std::string tempTeam;                     // the team pressed, not yet confirmed
    int check = 0;                            // team changes confirmed on this screen
    GameObject* nextMenuAnimation = nullptr;  // the way on; pulses once a team is chosen
    bool nextMenuAnimationEnabled = false;

    static void Build(GameObject& root);

    // The price of the next step from `value` (the table entry at value / 10).
    static int StepPrice(float value);
    // The bar's fill for `value`: value / 100 + 0.1.
    static float BarFill(float value);

    void updateCoins();
    // Values, labels, bars, prices and plus buttons from the store.
    void Starter();
    void increaseStaminaButton();
    void increaseStrengthButton();
    void increaseKickButton();
    void insufficientAmountPopUp();
    // `country` is the pressed flag's object, named after its team.
    void SelectCountry(GameObject* country);
    void AlertDialogConfirmedButtonClicked();
    void AlertDialogConfirmButtonClicked();
    void BackButtonClicked();
    void ClearPref();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Upgrade(Trait trait);
    void ChooseTeam(const std::string& team);
    void MoveHighlight(GameObject* flag);

    HomeScreens::Question teamQuestion_;
    uint64_t insufficientHandler_ = 0;
    float pulse_ = 0.0f;
};

}  // namespace tl
