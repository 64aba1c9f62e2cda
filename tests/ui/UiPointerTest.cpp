// Pointer input on the UI: hit testing, the press / release / click sequence of buttons,
// bubbling to the element that takes an event, drags, and the input service's pointer.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/InputEvent.h"
#include "platform/InputService.h"
#include "platform/UiCanvasGroup.h"
#include "platform/UiEventTrigger.h"
#include "platform/UiText.h"

namespace tl::test {
namespace {

using Log = std::vector<std::string>;

TEST_F(UiFixture, ClickIsPressThenReleaseOverTheSameButton) {
    Log log;
    Transform* root = &Canvas()->transform();
    Button(root, "A", {400, 360}, {200, 100}, &log);
    Button(root, "B", {880, 360}, {200, 100}, &log);

    Click(At(400, 360));
    EXPECT_EQ(log, (Log{"A:press", "A:release", "A:click"}));

    // Down on A, up on B: A lets go without a click and B hears nothing.
    log.clear();
    Press(At(400, 360));
    MoveTo(At(880, 360));
    Release(At(880, 360));
    EXPECT_EQ(log, (Log{"A:press", "A:release"}));

    // Wandering off and coming back before letting go still clicks.
    log.clear();
    Press(At(400, 360));
    MoveTo(At(700, 100));
    MoveTo(At(410, 370));
    Release(At(410, 370));
    EXPECT_EQ(log, (Log{"A:press", "A:release", "A:click"}));

    // Pressed and let go between two frames.
    log.clear();
    ui.SetPointer({0, At(880, 360), false, true, true, false, 0.0f});
    t.Frames(1);
    EXPECT_EQ(log, (Log{"B:press", "B:release", "B:click"}));

    // Nothing under the pointer: nothing happens.
    log.clear();
    Click(At(640, 600));
    EXPECT_TRUE(log.empty());
}

TEST_F(UiFixture, TheTopmostElementTakesThePress) {
    Log log;
    UiCanvas* high = Canvas("High");
    high->sortingOrder = 5;
    UiCanvas* low = Canvas("Low");  // made later, but its lower order draws it underneath
    low->sortingOrder = 1;
    Button(&high->transform(), "High", {640, 360}, {200, 200}, &log);
    Button(&low->transform(), "Low", {640, 360}, {200, 200}, &log);
    UiButton* under = Button(&high->transform(), "Under", {300, 360}, {200, 200}, &log);
    Button(&high->transform(), "Over", {420, 360}, {200, 200}, &log);  // later sibling
    Button(&under->transform(), "Child", {50, 100}, {40, 40}, &log);   // over its parent

    Click(At(640, 360));
    Click(At(360, 360));                                             // where Over and Under overlap
    Click(At(250, 360));                                             // the child
    Click(At(210, 360));                                             // Under beside the child
    EXPECT_EQ(log, (Log{"High:press", "High:release", "High:click",  //
                        "Over:press", "Over:release", "Over:click",  //
                        "Child:press", "Child:release", "Child:click",  //
                        "Under:press", "Under:release", "Under:click"}));
    EXPECT_EQ(ui.Raycast(At(250, 360)), GameObject::Find("Child"));
    EXPECT_EQ(ui.Raycast(At(1000, 700)), nullptr);
}

TEST_F(UiFixture, NonInteractableButtonsIgnoreThePointerButStillCoverWhatIsBelow) {
    Log log;
    Transform* root = &Canvas()->transform();
    Button(root, "Below", {640, 360}, {300, 300}, &log);
    UiButton* off = Button(root, "Off", {640, 360}, {100, 100}, &log);
    off->interactable = false;
    t.Frames(1);
    EXPECT_NE(off->GetComponent<UiRect>()->tint, glm::vec4(1.0f));  // looks disabled

    Click(At(640, 360));
    EXPECT_TRUE(log.empty());
    off->Click();  // nor does code click it
    EXPECT_TRUE(log.empty());

    // A group switched off disables every button in it.
    off->interactable = true;
    off->gameObject()->AddComponent<UiCanvasGroup>()->interactable = false;
    Click(At(640, 360));
    EXPECT_TRUE(log.empty());

    // A group that lets the pointer through uncovers the button below.
    off->GetComponent<UiCanvasGroup>()->blocksRaycasts = false;
    Click(At(640, 360));
    EXPECT_EQ(log, (Log{"Below:press", "Below:release", "Below:click"}));
}

TEST_F(UiFixture, WhatTheRayPassesThrough) {
    Log log;
    Transform* root = &Canvas()->transform();
    UiButton* button = Button(root, "Button", {640, 360}, {300, 100}, &log);
    // Its caption covers it but lets the press reach the button.
    UiRect* caption = UiRect::Create("Caption", &button->transform());
    caption->Stretch();
    caption->gameObject()->AddComponent<UiText>()->text = "PLAY";
    // A decoration that opts out of hits, and a hidden cover.
    UiRect* glow = Box(root, "Glow", {640, 360}, {400, 200});
    glow->GetComponent<UiImage>()->raycastTarget = false;
    UiRect* cover = Box(root, "Cover", {640, 360}, {400, 200});
    cover->gameObject()->SetActive(false);

    Click(At(640, 360));
    EXPECT_EQ(log, (Log{"Button:press", "Button:release", "Button:click"}));

    // An opaque label takes the press itself and, with no handler, hands it up.
    log.clear();
    caption->GetComponent<UiText>()->raycastTarget = true;
    EXPECT_EQ(ui.Raycast(At(640, 360)), caption->gameObject());
    Click(At(640, 360));
    EXPECT_EQ(log, (Log{"Button:press", "Button:release", "Button:click"}));

    // An image with no handler anywhere above still blocks the press.
    log.clear();
    cover->gameObject()->SetActive(true);
    Click(At(640, 360));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(ui.IsPointerOverUi(0));
}

TEST_F(UiFixture, PressedLookLastsWhileHeldOverTheButton) {
    Log log;
    UiButton* b = Button(&Canvas()->transform(), "Kick", {640, 360}, {200, 200}, &log);
    UiRect* r = b->GetComponent<UiRect>();
    t.Frames(1);
    const float width = r->ScreenBounds().size().x;
    Press(At(640, 360));
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(r->tint, b->pressedTint);
    EXPECT_NEAR(r->ScreenBounds().size().x, width * b->pressedScale, 1e-2f);
    MoveTo(At(1000, 100));  // slid off: still held, looks normal
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(r->tint, glm::vec4(1.0f));
    MoveTo(At(650, 360));
    EXPECT_EQ(r->tint, b->pressedTint);
    Release(At(650, 360));
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(r->tint, glm::vec4(1.0f));
    EXPECT_NEAR(r->ScreenBounds().size().x, width, 1e-2f);
}

TEST_F(UiFixture, AHeldButtonLetsGoWhenHiddenOrWhenThePressIsCalledOff) {
    Log log;
    UiButton* kick = Button(&Canvas()->transform(), "Kick", {640, 360}, {200, 200}, &log);
    Press(At(640, 360));
    kick->gameObject()->SetActive(false);  // the tutorial hides it mid-press
    EXPECT_EQ(log, (Log{"Kick:press", "Kick:release"}));
    Release(At(640, 360));
    EXPECT_EQ(log.size(), 2u);

    // Focus lost while held: no release (no shot), no click, but the hold ends.
    log.clear();
    kick->gameObject()->SetActive(true);
    Press(At(640, 360));
    ui.SetPointer({0, At(640, 360), false, false, false, true, 0.0f});
    t.Frames(1);
    EXPECT_EQ(log, (Log{"Kick:press", "Kick:cancel"}));
    EXPECT_FALSE(kick->isPressed());
}

TEST_F(UiFixture, EventTriggersTakeOnlyTheEventsTheyHandle) {
    Log log;
    Transform* root = &Canvas()->transform();
    UiButton* button = Button(root, "Button", {640, 360}, {300, 300}, &log);
    UiRect* pad = Box(&button->transform(), "Pad", {150, 150}, {100, 100});
    auto* trigger = pad->gameObject()->AddComponent<UiEventTrigger>();
    trigger->onDrag.AddListener([&](const UiPointerEvent& e) {
        log.push_back("Pad:drag " + std::to_string(int(e.delta.x)));
    });
    // The trigger drags; the press and the click go past it to the button, and once the
    // drag starts the button lets go without a click.
    Drag(At(640, 360), At(700, 360), 3);
    EXPECT_EQ(log,
              (Log{"Button:press", "Button:release", "Pad:drag 20", "Pad:drag 20", "Pad:drag 20"}));
}

// The input service reads events at the start of the frame: it runs before the UI.
class InputPointerTest : public UiFixture {
protected:
    InputPointerTest() {
        input.SetWindowSize(1280, 720);
        t.runtime().RemoveService(&ui);
        t.runtime().AddService(&input);
        t.runtime().AddService(&ui);
    }
    ~InputPointerTest() override { t.runtime().RemoveService(&input); }
    void Send(const InputEvent& e) { input.HandleEvent(e.sdl()); }
    InputService input;
};

TEST_F(InputPointerTest, TheMouseClicksAndLosingFocusCancelsAHold) {
    Log log;
    Button(&Canvas()->transform(), "Play", {640, 360}, {200, 100}, &log);
    const glm::vec2 at = At(640, 360);
    Send(InputEvent::MouseMove(at));
    Send(InputEvent::MouseButton(at, true));
    t.Frames(1);
    EXPECT_EQ(log, (Log{"Play:press"}));
    Send(InputEvent::MouseButton(at, false));
    t.Frames(1);
    EXPECT_EQ(log, (Log{"Play:press", "Play:release", "Play:click"}));

    // The window loses focus while the button is held: the hold is called off.
    log.clear();
    Send(InputEvent::MouseButton(at, true));
    t.Frames(1);
    Send(InputEvent::FocusLost());
    t.Frames(2);
    EXPECT_EQ(log, (Log{"Play:press", "Play:cancel"}));
}

TEST_F(InputPointerTest, TwoFingersHoldTwoButtons) {
    Log log;
    Transform* root = &Canvas()->transform();
    Button(root, "Kick", {1000, 150}, {120, 120}, &log);
    Button(root, "Sprint", {1160, 150}, {120, 120}, &log);
    auto norm = [](glm::vec2 p) { return p / glm::vec2(1280.0f, 720.0f); };
    Send(InputEvent::FingerDown(7, norm(At(1000, 150))));
    t.Frames(1);
    Send(InputEvent::FingerDown(9, norm(At(1160, 150))));
    t.Frames(1);
    Send(InputEvent::FingerUp(7, norm(At(1000, 150))));
    t.Frames(1);
    EXPECT_EQ(log, (Log{"Kick:press", "Sprint:press", "Kick:release", "Kick:click"}));
    Send(InputEvent::FingerUp(9, norm(At(1160, 150))));
    t.Frames(1);
    EXPECT_EQ(log.back(), "Sprint:click");
}

}  // namespace
}  // namespace tl::test
