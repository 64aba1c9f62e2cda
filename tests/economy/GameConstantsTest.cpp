// The settings holder against a real settings store: wallet, defaults of a fresh install,
// unlock flags, upgrade values and the competition resets.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

using GC = GameConstants;

// The tests call static setters and getters whose values live in two places: the store installed
// through Prefs, and static fields of GameConstants and ControllerScript. gtest builds a new
// fixture object for each test, so each starts with its own store, while the static fields carry
// over from one test to the next. TearDown therefore restores the fields that would upset a later
// test's defaults, and a few tests put others back themselves. The checks often read a key
// straight from Prefs as well as through the holder, to tell what was stored from what is only in
// memory.
class GameConstantsTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Install(&store_); }
    // Prefs holds a pointer to a member of the fixture, so it is detached here, before the fixture
    // is destroyed. The fields matter as much: the power kick test leaves powerKick at 3, and a
    // later defaults test would then read 3 where it expects 5.
    void TearDown() override {
        Prefs::Install(nullptr);
        GC::powerKick = 5;
        GC::PLAYER_SPEED_VALUE = 70.0f;
        GC::PLAYER_ATTACK_VALUE = 0.0f;
        GC::PLAYER_KICK_VALUE = 2.0f;
        GC::PLAYER_DEFENCE_VALUE = 10.0f;
        GC::PLAYER_PERFORMANCE_VALUE = 70.0f;
        ControllerScript::team1Name.clear();
    }

    SettingsStore store_;
};

TEST_F(GameConstantsTest, WalletStartsAt50AndStoresTheAbsoluteBalance) {
    EXPECT_EQ(GC::getCoins(), 50);

    // The caller does the sum: 50 + 70 is passed as 120.
    GC::updateCoins(GC::getCoins() + 70);
    EXPECT_EQ(GC::getCoins(), 120);
    GC::updateCoins(30);  // a new balance, not an amount to add
    EXPECT_EQ(GC::getCoins(), 30);
    GC::updateCoins(0);  // a balance equal to the price was spent
    EXPECT_EQ(GC::getCoins(), 0);
    EXPECT_TRUE(store_.HasKey("COINS_KEY"));
}

TEST(GameConstantsFileTest, BalanceSurvivesReopeningTheStore) {
    // Declared first so that it is destroyed last, after the reopened store that uses its file.
    test::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const auto file = dir.path() / "settings.db";
    {
        SettingsStore store(file);
        // Without this check a store that failed to open its file would show up only as a wrong
        // balance later.
        ASSERT_TRUE(store.IsPersistent());
        Prefs::Install(&store);
        GC::updateCoins(345);
        // Detach before the block ends, or Prefs would be left pointing at a destroyed store. The
        // end of the block also closes the first store, so the 345 read below has to come from the
        // file; a lost balance would read as the default 50.
        Prefs::Install(nullptr);
    }
    SettingsStore reopened(file);
    Prefs::Install(&reopened);
    EXPECT_EQ(GC::getCoins(), 345);
    Prefs::Install(nullptr);
}

// Reading through a double lets whole numbers, fractions and flags share one comparison.
struct DefaultCase {
    const char* what;
    std::function<double()> read;
    double expected;
};

// The order of the rows counts: the stored performance is read as 0.5 before the next row loads
// the gym values, which writes the computed 0.3 over it.
std::vector<DefaultCase> freshInstallCases() {
    return {
        {"coins", [] { return GC::getCoins(); }, 50},
        {"stamina", [] { return GC::getSpeed(); }, 30},
        {"strength", [] { return GC::getAttack(); }, 30},
        {"kick", [] { return GC::getKick(); }, 30},
        {"defence", [] { return GC::getDefence(); }, 30},
        {"stored performance", [] { return GC::getPerformance(); }, 0.5},
        {"performance after the first load",
         [] {
             // Stamina, strength and kick all default to 30, so the mean is 30 and the performance
             // 30 / 100 = 0.3.
             GC::loadAllPlayerGymValues();
             return GC::PLAYER_PERFORMANCE_VALUE;
         },
         0.3},
        {"kit", [] { return GC::getUniform(); }, 1},
        {"opponent kit", [] { return GC::getUniformOpponent(); }, 1},
        {"ball", [] { return GC::selectedBall(); }, 0},
        {"pitch", [] { return GC::getGround(); }, 1},
        {"language", [] { return GC::loadMyLanguage(); }, 0},
        {"match length", [] { return ControllerScript::getGamePlayTimeFactor(); }, 5},
        {"power kicks", [] { return GC::getPowerKickRemaining(); }, 5},
        {"sound on", [] { return ControllerScript::isSoundOn() ? 1 : 0; }, 1},
        {"World Cup fee paid", [] { return GC::isWC_Unlocked(); }, 0},
        {"matches played", [] { return GC::totalNumberOfMatchesPlayed(); }, 0},
        {"sudden-death match",
         [] {
             GC::LoadSuddenDeathTournament();
             return GC::suddenDeathMatchNumber;
         },
         1},
    };
}

