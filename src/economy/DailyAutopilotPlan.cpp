// DailyAutopilotPlan: the daily challenge walked through as a player walks it.
#include "economy/DailyAutopilotPlan.h"

#include <nlohmann/json.hpp>

#include "controls/Autopilot.h"
#include "economy/GameConstants.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/UiText.h"

namespace tl {
namespace {

// The text under the main menu's daily button, "" without one.
std::string DailyButtonText() {
    GameObject* menu = GameObject::Find("mainMenu");
    if (!menu) return "";
    for (UiText* text : menu->GetComponentsInChildren<UiText>(true)) {
        if (text->gameObject()->name() == "RemainingTime") return text->text;
    }
    return "";
}

}  // namespace

void RegisterDailyAutopilotPlan() {
    Autopilot::RegisterPlan("daily", [] {
        AutopilotPlan plan;
        plan.mode = "DAILY_CHALLENGE";
        plan.toMatch = {
            {"welcomeMenu", "Play"},
            {"mainMenu", "DailyChallenge"},
            {"versusMenu", "Start"},
            {"PlayerLineUpMenu3d", "Next"},
            {"uniformSelection", "Next"},
            {"ballSelectionMenu", "Next"},
            {"StadiumSelectionMenu", "Next"},
            {"gymMenu", "Back"},
            {"teamSelection", "Back"},
        };
        // The end screen's continue leads to the welcome screen; its Play is the way home.
        plan.leave = {{"welcomeMenu", "Play"}};
        plan.report = [](nlohmann::ordered_json& report) {
            report["daily"] = {
                {"play_date", Prefs::GetString(GameConstants::kPlayDateKey, "")},
                {"next_date", Prefs::GetString(GameConstants::kNextDateKey, "")},
                {"button_text", DailyButtonText()},
                {"challenges_played", GameConstants::getTotalPlayedChallenges()},
                {"challenges_won", GameConstants::getTotalWinsChallenges()},
            };
        };
        return plan;
    });
}

}  // namespace tl
