// Time: the clocks the runtime advances each frame.
#include "platform/Time.h"

namespace tl {

// Keeps the clocks in one static struct, created on first use, that the getters read. During a
// physics step deltaTime and time switch to the fixed-step values, while the unscaled and
// real-time getters do not.
Time::Clock& Time::clock() {
    static Clock c;
    return c;
}

float Time::deltaTime() {
    const Clock& c = clock();
    return c.inFixedStep ? kFixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime; }
float Time::timeScale() { return clock().timeScale; }
// NaN also fails the comparison and becomes 0.
void Time::setTimeScale(float scale) { clock().timeScale = scale > 0.0f ? scale : 0.0f; }
double Time::time() {
    const Clock& c = clock();
    return c.inFixedStep ? c.fixedTime : c.time;
}
double Time::realtimeSinceStartup() { return clock().realtime; }
long Time::frameCount() { return clock().frameCount; }
bool Time::inFixedStep() { return clock().inFixedStep; }
float Time::stepFraction() { return clock().stepFraction; }

}  // namespace tl
