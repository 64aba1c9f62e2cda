// EconomyAutopilotPlans: the menu autopilot's runs of the progression screens.
//  "daily"     the main menu's daily challenge button, the set-up screens, the match, its
//              coin and end screens, and back to the main menu, whose button then counts
//              down to the next day's challenge.
//  "progress"  the welcome screen's achievements tile: the progress screen is read until
//              its win-rate bar has stopped, then left by its back button; the report holds
//              what it showed.
#pragma once

namespace tl {

void RegisterDailyAutopilotPlan();
void RegisterProgressAutopilotPlan();

}  // namespace tl
