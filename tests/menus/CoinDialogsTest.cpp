// The coin dialogs through their templates, pressed with the pointer: the entry-fee
// dialog's handlers (OK runs them, close drops them all), the insufficient-coins dialog at
// both its addresses, its world-map unlock (only for the world map), the reward videos
// that no provider can show yet, and the earn-coins screen.
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "economy/EarnCoinsMenuListener.h"
#include "economy/InsufficientAmountDialogListener.h"
#include "economy/MatchFeeDialogListener.h"
#include "economy/ShopScreens.h"
#include "menus/HeaderMenuListener.h"
#include "menus/NoVideoAlertDialogManager.h"

namespace tl::test {
namespace {

using GC = GameConstants;
using Fee = MatchFeeDialogListener;
using Short = InsufficientAmountDialogListener;

// Starts each test on a freshly opened main menu, whose header some tests look up by tag. The
// dialogs take what they show and do from static fields of their listeners and from GameConstants,
// so a test fills those first, then opens the dialog, and presses its buttons by object name.
class CoinDialogs : public MenuFixture {
protected:
    CoinDialogs() { OpenMenuScene(MenuState::MAIN_MENU); }
    // These values are static and outlive the scene, so whatever one test leaves would reach the
    // next. The handlers matter most: they are lambdas holding references to a test's local
    // variables, which are gone once the test body returns.
    ~CoinDialogs() override {
        Fee::AlertDialogConfirmButtonClicked.RemoveAllListeners();
        Fee::enableCloseButton = true;
        Short::AlertDialogConfirmButtonClicked.RemoveAllListeners();
        Short::openedFromWorldMap = false;
        Short::enableCloseButton = true;
        GC::neededCoins = 0;
        GC::selectedContinent = "America";
        GC::lastCountryUnlocked = 0;
    }

    // The static texts and the close flag are set before the dialog is instantiated, and one frame
    // runs before it is returned so that callers can read and press it.
    GameObject* OpenFee(bool closeButton) {
        Fee::descriptionText = "150";
        Fee::winningPrizeValue = "200";
        Fee::rewardValue = "x    100";
        Fee::enableCloseButton = closeButton;
        GameObject* dialog = GameObject::Instantiate(ShopScreens::kEntryFeeDialog);
        t.Frames(1);
        return dialog;
    }

    // The world map's way of asking, three levels of Asia open, the next for 60 coins: the
    // region and level, the flag, the price, the dialog.
    GameObject* OpenAsiasFourthLevel(int coins) {
        GC::updateCoins(coins);
        GC::selectedContinent = "Asia";
        // Three open levels make number 4 the one for sale, which is why the tests read the store
        // key "Asia_4".
        GC::lastCountryUnlocked = 3;
        GC::neededCoins = 60;
        // Has to be raised again for each opening, because the dialog that opens uses it up.
        Short::openedFromWorldMap = true;
        GameObject* dialog = Short::Open("Unlock the next level");
        t.Frames(1);
        return dialog;
    }

