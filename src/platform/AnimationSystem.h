// AnimationSystem: the runtime service that advances every enabled Animator once a frame,
// after Update, with the frame's scaled time (a time scale of 0 freezes animation), or in
// every physics step for those in AnimatorUpdateMode::AnimatePhysics.
// Animators register themselves when enabled and run in the creation order of their
// objects, so hooks and events happen in the same order in every run.
//
// Skinning: with computeSkinning on (windowed runs), each Animator also refreshes its skin
// matrices and hands them to the SkinnedMeshRenderers under its object. Headless runs
// leave it off: state machines, events, hooks, root motion and bone objects still run,
// but no full pose is evaluated unless something asks for it.
#pragma once

#include <vector>

#include "platform/RuntimeService.h"

namespace tl {

class Animator;

class AnimationSystem : public RuntimeService {
public:
    explicit AnimationSystem(bool computeSkinning = false) : computeSkinning_(computeSkinning) {}
    ~AnimationSystem() override;  // leaves the current runtime and forgets its animators
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // The service of the current runtime, or nullptr.
    static AnimationSystem* Find();

    void PhysicsStep(float fixedDt) override;  // animators in AnimatePhysics mode
    void Animate(float scaledDt) override;     // the others

    bool computeSkinning() const { return computeSkinning_; }
    void setComputeSkinning(bool on) { computeSkinning_ = on; }
    int animatorCount() const;

private:
    friend class Animator;
    void Register(Animator* animator);
    void Unregister(Animator* animator);
    void Run(float dt, bool physics);

    std::vector<Animator*> animators_;  // by object creation order; null while updating
    bool updating_ = false;
    bool computeSkinning_;
};

}  // namespace tl