void expectFreshInstall() {
    for (const auto& c : freshInstallCases()) {
        // The tolerance is needed because 0.3 held as a float differs slightly from the double
        // 0.3.
        EXPECT_NEAR(c.read(), c.expected, 1e-6) << c.what;
    }
    EXPECT_EQ(GC::loadMySelectedTeam(), "Pakistan");
    // Checked after the selected team is loaded, because TearDown leaves this name empty for the
    // next test.
    EXPECT_EQ(ControllerScript::team1Name, "Pakistan");
    EXPECT_EQ(GC::getClubName(), "RMD");
}

TEST_F(GameConstantsTest, FreshInstallDefaults) {
    expectFreshInstall();
}

TEST_F(GameConstantsTest, EraseAllBringsTheDefaultsBack) {
    GC::updateCoins(999);
    GC::PLAYER_SPEED_VALUE = 90.0f;
    // The setter takes no argument, so the value has to be in the field before the call.
    GC::setSpeed();
    GC::setUniform(7);
    GC::setGround(3);
    GC::saveMySelectedTeam("Brazil");
    GC::setPowerKickRemaining(0);
    ControllerScript::setGamePlayTimeFactor(2);
    ControllerScript::toggleSoundOnOff(false);
    GC::wcUnlock(1);

    // Only the store is emptied; the speed field still holds 90. The stamina row must nevertheless
    // read 30, so the getter has to go to the store and not to the field.
    Prefs::DeleteAll();
    expectFreshInstall();
}

TEST_F(GameConstantsTest, OnlyAStoredOneUnlocks) {
    EXPECT_FALSE(GC::isItemUnlocked("kit_4"));  // absent
    // Values other than 0 show that the flag is compared with 1, not merely tested for being
    // non-zero.
    for (int stored : {0, 2, -1, 11}) {
        Prefs::SetInt("kit_4", stored);
        EXPECT_FALSE(GC::isItemUnlocked("kit_4")) << stored;
    }
    Prefs::SetString("Opponent_3", "1");  // not an int: still locked
    EXPECT_FALSE(GC::isItemUnlocked("Opponent_3"));

    GC::unlockItem(GC::kitKey(4));
    EXPECT_TRUE(GC::isItemUnlocked("kit_4"));
}

// These strings are the keys under which unlocks are saved, so a changed format, such as kit_02
// for kit_2, would lose the unlocks players already have.
TEST_F(GameConstantsTest, NumberedKeysAreBuiltWithoutPadding) {
    EXPECT_EQ(GC::kitKey(2), "kit_2");
    EXPECT_EQ(GC::kitKey(12), "kit_12");
    EXPECT_EQ(GC::stadiumKey(3), "Stadium_3");
    EXPECT_EQ(GC::opponentKey(0), "Opponent_0");
    EXPECT_EQ(GC::regionLevelKey("Asia", 5), "Asia_5");
}

// Each setter is checked through the same getter: the league's 1 reads as paid, and the World
// Cup's 0 clears it again.
TEST_F(GameConstantsTest, LeagueAndWorldCupShareTheFeeFlag) {
    GC::leaguaeUnlock(1);
    EXPECT_EQ(GC::isWC_Unlocked(), 1);
    GC::wcUnlock(0);
    EXPECT_EQ(GC::isWC_Unlocked(), 0);
}

