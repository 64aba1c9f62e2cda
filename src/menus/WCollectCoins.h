// WCollectCoins: the coin screen after a won World Cup match. It pays the win when it
// opens and its collect goes on to the World Cup end-of-match screen.
#pragma once

#include "menus/CoinScreenLayout.h"
#include "platform/Component.h"

namespace tl {

class GameObject;

class WCollectCoins : public Component {
public:
    CoinScreenLayout view;

    static void Build(GameObject& root);

    void CollectButtonClicked();

    void Start() override;
};

}  // namespace tl
