// Without a mouse: the first screen's kick-off and the main menu's quick match start a
// match from the keyboard (Enter) and the gamepad (A), as the arrows / d-pad choose.
#include "MenuFixture.h"
#include "menus/MainMenuListener.h"
#include "menus/PlaceholderScreen.h"
#include "menus/PreviewPanel.h"
#include "platform/InputService.h"
#include "platform/UiNavigator.h"

namespace tl::test {
namespace {

class KeyboardMenus : public MenuFixture {
protected:
    KeyboardMenus() {
        // Input before the UI, so the UI sees this frame's keys.
        t.runtime().RemoveService(&ui);
        t.runtime().AddService(&input);
        t.runtime().AddService(&ui);
    }
    ~KeyboardMenus() override { t.runtime().RemoveService(&input); }

    void Key(Key key) {
        input.script().HoldKey(key, input.script().FromNow(1));
        t.Frames(3);
    }
    void Pad(GamepadButton b) {
        input.script().HoldGamepadButton(b, input.script().FromNow(1));
        t.Frames(3);
    }
    bool InMatch() const { return SceneManager::GetActiveSceneName() == kMatchScene; }

    InputService input;
};

TEST_F(KeyboardMenus, EnterKicksOffFromThePreview) {
    PreviewPanel::Build("Pakistan", "France");
    t.Seconds(UiNavigator::kArmTime + 0.1f);
    Key(Key::Enter);
    EXPECT_TRUE(InMatch());
}

TEST_F(KeyboardMenus, TheGamepadStartsAQuickMatchFromTheMainMenu) {
    OpenMenuScene(MenuState::MAIN_MENU);
    ASSERT_NE(GameObject::FindWithTag(MainMenuListener::kTag), nullptr);
    t.Seconds(UiNavigator::kArmTime + 0.1f);
    // Down to Back and up again: the focus comes home to QUICK MATCH.
    Pad(GamepadButton::DpadDown);
    EXPECT_TRUE(ButtonOf("mainMenu", "Back")->focused());
    Pad(GamepadButton::DpadUp);
    UiButton* quick = ButtonOf("mainMenu", "QuickMatch");
    ASSERT_NE(quick, nullptr);
    EXPECT_TRUE(quick->focused());
    Pad(GamepadButton::A);
    EXPECT_EQ(GameModeManager::mode, GameModeManager::GameMode::QUICK_MATCH);
    // The versus screen next, or the match itself while that screen is still to come.
    if (PlaceholderScreen::IsStandIn(InstantiateMenuManager::ScreenPath("versusMenu"))) {
        EXPECT_TRUE(InMatch());
    } else {
        EXPECT_NE(GameObject::Find("versusMenu"), nullptr);
    }
}

// The arrows and Enter from the welcome screen through the modes to the versus screen,
// Escape all the way back, and on the welcome screen Escape quits.
TEST_F(KeyboardMenus, ArrowsAndEnterGoForwardEscapeGoesBack) {
    auto open = [](const char* name) {
        GameObject* go = GameObject::Find(name);
        return go && !go->isDestroyPending();
    };
    auto arm = [this] { t.Seconds(UiNavigator::kArmTime + 0.1f); };
    OpenMenuScene(MenuState::WELCOME);
    arm();
    EXPECT_TRUE(ButtonOf("welcomeMenu", "Play")->focused());
    Key(Key::Enter);
    ASSERT_TRUE(open("mainMenu"));
    EXPECT_FALSE(open("welcomeMenu"));
    arm();
    Key(Key::Right);  // quick match -> penalties
    EXPECT_TRUE(ButtonOf("mainMenu", "Penalties")->focused());
    Key(Key::Enter);
    ASSERT_TRUE(open("versusMenu"));
    EXPECT_EQ(GameModeManager::mode, GameModeManager::GameMode::PENALTY);
    arm();
    Key(Key::Escape);
    ASSERT_TRUE(open("mainMenu"));
    EXPECT_FALSE(open("versusMenu"));
    arm();
    Key(Key::Escape);
    ASSERT_TRUE(open("welcomeMenu"));
    EXPECT_FALSE(open("mainMenu"));
    // Over the welcome screen a dialog takes Escape first; then Escape quits.
    arm();
    Key(Key::Down);  // from Play to the tiles, then along them to More
    UiButton* more = ButtonOf("welcomeMenu", "More");
    for (int i = 0; i < 6 && !more->focused(); ++i) Key(Key::Right);
    ASSERT_TRUE(more->focused());
    Key(Key::Enter);
    EXPECT_TRUE(ButtonOf("welcomeMenu", "SettingsMenu")->focused());  // the first of the others
    Key(Key::Right);
    Key(Key::Right);
    EXPECT_TRUE(ButtonOf("welcomeMenu", "ClearAll")->focused());
    Key(Key::Enter);
    ASSERT_TRUE(open("alertMenu"));
    arm();
    Key(Key::Escape);
    EXPECT_FALSE(open("alertMenu"));
    EXPECT_FALSE(t.runtime().quitRequested());
    arm();
    Key(Key::Escape);
    EXPECT_TRUE(t.runtime().quitRequested());
}

}  // namespace
}  // namespace tl::test
