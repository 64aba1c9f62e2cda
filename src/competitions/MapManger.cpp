// MapManger: the map's glide towards its target position.
#include "competitions/MapManger.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"
#include "platform/UiScrollView.h"

namespace tl {

float MapManger::target() const {
    return std::clamp(ScrolValue, 0.0f, 1.0f);
}

void MapManger::Start() {
    ScrolValue += kStartRaise;
}

void MapManger::FixedUpdate() {
    if (!Scroll) return;
    UiScrollView* view = scrolRect.get();
    if (!view) {
        Scroll = false;
        return;
    }
    // The player has taken the map in hand.
    if (glm::length(view->velocity()) > 0.0f) {
        Scroll = false;
        return;
    }
    const glm::vec2 at = view->normalizedPosition();
    const float to = target();
    const float gap = to - at.y;
    if (std::fabs(gap) <= kArrived) {
        Scroll = false;
        return;
    }
    // The same pace either way, never past the target.
    const float step = std::min(std::fabs(gap), Time::deltaTime() * 0.5f + 0.01f);
    view->SetNormalizedPosition({at.x, at.y + std::copysign(step, gap)});
}

}  // namespace tl
