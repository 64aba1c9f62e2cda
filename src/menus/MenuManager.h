// MenuManager: which screen the main menu scene opens. There is no screen stack: a screen
// that must come back after a scene load (the World Cup table after a World Cup match, say)
// sets `state` before the load, and the menu scene's MenuManager opens it when it starts.
#pragma once

#include "platform/Component.h"

namespace tl {

// The numbers are stored and compared, so they are fixed.
enum class MenuState : int {
    WELCOME = 0,
    MAIN_MENU = 1,
    LANGUAGE_MENU = 2,
    PLAYER_CUSTOM_MENU = 3,
    PLAYER_GYM_MENU = 4,
    PLAYER_POSTCUSTOM_MENU = 5,
    INSUFFICIENT_COIN_MENU = 6,
    MAP_MENU = 7,
    FIGHT_MENU = 8,
    TOURNAMENT_MENU = 9,
    LEAGUAE_MENU = 10,
    SUDDEN_DEATH_MENU = 11,
    VERSUS_MENU = 12,
    CUSTOMIZE_MENU = 13,
    WORLDCUP_MENU = 14,
    SELECTION_MENU = 15,
    WCKNOCKOUTS = 16,
    CAREER_MENU = 17,
    STADIUM_SELECTION_MENU = 18,
    ACHIEVEMENT_MENU = 19,
    EARN_COINS_MENU = 20,
    WORLD_MAP = 21,
    DEFAULT_RESET = 22,
};

// Recorded by a few screens; nothing decides on it.
enum class SubMenuState : int {
    MAIN_MENU = 0,
    VERSUS = 1,
    CUSTOM_PLAYER = 2,
    POST_CUSTOM = 3,
    STORE = 4,
    GYM = 5,
};

class MenuManager : public Component {
public:
    static constexpr const char* kObjectName = "MenuManager";
    static constexpr const char* kLanguageSettingsPath = "Menus/LanguageSettings";
    static constexpr const char* kPostCustomizationPath = "Menus/PostCustomizationMenu";

    static inline MenuState state = MenuState::WELCOME;             // screen of the next menu scene
    static inline SubMenuState subState = SubMenuState::MAIN_MENU;  // recorded only

    // True in the menu scene (its MenuManager object is there): screens that close to the
    // main menu open it in place there, and load the menu scene from anywhere else.
    static bool InMenuScene();

    void Start() override;

private:
    void OpenScreenOfState();
};

}  // namespace tl
