// MenuFixture: a headless runtime with the UI laid out on a 1280 x 720 screen, the game's
// pictures and every screen registered, a light menu scene (just the MenuManager) and a
// marker scene standing in for the match; buttons are pressed with the pointer
// (ScreenPointer), as a player presses them.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "content/ContentLibrary.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "menus/AlertDialogManager.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "platform/UiRect.h"
#include "platform/UiService.h"
#include "platform/UiText.h"
#include "support/ScreenPointer.h"
#include "support/TestRuntime.h"

namespace tl::test {

class MenuFixture : public ::testing::Test {
protected:
    static constexpr const char* kMenuScene = "MenuManagerOnly";
    static constexpr const char* kMatchScene = "Football_Match";  // a marker, no match

    MenuFixture() {
        static const bool pictures = [] {
            ContentLibrary::RegisterAll();
            return true;
        }();
        (void)pictures;
        RegisterMatchScreens();
        SceneManager::ClearRegistry();  // only the scenes a test registers
        t.runtime().AddService(&ui);
        ui.SetScreenSize({1280.0f, 720.0f});
        SceneManager::Register(kMenuScene, [] {
            InstantiateMenuManager::Ensure();
            GameObject::Create(MenuManager::kObjectName)->AddComponent<MenuManager>();
        });
        SceneManager::Register(kMatchScene, [] { GameObject::Create("MatchMarker"); });
        ResetHolders();
    }
    ~MenuFixture() override {
        ResetHolders();
        t.runtime().RemoveService(&ui);
    }

    static void ResetHolders() {
        MenuManager::state = MenuState::WELCOME;
        MenuManager::subState = SubMenuState::MAIN_MENU;
        GameModeManager::mode = GameModeManager::GameMode::NONE;
        GameConstants::wcknockoutMatch = 0;
        GameConstants::isfirstTime = true;
        GameConstants::TutorialOnHai = true;
        GameConstants::rewardCurrentState = AdRewardStates::Pause;
        ControllerScript::team2 = 0;
        ControllerScript::team2Name.clear();
        AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveAllListeners();
        Time::setTimeScale(1.0f);
    }

    // The light menu scene with `state`, as a player whose first-run team choice is done
    // (or not).
    void OpenMenuScene(MenuState state, bool firstRunDone = true) {
        Prefs::SetInt(GameConstants::kFirstMatchKey, firstRunDone ? 1 : 0);
        MenuManager::state = state;
        SceneManager::LoadScene(kMenuScene);
        t.Frames(2);
    }

    static UiButton* ButtonOf(const char* screen, const char* name) {
        return ButtonOn(screen, name);
    }

    void Press(const char* screen, const char* name, int after = 2) {
        UiButton* b = ButtonOn(screen, name);
        ASSERT_NE(b, nullptr) << "no button " << name << " on " << screen;
        PressWithPointer(t, ui, *b, after);
    }

    // The first object named `name` under `root` (inactive ones too), or nullptr.
    static GameObject* Child(GameObject* root, std::string_view name) {
        if (!root) return nullptr;
        for (UiRect* r : root->GetComponentsInChildren<UiRect>(true)) {
            if (r->gameObject()->name() == name) return r->gameObject();
        }
        return nullptr;
    }

    static std::string TextOf(GameObject* root, const char* label) {
        if (!root) return "<no screen>";
        for (UiText* text : root->GetComponentsInChildren<UiText>(true)) {
            if (text->gameObject()->name() == label) return text->text;
        }
        return "<no label>";
    }

    TestRuntime t;
    UiService ui;
};

}  // namespace tl::test
