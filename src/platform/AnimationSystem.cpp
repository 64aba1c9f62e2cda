// AnimationSystem: registration and the per-frame advance of animators.
#include "platform/AnimationSystem.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace tl {

AnimationSystem::~AnimationSystem() {
    for (Animator* a : animators_) {
        if (a) a->system_ = nullptr;
    }
    if (Runtime* rt = Runtime::CurrentOrNull()) rt->RemoveService(this);
}

AnimationSystem* AnimationSystem::Find() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->GetService<AnimationSystem>() : nullptr;
}

int AnimationSystem::animatorCount() const {
    return static_cast<int>(std::count_if(animators_.begin(), animators_.end(),
                                          [](const Animator* a) { return a != nullptr; }));
}

void AnimationSystem::Register(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) != animators_.end()) return;
    if (updating_) {
        // Joins at the end; it first moves in the next frame's update.
        animators_.push_back(animator);
        return;
    }
    const uint64_t id = animator->gameObject()->id();
    auto at = std::upper_bound(
        animators_.begin(), animators_.end(), id,
        [](uint64_t v, const Animator* a) { return a && v < a->gameObject()->id(); });
    animators_.insert(at, animator);
}

void AnimationSystem::Unregister(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end()) return;
    if (updating_) {
        *it = nullptr;
    } else {
        animators_.erase(it);
    }
}

void AnimationSystem::PhysicsStep(float fixedDt) {
    Run(fixedDt, true);
}

void AnimationSystem::Animate(float scaledDt) {
    Run(scaledDt, false);
}

void AnimationSystem::Run(float dt, bool physics) {
    if (updating_) return;  // a hook that steps the runtime: not ours to nest
    updating_ = true;
    const size_t count = animators_.size();  // those registered during the loop wait a frame
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i];
        if (!a || a->gameObject()->isDestroyPending()) continue;
        if ((a->updateMode == AnimatorUpdateMode::AnimatePhysics) == physics) a->Advance(dt);
    }
    updating_ = false;
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    // Late joiners were appended; put them back into creation order (only then: the sort
    // takes a temporary buffer from the heap).
    const auto byCreation = [](const Animator* a, const Animator* b) {
        return a->gameObject()->id() < b->gameObject()->id();
    };
    if (!std::is_sorted(animators_.begin(), animators_.end(), byCreation)) {
        std::stable_sort(animators_.begin(), animators_.end(), byCreation);
    }
}

}  // namespace tl
