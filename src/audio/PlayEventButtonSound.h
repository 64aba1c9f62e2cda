// PlayEventButtonSound: plays the event pop-up sound whenever the object it sits on is
// enabled (a dialog or a reward that pops up).
#pragma once

#include "platform/Component.h"

namespace tl {

class PlayEventButtonSound : public Component {
public:
    void OnEnable() override;
};

}  // namespace tl
