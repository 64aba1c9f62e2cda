// MenuManager: the menu scene's first screen, chosen from the menu state.
#include "menus/MenuManager.h"

#include <string>
#include <string_view>

#include "economy/AchievementManager.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/PlaceholderScreen.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace tl {
namespace {

constexpr const char* kMapScene = "MapScene";  // what ControllerScript::LoadLevelMenuScene loads

// A first run begins with a team choice; while the screen of that choice is still a
// stand-in, with the welcome screen instead ("FirstMatch" is set by the team choice, so
// until then every run would open on "Coming soon").
bool FirstRunChoiceOn(std::string_view field) {
    return !PlaceholderScreen::IsStandIn(InstantiateMenuManager::ScreenPath(field));
}

// States without a screen of their own: a returning player is welcomed, a new one picks a
// team. ("FirstMatch" is set once the first-run team choice is done.)
void OpenDefaultScreen(bool firstRunDone) {
    if (firstRunDone || !FirstRunChoiceOn("teamSelection")) {
        TL_OPEN_SCREEN(welcomeMenu);
    } else {
        TL_OPEN_SCREEN(teamSelection);
    }
}

}  // namespace

bool MenuManager::InMenuScene() {
    return GameObject::Find(kObjectName) != nullptr;
}

void MenuManager::Start() {
    GameConstants::loadMySelectedTeam();
    // Whatever the last visit earned (a match's goals and wins, coins) unlocks here.
    AchievementManager::CheckProgress();
    // The first menu of a run with the advertising controller up reads the team once more,
    // after the controller's own start-up.
    if (GameObject::FindWithTag("UI") && GameConstants::isfirstTime) {
        GameConstants::loadMySelectedTeam();
        GameConstants::isfirstTime = false;
    }
    OpenScreenOfState();
}

void MenuManager::OpenScreenOfState() {
    const bool firstRunDone = ControllerScript::isPlayingFirstTime();
    switch (state) {
        case MenuState::WELCOME:
            // A first run starts with the team choice of the gym screen.
            if (firstRunDone || !FirstRunChoiceOn("gymMenu")) {
                TL_OPEN_SCREEN(welcomeMenu);
            } else {
                TL_OPEN_SCREEN(gymMenu);
            }
            return;
        case MenuState::MAIN_MENU:
        case MenuState::CAREER_MENU:
            TL_OPEN_SCREEN(mainMenu);
            return;
        case MenuState::LANGUAGE_MENU:
            GameObject::Instantiate(kLanguageSettingsPath);
            return;
        case MenuState::PLAYER_CUSTOM_MENU:
            TL_OPEN_SCREEN(teamSelection);
            return;
        case MenuState::PLAYER_GYM_MENU:
            TL_OPEN_SCREEN(gymMenu);
            return;
        case MenuState::PLAYER_POSTCUSTOM_MENU:
            GameObject::Instantiate(kPostCustomizationPath);
            return;
        case MenuState::MAP_MENU:
            if (SceneManager::IsRegistered(kMapScene)) {
                ControllerScript::LoadLevelMenuScene();
            } else {
                Log::Warning("MenuManager: no map scene in this build; showing the main menu");
                TL_OPEN_SCREEN(mainMenu);
            }
            return;
        case MenuState::LEAGUAE_MENU:
            TL_OPEN_SCREEN(UILeaguaeLevelsMenu);
            return;
        case MenuState::SUDDEN_DEATH_MENU:
            TL_OPEN_SCREEN(suddenDeath);
            return;
        case MenuState::VERSUS_MENU:
            TL_OPEN_SCREEN(versusMenu);
            return;
        case MenuState::WORLDCUP_MENU:
            // Back from a World Cup match: the group table, or the bracket once the
            // knockouts have begun.
            if (GameConstants::wcknockoutMatch == 0) {
                TL_OPEN_SCREEN(WorldcupMenu);
            } else {
                TL_OPEN_SCREEN(wcknockOuts);
            }
            return;
        case MenuState::WCKNOCKOUTS:
            TL_OPEN_SCREEN(wcknockOuts);
            return;
        case MenuState::WORLD_MAP:
            TL_OPEN_SCREEN(worldMap);
            return;
        case MenuState::DEFAULT_RESET:
            TL_OPEN_SCREEN(welcomeMenu);
            return;
        case MenuState::INSUFFICIENT_COIN_MENU:
        case MenuState::FIGHT_MENU:
        case MenuState::TOURNAMENT_MENU:
        case MenuState::CUSTOMIZE_MENU:
        case MenuState::SELECTION_MENU:
        case MenuState::STADIUM_SELECTION_MENU:
        case MenuState::ACHIEVEMENT_MENU:
        case MenuState::EARN_COINS_MENU:
            OpenDefaultScreen(firstRunDone);
            return;
    }
    Log::Warning("MenuManager: unknown menu state " + std::to_string(static_cast<int>(state)) +
                 "; showing the default screen");
    OpenDefaultScreen(firstRunDone);
}

}  // namespace tl
