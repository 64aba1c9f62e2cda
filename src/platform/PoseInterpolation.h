// PoseInterpolation: smooth motion between physics steps. The game moves the ball, the
// footballers and the match camera in fixed 0.02 s steps; a display refreshing at 60 Hz
// would show them jump by one step on some frames and by none on others. This service
// keeps the pose of every moving object after each of the last two steps, and for the
// drawing only it puts each object at the blend of the two (by Time::stepFraction), then
// puts the stepped pose back, bit for bit, before anything else runs.
//
// Drawn poses lag the simulation by less than one step. Objects moved outside the steps
// (in Update) are drawn where they are; a jump larger than a step could move (a kick-off
// reset, a camera cut) is drawn at once, not swept.
//
// Tracked: objects with a Rigidbody (ball, footballers) or a Camera. Add it after the
// physics world (its pose write-back comes first) and before the renderer.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/RuntimeService.h"
#include "platform/Transform.h"

namespace tl {

class PoseInterpolation : public RuntimeService {
public:
    static constexpr float kMaxStepDistance = 3.0f;  // m: further in one step is a jump

    bool enabled = true;  // off: objects drawn at their stepped poses

    void PhysicsStep(float fixedDt) override;
    void Draw() override;      // blended poses in
    void EndFrame() override;  // stepped poses back
    void SceneLoaded() override;
    void ComponentDestroyed(Component& c) override;

    size_t tracked() const { return entries_.size(); }

private:
    struct Entry {
        uint64_t id = 0;
        GameObject* object = nullptr;
        Vec3 prevPosition{0.0f};
        Quat prevRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 position{0.0f};  // after the last step
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool blended = false;  // its drawn pose is in place now
    };
    std::vector<Entry> entries_;
    std::vector<Entry> scratch_;
    std::unordered_map<uint64_t, size_t> index_;  // id -> entries_
    bool swapped_ = false;
};

}  // namespace tl
