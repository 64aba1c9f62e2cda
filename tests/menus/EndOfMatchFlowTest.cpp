// The way out of a match: which screen follows the summary, a coin screen and the pause
// screen's quit in every mode; a win paid once on the whole way to the menu; a career level
// won by its objective; the end screen's bars, stored statistics and buttons; the rating
// prompt; and the fall-back to the menu when a screen is missing.
#include <string>
#include <vector>

#include "EndScreensFixture.h"
#include "menus/CollectCoinsLstener.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchEndMenuScript.h"
#include "menus/SummaryMenuManager.h"
#include "menus/UICountingLabel.h"
#include "platform/UiImage.h"
#include "platform/UiSlider.h"

namespace tl::test {
namespace {

using GameMode = GameModeManager::GameMode;

// The screens of later features, as empty stand-ins: each test sees which one opened.
const std::vector<std::string> kLaterScreens = {"WCMatchEndMenuManager", "UILeagueSummary",
                                                "matchendLeague", "rateMenu"};

// Tests here share one pattern: load a fresh scene, set the static holders the screens read (mode,
// winner, goals, stored coins), open a screen, press its buttons with the pointer, then check
// where the flow landed and what was paid. Loading a scene removes its screens but not those
// holders, so a test that walks several paths has to set again whatever an earlier path may have
// changed.
class EndOfMatchFlowTest : public EndScreensFixture {
protected:
    // The summary at the final whistle, opened in an empty scene.
    void OpenFinalSummary() {
        // Set before the screen opens, because Open runs a frame in which the summary starts.
        // LoadEmpty does not reset this value; only ResetFlow puts it back to 0, once before and
        // once after a test.
        CoreGame::gameTime = 60;
        Open("summaryMenu");
    }

    // "" means the main menu scene.
    ::testing::AssertionResult LandedOn(const std::string& screen) {
        // An empty name passes only if the active scene is the main menu's and its marker object
        // exists.
        if (screen.empty()) {
            if (InMenuScene()) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "not in the menu scene";
        }
        // Asked before the search for the screen, so that a flow that ended too early in the menu
        // is reported as such and not just as a missing screen.
        if (InMenuScene()) return ::testing::AssertionFailure() << "in the menu, not " << screen;
        if (!GameObject::Find(screen)) return ::testing::AssertionFailure() << "no " << screen;
        return ::testing::AssertionSuccess();
    }

    // Writes the same score to the Temp goals and to the plain ones, so a screen shows one result
    // whichever pair it reads. Passes have a single holder per side.
    void SetEndStatistics(int own, int other, int ownPasses, int otherPasses) {
        GameStatsScript::ownTempTeamGoals = GameStatsScript::ownTeamGoals = own;
        GameStatsScript::otherTempTeamGoals = GameStatsScript::otherTeamGoals = other;
        GameStatsScript::ownTeamPasses = ownPasses;
        GameStatsScript::otherTeamPasses = otherPasses;
    }

