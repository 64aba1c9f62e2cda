// MatchEndScreens: the coin screens, the short summary and the free-kick dialog, registered
// for the screen catalogue.
#include "menus/MatchEndScreens.h"

#include "menus/CollectCoinsLstener.h"
#include "menus/FreeKickDialogListner.h"
#include "menus/MatchScreens.h"
#include "menus/SummaryMenuManager.h"
#include "menus/WCollectCoins.h"
#include "platform/ObjectTemplate.h"
#include "platform/Resources.h"

namespace tl {

void RegisterMatchEndScreens() {
    MatchScreens::RegisterField("CollectCoins", CollectCoinsLstener::Build);
    MatchScreens::RegisterField("WCMatchCollectCoins", WCollectCoins::Build);
    MatchScreens::RegisterField("FreeKickDialog", FreeKickDialogListner::Build);
    // No screen opens the short summary by name; it waits at its own path.
    Resources::Register<ObjectTemplate>(
        SummaryMenuManager::kPath, ObjectTemplate::Make("ShortSummary", SummaryMenuManager::Build));
}

}  // namespace tl
