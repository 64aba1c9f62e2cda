// ThumbHint: the ghost knob's sweep.
#include "controls/ThumbHint.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/UiRect.h"

namespace tl {

void ThumbHint::Update() {
    auto* rect = GetComponent<UiRect>();
    if (!rect || period <= 0.0f) return;
    t_ = std::fmod(t_ + Time::unscaledDeltaTime(), period);
    const float a = 6.2831853f * t_ / period;
    // Up, then right, down and left: the four ways a footballer can be sent.
    rect->anchoredPosition = glm::vec2(std::sin(a), std::cos(a)) * radius;
}

}  // namespace tl
