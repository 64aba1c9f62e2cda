// The kit and ball screens opened from the catalogue and pressed with the pointer: the
// kits' locks and prices, buying a kit (or being short of it), kit 1 for free, stored
// choices the game has no art for, the way on and back, and the match played in the kit
// and ball chosen. Also the coin lock of an item with no kit screen open.
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "content/Balls.h"
#include "content/HumanoidModel.h"
#include "content/Kits.h"
#include "economy/BallSelectionMenu.h"
#include "economy/InsufficientAmountDialogListener.h"
#include "economy/LockBody.h"
#include "economy/ShopScreens.h"
#include "economy/UniformSelectionMenu.h"
#include "match/Ball.h"
#include "match/CoreGame.h"
#include "match/FootballMatchScene.h"
#include "menus/HeaderMenuListener.h"
#include "platform/AnimationSystem.h"
#include "platform/InputService.h"
#include "platform/MeshRenderer.h"
#include "platform/PhysicsWorld.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiNavigator.h"

namespace tl::test {
namespace {

using GC = GameConstants;
using GameMode = GameModeManager::GameMode;

// Two rects centred on the same point of the screen (to a fraction of a pixel).
void ExpectSameCentre(const UiRect* a, const UiRect* b) {
    // In a helper, ASSERT_NE leaves only this function, so a null rect is reported here and the
    // calling test carries on.
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(a->ScreenCenter().x, b->ScreenCenter().x, 0.5f);
    EXPECT_NEAR(a->ScreenCenter().y, b->ScreenCenter().y, 0.5f);
}

// Opens one kit or ball screen at a time and keeps a pointer to its menu component for the test to
// inspect. Both pointers are replaced by the next OpenKits or OpenBalls. The screen object owns
// the components, so a pointer must not be followed once its screen is destroyed.
class KitScreens : public MenuFixture {
protected:
    // These are static values that outlive the fixture. Without the reset, a set-up flag, a price
    // or a dialog listener left by one test would carry over into the next one.
    ~KitScreens() override {
        GC::TeamMenu = false;
        GC::neededCoins = 0;
        InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked.RemoveAllListeners();
        InsufficientAmountDialogListener::openedFromWorldMap = false;
    }

    // The menu scene with the kit (or ball) screen in place of the main menu, as a player
    // with `coins` in the wallet who came from the match set-up (or not).
    GameObject* OpenScreen(const char* field, int coins, bool fromSetUp) {
        // The wallet and the set-up flag are written before anything is built, because the tests
        // check prices, panels and the Next and Play buttons right after the screen has opened.
        GC::updateCoins(coins);
        GC::TeamMenu = fromSetUp;
        OpenMenuScene(MenuState::MAIN_MENU);
        GameObject::Destroy(GameObject::Find("mainMenu"));
        auto tmpl = InstantiateMenuManager::Template(field);
        // The method returns a value, so a fatal ASSERT cannot be used here. The failure is
        // recorded and the null template is turned into a null screen, which the callers check
        // for.
        EXPECT_NE(tmpl, nullptr) << field;
        GameObject* screen = tmpl ? GameObject::Instantiate(*tmpl) : nullptr;
        // Gives the destroyed main menu time to go and the new screen time to set itself up before
        // a test looks anything up by name.
        t.Frames(2);
        return screen;
    }
    GameObject* OpenKits(int coins = GC::kDefaultCoins, bool fromSetUp = true) {
        GameObject* screen = OpenScreen("uniformSelection", coins, fromSetUp);
        kits = screen ? screen->GetComponent<UniformSelectionMenu>() : nullptr;
        EXPECT_NE(kits, nullptr);
        // The lock code finds the open kit screen through this static, so it has to point at the
        // screen just opened and not at one from an earlier pass.
        EXPECT_EQ(UniformSelectionMenu::instance, kits);
        return screen;
    }
    GameObject* OpenBalls(bool fromSetUp = true) {
        GameObject* screen = OpenScreen("ballSelectionMenu", GC::kDefaultCoins, fromSetUp);
        balls = screen ? screen->GetComponent<BallSelectionMenu>() : nullptr;
        EXPECT_NE(balls, nullptr);
        return screen;
    }

