// wcLossMenuListener: the World Cup's loss dialog (`wcLossMenu`): the user is out. OK starts
// afresh (the World Cup is reset), close keeps the World Cup saved as it stands; both go
// back to the main menu.
#pragma once

#include <string>

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiText;

class wcLossMenuListener : public Component {
public:
    static constexpr const char* kText =
        "badluck, you couldn't make it to the next round. reset world cup ?";

    static inline std::string descriptionText;  // shown when the dialog is created

    UiText* label = nullptr;

    static void Build(GameObject& root);

    void okButtonClicked();
    void closeButtonClicked();

    void Awake() override;
    void Start() override;
};

}  // namespace tl
