// CompetitionScreens: the competitions' screen templates.
#include "competitions/CompetitionScreens.h"

#include "competitions/KnockoutTournament.h"
#include "competitions/PLayerListController.h"
#include "competitions/SelectEnemyPlayerScript.h"
#include "competitions/SuddenDeath.h"
#include "competitions/TeamFigures.h"
#include "menus/MatchScreens.h"
#include "platform/ObjectTemplate.h"
#include "platform/Resources.h"

namespace tl {
namespace {

// The league and tournament screens open the versus screen by these paths.
constexpr const char* kVersusPaths[] = {"SubMenus/VersusMenu3d", "Menus/VersusMenu"};

}  // namespace

void RegisterCompetitionScreens() {
    MatchScreens::RegisterField("versusMenu", SelectEnemyPlayerScript::Build);
    MatchScreens::RegisterField("PlayerLineUpMenu3d", PLayerListController::Build);
    for (const char* path : kVersusPaths) {
        Resources::Register<ObjectTemplate>(
            path, ObjectTemplate::Make("versusMenu", SelectEnemyPlayerScript::Build));
    }
    TeamFigures::RegisterOpponentPrefabs();
    RegisterTournamentScreens();
    RegisterSuddenDeathScreens();
}

}  // namespace tl