    bool PanelShows() const {
        // activeInHierarchy is asked rather than activeSelf, so a panel under an inactive parent
        // counts as hidden. With no kit screen opened, or no panel on it, the answer is simply
        // false.
        return kits && kits->UnlockKitWithCoinsOrVideo &&
               kits->UnlockKitWithCoinsOrVideo->activeInHierarchy();
    }
    // Kits count from 1 and the vector from 0, so kit 12 is read at index 11. at() throws for a
    // number outside the range, kit 0 included, instead of reading past the end.
    const UiRect* KitCell(int n) const { return kits->highlight.at(static_cast<size_t>(n - 1)); }
    // Reads the balance as the header displays it, so a test can tell a wallet that changed from a
    // header that was refreshed.
    static std::string HeaderCoins() {
        return TextOf(GameObject::FindWithTag(HeaderMenuListener::kTag), "Coins");
    }

    UniformSelectionMenu* kits = nullptr;
    BallSelectionMenu* balls = nullptr;
};

// ---- locks and prices -------------------------------------------------------------------

TEST_F(KitScreens, KitPricesAndLocksOnAFreshStore) {
    struct Case {
        int kit;
        int price;  // 0: free, no lock
    };
    const std::vector<Case> cases = {{1, 0},   {2, 40},  {3, 50},  {4, 60},   {5, 80},   {6, 90},
                                     {7, 100}, {8, 120}, {9, 130}, {10, 150}, {11, 180}, {12, 200}};
    GameObject* screen = OpenKits();
    for (const Case& c : cases) {
        SCOPED_TRACE("kit " + std::to_string(c.kit));
        EXPECT_EQ(LockBody::KitPrice(c.kit), c.price);
        GameObject* cell = Child(screen, "Kit" + std::to_string(c.kit));
        ASSERT_NE(cell, nullptr);
        // The lock is a child of the cell and is named by the bare number: "7" inside "Kit7".
        GameObject* lock = Child(cell, std::to_string(c.kit));
        ASSERT_NE(lock, nullptr);  // every kit has its lock; kit 1's never shows
        EXPECT_EQ(lock->activeSelf(), c.price > 0);
        if (c.price > 0) {
            EXPECT_EQ(TextOf(lock, "Price"), std::to_string(c.price));
        }
    }
    // The numbers just outside 1 to 12 also give 0, the same as the free kit, so a price of 0
    // alone does not prove that a kit exists.
    EXPECT_EQ(LockBody::KitPrice(0), 0);
    EXPECT_EQ(LockBody::KitPrice(13), 0);
}

TEST_F(KitScreens, ABoughtKitShowsNoLock) {
    // Stored before the screen opens, as the locks are checked without any press. Kit 9 holds 2,
    // which shows that the flag is compared with 1 and not merely tested for being nonzero.
    Prefs::SetInt("kit_7", 1);
    Prefs::SetInt("kit_9", 2);  // only a 1 unlocks
    GameObject* screen = OpenKits();
    EXPECT_FALSE(Child(Child(screen, "Kit7"), "7")->activeSelf());
    EXPECT_TRUE(Child(Child(screen, "Kit9"), "9")->activeSelf());
}

// ---- buying -------------------------------------------------------------------------------

TEST_F(KitScreens, Kit12WithExactly200CoinsIsBoughtWornAndStored) {
    // The balance equals the price, which is the boundary: 200 - 200 leaves 0 and the sale must go
    // through. One coin less is covered by the test after this one.
    GameObject* screen = OpenKits(200);
    Press("uniformSelection", "Kit12");
    // Owning and wearing are stored apart: kit_12 marks the purchase, while kKitKey holds the
    // number of the kit being worn.
    EXPECT_EQ(Prefs::GetInt("kit_12", 0), 1);
    EXPECT_EQ(Prefs::GetInt(GC::kKitKey, 0), 12);
    EXPECT_EQ(GC::getCoins(), 0);
    EXPECT_EQ(HeaderCoins(), "0");
    EXPECT_FALSE(Child(Child(screen, "Kit12"), "12")->activeSelf());
    EXPECT_FALSE(PanelShows());
    EXPECT_EQ(kits->playerMat->sprite, InstantiateMenuManager::KitPicture(12));
    EXPECT_EQ(TextOf(screen, "KitName"), "Kit 12");
    // The marker is compared with the cell after another frame, so that its new position has been
    // laid out.
    t.Frames(1);
    ExpectSameCentre(kits->selected, KitCell(12));
    // Bought once: pressed again it is only worn.
    Press("uniformSelection", "Kit1");
    // The wallet is at 0 now, so if kit 12 asked for its 200 again the purchase panel would open,
    // and the last check would catch it.
    Press("uniformSelection", "Kit12");
    EXPECT_EQ(GC::getCoins(), 0);
    EXPECT_EQ(GC::getUniform(), 12);
    EXPECT_FALSE(PanelShows());
}

// A refused purchase must leave the wallet, the ownership flag and the worn kit as they were. Two
// cases are short by a single coin (199 of 200, 79 of 80) and one has nothing at all.
TEST_F(KitScreens, ShortOfAKitChangesNothingButShowsItsPriceAtTheKit) {
    struct Case {
        int kit;
        int coins;
    };
    for (const Case& c : {Case{12, 199}, Case{5, 79}, Case{2, 0}}) {
        SCOPED_TRACE("kit " + std::to_string(c.kit));
        // Each pass starts from an empty store, so no kit bought or worn earlier counts. It has to
        // come before OpenKits, which writes the coins for this pass.
        Prefs::DeleteAll();
        GameObject* screen = OpenKits(c.coins);
        Press("uniformSelection", ("Kit" + std::to_string(c.kit)).c_str());
        EXPECT_EQ(GC::getCoins(), c.coins);
        EXPECT_EQ(Prefs::GetInt(GC::kitKey(c.kit), 0), 0);
        EXPECT_EQ(GC::getUniform(), 1);
        EXPECT_EQ(GC::neededCoins, LockBody::KitPrice(c.kit));  // kits ask the full price
        ASSERT_TRUE(PanelShows());
        t.Frames(1);
        ExpectSameCentre(kits->UnlockKitWithCoinsOrVideo->GetComponent<UiRect>(), KitCell(c.kit));
        GameObject* panel = kits->UnlockKitWithCoinsOrVideo;
        EXPECT_EQ(TextOf(panel, "Title"), "Kit " + std::to_string(c.kit));
        EXPECT_EQ(TextOf(panel, "Price"), std::to_string(LockBody::KitPrice(c.kit)) + " coins");
        // The shortfall appears in this text alone, while neededCoins keeps the whole price. For
        // kit 12 with 199 coins, neededCoins is 200 and the text reads "You have 199, need 1
        // more".
        EXPECT_EQ(TextOf(panel, "Balance"),
                  "You have " + std::to_string(c.coins) + ", need " +
                      std::to_string(LockBody::KitPrice(c.kit) - c.coins) + " more");
        // Tried on, not worn: closing the panel puts the stored kit back on the preview.
        EXPECT_EQ(kits->playerMat->sprite, InstantiateMenuManager::KitPicture(c.kit));
        Press("uniformSelection", "ClosePanel");
        EXPECT_FALSE(PanelShows());
        EXPECT_EQ(kits->playerMat->sprite, InstantiateMenuManager::KitPicture(1));
        // Press and Find go by name, so the old screen must be gone before the next pass opens
        // another one called uniformSelection.
        GameObject::Destroy(screen);
        t.Frames(1);
    }
}

TEST_F(KitScreens, GetCoinsOpensTheInsufficientDialogWithTheKitsPrice) {
    // One coin short of kit 5's 80, so the press opens the purchase panel, where the GetCoins
    // button is.
    OpenKits(79);
    Press("uniformSelection", "Kit5");
    Press("uniformSelection", "GetCoins");
    // The panel gives way to the dialog, so the two are not stacked. The dialog shows the full
    // price of 80 and not the single missing coin.
    EXPECT_FALSE(PanelShows());
    GameObject* dialog = GameObject::Find("insufficientMenu");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog, "NeededCoins"), "80 coins needed");
    EXPECT_EQ(ButtonOf("insufficientMenu", "Unlock"), nullptr);  // not the world map's
    EXPECT_NE(ButtonOf("insufficientMenu", "Close"), nullptr);
    EXPECT_EQ(GC::getCoins(), 79);
}

