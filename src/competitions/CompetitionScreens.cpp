// CompetitionScreens: the competitions' screen templates.
#include "competitions/CompetitionScreens.h"

#include "competitions/KnockoutTournament.h"
#include "competitions/PLayerListController.h"
#include "competitions/SelectEnemyPlayerScript.h"
#include "competitions/SuddenDeath.h"
#include "competitions/TeamFigures.h"
#include "competitions/UILeaguaeLevelsMenuManager.h"
#include "competitions/UILeaguaeMatchEndMenuManager.h"
#include "competitions/leaguageFinalDialogueListener.h"
#include "competitions/UiRegionTeamSelectionMenuListener.h"
#include "competitions/UiWorldMapMenuListener.h"
#include "competitions/WorldCupUnlockDailog.h"
#include "competitions/wcEndMatchSummary.h"
#include "competitions/wcFinalDialogue.h"
#include "competitions/wcGroupStage.h"
#include "competitions/wcKnockOutStage.h"
#include "competitions/wcLossMenuListener.h"
#include "menus/MainMenuListener.h"
#include "menus/MatchScreens.h"
#include "menus/PlayerCelebrationMenuListener.h"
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
    // The career: the world map opened from the main menu and on the way back from a level.
    MatchScreens::RegisterField("challengeMode", UiWorldMapMenuListener::Build);
    MatchScreens::RegisterField("worldMap", UiWorldMapMenuListener::Build);
    MatchScreens::RegisterField("teamSelection", UiRegionTeamSelectionMenuListener::Build);
    Resources::Register<ObjectTemplate>(
        WorldCupUnlockDailog::kPath,
        ObjectTemplate::Make("WorldCupUnlockDailog", WorldCupUnlockDailog::Build));
    for (const char* path : kVersusPaths) {
        Resources::Register<ObjectTemplate>(
            path, ObjectTemplate::Make("versusMenu", SelectEnemyPlayerScript::Build));
    }
    TeamFigures::RegisterOpponentPrefabs();
    RegisterTournamentScreens();
    RegisterSuddenDeathScreens();

    // The World Cup: the group screen (also opened by path from the main menu), the
    // bracket, the end-of-match screen and its dialogs (the final one also by the path the
    // victory scene opens it at).
    MatchScreens::RegisterField("WorldcupMenu", wcGroupStage::Build);
    Resources::Register<ObjectTemplate>(MainMenuListener::kWcGroupStagePath,
                                        ObjectTemplate::Make("wcGroupStage", wcGroupStage::Build));
    MatchScreens::RegisterField("wcknockOuts", wcKnockOutStage::Build);
    MatchScreens::RegisterField("WCMatchEndMenuManager", wcEndMatchSummary::Build);
    MatchScreens::RegisterField("wcLossMenu", wcLossMenuListener::Build);
    MatchScreens::RegisterField("wcFinalDialog", wcFinalDialogue::Build);
    Resources::Register<ObjectTemplate>(
        PlayerCelebrationMenuListener::kWcFinalDialogPath,
        ObjectTemplate::Make("wcFinalDialog", wcFinalDialogue::Build));

    // The league: the table, the end-of-match screen and the title's dialog (opened by the
    // victory scene at its path).
    MatchScreens::RegisterField("UILeaguaeLevelsMenu", UILeaguaeLevelsMenuManager::Build);
    MatchScreens::RegisterField("UILeagueSummary", UILeaguaeMatchEndMenuManager::Build);
    Resources::Register<ObjectTemplate>(
        leaguageFinalDialogueListener::kPath,
        ObjectTemplate::Make("leaguaeFinalDialog", leaguageFinalDialogueListener::Build));
}

}  // namespace tl
