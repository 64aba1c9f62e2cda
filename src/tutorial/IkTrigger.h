// IkTrigger: one hand's volume in front of a training goalkeeper: while a collider tagged
// "Ball" is inside it, that hand of `gk` reaches for the target.
#pragma once

#include "platform/Component.h"

namespace tl {

class IKTutorial;

class IkTrigger : public Component {
public:
    IKTutorial* gk = nullptr;
    bool isLeft = false;
    bool isRight = false;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    void Mark(Collider* other, bool inside);
};

}  // namespace tl
