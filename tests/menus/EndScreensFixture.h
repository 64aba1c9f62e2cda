// EndScreensFixture: the match scene fixture with the UI service laid out on a 1280 x 720
// screen, every match screen registered, a stand-in main menu scene and an empty scene, and
// the screens' buttons pressed with the pointer the way a player (or the autopilot) does.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../match/MatchScene.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchEndScreens.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "platform/Log.h"
#include "platform/ObjectTemplate.h"
#include "platform/Resources.h"
#include "platform/UiButton.h"
#include "platform/UiService.h"
#include "platform/UiText.h"
#include "support/ScreenPointer.h"

namespace tl::test {

// Replaces some screen templates for the life of the object (an empty root named after the
// screen, or nothing at all), and puts back what was there. A screen is a catalogue field
// ("rateMenu") or a resource path ("SubMenus/MatchEndMenu_Tournament", root
// "MatchEndMenu_Tournament").
class ScreenStandIns {
public:
    enum Kind { EMPTY_SCREEN, MISSING };

    ScreenStandIns(const std::vector<std::string>& screens, Kind kind) {
        for (const std::string& screen : screens) {
            const size_t slash = screen.rfind('/');
            const bool isPath = slash != std::string::npos;
            const std::string path = isPath ? screen : InstantiateMenuManager::ScreenPath(screen);
            const std::string root = isPath ? screen.substr(slash + 1) : screen;
            saved_.emplace_back(path, Resources::Find<ObjectTemplate>(path));
            if (kind == MISSING) {
                Resources::Unregister(path);
            } else {
                Resources::Register<ObjectTemplate>(path,
                                                    ObjectTemplate::Make(root, [](GameObject&) {}));
            }
        }
    }
    ~ScreenStandIns() {
        for (auto& [path, tmpl] : saved_) {
            if (tmpl) {
                Resources::Register<ObjectTemplate>(path, tmpl);
            } else {
                Resources::Unregister(path);
            }
        }
    }
    ScreenStandIns(const ScreenStandIns&) = delete;
    ScreenStandIns& operator=(const ScreenStandIns&) = delete;

private:
    std::vector<std::pair<std::string, std::shared_ptr<ObjectTemplate>>> saved_;
};

class EndScreensFixture : public MatchScene {
protected:
    static constexpr const char* kEmptyScene = "EmptyForScreens";

    EndScreensFixture() {
        t.runtime().AddService(&ui);
        ui.SetScreenSize({1280.0f, 720.0f});
        RegisterMatchScreens();
        RegisterMatchEndScreens();
        SceneManager::Register(MatchScreens::kMainMenuScene,
                               [] { GameObject::Create("MenuMarker"); });
        SceneManager::Register(kEmptyScene, [] {});
        ResetFlow();
    }
    ~EndScreensFixture() override {
        ResetFlow();
        t.runtime().RemoveService(&ui);
    }

    // The holders the end screens change besides the match's own.
    static void ResetFlow() {
        GameConstants::matchWin = false;
        GameConstants::DoubleCoinsReward = false;
        GameConstants::SlideCheck = true;
        GameConstants::selectedContinent = "America";
        GameConstants::selectedCountry = 1;
        GameConstants::rewardCurrentState = AdRewardStates::Pause;
        MenuManager::state = MenuState::WELCOME;
        CoreGame::gameTime = 0;
        Time::setTimeScale(1.0f);
    }

    // An empty scene: nothing of a previous screen or match left over.
    void LoadEmpty() {
        SceneManager::LoadScene(kEmptyScene);
        t.Frames(2);
    }

    void LoadQuickMatch() {
        Load();
        GameModeManager::mode = GameModeManager::GameMode::QUICK_MATCH;
        StartPlay();
    }

    // Opens a catalogue screen by field name (or a resource path) and lets it start.
    GameObject* Open(const std::string& fieldOrPath) {
        auto tmpl = InstantiateMenuManager::Template(fieldOrPath);
        if (!tmpl) tmpl = Resources::Find<ObjectTemplate>(fieldOrPath);
        EXPECT_NE(tmpl, nullptr) << fieldOrPath;
        if (!tmpl) return nullptr;
        GameObject* go = GameObject::Instantiate(*tmpl);
        t.Frames(1);
        return go;
    }

    // Presses the button `name` of the open screen `screen` with the pointer, then runs
    // `after` more frames.
    void Press(const char* screen, const char* name, int after = 2) {
        UiButton* b = ButtonOn(screen, name);
        ASSERT_NE(b, nullptr) << "no button " << name << " on " << screen;
        PressWithPointer(t, ui, *b, after);
    }

    static std::string TextOf(const char* screen, const char* label) {
        GameObject* root = GameObject::Find(screen);
        if (!root) return "<no screen>";
        for (UiText* text : root->GetComponentsInChildren<UiText>(true)) {
            if (text->gameObject()->name() == label) return text->text;
        }
        return "<no label>";
    }

    // Play stands still for `frames` frames: neither the clock nor the ball moves.
    void ExpectFrozen(int frames = 60) {
        const float clock = ScorerTimeHUD::share->timeMatch;
        const Vec3 at = ball->transform().position();
        t.Frames(frames);
        EXPECT_EQ(ScorerTimeHUD::share->timeMatch, clock);
        EXPECT_EQ(ball->transform().position(), at);
    }

    static bool InMenuScene() {
        return SceneManager::GetActiveSceneName() == MatchScreens::kMainMenuScene &&
               GameObject::Find("MenuMarker") != nullptr;
    }

    UiService ui;
};

}  // namespace tl::test
