// AnimationClip: one motion of a skeleton, baked into evenly spaced frames of joint
// rotations (plus the root bone's offset), with named events at normalised times.
// Content code authors clips in whatever form it likes and bakes them into this; the
// Animator only samples frames, which keeps evaluation cheap and free of allocation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Transform.h"

namespace tl {

struct AnimationEvent {
    float normalizedTime = 0.0f;  // 0 at the start of a play-through, 1 at its end
    std::string name;             // delivered to Component::OnAnimationEvent
};

class AnimationClip {
public:
    // `frameCount` >= 2 frames span normalised time 0..1 inclusive (a looping clip's last
    // frame repeats its first). Every rotation starts as identity, every offset as zero.
    AnimationClip(std::string name, float length, bool loop, int boneCount, int frameCount);

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds of one play-through
    bool loop() const { return loop_; }
    int boneCount() const { return boneCount_; }
    int frameCount() const { return frameCount_; }

    // ---- authoring ------------------------------------------------------------------------
    Quat& rotation(int frame, int bone) {
        return rotations_[static_cast<size_t>(frame) * boneCount_ + bone];
    }
    // Offset of the root bone from its rest position, object axes.
    Vec3& rootOffset(int frame) { return rootOffsets_[static_cast<size_t>(frame)]; }
    // Horizontal travel of the body (object axes, y ignored) that root motion moves the
    // object by. It is part of rootOffset: with root motion off the pose keeps it.
    void SetRootMotion(std::vector<Vec3> perFrame);
    void AddEvent(float normalizedTime, std::string name);  // kept sorted by time

    // ---- playback -------------------------------------------------------------------------
    const std::vector<AnimationEvent>& events() const { return events_; }
    bool hasRootMotion() const { return !rootMotion_.empty(); }

    // Phase is the position inside one play-through, 0..1 (callers wrap or clamp).
    // Adds weight x this clip's rotation to acc[b] for every bone in `mask`, flipping
    // signs so that quaternions of one bone stay in one hemisphere.
    void AccumulateRotations(float phase, float weight, uint64_t mask, Quat* acc) const;
    Vec3 SampleRootOffset(float phase) const;
    Vec3 SampleRootMotion(float phase) const;  // zero when the clip has none
    Quat SampleRotation(float phase, int bone) const;

private:
    void FrameAt(float phase, int& i0, float& frac) const;

    std::string name_;
    float length_;
    bool loop_;
    int boneCount_;
    int frameCount_;
    std::vector<Quat> rotations_;  // [frame][bone]
    std::vector<Vec3> rootOffsets_;
    std::vector<Vec3> rootMotion_;
    std::vector<AnimationEvent> events_;
};

}  // namespace tl
