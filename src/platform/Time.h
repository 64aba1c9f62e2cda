// Time: game time, real time, the fixed physics step and the global time scale.
// Game logic reads these, never the wall clock. The runtime advances them each frame.
#pragma once

namespace tl {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;  // one physics step

    // Scaled time of the current frame; inside a physics step it is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }

    // The pause mechanism: 0 runs no physics steps and freezes game-time continuations,
    // animation and the clock; 1 is normal speed. Negative values are treated as 0.
    static float timeScale();
    static void setTimeScale(float scale);

    static double time();                  // game time since start (scaled)
    static double realtimeSinceStartup();  // real time since start (unscaled)
    static long frameCount();
    static bool inFixedStep();
    static float stepFraction();

    // The runtime's clocks; only the Runtime writes them.
    struct Clock {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float timeScale = 1.0f;
        double time = 0.0;
        double fixedTime = 0.0;
        double realtime = 0.0;
        long frameCount = 0;
        bool inFixedStep = false;
        // How far this frame is past the last physics step, in steps (0..1): what the
        // drawing interpolates the stepped poses by.
        float stepFraction = 0.0f;
    };
    static Clock& clock();
};

}  // namespace tl
