// HumanoidKeeperClips: key poses of the goalkeeper. Dives to the left are authored and
// mirrored for the right; they lay the body along the dive by rolling the hips, carry the
// hips sideways and up (that travel is the clips' root motion) and land on the side.
#include "content/HumanoidKeeperClips.h"

#include <cmath>

#include "content/HumanoidLocomotion.h"

namespace tl {

namespace {

// Builds the goalkeeper's clips as lists of key poses at fractions of the clip length, from 0 to
// 1. Each builder starts from the ready or the standing pose, copies a pose to make the next one,
// and overrides the joints that move through Leg and Arm. A pose carried by the feet is put on the
// ground with Grounded, while dives and kneeling poses set the hips by hand with Placed. Key and
// Event change the clip in place, so their calls can be chained or split over statements.
void Leg(HumanoidPose& p, bool right, float thigh, float knee, float foot, float out = 6.0f) {
    const float m = right ? 1.0f : -1.0f;
    const int up = right ? kRightUpLeg : kLeftUpLeg;
    p[up] = Vec3(thigh, 6.0f * m, out * m);
    p[up + 1] = Vec3(knee, 0.0f, 0.0f);
    p[up + 2] = Vec3(foot, 0.0f, -4.0f * m);
}

// Angles are given as for the right arm; y and z change sign for the left, so equal arguments give
// a symmetric pose. The forearm must follow the upper arm in the bone numbering. The forearm is
// overwritten whole, so any inward turn (its y) has to be set after this call.
void Arm(HumanoidPose& p, bool right, float pitch, float out, float elbow, float turn = 0.0f) {
    const float m = right ? 1.0f : -1.0f;
    const int arm = right ? kRightArm : kLeftArm;
    p[arm] = Vec3(pitch, turn * m, out * m);
    p[arm + 1] = Vec3(elbow, 0.0f, 0.0f);
}

HumanoidKeyedClip Ready() {
    const HumanoidPose a = KeeperReadyPose();
    // Pitch is not mirrored, so both sides get the same offsets: knees go from 45 to 51 degrees,
    // thighs from -28 to -31. The changed leg bend moves the feet, hence the second Grounded.
    HumanoidPose b = a;  // weight over the toes, hands a touch higher
    b[kRightLeg].x += 6.0f;
    b[kLeftLeg].x += 6.0f;
    b[kRightUpLeg].x -= 3.0f;
    b[kLeftUpLeg].x -= 3.0f;
    b[kRightArm].x -= 6.0f;
    b[kLeftArm].x -= 6.0f;
    b.Grounded();
    HumanoidKeyedClip c = MakeClip("KeeperIdle", 1.4f, true);
    return c.Key(0.0f, a).Key(0.5f, b);
}

HumanoidKeyedClip CatchHold() {
    HumanoidPose a = StandingPose();
    a[kSpine].x = 8.0f;
    a[kHead].x = 4.0f;
    Arm(a, true, -42.0f, 14.0f, -112.0f);
    Arm(a, false, -42.0f, 14.0f, -112.0f);
    // Turns the forearms inwards towards the ball, with opposite signs for the two sides. It has
    // to come after Arm, which sets this angle to zero.
    a[kRightForeArm].y = -38.0f;
    a[kLeftForeArm].y = 38.0f;
    a.Sides(kRightHand, Vec3(-10.0f, 0.0f, -20.0f));
    a.Grounded();
    // Copied after grounding; only the upper spine differs, so the hip height still fits.
    HumanoidPose b = a;
    b[kSpine2].x = -2.0f;
    HumanoidKeyedClip c = MakeClip("KeeperCatchHold", 2.0f, true);
    return c.Key(0.0f, a).Key(0.5f, b);
}

// A dive to the keeper's left. `high` raises the flight and reaches above the head.
HumanoidKeyedClip DiveLeft(const char* name, bool high) {
    const HumanoidPose ready = KeeperReadyPose();
    const float reach = kKeeperDiveReach;

    HumanoidPose load = ready;  // step towards the ball and sink onto the left leg
    Leg(load, false, -30.0f, 70.0f, -25.0f, 22.0f);
    Leg(load, true, -20.0f, 45.0f, -15.0f, 4.0f);
    load[kSpine] = Vec3(12.0f, 0.0f, 12.0f);
    Arm(load, false, -60.0f, 45.0f, -40.0f);
    Arm(load, true, -50.0f, 10.0f, -45.0f);
    load.Grounded();
    load.hips.x = -0.2f;

    HumanoidPose fly = ready;  // stretched out along the dive, lying on the left side
    fly[kHips] = Vec3(high ? 0.0f : 5.0f, 0.0f, high ? 62.0f : 78.0f);
    fly[kSpine] = Vec3(0.0f, 0.0f, 6.0f);
    fly[kSpine1] = Vec3(0.0f, 0.0f, 4.0f);
    fly[kNeck].x = 0.0f;
    fly[kHead] = Vec3(0.0f, 0.0f, -10.0f);
    Arm(fly, false, -168.0f, 10.0f, -8.0f);
    Arm(fly, true, -158.0f, 18.0f, -15.0f);
    Leg(fly, false, -10.0f, 30.0f, 20.0f, 0.0f);
    Leg(fly, true, 0.0f, 10.0f, 35.0f, 6.0f);
    fly.Placed(high ? Vec3(-1.0f, 0.22f, 0.05f) : Vec3(-0.95f, -0.38f, 0.05f));

    HumanoidPose stretch = fly;  // full stretch at the ball
    stretch[kHips].z = high ? 76.0f : 86.0f;
    stretch.Placed(high ? Vec3(-reach, 0.1f, 0.1f) : Vec3(-reach * 0.95f, -0.62f, 0.1f));

    HumanoidPose ground = stretch;  // landed on the side, arms gathering the ball in
    ground[kHips].z = 88.0f;
    Arm(ground, false, -120.0f, 15.0f, -70.0f);
    Arm(ground, true, -105.0f, 20.0f, -80.0f);
    Leg(ground, false, -25.0f, 45.0f, 20.0f, 0.0f);
    Leg(ground, true, -15.0f, 35.0f, 25.0f, 6.0f);
    ground.Placed(Vec3(-reach, -0.74f, 0.1f));

    HumanoidPose kneel = ready;  // up onto the knees
    kneel[kHips] = Vec3(10.0f, 0.0f, 20.0f);
    kneel[kSpine] = Vec3(25.0f, 0.0f, -8.0f);
    Leg(kneel, false, -20.0f, 100.0f, 45.0f, 10.0f);
    Leg(kneel, true, -5.0f, 95.0f, 45.0f, 10.0f);
    Arm(kneel, true, -60.0f, 15.0f, -80.0f);
    Arm(kneel, false, -60.0f, 15.0f, -80.0f);
    kneel.Placed(Vec3(-reach, -0.48f, 0.1f));

    HumanoidPose up = ready;
    up.hips.x = -reach;
    up.hips.z = 0.1f;

    // The flight is quick and the keeper then stays down across the ball's path until the
    // clip is three quarters through, when he gets up (the match keeper's capsule stands
    // up then too): a shot that arrives a little after he landed still meets him.
    const float landed = high ? 0.37f : 0.33f;
    HumanoidKeyedClip c = MakeClip(name, kKeeperDiveSeconds, false);
    c.Key(0.0f, ready).Key(0.075f, load).Key(0.19f, fly).Key(high ? 0.275f : 0.26f, stretch);
    c.Key(landed, ground).Key(0.72f, ground).Key(0.86f, kneel).Key(1.0f, up);
    c.Event(landed, "_eventHitGround");
    c.rootMotionFromHips = true;
    return c;
}

// Central saves. Straight up for the high ball, a smaller jump for the next band, a catch
// at the chest, or down on the knees to smother a low one.
HumanoidKeyedClip SaveJump(const char* name, float lift, float armPitch) {
    const HumanoidPose ready = KeeperReadyPose();
    HumanoidPose crouch = ready;
    Leg(crouch, false, -40.0f, 75.0f, -30.0f);
    Leg(crouch, true, -40.0f, 75.0f, -30.0f);
    crouch[kSpine].x = 18.0f;
    Arm(crouch, true, 20.0f, 20.0f, -30.0f);
    Arm(crouch, false, 20.0f, 20.0f, -30.0f);
    crouch.Grounded();
    HumanoidPose air = ready;
    Leg(air, false, -5.0f, 25.0f, 30.0f);
    Leg(air, true, -15.0f, 40.0f, 30.0f);
    air[kSpine].x = -6.0f;
    air[kSpine1].x = 0.0f;
    air[kNeck].x = -10.0f;
    air[kHead].x = -15.0f;
    Arm(air, true, armPitch, 18.0f, -12.0f);
    Arm(air, false, armPitch, 18.0f, -12.0f);
    air.Grounded(lift);
    // The arms come down 25 degrees and the body has already dropped to 60% of the jump: for
    // KeeperSaveHigh, -172 becomes -147 and 0.45 becomes 0.27.
    HumanoidPose held = air;  // hands close on the ball
    Arm(held, true, armPitch + 25.0f, 12.0f, -55.0f);
    Arm(held, false, armPitch + 25.0f, 12.0f, -55.0f);
    held.Grounded(lift * 0.6f);
    // Landing reuses the crouch with its grounded hips. Only the arms change, to hold the ball in,
    // so no new grounding is needed.
    HumanoidPose land = crouch;
    Arm(land, true, -60.0f, 14.0f, -110.0f);
    Arm(land, false, -60.0f, 14.0f, -110.0f);
    HumanoidKeyedClip c = MakeClip(name, 1.2f, false);
    c.Key(0.0f, ready).Key(0.18f, crouch).Key(0.38f, air).Key(0.5f, held).Key(0.7f, land);
    return c.Key(1.0f, ready);
}

HumanoidKeyedClip SaveChest() {
    const HumanoidPose ready = KeeperReadyPose();
    HumanoidPose reach = ready;
    Arm(reach, true, -80.0f, 14.0f, -40.0f);
    Arm(reach, false, -80.0f, 14.0f, -40.0f);
    reach[kSpine].x = 4.0f;
    reach.Grounded();
    // Keyed at both 0.45 and 0.75 below, so the ball is held to the chest between them before the
    // keeper returns to the ready stance.
    HumanoidPose gather = ready;  // ball into the chest, a half step back
    Arm(gather, true, -45.0f, 14.0f, -115.0f);
    Arm(gather, false, -45.0f, 14.0f, -115.0f);
    gather[kRightForeArm].y = -35.0f;
    gather[kLeftForeArm].y = 35.0f;
    gather[kSpine].x = 18.0f;
    gather[kSpine1].x = 8.0f;
    gather.Grounded();
    gather.hips.z = -0.12f;
    HumanoidKeyedClip c = MakeClip("KeeperSaveChest", 1.1f, false);
    return c.Key(0.0f, ready)
        .Key(0.25f, reach)
        .Key(0.45f, gather)
        .Key(0.75f, gather)
        .Key(1.0f, ready);
}

HumanoidKeyedClip SaveLow() {
    const HumanoidPose ready = KeeperReadyPose();
    HumanoidPose kneel = ready;  // down on the right knee, hands scooping in front
    kneel[kHips].x = 10.0f;
    Leg(kneel, true, 5.0f, 100.0f, 50.0f, 4.0f);
    Leg(kneel, false, -85.0f, 85.0f, 5.0f, 12.0f);
    kneel[kSpine].x = 30.0f;
    kneel[kSpine1].x = 12.0f;
    kneel[kHead].x = -20.0f;
    Arm(kneel, true, -50.0f, 8.0f, -15.0f);
    Arm(kneel, false, -50.0f, 8.0f, -15.0f);
    // The body rests on a knee, so the hips are lowered by hand instead of being fitted to the
    // feet.
    kneel.Placed(Vec3(0.0f, -0.47f, 0.05f));
    // Takes over the legs and hip position of the kneel; only the arms draw the ball in. Being
    // keyed at 0.4 and 0.68, it holds that pose for a while.
    HumanoidPose scoop = kneel;
    Arm(scoop, true, -35.0f, 10.0f, -95.0f);
    Arm(scoop, false, -35.0f, 10.0f, -95.0f);
    scoop[kRightForeArm].y = -30.0f;
    scoop[kLeftForeArm].y = 30.0f;
    HumanoidKeyedClip c = MakeClip("KeeperSaveLow", 1.3f, false);
    c.Key(0.0f, ready).Key(0.22f, kneel).Key(0.4f, scoop).Key(0.68f, scoop).Key(1.0f, ready);
    // Timed with the kneel key, the moment the knee comes down.
    return c.Event(0.22f, "_eventHitGround");
}

// Goal kicks: steps up to the ball and strikes it long, leaning back to lift it.
HumanoidKeyedClip GoalKick(const char* name, const char* event, float length, float contact) {
    const HumanoidPose stand = StandingPose();
    HumanoidKeyedClip c = MakeClip(name, length, false);
    c.Key(0.0f, stand);
    const int steps = 3;
    for (int i = 0; i < steps; ++i) {  // the run-up: alternating strides
        HumanoidPose p = stand;
        // Strides go right, left, right, so the left foot comes next as the standing foot for the
        // kick. Each arm swings against the leg of its own side.
        const bool right = i % 2 == 0;
        Leg(p, right, -26.0f, 20.0f, -8.0f, 3.0f);
        Leg(p, !right, 22.0f, 45.0f, 12.0f, 3.0f);
        Arm(p, right, 25.0f, 10.0f, -50.0f);
        Arm(p, !right, -30.0f, 10.0f, -55.0f);
        p[kSpine].x = 8.0f;
        c.Key(contact * (0.15f + 0.2f * static_cast<float>(i)), p.Grounded());
    }
    HumanoidPose back = stand;
    Leg(back, false, -15.0f, 32.0f, -10.0f, 3.0f);
    Leg(back, true, 45.0f, 110.0f, 35.0f, 3.0f);
    Arm(back, false, -30.0f, 75.0f, -25.0f);
    Arm(back, true, 30.0f, 30.0f, -30.0f);
    back[kSpine] = Vec3(-8.0f, -10.0f, 4.0f);
    // The right leg is swinging in this pose and the next, so the left foot alone is used to set
    // the height.
    c.Key(contact * 0.86f, back.GroundedOnLeft());
    HumanoidPose hit = stand;
    Leg(hit, false, -2.0f, 28.0f, -5.0f, 3.0f);
    Leg(hit, true, -28.0f, 14.0f, 30.0f, 3.0f);
    Arm(hit, false, -10.0f, 60.0f, -30.0f);
    Arm(hit, true, -15.0f, 25.0f, -35.0f);
    hit[kSpine] = Vec3(-10.0f, 6.0f, 0.0f);
    hit[kHead].x = 12.0f;
    c.Key(contact, hit.GroundedOnLeft());
    HumanoidPose follow = stand;
    Leg(follow, false, 8.0f, 20.0f, 12.0f, 3.0f);
    Leg(follow, true, -95.0f, 8.0f, 25.0f, 3.0f);
    Arm(follow, false, 25.0f, 45.0f, -30.0f);
    Arm(follow, true, -40.0f, 25.0f, -40.0f);
    follow[kSpine] = Vec3(-12.0f, 12.0f, 0.0f);
    // A quarter of the way from the strike to the end. The lift of 0.05 takes the keeper slightly
    // off the ground as the kicking leg swings up to -95 degrees.
    c.Key(contact + (1.0f - contact) * 0.25f, follow.Grounded(0.05f));
    HumanoidPose land = stand;
    Leg(land, true, -20.0f, 30.0f, -6.0f, 3.0f);
    Leg(land, false, 18.0f, 28.0f, 8.0f, 3.0f);
    c.Key(contact + (1.0f - contact) * 0.55f, land.Grounded());
    c.Key(1.0f, stand);
    // Same fraction as the strike key, so the event fires when foot meets ball.
    return c.Event(contact, event);
}

// Every pose is copied from the one before, so the stride set in the windup holds until the clip
// blends back to standing. The force shows in the spine, which turns from 25 degrees through -5
// and -15 to -20 while its lean goes from -8 to 24.
HumanoidKeyedClip Throw() {
    const HumanoidPose stand = StandingPose();
    HumanoidPose cock = stand;  // ball back behind the head in the right hand, left arm aims
    Arm(cock, true, 45.0f, 70.0f, -100.0f);
    Arm(cock, false, -80.0f, 15.0f, -15.0f);
    Leg(cock, false, -20.0f, 15.0f, -6.0f, 4.0f);
    Leg(cock, true, 12.0f, 22.0f, 6.0f, 4.0f);
    cock[kSpine] = Vec3(-8.0f, 25.0f, -6.0f);
    cock[kHead].y = -20.0f;
    cock.Grounded();
    HumanoidPose over = cock;  // the arm comes over the top
    Arm(over, true, -150.0f, 20.0f, -50.0f);
    Arm(over, false, -20.0f, 20.0f, -40.0f);
    over[kSpine] = Vec3(8.0f, -5.0f, 0.0f);
    over[kHead].y = 0.0f;
    over.Grounded();
    HumanoidPose release = over;
    Arm(release, true, -110.0f, 15.0f, -10.0f);
    release[kSpine] = Vec3(16.0f, -15.0f, 0.0f);
    release.Grounded();
    HumanoidPose follow = release;
    Arm(follow, true, -40.0f, 10.0f, -15.0f);
    Arm(follow, false, 20.0f, 20.0f, -30.0f);
    follow[kSpine] = Vec3(24.0f, -20.0f, 0.0f);
    follow.Grounded();
    HumanoidKeyedClip c = MakeClip("KeeperThrow", 1.2f, false);
    c.Key(0.0f, stand).Key(0.35f, cock).Key(0.56f, over).Key(0.66f, release).Key(0.8f, follow);
    return c.Key(1.0f, stand);
}

// An underarm throw: the right arm swings from 55 degrees behind the body to -35 at the release
// and -80 after it. The lunge on the left leg is set once and passed on by copying.
HumanoidKeyedClip Roll() {
    const HumanoidPose stand = StandingPose();
    HumanoidPose back = stand;  // bowling the ball out along the ground
    Leg(back, false, -55.0f, 80.0f, -25.0f, 4.0f);
    Leg(back, true, 25.0f, 60.0f, 20.0f, 4.0f);
    Arm(back, true, 55.0f, 15.0f, -15.0f);
    Arm(back, false, -40.0f, 25.0f, -30.0f);
    back[kSpine].x = 30.0f;
    back.Grounded();
    HumanoidPose release = back;
    Arm(release, true, -35.0f, 10.0f, -10.0f);
    release[kSpine].x = 35.0f;
    release.Grounded();
    HumanoidPose follow = release;
    Arm(follow, true, -80.0f, 10.0f, -15.0f);
    release[kSpine].x = 25.0f;
    follow.Grounded();
    HumanoidKeyedClip c = MakeClip("KeeperRoll", 1.3f, false);
    c.Key(0.0f, stand).Key(0.35f, back).Key(0.62f, release).Key(0.78f, follow);
    return c.Key(1.0f, stand);
}

}  // namespace

// The mirrored dives are made before the left ones are moved into the list, since a moved-from
// clip can no longer be relied on. The name of each clip is the key by which it is looked up
// later, so it must be unique.
std::vector<HumanoidKeyedClip> KeeperClips() {
    HumanoidKeyedClip low = DiveLeft("KeeperDiveLeftLow", false);
    HumanoidKeyedClip high = DiveLeft("KeeperDiveLeftHigh", true);
    HumanoidKeyedClip lowR = low.Mirrored("KeeperDiveRightLow");
    HumanoidKeyedClip highR = high.Mirrored("KeeperDiveRightHigh");
    return {Ready(),
            CatchHold(),
            std::move(low),
            std::move(high),
            std::move(lowR),
            std::move(highR),
            SaveJump("KeeperSaveHigh", 0.45f, -172.0f),
            SaveJump("KeeperSaveMidHigh", 0.22f, -150.0f),
            SaveChest(),
            SaveLow(),
            GoalKick("KeeperGoalKick1", "GoalKeeperKickEvent", 1.6f, 0.56f),
            GoalKick("KeeperGoalKick2", "GoalKeeperKickEvent2", 1.4f, 0.5f),
            Throw(),
            Roll()};
}

}  // namespace tl
