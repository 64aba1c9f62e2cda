// HumanoidActions: key poses of the footballer's ball actions. Every kick plants the left
// foot, swings the right leg back with the knee folded, drives it through the ball at the
// event and follows through; the arms open against the swing for balance.
#include "content/HumanoidActions.h"

#include "content/HumanoidLocomotion.h"

namespace tl {

namespace {

HumanoidPose Athletic() {
    HumanoidPose p = StandingPose();
    p.Sides(kRightUpLeg, Vec3(-8.0f, 5.0f, 4.0f));
    p.Sides(kRightLeg, Vec3(14.0f, 0.0f, 0.0f));
    p.Sides(kRightFoot, Vec3(-6.0f, 0.0f, -3.0f));
    p[kSpine].x = 5.0f;
    p[kHead].x = -5.0f;
    return p.Grounded();
}

void Leg(HumanoidPose& p, bool right, float thigh, float knee, float foot, float turn = 0.0f,
         float out = 3.0f) {
    const float m = right ? 1.0f : -1.0f;
    const int up = right ? kRightUpLeg : kLeftUpLeg;
    p[up] = Vec3(thigh, turn * m, out * m);
    p[up + 1] = Vec3(knee, 0.0f, 0.0f);
    p[up + 2] = Vec3(foot, 0.0f, -2.0f * m);
}

void Arm(HumanoidPose& p, bool right, float pitch, float out, float elbow, float turn = 0.0f) {
    const float m = right ? 1.0f : -1.0f;
    const int arm = right ? kRightArm : kLeftArm;
    p[arm] = Vec3(pitch, turn * m, out * m);
    p[arm + 1] = Vec3(elbow, 0.0f, 0.0f);
}

struct KickShape {
    const char* name;
    const char* event;
    float length;
    float contact;    // normalised time of foot contact
    float backThigh = 0.0f;  // backswing
    float backKnee = 0.0f;
    float through = 0.0f;   // follow-through thigh
    float hop = 0.0f;       // lift at the follow-through
    float lean = 0.0f;      // spine pitch at contact (negative leans back, lofts the ball)
    float sideFoot = 0.0f;  // thigh turn: side-foot passes open the foot
    float toePoint = 0.0f;  // ankle at contact: instep drives point the toe
};

HumanoidKeyedClip Kick(const KickShape& k) {
    const HumanoidPose a = Athletic();
    const float c = k.contact;
    HumanoidKeyedClip s = MakeClip(k.name, k.length, false);
    s.Key(0.0f, a);

    HumanoidPose approach = a;  // last stride: right foot forward, left coming through
    Leg(approach, true, -24.0f, 22.0f, -6.0f);
    Leg(approach, false, 20.0f, 40.0f, 10.0f);
    Arm(approach, true, 20.0f, 12.0f, -40.0f);
    Arm(approach, false, -25.0f, 12.0f, -50.0f);
    approach[kSpine].x = 6.0f;
    s.Key(c * 0.38f, approach.Grounded());

    HumanoidPose plant = a;  // left foot plants beside the ball, right leg goes back
    Leg(plant, false, -24.0f, 24.0f, -8.0f);
    Leg(plant, true, k.backThigh * 0.6f, k.backKnee * 0.55f, 10.0f, k.sideFoot * 0.5f);
    Arm(plant, false, -30.0f, 45.0f, -35.0f);
    Arm(plant, true, 25.0f, 25.0f, -30.0f);
    plant[kSpine] = Vec3(k.lean * 0.3f, -6.0f, 0.0f);
    s.Key(c * 0.68f, plant.Grounded());

    HumanoidPose back = a;  // full backswing, knee folded, arms wide
    Leg(back, false, -12.0f, 32.0f, -12.0f);
    Leg(back, true, k.backThigh, k.backKnee, k.toePoint * 0.8f, k.sideFoot);
    Arm(back, false, -25.0f, 70.0f, -25.0f);
    Arm(back, true, 32.0f, 30.0f, -30.0f);
    back[kSpine] = Vec3(-4.0f + k.lean * 0.3f, -10.0f, 4.0f);
    back[kSpine1].y = -4.0f;
    back[kHead] = Vec3(12.0f, 6.0f, 0.0f);  // eyes on the ball
    s.Key(c * 0.86f, back.GroundedOnLeft());

    HumanoidPose hit = a;  // contact: shin vertical over the ball, foot firm
    Leg(hit, false, -2.0f, 30.0f, -6.0f);
    Leg(hit, true, -27.0f, 10.0f, k.toePoint - 18.0f, k.sideFoot);
    Arm(hit, false, -10.0f, 60.0f, -30.0f);
    Arm(hit, true, -15.0f, 25.0f, -35.0f);
    hit[kSpine] = Vec3(k.lean, 6.0f, 0.0f);
    hit[kSpine1] = Vec3(k.lean * 0.4f, 4.0f, 0.0f);
    hit[kHead] = Vec3(15.0f, 0.0f, 0.0f);
    s.Key(c, hit.GroundedOnLeft());

    HumanoidPose follow = a;  // the leg carries on up, the standing foot lifts a little
    Leg(follow, false, 8.0f, 22.0f, 12.0f);
    Leg(follow, true, k.through, 10.0f, k.toePoint * 0.6f, k.sideFoot * 0.8f);
    Arm(follow, false, 25.0f, 45.0f, -30.0f);
    Arm(follow, true, -35.0f, 25.0f, -40.0f);
    follow[kSpine] = Vec3(k.lean * 0.6f, 12.0f, 0.0f);
    follow[kHead] = Vec3(5.0f, 0.0f, 0.0f);
    s.Key(c + (1.0f - c) * 0.22f, follow.Grounded(k.hop));

    HumanoidPose land = a;  // landing forward on the kicking foot
    Leg(land, true, -22.0f, 30.0f, -6.0f);
    Leg(land, false, 18.0f, 28.0f, 8.0f);
    Arm(land, false, 10.0f, 25.0f, -35.0f);
    Arm(land, true, -10.0f, 15.0f, -35.0f);
    s.Key(c + (1.0f - c) * 0.5f, land.Grounded());

    s.Key(1.0f, a);
    s.Event(c, k.event);
    return s;
}

HumanoidKeyedClip ThrowIn() {
    HumanoidPose hold = StandingPose();
    hold.Sides(kRightArm, Vec3(-160.0f, 0.0f, -5.0f));
    hold.Sides(kRightForeArm, Vec3(-55.0f, 0.0f, 0.0f));
    hold.Sides(kRightHand, Vec3(-15.0f, 0.0f, 0.0f));
    hold[kSpine] = Vec3(-4.0f, 0.0f, 0.0f);
    hold.Grounded();

    HumanoidPose wind = hold;  // arch back, ball far behind the head, left foot forward
    wind.Sides(kRightArm, Vec3(-172.0f, 0.0f, -4.0f));
    wind.Sides(kRightForeArm, Vec3(-85.0f, 0.0f, 0.0f));
    wind[kSpine].x = -14.0f;
    wind[kSpine1].x = -10.0f;
    wind[kSpine2].x = -6.0f;
    wind[kHead].x = 10.0f;
    Leg(wind, false, -16.0f, 16.0f, -6.0f);
    Leg(wind, true, 10.0f, 24.0f, 6.0f);
    wind.Grounded();

    HumanoidPose whip = wind;
    whip.Sides(kRightArm, Vec3(-158.0f, 0.0f, -2.0f));
    whip.Sides(kRightForeArm, Vec3(-55.0f, 0.0f, 0.0f));
    whip[kSpine].x = 6.0f;
    whip[kSpine1].x = 2.0f;
    whip[kSpine2].x = 0.0f;
    whip.Grounded();

    HumanoidPose release = whip;  // ball leaves the hands above the head, in front
    release.Sides(kRightArm, Vec3(-145.0f, 0.0f, 2.0f));
    release.Sides(kRightForeArm, Vec3(-14.0f, 0.0f, 0.0f));
    release.Sides(kRightHand, Vec3(15.0f, 0.0f, -5.0f));
    release[kSpine].x = 8.0f;
    release[kSpine1].x = 3.0f;
    release[kHead].x = -4.0f;
    release.Grounded();

    HumanoidPose follow = release;
    follow.Sides(kRightArm, Vec3(-80.0f, 0.0f, 10.0f));
    follow.Sides(kRightForeArm, Vec3(-8.0f, 0.0f, 0.0f));
    follow[kSpine].x = 22.0f;
    follow[kSpine1].x = 8.0f;
    follow.Grounded();

    HumanoidKeyedClip s = MakeClip("ThrowIn", 1.3f, false);
    s.Key(0.0f, hold).Key(0.25f, wind).Key(0.42f, whip).Key(0.5f, release).Key(0.64f, follow);
    s.Key(1.0f, Athletic()).Event(0.5f, "_eventThrow");
    return s;
}

HumanoidKeyedClip SlideTackle() {
    HumanoidPose run = Athletic();
    Leg(run, true, -25.0f, 25.0f, -5.0f);
    Leg(run, false, 20.0f, 45.0f, 10.0f);
    Arm(run, true, 25.0f, 12.0f, -70.0f);
    Arm(run, false, -30.0f, 12.0f, -75.0f);
    run[kSpine].x = 10.0f;
    run.Grounded();

    HumanoidPose drop = run;  // going down: left leg folds, right leg reaches
    drop[kHips].x = -15.0f;
    Leg(drop, false, -20.0f, 95.0f, 20.0f, 0.0f, 25.0f);
    Leg(drop, true, -55.0f, 25.0f, -5.0f);
    Arm(drop, true, 30.0f, 50.0f, -30.0f);
    Arm(drop, false, 35.0f, 50.0f, -30.0f);
    drop[kSpine].x = -8.0f;
    drop.Placed(Vec3(drop.hips.x, -0.33f, drop.hips.z));

    HumanoidPose slide = drop;  // on the hip, leaning back, right boot forward at the ball
    slide[kHips] = Vec3(-32.0f, 0.0f, -8.0f);
    Leg(slide, true, -58.0f, 4.0f, 5.0f, 10.0f, 6.0f);
    Leg(slide, false, -36.0f, 142.0f, 30.0f, -10.0f, 32.0f);
    slide[kSpine] = Vec3(-8.0f, 0.0f, 4.0f);
    slide[kSpine1].x = 4.0f;
    slide[kNeck].x = 14.0f;
    slide[kHead].x = 16.0f;
    Arm(slide, false, 55.0f, 35.0f, -15.0f);
    Arm(slide, true, -25.0f, 65.0f, -30.0f);
    slide.Placed(Vec3(slide.hips.x, -0.7f, slide.hips.z));

    HumanoidPose poke = slide;
    Leg(poke, true, -66.0f, 0.0f, 10.0f, 10.0f, 6.0f);

    HumanoidPose rest = slide;  // still sliding, coming to a stop
    rest[kHips].x = -22.0f;
    rest[kSpine].x = 2.0f;
    Leg(rest, true, -55.0f, 12.0f, 0.0f, 8.0f, 6.0f);

    HumanoidPose rise = Athletic();  // pushing back up over the folded left leg
    rise[kHips].x = 12.0f;
    Leg(rise, false, -40.0f, 110.0f, 10.0f, 0.0f, 15.0f);
    Leg(rise, true, -45.0f, 70.0f, -10.0f);
    rise[kSpine].x = 22.0f;
    Arm(rise, false, 20.0f, 35.0f, -20.0f);
    Arm(rise, true, -20.0f, 30.0f, -40.0f);
    rise.Placed(Vec3(rise.hips.x, -0.36f, rise.hips.z));

    HumanoidKeyedClip s = MakeClip("SlideTackle", 1.45f, false);
    s.Key(0.0f, run).Key(0.12f, drop).Key(0.25f, slide).Key(0.35f, poke).Key(0.6f, rest);
    s.Key(0.8f, rise).Key(1.0f, Athletic()).Event(0.35f, "_eventTackle");
    return s;
}

HumanoidKeyedClip Header() {
    const HumanoidPose a = Athletic();
    HumanoidPose crouch = a;
    crouch.Sides(kRightUpLeg, Vec3(-35.0f, 5.0f, 5.0f));
    crouch.Sides(kRightLeg, Vec3(60.0f, 0.0f, 0.0f));
    crouch.Sides(kRightFoot, Vec3(-22.0f, 0.0f, -3.0f));
    crouch.Sides(kRightArm, Vec3(35.0f, 0.0f, 15.0f));
    crouch.Sides(kRightForeArm, Vec3(-30.0f, 0.0f, 0.0f));
    crouch[kSpine].x = 18.0f;
    crouch.Grounded();

    HumanoidPose up = a;  // in the air, arching back, arms driving up
    up.Sides(kRightUpLeg, Vec3(-5.0f, 5.0f, 5.0f));
    up.Sides(kRightLeg, Vec3(30.0f, 0.0f, 0.0f));
    up.Sides(kRightFoot, Vec3(30.0f, 0.0f, 0.0f));
    up.Sides(kRightArm, Vec3(-70.0f, 0.0f, 35.0f));
    up.Sides(kRightForeArm, Vec3(-60.0f, 0.0f, 0.0f));
    up[kSpine].x = -12.0f;
    up[kSpine1].x = -6.0f;
    up[kNeck].x = -15.0f;
    up[kHead].x = -10.0f;
    up.Grounded(0.35f);

    HumanoidPose nod = up;  // snap of the neck and trunk into the ball
    nod[kSpine].x = 14.0f;
    nod[kSpine1].x = 8.0f;
    nod[kNeck].x = 25.0f;
    nod[kHead].x = 15.0f;
    nod.Sides(kRightArm, Vec3(-30.0f, 0.0f, 45.0f));
    nod.Grounded(0.3f);

    HumanoidPose land = crouch;
    land.Sides(kRightArm, Vec3(-10.0f, 0.0f, 25.0f));
    HumanoidKeyedClip s = MakeClip("Header", 1.0f, false);
    s.Key(0.0f, a).Key(0.2f, crouch).Key(0.4f, up).Key(0.5f, nod).Key(0.72f, land.Grounded());
    return s.Key(1.0f, a);
}

HumanoidKeyedClip DivingHeader() {
    const HumanoidPose a = Athletic();
    HumanoidPose load = a;
    load.Sides(kRightUpLeg, Vec3(-30.0f, 5.0f, 5.0f));
    load.Sides(kRightLeg, Vec3(55.0f, 0.0f, 0.0f));
    load.Sides(kRightFoot, Vec3(-20.0f, 0.0f, -3.0f));
    load[kSpine].x = 25.0f;
    load.Sides(kRightArm, Vec3(30.0f, 0.0f, 15.0f));
    load.Grounded();

    HumanoidPose fly = a;  // body flat, head first, arms forward for the landing
    fly[kHips].x = 78.0f;
    fly.Sides(kRightUpLeg, Vec3(-5.0f, 0.0f, 6.0f));
    fly.Sides(kRightLeg, Vec3(15.0f, 0.0f, 0.0f));
    fly.Sides(kRightFoot, Vec3(35.0f, 0.0f, 0.0f));
    fly[kSpine].x = 0.0f;
    fly[kNeck].x = -30.0f;
    fly[kHead].x = -25.0f;
    fly.Sides(kRightArm, Vec3(-65.0f, 0.0f, 30.0f));
    fly.Sides(kRightForeArm, Vec3(-20.0f, 0.0f, 0.0f));
    fly.Placed(Vec3(0.0f, -0.35f, 0.45f));

    HumanoidPose down = fly;  // on the chest
    down[kHips].x = 86.0f;
    down.Sides(kRightArm, Vec3(-100.0f, 0.0f, 35.0f));
    down.Sides(kRightForeArm, Vec3(-70.0f, 0.0f, 0.0f));
    down.Placed(Vec3(0.0f, -0.78f, 0.8f));

    HumanoidPose kneel = a;  // pushing up through the knees
    kneel[kHips].x = 10.0f;
    kneel.Sides(kRightUpLeg, Vec3(-10.0f, 0.0f, 6.0f));
    kneel.Sides(kRightLeg, Vec3(100.0f, 0.0f, 0.0f));
    kneel.Sides(kRightFoot, Vec3(50.0f, 0.0f, 0.0f));
    kneel[kSpine].x = 20.0f;
    kneel.Placed(Vec3(0.0f, -0.48f, 0.6f));

    HumanoidPose stand = a;
    stand.hips.z = 0.6f;
    HumanoidKeyedClip s = MakeClip("DivingHeader", 1.3f, false);
    s.Key(0.0f, a).Key(0.15f, load).Key(0.32f, fly).Key(0.48f, down).Key(0.75f, kneel);
    return s.Key(1.0f, stand);
}

HumanoidKeyedClip Bump() {
    const HumanoidPose a = Athletic();
    HumanoidPose jolt = a;  // knocked: chest back, arms thrown out, a step back
    jolt[kSpine] = Vec3(-14.0f, 10.0f, 6.0f);
    jolt[kSpine1].x = -8.0f;
    jolt[kHead] = Vec3(-15.0f, -10.0f, 0.0f);
    Arm(jolt, true, -40.0f, 60.0f, -40.0f);
    Arm(jolt, false, -20.0f, 45.0f, -30.0f);
    Leg(jolt, true, 18.0f, 25.0f, 5.0f);
    Leg(jolt, false, -12.0f, 15.0f, -5.0f);
    jolt.Grounded();
    jolt.hips.z = -0.08f;

    HumanoidPose catchStep = a;  // the left foot steps back to catch the weight
    catchStep[kSpine] = Vec3(4.0f, 4.0f, 0.0f);
    Leg(catchStep, false, 22.0f, 35.0f, 8.0f);
    Leg(catchStep, true, -10.0f, 20.0f, -4.0f);
    Arm(catchStep, true, -15.0f, 35.0f, -30.0f);
    Arm(catchStep, false, 10.0f, 30.0f, -25.0f);
    catchStep.Grounded();
    catchStep.hips.z = -0.15f;

    HumanoidPose settle = a;
    settle.hips.z = -0.15f;
    HumanoidKeyedClip s = MakeClip("Bump", 0.9f, false);
    s.Key(0.0f, a).Key(0.15f, jolt).Key(0.42f, catchStep).Key(0.7f, settle);
    return s.Key(1.0f, a);
}

}  // namespace

std::vector<HumanoidKeyedClip> ActionClips() {
    KickShape pass{"Pass", "_eventPass", 1.0f, 0.42f};
    pass.backThigh = 28.0f, pass.backKnee = 55.0f, pass.through = -42.0f, pass.hop = 0.0f;
    pass.lean = 8.0f, pass.sideFoot = 50.0f, pass.toePoint = -8.0f;  // side-foot, foot open

    KickShape shot{"Shot", "_eventShoot", 1.1f, 0.44f};
    shot.backThigh = 40.0f, shot.backKnee = 105.0f, shot.through = -72.0f, shot.hop = 0.04f;
    shot.lean = 10.0f, shot.sideFoot = 6.0f, shot.toePoint = 42.0f;  // laces, toe pointed

    KickShape power = shot;  // a bigger wind-up, a longer follow-through and a hop
    power.name = "PowerShot", power.length = 1.35f, power.contact = 0.47f;
    power.backThigh = 48.0f, power.backKnee = 118.0f, power.through = -88.0f, power.hop = 0.1f;
    power.lean = 12.0f, power.sideFoot = 4.0f, power.toePoint = 45.0f;

    KickShape corner = shot;  // leaning back under the ball to lift it
    corner.name = "CornerKick", corner.event = "_eventCornerKick";
    corner.length = 1.25f, corner.contact = 0.45f;
    corner.backThigh = 42.0f, corner.backKnee = 100.0f, corner.through = -85.0f;
    corner.hop = 0.05f, corner.lean = -10.0f, corner.sideFoot = 18.0f, corner.toePoint = 35.0f;

    KickShape penalty = shot;  // a short run-up, then a placed instep drive
    penalty.name = "PenaltyKick", penalty.length = 1.4f, penalty.contact = 0.5f;
    penalty.backKnee = 100.0f, penalty.through = -70.0f, penalty.sideFoot = 12.0f;
    penalty.toePoint = 40.0f;

    return {Kick(pass), Kick(shot),    Kick(power), Kick(corner),   Kick(penalty),
            ThrowIn(),  SlideTackle(), Header(),    DivingHeader(), Bump()};
}

}  // namespace tl
