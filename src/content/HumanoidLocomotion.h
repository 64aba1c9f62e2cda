// HumanoidLocomotion: the standing poses and the cyclic clips of the humanoid: idles,
// walks, runs, the sprint, the walk on and off the pitch, the backpedal, the goalkeeper's
// walk and run, and the walk-out walks with waves and claps. Gaits come from one generator
// (leg curves by phase, arms swinging against the legs, pelvis twist and roll, flight).
#pragma once

#include <functional>
#include <vector>

#include "content/HumanoidPose.h"

namespace tl {

// A relaxed upright stance, feet on the ground.
HumanoidPose StandingPose();
// The goalkeeper's ready stance: knees bent, hands out in front.
HumanoidPose KeeperReadyPose();

struct HumanoidGait {
    struct Point {
        float phase;
        float value;
    };
    const char* name = "gait";
    float length = 1.0f;  // seconds per cycle (two steps)
    int keys = 8;         // key poses per cycle
    // Curves of one leg over its own cycle (0 = its foot strikes the ground), degrees:
    // thigh pitch (negative forward), knee bend, and the foot's pitch relative to the
    // ground (negative toes up); the ankle follows from them.
    std::vector<Point> thigh, knee, footPitch;
    float toeOff = 0.62f;       // phase the foot leaves the ground
    float flight = 0.0f;        // metres both feet are off the ground between steps
    float armOffset = 0.0f;     // shoulder pitch the arm swings about
    float armSwing = 20.0f;     // degrees each way; arms swing against the legs
    float armOut = 6.0f;        // abduction
    float elbow = -15.0f;       // elbow bend
    float elbowSwing = -10.0f;  // extra bend when the arm is forward
    float lean = 2.0f;          // spine forward
    float hipsPitch = 0.0f;
    float twist = 5.0f;      // pelvis yaw each way (shoulders turn against it)
    float roll = 3.0f;       // pelvis roll each way
    float sway = 0.02f;      // pelvis side shift towards the standing leg, metres
    float headPitch = 0.0f;  // extra head pitch (positive looks down)
    bool backwards = false;  // play the cycle in reverse (walking backwards)
    // Changes the upper body afterwards (waves, claps), given the key's phase.
    std::function<void(HumanoidPose&, float)> upper;
};

HumanoidKeyedClip MakeGait(const HumanoidGait& gait);

std::vector<HumanoidKeyedClip> LocomotionClips();
std::vector<HumanoidKeyedClip> IdleClips();

}  // namespace tl