TEST_F(GameConstantsTest, WorldCupResetMakesTheFeeDueAgain) {
    GC::wcUnlock(1);
    // The stored keys and the static fields are set separately, because the reset has to clear
    // both.
    Prefs::SetInt("wcSave", 1);
    Prefs::SetInt("wcMatchNumber", 2);
    Prefs::SetInt("wcKOMatchNumber", 1);
    GC::winningTeamName = "Brazil";
    GC::wcSaveWinningTeam();
    GC::wcMatchNumber = 3;
    GC::wcknockoutMatch = 2;
    GC::wctournamentSave = 1;

    GC::wcQuitAndResetStaticVariables();

    EXPECT_EQ(GC::isWC_Unlocked(), 0);
    // The fallback of -1 tells a key written as 0 from a key that is absent.
    EXPECT_EQ(Prefs::GetInt("WorldCupUnlock", -1), 0);
    EXPECT_EQ(Prefs::GetInt("wcSave", -1), 0);
    EXPECT_EQ(Prefs::GetInt("wcMatchNumber", -1), 0);
    EXPECT_EQ(Prefs::GetInt("wcKOMatchNumber", -1), 0);
    EXPECT_EQ(Prefs::GetString("WinningTeam", "x"), "");
    EXPECT_EQ(GC::wcMatchNumber, 0);
    EXPECT_EQ(GC::wcknockoutMatch, 0);
    EXPECT_EQ(GC::wctournamentSave, 0);

    // The field is dirtied first, so the check proves that loading replaces it with what the reset
    // stored.
    GC::winningTeamName = "stale";
    GC::wcLoadWinningTeam();
    EXPECT_EQ(GC::winningTeamName, "");
}

TEST_F(GameConstantsTest, LeagueResetKeepsTheInMemoryMatchNumber) {
    Prefs::SetInt("leaguaeSave", 1);
    Prefs::SetInt("leaguaeMatchNumber", 4);
    GC::leaguaeSave = 1;
    GC::leaguaeMatchNumber = 4;

    GC::leaguaeQuitAndResetStaticVariables();

    EXPECT_EQ(Prefs::GetInt("leaguaeSave", -1), 0);
    EXPECT_EQ(Prefs::GetInt("leaguaeMatchNumber", -1), 0);
    EXPECT_EQ(GC::leaguaeSave, 0);
    EXPECT_EQ(GC::leaguaeMatchNumber, 4);  // until the league screen loads again
    // TearDown does not restore this field, so the test does it before the 4 can reach another
    // test.
    GC::leaguaeMatchNumber = 0;
}

TEST_F(GameConstantsTest, CompetitionsWithoutTablesAreNeitherSavedNorLoaded) {
    // Fewer than two records: nothing to save, and nothing saved to load.
    GC::wcSavetournamentStaticVariablesValue();
    GC::SaveleaguaeStaticVariablesValue();
    // The key itself is looked for, since a saved 0 would look the same as nothing saved.
    EXPECT_FALSE(store_.HasKey("wcSave"));
    EXPECT_FALSE(store_.HasKey("leaguaeSave"));
    GC::wcLoadtournamentStaticVariablesValue();
    GC::LoadleaguaeStaticVariablesValue();
    EXPECT_TRUE(GC::wcPlayingTeams.empty());
    EXPECT_TRUE(GC::leaguaePlayingTeams.empty());
    EXPECT_EQ(GC::wctournamentSave, 0);
    EXPECT_EQ(GC::leaguaeSave, 0);
}

TEST_F(GameConstantsTest, SuddenDeathResetStartsTheSeriesOver) {
    // The series counts from 1, so the reset must take the stored 6 back to 1, not to 0. The
    // winner flag likewise goes from 0 to 1, in the store and in the field.
    GC::suddenDeathMatchNumber = 6;
    GC::saveSuddenDeathTournament();
    GC::isSuddenMatchWinner = 0;
    Prefs::SetInt("isSuddenMatchWinner", 0);
    GC::koUnlock(1);

    GC::SuddenDeathQuitAndResetStaticVariables();

    EXPECT_EQ(Prefs::GetInt("SuddenDeathMatchNumber", -1), 1);
    EXPECT_EQ(Prefs::GetInt("isSuddenMatchWinner", -1), 1);
    EXPECT_EQ(GC::isSuddenMatchWinner, 1);
    EXPECT_EQ(GC::isKO_Unlocked(), 0);
    GC::LoadSuddenDeathTournament();
    EXPECT_EQ(GC::suddenDeathMatchNumber, 1);
    GC::isSuddenMatchWinner = 0;
}

