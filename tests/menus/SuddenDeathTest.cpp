// Sudden death through its real screens: the series screen's slots, locks and messages,
// the end-of-match screen's pay and progress, the restart fee, and the final dialog in the
// victory scene, with the progress read back from the store.
#include <string>

#include "MenuFixture.h"
#include "competitions/SuddenDeath.h"
#include "menus/PlayerCelebrationMenuListener.h"
#include "menus/VictoryScene.h"
#include "platform/SettingsStore.h"
#include "platform/Transform.h"
#include "platform/UiImage.h"

namespace tl::test {
namespace {

using GameMode = GameModeManager::GameMode;
using GC = GameConstants;

// Plays the sudden-death series through its screens: a test stores a match number and a winner
// flag, opens a screen, presses its buttons, then checks the texts, the wallet and what was
// stored. Store has to run before OpenSeries or OpenEnd, because the progress is read from the
// store when they open their screens. OpenEnd also fixes the mode and the match result beforehand,
// as a win is paid while the end screen opens. The series, the winner and the opponent live in
// statics that outlast a screen, so each case sets the ones it depends on.
class SuddenDeathScreens : public MenuFixture {
protected:
    SuddenDeathScreens() {
        // The wipe comes first; after the next line it would take the 100 coins with it.
        Prefs::DeleteAll();
        Prefs::SetInt(GC::kCoinsKey, 100);
        GC::saveMySelectedTeam("Pakistan");
        // The main menu scene is built as a single marker object, so a requested load can run to
        // its end without the real menu.
        SceneManager::Register(MatchScreens::kMainMenuScene, [] { GameObject::Create("MenuMarker"); });
    }
    // Writes the store and leaves the values in memory alone. Nothing is clamped here, which lets
    // a test store 0 or 1000000.
    void Store(int number, int won) {
        Prefs::SetInt(GC::kSuddenDeathMatchNumberKey, number);
        Prefs::SetInt(GC::kIsSuddenMatchWinnerKey, won);
    }
    GameObject* OpenSeries() {
        OpenMenuScene(MenuState::MAIN_MENU);
        GameObject* screen = TL_OPEN_SCREEN(suddenDeath);
        t.Frames(2);
        return screen;
    }
    // The order matters: the mode, the loaded series and the winner must stand before the screen
    // opens, since its labels, its buttons and the pay come from them.
    GameObject* OpenEnd(Winner winner) {
        OpenMenuScene(MenuState::MAIN_MENU);
        GameModeManager::mode = GameMode::SUDDEN_DEATH;
        SuddenDeath::Load();
        GC::winner = winner;
        GameObject* screen = TL_OPEN_SCREEN(matchendLeague);
        t.Frames(2);
        return screen;
    }
    // A slot with no Lock object reads as open, the same as a slot whose lock is hidden.
    static bool Locked(GameObject* screen, int slot) {
        GameObject* lock = Child(Child(screen, "Slot" + std::to_string(slot)), "Lock");
        return lock && lock->activeSelf();
    }
    static int Coins() { return GC::getCoins(); }
};

TEST_F(SuddenDeathScreens, AFreshSeriesOpensItsFirstOpponentAndLocksTheRest) {
    // Number 1 with the flag at 1 is a series not yet begun and not lost.
    Store(1, 1);
    GameObject* s = OpenSeries();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(MenuManager::state, MenuState::SUDDEN_DEATH_MENU);
    EXPECT_FALSE(Locked(s, 0));
    for (int i = 1; i < 8; ++i) EXPECT_TRUE(Locked(s, i)) << i;
    // Slot i is number 8 - i; number 8 is the user's own team, so slot 0 shows number 9.
    EXPECT_EQ(SuddenDeath::TeamName(8), "Pakistan");
    // Slot 0 would be number 8 - 0 = 8, the user's Pakistan, and so shows 9, Spain. Slot 7 is 8 -
    // 7 = 1, Australia.
    EXPECT_EQ(TextOf(Child(s, "Slot0"), "Name"), "SPA");
    EXPECT_EQ(TextOf(Child(s, "Slot7"), "Name"), "AUS");
    // Opening the series already sets the opponent of the next match; Next then only has to lead
    // on to the versus screen.
    EXPECT_EQ(ControllerScript::team2, 9);
    EXPECT_EQ(ControllerScript::team2Name, "Spain");
    EXPECT_EQ(TextOf(s, "Message"), "knockout all the teams.");
    EXPECT_EQ(TextOf(s, "KnockedOut"), "Knocked out: 0 / 8");
    Press("suddenDeath", "Next");
    EXPECT_NE(GameObject::Find("versusMenu"), nullptr);
    EXPECT_EQ(GameModeManager::mode, GameMode::SUDDEN_DEATH);
}

TEST_F(SuddenDeathScreens, AStoredNumberOutsideTheSeriesReadsAsItsNearestEnd) {
    struct Case {
        int stored;
        int read;
        int open;  // slots without a lock
    };
    // Number n opens the first n slots, so 4 opens slots 0 to 3. Number 9 means all eight are
    // beaten, and there are just eight slots to open.
    for (const Case c : {Case{0, 1, 1}, Case{-7, 1, 1}, Case{4, 4, 4}, Case{9, 9, 8},
                         Case{1000000, 9, 8}}) {
        SCOPED_TRACE(c.stored);
        Store(c.stored, 1);
        GameObject* s = OpenSeries();
        EXPECT_EQ(GC::suddenDeathMatchNumber, c.read);
        int open = 0;
        for (int i = 0; i < 8; ++i) open += Locked(s, i) ? 0 : 1;
        EXPECT_EQ(open, c.open);
        // The old screen is gone before the next case opens its own; the extra frame lets the
        // destruction take effect.
        GameObject::Destroy(s);
        t.Frames(1);
    }
}

TEST_F(SuddenDeathScreens, AfterADefeatOrTheLastWinTheSeriesOnlyOffersANewOne) {
    struct Case {
        int number;
        int won;
        const char* message;
        const char* question;
    };
    const Case cases[] = {
        {3, 0, "you are knocked out of the tournament. better luck next time",
         UiSuddenDeathTournamentScript::kLostText},
        {9, 1, "congratulations!!! you have knockout all the teams.",
         UiSuddenDeathTournamentScript::kResetText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Store(c.number, c.won);
        // Set to 1 so that the 0 found after OK can only come from the reset.
        Prefs::SetInt(GC::kKOUnlockKey, 1);
        GameObject* s = OpenSeries();
        EXPECT_EQ(TextOf(s, "Message"), c.message);
        Press("suddenDeath", "Next");
        EXPECT_EQ(GameObject::Find("versusMenu"), nullptr);  // never a match past the end
        GameObject* dialog = GameObject::Find("alertMenu");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(TextOf(dialog, "Description"), c.question);
        // The 0 leaves the scene load pending, so it can be checked below before the two frames
        // let it run.
        Press("alertMenu", "OK", 0);
        EXPECT_EQ(Prefs::GetInt(GC::kSuddenDeathMatchNumberKey, -1), 1);
        EXPECT_EQ(Prefs::GetInt(GC::kIsSuddenMatchWinnerKey, -1), 1);
        EXPECT_EQ(Prefs::GetInt(GC::kKOUnlockKey, -1), 0);
        EXPECT_EQ(GC::suddenDeathMatchNumber, 1);
        EXPECT_EQ(MenuManager::state, MenuState::MAIN_MENU);
        EXPECT_TRUE(SceneManager::IsLoadPending());
        t.Frames(2);
    }
}

TEST_F(SuddenDeathScreens, TheEndScreenPaysAWinAndMovesTheSeriesOn) {
    struct Case {
        Winner winner;
        const char* bonus;
        int coins;
        bool next;
        int numberAfter;
        int wonAfter;
    };
    // Each case starts at number 3. A win moves on to 4; a draw keeps 3 and clears the flag just
    // as a loss does, although its screen still offers Next.
    const Case cases[] = {
        {Winner::PLAYER, "reward", 20, true, 4, 1},
        {Winner::DRAW, "match draw", 0, true, 3, 0},
        {Winner::AI, "match loss", 0, false, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus);
        Store(3, 1);
        ControllerScript::team2 = 6;
        ControllerScript::team2Name = "Germany";
        // Taken before the end screen opens, because the 20 coins arrive on opening and not with a
        // button.
        const int coins = Coins();
        GameObject* end = OpenEnd(c.winner);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(TextOf(end, "Bonus"), c.bonus);
        EXPECT_EQ(TextOf(end, "Team1"), "PAK");
        EXPECT_EQ(TextOf(end, "Team2"), "GER");
        EXPECT_EQ(Coins() - coins, c.coins);
        EXPECT_EQ(ButtonOn("matchendLeague", "Next") != nullptr, c.next);
        // A loss has no Next button, so that case leaves by MainMenu. Both ways out must store the
        // same kind of progress and ask for a scene.
        Press("matchendLeague", c.next ? "Next" : "MainMenu", 0);
        EXPECT_EQ(Prefs::GetInt(GC::kSuddenDeathMatchNumberKey, -1), c.numberAfter);
        EXPECT_EQ(Prefs::GetInt(GC::kIsSuddenMatchWinnerKey, -1), c.wonAfter);
        EXPECT_EQ(MenuManager::state, MenuState::SUDDEN_DEATH_MENU);
        EXPECT_TRUE(SceneManager::IsLoadPending());
        t.Frames(2);
    }
}

TEST_F(SuddenDeathScreens, TheEighthWinEndsInTheVictorySceneWithThePrizePaidOnce) {
    RegisterVictoryScene();
    // Number 8 is the last opponent, so one more win moves the stored number to 9, the end of the
    // series.
    Store(8, 1);
    GameObject* end = OpenEnd(Winner::PLAYER);
    ASSERT_NE(end, nullptr);
    // With neither MainMenu nor Restart on offer, Next leads the winner to the prize.
    EXPECT_EQ(ButtonOn("matchendLeague", "MainMenu"), nullptr);
    EXPECT_EQ(ButtonOn("matchendLeague", "Restart"), nullptr);
    // Taken after the end screen has paid for the match, so the difference of 100 below is the
    // prize alone.
    const int coins = Coins();
    Press("matchendLeague", "Next", 0);
    EXPECT_EQ(Prefs::GetInt(GC::kSuddenDeathMatchNumberKey, -1), 9);
    t.Frames(3);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), VictoryScene::kName);
    GameObject* dialog = GameObject::Find("koFinalDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog, "Description"), koFinalDialogueListener::kWonText);
    EXPECT_EQ(Coins() - coins, 100);
    // The scene's dressing: three stars by the trophy one after the other, confetti that
    // is gone after its few seconds.
    GameObject* scene = GameObject::Find(PlayerCelebrationMenuListener::kObjectName);
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(Child(scene, "Confetti"), nullptr);
    t.Seconds(2.0f);
    int stars = 0;
    for (int i = 0; i < 3; ++i) stars += Child(scene, "Star" + std::to_string(i))->activeSelf();
    EXPECT_EQ(stars, 3);
    Press("koFinalDialog", "OK");
    EXPECT_EQ(GameObject::Find("koFinalDialog"), nullptr);
    EXPECT_EQ(Prefs::GetInt(GC::kSuddenDeathMatchNumberKey, -1), 1);
    // Still 100: closing the dialog starts the series again at 1 without paying a second time.
    EXPECT_EQ(Coins() - coins, 100);
    t.Seconds(4.0f);
    EXPECT_EQ(Child(scene, "Confetti"), nullptr);
}

TEST_F(SuddenDeathScreens, TheFinalDialogReadsTheStoredWinnerFlag) {
    RegisterVictoryScene();
    Store(5, 0);
    GC::isSuddenMatchWinner = 1;  // memory says won; the store says the series was lost
    // Set by hand, since this test loads the victory scene directly and no end screen has run.
    MenuManager::state = MenuState::SUDDEN_DEATH_MENU;
    const int coins = Coins();
    SceneManager::LoadScene(VictoryScene::kName);
    t.Frames(3);
    GameObject* dialog = GameObject::Find("koFinalDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog, "Description"), UiSuddenDeathTournamentScript::kLostText);
    EXPECT_EQ(Coins(), coins);
}

TEST_F(SuddenDeathScreens, ARestartCostsItsFeeOrShowsTheShortfall) {
    // One wallet lies below the fee and one covers it, so both branches below are taken.
    for (const int wallet : {5, 40}) {
        SCOPED_TRACE(wallet);
        Store(2, 1);
        Prefs::SetInt(GC::kCoinsKey, wallet);
        // A lost match pays nothing, so the wallet is still the stored amount when Restart is
        // pressed.
        OpenEnd(Winner::AI);
        Press("matchendLeague", "Restart");
        ASSERT_NE(GameObject::Find("alertMenu"), nullptr);
        // Restart only asks the question; the fee is taken, or the shortfall worked out, on OK.
        Press("alertMenu", "OK", 0);
        if (wallet < GC::coinsToRestartSuddenDeathMatch) {
            EXPECT_EQ(Coins(), wallet);
            EXPECT_EQ(GC::neededCoins, GC::coinsToRestartSuddenDeathMatch - wallet);
            t.Frames(1);
            EXPECT_NE(GameObject::Find("insufficientMenu"), nullptr);
            EXPECT_FALSE(SceneManager::IsLoadPending());
        } else {
            EXPECT_EQ(Coins(), wallet - GC::coinsToRestartSuddenDeathMatch);
            EXPECT_TRUE(SceneManager::IsLoadPending());
        }
        t.Frames(2);
    }
}

}  // namespace
}  // namespace tl::test
