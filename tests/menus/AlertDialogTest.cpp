// The confirmation dialog's protocol (OK runs the handlers and keeps them, close drops them
// all), the no-video notice, and the in-match offer of a power kick that waits under the
// dialog.
#include <string>
#include <vector>

#include "../match/MatchScene.h"
#include "MenuFixture.h"
#include "controls/HudButtonListener.h"
#include "menus/NoVideoAlertDialogManager.h"
#include "platform/UiCanvas.h"

namespace tl::test {
namespace {

using AlertDialogTest = MenuFixture;
using Dialog = AlertDialogManager;

// Opens the screen directly rather than through Ask, so the test fills the dialog's class-level
// fields itself. Each handler appends its own number, so comparing with {1, 2} checks both the
// order and that neither ran twice.
TEST_F(AlertDialogTest, OkRunsEveryHandlerInOrderAndLeavesThemRegistered) {
    std::vector<int> ran;
    Dialog::AlertDialogConfirmButtonClicked.AddListener([&] { ran.push_back(1); });
    Dialog::AlertDialogConfirmButtonClicked.AddListener([&] { ran.push_back(2); });
    Dialog::descriptionText = "Are you sure?";
    Dialog::enableCloseButton = true;
    Dialog::shouldShowCoinWidget = false;
    GameObject* dialog = TL_OPEN_SCREEN(alertMenu);
    ASSERT_NE(dialog, nullptr);
    t.Frames(1);
    EXPECT_EQ(TextOf(dialog, "Description"), "Are you sure?");
    EXPECT_NE(ButtonOf("alertMenu", "Close"), nullptr);
    EXPECT_FALSE(GameObject::Find("CoinWidget"));

    Press("alertMenu", "OK");
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(GameObject::Find("alertMenu"), nullptr);
    // Removing them is the business of whoever added them.
    EXPECT_EQ(Dialog::AlertDialogConfirmButtonClicked.listenerCount(), 2u);
}

// One handler comes in through Ask and the other straight through the event, so a count of zero
// after Close shows that the whole list is emptied, not just the question's own handler.
TEST_F(AlertDialogTest, CloseDropsEveryHandlerSoALaterOkRunsNone) {
    int quits = 0;
    Dialog::Ask("Quit the match?", true, [&] { ++quits; });
    Dialog::AlertDialogConfirmButtonClicked.AddListener([&] { ++quits; });
    t.Frames(1);
    Press("alertMenu", "Close");
    EXPECT_EQ(GameObject::Find("alertMenu"), nullptr);
    EXPECT_EQ(Dialog::AlertDialogConfirmButtonClicked.listenerCount(), 0u);

    // A null callback registers nothing, so only a handler left over from the first question could
    // raise quits when OK is pressed here.
    Dialog::Ask("Something else?", true, nullptr);
    t.Frames(1);
    Press("alertMenu", "OK");
    EXPECT_EQ(quits, 0);
}

TEST_F(AlertDialogTest, AHandlerThatRemovesItselfRunsForItsOwnQuestionOnly) {
    int runs = 0;
    // Declared before the call and captured by reference because the lambda is built before Ask
    // returns the id. A copy would still hold 0 when OK runs it, and the removal would miss.
    uint64_t id = 0;
    id = Dialog::Ask("Restart?", true, [&] {
             ++runs;
             Dialog::AlertDialogConfirmButtonClicked.RemoveListener(id);
         }).handler;
    EXPECT_NE(id, 0u);
    t.Frames(1);
    Press("alertMenu", "OK");
    // Adds no handler of its own: had the first one survived, this OK would take runs from 1 to 2.
    Dialog::Ask("Again?", true, nullptr);
    t.Frames(1);
    Press("alertMenu", "OK");
    EXPECT_EQ(runs, 1);
}

TEST_F(AlertDialogTest, WithoutACloseButtonOnlyOkLeavesAndThePriceShows) {
    Dialog::Question q = Dialog::Ask("Restart for 30 coins?", false, nullptr, 30);
    ASSERT_NE(q.dialog, nullptr);
    // Zero is the id for "no handler registered", which is what a null callback yields.
    EXPECT_EQ(q.handler, 0u);
    t.Frames(1);
    EXPECT_EQ(ButtonOf("alertMenu", "Close"), nullptr);
    GameObject* widget = GameObject::Find("CoinWidget");
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(TextOf(widget, "Price"), "30");
    // The dialog sits over the screen that asked.
    EXPECT_GT(q.dialog->GetComponent<UiCanvas>()->sortingOrder, MatchScreens::kScreenSortingOrder);
}

// The notice takes its text from its own class-level field, not the confirmation dialog's, and it
// is set before the screen opens.
TEST_F(AlertDialogTest, NoVideoNoticeShowsTheCallersTextUntilOk) {
    NoVideoAlertDialogManager::descriptionText = "No video right now. Try again later.";
    GameObject* notice = TL_OPEN_SCREEN(noAdsMenu);
    ASSERT_NE(notice, nullptr);
    t.Frames(1);
    EXPECT_EQ(TextOf(notice, "Description"), NoVideoAlertDialogManager::descriptionText);
    Press("noAdsMenu", "OK");
    EXPECT_EQ(GameObject::Find("noAdsMenu"), nullptr);
}

// ---- the power-kick offer in a match --------------------------------------------------

class PowerKickOffer : public MatchScene {
protected:
    PowerKickOffer() { RegisterMatchScreens(); }
    // The handler list is static and ResetHolders does not touch it, so a test that stops at a
    // failed assertion would otherwise pass its handler on to the next one.
    ~PowerKickOffer() override { Dialog::AlertDialogConfirmButtonClicked.RemoveAllListeners(); }

