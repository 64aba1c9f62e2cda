// HumanoidCelebrations: key poses of the goal celebrations (looping, so they hold until
// the match logic moves on), the happy cheer that follows, and the sad reaction.
#include "content/HumanoidCelebrations.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "content/HumanoidLocomotion.h"

namespace tl {

namespace {

HumanoidPose Wide() {
    HumanoidPose p = StandingPose();
    p.Sides(kRightUpLeg, Vec3(-4.0f, 8.0f, 8.0f));
    p.Sides(kRightLeg, Vec3(8.0f, 0.0f, 0.0f));
    p.Sides(kRightFoot, Vec3(-4.0f, 0.0f, -8.0f));
    return p.Grounded();
}

// Bends both legs by `bend` degrees at the knee and grounds the result. Thigh and ankle take 55%
// and 45% of the bend the other way, so the soles stay level: for 40, -22 + 40 - 18 = 0. The pose
// comes in by value, so the caller's copy is untouched; its arms, spine and head carry over, but
// earlier leg angles are overwritten.
HumanoidPose Crouched(HumanoidPose p, float bend) {
    p.Sides(kRightUpLeg, Vec3(-bend * 0.55f, 8.0f, 8.0f));
    p.Sides(kRightLeg, Vec3(bend, 0.0f, 0.0f));
    p.Sides(kRightFoot, Vec3(-bend * 0.45f, 0.0f, -8.0f));
    return p.Grounded();
}

// Fist pump: the right fist drives down twice while the player roars, knees bent.
HumanoidKeyedClip FistPump() {
    HumanoidPose up = Crouched(Wide(), 25.0f);
    up[kRightArm] = Vec3(-125.0f, 0.0f, 30.0f);
    up[kRightForeArm] = Vec3(-95.0f, 0.0f, 0.0f);
    up[kLeftArm] = Vec3(10.0f, 0.0f, -25.0f);
    up[kLeftForeArm] = Vec3(-70.0f, 0.0f, 0.0f);
    up[kSpine] = Vec3(-6.0f, -8.0f, 0.0f);
    up[kHead] = Vec3(-18.0f, 0.0f, 0.0f);
    // Starting from `up` keeps the left arm as it was; only the right arm, the trunk, the head and
    // the deeper knee bend differ.
    HumanoidPose down = Crouched(up, 45.0f);
    down[kRightArm] = Vec3(-35.0f, 0.0f, 25.0f);
    down[kRightForeArm] = Vec3(-135.0f, 0.0f, 0.0f);
    down[kSpine] = Vec3(18.0f, -12.0f, 0.0f);
    down[kSpine1].x = 8.0f;
    down[kHead] = Vec3(-15.0f, 0.0f, 0.0f);
    HumanoidKeyedClip c = MakeClip("Celebration0", 2.0f, true);
    // In the 2 second clip the fist is down at 0.44 s and 1.44 s. There is no key at 1.0, because
    // the loop leads from the last key back to the pose at 0.
    return c.Key(0.0f, up).Key(0.22f, down).Key(0.5f, up).Key(0.72f, down);
}

// Jumping with both arms up in a V.
HumanoidKeyedClip ArmsUpJump() {
    HumanoidPose land = Crouched(Wide(), 40.0f);
    land.Sides(kRightArm, Vec3(-160.0f, 0.0f, 28.0f));
    land.Sides(kRightForeArm, Vec3(-25.0f, 0.0f, 0.0f));
    land[kHead].x = -15.0f;
    HumanoidPose air = Wide();
    air.Sides(kRightArm, Vec3(-170.0f, 0.0f, 22.0f));
    air.Sides(kRightForeArm, Vec3(-10.0f, 0.0f, 0.0f));
    air.Sides(kRightFoot, Vec3(25.0f, 0.0f, -4.0f));
    air.Sides(kRightLeg, Vec3(20.0f, 0.0f, 0.0f));
    air[kSpine].x = -8.0f;
    air[kHead].x = -20.0f;
    // Lifts the body 0.28 clear of the ground, and comes last because the height depends on the
    // leg angles set above.
    air.Grounded(0.28f);
    HumanoidKeyedClip c = MakeClip("Celebration1", 1.5f, true);
    // Two jumps per loop, with the peaks at 0.375 s and 1.125 s.
    return c.Key(0.0f, land).Key(0.25f, air).Key(0.5f, land).Key(0.75f, air);
}

// On both knees, leaning back, arms spread to the crowd.
HumanoidKeyedClip Kneel() {
    HumanoidPose a = StandingPose();
    // The hips lean back 10 degrees and the thighs turn 8 forward again, so the thighs stand
    // almost upright, and the 96 degree knees lay the shins nearly flat behind.
    a.Sides(kRightUpLeg, Vec3(8.0f, 4.0f, 8.0f));
    a.Sides(kRightLeg, Vec3(96.0f, 0.0f, 0.0f));
    a.Sides(kRightFoot, Vec3(55.0f, 0.0f, 0.0f));
    a[kHips].x = -10.0f;
    a[kSpine] = Vec3(-14.0f, 0.0f, 0.0f);
    a[kSpine1].x = -8.0f;
    a[kHead].x = -25.0f;
    a.Sides(kRightArm, Vec3(-20.0f, 0.0f, 115.0f));
    a.Sides(kRightForeArm, Vec3(-25.0f, 0.0f, 0.0f));
    // The weight is on the knees, not the feet, so the hips are lowered by a fixed amount here
    // instead of using Grounded. Changing the thigh or knee angles means adjusting this height
    // too.
    a.Placed(Vec3(0.0f, -0.46f, 0.0f));
    // The second pose moves only the arms, spine and head, which keeps the knees planted while the
    // player sways.
    HumanoidPose b = a;
    b.Sides(kRightArm, Vec3(-30.0f, 0.0f, 135.0f));
    b[kSpine].x = -20.0f;
    b[kHead].x = -32.0f;
    HumanoidKeyedClip c = MakeClip("Celebration2", 2.6f, true);
    return c.Key(0.0f, a).Key(0.5f, b);
}

// The aeroplane: arms out, banking one way then the other, stepping on the spot.
HumanoidKeyedClip Aeroplane() {
    HumanoidPose l = Wide();
    l.Sides(kRightArm, Vec3(0.0f, -5.0f, 88.0f));
    l.Sides(kRightForeArm, Vec3(-5.0f, 0.0f, 0.0f));
    l[kSpine] = Vec3(6.0f, 0.0f, 14.0f);
    l[kSpine1].z = 8.0f;
    l[kHead] = Vec3(-5.0f, 0.0f, -12.0f);
    // Only the right leg is raised, for the step. The pose must be grounded again afterwards,
    // since Wide grounded it with both legs alike.
    l[kRightUpLeg].x = -25.0f;
    l[kRightLeg].x = 45.0f;
    l.Grounded();
    // Mirroring flips the bank and the raised leg together, so alternating the two poses gives
    // both the tilt and the steps.
    HumanoidPose r = l.Mirrored();
    r.Grounded();
    HumanoidKeyedClip c = MakeClip("Celebration3", 2.2f, true);
    return c.Key(0.0f, l).Key(0.5f, r);
}

// Pointing to the sky with both hands, eyes up.
HumanoidKeyedClip PointUp() {
    HumanoidPose a = Wide();
    a.Sides(kRightArm, Vec3(-162.0f, 0.0f, 12.0f));
    a.Sides(kRightForeArm, Vec3(-8.0f, 0.0f, 0.0f));
    a.Sides(kRightHand, Vec3(0.0f, 0.0f, 0.0f));
    a[kSpine].x = -8.0f;
    a[kNeck].x = -15.0f;
    a[kHead].x = -25.0f;
    HumanoidPose b = a;
    b.Sides(kRightArm, Vec3(-140.0f, 0.0f, 20.0f));
    b.Sides(kRightForeArm, Vec3(-35.0f, 0.0f, 0.0f));
    b[kSpine].x = -3.0f;
    HumanoidKeyedClip c = MakeClip("Celebration4", 2.4f, true);
    // Repeating `a` at 0 and 0.35 holds the pointing pose for 0.84 s. The hold really begins at
    // 0.8 of the previous round, so across the loop it lasts about 1.3 s, broken by one short dip
    // of the arms.
    return c.Key(0.0f, a).Key(0.35f, a).Key(0.55f, b).Key(0.8f, a);
}

// Clapping above the head, turning to the stands.
HumanoidKeyedClip ClapOverhead() {
    HumanoidKeyedClip c = MakeClip("Celebration5", 2.4f, true);
    for (int k = 0; k < 8; ++k) {
        // Eight evenly spaced keys, the last at 0.875. Time 1.0 would repeat the pose of k = 0, so
        // the loop closes without a jump.
        const float t = static_cast<float>(k) / 8.0f;
        HumanoidPose p = Wide();
        // Hands meet on the odd keys, which makes four claps per loop, one every 0.6 s.
        const bool together = k % 2 == 1;
        p.Sides(kRightArm, Vec3(-152.0f, 0.0f, together ? 6.0f : 26.0f));
        p.Sides(kRightForeArm, Vec3(-25.0f, 0.0f, together ? -22.0f : 0.0f));
        // One full sine wave turns the player to one side and then the other. The shares 0.5, 0.3
        // and 0.2 below add up to 1, so the chest gets the whole turn: at k = 2 it is 14 + 8.4 +
        // 5.6 = 28 degrees.
        const float turn = 28.0f * std::sin(glm::two_pi<float>() * t);
        p[kHips].y = turn * 0.5f;
        p[kSpine].y = turn * 0.3f;
        p[kSpine2].y = turn * 0.2f;
        p[kHead].x = -12.0f;
        c.Key(t, p.Grounded());
    }
    return c;
}

// A little dance: hips sway, knees pump, the arms roll one after the other.
HumanoidKeyedClip Dance() {
    HumanoidKeyedClip c = MakeClip("Celebration6", 1.6f, true);
    for (int k = 0; k < 8; ++k) {
        const float t = static_cast<float>(k) / 8.0f;
        const float s = std::sin(glm::two_pi<float>() * t);
        // Twice the frequency of the sway, so the knees dip once for each side. The bend runs from
        // 20 to 32 at k = 1, back to 20 at k = 2 and down to 8 at k = 3.
        const float s2 = std::sin(glm::two_pi<float>() * t * 2.0f);
        HumanoidPose p = Crouched(Wide(), 20.0f + 12.0f * s2);
        p.hips.x = 0.05f * s;
        p[kHips].z = 8.0f * s;
        // The spine leans against the hip tilt, 10 degrees to 8, so the trunk stays nearly upright
        // while the hips swing.
        p[kSpine].z = -10.0f * s;
        // The arms move in opposite phase around -70: at k = 2 the right is at -120 and the left
        // at -20, and at k = 6 they have swapped.
        p[kRightArm] = Vec3(-70.0f - 50.0f * s, 0.0f, 35.0f);
        p[kLeftArm] = Vec3(-70.0f + 50.0f * s, 0.0f, -35.0f);
        p.Sides(kRightForeArm, Vec3(-70.0f, 0.0f, 0.0f));
        p[kHead] = Vec3(-5.0f, 0.0f, 8.0f * s);
        // Crouched already grounded the pose, but the hip tilt added since then shifts the feet,
        // so it is grounded again.
        c.Key(t, p.Grounded());
    }
    return c;
}

// Happy: a short cheer, both fists up, bouncing.
HumanoidKeyedClip Happy() {
    HumanoidPose a = Crouched(Wide(), 30.0f);
    a.Sides(kRightArm, Vec3(-150.0f, 0.0f, 30.0f));
    a.Sides(kRightForeArm, Vec3(-60.0f, 0.0f, 0.0f));
    a[kHead].x = -12.0f;
    HumanoidPose b = Wide();
    b.Sides(kRightArm, Vec3(-165.0f, 0.0f, 25.0f));
    b.Sides(kRightForeArm, Vec3(-30.0f, 0.0f, 0.0f));
    b[kHead].x = -18.0f;
    // A lift of only 0.06 makes this a light bounce, one per 1.2 s loop, unlike the full jump of
    // Celebration1.
    b.Grounded(0.06f);
    HumanoidKeyedClip c = MakeClip("Happy", 1.2f, true);
    return c.Key(0.0f, a).Key(0.5f, b);
}

// Sad: hands go to the head in disbelief, then drop; the player ends slumped, eyes down.
HumanoidKeyedClip Sad() {
    const HumanoidPose stand = StandingPose();
    HumanoidPose head = stand;
    head.Sides(kRightArm, Vec3(-135.0f, 0.0f, 52.0f));
    head.Sides(kRightForeArm, Vec3(-125.0f, 0.0f, 0.0f));
    head.Sides(kRightHand, Vec3(-20.0f, 0.0f, 0.0f));
    head[kHead].x = -20.0f;
    head[kSpine].x = -6.0f;
    // Keeps the arms from `head`, so the hands stay up while the head, neck and trunk sink
    // forward.
    HumanoidPose bowed = head;
    bowed[kHead].x = 25.0f;
    bowed[kNeck].x = 15.0f;
    bowed[kSpine].x = 12.0f;
    HumanoidPose slump = stand;
    slump.Sides(kRightShoulder, Vec3(0.0f, 0.0f, -8.0f));
    slump.Sides(kRightArm, Vec3(-5.0f, 0.0f, 4.0f));
    slump[kSpine].x = 14.0f;
    slump[kSpine1].x = 6.0f;
    slump[kNeck].x = 18.0f;
    slump[kHead].x = 20.0f;
    slump.Sides(kRightLeg, Vec3(6.0f, 0.0f, 0.0f));
    slump.Grounded();
    HumanoidKeyedClip c = MakeClip("Sad", 3.2f, false);
    // Grounded changes the pose in place, so both `head` keys share one grounded pose, held from
    // 0.48 s to 1.28 s. `bowed` was copied before that and needs its own grounding.
    c.Key(0.0f, stand).Key(0.15f, head.Grounded()).Key(0.4f, head).Key(0.6f, bowed.Grounded());
    // This clip does not loop; the repeated key settles the player in the slump from about 2.6 s
    // to the end at 3.2 s.
    return c.Key(0.82f, slump).Key(1.0f, slump);
}

}  // namespace

// Builds all nine clips afresh on each call. Each clip carries its own name, and Sad is the only
// one that does not loop.
std::vector<HumanoidKeyedClip> CelebrationClips() {
    return {FistPump(),     ArmsUpJump(), Kneel(), Aeroplane(), PointUp(),
            ClapOverhead(), Dance(),      Happy(), Sad()};
}

}  // namespace tl
