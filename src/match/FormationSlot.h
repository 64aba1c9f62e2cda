// FormationSlot: one child of a formation template: its position is a footballer's place
// and `type` the role that place gives him.
#pragma once

#include "footballers/PlayerState.h"
#include "platform/Component.h"

namespace tl {

class FormationSlot : public Component {
public:
    TypePlayer type = TypePlayer::MIDDLER;
};

}  // namespace tl