    // Brings a match into play with no power kicks left and presses the power button, which must
    // freeze time and register one handler. Uses EXPECT because gtest's ASSERT macros need a void
    // function; callers must check the result for null.
    AlertDialogManager* OfferWithNoKicksLeft() {
        Load();
        GameModeManager::mode = GameModeManager::GameMode::QUICK_MATCH;
        StartPlay();
        GameConstants::setPowerKickRemaining(0);
        // A known starting state, so the tests can tell a confirmed offer, which moves it to
        // PowerKickAdd, from a closed one, which leaves it alone.
        GameConstants::rewardCurrentState = AdRewardStates::Pause;
        HudButtonListener::share->powerButtonPressed();
        GameObject* dialog = GameObject::Find("alertMenu");
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_EQ(Dialog::AlertDialogConfirmButtonClicked.listenerCount(), 1u);
        EXPECT_EQ(Dialog::descriptionText, "Watch Video Ad to Get +1 Power Kicks  ");
        return dialog ? dialog->GetComponent<AlertDialogManager>() : nullptr;
    }
};

TEST_F(PowerKickOffer, ClosingItLeavesNoHandlerAndPlayGoesOn) {
    AlertDialogManager* dialog = OfferWithNoKicksLeft();
    ASSERT_NE(dialog, nullptr);
    // Counted in frames because the time scale is 0 here, so a wait in game time would be no use.
    t.Frames(10);
    EXPECT_EQ(Time::timeScale(), 0.0f);  // the match waits for the answer
    dialog->closeButtonClicked();
    t.Frames(2);
    EXPECT_EQ(Dialog::AlertDialogConfirmButtonClicked.listenerCount(), 0u);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(GameConstants::rewardCurrentState, AdRewardStates::Pause);
}

TEST_F(PowerKickOffer, ConfirmingAsksForTheVideoOnce) {
    AlertDialogManager* dialog = OfferWithNoKicksLeft();
    ASSERT_NE(dialog, nullptr);
    dialog->okButtonClicked();
    t.Frames(2);
    EXPECT_EQ(GameConstants::rewardCurrentState, AdRewardStates::PowerKickAdd);
    // OK alone keeps handlers registered, so the drop from 1 to 0 means the offer's handler was
    // taken off as part of confirming. Left in place, it would run again on the next question's
    // OK.
    EXPECT_EQ(Dialog::AlertDialogConfirmButtonClicked.listenerCount(), 0u);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace tl::test
