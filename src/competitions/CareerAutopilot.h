// CareerAutopilot: the career's way through the menus for `--autoplay career`: from the
// welcome screen to the world map, the furthest open level of the region shown, its
// set-up screens and its match; back on the map after each level, and home to the main
// menu once the run's levels are played. The report tells, for each level played, its
// region, number and objective, whether the objective was met and what that opened.
#pragma once

namespace tl {

// Registers the "career" plan with the autopilot.
void RegisterCareerAutopilotPlan();

}  // namespace tl
