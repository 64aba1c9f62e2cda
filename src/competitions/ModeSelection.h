// ModeSelection: the mode badge of the versus screen. Quick match, World Cup and sudden
// death (the tournament badge) each show their own badge alone; in the other modes the
// badges stay as the screen was built.
#pragma once

#include "platform/Component.h"

namespace tl {

class GameObject;

class ModeSelection : public Component {
public:
    GameObject* quickMode = nullptr;
    GameObject* tournamentMode = nullptr;
    GameObject* worldCupMode = nullptr;

    void Start() override;
};

}  // namespace tl
