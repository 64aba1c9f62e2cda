// HairManagerScript: gives a footballer one of its ten hair styles, drawn when it first
// becomes active, so the squads do not look cloned.
#pragma once

#include <vector>

#include "platform/Component.h"

namespace tl {

class HairManagerScript : public Component {
public:
    std::vector<GameObject*> hairs;  // the hair objects, all inactive until one is chosen
    int chosen = -1;                 // index shown, once chosen

    void Start() override;
};

}  // namespace tl
