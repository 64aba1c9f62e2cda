// WorldCupFlow: the World Cup screens' shared steps and the World Cup's report.
#include "competitions/WorldCupFlow.h"

#include <nlohmann/json.hpp>

#include "competitions/wcGroupStage.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "menus/HomeScreens.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MenuManager.h"

namespace tl {

// Answers where the user stands in the World Cup from the static state in GameConstants, and holds
// nothing of its own. Stage reads the two match counters and the last winner; while no knockout
// match is counted it has wcGroupStage work out the qualifiers first. Report starts from Stage,
// then copies counters, group tables and knockout lists into JSON. OpenMainMenu is the one step
// that changes the menu's state.
std::string WorldCupFlow::UserTeam() {
    return GameConstants::loadMySelectedTeam();
}

// Scans from index 1, so a name standing only at 0 gives -1 like an unknown one; with duplicates
// the lowest number wins.
int WorldCupFlow::TeamNumberOf(std::string_view name) {
    const auto& teams = ControllerScript::getArrayOfTopInternationalTeams;
    for (int n = 1; n < static_cast<int>(teams.size()); ++n) {
        if (teams[static_cast<size_t>(n)] == name) return n;
    }
    return -1;
}

void WorldCupFlow::OpenMainMenu(GameObject* self) {
    // Set before either path, so the state is in place whether the menu opens here or in a newly
    // loaded scene.
    MenuManager::state = MenuState::MAIN_MENU;
    if (MenuManager::InMenuScene()) {
        HomeScreens::HandOver(TL_OPEN_SCREEN(mainMenu), self);
        return;
    }
    ControllerScript::LoadMainMenuScene();
}

std::string WorldCupFlow::Stage() {
    const std::string user = UserTeam();
    // Group matches come first: the knockout counter is not looked at until wcMatchNumber reaches
    // wcTotalMatches.
    if (GameConstants::wcMatchNumber < GameConstants::wcTotalMatches) return "group";
    if (GameConstants::wcknockoutMatch == 0) {
        wcGroupStage::ComputeQualifiers(user);
        return wcGroupStage::UserQualified(user) ? "quarterfinal" : "out";
    }
    // wcEndMatchSummary stores the opponent here after a loss and after a draw, so a drawn
    // knockout match also reads as "out".
    if (GameConstants::winningTeamName != user) return "out";
    // The counter holds knockout matches already played: 2 played and the last one won means the
    // final is next.
    switch (GameConstants::wcknockoutMatch) {
        case 1:
            return "semifinal";
        case 2:
            return "final";
        default:
            return "won";
    }
}

namespace {

nlohmann::ordered_json Names(const std::vector<tournamentTeam>& list) {
    // Made an array at once, so an empty list is reported as [] and not as null.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const tournamentTeam& t : list) {
        out.push_back({{"name", t.name.value_or("")}, {"PlayerName", t.PlayerName.value_or("")}});
    }
    return out;
}

}  // namespace

void WorldCupFlow::Report(nlohmann::ordered_json& out) {
    nlohmann::ordered_json wc;
    wc["stage"] = Stage();
    wc["match_number"] = GameConstants::wcMatchNumber;
    wc["knockout_match"] = GameConstants::wcknockoutMatch;
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    auto& teams = GameConstants::wcPlayingTeams;
    for (int g = 0; g < wcGroupStage::kGroups; ++g) {
        // Each group is a slice of the one master list: with four teams a group, g = 2 passes 8
        // and 12.
        wcTournament view;
        view.intialized(teams, g * wcGroupStage::kGroupSize, (g + 1) * wcGroupStage::kGroupSize);
        view.Sort();
        nlohmann::ordered_json table = nlohmann::ordered_json::array();
        for (int r = 0; r < view.size(); ++r) {
            const tournamentTeam& t = view.at(r);
            table.push_back({{"name", t.name.value_or("")},
                             {"win", t.win},
                             {"draw", t.draw},
                             {"lose", t.lose},
                             {"pointss", t.pointss}});
        }
        groups.push_back(table);
    }
    wc["groups"] = groups;
    nlohmann::ordered_json qualifiers = nlohmann::ordered_json::array();
    // Before the group matches are over the list stays empty, since the names are not settled yet.
    if (GameConstants::wcMatchNumber >= GameConstants::wcTotalMatches) {
        wcGroupStage::ComputeQualifiers(UserTeam());
        for (const std::string* q :
             {&wcGroupStage::a1, &wcGroupStage::b1, &wcGroupStage::c1, &wcGroupStage::d1,
              &wcGroupStage::a2, &wcGroupStage::b2, &wcGroupStage::c2, &wcGroupStage::d2}) {
            qualifiers.push_back(*q);
        }
    }
    wc["quarterfinal"] = qualifiers;
    wc["semifinal"] = Names(GameConstants::wcSFTeams);
    wc["final"] = Names(GameConstants::wcFinalTeams);
    wc["winner"] = GameConstants::winningTeamName;
    out["worldcup"] = wc;
}

}  // namespace tl
