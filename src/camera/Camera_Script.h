// Camera_Script: the broadcast camera on the main camera object. It follows the ball
// carrier from the side, swings behind the taker for set pieces, frames the scorer after
// a goal and looks at the centre during breaks; its offset comes from one of four presets
// that the camera button cycles. The match controller switches it off every physics step,
// so it only places the camera in a scene without a running match.
#pragma once

#include "camera/Camera_State.h"
#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class Ball;
class Camera;
class CoreGame;
class GameObject;

class Camera_Script : public Component {
public:
    // ---- class-level ----------------------------------------------------------------------
    static inline Camera_State state = Camera_State::NORMAL;       // the preset in force
    static inline Camera_State prev_state = Camera_State::NORMAL;  // set after every press

    // Pitch limits of the camera (metres).
    static constexpr float kMinX = -35.0f;
    static constexpr float kMaxX = 38.0f;
    static constexpr float kMaxAbsZ = 41.0f;

    // ---- fields ---------------------------------------------------------------------------
    Ball* sphere = nullptr;                    // the match ball
    Ball* ball = nullptr;                      // the same ball
    Transform* target = nullptr;               // followed; the centre spot during breaks
    Transform* prevTarget = nullptr;           // the scene's follow target (the ball by default)
    Vec3 targetOffsetPos{33.0f, 10.0f, 0.0f};  // x across the pitch, y height, z along it
    Vec3 breakTimeOffset{35.0f, 14.0f, 0.0f};  // during breaks
    Vec3 normalOffset{33.0f, 10.0f, 0.0f};     // offset of the current preset
    Vec3 oldPos{0.0f};                         // camera position at the start of a smoothing step
    GameObject* PlayerScored = nullptr;        // footballer framed after a goal
    CoreGame* coregame = nullptr;              // the controller on the same object
    float distance = 10.0f;                    // chase view: distance behind the target
    float height = 5.0f;                       // chase view: height above it
    float heightDamping = 2.0f;
    float rotationDamping = 30.0f;
    bool shouldChangeRotationtoZero = true;  // chase view flip flags
    bool shouldChangeRotationto180 = true;
    GameObject* goalkeeperLook = nullptr;            // not used by play
    float threshTime = 0.0f;                         // not used by play
    GameObject* PlayerCelebrationCamera1 = nullptr;  // not used by play
    GameObject* PlayerCelebrationCamera2 = nullptr;  // not used by play
    GameObject* effects = nullptr;                   // not used by play
    float smoothTime = 0.3f;                         // not used by play
    bool lerpTheCameraPosition = false;              // not used by play

    // ---- operations -----------------------------------------------------------------------
    // The camera button: NORMAL -> FAR -> BACK_VIEW -> NEAR -> NORMAL, with the offset of the
    // preset entered.
    void changeCamera();
    // The offset a preset puts the camera at.
    static Vec3 PresetOffset(Camera_State preset);

    void Start() override;
    void LateUpdate() override;

private:
    void ChaseView(GameObject* owner);
    void FrameScorer();
    void ApplyLimits(int matchState);

    Camera* camera_ = nullptr;
    Ball* Sphere() const { return sphere ? sphere : ball; }
};

}  // namespace tl