TEST_F(GameConstantsTest, PowerKicksDefaultToTheFieldButAStoredZeroStays) {
    EXPECT_EQ(GC::getPowerKickRemaining(), 5);
    GC::powerKick = 3;  // the default follows the field while nothing is stored
    EXPECT_EQ(GC::getPowerKickRemaining(), 3);
    // If a stored 0 counted as nothing stored, used-up kicks would come back as 3.
    GC::setPowerKickRemaining(0);
    EXPECT_EQ(GC::getPowerKickRemaining(), 0);
}

TEST_F(GameConstantsTest, PerformanceIsTheMeanOfStaminaStrengthAndKick) {
    GC::loadAllPlayerGymValues();
    EXPECT_NEAR(GC::PLAYER_PERFORMANCE_VALUE, 0.3f, 1e-6);
    EXPECT_NEAR(Prefs::GetFloat("Performance", -1.0f), 0.3f, 1e-6);

    Prefs::SetFloat("Speed", 90.0f);
    Prefs::SetFloat("Attack", 60.0f);
    Prefs::SetFloat("Kick", 30.0f);
    // With 90, 60 and 30 the mean is 60, giving 0.6; counting defence as a fourth value would give
    // 67.5 and 0.675.
    Prefs::SetFloat("Defence", 90.0f);  // takes no part
    GC::loadAllPlayerGymValues();
    EXPECT_FLOAT_EQ(GC::PLAYER_SPEED_VALUE, 90.0f);
    EXPECT_FLOAT_EQ(GC::PLAYER_ATTACK_VALUE, 60.0f);
    EXPECT_FLOAT_EQ(GC::PLAYER_KICK_VALUE, 30.0f);
    EXPECT_FLOAT_EQ(GC::PLAYER_DEFENCE_VALUE, 90.0f);
    EXPECT_NEAR(GC::PLAYER_PERFORMANCE_VALUE, 0.6f, 1e-6);
    // Loading also writes the result back to the store, replacing the earlier 0.3.
    EXPECT_NEAR(GC::getPerformance(), 0.6f, 1e-6);
}

// Unlike the wallet's setter, these calls add to the stored total: 3 + 0 + 2 goals make 5, and 40
// + 15 passes make 55.
TEST_F(GameConstantsTest, LifetimeCountersAccumulate) {
    GC::recordTotalGoals(3);
    GC::recordTotalGoals(0);
    GC::recordTotalGoals(2);
    GC::recordTotalPasses(40);
    GC::recordTotalPasses(15);
    GC::recordAMatchPlay();
    GC::recordAMatchPlay();
    GC::recordAMatchWon();
    GC::setPaneltyPlay();

    EXPECT_EQ(GC::totalNumberOfGoals(), 5);
    EXPECT_EQ(GC::totalNumberOfPasses(), 55);
    // Neither the win nor the penalty play raises this count, which stays at the two recorded
    // matches.
    EXPECT_EQ(GC::totalNumberOfMatchesPlayed(), 2);
    EXPECT_EQ(GC::totalNumberOfMatchesWon(), 1);
    EXPECT_EQ(GC::GettotalNumberOfPaneltyPlayed(), 1);
    // The holder of the match set-up keeps a win counter of its own.
    EXPECT_EQ(ControllerScript::totalNumberOfMatchesWon(), 0);
}

// The same 0.25 goes into both possession setters and comes back as 0.25 and 25, so the two are
// stored apart. The percentage getters return values already scaled, and a caller must not
// multiply them by 100 again.
TEST_F(GameConstantsTest, RatiosAreStoredAsGivenAndPercentagesTimes100) {
    GC::setPossession(0.25f);
    GC::setPossessionPercentage(0.25f);
    GC::setPassingPercentage(0.5f);
    GC::setAttackingPercentage(1.0f);

    EXPECT_FLOAT_EQ(GC::getPossession(), 0.25f);
    EXPECT_FLOAT_EQ(GC::getPossessionPercentage(), 25.0f);
    EXPECT_FLOAT_EQ(GC::getPassingPercentage(), 50.0f);
    EXPECT_FLOAT_EQ(GC::getAttackPercentage(), 100.0f);
}

}  // namespace
}  // namespace tl