TEST_F(KitScreens, KitOneIsFreeAndWornWithoutAPrice) {
    // Kit 3 is owned and worn first, so pressing Kit1 has something to change. On an empty store
    // the worn kit is already 1 and the check below would prove nothing.
    Prefs::SetInt("kit_3", 1);
    GC::setUniform(3);
    OpenKits(10);
    Press("uniformSelection", "Kit1");
    EXPECT_EQ(GC::getUniform(), 1);
    EXPECT_EQ(GC::getCoins(), 10);
    EXPECT_FALSE(PanelShows());
    // Its lock, pressed by whatever route, sells nothing either.
    kits->locks.at(0)->unlockThisMode(kits->locks.at(0)->gameObject());
    // The lock was called directly because kit 1's lock is inactive and cannot be pressed on the
    // screen. The wallet must stay at 10 even so.
    EXPECT_EQ(GC::getCoins(), 10);
    EXPECT_FALSE(PanelShows());
}

TEST_F(KitScreens, AnItemLockWithNoKitScreenCosts50WhateverItsNumber) {
    OpenMenuScene(MenuState::MAIN_MENU);
    // This precondition selects the pricing: with no kit screen open, a lock asks the flat
    // kActivePrice. As kits, numbers 2, 7 and 12 would cost 40, 100 and 200.
    ASSERT_EQ(UniformSelectionMenu::instance, nullptr);
    UiCanvas* canvas = UiCanvas::Create("Shelf");
    canvas->sortingOrder = 40;  // under the dialogs
    std::vector<LockBody*> items;
    for (int n : {2, 7, 12}) {
        UiRect* rect =
            UiRect::Create(std::to_string(n), canvas->gameObject()->GetComponent<UiRect>());
        auto* lock = rect->gameObject()->AddComponent<LockBody>();
        // Set before the first frame runs, so the lock already knows what it guards when its price
        // and state are checked.
        lock->subject = "item_";
        items.push_back(lock);
    }
    t.Frames(1);
    for (LockBody* lock : items) {
        SCOPED_TRACE(lock->gameObject()->name());
        EXPECT_EQ(lock->price, LockBody::kActivePrice);
        ASSERT_TRUE(lock->gameObject()->activeSelf());
        // Short by one: the dialog opens with the price, nothing is taken.
        GC::updateCoins(49);
        lock->unlockThisMode(lock->gameObject());
        t.Frames(1);
        EXPECT_EQ(GC::getCoins(), 49);
        EXPECT_EQ(GC::neededCoins, 50);
        GameObject* dialog = GameObject::Find("insufficientMenu");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(TextOf(dialog, "NeededCoins"), "50 coins needed");
        // The dialog has to be closed here, since the end of the pass checks that a successful
        // purchase opens none.
        Press("insufficientMenu", "Close");
        // Enough: bought for 50.
        GC::updateCoins(60);
        // updateCoins sets the balance and does not add to it: 49 becomes 60, and paying 50 leaves
        // 10. Had it added, 109 - 50 would leave 59.
        lock->unlockThisMode(lock->gameObject());
        t.Frames(1);
        EXPECT_EQ(GC::getCoins(), 10);
        EXPECT_EQ(Prefs::GetInt(lock->flagKey(), 0), 1);
        EXPECT_FALSE(lock->gameObject()->activeSelf());
        EXPECT_EQ(GameObject::Find("insufficientMenu"), nullptr);
    }
}

