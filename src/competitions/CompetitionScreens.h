// CompetitionScreens: registers the competitions' side of the screen catalogue: the versus
// screen (`versusMenu`, also at its resource paths), the line-up screen
// (`PlayerLineUpMenu3d`) and the opponent figure templates.
#pragma once

namespace tl {

void RegisterCompetitionScreens();

}  // namespace tl
