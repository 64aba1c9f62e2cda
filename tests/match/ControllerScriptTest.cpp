// The match set-up holder: opponent strength, the match-length setting, the preferences,
// the team-name lookup and the scene loads.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "menus/InstantiateMenuManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectTemplate.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

using CS = ControllerScript;
using GC = GameConstants;
using GameMode = GameModeManager::GameMode;

// Runs the static functions of ControllerScript against a private SettingsStore placed behind
// Prefs, then reads the results back through the getters, the store and the GameConstants statics.
// The lookup tests also depend on GameModeManager::mode, which has to be set before a team number
// is resolved. These statics outlive a single test, so the fixture puts them back afterwards. The
// scene tests use a second fixture: a load only becomes pending during the call, and a frame has
// to pass before the new scene is active.
class ControllerScriptTest : public ::testing::Test {
protected:
    // The store is a fixture member, and gtest builds a new fixture for each test, so every test
    // starts with no saved keys.
    void SetUp() override { Prefs::Install(&store_); }
    void TearDown() override {
        // Detach Prefs here, because store_ is destroyed right after TearDown and the installed
        // pointer would dangle.
        Prefs::Install(nullptr);
        GameModeManager::mode = GameMode::NONE;
        CS::team2 = 0;
        CS::team2Name.clear();
        // setDifficultyLevel overwrites these three statics, so they are reset to keep one test's
        // opponent out of the next.
        GC::ENEMY_SPEED_VALUE = 20.0f;
        GC::ENEMY_DEFENCE_VALUE = 60.0f;
        GC::ENEMY_ATTACK_VALUE = 60.0f;
    }

    SettingsStore store_;
};

// ---- Opponent strength -------------------------------------------------------------------

struct StrengthCase {
    int wins;
    float speed, defence, attack;
};

// The table does not rise steadily: speed falls from 55 at nine wins to 50 at ten, and from 50 at
// seventeen to 25 at eighteen. Nineteen and forty wins expect the same 50/80/80, so large counts
// stay on the last row. Smoothing the numbers or testing the ranges in another order would fail
// here.
TEST_F(ControllerScriptTest, OpponentStrengthFollowsTheWinsTableExactly) {
    const StrengthCase cases[] = {
        {0, 10, 60, 55},  {1, 15, 62, 57},  {2, 20, 55, 58},  {5, 35, 63, 52},
        {9, 55, 68, 65},  {10, 50, 70, 67}, {14, 60, 74, 73}, {15, 40, 74, 70},
        {17, 50, 74, 77}, {18, 25, 74, 78}, {19, 50, 80, 80}, {40, 50, 80, 80},
    };
    for (const auto& c : cases) {
        Prefs::SetInt("MatchesWon", c.wins);
        // There is no return value: the call reads the win count from the preferences and leaves
        // its result in the three statics checked below.
        CS::setDifficultyLevel();
        EXPECT_FLOAT_EQ(GC::ENEMY_SPEED_VALUE, c.speed) << c.wins << " wins";
        EXPECT_FLOAT_EQ(GC::ENEMY_DEFENCE_VALUE, c.defence) << c.wins << " wins";
        EXPECT_FLOAT_EQ(GC::ENEMY_ATTACK_VALUE, c.attack) << c.wins << " wins";
    }
}

// The two keys differ by one letter, MatchedWon and MatchesWon. If the wrong one were read, 19
// would give speed 50 instead of the zero-win value of 10. One win recorded through GameConstants
// then moves the speed to 15, the row for one win.
TEST_F(ControllerScriptTest, OpponentStrengthCountsLifetimeWinsNotTheRatingCounter) {
    Prefs::SetInt("MatchedWon", 19);  // this holder's own counter
    CS::setDifficultyLevel();
    EXPECT_FLOAT_EQ(GC::ENEMY_SPEED_VALUE, 10.0f);

    GC::recordAMatchWon();
    CS::setDifficultyLevel();
    EXPECT_FLOAT_EQ(GC::ENEMY_SPEED_VALUE, 15.0f);
}

// ---- Match length ------------------------------------------------------------------------

struct LengthCase {
    int start;
    const char* control;
    // Holds the button's handler, so one loop can drive both directions.
    std::function<void()> press;
    int expected;
};

