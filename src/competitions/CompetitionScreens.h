// CompetitionScreens: registers the competitions' side of the screen catalogue: the versus
// screen (`versusMenu`, also at its resource paths), the line-up screen
// (`PlayerLineUpMenu3d`), the opponent figure templates, the World Cup's screens and the
// league's table, end screen and title dialog.
#pragma once

namespace tl {

void RegisterCompetitionScreens();

}  // namespace tl
