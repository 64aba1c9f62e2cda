#include "match/GameModeManager.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "match/ControllerScript.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace tl {

namespace {

constexpr std::array<std::string_view, 4> kStageTitles = {"Qualifying", "First Round", "Semi Final",
                                                          "Final"};
constexpr std::array<int, 4> kStageBaseSkill = {60, 70, 80, 90};

// Opponents of the ladder come from the head of the top international list only.
constexpr int kTournamentPool = 9;

bool isStage(int stage) {
    return stage >= 0 && stage < static_cast<int>(kStageTitles.size());
}

bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::string GameModeManager::tournamentMatchTitle(int stage) {
    if (!isStage(stage)) return {};
    return std::string(kStageTitles[stage]);
}

std::string GameModeManager::tournamentTeamsSkillLevelPercentage(int stage) {
    if (!isStage(stage)) return {};
    return std::to_string(kStageBaseSkill[stage] + Random::Range(0, 9)) + "%";
}

void GameModeManager::tournamentRandomTeamSelection() {
    const auto& pool = ControllerScript::getArrayOfTopInternationalTeams;
    const auto target = static_cast<std::size_t>(std::max(tournamentTotalMatches, 0));

    // Drawing blindly until the list is full never ends if the pool cannot fill it, so
    // count what is still drawable first and stop when nothing is left.
    auto drawable = [&] {
        int left = 0;
        for (int i = 0; i < kTournamentPool; ++i) {
            const std::string_view name = pool[i];
            if (name != ControllerScript::team1Name && !contains(tornamentPlayingTeams, name)) {
                ++left;
            }
        }
        return left;
    };

    while (tornamentPlayingTeams.size() < target) {
        if (drawable() == 0) {
            Log::Warning("GameModeManager: not enough teams to draw a full tournament");
            return;
        }
        const std::string_view name = pool[Random::Range(0, kTournamentPool)];
        if (name == ControllerScript::team1Name || contains(tornamentPlayingTeams, name)) {
            continue;
        }
        tornamentPlayingTeams.emplace_back(name);
    }
}

void GameModeManager::tournamentQuitAndResetStaticVariables() {
    tornamentPlayingTeams.clear();
    tournamentMatchNumber = 0;
}

}  // namespace tl
