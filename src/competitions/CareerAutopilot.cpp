// CareerAutopilot: the "career" autopilot plan.
#include "competitions/CareerAutopilot.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "competitions/CoreLevels.h"
#include "competitions/UiWorldMapMenuListener.h"
#include "controls/Autopilot.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "menus/MatchEndMenuScript.h"

namespace tl {
namespace {

// One level as the report tells it.
nlohmann::ordered_json LevelPlayed(const CoreLevels::Attempt& a) {
    const CoreLevels::Level* level = CoreLevels::LevelAt(a.level);
    std::string opened;
    if (a.met) {
        const std::string key = MatchEndMenuScript::OpenedBy(a.region, a.level);
        if (!key.empty() && GameConstants::isItemUnlocked(key)) opened = key;
    }
    return {{"region", a.region},
            {"level", a.level},
            {"objective", level ? level->statement : std::string()},
            {"start_clock", std::round(a.startClock)},
            {"start_score", {a.startScore[0], a.startScore[1]}},
            {"met", a.met},
            {"met_clock", std::round(a.metClock)},
            {"end_clock", std::round(a.endClock)},
            {"unlocked", opened}};
}

}  // namespace

void RegisterCareerAutopilotPlan() {
    Autopilot::RegisterPlan("career", [] {
        AutopilotPlan plan;
        plan.mode = "WORLDMAP";
        plan.toMatch = AutopilotPlan::ThenSetUp({
            {"welcomeMenu", "Play"},
            {"mainMenu", "Challenge"},
            {"challengeMode", "Play"},
            {"worldMap", "Play"},
        });
        // Home from the map once the run's levels are played.
        plan.leave = {{"worldMap", "Back"}, {"challengeMode", "Back"}};
        // On the map a player goes to the furthest region open, then taps its furthest
        // open level (PLAY takes that level too, should the tap not take); on the versus
        // screen they take the longest match, the most time to catch up in.
        plan.choose = [](std::string_view root, Autopilot& pilot) -> std::string {
            const bool leaving = pilot.report().matchesPlayed >= pilot.matchesWanted();
            if ((root == "challengeMode" || root == "worldMap") && !leaving) {
                std::string furthest;
                for (std::string_view region : UiWorldMapMenuListener::Regions()) {
                    if (GameConstants::isItemUnlocked(region)) furthest = region;
                }
                if (!furthest.empty() && furthest != GameConstants::selectedContinent) {
                    return furthest;
                }
                const int level = GameConstants::lastCountryUnlocked;
                return level > 0 ? std::to_string(level) : std::string();
            }
            if (root == "versusMenu" &&
                ControllerScript::getGamePlayTimeFactor() < ControllerScript::kMaxGamePlayTime) {
                return "IncreaseTime";
            }
            return {};
        };
        auto played = std::make_shared<std::vector<CoreLevels::Attempt>>();
        plan.matchEnded = [played](Autopilot&) { played->push_back(CoreLevels::lastAttempt); };
        plan.report = [played](nlohmann::ordered_json& report) {
            nlohmann::ordered_json levels = nlohmann::ordered_json::array();
            for (const CoreLevels::Attempt& a : *played) levels.push_back(LevelPlayed(a));
            report["career"] = levels.empty() ? nlohmann::ordered_json::object() : levels.back();
            report["career_levels"] = levels;
        };
        return plan;
    });
}

}  // namespace tl
