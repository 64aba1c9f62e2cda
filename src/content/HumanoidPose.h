// HumanoidPose and HumanoidKeyedClip: how the humanoid clips are written. A pose is one
// Euler rotation per joint (degrees, the skeleton's convention, see HumanoidSkeleton.h)
// plus the hips' offset; a clip is a list of key poses at normalised times. Baking turns
// the keys into an AnimationClip: smooth (Hermite) curves through the keys, sampled into
// frames, with events and optional root motion taken from the hips' horizontal travel.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/HumanoidSkeleton.h"
#include "platform/AnimationClip.h"

namespace tl {

struct HumanoidPose {
    std::array<Vec3, kHumanoidBoneCount> joint{};  // Euler degrees per bone
    Vec3 hips{0.0f};                               // hips offset from rest, metres
    // Set by Grounded(): between two grounded keys the curves keep the feet on the ground
    // (hips height recomputed every frame), instead of mixing the keys' hips heights.
    float ground = 0.0f;    // 1 grounded, 0 free; mixes in between
    float lift = 0.0f;      // height of the lowest sole when grounded
    bool leftOnly = false;  // grounded on the left foot alone

    Vec3& operator[](int bone) { return joint[static_cast<size_t>(bone)]; }
    const Vec3& operator[](int bone) const { return joint[static_cast<size_t>(bone)]; }

    // Sets a right-side joint and its left twin to the mirrored rotation.
    HumanoidPose& Sides(int rightBone, const Vec3& rightEuler);
    // The same pose with left and right exchanged (a mirror in the x = 0 plane).
    HumanoidPose Mirrored() const;
    // Sets hips.y so that the lowest point of either foot sole is `lift` above the ground,
    // and marks the pose grounded.
    HumanoidPose& Grounded(float lift = 0.0f);
    // The same, standing on the left foot only (a kick: the kicking foot may be lower).
    HumanoidPose& GroundedOnLeft(float lift = 0.0f);
    // Puts the hips at this offset from rest, not grounded (lying, kneeling, in the air).
    HumanoidPose& Placed(const Vec3& hipsOffset);
    // Lowest point of the feet above the ground, with the pose as it is.
    float FootClearance() const;
    // Object-space position of a bone in this pose (forward kinematics).
    Vec3 BonePosition(int bone) const;
    // Adds every joint angle and the hips offset of `delta`.
    HumanoidPose& Add(const HumanoidPose& delta);
};

// Mix of two poses, a + (b - a) * t, joint by joint.
HumanoidPose Lerp(const HumanoidPose& a, const HumanoidPose& b, float t);

struct HumanoidKeyedClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    // Key poses by normalised time. A looping clip's keys lie in [0, 1) and wrap; a
    // one-shot clip's first and last keys are its start and end (held, curves ease out).
    std::vector<std::pair<float, HumanoidPose>> keys;
    std::vector<std::pair<float, std::string>> events;
    bool rootMotionFromHips = false;  // the hips' x/z travel becomes root motion

    HumanoidKeyedClip& Key(float t, const HumanoidPose& pose) {
        keys.emplace_back(t, pose);
        return *this;
    }
    HumanoidKeyedClip& Event(float t, std::string eventName) {
        events.emplace_back(t, std::move(eventName));
        return *this;
    }
    // The same clip with left and right exchanged (events kept), under another name.
    HumanoidKeyedClip Mirrored(std::string newName) const;
    // The pose the baked curves give at normalised time t (used by the tests of the clips).
    HumanoidPose PoseAt(float t) const;
};

HumanoidKeyedClip MakeClip(std::string name, float length, bool loop);

std::shared_ptr<AnimationClip> Bake(const HumanoidKeyedClip& keyed);

}  // namespace tl
