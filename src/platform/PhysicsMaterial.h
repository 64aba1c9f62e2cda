// PhysicsMaterial: how a collider's surface bounces and grips, with the presets the match
// uses (ball, grass, goal frame, net).
//
// Two touching surfaces combine their values: bounciness and friction multiply (so a
// value of 1 leaves the other surface in charge and 0 kills the effect), rolling and
// spinning friction take the larger of the two (so grass alone can slow a ball).
#pragma once

namespace tl {

struct PhysicsMaterial {
    float bounciness = 0.0f;        // restitution 0..1, multiplied with the other surface's
    float friction = 0.5f;          // Coulomb coefficient, multiplied with the other's
    float rollingFriction = 0.0f;   // torque against rolling, per newton of contact force (m)
    float spinningFriction = 0.0f;  // torque against spin about the contact normal (m)

    // The match ball's cover. Bounce and grip come mostly from what it lands on.
    static PhysicsMaterial Ball() { return {0.82f, 0.7f, 0.0f, 0.0f}; }
    // The pitch: a ball dropped on it keeps about 0.65 to 0.7 of its speed per bounce. A
    // ball rolling at 10 m/s stops after about 40 m; one kicked flat at 10 m/s without
    // spin skids, rolls on at 6 m/s and stops after about 22 m.
    static PhysicsMaterial Grass() { return {0.8f, 0.8f, 0.0075f, 0.01f}; }
    // Posts and crossbar: hard and lively.
    static PhysicsMaterial GoalFrame() { return {0.9f, 0.3f, 0.0f, 0.0f}; }
    // Nets swallow the ball.
    static PhysicsMaterial Net() { return {0.05f, 1.0f, 0.05f, 0.05f}; }
};

}  // namespace tl
