// CompetitionScreens: registers the competitions' side of the screen catalogue: the versus
// screen (`versusMenu`, also at its resource paths), the line-up screen
// (`PlayerLineUpMenu3d`), the opponent figure templates and the World Cup's screens.
#pragma once

namespace tl {

void RegisterCompetitionScreens();

}  // namespace tl
