// WorldCupUnlockDailog: the other way into the World Cup: three quick-match wins, or 300
// coins paid here. The purchase is stored with the World Cup's unlock flag, so it holds in
// every later run.
#pragma once

#include "platform/Component.h"

namespace tl {

class UiText;

class WorldCupUnlockDailog : public Component {
public:
    static constexpr const char* kPath = "SubMenus/WorldCupUnlockDailog";
    static constexpr int kPrice = 300;
    static constexpr int kWinsNeeded = 3;

    UiText* Discription = nullptr;
    UiText* CoinsText = nullptr;
    int abc = kWinsNeeded;  // wins still needed once the dialog is up

    static void Build(GameObject& root);

    void CoinSpent();
    void Close();

    void Start() override;
};

}  // namespace tl
