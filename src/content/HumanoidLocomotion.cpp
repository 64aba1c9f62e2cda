// HumanoidLocomotion: standing poses, the gait generator and the cyclic clips.
#include "content/HumanoidLocomotion.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace tl {

namespace {

// Builds the two base poses that other clips start from, the looping gaits and the idles. A gait
// is a set of curves and amplitudes; MakeGait samples it at even steps of the cycle, poses both
// legs from the same curves half a cycle apart and adds the counter-swing of arms and spine. The
// named gaits are mostly variations of Walk and Run, so a change to either of those reaches the
// gaits copied from it. The idles are keyed by hand from the standing pose. Angles are in degrees,
// and a negative thigh or arm pitch swings the limb forward.
constexpr float kTau = glm::two_pi<float>();

// Piecewise-linear value of a curve over one cycle; points sorted, wraps around 1.
float Curve(const std::vector<HumanoidGait::Point>& c, float phase) {
    // An empty curve counts as zero, and a single point gives a constant.
    if (c.empty()) return 0.0f;
    // Brings any phase into 0 to 1, which lets callers pass the left leg's phase + 0.5 without
    // wrapping it themselves.
    phase -= std::floor(phase);
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        if (phase <= c[i + 1].phase) {
            const float span = c[i + 1].phase - c[i].phase;
            // Two points at the same phase would divide by zero, so the earlier value is used. The
            // clamp below holds the first value for a phase that lies before the first point.
            const float t = span > 1e-6f ? (phase - c[i].phase) / span : 0.0f;
            return c[i].value + (c[i + 1].value - c[i].value) * std::fmax(0.0f, t);
        }
    }
    // Between the last point and the first one of the next cycle.
    const HumanoidGait::Point& a = c.back();
    // The first point is repeated one cycle later to close the loop. Walk's thigh ends with -27 at
    // 0.88 and starts with -24, so phase 0.94 lies halfway to 1.0 and gives -25.5.
    const HumanoidGait::Point b{c.front().phase + 1.0f, c.front().value};
    const float t = (phase - a.phase) / std::fmax(b.phase - a.phase, 1e-6f);
    return a.value + (b.value - a.value) * t;
}

}  // namespace

// Thigh, knee and ankle pitch add up to zero (-2 + 3 - 1), which leaves the soles level; the
// sideways angles 3 and -3 cancel as well. Idles, goal kicks and throws start from this pose, so a
// change here shows in all of them.
HumanoidPose StandingPose() {
    HumanoidPose p;
    p.Sides(kRightArm, Vec3(2.0f, 0.0f, 7.0f));
    p.Sides(kRightForeArm, Vec3(-14.0f, 0.0f, 0.0f));
    p.Sides(kRightHand, Vec3(-5.0f, 0.0f, 0.0f));
    p.Sides(kRightUpLeg, Vec3(-2.0f, 4.0f, 3.0f));
    p.Sides(kRightLeg, Vec3(3.0f, 0.0f, 0.0f));
    p.Sides(kRightFoot, Vec3(-1.0f, 0.0f, -3.0f));
    p[kSpine] = Vec3(1.0f, 0.0f, 0.0f);
    p[kHead] = Vec3(-2.0f, 0.0f, 0.0f);
    return p.Grounded();
}

// The pitches down the leg, 8 - 28 + 45 - 15, leave the foot 10 degrees toes-down, with the weight
// forward. Neck and head bend back by 22 against the 24 of hips and spine, so the keeper still
// looks ahead. The dives and central saves start from this pose.
HumanoidPose KeeperReadyPose() {
    HumanoidPose p;
    p.Sides(kRightUpLeg, Vec3(-28.0f, 8.0f, 12.0f));
    p.Sides(kRightLeg, Vec3(45.0f, 0.0f, 0.0f));
    p.Sides(kRightFoot, Vec3(-15.0f, 0.0f, -12.0f));
    p[kHips] = Vec3(8.0f, 0.0f, 0.0f);
    p[kSpine] = Vec3(10.0f, 0.0f, 0.0f);
    p[kSpine1] = Vec3(6.0f, 0.0f, 0.0f);
    p[kNeck] = Vec3(-12.0f, 0.0f, 0.0f);
    p[kHead] = Vec3(-10.0f, 0.0f, 0.0f);
    p.Sides(kRightArm, Vec3(-35.0f, 0.0f, 28.0f));
    p.Sides(kRightForeArm, Vec3(-55.0f, -10.0f, 0.0f));
    p.Sides(kRightHand, Vec3(-25.0f, 0.0f, 10.0f));
    return p.Grounded();
}