// The setting runs in a ring from 1 to 6: increasing 6 gives 1 and decreasing 1 gives 6. The other
// rows check plain steps next to those ends.
TEST_F(ControllerScriptTest, MatchLengthWrapsAroundAndIsSavedAtOnce) {
    const LengthCase cases[] = {
        {6, "increase", CS::increaseGamePlayTime, 1}, {1, "decrease", CS::decreaseGamePlayTime, 6},
        {5, "increase", CS::increaseGamePlayTime, 6}, {1, "increase", CS::increaseGamePlayTime, 2},
        {6, "decrease", CS::decreaseGamePlayTime, 5},
    };
    for (const auto& c : cases) {
        CS::setGamePlayTimeFactor(c.start);
        c.press();
        EXPECT_EQ(CS::getGamePlayTimeFactor(), c.expected) << c.control << " from " << c.start;
        // Reading the store directly proves that the press itself saved the value, which the
        // getter alone would not show.
        EXPECT_EQ(store_.GetInt("GamePlayTimeCounter"), c.expected);
    }
}

// A bad value can arrive in two ways, and both are covered: already present in the store, or
// passed to the setter.
TEST_F(ControllerScriptTest, MatchLengthOutsideOneToSixIsNotUsed) {
    store_.SetInt("GamePlayTimeCounter", 9);  // a damaged store
    // The 9 was written past the setter, so the range check has to happen on reading too; the
    // getter answers with the default 5.
    EXPECT_EQ(CS::getGamePlayTimeFactor(), 5);
    CS::increaseGamePlayTime();  // goes on from the default
    EXPECT_EQ(CS::getGamePlayTimeFactor(), 6);

    // 0 and 7 are the nearest values outside the range. Both are ignored rather than clamped or
    // wrapped, so the 6 from the step above stays stored.
    CS::setGamePlayTimeFactor(0);
    CS::setGamePlayTimeFactor(7);
    EXPECT_EQ(store_.GetInt("GamePlayTimeCounter"), 6);
}

// ---- Preferences -------------------------------------------------------------------------

TEST_F(ControllerScriptTest, FirstUseMarkersAndSoundAreStoredAsOneOrZero) {
    // With nothing stored yet, a missing key must read as false.
    EXPECT_FALSE(CS::isPlayingFirstTime());
    EXPECT_FALSE(CS::isClickedFirstTime());
    EXPECT_FALSE(CS::hasUserRatedApp());
    CS::playedFirstTime();
    CS::clickedFirstTime();
    EXPECT_TRUE(CS::isPlayingFirstTime());
    EXPECT_TRUE(CS::isClickedFirstTime());
    EXPECT_EQ(store_.GetInt("FirstMatch"), 1);
    EXPECT_EQ(store_.GetInt("FirstClick"), 1);

    CS::toggleSoundOnOff(false);
    EXPECT_FALSE(CS::isSoundOn());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store_.GetInt("soundEnabled", -1), 0);
    CS::toggleSoundOnOff(true);
    EXPECT_TRUE(CS::isSoundOn());

    store_.SetInt("FirstMatch", 2);  // only exactly 1 counts
    EXPECT_FALSE(CS::isPlayingFirstTime());
}

TEST_F(ControllerScriptTest, RatingWinCounterIsSeparateFromLifetimeWins) {
    CS::recordAMatchWon();
    CS::recordAMatchWon();
    EXPECT_EQ(CS::totalNumberOfMatchesWon(), 2);
    EXPECT_EQ(store_.GetInt("MatchedWon"), 2);
    // The store started empty, so 0 here shows that the two calls above did not touch the key
    // behind the lifetime count.
    EXPECT_EQ(GC::totalNumberOfMatchesWon(), 0);
}

// ---- Team-name lookup --------------------------------------------------------------------

struct NameCase {
    GameMode mode;
    int number;
    std::string_view expected;
};

