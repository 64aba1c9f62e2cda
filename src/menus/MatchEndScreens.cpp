// MatchEndScreens: the coin screens, the short summary and the free-kick dialog, registered
// for the screen catalogue.
#include "menus/MatchEndScreens.h"

namespace tl {

void RegisterMatchEndScreens() {}

}  // namespace tl
