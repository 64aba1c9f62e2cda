// CollectCoinsLstener: the coin screen after a won quick match, career level or shootout.
// It pays the win into the wallet when it opens (the only place that pays it) and its
// collect goes on to the end screen.
#pragma once

#include "menus/CoinScreenLayout.h"
#include "platform/Component.h"

namespace tl {

class GameObject;

class CollectCoinsLstener : public Component {
public:
    CoinScreenLayout view;

    static void Build(GameObject& root);

    void CollectButtonClicked();

    void Start() override;
};

}  // namespace tl
