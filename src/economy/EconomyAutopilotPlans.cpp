// EconomyAutopilotPlans: the daily challenge and the progress screen, walked through as a
// player walks them.
#include "economy/EconomyAutopilotPlans.h"

#include <nlohmann/json.hpp>

#include "controls/Autopilot.h"
#include "economy/GameConstants.h"
#include "economy/PlayerAchievementsMenu.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/UiSlider.h"
#include "platform/UiText.h"

namespace tl {
namespace {

// The text of the label `name` on the screen `root`, "" without one.
std::string LabelOn(const char* root, std::string_view name) {
    GameObject* screen = GameObject::Find(root);
    if (!screen) return "";
    for (UiText* text : screen->GetComponentsInChildren<UiText>(true)) {
        if (text->gameObject()->name() == name) return text->text;
    }
    return "";
}

std::string DailyButtonText() {
    return LabelOn("mainMenu", "RemainingTime");
}

// Reads the progress screen as a player does: until the bar has stopped and a moment
// longer, then back, and the run ends once the welcome screen is up again.
class ProgressVisit : public Component {
public:
    static constexpr float kLookSeconds = 3.0f;  // real seconds at the stopped bar

    Autopilot* pilot = nullptr;

    void LateUpdate() override {
        if (done_ || !pilot) return;
        if (GameObject* screen = GameObject::Find("playerAchievement")) {
            const auto* menu = screen->GetComponent<PlayerAchievementsMenu>();
            if (!menu || !menu->progressSlider) return;
            if (menu->progressSlider->value() < menu->winPercentage / 100.0f) return;
            if (!read_) {
                read_ = true;
                for (const char* label :
                     {"totalMatchesWonLabel", "totalMatchesPlayedLabel", "winRateLabel",
                      "challengesLabel", "totalGoalsLabel", "totalPassLabel", "Level",
                      "achievementsLabel"}) {
                    shown_[label] = LabelOn("playerAchievement", label);
                }
                shown_["bar"] = menu->progressSlider->value();
            }
            look_ += Time::unscaledDeltaTime();
            if (look_ >= kLookSeconds) {
                look_ = 0.0f;  // pressed again later if this press did not take
                pilot->Press(screen, "Back");
            }
            return;
        }
        if (read_ && GameObject::Find("welcomeMenu")) {
            done_ = true;
            nlohmann::ordered_json report;
            report["seed"] = pilot->seed();
            report["mode"] = "PROGRESS";
            report["progress"] = shown_;
            pilot->FinishWith(report.dump());
        }
    }

private:
    bool read_ = false;
    bool done_ = false;
    float look_ = 0.0f;
    nlohmann::ordered_json shown_ = nlohmann::ordered_json::object();
};

}  // namespace

void RegisterDailyAutopilotPlan() {
    Autopilot::RegisterPlan("daily", [] {
        AutopilotPlan plan;
        plan.mode = "DAILY_CHALLENGE";
        plan.toMatch = AutopilotPlan::MatchSetUp("DailyChallenge");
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

namespace tl {

void RegisterProgressAutopilotPlan() {
    Autopilot::RegisterPlan("progress", [] {
        AutopilotPlan plan;
        plan.mode = "PROGRESS";
        // A first run opens on the team choice; its way on is the welcome screen.
        plan.toMatch = {{"welcomeMenu", "Achievements"}, {"gymMenu", "Back"}};
        // No match: once the screen is up, the visit reads it and ends the run.
        plan.takeOver = [](Autopilot& pilot) {
            if (!GameObject::Find("playerAchievement")) return false;
            GameObject* go = GameObject::Create("ProgressVisit");
            go->AddComponent<ProgressVisit>()->pilot = &pilot;
            return true;
        };
        return plan;
    });
}

}  // namespace tl
