// ReplayTrigger: a volume round a goal mouth. The ball coming in starts the recording of a
// clip (with its lead-up, see ReplayRecorder::kPreRoll); the ball going out ends it.
//
// The volume is tested against the ball's centre every physics step rather than being a
// physics trigger: a new body in the physics world reorders its contact pairs, and today's
// matches would no longer play as they did.
#pragma once

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class GameObject;
class ReplayRecorder;

class ReplayTrigger : public Component {
public:
    ReplayRecorder* recorder = nullptr;
    GameObject* ball = nullptr;  // the object tagged "Ball"
    Vec3 size{1.0f};             // of the box, centred on this object, axis-aligned

    bool ballInside() const { return inside_; }

    void FixedUpdate() override;

private:
    void BallEntered();
    void BallLeft();
    bool inside_ = false;
};

}  // namespace tl