// The same number means different teams by mode: 0 is Sweden on the world map, France in the world
// cup and Russia in the league. Names are compared exactly as the tables spell them, so
// "Austrailia" in quick match and "Australia" in the league are separate entries, and correcting
// one spelling breaks its row.
TEST_F(ControllerScriptTest, TeamNumbersResolveInTheTableOfTheMode) {
    const NameCase cases[] = {
        {GameMode::QUICK_MATCH, 5, "India"},
        {GameMode::QUICK_MATCH, 1, "Austrailia"},
        {GameMode::PENALTY, 27, "Iran"},
        {GameMode::WORLDMAP, 0, "Sweden"},  // no stand-in for the user's number here
        {GameMode::WORLDCUP, 0, "France"},
        {GameMode::QUARTERFINAL, 0, "France"},
        {GameMode::WORLDCUP, 3, "England"},
        {GameMode::LEAGUE, 0, "Russia"},
        {GameMode::LEAGUE, 10, "Australia"},
        {GameMode::LEAGUE, 11, "Denmark"},
    };
    for (const auto& c : cases) {
        GameModeManager::mode = c.mode;
        // A marker that is no team name, so a lookup that returned the right name without also
        // storing it in team2Name would fail.
        CS::team2Name = "before";
        EXPECT_EQ(CS::getTeamNameInt(c.number), c.expected)
            << "mode " << static_cast<int>(c.mode) << ", number " << c.number;
        EXPECT_EQ(CS::team2Name, c.expected);
    }
}

TEST_F(ControllerScriptTest, ModesWithoutATableGiveNoNameAndKeepTheOpponent) {
    for (GameMode mode : {GameMode::TOURNAMENT, GameMode::SUDDEN_DEATH, GameMode::TUTORIAL,
                          GameMode::DAILY_CHALLENGE, GameMode::MAP, GameMode::NONE}) {
        // 0 is tried beside an ordinary number because some modes treat it specially.
        for (int number : {0, 4}) {
            GameModeManager::mode = mode;
            CS::team2Name = "Brazil";
            EXPECT_EQ(CS::getTeamNameInt(number), "") << static_cast<int>(mode);
            EXPECT_EQ(CS::team2Name, "Brazil") << static_cast<int>(mode);
        }
    }
}

// In these two modes number 0 is replaced by a random pick from the top teams, and Sweden must not
// come up. The fixed seed makes a failing draw repeatable.
TEST_F(ControllerScriptTest, QuickMatchAndPenaltiesNeverDrawTheUsersNumber) {
    // Despite its name this is a container, not a function, hence no parentheses.
    const auto& top = CS::getArrayOfTopInternationalTeams;
    Random::InitState(7);
    for (GameMode mode : {GameMode::QUICK_MATCH, GameMode::PENALTY}) {
        GameModeManager::mode = mode;
        for (int i = 0; i < 200; ++i) {
            const std::string name = CS::getTeamNameInt(0);
            ASSERT_NE(name, "Sweden");
            ASSERT_NE(std::find(top.begin(), top.end(), name), top.end()) << name;
            ASSERT_EQ(CS::team2Name, name);
        }
    }
}

// The lookup also recalculates the opponent's strength, even when the mode gives no name. The
// 18-win row, 25/74/78, differs in all three values from the 20/60/60 that the fixture restores,
// so leftovers cannot pass.
TEST_F(ControllerScriptTest, ResolvingAnOpponentRefreshesItsStrength) {
    Prefs::SetInt("MatchesWon", 18);
    GameModeManager::mode = GameMode::TOURNAMENT;  // even without a table
    CS::getTeamNameInt(2);
    EXPECT_FLOAT_EQ(GC::ENEMY_SPEED_VALUE, 25.0f);
    EXPECT_FLOAT_EQ(GC::ENEMY_DEFENCE_VALUE, 74.0f);
    EXPECT_FLOAT_EQ(GC::ENEMY_ATTACK_VALUE, 78.0f);
}

// The league table has twelve entries, numbered 0 to 11, so 12 is the first number past its end.
TEST_F(ControllerScriptTest, NumberOutsideTheTableLeavesTheOpponentAlone) {
    GameModeManager::mode = GameMode::LEAGUE;
    CS::team2Name = "Brazil";
    EXPECT_EQ(CS::getTeamNameInt(12), "");
    EXPECT_EQ(CS::team2Name, "Brazil");
}