    static bool NoticeSaysNoVideo() {
        GameObject* notice = GameObject::Find("noAdsMenu");
        // The null check comes first, so a notice that never opened gives false and its text is
        // not looked up.
        return notice && TextOf(notice, "Description") == ShopScreens::kNoVideoText;
    }
};

// ---- entry fee -----------------------------------------------------------------------------

TEST_F(CoinDialogs, EntryFeeShowsItsFiguresAndOkRunsTheHandlersInOrder) {
    // Records which handler ran and when: {1, 2} proves both the order and that each ran just
    // once.
    std::vector<int> ran;
    Fee::AlertDialogConfirmButtonClicked.AddListener([&] { ran.push_back(1); });
    Fee::AlertDialogConfirmButtonClicked.AddListener([&] { ran.push_back(2); });
    GameObject* dialog = OpenFee(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->name(), "EntryFeeDialog");
    EXPECT_EQ(TextOf(Child(dialog, "Fee"), "Value"), "150");
    EXPECT_EQ(TextOf(Child(dialog, "Prize"), "Value"), "200");
    EXPECT_EQ(TextOf(Child(dialog, "Reward"), "Value"), "x    100");
    Press("EntryFeeDialog", "OK");
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(GameObject::Find("EntryFeeDialog"), nullptr);
    // OK runs the handlers but leaves both registered; whoever added them takes them off, here the
    // fixture's destructor.
    EXPECT_EQ(Fee::AlertDialogConfirmButtonClicked.listenerCount(), 2u);  // theirs to remove
}

TEST_F(CoinDialogs, ClosingTheEntryFeeDropsEveryHandler) {
    int paid = 0;
    Fee::AlertDialogConfirmButtonClicked.AddListener([&] { ++paid; });
    Fee::AlertDialogConfirmButtonClicked.AddListener([&] { ++paid; });
    OpenFee(true);
    Press("EntryFeeDialog", "Close");
    EXPECT_EQ(GameObject::Find("EntryFeeDialog"), nullptr);
    EXPECT_EQ(Fee::AlertDialogConfirmButtonClicked.listenerCount(), 0u);
    // A second dialog confirmed with OK shows that the dropped handlers are really gone: paid
    // would be 2 if they had survived the close.
    OpenFee(true);
    Press("EntryFeeDialog", "OK");
    EXPECT_EQ(paid, 0);
}

TEST_F(CoinDialogs, AnEntryFeeWithoutCloseLeavesOnlyOk) {
    OpenFee(false);
    EXPECT_EQ(ButtonOf("EntryFeeDialog", "Close"), nullptr);
    EXPECT_NE(ButtonOf("EntryFeeDialog", "OK"), nullptr);
}

// ---- insufficient coins ----------------------------------------------------------------------

TEST_F(CoinDialogs, TheInsufficientDialogAnswersAtBothAddresses) {
    for (const char* name : {"insufficientMenu", "InsufficientAmoutDialog"}) {
        SCOPED_TRACE(name);
        // Counter and handler are made anew for each address. The handler refers to this local, so
        // it must be off the list before the pass ends; the Close press further down does that.
        int confirmed = 0;
        Short::AlertDialogConfirmButtonClicked.AddListener([&] { ++confirmed; });
        Short::descriptionText = "InSufficient Coins";
        Short::enableCloseButton = true;
        GC::neededCoins = 1;
        // Compared as a std::string, since == on two char pointers would compare addresses and not
        // text. One branch opens the dialog through the menu manager's screen slot, the other
        // straight from its template path.
        GameObject* dialog = std::string(name) == "insufficientMenu"
                                 ? TL_OPEN_SCREEN(insufficientMenu)
                                 : GameObject::Instantiate(Short::kPath);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->name(), name);
        t.Frames(1);
        EXPECT_EQ(TextOf(dialog, "Description"), "InSufficient Coins");
        // An amount of 1 checks the singular wording, "coin" and not "coins".
        EXPECT_EQ(TextOf(dialog, "NeededCoins"), "1 coin needed");
        Press(name, "OK");
        EXPECT_EQ(confirmed, 1);
        EXPECT_EQ(GameObject::Find(name), nullptr);
        // A second one closed with its close button takes the handler with it.
        GameObject::Instantiate(Short::kPath);
        t.Frames(1);
        Press("InsufficientAmoutDialog", "Close");
        EXPECT_EQ(Short::AlertDialogConfirmButtonClicked.listenerCount(), 0u);
        // Still 1 from the OK press before: closing drops the handler without running it.
        EXPECT_EQ(confirmed, 1);
    }
}

TEST_F(CoinDialogs, UnlockFromTheWorldMapBuysTheNextLevelOfTheRegionOrSaysItCannot) {
    struct Case {
        int coins;
        bool bought;
    };
    // The level costs 60: 100 coins leave 40, exactly 60 is enough and leaves 0, and 59 is one
    // short, so the level stays shut and all 59 remain.
    for (const Case& c : {Case{100, true}, Case{60, true}, Case{59, false}}) {
        SCOPED_TRACE(c.coins);
        // Clears the "Asia_4" bought in the case before, which would otherwise make the refused
        // purchase look like a success. It comes before the coins are set, so the wipe cannot
        // touch them.
        Prefs::DeleteAll();
        OpenAsiasFourthLevel(c.coins);
        Press("insufficientMenu", "Unlock");
        EXPECT_EQ(GameObject::Find("insufficientMenu"), nullptr);
        EXPECT_EQ(Prefs::GetInt("Asia_4", 0), c.bought ? 1 : 0);
        const int left = c.bought ? c.coins - 60 : c.coins;
        EXPECT_EQ(GC::getCoins(), left);
        if (c.bought) {
            // After a purchase the header must already show the reduced balance, without the menu
            // being reopened.
            EXPECT_EQ(TextOf(GameObject::FindWithTag(HeaderMenuListener::kTag), "Coins"),
                      std::to_string(left));
        }
        GameObject* notice = GameObject::Find("alertMenu");
        EXPECT_EQ(notice != nullptr, !c.bought);
        if (notice) {
            EXPECT_EQ(TextOf(notice, "Description"), "Not enough coins.");
            Press("alertMenu", "Close");
        }
    }
}

TEST_F(CoinDialogs, OnlyTheWorldMapsDialogSellsALevel) {
    // The map's dialog takes the flag: the next one, from a kit or a stadium, has no unlock.
    OpenAsiasFourthLevel(100);
    Press("insufficientMenu", "Close");
    // Price and balance are the same as for a sale that would succeed, 60 out of 100, so only the
    // used-up flag can be what stops this one.
    GC::neededCoins = 60;
    GameObject* dialog = Short::Open("InSufficient Coins");
    t.Frames(1);
    EXPECT_EQ(ButtonOf("insufficientMenu", "Unlock"), nullptr);
    // Calls the handler directly, past the absent button, to show that the handler itself refuses:
    // no level is opened and the 100 coins stay.
    dialog->GetComponent<Short>()->unlockButtonClicked();  // whatever calls it
    t.Frames(1);
    EXPECT_EQ(Prefs::GetInt("Asia_4", 0), 0);
    EXPECT_EQ(GC::getCoins(), 100);
}

TEST_F(CoinDialogs, WatchVideoTellsThereIsNoVideoAndPaysNothing) {
    GC::updateCoins(30);
    GC::neededCoins = 50;
    Short::Open("InSufficient Coins");
    t.Frames(1);
    Press("insufficientMenu", "WatchVideo");
    // The reason for the request is recorded even though no video plays.
    EXPECT_EQ(GC::rewardCurrentState, AdRewardStates::Insufficient);
    EXPECT_EQ(GameObject::Find("insufficientMenu"), nullptr);
    EXPECT_TRUE(NoticeSaysNoVideo());
    Press("noAdsMenu", "OK");
    EXPECT_EQ(GameObject::Find("noAdsMenu"), nullptr);
    EXPECT_EQ(GC::getCoins(), 30);
}

// ---- earn coins --------------------------------------------------------------------------

TEST_F(CoinDialogs, EarnCoinsOffersAVideoAndGoesBackToTheMainMenu) {
    GC::updateCoins(30);
    // The header's way in: the main menu goes, the screen opens.
    GameObject* header = GameObject::FindWithTag(HeaderMenuListener::kTag);
    // Stops the test here if there is no header, since the next line dereferences it.
    ASSERT_NE(header, nullptr);
    header->GetComponent<HeaderMenuListener>()->EarnCoinsMenu();
    t.Frames(2);
    ASSERT_NE(GameObject::Find("EarnCoinsMenu"), nullptr);
    EXPECT_EQ(GameObject::Find("mainMenu"), nullptr);
    EXPECT_EQ(MenuManager::state, MenuState::EARN_COINS_MENU);

    Press("EarnCoinsMenu", "WatchVideo");
    EXPECT_EQ(GC::rewardCurrentState, AdRewardStates::Insufficient);
    EXPECT_TRUE(NoticeSaysNoVideo());
    // Unlike the insufficient-coins dialog, which closes when its video is asked for.
    EXPECT_NE(GameObject::Find("EarnCoinsMenu"), nullptr);  // stays open
    Press("noAdsMenu", "OK");
    EXPECT_EQ(GC::getCoins(), 30);

    Press("EarnCoinsMenu", "Back");
    EXPECT_EQ(MenuManager::state, MenuState::MAIN_MENU);
    EXPECT_NE(GameObject::Find("mainMenu"), nullptr);
    EXPECT_EQ(GameObject::Find("EarnCoinsMenu"), nullptr);
}

}  // namespace
}  // namespace tl::test
