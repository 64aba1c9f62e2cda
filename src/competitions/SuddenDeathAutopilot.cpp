// SuddenDeathAutopilot: the series' autopilot plan.
#include "competitions/SuddenDeathAutopilot.h"

#include <nlohmann/json.hpp>

#include "controls/Autopilot.h"
#include "economy/GameConstants.h"
#include "platform/SettingsStore.h"

namespace tl {

// Files a plan under the name "suddendeath" that steers the autopilot through the series. The plan
// pairs each screen with the button to press on the way to a match, after it and on leaving, and
// its report callback adds the series' progress to the JSON. The lambda builds a fresh plan on
// each call, so no state is shared between runs.
void RegisterSuddenDeathAutopilotPlan() {
    Autopilot::RegisterPlan("suddendeath", [] {
        AutopilotPlan plan;
        plan.mode = "SUDDEN_DEATH";
        plan.toMatch = {
            {"welcomeMenu", "Play"},
            {"mainMenu", "SuddenDeath"},
            {"suddenDeath", "Next"},
            {"versusMenu", "Start"},
            {"PlayerLineUpMenu3d", "Next"},
            {"uniformSelection", "Next"},
            {"ballSelectionMenu", "Next"},
            {"StadiumSelectionMenu", "Next"},
            {"gymMenu", "Back"},
            {"teamSelection", "Back"},
            // A series over (lost, or all eight won) asks to start again.
            {"alertMenu", "OK"},
        };
        plan.matchEnd = {"matchendLeague", "NextMatch"};
        plan.matchEndOr = "MainMenu";  // after a defeat the next button is gone
        plan.leave = {{"suddenDeath", "Back"}};
        plan.report = [](nlohmann::ordered_json& report) {
            GameConstants::LoadSuddenDeathTournament();
            // The number of the next match is one more than the wins: next_match 4 gives beaten 3.
            // With no stored winner flag the default of 1 reports the series as unbeaten.
            report["sudden_death"] = {
                {"next_match", GameConstants::suddenDeathMatchNumber},
                {"beaten", GameConstants::suddenDeathMatchNumber - 1},
                {"unbeaten", Prefs::GetInt(GameConstants::kIsSuddenMatchWinnerKey, 1) == 1}};
        };
        return plan;
    });
}

}  // namespace tl
