// MatchEndScreens: the coin screens, the short summary and the free-kick dialog, registered
// for the screen catalogue.
#pragma once

namespace tl {

void RegisterMatchEndScreens();

}  // namespace tl
