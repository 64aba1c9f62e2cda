// The sudden-death final dialog ("SubMenus/koFinalDialog"), as the victory scene opens it:
// it pays the series prize only for a series stored as won to its end, once, and both of
// its ways out start the series again; the stored match number is read back within 1..9.
#include <string>

#include "MenuFixture.h"
#include "competitions/SuddenDeath.h"
#include "platform/SettingsStore.h"

namespace tl::test {
namespace {

class SuddenDeathFinalDialog : public MenuFixture {
protected:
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
        EXPECT_EQ(TextOf(dialog, "Description"),
                  c.prize ? koFinalDialogueListener::kWon : koFinalDialogueListener::kLost);
        EXPECT_EQ(GameConstants::getCoins(),
                  50 + (c.prize ? GameConstants::coinsToWinSuddenDeathTournament : 0));
        Press("koFinalDialog", "OK");
        EXPECT_TRUE(dialog->isDestroyPending() || !GameObject::Find("koFinalDialog"));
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
