// The autopilot's way through a sudden-death series (--autoplay suddendeath): from the
// main menu's Sudden Death button through the series screen, the versus and set-up
// screens to each match, its end screen's NEXT back to the series screen, for the
// matches asked for or until the series is over. Its report adds `sudden_death`.
#pragma once

namespace tl {

void RegisterSuddenDeathAutopilotPlan();

}  // namespace tl
