// Sudden death: the series screen names each match's opponent and after a defeat, or after
// the eighth win, offers only a new series (never a ninth match); the end-of-match screen
// pays a win, moves the series on or ends it, takes the main-menu and restart buttons
// away after the eighth win and charges nothing for a restart the wallet cannot pay; the
// final dialog ("SubMenus/koFinalDialog", as the victory scene opens it) pays the series
// prize only for a series stored as won to its end, once, and both of its ways out start
// the series again; the stored match number is read back within 1..9.
#include <string>

#include "MenuFixture.h"
#include "competitions/SuddenDeath.h"
#include "match/GameStatsScript.h"
#include "platform/SettingsStore.h"
#include "platform/UiImage.h"

namespace tl::test {
namespace {

class SuddenDeathFinalDialog : public MenuFixture {
protected:
    SuddenDeathFinalDialog() {
        // The end screens go back to the menu scene, which reopens the series screen.
        SceneManager::Register(MatchScreens::kMainMenuScene, [] {
            InstantiateMenuManager::Ensure();
            GameObject::Create(MenuManager::kObjectName)->AddComponent<MenuManager>();
        });
    }
    ~SuddenDeathFinalDialog() override { GameModeManager::mode = GameModeManager::GameMode::NONE; }

    // The series screen as the menu scene opens it, with `number` and `winner` stored.
    GameObject* Series(int number, int winner) {
        Prefs::SetInt(GameConstants::kSuddenDeathMatchNumberKey, number);
        Prefs::SetInt(GameConstants::kIsSuddenMatchWinnerKey, winner);
        OpenMenuScene(MenuState::SUDDEN_DEATH_MENU);
        return GameObject::Find("suddenDeath");
    }
    // The end-of-match screen after a match ending in `winner`, 2 - 1 or 1 - 2.
    GameObject* MatchEnd(Winner winner) {
        GameModeManager::mode = GameModeManager::GameMode::SUDDEN_DEATH;
        GameConstants::winner = winner;
        GameStatsScript::ownTeamGoals = winner == Winner::AI ? 1 : 2;
        GameStatsScript::otherTeamGoals = winner == Winner::PLAYER ? 1 : 2;
        GameObject* screen = TL_OPEN_SCREEN(matchendLeague);
        t.Frames(2);
        return screen;
    }

