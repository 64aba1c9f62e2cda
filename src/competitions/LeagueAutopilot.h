// LeagueAutopilot: the "league" run of the menu autopilot (--autoplay league [--matches K]):
// the main menu's league, the table's next, the set-up screens, the match, and the league's
// end screen, K times; a title leads through its dialog. The run carries on whatever league
// the data folder holds. Its report adds `league`: the match number, the table in table
// order (fewest points first) and the champion once the league is decided.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace tl {

void RegisterLeagueAutopilotPlan();

// The `league` object of the report, as the league stands (or as the last one finished).
nlohmann::ordered_json LeagueReport();

}  // namespace tl
