// GymAutopilot: the "gym" run of the menu autopilot (--autoplay gym): to the gym screen
// (from the welcome screen, or where a first run opens), then one upgrade after another,
// the cheapest the wallet can pay first (stamina before strength before kick on a tie),
// each pressed on its plus button, until none is affordable; then DONE, and the run ends
// on the welcome screen. Its report lists the three values before and after and each step
// bought.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace tl {

class Autopilot;

void RegisterGymAutopilotPlan();

class GymAutopilot : public Component {
public:
    struct Step {
        std::string trait;
        int from = 0;
        int price = 0;
    };

    Autopilot* pilot = nullptr;
    std::array<int, 3> before{};  // stamina, strength, kick
    std::vector<Step> bought;
    int coinsBefore = 0;

    void LateUpdate() override;

private:
    void Finish(const std::string& stuckOn);

    float wait_ = 0.0f;         // real seconds since the last press
    float onScreenFor_ = 0.0f;  // real seconds without progress
    bool leaving_ = false;      // DONE pressed
    int lastCoins_ = -1;
};

}  // namespace tl
