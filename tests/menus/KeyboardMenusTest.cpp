// Without a mouse: the first screen's kick-off and the main menu's quick match start a
// match from the keyboard (Enter) and the gamepad (A), as the arrows / d-pad choose.
#include "MenuFixture.h"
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
    ASSERT_NE(GameObject::FindWithTag(PlaceholderScreen::kMainMenuTag), nullptr);
    t.Seconds(UiNavigator::kArmTime + 0.1f);
    // Down to the modes and back up: the focus comes home to QUICK MATCH.
    Pad(GamepadButton::DpadDown);
    Pad(GamepadButton::DpadUp);
    UiButton* quick = ButtonOf("mainMenu", "QuickMatch");
    ASSERT_NE(quick, nullptr);
    EXPECT_TRUE(quick->focused());
    Pad(GamepadButton::A);
    EXPECT_TRUE(InMatch());
    EXPECT_EQ(GameModeManager::mode, GameModeManager::GameMode::QUICK_MATCH);
}

}  // namespace
}  // namespace tl::test