// Samples one cycle at evenly spaced keys. No key is placed at 1.0: the clip loops, so the last
// key runs on into the first. Curve points that fall between keys are not hit exactly. Run's knee
// peaks at 112 at 0.64, but the nearest of its 12 keys, at 0.667, reads about 106.
HumanoidKeyedClip MakeGait(const HumanoidGait& g) {
    HumanoidKeyedClip keyed;
    keyed.name = g.name;
    keyed.length = g.length;
    keyed.loop = true;
    for (int k = 0; k < g.keys; ++k) {
        const float keyPhase = static_cast<float>(k) / static_cast<float>(g.keys);
        // Walking backwards is the forward cycle run in reverse.
        const float phase = g.backwards ? 1.0f - keyPhase : keyPhase;
        HumanoidPose p;
        // The pelvis turns once per cycle and is turned furthest at phase 0 and 0.5, when one leg
        // leads. Roll and sway run a quarter cycle apart from that, being zero at those moments.
        p[kHips] =
            Vec3(g.hipsPitch, -g.twist * std::cos(kTau * phase), g.roll * std::sin(kTau * phase));
        p.hips.x = g.sway * std::sin(kTau * phase);
        for (int side = 0; side < 2; ++side) {
            // The right leg leads at phase 0, the left half a cycle later.
            const float own = side == 0 ? phase : phase + 0.5f;
            const float thigh = Curve(g.thigh, own);
            const float knee = Curve(g.knee, own);
            const float foot = Curve(g.footPitch, own);
            // The foot curve gives the pitch against the ground, so the angles of the joints above
            // are taken off. Run at phase 0 has hips 4, thigh -32, knee 20 and foot -6, so the
            // ankle gets -6 - (-8) = 2. Gaits can thus change thigh or knee without tilting the
            // soles.
            const float ankle = foot - (g.hipsPitch + thigh + knee);
            // While the heel rises for the push-off, the toes bend back by the same angle and stay
            // flat on the ground. Shortly after toe-off, 0.04 of a cycle, they straighten again.
            const float toe =
                (foot > 0.0f && own - std::floor(own) < g.toeOff + 0.04f) ? -foot : 0.0f;
            const float mirror = side == 0 ? 1.0f : -1.0f;
            const int up = side == 0 ? kRightUpLeg : kLeftUpLeg;
            p[up] = Vec3(thigh, 3.0f * mirror, 3.0f * mirror);
            // The knee, ankle and toe are reached by counting on from the upper leg, so the bone
            // numbering must keep each leg in that order. The arm below relies on the same.
            p[up + 1] = Vec3(knee, 0.0f, 0.0f);
            p[up + 2] = Vec3(ankle, 0.0f, -2.0f * mirror);
            p[up + 3] = Vec3(toe, 0.0f, 0.0f);
            // Each arm swings with the opposite leg: back when its own leg is forward.
            const float swing = std::cos(kTau * own);
            const int arm = side == 0 ? kRightArm : kLeftArm;
            // With Run's values the arm goes from -12 + 42 = 30 degrees behind the body to -12 -
            // 42 = -54 in front of it.
            p[arm] = Vec3(g.armOffset + g.armSwing * swing, -4.0f * mirror, g.armOut * mirror);
            // Positive only while the arm is in front, so the elbow keeps its base angle on the
            // way back. Run bends it from -80 to -95 at the foremost point.
            const float forward = std::fmax(0.0f, -swing);
            p[arm + 1] = Vec3(g.elbow + g.elbowSwing * forward, 0.0f, 0.0f);
            p[arm + 2] = Vec3(-8.0f, 0.0f, 4.0f * mirror);
        }
        // Shoulders turn against the pelvis, the spine leans into the run, the head stays
        // level.
        p[kSpine] = Vec3(g.lean * 0.4f, g.twist * 0.6f * std::cos(kTau * phase),
                         -g.roll * 0.6f * std::sin(kTau * phase));
        // The three spine joints share the lean as 0.4, 0.3 and 0.3. Their turns add up to 1.7
        // times the twist, against 1 for the pelvis the other way, which leaves the shoulders
        // turned 0.7 against the hips.
        p[kSpine1] = Vec3(g.lean * 0.3f, g.twist * 0.5f * std::cos(kTau * phase), 0.0f);
        p[kSpine2] = Vec3(g.lean * 0.3f, g.twist * 0.6f * std::cos(kTau * phase),
                          -g.roll * 0.3f * std::sin(kTau * phase));
        p[kNeck] = Vec3(-g.lean * 0.4f, -g.twist * 0.5f * std::cos(kTau * phase), 0.0f);
        // Neck and head take back 0.8 of the lean and the whole hip pitch. In Run that leaves 0.2
        // * 9 = 1.8 degrees of forward tilt, plus headPitch if one is set.
        p[kHead] = Vec3(-g.lean * 0.4f - g.hipsPitch + g.headPitch,
                        -g.twist * 0.4f * std::cos(kTau * phase), 0.0f);
        // Runs after the generated pose is complete, so it can replace arms and head and leave the
        // rest walking. An empty std::function would throw when called, hence the test.
        if (g.upper) g.upper(p, phase);
        // Feet on the ground, except in the flight between two steps.
        float lift = 0.0f;
        if (g.flight > 0.0f) {
            const float half = phase * 2.0f - std::floor(phase * 2.0f);  // one step
            const float airborne = g.toeOff * 2.0f - 1.0f;  // step phase the push-off ends
            if (half > airborne) {
                lift =
                    g.flight * std::sin(glm::pi<float>() * (half - airborne) / (1.0f - airborne));
            }
        }
        p.Grounded(lift);
        // Stored under the key's own phase, not the reversed one, so key times rise even for a
        // backwards gait.
        keyed.Key(keyPhase, p);
    }
    return keyed;
}

