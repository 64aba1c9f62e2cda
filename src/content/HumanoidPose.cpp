// HumanoidPose: mirroring, forward kinematics for grounding, and baking of key poses.
#include "content/HumanoidPose.h"

#include <algorithm>
#include <cmath>

namespace tl {

namespace {

// Turns key poses, given as Euler angles per bone plus a hips offset, into sampled animation
// clips. Forward places the bones in model space, and LowestSole uses that to find how far the
// feet are from the ground, which the grounding methods correct by moving the hips. PoseAt
// interpolates the keys of a clip channel by channel and then grounds the result again, because
// blended angles alone would let the feet sink or float. Bake calls PoseAt at even steps and
// stores rotations, hips offsets, root motion and events.
struct ModelPose {
    std::array<Quat, kHumanoidBoneCount> rot;
    std::array<Vec3, kHumanoidBoneCount> pos;
};

ModelPose Forward(const HumanoidPose& p) {
    const Skeleton& s = *HumanoidSkeleton::Get();
    ModelPose m;
    // One pass is enough only because a parent has a lower number than its children; otherwise a
    // child would read a transform not yet filled in.
    for (int b = 0; b < kHumanoidBoneCount; ++b) {
        const Quat local = Transform::EulerToQuat(p[b]);
        const Skeleton::Bone& bone = s.bone(b);
        const size_t i = static_cast<size_t>(b);
        if (bone.parent < 0) {
            m.rot[i] = local;
            m.pos[i] = bone.restPosition + p.hips;
        } else {
            const size_t pi = static_cast<size_t>(bone.parent);
            m.rot[i] = m.rot[pi] * local;
            m.pos[i] = m.pos[pi] + m.rot[pi] * bone.restPosition;
        }
    }
    return m;
}

float LowestSole(const ModelPose& m, bool leftOnly = false) {
    float lowest = 1e9f;
    // Side 0 is the left, so leftOnly simply stops after the first round.
    for (int side = 0; side < (leftOnly ? 1 : 2); ++side) {
        const size_t foot = static_cast<size_t>(side == 0 ? kLeftFoot : kRightFoot);
        const size_t toe = static_cast<size_t>(side == 0 ? kLeftToeBase : kRightToeBase);
        // Two points under the foot and two under the toes, turned with their bones, so a raised
        // heel or bent toes are measured at whichever part is lowest.
        const Vec3 points[] = {
            m.pos[foot] + m.rot[foot] * Vec3(0.0f, -HumanoidSkeleton::kAnkleHeight, -0.05f),
            m.pos[foot] + m.rot[foot] * Vec3(0.0f, -HumanoidSkeleton::kAnkleHeight, 0.05f),
            m.pos[toe] + m.rot[toe] * Vec3(0.0f, -0.025f, 0.0f),
            m.pos[toe] + m.rot[toe] * Vec3(0.0f, -0.02f, 0.07f),
        };
        for (const Vec3& v : points) lowest = std::min(lowest, v.y);
    }
    return lowest;
}

// Tangent of a key: zero at a turning point (no overshoot past an extreme pose), else
// the slope between its neighbours.
float Slope(float prev, float cur, float next, float tPrev, float tNext) {
    const float d0 = cur - prev;
    const float d1 = next - cur;
    // Equal neighbours count as a turning point too. For values 0, 10, 30 at times 0, 0.25, 0.5
    // the slope is 30 / 0.5 = 60; for 0, 10, 5 it is 0.
    if (d0 * d1 <= 0.0f) return 0.0f;
    return (next - prev) / std::max(tNext - tPrev, 1e-4f);
}

float Hermite(float p0, float m0, float p1, float m1, float h, float s) {
    // Gives p0 at s = 0 and p1 at s = 1. The tangents are per unit of clip time, so they are
    // multiplied by the segment's length h.
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * h * m0 + (-2 * s3 + 3 * s2) * p1 +
           (s3 - s2) * h * m1;
}

// Flattens a pose to numbers so every channel is interpolated the same way.
constexpr int kChannels = kHumanoidBoneCount * 3 + 5;

// The order must match FromArray and the count kChannels. leftOnly is a flag that cannot be
// blended, so it is left out and PoseAt sets it separately.
void ToArray(const HumanoidPose& p, float* out) {
    for (int b = 0; b < kHumanoidBoneCount; ++b) {
        out[b * 3 + 0] = p[b].x;
        out[b * 3 + 1] = p[b].y;
        out[b * 3 + 2] = p[b].z;
    }
    out[kHumanoidBoneCount * 3 + 0] = p.hips.x;
    out[kHumanoidBoneCount * 3 + 1] = p.hips.y;
    out[kHumanoidBoneCount * 3 + 2] = p.hips.z;
    out[kHumanoidBoneCount * 3 + 3] = p.ground;
    out[kHumanoidBoneCount * 3 + 4] = p.lift;
}

HumanoidPose FromArray(const float* in) {
    HumanoidPose p;
    for (int b = 0; b < kHumanoidBoneCount; ++b) {
        p[b] = Vec3(in[b * 3 + 0], in[b * 3 + 1], in[b * 3 + 2]);
    }
    p.hips = Vec3(in[kHumanoidBoneCount * 3 + 0], in[kHumanoidBoneCount * 3 + 1],
                  in[kHumanoidBoneCount * 3 + 2]);
    p.ground = in[kHumanoidBoneCount * 3 + 3];
    p.lift = in[kHumanoidBoneCount * 3 + 4];
    return p;
}

}  // namespace

HumanoidPose HumanoidPose::Mirrored() const {
    HumanoidPose m;
    for (int b = 0; b < kHumanoidBoneCount; ++b) {
        const Vec3& e = joint[static_cast<size_t>(b)];
        // Reflection across the plane x = 0 keeps the turn about x and reverses those about y and
        // z, while the bone swaps with its partner on the other side.
        m[HumanoidSkeleton::Mirror(b)] = Vec3(e.x, -e.y, -e.z);
    }
    m.hips = Vec3(-hips.x, hips.y, hips.z);
    m.ground = ground;
    m.lift = lift;
    m.leftOnly = false;  // a mirrored one-foot stance stands on the right: keep both
    return m;
}

HumanoidPose& HumanoidPose::Sides(int rightBone, const Vec3& rightEuler) {
    (*this)[rightBone] = rightEuler;
    (*this)[HumanoidSkeleton::Mirror(rightBone)] = Vec3(rightEuler.x, -rightEuler.y, -rightEuler.z);
    return *this;
}

HumanoidPose& HumanoidPose::Grounded(float lift) {
    // Moving the hips moves the whole body, so one correction is exact: with the lowest sole at
    // 0.03 and no lift, the hips drop by 0.03. Call this after the joints are set, since later
    // changes move the feet again.
    hips.y -= LowestSole(Forward(*this)) - lift;
    ground = 1.0f;
    this->lift = lift;
    leftOnly = false;
    return *this;
}

HumanoidPose& HumanoidPose::GroundedOnLeft(float lift) {
    // The right foot is ignored and may end up at any height, even below the ground.
    hips.y -= LowestSole(Forward(*this), true) - lift;
    ground = 1.0f;
    this->lift = lift;
    leftOnly = true;
    return *this;
}

HumanoidPose& HumanoidPose::Placed(const Vec3& hipsOffset) {
    hips = hipsOffset;
    // Tells PoseAt to leave the height alone, as for a pose in the air.
    ground = 0.0f;
    return *this;
}

float HumanoidPose::FootClearance() const {
    return LowestSole(Forward(*this));
}

Vec3 HumanoidPose::BonePosition(int bone) const {
    return Forward(*this).pos[static_cast<size_t>(bone)];
}

HumanoidPose& HumanoidPose::Add(const HumanoidPose& delta) {
    // Angles are summed axis by axis, not combined as rotations, and the height is not corrected,
    // so a grounded pose may need grounding again.
    for (int b = 0; b < kHumanoidBoneCount; ++b) joint[static_cast<size_t>(b)] += delta[b];
    hips += delta.hips;
    return *this;
}

HumanoidPose Lerp(const HumanoidPose& a, const HumanoidPose& b, float t) {
    HumanoidPose out;
    // Plain interpolation of angles: from 170 to -170 it passes through 0, not through 180. t is
    // not clamped.
    for (int i = 0; i < kHumanoidBoneCount; ++i) out[i] = a[i] + (b[i] - a[i]) * t;
    out.hips = a.hips + (b.hips - a.hips) * t;
    out.ground = a.ground + (b.ground - a.ground) * t;
    out.lift = a.lift + (b.lift - a.lift) * t;
    return out;
}

HumanoidKeyedClip HumanoidKeyedClip::Mirrored(std::string newName) const {
    HumanoidKeyedClip m = *this;
    m.name = std::move(newName);
    for (auto& k : m.keys) k.second = k.second.Mirrored();
    return m;
}

HumanoidPose HumanoidKeyedClip::PoseAt(float t) const {
    if (keys.empty()) return HumanoidPose{};
    if (keys.size() == 1) return keys.front().second;
    // Sorts a copy, so keys may be listed in any order; the stable sort keeps keys with equal
    // times in their listed order.
    std::vector<std::pair<float, HumanoidPose>> k = keys;
    std::stable_sort(k.begin(), k.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const int n = static_cast<int>(k.size());
    // Key i's time and values, wrapping around a loop (one period = 1).
    auto timeOf = [&](int i) {
        if (!loop) return k[static_cast<size_t>(std::clamp(i, 0, n - 1))].first;
        // Rounds down for negative numbers too, where C++ division would round towards zero. With
        // 4 keys, i = -1 gives wraps = -1 and so key 3, one period earlier: 0.75 becomes -0.25.
        const int wraps = (i >= 0 ? i / n : (i - n + 1) / n);
        return k[static_cast<size_t>(i - wraps * n)].first + static_cast<float>(wraps);
    };
    auto keyOf = [&](int i) -> const HumanoidPose& {
        if (!loop) return k[static_cast<size_t>(std::clamp(i, 0, n - 1))].second;
        const int wraps = (i >= 0 ? i / n : (i - n + 1) / n);
        return k[static_cast<size_t>(i - wraps * n)].second;
    };

    int seg;
    if (loop) {
        t -= std::floor(t);
        // A time before the first key belongs to the segment that runs from the last key across
        // the seam, so it is moved one period on.
        if (t < k.front().first) t += 1.0f;
        seg = 0;
        while (seg < n - 1 && !(t < timeOf(seg + 1))) ++seg;
    } else {
        t = std::clamp(t, k.front().first, k.back().first);
        seg = 0;
        while (seg < n - 2 && !(t < k[static_cast<size_t>(seg + 1)].first)) ++seg;
    }
    const float t0 = timeOf(seg);
    const float t1 = timeOf(seg + 1);
    // Keeps two keys at the same time from causing a division by zero.
    const float h = std::max(t1 - t0, 1e-4f);
    const float s = std::clamp((t - t0) / h, 0.0f, 1.0f);

    float pm[kChannels], p0[kChannels], p1[kChannels], pp[kChannels], out[kChannels];
    ToArray(keyOf(seg - 1), pm);
    ToArray(keyOf(seg), p0);
    ToArray(keyOf(seg + 1), p1);
    ToArray(keyOf(seg + 2), pp);
    const float tm = timeOf(seg - 1);
    const float tp = timeOf(seg + 2);
    // A clip that does not loop has a flat tangent at its first and last key, so it starts and
    // ends at rest. A loop takes its neighbours across the seam instead; repeating the first pose
    // at time 1 would flatten the tangents there and make the motion pause.
    const bool firstKey = !loop && seg == 0;
    const bool lastKey = !loop && seg + 1 == n - 1;
    for (int c = 0; c < kChannels; ++c) {
        const float m0 = firstKey ? 0.0f : Slope(pm[c], p0[c], p1[c], tm, t1);
        const float m1 = lastKey ? 0.0f : Slope(p0[c], p1[c], pp[c], t0, tp);
        out[c] = Hermite(p0[c], m0, p1[c], m1, h, s);
    }
    HumanoidPose p = FromArray(out);
    // The flag switches halfway between the keys.
    p.leftOnly = (s < 0.5f ? keyOf(seg) : keyOf(seg + 1)).leftOnly;
    if (p.ground > 1e-3f) {
        // Keep the feet planted through the in-betweens of grounded keys.
        HumanoidPose g = p;
        if (p.leftOnly) {
            g.GroundedOnLeft(p.lift);
        } else {
            g.Grounded(p.lift);
        }
        const float w = std::clamp(p.ground, 0.0f, 1.0f);
        // Between a grounded key and one in the air the correction fades with ground: at 0.5 half
        // of it is applied.
        p.hips.y += (g.hips.y - p.hips.y) * w;
    }
    return p;
}

HumanoidKeyedClip MakeClip(std::string name, float length, bool loop) {
    HumanoidKeyedClip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    return c;
}

std::shared_ptr<AnimationClip> Bake(const HumanoidKeyedClip& keyed) {
    // 40 samples a second plus the closing one, so 1 second gives 41 frames. Short clips get at
    // least 17: 0.25 seconds would give only 11.
    const int frames = std::max(17, static_cast<int>(std::ceil(keyed.length * 40.0f)) + 1);
    auto clip = std::make_shared<AnimationClip>(keyed.name, keyed.length, keyed.loop,
                                                kHumanoidBoneCount, frames);
    std::vector<Vec3> travel(static_cast<size_t>(frames));
    Vec3 start(0.0f);
    for (int f = 0; f < frames; ++f) {
        float t = static_cast<float>(f) / static_cast<float>(frames - 1);
        if (keyed.loop && f == frames - 1) t = 0.0f;  // a loop ends where it starts
        const HumanoidPose p = keyed.PoseAt(t);
        for (int b = 0; b < kHumanoidBoneCount; ++b) {
            clip->rotation(f, b) = Transform::EulerToQuat(p[b]);
        }
        clip->rootOffset(f) = p.hips;
        if (f == 0) start = p.hips;
        // Travel over the ground measured from the first frame. Height is left out and stays in
        // the root offset alone.
        travel[static_cast<size_t>(f)] = Vec3(p.hips.x - start.x, 0.0f, p.hips.z - start.z);
    }
    if (keyed.rootMotionFromHips) clip->SetRootMotion(std::move(travel));
    for (const auto& e : keyed.events) clip->AddEvent(e.first, e.second);
    return clip;
}

}  // namespace tl
