// ReplayTrigger: the goal mouth's recording zone.
#include "replay/ReplayTrigger.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/ReplayRecorder.h"

namespace tl {

void ReplayTrigger::FixedUpdate() {
    const bool inside = [&] {
        if (!ball || !ball->activeInHierarchy() || !ball->CompareTag("Ball")) return false;
        const Vec3 d = ball->transform().position() - transform().position();
        return std::fabs(d.x) <= size.x * 0.5f && std::fabs(d.y) <= size.y * 0.5f &&
               std::fabs(d.z) <= size.z * 0.5f;
    }();
    if (inside == inside_) return;
    inside_ = inside;
    if (inside) {
        BallEntered();
    } else {
        BallLeft();
    }
}

void ReplayTrigger::BallEntered() {
    if (recorder) recorder->StartRecording();
}

void ReplayTrigger::BallLeft() {
    // The clip being shown is not cut by the live ball leaving (a kick-off reset).
    if (recorder && recorder->mode() == ReplayRecorder::Mode::RECORDING) recorder->Stop();
}

}  // namespace tl