namespace {

HumanoidGait Walk() {
    HumanoidGait g;
    g.name = "Walk";
    g.length = 1.05f;
    g.thigh = {{0.0f, -24}, {0.12f, -18}, {0.5f, 12}, {0.62f, 6}, {0.75f, -14}, {0.88f, -27}};
    g.knee = {{0.0f, 4},   {0.12f, 16}, {0.4f, 4},   {0.55f, 14},
              {0.64f, 40}, {0.72f, 58}, {0.86f, 22}, {0.96f, 4}};
    // The foot lands heel first at -14, lies flat from 0.08 to 0.45 and tips to 30 for the
    // push-off at 0.6. The knee folds most, to 58, at 0.72 while the leg swings through.
    g.footPitch = {{0.0f, -14}, {0.08f, 0}, {0.45f, 0}, {0.6f, 30}, {0.7f, 18}, {0.86f, -4}};
    g.toeOff = 0.62f;
    g.armSwing = 20.0f;
    g.elbow = -16.0f;
    g.lean = 3.0f;
    return g;
}

HumanoidGait Run() {
    HumanoidGait g;
    g.name = "Run";
    g.length = 0.68f;
    g.keys = 12;
    g.thigh = {{0.0f, -32},  {0.14f, -10}, {0.36f, 22}, {0.46f, 16},
               {0.62f, -22}, {0.8f, -55},  {0.9f, -46}};
    g.knee = {{0.0f, 20},   {0.12f, 40}, {0.34f, 16}, {0.5f, 75},
              {0.64f, 112}, {0.82f, 70}, {0.95f, 22}};
    g.footPitch = {{0.0f, -6},  {0.1f, 0},   {0.25f, 4}, {0.38f, 45},
                   {0.52f, 42}, {0.66f, 30}, {0.86f, 0}};
    g.toeOff = 0.38f;
    g.flight = 0.07f;
    g.armOffset = -12.0f;
    g.armSwing = 42.0f;
    g.armOut = 10.0f;
    g.elbow = -80.0f;
    g.elbowSwing = -15.0f;
    g.lean = 9.0f;
    g.hipsPitch = 4.0f;
    g.twist = 8.0f;
    g.roll = 3.0f;
    g.sway = 0.015f;
    return g;
}

HumanoidGait Sprint() {
    // Keeps Run's foot curve, toe-off, key count, roll and sway, and enlarges the leg swing, arm
    // swing and lean. The foot curve still fits because ankles are worked out from the new thigh
    // and knee angles.
    HumanoidGait g = Run();
    g.name = "Sprint";
    g.length = 0.6f;
    g.thigh = {{0.0f, -38},  {0.14f, -12}, {0.36f, 26}, {0.46f, 20},
               {0.62f, -28}, {0.8f, -70},  {0.9f, -58}};
    g.knee = {{0.0f, 22},   {0.12f, 42}, {0.34f, 14}, {0.5f, 85},
              {0.64f, 125}, {0.82f, 85}, {0.95f, 25}};
    g.flight = 0.1f;
    g.armOffset = -15.0f;
    g.armSwing = 55.0f;
    g.elbow = -85.0f;
    g.lean = 16.0f;
    g.hipsPitch = 6.0f;
    g.twist = 10.0f;
    return g;
}

HumanoidGait WalkOn() {
    // Walking on or off the pitch: unhurried, shorter steps, arms loose, eyes down a bit.
    HumanoidGait g = Walk();
    g.name = "WalkOn";
    g.length = 1.2f;
    // Scales the swing around the vertical, which shortens the step at both ends: -24 becomes -18
    // and 12 becomes 9.
    for (auto& p : g.thigh) p.value *= 0.75f;
    g.armSwing = 12.0f;
    g.elbow = -10.0f;
    g.lean = 1.0f;
    g.headPitch = 8.0f;
    g.roll = 4.0f;
    return g;
}

HumanoidGait Backpedal() {
    HumanoidGait g = Walk();
    g.name = "Backpedal";
    g.length = 0.8f;
    g.backwards = true;
    // Lifts the low end of the curve and hardly moves the top: 4 becomes 15.2 while 58 becomes
    // 58.4. The knees stay bent under load, but the feet are not raised higher.
    for (auto& p : g.knee) p.value = p.value * 0.8f + 12.0f;
    g.armSwing = 12.0f;
    g.elbow = -45.0f;
    g.armOffset = -10.0f;
    g.lean = -2.0f;
    return g;
}

HumanoidGait KeeperWalk() {
    HumanoidGait g = Walk();
    g.name = "KeeperWalk";
    g.length = 1.0f;
    // Adds the same bend everywhere, 4 to 14 and 58 to 68, so the keeper walks lower with the same
    // knee action.
    for (auto& p : g.knee) p.value += 10.0f;
    g.armOut = 22.0f;
    g.armOffset = -20.0f;
    g.armSwing = 12.0f;
    g.elbow = -40.0f;
    g.lean = 8.0f;
    return g;
}

HumanoidGait KeeperRun() {
    // The legs, lean and timing are Run's own; only the arms change, held wider and further
    // forward with a smaller swing.
    HumanoidGait g = Run();
    g.name = "KeeperRun";
    g.armOut = 24.0f;
    g.armOffset = -25.0f;
    g.armSwing = 30.0f;
    g.elbow = -60.0f;
    return g;
}

// Walk-out walks: the legs walk, the arms greet the crowd.
HumanoidGait EntranceWalk(const char* name, std::function<void(HumanoidPose&, float)> upper) {
    HumanoidGait g = Walk();
    g.name = name;
    g.length = 1.15f;
    for (auto& p : g.thigh) p.value *= 0.8f;
    g.upper = std::move(upper);
    return g;
}

void Wave(HumanoidPose& p, float phase) {
    // Two whole waves fit in a cycle, so the motion meets itself where the clip loops. The forearm
    // swings between -50 and 0 degrees. The left arm is not touched and goes on swinging with the
    // walk.
    const float s = std::sin(glm::two_pi<float>() * phase * 2.0f);
    p[kRightArm] = Vec3(-20.0f, -10.0f, 120.0f);
    p[kRightForeArm] = Vec3(-30.0f, 0.0f, -25.0f + 25.0f * s);
    p[kRightHand] = Vec3(0.0f, 0.0f, 10.0f * s);
    p[kHead] = Vec3(-4.0f, 15.0f, 0.0f);
}

void Clap(HumanoidPose& p, float phase) {
    // Two claps a cycle, hands meeting in front of the chest.
    const float open = 0.5f + 0.5f * std::cos(glm::two_pi<float>() * phase * 2.0f);
    for (int side = 0; side < 2; ++side) {
        const float m = side == 0 ? 1.0f : -1.0f;
        const int arm = side == 0 ? kRightArm : kLeftArm;
        p[arm] = Vec3(-55.0f, 0.0f, (12.0f + 14.0f * open) * m);
        p[arm + 1] = Vec3(-70.0f, -35.0f * m, 0.0f);
        p[arm + 2] = Vec3(0.0f, 0.0f, -10.0f * m);
    }
}

void ArmsUp(HumanoidPose& p, float phase) {
    const float s = std::sin(glm::two_pi<float>() * phase);
    for (int side = 0; side < 2; ++side) {
        const float m = side == 0 ? 1.0f : -1.0f;
        const int arm = side == 0 ? kRightArm : kLeftArm;
        // The inner sign cancels the outer one for the sway, so both arms lean the same way
        // instead of opening and closing. At phase 0.25 the right arm is at 33 and the left at
        // -17.
        p[arm] = Vec3(-150.0f, 0.0f, (25.0f + 8.0f * s * m) * m);
        p[arm + 1] = Vec3(-20.0f, 0.0f, 0.0f);
    }
    p[kHead] = Vec3(-12.0f, 0.0f, 0.0f);
}

void FistPump(HumanoidPose& p, float phase) {
    // Goes from 0 to 1 and back twice per cycle. At 0 the fist is drawn in, with the arm at -60
    // and the elbow at -110; at 1 it is thrust up, at -130 and -60.
    const float s = 0.5f + 0.5f * std::sin(glm::two_pi<float>() * phase * 2.0f);
    p[kRightArm] = Vec3(-60.0f - 70.0f * s, 0.0f, 25.0f);
    p[kRightForeArm] = Vec3(-110.0f + 50.0f * s, 0.0f, 0.0f);
    p[kRightHand] = Vec3(-10.0f, 0.0f, 0.0f);
}

}  // namespace