    ScreenStandIns standIns{kLaterScreens, ScreenStandIns::EMPTY_SCREEN};
};

// Walks four ways out for each of the fifteen modes: summary after a win, summary after a loss,
// quit from pause, and collect on the coin screen. That makes sixty walks, each from its own empty
// scene, so a screen left by one cannot satisfy the next.
TEST_F(EndOfMatchFlowTest, EveryModeLeadsToItsNextScreen) {
    struct Row {
        GameMode mode;
        const char* afterWin;   // summary continue, the user won
        const char* afterLoss;  // summary continue, the user lost
        const char* afterQuit;  // pause screen, quit
    };
    // An empty string stands for the menu scene, as in LandedOn. The columns are independent: MAP
    // goes to the menu from the summary but to matchendQuick on a quit, while LEAGUE and
    // SUDDEN_DEATH lead to the same screen whatever the result.
    const Row rows[] = {
        {GameMode::NONE, "", "", ""},
        {GameMode::QUICK_MATCH, "CollectCoins", "matchendQuick", "matchendQuick"},
        {GameMode::WORLDMAP, "CollectCoins", "matchendQuick", "matchendQuick"},
        {GameMode::TUTORIAL, "", "", ""},
        {GameMode::DAILY_CHALLENGE, "CollectCoins", "matchendQuick", "matchendQuick"},
        {GameMode::TOURNAMENT, "", "", ""},
        {GameMode::WORLDCUP, "WCMatchCollectCoins", "WCMatchEndMenuManager",
         "WCMatchEndMenuManager"},
        {GameMode::LEAGUE, "UILeagueSummary", "UILeagueSummary", "UILeagueSummary"},
        {GameMode::SUDDEN_DEATH, "matchendLeague", "matchendLeague", "matchendLeague"},
        {GameMode::QUARTERFINAL, "WCMatchCollectCoins", "WCMatchEndMenuManager",
         "WCMatchEndMenuManager"},
        {GameMode::WCKNOCKOUTS, "", "", ""},
        {GameMode::TRAINING, "", "", ""},
        {GameMode::KNOCKOUT, "", "", ""},
        {GameMode::MAP, "", "", "matchendQuick"},
        {GameMode::PENALTY, "CollectCoins", "matchendQuick", "matchendQuick"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(row.mode)));
        for (Winner result : {Winner::PLAYER, Winner::AI}) {
            // Reloaded for the second result too, since the first one left either a next screen
            // open or the menu scene active.
            LoadEmpty();
            GameModeManager::mode = row.mode;
            GameConstants::winner = result;
            OpenFinalSummary();
            Press("summaryMenu", "Continue");
            EXPECT_EQ(GameObject::Find("summaryMenu"), nullptr);
            EXPECT_TRUE(LandedOn(result == Winner::PLAYER ? row.afterWin : row.afterLoss));
            EXPECT_EQ(Time::timeScale(), 1.0f);
        }

        LoadEmpty();
        GameModeManager::mode = row.mode;
        // The user is made the winner first, so that finding the AI as winner afterwards proves
        // the quit itself changed the result.
        GameConstants::winner = Winner::PLAYER;
        Open("pauseMenu");
        EXPECT_EQ(Time::timeScale(), 0.0f);
        // Quit alone does not leave the match: it brings up alertMenu, and the flow moves on only
        // after its OK is pressed.
        Press("pauseMenu", "Quit");
        Press("alertMenu", "OK");  // yes, give the match away
        EXPECT_EQ(GameConstants::winner, Winner::AI);  // a quit is a loss, whatever the score
        EXPECT_EQ(GameObject::Find("pauseMenu"), nullptr);
        EXPECT_TRUE(LandedOn(row.afterQuit));

        // The coin screens' collect: the quick-match family to its end screen, the rest to
        // the World Cup's.
        LoadEmpty();
        GameModeManager::mode = row.mode;
        Open("CollectCoins");
        Press("CollectCoins", "Collect");
        // This family is narrower than the modes that quit to matchendQuick. MAP does so on a
        // quit, yet its collect goes to WCMatchEndMenuManager, as does that of modes such as NONE
        // or TRAINING.
        const bool quickFamily = row.mode == GameMode::QUICK_MATCH ||
                                 row.mode == GameMode::WORLDMAP || row.mode == GameMode::PENALTY ||
                                 row.mode == GameMode::DAILY_CHALLENGE;
        EXPECT_TRUE(LandedOn(quickFamily ? "matchendQuick" : "WCMatchEndMenuManager"));
        EXPECT_EQ(GameObject::Find("CollectCoins"), nullptr);
    }
}

// The one test here that reaches the summary by playing a match to its end instead of opening the
// screen, so it also covers the step from the final whistle to the summary.
TEST_F(EndOfMatchFlowTest, AWonQuickMatchIsPaidOnceOnTheWayToTheMenu) {
    LoadQuickMatch();
    ControllerScript::team1Name = "Pakistan";
    ControllerScript::team2Name = "Sweden";
    core->score_local = 2;
    core->score_visiting = 1;
    core->bFirstHalf = 5;  // the last period
    ScorerTimeHUD::share->timeMatch = 60.0f * 60.0f;
    // Read before the match ends. Every later check is a difference from these two numbers, so a
    // second payment on any later screen would show up as an extra CoinsEarnQuickMatchWin.
    const int coins = GameConstants::getCoins();
    const int won = GameConstants::totalNumberOfMatchesWon();
    // The period and the clock are already at their end, so four seconds are enough for the
    // summary to appear. A negative result counts as the screen never having opened.
    ASSERT_GE(RunUntil([] { return GameObject::Find("summaryMenu") != nullptr; }, 4.0f), 0.0);
    EXPECT_EQ(GameConstants::winner, Winner::PLAYER);
    EXPECT_EQ(GameConstants::getCoins(), coins);  // nothing paid by the match itself

    Press("summaryMenu", "Continue");
    ASSERT_NE(GameObject::Find("CollectCoins"), nullptr);
    // The win is paid when the coin screen opens, before Collect is pressed. The label then only
    // counts up to an amount the player already owns.
    EXPECT_EQ(GameConstants::getCoins(), coins + GameConstants::CoinsEarnQuickMatchWin);
    EXPECT_EQ(TextOf("CollectCoins", "Result"), "Winner");
    EXPECT_EQ(TextOf("CollectCoins", "Goals"), "2 - 1");
    t.Seconds(2.0f);  // the count runs out; nothing more is paid
    EXPECT_EQ(TextOf("CollectCoins", "Coins"),
              std::to_string(GameConstants::CoinsEarnQuickMatchWin));
    EXPECT_EQ(GameConstants::getCoins(), coins + GameConstants::CoinsEarnQuickMatchWin);

    Press("CollectCoins", "Collect");
    ASSERT_NE(GameObject::Find("matchendQuick"), nullptr);
    EXPECT_EQ(GameObject::Find("CollectCoins"), nullptr);
    EXPECT_EQ(TextOf("matchendQuick", "Result"), "Winner");
    ASSERT_NE(MatchEndMenuScript::share, nullptr);
    // coins2x holds the doubled amount as an offer, while the label reads just "2x". The balance
    // checked below stays at the single payment.
    EXPECT_EQ(MatchEndMenuScript::share->coins2x, 2 * GameConstants::CoinsEarnQuickMatchWin);
    EXPECT_EQ(TextOf("matchendQuick", "Coins2x"), "2x");
    EXPECT_FALSE(MatchEndMenuScript::share->EarnCoins->activeSelf());
    EXPECT_TRUE(MatchEndMenuScript::share->DoubleCoins->activeSelf());
    t.Seconds(3.0f);
    EXPECT_EQ(TextOf("matchendQuick", "Coins"),
              std::to_string(GameConstants::CoinsEarnQuickMatchWin));
    EXPECT_EQ(GameConstants::getCoins(), coins + GameConstants::CoinsEarnQuickMatchWin);
    // The win is counted once as well, although the player has passed three screens that know the
    // result.
    EXPECT_EQ(GameConstants::totalNumberOfMatchesWon(), won + 1);

    Press("matchendQuick", "Continue");
    EXPECT_TRUE(InMenuScene());
    EXPECT_EQ(MenuManager::state, MenuState::MAIN_MENU);
    EXPECT_EQ(GameConstants::getCoins(), coins + GameConstants::CoinsEarnQuickMatchWin);
}

// The objective outranks the score. The flow has to treat the match as won from the summary
// onwards, or the coin screen would be skipped as it is for a loss.
TEST_F(EndOfMatchFlowTest, ACareerLevelWonByItsObjectiveIsPaidAndUnlocksTheNextLevel) {
    LoadEmpty();
    GameModeManager::mode = GameMode::WORLDMAP;
    GameConstants::matchWin = true;      // the objective was met...
    GameConstants::winner = Winner::AI;  // ...though the score says otherwise
    // The region is still "America" from ResetFlow, so winning level 3 has to unlock the key
    // "America_4".
    GameConstants::selectedCountry = 3;
    SetEndStatistics(1, 2, 5, 9);
    const int coins = GameConstants::getCoins();

    OpenFinalSummary();
    Press("summaryMenu", "Continue");
    ASSERT_NE(GameObject::Find("CollectCoins"), nullptr);
    EXPECT_EQ(GameConstants::getCoins(), coins + GameConstants::CoinsEarnQuickMatchWin);

    Press("CollectCoins", "Collect");
    ASSERT_NE(GameObject::Find("matchendQuick"), nullptr);
    // By now the winner has been turned from AI to PLAYER, which is why the result text reads as a
    // win despite the 1 - 2 score.
    EXPECT_EQ(GameConstants::winner, Winner::PLAYER);
    EXPECT_EQ(TextOf("matchendQuick", "Result"), "Winner");
    EXPECT_EQ(TextOf("matchendQuick", "LevelUnlocked"), "level unlocked");
    EXPECT_TRUE(GameConstants::isItemUnlocked("America_4"));
    EXPECT_FALSE(GameConstants::matchWin);  // cleared for the next attempt

    Press("matchendQuick", "Continue");
    EXPECT_TRUE(InMenuScene());
    EXPECT_EQ(MenuManager::state, MenuState::WORLD_MAP);
    EXPECT_EQ(GameConstants::getCoins(), coins + GameConstants::CoinsEarnQuickMatchWin);
}

// matchWin stays false from ResetFlow, so the AI's win stands. The coin screen is skipped and the
// key that level 3 would have opened stays locked.
TEST_F(EndOfMatchFlowTest, ACareerLevelNotWonFailsTheChallengeAndUnlocksNothing) {
    LoadEmpty();
    GameModeManager::mode = GameMode::WORLDMAP;
    GameConstants::winner = Winner::AI;
    GameConstants::selectedCountry = 3;
    OpenFinalSummary();
    Press("summaryMenu", "Continue");
    ASSERT_NE(GameObject::Find("matchendQuick"), nullptr);
    EXPECT_EQ(TextOf("matchendQuick", "Result"), " Loss ");
    EXPECT_EQ(TextOf("matchendQuick", "LevelUnlocked"), "challenge failed");
    EXPECT_EQ(TextOf("matchendQuick", "Coins"), "0");
    EXPECT_FALSE(GameConstants::isItemUnlocked("America_4"));
    EXPECT_FALSE(MatchEndMenuScript::share->DoubleCoins->activeSelf());
    EXPECT_FALSE(MatchEndMenuScript::share->EarnCoins->activeSelf());
}

// Calls UnlockAfterLevel directly, without a scene. The last levels are 9, 7, 5, 12 and 12 in the
// order of the regions; the two rows below them show that a level short of the last opens only its
// successor.
TEST_F(EndOfMatchFlowTest, TheLastLevelOfARegionOpensTheNextRegion) {
    struct Case {
        const char* region;
        int level;
        std::vector<std::string> unlocked;
        const char* message;
    };
    const Case cases[] = {
        {"America", 9, {"Africa", "Africa_1"}, "African teams unlocked"},
        {"Africa", 7, {"Oceania", "Oceania_1"}, "Oceanic teams unlocked"},
        {"Oceania", 5, {"Asia", "Asia_1"}, "Asian teams unlocked"},
        {"Asia", 12, {"Europe", "Europe_1"}, "Europian teams unlocked"},
        {"Europe", 12, {}, "All levels unlocked"},
        {"Africa", 3, {"Africa_4"}, "level unlocked"},
        {"Europe", 11, {"Europe_12"}, "level unlocked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + " " + std::to_string(c.level));
        // Clears the unlocks of the rows before, so that a key found unlocked was unlocked by this
        // row's call.
        Prefs::DeleteAll();
        EXPECT_EQ(MatchEndMenuScript::UnlockAfterLevel(c.region, c.level), c.message);
        for (const std::string& key : c.unlocked) EXPECT_TRUE(GameConstants::isItemUnlocked(key));
        // Guards against unlocking too far: after Africa level 3, "Africa_4" is open but
        // "Africa_5" must stay locked.
        EXPECT_FALSE(GameConstants::isItemUnlocked(std::string(c.region) + "_" +
                                                   std::to_string(c.level + 2)));
    }
}

// Both results skip the coin screen and land on matchendQuick. A draw still offers 40 coins with
// both buttons shown; a loss offers 0 and hides both. The offer is text only, so the balance must
// not move.
TEST_F(EndOfMatchFlowTest, DrawsAndLossesPayNothing) {
    struct Case {
        Winner winner;
        const char* result;
        const char* offer;
        bool doubleShown, earnShown;
    };
    for (const Case& c : {Case{Winner::DRAW, "draw ", " 40 ", true, true},
                          Case{Winner::AI, " Loss ", " 0 ", false, false}}) {
        SCOPED_TRACE(c.result);
        LoadEmpty();
        GameModeManager::mode = GameMode::QUICK_MATCH;
        GameConstants::winner = c.winner;
        const int coins = GameConstants::getCoins();
        OpenFinalSummary();
        Press("summaryMenu", "Continue");
        ASSERT_NE(GameObject::Find("matchendQuick"), nullptr);
        // Gives a counting label time to run, so a "0" here means there was nothing to count and
        // not that counting had yet to start.
        t.Seconds(1.0f);
        EXPECT_EQ(TextOf("matchendQuick", "Result"), c.result);
        EXPECT_EQ(TextOf("matchendQuick", "Coins2x"), c.offer);
        EXPECT_EQ(TextOf("matchendQuick", "Coins"), "0");
        EXPECT_EQ(MatchEndMenuScript::share->DoubleCoins->activeSelf(), c.doubleShown);
        EXPECT_EQ(MatchEndMenuScript::share->EarnCoins->activeSelf(), c.earnShown);
        EXPECT_EQ(GameConstants::getCoins(), coins);
        EXPECT_EQ(GameObject::Find("rateMenu"), nullptr);  // only a win asks for a rating
    }
}

TEST_F(EndOfMatchFlowTest, TheBarsFillToTheirTargetsAndStopThere) {
    LoadEmpty();
    GameModeManager::mode = GameMode::QUICK_MATCH;
    GameConstants::winner = Winner::DRAW;
    SetEndStatistics(0, 0, 300, 0);  // goalless, with every pass the user's
    Open("matchendQuick");
    MatchEndMenuScript* end = MatchEndMenuScript::share;
    ASSERT_NE(end, nullptr);
    EXPECT_FLOAT_EQ(end->attackValue, 0.0f);
    // 300 / 301 is about 0.997, so even a user with every pass never has a full bar. The goalless
    // attack value beside it has to come out as plain 0.
    EXPECT_FLOAT_EQ(end->passValue, 300.0f / 301.0f);
    t.Seconds(5.0f);
    // Compared exactly: a bar whose target is 0 must not move by even one fill step.
    EXPECT_EQ(end->attack->value(), 0.0f);
    // A fill that overshot its target would end at or near 1, so this and the next check together
    // show that it stops at 0.997.
    EXPECT_LT(end->pass->value(), 1.0f);
    EXPECT_FLOAT_EQ(end->pass->value(), end->passValue);
    EXPECT_FLOAT_EQ(end->poss->value(), 0.3f);
    // The statistics are spent: the next match starts from zero.
    EXPECT_EQ(GameStatsScript::ownTeamPasses, 0);

    // Quitting keeps the bars as they are; continuing would have rounded them.
    Press("matchendQuick", "Quit");
    EXPECT_TRUE(InMenuScene());
    // Quit leads to WELCOME, whereas Continue from the same quick match leads to MAIN_MENU.
    EXPECT_EQ(MenuManager::state, MenuState::WELCOME);
    EXPECT_FLOAT_EQ(GameConstants::getPassing(), 300.0f / 301.0f);
    EXPECT_FLOAT_EQ(GameConstants::getPossession(), 0.3f);
    EXPECT_FLOAT_EQ(GameConstants::getAttackSlider(), 0.0f);
}

// The stored values differ from those after Quit for the same statistics: passing 300 / 301
// becomes 1, and possession 0.3 becomes 0.
TEST_F(EndOfMatchFlowTest, ContinueStoresTheBarsRoundedAndChoosesTheMenuByMode) {
    struct Case {
        GameMode mode;
        MenuState state;
    };
    for (const Case& c : {Case{GameMode::NONE, MenuState::MAIN_MENU},
                          Case{GameMode::QUICK_MATCH, MenuState::MAIN_MENU},
                          Case{GameMode::WORLDMAP, MenuState::WORLD_MAP},
                          Case{GameMode::PENALTY, MenuState::WELCOME},
                          Case{GameMode::DAILY_CHALLENGE, MenuState::WELCOME}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        LoadEmpty();
        GameModeManager::mode = c.mode;
        GameConstants::winner = Winner::AI;
        SetEndStatistics(0, 0, 300, 0);
        Open("matchendQuick");
        // Lets the bars finish filling, so the values stored at the press come from full runs and
        // not from bars still on their way.
        t.Seconds(5.0f);
        Press("matchendQuick", "Continue");
        EXPECT_TRUE(InMenuScene());
        EXPECT_EQ(MenuManager::state, c.state);
        EXPECT_FLOAT_EQ(GameConstants::getPassing(), 1.0f);     // 0.997 rounded
        EXPECT_FLOAT_EQ(GameConstants::getPossession(), 0.0f);  // 0.3 rounded
        // The percentage agrees with the rounded value; the unrounded one would have given about
        // 99.67.
        EXPECT_FLOAT_EQ(GameConstants::getPassingPercentage(), 100.0f);
    }
}

TEST_F(EndOfMatchFlowTest, TheDailyChallengeCountsItsPlaysAndWins) {
    LoadEmpty();
    GameModeManager::mode = GameMode::DAILY_CHALLENGE;
    GameConstants::winner = Winner::PLAYER;
    Open("matchendQuick");
    EXPECT_EQ(GameConstants::getTotalPlayedChallenges(), 1);
    EXPECT_EQ(GameConstants::getTotalWinsChallenges(), 1);
    // The mode is not set again: the scene load leaves it at DAILY_CHALLENGE. The second opening
    // is therefore another play, and a lost one, which raises only the number of plays.
    LoadEmpty();
    GameConstants::winner = Winner::AI;
    Open("matchendQuick");
    EXPECT_EQ(GameConstants::getTotalPlayedChallenges(), 2);
    EXPECT_EQ(GameConstants::getTotalWinsChallenges(), 1);
}

TEST_F(EndOfMatchFlowTest, TheDoublingOfferAsksForAVideoAndPaysNothingItself) {
    LoadEmpty();
    GameModeManager::mode = GameMode::QUICK_MATCH;
    GameConstants::winner = Winner::PLAYER;
    Open("matchendQuick");
    // Read after the screen has opened, so the comparison below covers the press alone.
    const int coins = GameConstants::getCoins();
    Press("matchendQuick", "DoubleCoins");
    EXPECT_EQ(GameConstants::rewardCurrentState, AdRewardStates::HalfCoins);
    EXPECT_EQ(GameConstants::getCoins(), coins);
    // No video provider here: the player is told, and no doubling is left pending for a
    // later video to pay.
    EXPECT_NE(GameObject::Find("noAdsMenu"), nullptr);
    EXPECT_FALSE(GameConstants::DoubleCoinsReward);
    EXPECT_NE(GameObject::Find("matchendQuick"), nullptr);  // the screen stays
}

TEST_F(EndOfMatchFlowTest, RestartingReloadsTheMatch) {
    for (const char* screen : {"matchendQuick", "pauseMenu"}) {
        SCOPED_TRACE(screen);
        LoadQuickMatch();
        // The id is kept by value because the reload destroys this object. The scene name is the
        // same before and after, so only a different id proves the match was really loaded anew.
        const uint64_t before = core->gameObject()->id();
        Open(screen);
        Press(screen, "Restart");
        EXPECT_EQ(SceneManager::GetActiveSceneName(), FootballMatchScene::kName);
        ASSERT_NE(CoreGame::inGame, nullptr);
        EXPECT_NE(CoreGame::inGame->gameObject()->id(), before);
        EXPECT_EQ(GameObject::Find(screen), nullptr);
        // Matters most for the pause screen, which stops time: a restart that forgot to restore it
        // would begin a frozen match.
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST_F(EndOfMatchFlowTest, ThePauseScreensVideoPaysNothingAtThePress) {
    LoadEmpty();
    GameModeManager::mode = GameMode::QUICK_MATCH;
    Open("pauseMenu");
    const int coins = GameConstants::getCoins();
    Press("pauseMenu", "RewardVideo");
    EXPECT_EQ(GameConstants::getCoins(), coins);  // a video's end pays, never the press
    EXPECT_NE(GameObject::Find("noAdsMenu"), nullptr);
    EXPECT_EQ(GameConstants::rewardCurrentState, AdRewardStates::Pause);
    EXPECT_EQ(Time::timeScale(), 0.0f);  // still paused
}

TEST_F(EndOfMatchFlowTest, ThePauseScreenNamesTheCareerLevel) {
    LoadEmpty();
    GameModeManager::mode = GameMode::WORLDMAP;
    ControllerScript::team2 = 4;  // level 4: team2 holds the level's own number
    Open("pauseMenu");
    EXPECT_EQ(TextOf("pauseMenu", "Instruction"), "Level 4 :-  Score 4 goals");
    LoadEmpty();
    // team2 still holds 4 from the first half, so the dashes show that the mode decides whether a
    // level is named.
    GameModeManager::mode = GameMode::QUICK_MATCH;
    Open("pauseMenu");
    EXPECT_EQ(TextOf("pauseMenu", "Instruction"), "---");
}

TEST_F(EndOfMatchFlowTest, AWinAsksForARatingUntilTheUserHasRated) {
    for (bool rated : {false, true}) {
        SCOPED_TRACE(rated ? "rated" : "not rated");
        // Stored before the summary opens, because the flow looks at it when Continue is pressed.
        Prefs::SetInt(GameConstants::kIsAppRateKey, rated ? 1 : 0);
        LoadEmpty();
        GameModeManager::mode = GameMode::QUICK_MATCH;
        GameConstants::winner = Winner::PLAYER;
        OpenFinalSummary();
        Press("summaryMenu", "Continue");
        // The prompt comes besides the coin screen, never in its place.
        EXPECT_NE(GameObject::Find("CollectCoins"), nullptr);
        EXPECT_EQ(GameObject::Find("rateMenu") != nullptr, !rated);
    }
}

TEST_F(EndOfMatchFlowTest, AMissingScreenIsNamedOnceAndTheMatchEndsInTheMenu) {
    ScreenStandIns missing({"WCMatchEndMenuManager"}, ScreenStandIns::MISSING);
    // A message logged once per key may already have been used up by an earlier test in the same
    // process, which would make the count below 0 instead of 1.
    Log::ForgetOnceKeys();
    Log::StartCapture();
    LoadEmpty();
    GameModeManager::mode = GameMode::WORLDCUP;
    Open("pauseMenu");
    Press("pauseMenu", "Quit");
    Press("alertMenu", "OK");
    EXPECT_TRUE(InMenuScene());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Log::CountOf("WCMatchEndMenuManager"), 1);
    Log::StopCapture();
}

// The World Cup has its own coin screen and its own amount, coinsEarnWCMatchWin. Its texts also
// differ from CollectCoins: the score is "3-0" without spaces, and the result has a space on
// either side.
TEST_F(EndOfMatchFlowTest, TheWorldCupCoinScreenPaysItsWinAndNamesTheOpponent) {
    LoadEmpty();
    GameModeManager::mode = GameMode::WORLDCUP;
    ControllerScript::team1Name = "Pakistan";
    ControllerScript::team2 = 3;  // "England" in the international list
    GameConstants::winner = Winner::PLAYER;
    SetEndStatistics(3, 0, 0, 0);
    const int coins = GameConstants::getCoins();
    OpenFinalSummary();
    Press("summaryMenu", "Continue");
    ASSERT_NE(GameObject::Find("WCMatchCollectCoins"), nullptr);
    EXPECT_EQ(GameConstants::getCoins(), coins + GameConstants::coinsEarnWCMatchWin);
    EXPECT_EQ(TextOf("WCMatchCollectCoins", "Team2"), "England");
    EXPECT_EQ(TextOf("WCMatchCollectCoins", "Goals"), "3-0");
    EXPECT_EQ(TextOf("WCMatchCollectCoins", "Result"), " Winner ");
    t.Seconds(1.0f);
    EXPECT_EQ(TextOf("WCMatchCollectCoins", "Coins"),
              std::to_string(GameConstants::coinsEarnWCMatchWin));
    Press("WCMatchCollectCoins", "Collect");
    EXPECT_TRUE(LandedOn("WCMatchEndMenuManager"));
    EXPECT_EQ(GameObject::Find("WCMatchCollectCoins"), nullptr);
    // Collect only moves on; the amount was already paid when the screen opened.
    EXPECT_EQ(GameConstants::getCoins(), coins + GameConstants::coinsEarnWCMatchWin);
}

TEST_F(EndOfMatchFlowTest, TheShortSummaryLeadsOnByMode) {
    // An opponent without a number of its own keeps the set-up's name: no fresh draw.
    LoadEmpty();
    GameModeManager::mode = GameMode::QUICK_MATCH;
    // The two sides sharing one number is what marks the opponent as having none of its own, so
    // the name must survive the opening unchanged.
    ControllerScript::team2 = ControllerScript::team1;
    ControllerScript::team2Name = "Sweden";
    Open(SummaryMenuManager::kPath);
    EXPECT_EQ(TextOf("ShortSummary", "Team2"), "Sweden");
    EXPECT_EQ(ControllerScript::team2Name, "Sweden");

    ControllerScript::team1Name = "Pakistan";
    // Now the number differs from the user's and decides the name: "India" replaces the "Sweden"
    // left from above.
    ControllerScript::team2 = 5;  // "India"
    GameStatsScript::ownTeamGoals = 1;
    GameStatsScript::otherTeamGoals = 2;

    LoadEmpty();
    GameModeManager::mode = GameMode::QUICK_MATCH;
    Open(SummaryMenuManager::kPath);
    EXPECT_EQ(TextOf("ShortSummary", "Title"), "SUMMARY");
    EXPECT_EQ(TextOf("ShortSummary", "Team2"), "India");
    EXPECT_EQ(TextOf("ShortSummary", "Goals"), "1 - 2");
    GameObject* root = GameObject::Find("ShortSummary");
    ASSERT_NE(root, nullptr);
    auto* summary = root->GetComponent<SummaryMenuManager>();
    // The flags are recognised by the names of their objects, which have to match the two teams.
    EXPECT_EQ(summary->team1flag->gameObject()->name(), "Pakistan");
    EXPECT_EQ(summary->team2flag->gameObject()->name(), "India");
    Press("ShortSummary", "Continue");
    EXPECT_TRUE(LandedOn("matchendQuick"));

    // A tournament match goes on to the tournament's end screen, or to the menu without it.
    for (auto kind : {ScreenStandIns::EMPTY_SCREEN, ScreenStandIns::MISSING}) {
        // Lives for one pass of the loop, so the second pass starts from the original
        // registration. Its root is named after the last part of the path, which is the name
        // LandedOn looks for.
        ScreenStandIns tournamentEnd({SummaryMenuManager::kTournamentEnd}, kind);
        LoadEmpty();
        GameModeManager::mode = GameMode::TOURNAMENT;
        Open(SummaryMenuManager::kPath);
        Press("ShortSummary", "Continue");
        EXPECT_TRUE(LandedOn(kind == ScreenStandIns::MISSING ? "" : "MatchEndMenu_Tournament"));
    }

    // At a break it only closes and lets play go on.
    LoadEmpty();
    Open(SummaryMenuManager::kPath);
    // Set after opening, so the press below is what reads it. The mode is still TOURNAMENT, and
    // without this flag Continue would lead on as in the loop above.
    GameObject::Find("ShortSummary")->GetComponent<SummaryMenuManager>()->isHalfTime = true;
    // Stopped by hand, so that time running again at the end can only come from the press.
    Time::setTimeScale(0.0f);
    Press("ShortSummary", "Continue");
    EXPECT_EQ(GameObject::Find("ShortSummary"), nullptr);
    EXPECT_FALSE(InMenuScene());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace tl::test