// ---- stored choices without art ------------------------------------------------------------

TEST_F(KitScreens, AStoredKitOrBallOutOfRangeFallsBackToTheDefault) {
    // 0 and 13 lie just outside the range 1 to 12. The fallback is the default kit and not the
    // nearest one, so 13 gives kit 1 rather than kit 12.
    for (int stored : {0, -3, 13, 1000}) {
        SCOPED_TRACE("Kit " + std::to_string(stored));
        Prefs::SetInt(GC::kKitKey, stored);
        EXPECT_EQ(GC::getUniform(), GC::kDefaultKit);
        EXPECT_EQ(InstantiateMenuManager::KitPicture(stored),
                  InstantiateMenuManager::KitPicture(1));
        GameObject* screen = OpenKits();
        EXPECT_EQ(kits->playerMat->sprite, InstantiateMenuManager::KitPicture(1));
        t.Frames(1);
        ExpectSameCentre(kits->selected, KitCell(1));
        GameObject::Destroy(screen);
        t.Frames(1);
    }
    // Balls count from 0, so kCount is the first number past the end, and 0, invalid for a kit, is
    // a real ball here and the default.
    for (int stored : {-1, Balls::kCount, 99}) {
        SCOPED_TRACE("selectedBall " + std::to_string(stored));
        Prefs::SetInt(GC::kSelectedBallKey, stored);
        EXPECT_EQ(GC::selectedBall(), GC::kDefaultSelectedBall);
        GameObject* screen = OpenBalls();
        EXPECT_EQ(balls->ball->sprite, InstantiateMenuManager::BallPicture(0));
        t.Frames(1);
        ExpectSameCentre(balls->selected, balls->highlight.at(0));
        GameObject::Destroy(screen);
        t.Frames(1);
    }
}

