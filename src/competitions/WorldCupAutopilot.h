// WorldCupAutopilot: the "worldcup" run of the menu autopilot (--autoplay worldcup): from the
// welcome screen into the World Cup (unlocking it and paying its entry fee when the wallet
// allows; giving up, exit 1, when it does not), then match days through the real screens
// (the group table, the versus and set-up screens, the match, the coin and end-of-match
// screens, the qualification notice, the bracket, the victory scene after the final),
// and back to the main menu. Its report adds the World Cup as it stands ("worldcup").
#pragma once

namespace tl {

void RegisterWorldCupAutopilotPlan();

}  // namespace tl
