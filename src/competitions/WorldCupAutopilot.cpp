// WorldCupAutopilot: the World Cup's way through the menus for the autopilot.
#include "competitions/WorldCupAutopilot.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "competitions/WorldCupFlow.h"
#include "controls/Autopilot.h"
#include "economy/GameConstants.h"
#include "menus/MainMenuListener.h"
#include "platform/GameObject.h"

namespace tl {
namespace {

using GC = GameConstants;

// What entering the World Cup from the main menu costs now: the lock while it is shut and
// this World Cup's entry fee while it is unpaid.
int EntryCost() {
    int cost = 0;
    if (!GC::isItemUnlocked(GC::kWorldCupKey)) cost += MainMenuListener::kWorldCupLockPrice;
    if (GC::isWC_Unlocked() != 1) cost += GC::wcTournamentEntryFees;
    return cost;
}

std::string MainMenuButton(Autopilot& pilot) {
    const int cost = EntryCost();
    const int coins = GC::getCoins();
    if (coins < cost) {
        pilot.Fail("entering the World Cup costs " + std::to_string(cost) +
                   " coins and the wallet holds " + std::to_string(coins));
        return {};
    }
    // The lock's panel is up: buy the unlock, then the card asks the fee.
    const MainMenuListener* menu = MainMenuListener::Share;
    if (menu && menu->alertPanel && menu->alertPanel->activeSelf()) return "Unlock";
    return "WorldCup";
}

}  // namespace

void RegisterWorldCupAutopilotPlan() {
    Autopilot::RegisterPlan("worldcup", [] {
        AutopilotPlan plan;
        plan.mode = "WORLDCUP";
        // Later entries are the screens that open over earlier ones.
        plan.toMatch = AutopilotPlan::ThenSetUp({
            {"welcomeMenu", "Play"},
            {"mainMenu", "WorldCup"},
            {"EntryFeeDialog", "OK"},
            {"WorldcupMenu", "Next"},
            {"wcGroupStage", "Next"},
            {"wcknockOuts", "Next"},
            // A World Cup that is over (lost, or won and shown): a new one.
            {"wcLossMenu", "OK"},
            {"PlayerCelebrationMenu", "Back"},
            {"wcFinalDialog", "OK"},
            // The qualification notice, and the new-World-Cup question after a final.
            {"alertMenu", "OK"},
        });
        plan.button = [](std::string_view root, Autopilot& pilot) -> std::string {
            return root == "mainMenu" ? MainMenuButton(pilot) : std::string();
        };
        plan.inMatch = {
            {"WCMatchCollectCoins", "Collect"},
            {"WCMatchEndMenuManager", "Next"},
        };
        plan.matchEnd = "WCMatchEndMenuManager";
        // Home through the World Cup's own screens; the World Cup stays saved as it stands.
        plan.leave = {
            {"PlayerCelebrationMenu", "Back"}, {"wcFinalDialog", "OK"}, {"WorldcupMenu", "Home"},
            {"wcGroupStage", "Home"},          {"wcknockOuts", "Home"},
        };
        plan.moreMatches = [] {
            const std::string stage = WorldCupFlow::Stage();
            return stage != "won" && stage != "out";
        };
        plan.report = [](nlohmann::ordered_json& report) { WorldCupFlow::Report(report); };
        return plan;
    });
}

}  // namespace tl
