// DailyAutopilotPlan: the "daily" run of the menu autopilot: the main menu's daily
// challenge button, the set-up screens, the match, its coin and end screens, and back to
// the main menu, whose button then counts down to the next day's challenge.
#pragma once

namespace tl {

void RegisterDailyAutopilotPlan();

}  // namespace tl