TEST_F(ControllerScriptTest, LeagueDrawGetsItsOwnCopy) {
    auto teams = CS::getArrayOfLeagueTeams();
    ASSERT_EQ(teams.size(), 12u);
    EXPECT_EQ(teams.front(), "Russia");
    EXPECT_EQ(teams.back(), "Denmark");
    teams[0] = "changed";
    EXPECT_EQ(CS::getArrayOfLeagueTeams().front(), "Russia");
}

// ---- Scene loads -------------------------------------------------------------------------

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Start from an empty registry, so only the names listed below can be loaded. Their empty
        // builders are enough, as only the active scene's name matters.
        SceneManager::ClearRegistry();
        for (const char* scene : {"Football_Match", "PenaltyScene", "MainMenuScene", "MapScene",
                                  "Victory Scene", "EntranceScene", "Training_Match"}) {
            SceneManager::Register(scene, [] {});
        }
    }
    void TearDown() override {
        Resources::Unregister(InstantiateMenuManager::ScreenPath("loadingMenu"));
        SceneManager::ClearRegistry();
        Time::setTimeScale(1.0f);
        GameModeManager::mode = GameMode::NONE;
        CS::team2 = 0;
    }

    // As a member, the runtime exists before SetUp and is destroyed after TearDown, so the scene
    // and object calls in both run while it is alive.
    test::TestRuntime rt_;
};

struct SceneCase {
    const char* op;
    std::function<void()> load;
    std::string_view scene;
};

TEST_F(SceneLoadTest, EachLoadUnpausesAndOpensItsScene) {
    const SceneCase cases[] = {
        {"LoadGamePlayScene", CS::LoadGamePlayScene, "Football_Match"},
        {"LoadPenaltyScene", CS::LoadPenaltyScene, "PenaltyScene"},
        {"LoadMainMenuScene", CS::LoadMainMenuScene, "MainMenuScene"},
        {"LoadLevelMenuScene", CS::LoadLevelMenuScene, "MapScene"},
        {"LoadVictoryMenuScene", CS::LoadVictoryMenuScene, "Victory Scene"},
        {"LoadEntranceScene", CS::LoadEntranceScene, "EntranceScene"},
        {"LoadTrainingScene", CS::LoadTrainingScene, "Training_Match"},
    };
    for (const auto& c : cases) {
        // Pause again in each round, since the previous load set the scale back to 1 and would
        // hide a load that forgets to.
        Time::setTimeScale(0.0f);  // a paused match
        c.load();
        // Checked before any frame runs: the time scale is restored inside the call, while the
        // scene is still waiting.
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << c.op;
        EXPECT_TRUE(SceneManager::IsLoadPending()) << c.op;
        rt_.Frames(1);
        EXPECT_EQ(SceneManager::GetActiveSceneName(), c.scene) << c.op;
    }
}

TEST_F(SceneLoadTest, LoadingScreenShowsUntilTheNewSceneReplacesIt) {
    // The template is registered under the screen's path, but the object it makes is found by its
    // own name, "loadingMenu".
    Resources::Register(InstantiateMenuManager::ScreenPath("loadingMenu"),
                        ObjectTemplate::Make("loadingMenu", [](GameObject&) {}));

    CS::LoadMainMenuScene();
    // No frame has run yet, so the loading screen must be created by the load call itself.
    EXPECT_NE(GameObject::Find("loadingMenu"), nullptr);
    rt_.Frames(2);
    EXPECT_EQ(GameObject::Find("loadingMenu"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenuScene");
}

// Nothing is registered at the loading screen's path here, so its absence must not stop the load.
TEST_F(SceneLoadTest, WithoutTheLoadingScreenTheSceneStillLoads) {
    CS::LoadPenaltyScene();
    rt_.Frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "PenaltyScene");
}

TEST_F(SceneLoadTest, TutorialIsAMatchAgainstTeamOne) {
    // Opponent and mode are set at once, ahead of the frame that opens the match scene.
    CS::displayTutorial();
    EXPECT_EQ(CS::team2, 1);
    EXPECT_EQ(GameModeManager::mode, GameMode::TUTORIAL);
    rt_.Frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Football_Match");
}

}  // namespace
}  // namespace tl