TEST_F(KitScreens, KitPicturesAreReadByKitNumber) {
    InstantiateMenuManager* catalogue = InstantiateMenuManager::Ensure();
    ASSERT_EQ(catalogue->kits.size(), static_cast<size_t>(Kits::kCount));
    for (int n = 1; n <= Kits::kCount; ++n) {
        // Checks the shift by one between kit numbers and the catalogue's vector: kit 1 is entry 0
        // and the last kit is entry kCount - 1.
        EXPECT_EQ(InstantiateMenuManager::KitPicture(n),
                  catalogue->kits[static_cast<size_t>(n - 1)])
            << n;
    }
    // Ball pictures are painted on first use, then kept in the catalogue.
    ASSERT_EQ(catalogue->balls.size(), static_cast<size_t>(Balls::kCount));
    for (int n = 0; n < Balls::kCount; ++n) {
        // The picture is asked for before the catalogue entry is read, because that call fills the
        // entry. The comparisons below are between shared pointers, so they demand the same image
        // object and not merely equal pixels.
        const std::shared_ptr<ImageData> picture = InstantiateMenuManager::BallPicture(n);
        ASSERT_NE(picture, nullptr) << n;
        EXPECT_EQ(picture, catalogue->balls[static_cast<size_t>(n)]) << n;
        EXPECT_EQ(picture, InstantiateMenuManager::BallPicture(n)) << n;
    }
}

// ---- the ball screen ----------------------------------------------------------------------

TEST_F(KitScreens, APressedBallIsStoredAndFramed) {
    GameObject* screen = OpenBalls();
    // Ball names count from 0, unlike the kits', so Ball4 goes with stored value 4 and highlight
    // entry 4 without any shift.
    Press("ballSelectionMenu", "Ball4");
    EXPECT_EQ(GC::selectedBall(), 4);
    EXPECT_EQ(balls->ball->sprite, InstantiateMenuManager::BallPicture(4));
    EXPECT_EQ(TextOf(screen, "BallName"), std::string(Balls::Name(4)));
    t.Frames(1);
    ExpectSameCentre(balls->selected, balls->highlight.at(4));
    EXPECT_EQ(GC::getCoins(), GC::kDefaultCoins);  // balls are free
}

// ---- the way on and back -----------------------------------------------------------------

