// Menus without a mouse: the arrow keys and the d-pad move the focus between the buttons of
// the topmost canvas that allows it, Enter and the pass button press the focused one, but
// only once the screen has been up for a moment; the match HUD's buttons are never chosen.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/InputService.h"

namespace tl::test {
namespace {

using Span = InputScript::Span;

class UiNavigatorTest : public UiFixture {
protected:
    UiNavigatorTest() {
        t.runtime().RemoveService(&ui);
        // Input first, so the UI sees this frame's keys.
        t.runtime().AddService(&input);
        t.runtime().AddService(&ui);
    }
    ~UiNavigatorTest() override { t.runtime().RemoveService(&input); }

    // A menu: OK and Cancel side by side, Help below OK.
    UiCanvas* Menu(int sortingOrder = 10) {
        UiCanvas* c = Canvas("Menu");
        c->sortingOrder = sortingOrder;
        c->keyboardNavigation = true;
        ok = Button(&c->transform(), "OK", {500.0f, 400.0f}, {200.0f, 60.0f}, &log);
        cancel = Button(&c->transform(), "Cancel", {780.0f, 400.0f}, {200.0f, 60.0f}, &log);
        help = Button(&c->transform(), "Help", {500.0f, 250.0f}, {200.0f, 60.0f}, &log);
        return c;
    }

    void Key(tl::Key key) {
        input.script().HoldKey(key, input.script().FromNow(1));
        t.Frames(2);  // pressed, then released
    }
    void PadButton(GamepadButton b) {
        input.script().HoldGamepadButton(b, input.script().FromNow(1));
        t.Frames(2);
    }
    int Clicks(const std::string& name) const {
        int n = 0;
        for (const std::string& e : log) n += e == name + ":click";
        return n;
    }

    InputService input;
    std::vector<std::string> log;
    UiButton* ok = nullptr;
    UiButton* cancel = nullptr;
    UiButton* help = nullptr;
};

TEST_F(UiNavigatorTest, ArrowsMoveTheFocusAndEnterPressesIt) {
    Menu();
    t.Frames(1);
    EXPECT_TRUE(ok->focused());  // the first button, at once
    t.Seconds(UiNavigator::kArmTime);

    Key(Key::Right);
    EXPECT_TRUE(cancel->focused());
    EXPECT_FALSE(ok->focused());
    Key(Key::Right);  // nothing further right: the focus stays
    EXPECT_TRUE(cancel->focused());
    Key(Key::Left);
    Key(Key::Down);
    EXPECT_TRUE(help->focused());

    Key(Key::Enter);
    EXPECT_EQ(Clicks("Help"), 1);
    EXPECT_EQ(Clicks("OK"), 0);
}

TEST_F(UiNavigatorTest, AScreenCanNameItsFirstChoice) {
    Menu();
    help->defaultFocus = true;
    t.Seconds(UiNavigator::kArmTime + 0.1f);
    EXPECT_TRUE(help->focused());
    Key(Key::Enter);
    EXPECT_EQ(Clicks("Help"), 1);
}

TEST_F(UiNavigatorTest, TheGamepadDrivesTheSameFocus) {
    Menu();
    t.Seconds(UiNavigator::kArmTime + 0.1f);
    PadButton(GamepadButton::DpadRight);
    EXPECT_TRUE(cancel->focused());
    PadButton(GamepadButton::A);  // the pass button
    EXPECT_EQ(Clicks("Cancel"), 1);
}

TEST_F(UiNavigatorTest, APressAsTheScreenOpensDoesNotCount) {
    Menu();
    Key(Key::Enter);  // two frames after opening
    EXPECT_EQ(Clicks("OK"), 0);
    t.Seconds(UiNavigator::kArmTime);
    Key(Key::Enter);
    EXPECT_EQ(Clicks("OK"), 1);
}

TEST_F(UiNavigatorTest, OnlyTheTopmostNavigableCanvasTakesTheKeys) {
    Menu(10);
    // A dialog over the menu takes the focus; a HUD above both (no navigation) is skipped.
    UiCanvas* dialog = Canvas("Dialog");
    dialog->sortingOrder = 20;
    dialog->keyboardNavigation = true;
    UiButton* yes = Button(&dialog->transform(), "Yes", {640.0f, 360.0f}, {200.0f, 60.0f}, &log);
    UiCanvas* hud = Canvas("Hud");
    hud->sortingOrder = 30;
    Button(&hud->transform(), "Shoot", {1100.0f, 100.0f}, {120.0f, 120.0f}, &log);
    t.Seconds(UiNavigator::kArmTime + 0.1f);
    EXPECT_TRUE(yes->focused());
    EXPECT_FALSE(ok->focused());
    Key(Key::Enter);
    EXPECT_EQ(Clicks("Yes"), 1);
    EXPECT_EQ(Clicks("Shoot"), 0);

    // The dialog closes: the menu beneath gets the keys back, freshly armed.
    GameObject::Destroy(dialog->gameObject());
    t.Frames(2);
    EXPECT_TRUE(ok->focused());
    Key(Key::Enter);
    EXPECT_EQ(Clicks("OK"), 0);
    t.Seconds(UiNavigator::kArmTime);
    Key(Key::Enter);
    EXPECT_EQ(Clicks("OK"), 1);
}

TEST_F(UiNavigatorTest, AHiddenOrDisabledButtonIsSkipped) {
    Menu();
    cancel->interactable = false;
    help->gameObject()->SetActive(false);
    t.Seconds(UiNavigator::kArmTime + 0.1f);
    Key(Key::Right);
    Key(Key::Down);
    EXPECT_TRUE(ok->focused());
    // The focused button itself going away moves the focus to what is left.
    cancel->interactable = true;
    ok->gameObject()->SetActive(false);
    t.Frames(1);
    EXPECT_TRUE(cancel->focused());
}

}  // namespace
}  // namespace tl::test
