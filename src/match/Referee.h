// Referee: the referee's whistle. No behaviour of its own; the running is
// RefereeManagement's.
#pragma once

#include <memory>

#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace tl {

class Referee : public Component {
public:
    std::shared_ptr<AudioClip> whistle;
};

}  // namespace tl