    GameObject* Open() {
        GameObject* dialog = GameObject::Instantiate(koFinalDialogueListener::kPath);
        t.Frames(2);
        return dialog;
    }
};

TEST_F(SuddenDeathFinalDialog, PaysTheStoredWinOnceAndStartsTheSeriesAgain) {
    struct Case {
        const char* what;
        int storedNumber;  // -1: nothing stored (a fresh player)
        int storedWinner;  // -1: nothing stored
        bool prize;
    };
    const Case cases[] = {
        {"all eight won", 9, 1, true},
        {"knocked out in the fifth", 5, 0, false},
        {"lost the eighth", 8, 0, false},
        // The flag's default is 1: a fresh player has won nothing.
        {"never played", -1, -1, false},
        {"halfway and unbeaten", 4, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::DeleteAll();
        GameConstants::updateCoins(50);
        if (c.storedNumber >= 0) Prefs::SetInt(GameConstants::kSuddenDeathMatchNumberKey, c.storedNumber);
        if (c.storedWinner >= 0) Prefs::SetInt(GameConstants::kIsSuddenMatchWinnerKey, c.storedWinner);
        // What this run holds in memory says the opposite: the store decides.
        GameConstants::isSuddenMatchWinner = c.prize ? 0 : 1;
        MenuManager::state = MenuState::SUDDEN_DEATH_MENU;
        GameObject* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        const Ref<GameObject> open = dialog;
        EXPECT_EQ(TextOf(dialog, "Description"),
                  c.prize ? koFinalDialogueListener::kWon : koFinalDialogueListener::kLost);
        EXPECT_EQ(GameConstants::getCoins(),
                  50 + (c.prize ? GameConstants::coinsToWinSuddenDeathTournament : 0));
        Press("koFinalDialog", "OK");
        EXPECT_FALSE(open) << "still open";
        EXPECT_EQ(MenuManager::state, MenuState::MAIN_MENU);
        EXPECT_EQ(Prefs::GetInt(GameConstants::kSuddenDeathMatchNumberKey, 0), 1);
        EXPECT_EQ(Prefs::GetInt(GameConstants::kIsSuddenMatchWinnerKey, 0), 1);
        // Opened again, it pays nothing more.
        const int coins = GameConstants::getCoins();
        GameObject* again = Open();
        EXPECT_EQ(TextOf(again, "Description"), koFinalDialogueListener::kLost);
        EXPECT_EQ(GameConstants::getCoins(), coins);
        Press("koFinalDialog", "OK");
    }
}

TEST_F(SuddenDeathFinalDialog, TheSeriesScreenNamesTheNextOpponentOrOffersOnlyANewSeries) {
    struct Case {
        const char* what;
        const char* user;  // the user's team
        int number, winner;
        int team2;            // 0: no match left to play
        const char* message;
        int locks;            // lock overlays still up
    };
    using S = UiSuddenDeathTournamentScript;
    const Case cases[] = {
        {"first match", "Brazil", 1, 1, 8, S::kGoOn, 7},
        // Team 8 is the user's own: team 9 stands in.
        {"first match against the user's own", "Pakistan", 1, 1, 9, S::kGoOn, 7},
        {"fifth match", "Pakistan", 5, 1, 4, S::kGoOn, 3},
        {"knocked out in the fifth", "Brazil", 5, 0, 4, S::kOut, 3},
        // After the eighth win: no ninth match, no lit slot past the last.
        {"all eight won", "Brazil", 9, 1, 0, S::kAllWon, 0},
        {"a damaged store", "Brazil", 42, 1, 0, S::kAllWon, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameConstants::saveMySelectedTeam(c.user);
        GameObject* screen = Series(c.number, c.winner);
        ASSERT_NE(screen, nullptr);
        auto* series = screen->GetComponent<UiSuddenDeathTournamentScript>();
        EXPECT_EQ(MenuManager::state, MenuState::SUDDEN_DEATH_MENU);
        EXPECT_EQ(ControllerScript::team2, c.team2);
        EXPECT_EQ(series->message->text, c.message);
        int locks = 0, lit = 0;
        for (GameObject* lock : series->locked) locks += lock->activeSelf() ? 1 : 0;
        for (UiImage* h : series->highlights) lit += h->color.w > 0.0f ? 1 : 0;
        EXPECT_EQ(locks, c.locks);
        EXPECT_EQ(lit, c.team2 > 0 ? 1 : 0);
        if (c.team2 > 0) {
            EXPECT_EQ(ControllerScript::team2Name, S::OpponentOfMatch(c.number));
            EXPECT_NE(ControllerScript::team2Name, c.user);
            EXPECT_EQ(TextOf(screen, "KnockedOut"),
                      "Teams knocked out: " + std::to_string(c.number - 1));
        }
        Press("suddenDeath", "Next");
        const bool toMatch = c.team2 > 0 && c.winner == 1;
        EXPECT_EQ(GameObject::Find("versusMenu") != nullptr, toMatch);
        if (toMatch) continue;
        // Only a new series: the question, and OK starts it from the first match.
        GameObject* dialog = GameObject::Find("alertMenu");
        ASSERT_NE(dialog, nullptr);
        Press("alertMenu", "OK");
        EXPECT_EQ(Prefs::GetInt(GameConstants::kSuddenDeathMatchNumberKey, 0), 1);
        EXPECT_EQ(Prefs::GetInt(GameConstants::kIsSuddenMatchWinnerKey, 0), 1);
        EXPECT_EQ(MenuManager::state, MenuState::MAIN_MENU);
    }
}

TEST_F(SuddenDeathFinalDialog, TheEndOfAMatchPaysAWinAndMovesTheSeriesOnOrEndsIt) {
    struct Case {
        const char* what;
        int number;
        Winner winner;
        int coins;           // paid
        const char* bonus;
        int numberAfter, winnerAfter;
        bool mainMenuButton;
    };
    const Case cases[] = {
        {"a win", 3, Winner::PLAYER, GameConstants::coinsToWinSuddenDeathMatch, "reward", 4, 1, true},
        {"a defeat", 3, Winner::AI, 0, "match loss", 3, 0, true},
        {"a draw", 3, Winner::DRAW, 0, "match draw", 3, 0, true},
        {"the eighth won", 8, Winner::PLAYER, GameConstants::coinsToWinSuddenDeathMatch, "reward", 9,
         1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::SetInt(GameConstants::kSuddenDeathMatchNumberKey, c.number);
        GameConstants::LoadSuddenDeathTournament();
        GameConstants::updateCoins(100);
        GameObject* screen = MatchEnd(c.winner);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(TextOf(screen, "Bonus"), c.bonus);
        EXPECT_EQ(TextOf(screen, "Goals"), c.winner == Winner::AI ? "1 - 2"
                                           : c.winner == Winner::PLAYER ? "2 - 1" : "2 - 2");
        EXPECT_EQ(GameConstants::getCoins(), 100 + c.coins);
        EXPECT_EQ(ButtonOf("matchendLeague", "NextMatch") != nullptr, c.winner != Winner::AI);
        EXPECT_EQ(ButtonOf("matchendLeague", "MainMenu") != nullptr, c.mainMenuButton);
        EXPECT_EQ(ButtonOf("matchendLeague", "Restart") != nullptr, c.mainMenuButton);
        Press("matchendLeague", c.winner == Winner::AI ? "MainMenu" : "NextMatch");
        EXPECT_EQ(Prefs::GetInt(GameConstants::kSuddenDeathMatchNumberKey, 0), c.numberAfter);
        EXPECT_EQ(Prefs::GetInt(GameConstants::kIsSuddenMatchWinnerKey, 9), c.winnerAfter);
        t.Frames(2);
        // Back on the series screen.
        EXPECT_NE(GameObject::Find("suddenDeath"), nullptr);
    }
}

TEST_F(SuddenDeathFinalDialog, ARestartTheWalletCannotPayChargesNothing) {
    Prefs::SetInt(GameConstants::kSuddenDeathMatchNumberKey, 2);
    GameConstants::LoadSuddenDeathTournament();
    GameConstants::updateCoins(5);
    GameObject* screen = MatchEnd(Winner::AI);
    ASSERT_NE(screen, nullptr);
    Press("matchendLeague", "Restart");
    ASSERT_NE(GameObject::Find("alertMenu"), nullptr);
    Press("alertMenu", "OK");
    EXPECT_EQ(GameConstants::getCoins(), 5);
    EXPECT_EQ(GameConstants::neededCoins, GameConstants::coinsToRestartSuddenDeathMatch - 5);
    EXPECT_FALSE(SceneManager::IsLoadPending());
    const bool insufficient = GameObject::Find("insufficientMenu") ||
                              GameObject::Find("InsufficientAmoutDialog") ||
                              GameObject::Find("alertMenu");
    EXPECT_TRUE(insufficient);
}

TEST_F(SuddenDeathFinalDialog, TheStoredMatchNumberIsReadBackWithinTheSeries) {
    const std::pair<int, int> cases[] = {{1, 1}, {5, 5}, {8, 8}, {9, 9},
                                         {10, 9}, {1000, 9}, {0, 1}, {-3, 1}};
    for (const auto& [stored, read] : cases) {
        Prefs::SetInt(GameConstants::kSuddenDeathMatchNumberKey, stored);
        GameConstants::LoadSuddenDeathTournament();
        EXPECT_EQ(GameConstants::suddenDeathMatchNumber, read) << stored;
    }
}

}  // namespace
}  // namespace tl::test