TEST_F(KitScreens, TheKitScreenLeadsOnInTheSetUpAndBackWhereItCameFrom) {
    struct Case {
        bool fromSetUp;
        const char* button;
        const char* opens;
    };
    const std::vector<Case> cases = {
        {true, "Back", "PlayerLineUpMenu3d"},
        {false, "Back", "welcomeMenu"},
        {true, "Next", "ballSelectionMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.fromSetUp ? " from the set-up" : " on its own"));
        OpenKits(GC::kDefaultCoins, c.fromSetUp);
        // Next and Play belong to the match set-up. Opened on its own, the kit screen has nowhere
        // to lead on to, so both must be absent.
        EXPECT_EQ(ButtonOf("uniformSelection", "Next") != nullptr, c.fromSetUp);
        EXPECT_EQ(ButtonOf("uniformSelection", "Play") != nullptr, c.fromSetUp);
        Press("uniformSelection", c.button);
        EXPECT_NE(GameObject::Find(c.opens), nullptr);
        EXPECT_EQ(GameObject::Find("uniformSelection"), nullptr);
        // The static must be cleared along with the screen, because locks elsewhere take a
        // non-null instance to mean that a kit screen is open.
        EXPECT_EQ(UniformSelectionMenu::instance, nullptr);
        // Removed so that the next pass cannot find this screen and pass without having opened its
        // own.
        GameObject::Destroy(GameObject::Find(c.opens));
        t.Frames(1);
    }
}

TEST_F(KitScreens, TheBallScreenLeadsToTheStadiumAndBackToTheKits) {
    for (const auto& [button, opens] :
         {std::pair{"Next", "StadiumSelectionMenu"}, std::pair{"Back", "uniformSelection"}}) {
        SCOPED_TRACE(button);
        OpenBalls();
        // Back leads to the kit screen, the step before this one in the set-up, and Next to the
        // stadium. OpenBalls comes from the set-up by default, so that is the route tested.
        Press("ballSelectionMenu", button);
        EXPECT_NE(GameObject::Find(opens), nullptr);
        EXPECT_EQ(GameObject::Find("ballSelectionMenu"), nullptr);
        GameObject::Destroy(GameObject::Find(opens));
        t.Frames(1);
    }
}

TEST_F(KitScreens, PlayStartsTheSceneOfTheMode) {
    // Registers a scene with a single object under this name, so the penalty rows have something
    // light to load. The check is on the active scene's name.
    SceneManager::Register("PenaltyScene", [] { GameObject::Create("PenaltyMarker"); });
    struct Case {
        const char* screen;
        GameMode mode;
        const char* scene;
    };
    const std::vector<Case> cases = {
        {"uniformSelection", GameMode::QUICK_MATCH, kMatchScene},
        {"uniformSelection", GameMode::PENALTY, "PenaltyScene"},
        {"ballSelectionMenu", GameMode::WORLDCUP, kMatchScene},
        {"ballSelectionMenu", GameMode::PENALTY, "PenaltyScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " -> " + c.scene);
        OpenScreen(c.screen, GC::kDefaultCoins, true);
        // Set after the screen is open and before the press, which shows that Play reads the mode
        // when it is pressed and not when the screen is built.
        GameModeManager::mode = c.mode;
        Press(c.screen, "Play");
        EXPECT_EQ(SceneManager::GetActiveSceneName(), c.scene);
        EXPECT_EQ(GameObject::Find(c.screen), nullptr);  // gone with the menu scene
    }
}

// ---- any window --------------------------------------------------------------------------

bool Inside(const UiBounds& inner, const UiBounds& outer) {
    // Half a pixel is allowed on each side for rounding in the layout: in a window 1280 wide, a
    // right edge at 1280.5 still counts as inside.
    constexpr float kSlack = 0.5f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

TEST_F(KitScreens, BothScreensStayWholeOnWindowsOfEveryShape) {
    // The shapes run from 4:3 (1024x768, 800x600) through 16:10 and 16:9 to the very wide
    // 2560x1080, so both height and width get to be the tight side.
    for (glm::vec2 window : {glm::vec2(1280, 720), glm::vec2(1024, 768), glm::vec2(800, 600),
                             glm::vec2(1280, 800), glm::vec2(2560, 1080), glm::vec2(1920, 1080)}) {
        for (const char* field : {"uniformSelection", "ballSelectionMenu"}) {
            SCOPED_TRACE(std::string(field) + " at " + std::to_string(int(window.x)) + "x" +
                         std::to_string(int(window.y)));
            ui.SetScreenSize(window);
            // With 0 coins the click on kit 12 below cannot buy it, so the purchase panel is sure
            // to open.
            GameObject* screen = OpenScreen(field, 0, true);
            ASSERT_NE(screen, nullptr);
            // Assigns and then tests. The ball screen has no such component, so kits becomes null
            // there and the purchase panel step is skipped.
            if (kits = screen->GetComponent<UniformSelectionMenu>(); kits) {
                kits->kitButtonClicked(12);  // the purchase panel over the last kit
                ASSERT_TRUE(PanelShows());
            }
            t.Frames(2);
            const UiBounds whole{{0.0f, 0.0f}, window};
            const UiBounds panel = Child(screen, "Panel")->GetComponent<UiRect>()->ScreenBounds();
            const UiBounds bar = Child(screen, "Bar")->GetComponent<UiRect>()->ScreenBounds();
            EXPECT_TRUE(Inside(panel, whole));
            EXPECT_GE(panel.min.y, bar.max.y - 0.5f) << "under the header";  // y down
            // The purchase panel's buttons are children of the screen too, so on the kit screen
            // they are measured along with the rest.
            for (UiButton* b : screen->GetComponentsInChildren<UiButton>()) {
                const UiBounds at = b->gameObject()->GetComponent<UiRect>()->ScreenBounds();
                EXPECT_TRUE(Inside(at, whole)) << b->gameObject()->name();
            }
            GameObject::Destroy(screen);
            t.Frames(1);
        }
    }
}

TEST_F(KitScreens, EveryCaptionFitsItsButton) {
    // An empty wallet makes the click on kit 5 open the purchase panel, which brings its captions
    // into the check.
    GameObject* kitScreen = OpenKits(0, true);
    kits->kitButtonClicked(5);
    t.Frames(1);
    std::vector<GameObject*> screens = {kitScreen};
    // Instantiated directly, because OpenScreen would load the menu scene again and take the kit
    // screen, already in the list, away with it.
    screens.push_back(
        GameObject::Instantiate(*InstantiateMenuManager::Template("ballSelectionMenu")));
    // The price and the world map flag are set before the dialog opens, so that it is built with a
    // three-digit price and its full set of buttons.
    GC::neededCoins = 180;
    InsufficientAmountDialogListener::openedFromWorldMap = true;  // all three buttons
    screens.push_back(InsufficientAmountDialogListener::Open("InSufficient Coins"));
    screens.push_back(GameObject::Instantiate(ShopScreens::kEntryFeeDialog));
    screens.push_back(GameObject::Instantiate("Menus/EarnCoinsMenu"));
    t.Frames(2);
    for (GameObject* screen : screens) {
        ASSERT_NE(screen, nullptr);
        for (UiButton* b : screen->GetComponentsInChildren<UiButton>()) {
            const float room = b->gameObject()->GetComponent<UiRect>()->size().x;
            for (UiText* text : b->gameObject()->GetComponentsInChildren<UiText>()) {
                // PreferredWidth is measured at the nominal font size, so it is scaled to the size
                // really drawn. A text 200 wide at size 40 but drawn at 30 takes 200 * 30 / 40 =
                // 150, and its button must be at least 166 wide.
                EXPECT_LE(text->PreferredWidth() * text->EffectiveFontSize() / text->fontSize,
                          room - 16.0f)
                    << screen->name() << " / " << b->gameObject()->name() << ": " << text->text;
            }
        }
    }
}

// ---- keys ---------------------------------------------------------------------------------

class KitScreensWithKeys : public KitScreens {
protected:
    KitScreensWithKeys() {
        t.runtime().RemoveService(&ui);  // input before the UI, so it sees this frame's keys
        t.runtime().AddService(&input);
        t.runtime().AddService(&ui);
    }
    // The runtime belongs to the base fixture and outlives this class's members, so the input
    // service has to be taken out before it is destroyed.
    ~KitScreensWithKeys() override { t.runtime().RemoveService(&input); }
    void Key(Key key) {
        input.script().HoldKey(key, input.script().FromNow(1));
        // Several frames run so that the key is pressed and let go and the UI has reacted. A
        // following Key call then counts as a new press.
        t.Frames(3);
    }
    InputService input;
};

TEST_F(KitScreensWithKeys, EscapeClosesThePurchasePanelFirstThenTheScreen) {
    OpenKits(0, true);
    // Waits a little past kArmTime so that the navigator is ready to take keys from the newly
    // opened screen.
    t.Seconds(UiNavigator::kArmTime + 0.1f);
    kits->kitButtonClicked(6);
    ASSERT_TRUE(PanelShows());
    Key(Key::Escape);
    EXPECT_FALSE(PanelShows());
    EXPECT_NE(GameObject::Find("uniformSelection"), nullptr);
    // The same key does a different job now that the panel is closed: it acts as Back, which leads
    // to the line-up because the screen was opened from the set-up.
    Key(Key::Escape);
    EXPECT_EQ(GameObject::Find("uniformSelection"), nullptr);
    EXPECT_NE(GameObject::Find("PlayerLineUpMenu3d"), nullptr);
}

TEST_F(KitScreensWithKeys, ArrowsAndEnterBuyAKit) {
    // A fresh store wears kit 1, so one step right reaches kit 2. It costs 40, and 100 - 40 leaves
    // the 60 checked below.
    OpenKits(100, false);  // on its own the keys start on the worn kit
    t.Seconds(UiNavigator::kArmTime + 0.1f);
    Key(Key::Right);  // kit 2
    Key(Key::Enter);
    EXPECT_EQ(GC::getUniform(), 2);
    EXPECT_EQ(GC::getCoins(), 60);
}

// ---- the match in the chosen kit and ball ------------------------------------------------

class KitScreensToTheMatch : public KitScreens {
protected:
    // Adds what the football scene needs to run to the menu fixture, so a choice made on the
    // screens can be followed onto the pitch.
    KitScreensToTheMatch() {
        t.runtime().AddService(&world);
        t.runtime().AddService(&animation);
        RegisterFootballMatchScene();             // the real match in place of the fixture's marker
        Prefs::SetInt(GC::kMatchesPlayedKey, 1);  // a returning player: no tutorial
        GC::loadAllPlayerGymValues();             // as the game does once at start-up
    }
    PhysicsWorld world;
    AnimationSystem animation;
};

TEST_F(KitScreensToTheMatch, TheMatchIsPlayedInTheKitAndBallChosen) {
    GameModeManager::mode = GameMode::QUICK_MATCH;
    GameConstants::TutorialOnHai = false;
    // Exactly the price of kit 12, so the press below buys and wears it at once and Next can
    // follow without a panel in the way.
    OpenKits(200);
    Press("uniformSelection", "Kit12");
    Press("uniformSelection", "Next");
    ASSERT_NE(GameObject::Find("ballSelectionMenu"), nullptr);
    Press("ballSelectionMenu", "Ball3");
    Press("ballSelectionMenu", "Play");
    t.Frames(2);
    ASSERT_EQ(SceneManager::GetActiveSceneName(), FootballMatchScene::kName);
    ASSERT_NE(CoreGame::inGame, nullptr);
    // The check relies on Body giving the same mesh for the same kit, so a player's mesh can be
    // compared directly with the one fetched here.
    const auto kit12 = HumanoidModel::Body(Kits::Kit(12), false);
    for (GameObject* go : CoreGame::inGame->players) {
        EXPECT_EQ(go->GetComponent<SkinnedMeshRenderer>()->mesh, kit12) << go->name();
    }
    ASSERT_NE(Ball::share, nullptr);
    // The match ball carries one object for every ball design and shows the chosen one by
    // activating it. The loop therefore checks that number 3 is on and also that the others are
    // off.
    ASSERT_EQ(Ball::share->selectedBall.size(), static_cast<size_t>(Balls::kCount));
    for (int i = 0; i < Balls::kCount; ++i) {
        EXPECT_EQ(Ball::share->selectedBall[static_cast<size_t>(i)]->activeSelf(), i == 3) << i;
    }
}

TEST_F(KitScreensToTheMatch, AStoredBallWithoutArtStillPutsABallOnThePitch) {
    Prefs::SetInt(GC::kSelectedBallKey, 17);
    Prefs::SetInt(GC::kKitKey, 40);
    GameModeManager::mode = GameMode::QUICK_MATCH;
    // The scene is loaded without going through the menus, so the stored numbers reach the match
    // untouched and the match itself has to fall back to ball 0 and kit 1.
    SceneManager::LoadScene(FootballMatchScene::kName);
    t.Frames(2);
    ASSERT_NE(Ball::share, nullptr);
    EXPECT_TRUE(Ball::share->selectedBall.at(0)->activeSelf());
    const auto kit1 = HumanoidModel::Body(Kits::Kit(1), false);
    for (GameObject* go : CoreGame::inGame->players) {
        EXPECT_EQ(go->GetComponent<SkinnedMeshRenderer>()->mesh, kit1) << go->name();
    }
}

}  // namespace
}  // namespace tl::test
