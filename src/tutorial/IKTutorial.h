// IKTutorial: the hand-reach posing of a training goalkeeper. While the ball is inside one
// of its IkTrigger volumes the hand on that side reaches for `targetPosition` (the
// position weight climbs by 0.01 a frame, and falls by 0.1 a frame once the ball has left).
// The goals are set every frame before the animation update poses the skeleton.
#pragma once

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class Animator;
class GameObject;

class IKTutorial : public Component {
public:
    static constexpr float kReachIn = 0.01f;   // position weight per frame, ball inside
    static constexpr float kReachOut = 0.1f;   // ... and back, ball gone
    static constexpr const char* kRightUpperArm = "mixamorig:RightArm";
    static constexpr const char* kLeftUpperArm = "mixamorig:LeftArm";

    // ---- fields (offsets and rotation weights are the scene's) ---------------------------
    Animator* anim = nullptr;
    GameObject* targetPosition = nullptr;  // what the hands reach for
    Vec3 targetOffset{0.0f};               // hand rotation, degrees
    Vec3 targetOffset1{0.0f};              // upper-arm rotation, degrees
    bool checkForRightHand = false;        // the ball is in the right-hand volume
    bool checkForLeftHand = false;
    float rightHandWeight = 0.0f;          // rotation weight of the right hand (and foot)
    float rightHandPositionWeight = 0.0f;  // 0..1
    float leftHandWeight = 0.0f;
    float leftHandPositionWeight = 0.0f;   // 0..1

    void Awake() override;
    void Update() override;

    // A position weight after one frame with the ball inside (`reaching`) or not.
    static float NextWeight(float weight, bool reaching);

private:
    void SetGoals();
};

}  // namespace tl
