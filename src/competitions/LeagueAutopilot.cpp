// LeagueAutopilot: the league's way through the menus for the autopilot, and its report.
#include "competitions/LeagueAutopilot.h"

#include <nlohmann/json.hpp>

#include "competitions/UILeaguaeMatchEndMenuManager.h"
#include "controls/Autopilot.h"
#include "economy/GameConstants.h"
#include "platform/SettingsStore.h"

namespace tl {
namespace {

using GC = GameConstants;

// Registers the "league" plan with the autopilot: lists of screen and button pairs for the way to
// the match, during it and out again. The plan's report callback calls LeagueReport, which picks
// the running league's table or the last finished one and turns it into JSON here. A team without
// a name is written with an empty one.
nlohmann::ordered_json TableJson(const std::vector<leaguaeTeam>& table) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const leaguaeTeam& t : table) {
        rows.push_back({{"name", t.name.value_or("")},
                        {"win", t.win},
                        {"draw", t.draw},
                        {"lose", t.lose},
                        {"pointss", t.pointss}});
    }
    return rows;
}

}  // namespace

nlohmann::ordered_json LeagueReport() {
    nlohmann::ordered_json league;
    const bool running = Prefs::GetInt(GC::kLeaguaeSaveKey, 0) == 1;
    // The saved flag alone is not enough: with no teams in memory, the finished table is tried
    // next.
    if (running && !GC::leaguaePlayingTeams.empty()) {
        league["match_number"] = GC::leaguaeMatchNumber;
        league["table"] = TableJson(GC::leaguaePlayingTeams);
        return league;
    }
    if (!UILeaguaeMatchEndMenuManager::finishedTable.empty()) {
        // A decided league reports the full number of matches instead of the live counter.
        league["match_number"] = GC::leaguaeTotalMatches;
        league["table"] = TableJson(UILeaguaeMatchEndMenuManager::finishedTable);
        league["champion"] = UILeaguaeMatchEndMenuManager::champion;
        return league;
    }
    // Neither running nor finished: the current values are reported as they are, even an empty
    // table, so the keys are present in every case.
    league["match_number"] = GC::leaguaeMatchNumber;
    league["table"] = TableJson(GC::leaguaePlayingTeams);
    return league;
}

void RegisterLeagueAutopilotPlan() {
    Autopilot::RegisterPlan("league", [] {
        AutopilotPlan plan;
        plan.mode = "LEAGUE";
        plan.toMatch = AutopilotPlan::MatchSetUp("League");
        plan.toMatch.push_back({"UILeaguaeLevelsMenu", "Next"});
        plan.toMatch.push_back({"leaguaeFinalDialog", "Ok"});  // a title, more matches to play
        // A title goes to the trophy's dialog (over the match when there is no trophy
        // scene), then home.
        plan.inMatch = {{"UILeagueSummary", "Next"}, {"leaguaeFinalDialog", "Ok"}};
        plan.matchEnd = "UILeagueSummary";
        plan.leave = {{"leaguaeFinalDialog", "Ok"}};
        // Runs when the report is written, not at registration, so it sees the league after the
        // matches.
        plan.report = [](nlohmann::ordered_json& report) { report["league"] = LeagueReport(); };
        return plan;
    });
}

}  // namespace tl