// Only the entrance walks pass an upper-body function. A clip is later found by the name set in
// its gait, so a gait copied from another must set its own.
std::vector<HumanoidKeyedClip> LocomotionClips() {
    return {MakeGait(Walk()),
            MakeGait(Run()),
            MakeGait(Sprint()),
            MakeGait(WalkOn()),
            MakeGait(Backpedal()),
            MakeGait(KeeperWalk()),
            MakeGait(KeeperRun()),
            MakeGait(EntranceWalk("EntranceWave", Wave)),
            MakeGait(EntranceWalk("EntranceClap", Clap)),
            MakeGait(EntranceWalk("EntranceArmsUp", ArmsUp)),
            MakeGait(EntranceWalk("EntranceFistPump", FistPump))};
}

std::vector<HumanoidKeyedClip> IdleClips() {
    std::vector<HumanoidKeyedClip> out;
    const HumanoidPose stand = StandingPose();

    {  // Holding the ball over and behind the head for a throw-in.
        HumanoidPose p = stand;
        p.Sides(kRightArm, Vec3(-160.0f, 0.0f, -5.0f));
        p.Sides(kRightForeArm, Vec3(-55.0f, 0.0f, 0.0f));
        p.Sides(kRightHand, Vec3(-15.0f, 0.0f, 0.0f));
        p[kSpine] = Vec3(-4.0f, 0.0f, 0.0f);
        p[kSpine1] = Vec3(-3.0f, 0.0f, 0.0f);
        p[kHead] = Vec3(4.0f, 0.0f, 0.0f);
        p.Grounded();
        // Only the upper body breathes here, so the grounded hips of the first pose still fit.
        HumanoidPose q = p;
        q[kSpine1].x -= 2.0f;
        q[kRightForeArm].x -= 4.0f;
        q[kLeftForeArm].x -= 4.0f;
        HumanoidKeyedClip c = MakeClip("IdleThrowHold", 2.0f, true);
        out.push_back(c.Key(0.0f, p).Key(0.5f, q));
    }
    {  // Relaxed: breathing and a slow shift of weight from foot to foot.
        // Weight on the right: the hips shift that way and the left knee bends to 9 while the
        // right stays almost straight. The spine leans back by the 2 degrees the pelvis tilts,
        // keeping the shoulders level.
        HumanoidPose a = stand;
        a.hips.x = 0.02f;
        a[kHips].z = 2.0f;
        a[kSpine].z = -2.0f;
        a[kRightLeg].x = 1.0f;
        a[kLeftLeg].x = 9.0f;
        a[kLeftUpLeg].x = -5.0f;
        a.Grounded();
        HumanoidPose b = a.Mirrored();
        b.Grounded();
        HumanoidPose breathe = stand;
        breathe[kSpine2].x = -2.0f;
        breathe[kRightArm].z += 2.0f;
        breathe[kLeftArm].z -= 2.0f;
        breathe.Grounded();
        HumanoidKeyedClip c = MakeClip("IdleRelaxed", 3.4f, true);
        // The upright pose is keyed between the two sides both times, so each shift of weight
        // passes through the middle.
        out.push_back(c.Key(0.0f, a).Key(0.25f, breathe).Key(0.5f, b).Key(0.75f, breathe));
    }
    {  // Ready on the toes: knees springing, hands loose in front.
        HumanoidPose low = stand;
        low.Sides(kRightUpLeg, Vec3(-18.0f, 6.0f, 6.0f));
        low.Sides(kRightLeg, Vec3(30.0f, 0.0f, 0.0f));
        low.Sides(kRightFoot, Vec3(-2.0f, 0.0f, -4.0f));
        low.Sides(kRightArm, Vec3(-22.0f, 0.0f, 14.0f));
        low.Sides(kRightForeArm, Vec3(-55.0f, 0.0f, 0.0f));
        low[kSpine].x = 8.0f;
        low[kHead].x = -8.0f;
        low.Grounded();
        HumanoidPose high = low;
        high.Sides(kRightUpLeg, Vec3(-8.0f, 6.0f, 6.0f));
        high.Sides(kRightLeg, Vec3(12.0f, 0.0f, 0.0f));
        high.Sides(kRightFoot, Vec3(18.0f, 0.0f, -4.0f));
        // Thigh, knee and ankle add up to 22 degrees of heel lift (-8 + 12 + 18), and the toes
        // bend back by the same 22 to stay flat.
        high.Sides(kRightToeBase, Vec3(-22.0f, 0.0f, 0.0f));
        high.Grounded(0.02f);
        HumanoidKeyedClip c = MakeClip("IdleBounce", 0.9f, true);
        out.push_back(c.Key(0.0f, low).Key(0.5f, high));
    }
    {  // Hands on hips, looking about.
        HumanoidPose p = stand;
        p.Sides(kRightArm, Vec3(-6.0f, 0.0f, 48.0f));
        p.Sides(kRightForeArm, Vec3(-25.0f, 0.0f, -105.0f));
        p.Sides(kRightHand, Vec3(0.0f, 0.0f, -20.0f));
        p.Sides(kRightUpLeg, Vec3(-2.0f, 6.0f, 6.0f));
        p.Grounded();
        // Each glance is keyed twice to hold the look, then the loop leads back to the front. The
        // turn is split between neck and head, 35 degrees one way and 30 the other.
        HumanoidPose left = p;
        left[kHead].y = -25.0f;
        left[kNeck].y = -10.0f;
        HumanoidPose right = p;
        right[kHead].y = 22.0f;
        right[kNeck].y = 8.0f;
        right[kSpine].x = 4.0f;
        HumanoidKeyedClip c = MakeClip("IdleHandsOnHips", 4.2f, true);
        out.push_back(
            c.Key(0.0f, p).Key(0.3f, left).Key(0.45f, left).Key(0.7f, right).Key(0.85f, right));
    }
    {  // Looking round the pitch, weight shifting.
        HumanoidPose p = stand;
        HumanoidPose l = stand;
        // The look is spread over chest, neck and head, 12 + 15 + 25 = 52 degrees in all, so no
        // single joint turns too far. The other side is a mirrored copy, so edits here change
        // both.
        l[kSpine1].y = -12.0f;
        l[kNeck].y = -15.0f;
        l[kHead] = Vec3(-4.0f, -25.0f, 0.0f);
        l.hips.x = -0.02f;
        l[kLeftLeg].x = 2.0f;
        l[kRightLeg].x = 10.0f;
        l.Grounded();
        HumanoidPose r = l.Mirrored();
        r.Grounded();
        HumanoidKeyedClip c = MakeClip("IdleLookAround", 4.8f, true);
        out.push_back(
            c.Key(0.0f, p).Key(0.25f, l).Key(0.4f, l).Key(0.55f, p).Key(0.75f, r).Key(0.88f, r));
    }
    {  // Hands clasped behind the back.
        HumanoidPose p = stand;
        p.Sides(kRightArm, Vec3(22.0f, 0.0f, 10.0f));
        p.Sides(kRightForeArm, Vec3(8.0f, 0.0f, -82.0f));
        p.Sides(kRightHand, Vec3(0.0f, 0.0f, -15.0f));
        p[kSpine2].x = -3.0f;
        p.Grounded();
        // The second pose shifts the weight a little to the right and eases the left knee. The
        // legs change, so it is grounded again.
        HumanoidPose q = p;
        q.hips.x = 0.015f;
        q[kHips].z = 2.0f;
        q[kLeftLeg].x = 8.0f;
        q.Grounded();
        HumanoidKeyedClip c = MakeClip("IdleHandsBehind", 3.6f, true);
        out.push_back(c.Key(0.0f, p).Key(0.5f, q));
    }
    return out;
}

}  // namespace tl
