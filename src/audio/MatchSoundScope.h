// MatchSoundScope: marks a scene whose sounds are the match's (the match and the penalty
// scene). The sound manager outlives every scene, so its match loops would sound on into
// the menus; when this scene object goes with its scene, they stop.
#pragma once

#include "platform/Component.h"

namespace tl {

class MatchSoundScope : public Component {
public:
    void OnDestroy() override;
};

}  // namespace tl
