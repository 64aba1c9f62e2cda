// MenuCameraDrift: the slow swing of the menu camera.
#include "menus/MenuCameraDrift.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/Time.h"

namespace tl {

void MenuCameraDrift::PlaceAt(float seconds) {
    const float phase = period > 0.0f ? seconds / period : 0.0f;
    const float angle = glm::radians(sway) * std::sin(glm::two_pi<float>() * phase);
    // Angle 0 is behind the -z goal, looking up the pitch.
    const Vec3 out(std::sin(angle), 0.0f, -std::cos(angle));
    transform().setPosition(centre + out * radius + Vec3(0.0f, height, 0.0f));
    transform().LookAt(centre - out * lookBeyond);
}

void MenuCameraDrift::Start() {
    PlaceAt(elapsed_);
}

void MenuCameraDrift::Update() {
    // Real time: the backdrop keeps moving under a screen that pauses the game.
    elapsed_ += Time::unscaledDeltaTime();
    if (period > 0.0f && elapsed_ > period) elapsed_ -= period;
    PlaceAt(elapsed_);
}

}  // namespace tl
