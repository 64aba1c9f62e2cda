// GymAutopilot: buys the gym's upgrades as the user, cheapest first.
#include "economy/GymAutopilot.h"

#include <array>

#include <nlohmann/json.hpp>

#include "controls/Autopilot.h"
#include "economy/GameConstants.h"
#include "economy/UiPlayerGymMenuScript.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace tl {
namespace {

using GC = GameConstants;

// It is checked against wait_, which restarts at every try, so a press that fails is also followed
// by this pause.
constexpr float kScreenReadTime = 0.6f;  // real seconds between presses, as a player reads
// The limit on time without a change in coins or, once leaving, without the welcome screen
// showing.
constexpr float kStuckSeconds = 30.0f;

struct Trait {
    const char* name;    // in the report
    const char* button;  // its plus button on the screen
};
// The order matters twice: entry i belongs to value i of Values(), and on equal prices the earlier
// entry wins.
constexpr std::array<Trait, 3> kTraits{
    {{"stamina", "AddStamina"}, {"strength", "AddStrength"}, {"kick", "AddKick"}}};

// Loads before reading, so the figures are current at each call. The floats are cut to whole
// numbers, in the order of kTraits.
std::array<int, 3> Values() {
    GC::loadAllPlayerGymValues();
    return {static_cast<int>(GC::PLAYER_SPEED_VALUE), static_cast<int>(GC::PLAYER_ATTACK_VALUE),
            static_cast<int>(GC::PLAYER_KICK_VALUE)};
}

nlohmann::ordered_json ValuesJson(const std::array<int, 3>& v) {
    return {{"stamina", v[0]}, {"strength", v[1]}, {"kick", v[2]}};
}

}  // namespace

// Works in two phases, buying and then leaving, split by leaving_. Both run on unscaled time, so a
// changed time scale neither stalls the presses nor stretches the time limit.
void GymAutopilot::LateUpdate() {
    if (!pilot) return;
    const float dt = Time::unscaledDeltaTime();
    wait_ += dt;
    onScreenFor_ += dt;
    // Tested ahead of both phases, so a missing gym screen ends the run too.
    if (onScreenFor_ > kStuckSeconds) {
        Finish(leaving_ ? "welcomeMenu" : "gymMenu");
        return;
    }
    if (leaving_) {
        if (GameObject* home = GameObject::Find("welcomeMenu"); home && home->activeInHierarchy()) {
            Finish("");
        }
        return;
    }
    GameObject* screen = GameObject::Find("gymMenu");
    if (!screen || wait_ < kScreenReadTime) return;
    wait_ = 0.0f;
    const int coins = GC::getCoins();
    // lastCoins_ starts at -1, so the first look at the wallet counts as progress.
    if (coins != lastCoins_) onScreenFor_ = 0.0f;  // a step went through
    lastCoins_ = coins;
    const std::array<int, 3> values = Values();
    int pick = -1;
    int pickPrice = 0;
    for (size_t i = 0; i < kTraits.size(); ++i) {
        if (values[i] >= static_cast<int>(GC::kMaxUpgradeValue)) continue;
        const int price = UiPlayerGymMenuScript::StepPrice(static_cast<float>(values[i]));
        // With 25 coins and prices 30, 20 and 20, the first is too dear, the second is picked, and
        // the third is skipped because it is not strictly cheaper.
        if (price > coins || (pick >= 0 && price >= pickPrice)) continue;
        pick = static_cast<int>(i);
        pickPrice = price;
    }
    // Nothing is affordable or every trait is at its maximum. Resetting the timer gives the way
    // out its own full 30 seconds.
    if (pick < 0) {
        leaving_ = true;
        onScreenFor_ = 0.0f;
        pilot->Press(screen, "Back");
        return;
    }
    const Trait& trait = kTraits[static_cast<size_t>(pick)];
    if (pilot->Press(screen, trait.button)) {
        bought.push_back({trait.name, values[static_cast<size_t>(pick)], pickPrice});
    }
}

// An empty stuckOn means success. Clearing pilot first makes this a one-time step: later frames
// and calls return at once.
void GymAutopilot::Finish(const std::string& stuckOn) {
    if (!pilot) return;
    Autopilot* owner = pilot;
    pilot = nullptr;
    // A press that did not go through is not a purchase: the values tell.
    const std::array<int, 3> after = Values();
    nlohmann::ordered_json j;
    j["seed"] = owner->seed();
    j["mode"] = "GYM";
    j["coins_before"] = coinsBefore;
    j["coins_after"] = GC::getCoins();
    j["before"] = ValuesJson(before);
    j["after"] = ValuesJson(after);
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    for (const Step& s : bought) {
        steps.push_back({{"trait", s.trait}, {"from", s.from}, {"price", s.price}});
    }
    j["bought"] = steps;
    if (!stuckOn.empty()) Log::Warning("autopilot: the gym run is stuck on " + stuckOn);
    owner->FinishWith(j.dump(2), stuckOn);
}

void RegisterGymAutopilotPlan() {
    Autopilot::RegisterPlan("gym", [] {
        AutopilotPlan plan;
        plan.mode = "GYM";
        plan.toMatch = {{"welcomeMenu", "Gym"}};
        plan.home = "welcomeMenu";
        // Returns false and adds nothing until the gym screen is active. The starting values are
        // taken here, ahead of the first purchase.
        plan.takeOver = [](Autopilot& pilot) {
            GameObject* screen = GameObject::Find("gymMenu");
            if (!screen || !screen->activeInHierarchy()) return false;
            auto* gym = pilot.gameObject()->AddComponent<GymAutopilot>();
            gym->pilot = &pilot;
            gym->coinsBefore = pilot.report().coinsBefore;
            gym->before = Values();
            return true;
        };
        return plan;
    });
}

}  // namespace tl
