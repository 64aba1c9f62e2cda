// AnimationClip: frame storage, events and sampling.
#include "platform/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace tl {

// Stores a motion as evenly spaced frames and reads it back between two of them. The constructor
// forces at least two frames, one bone and a tiny positive length, so sampling has a pair to blend
// and callers can divide by the length. Each sampler goes through FrameAt, which turns a phase
// into a frame index and a fraction.
AnimationClip::AnimationClip(std::string name, float length, bool loop, int boneCount,
                             int frameCount)
    : name_(std::move(name)),
      length_(length > 1e-4f ? length : 1e-4f),
      loop_(loop),
      boneCount_(std::max(boneCount, 1)),
      frameCount_(std::max(frameCount, 2)),
      rotations_(static_cast<size_t>(frameCount_) * static_cast<size_t>(boneCount_),
                 Quat(1.0f, 0.0f, 0.0f, 0.0f)),
      rootOffsets_(static_cast<size_t>(frameCount_), Vec3(0.0f)) {}

// The list must hold one entry per frame; with another size the clip ends up without root motion.
// Height is zeroed so that the travel stays horizontal.
void AnimationClip::SetRootMotion(std::vector<Vec3> perFrame) {
    if (perFrame.size() != static_cast<size_t>(frameCount_)) {
        rootMotion_.clear();
        return;
    }
    for (Vec3& v : perFrame) v.y = 0.0f;
    rootMotion_ = std::move(perFrame);
}

void AnimationClip::AddEvent(float normalizedTime, std::string name) {
    AnimationEvent e{std::clamp(normalizedTime, 0.0f, 1.0f), std::move(name)};
    // upper_bound puts a new event after those with the same time, so equal times keep the order
    // in which they were added.
    auto at = std::upper_bound(
        events_.begin(), events_.end(), e.normalizedTime,
        [](float t, const AnimationEvent& other) { return t < other.normalizedTime; });
    events_.insert(at, std::move(e));
}

void AnimationClip::FrameAt(float phase, int& i0, float& frac) const {
    const float f = std::clamp(phase, 0.0f, 1.0f) * static_cast<float>(frameCount_ - 1);
    // Stopping at the last but one frame keeps i0 + 1 valid. With 5 frames, phase 0.6 gives frame
    // 2 and fraction 0.4, and phase 1 gives frame 3 and fraction 1.
    i0 = std::min(static_cast<int>(f), frameCount_ - 2);
    frac = f - static_cast<float>(i0);
}

// Adds without normalising, so the caller clears acc to zero first and normalises after the last
// clip.
void AnimationClip::AccumulateRotations(float phase, float weight, uint64_t mask, Quat* acc) const {
    int i0;
    float frac;
    FrameAt(phase, i0, frac);
    const Quat* a = &rotations_[static_cast<size_t>(i0) * boneCount_];
    const Quat* b = a + boneCount_;
    const float wa = weight * (1.0f - frac);
    const float wb = weight * frac;
    for (int bone = 0; bone < boneCount_; ++bone) {
        if (!(mask >> bone & 1u)) continue;
        Quat& out = acc[bone];
        // Keep every contribution on the side of what is already there (or of frame a).
        const Quat& ref =
            (out.w * out.w + out.x * out.x + out.y * out.y + out.z * out.z) > 0.0f ? out : a[bone];
        const float sa = glm::dot(ref, a[bone]) < 0.0f ? -wa : wa;
        const float sb = glm::dot(ref, b[bone]) < 0.0f ? -wb : wb;
        out.x += sa * a[bone].x + sb * b[bone].x;
        out.y += sa * a[bone].y + sb * b[bone].y;
        out.z += sa * a[bone].z + sb * b[bone].z;
        out.w += sa * a[bone].w + sb * b[bone].w;
    }
}

Quat AnimationClip::SampleRotation(float phase, int bone) const {
    int i0;
    float frac;
    FrameAt(phase, i0, frac);
    const Quat& a = rotations_[static_cast<size_t>(i0) * boneCount_ + bone];
    Quat b = rotations_[static_cast<size_t>(i0 + 1) * boneCount_ + bone];
    // q and -q are the same rotation; flipping one makes the blend take the shorter way.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - frac) + b * frac);
}

Vec3 AnimationClip::SampleRootOffset(float phase) const {
    int i0;
    float frac;
    FrameAt(phase, i0, frac);
    return glm::mix(rootOffsets_[static_cast<size_t>(i0)],
                    rootOffsets_[static_cast<size_t>(i0 + 1)], frac);
}

Vec3 AnimationClip::SampleRootMotion(float phase) const {
    if (rootMotion_.empty()) return Vec3(0.0f);
    int i0;
    float frac;
    FrameAt(phase, i0, frac);
    return glm::mix(rootMotion_[static_cast<size_t>(i0)], rootMotion_[static_cast<size_t>(i0 + 1)],
                    frac);
}

}  // namespace tl
