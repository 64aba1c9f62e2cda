// MatchEndScreens: the coin screens, the short summary and the free-kick dialog, registered
// for the screen catalogue.
#pragma once

namespace tl {

// Registers the templates at their catalogue paths (InstantiateMenuManager::ScreenPath of
// CollectCoins, WCMatchCollectCoins and FreeKickDialog) and the short summary at
// SummaryMenuManager::kPath. Registering again replaces them.
void RegisterMatchEndScreens();

}  // namespace tl
