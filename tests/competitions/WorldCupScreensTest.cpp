// The World Cup's screens in the menu scene with a data folder of their own: the draw, the
// group tables, the scheduling of the user's opponents, a match day's results as the
// end-of-match screen writes and saves them, qualification and the bracket, the final's
// prize in the victory scene, the restart fee, the reward, a broken save and the resets.
// Matches are not played here (the autopilot tests play them): each one ends as the match
// scene leaves it, with `winner` set and the end-of-match screen opened over the match.
#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ads/Advertising.h"
#include "ads/HouseAds.h"
#include "competitions/GameStorage.h"
#include "competitions/WorldCupFlow.h"
#include "competitions/wcEndMatchSummary.h"
#include "competitions/wcGroupStage.h"
#include "competitions/wcKnockOutStage.h"
#include "economy/InsufficientAmountDialogListener.h"
#include "match/GameStatsScript.h"
#include "menus/MenuFixture.h"
#include "menus/PlayerCelebrationMenuListener.h"
#include "menus/VictoryScene.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/UiSlider.h"

namespace tl::test {
namespace {

using GC = GameConstants;
using G = wcGroupStage;
using GameMode = GameModeManager::GameMode;
using Names = std::vector<std::string>;

// Drives the real screens by pressing their buttons and reads the outcome from the screens, the
// GameConstants statics, Prefs and the save file. Enter comes first, then PlayDay for a group
// match, or ScheduleNext and FinishMatch for a single step. The statics outlive a test, so Forget
// clears them before and after it, and between the cases of a table. An ASSERT inside a helper
// ends only that helper; the test body goes on after it.
class WorldCupScreens : public MenuFixture {
protected:
    // The data folder is set before anything else, so that the resets and the Prefs value below
    // already run with this test's folder. Forget is needed here too, because an earlier test of
    // the same process may have left the statics filled.
    WorldCupScreens() {
        DataDir::Use(dir_.path() / "data");
        // The menu scene the screens load is the light one.
        SceneManager::Register(MatchScreens::kMainMenuScene, [] {
            InstantiateMenuManager::Ensure();
            GameObject::Create(MenuManager::kObjectName)->AddComponent<MenuManager>();
        });
        // The final ends in the victory scene, so it has to be registered before a test loads it.
        RegisterVictoryScene();
        Forget();
        Prefs::SetInt(GC::kFirstMatchKey, 1);
    }
    // Forget runs while the test's folder is still in use. The folder is then let go before `dir_`
    // is destroyed, since members go only after the destructor's body.
    ~WorldCupScreens() override {
        Forget();
        DataDir::Use({});
    }

    // Puts the World Cup's static state back to that of a fresh start. The tests that loop over
    // cases call it before each Enter, so that no table, opponent or goal count of one case
    // reaches the next.
    static void Forget() {
        GC::wcQuitAndResetStaticVariables();
        GC::winningTeamName.clear();
        GC::tournamentOppenentTeam.clear();
        GC::winner = Winner::PLAYER;
        // The list holds pointers because a braced list of strings would hold copies, and clearing
        // those would leave the real ones filled.
        for (std::string* q : {&G::a1, &G::a2, &G::b1, &G::b2, &G::c1, &G::c2, &G::d1, &G::d2}) {
            q->clear();
        }
        GameStatsScript::resetStatsData();
    }

    // Finds an object by its name, passing over those already marked for destruction: a screen
    // that was just closed may still be listed and would otherwise look open. Null means that no
    // such screen is up, which the tests use to check that one has closed. Look a screen up again
    // after a press that may replace it.
    GameObject* Live(std::string_view name) {
        for (GameObject* go : t.runtime().AllObjects()) {
            if (go->name() == name && !go->isDestroyPending()) return go;
        }
        return nullptr;
    }
    // Null when no live object has this name, so callers assert on the result before they read the
    // screen's fields.
    template <typename T>
    T* Screen(std::string_view name) {
        GameObject* go = Live(name);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // The World Cup entered from the main menu as `team`, its fee paid.
    void Enter(const std::string& team = "Pakistan") {
        // The team, the unlocked state and the mode are set before the scene opens, because the
        // group screen draws the field around the selected team as it comes up.
        GC::saveMySelectedTeam(team);
        GC::wcUnlock(1);
        GameModeManager::mode = GameMode::WORLDCUP;
        OpenMenuScene(MenuState::WORLDCUP_MENU);
        ASSERT_NE(Live("WorldcupMenu"), nullptr);
    }

    // Next on the group screen (or the bracket): the versus screen must open.
    void ScheduleNext(const char* screen = "WorldcupMenu") {
        // Works from the group screen and from the bracket alike, as both have a Next button that
        // leads to the versus screen.
        Press(screen, "Next");
        ASSERT_NE(Live("versusMenu"), nullptr) << "no opponent scheduled from " << screen;
    }

    // The scheduled match ends `w`: the match scene, the end-of-match screen, its Next.
    void FinishMatch(Winner w, int ownGoals = 1, int otherGoals = 0) {
        // Stands in for a played match. The versus screen's own way into the match is not taken;
        // the scene is loaded directly and given two frames to come up.
        SceneManager::LoadScene(kMatchScene);
        t.Frames(2);
        // Must be set before the end-of-match screen opens, since that screen already shows and
        // counts the result as it comes up. The tables follow `winner` and not the goals:
        // PlayDay(Winner::AI) keeps the default score of 1 - 0 and is still a defeat.
        GC::winner = w;
        // The screen's figures use both pairs of counters, so the two are kept equal.
        GameStatsScript::ownTempTeamGoals = GameStatsScript::ownTeamGoals = ownGoals;
        GameStatsScript::otherTempTeamGoals = GameStatsScript::otherTeamGoals = otherGoals;
        ASSERT_NE(TL_OPEN_SCREEN(WCMatchEndMenuManager), nullptr);
        t.Frames(2);
        Press("WCMatchEndMenuManager", "Next", 4);
    }

    // One group match day: scheduled from the group screen, then ended `w`.
    void PlayDay(Winner w) {
        // ScheduleNext has to come first: it picks the opponent whose record the result is written
        // to. After the end screen's Next the group screen must be back, ready for another day.
        ScheduleNext();
        FinishMatch(w);
        ASSERT_NE(Live("WorldcupMenu"), nullptr);
    }

    // Looks a record up by name, so a test does not depend on its place in the list. The reference
    // points into GC::wcPlayingTeams and must not be kept across a reset or a new draw.
    static const tournamentTeam& Team(const std::string& name) {
        for (const tournamentTeam& t : GC::wcPlayingTeams) {
            if (t.name == name) return t;
        }
        // An unknown name fails the test but still yields a blank record, static so that the
        // reference stays valid, and the remaining checks can run.
        static const tournamentTeam none;
        ADD_FAILURE() << "no " << name;
        return none;
    }

    // A group is a block of four neighbours in the list: group 2, which is C, takes indices 8 to
    // 11. The list must hold all 16 teams. A record without a name shows as "?", so that it turns
    // up in the comparison.
    static Names GroupOf(int g) {
        Names names;
        for (int i = 0; i < 4; ++i) {
            names.push_back(GC::wcPlayingTeams[static_cast<size_t>(4 * g + i)].name.value_or("?"));
        }
        return names;
    }

    // What every table shows after `days` match days: each record has played them all,
    // its points are 2 a win and 1 a draw, and every group has as many wins as losses.
    static void ExpectTables(int days) {
        // Stops here when the count is wrong, as the loops below index up to 15.
        ASSERT_EQ(GC::wcPlayingTeams.size(), 16u);
        for (int g = 0; g < 4; ++g) {
            int wins = 0, losses = 0;
            for (int i = 0; i < 4; ++i) {
                const tournamentTeam& t = GC::wcPlayingTeams[static_cast<size_t>(4 * g + i)];
                SCOPED_TRACE(t.name.value_or("?"));
                EXPECT_EQ(t.win + t.draw + t.lose, days);
                EXPECT_EQ(t.pointss, 2 * t.win + t.draw);
                wins += t.win;
                losses += t.lose;
            }
            // Teams meet only within their group, so a win for one is a defeat for another of the
            // same four. A result written to one side only shows up here.
            EXPECT_EQ(wins, losses) << "group " << g;
        }
    }

    // Holds the data folder of one test. A new fixture is made for each test, so saves do not pass
    // from one to the next.
    TempDir dir_;
};

// The draw is fixed and not random, so whole groups can be compared with written-out lists.
TEST_F(WorldCupScreens, TheFieldIsDrawnWithTheUserInGroupA) {
    struct Case {
        const char* team;
        std::array<Names, 4> groups;
    };
    // The user always takes the first place of group A. A team picked from the field leaves a gap
    // that Canada fills: picking Pakistan puts Canada first in group C, picking Mexico puts it
    // third in group A. Sweden leaves no gap, so Canada stays out.
    const Case cases[] = {
        {"Pakistan",
         {Names{"Pakistan", "Saudi Arabia", "Mexico", "Russia"},
          Names{"Denmark", "USA", "Argentina", "Spain"},
          Names{"Canada", "Newzealand", "Ireland", "India"},
          Names{"Germany", "England", "Belgium", "Austrailia"}}},
        // Canada takes the user's place in the field.
        {"Mexico",
         {Names{"Mexico", "Saudi Arabia", "Canada", "Russia"},
          Names{"Denmark", "USA", "Argentina", "Spain"},
          Names{"Pakistan", "Newzealand", "Ireland", "India"},
          Names{"Germany", "England", "Belgium", "Austrailia"}}},
        // Not one of the fifteen: no Canada at all.
        {"Sweden",
         {Names{"Sweden", "Saudi Arabia", "Mexico", "Russia"},
          Names{"Denmark", "USA", "Argentina", "Spain"},
          Names{"Pakistan", "Newzealand", "Ireland", "India"},
          Names{"Germany", "England", "Belgium", "Austrailia"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team);
        Forget();
        Enter(c.team);
        for (int g = 0; g < 4; ++g) EXPECT_EQ(GroupOf(g), c.groups[static_cast<size_t>(g)]) << g;
        // Line-up positions: 0 for the user, then 15 down to 1.
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(GC::wcPlayingTeams[static_cast<size_t>(i)].matchNumber, i == 0 ? 0 : 16 - i);
        }
        EXPECT_TRUE(GC::wcPlayingTeams[0].playing);
        // Each tab shows its group, in table order (all level: draw order).
        auto* screen = Screen<G>("WorldcupMenu");
        ASSERT_NE(screen, nullptr);
        const char* tabs[] = {"GroupA", "GroupB", "GroupC", "GroupD"};
        // A comes last so that its tab is pressed while group D is showing and has to change
        // something.
        for (int g : {1, 2, 3, 0}) {
            Press("WorldcupMenu", tabs[g]);
            EXPECT_EQ(screen->shownGroup(), g);
            EXPECT_EQ(TextOf(Live("WorldcupMenu"), "GroupLabel"),
                      std::string("Group: ") + static_cast<char>('A' + g));
            for (int r = 0; r < 4; ++r) {
                EXPECT_EQ(screen->wcGroups[static_cast<size_t>(g)][static_cast<size_t>(r)].team,
                          c.groups[static_cast<size_t>(g)][static_cast<size_t>(r)]);
            }
        }
        EXPECT_EQ(TextOf(Live("WorldcupMenu"), "MatchTitle"), "Match # 0");
    }
}

// No match is played here, so all teams stay level and "best placed" means the order of the draw:
// places 2, 3 and 4 of group A in turn.
TEST_F(WorldCupScreens, NextSchedulesTheBestPlacedGroupTeamNotYetMet) {
    Enter();
    // Backing out of the versus screen still counts the opponent as met, so each press
    // schedules the next one; once all three are met the current one is offered again.
    const char* expected[] = {"Saudi Arabia", "Mexico", "Russia", "Russia", "Russia"};
    // Five presses for three opponents: the last two check that Next still opens the versus screen
    // when nobody is left to meet.
    for (const char* team : expected) {
        SCOPED_TRACE(team);
        ScheduleNext();
        EXPECT_EQ(ControllerScript::team2Name, team);
        EXPECT_EQ(GC::tournamentOppenentTeam, team);
        // The opponent is held both as a name and as a number. The number is checked in both
        // directions, from the name and back through the team array, so the two cannot name
        // different teams.
        EXPECT_EQ(ControllerScript::team2, WorldCupFlow::TeamNumberOf(team));
        EXPECT_EQ(ControllerScript::getArrayOfTopInternationalTeams[static_cast<size_t>(
                      ControllerScript::team2)],
                  team);
        EXPECT_TRUE(Team(team).alreadyPlayedWithHost);
        EXPECT_EQ(Live("WorldcupMenu"), nullptr);
        Press("versusMenu", "Back");
        ASSERT_NE(Live("WorldcupMenu"), nullptr);
    }
    // Next showed B, C, D and A on the way: every group's first two are recorded.
    EXPECT_EQ(G::a1, "Pakistan");
    EXPECT_EQ(G::b1, "Denmark");
    EXPECT_EQ(G::b2, "USA");
    EXPECT_EQ(G::c1, "Canada");
    EXPECT_EQ(G::d2, "England");
    // Group A was the last to be shown on the way, so the screen is back on the user's own table.
    EXPECT_EQ(Screen<G>("WorldcupMenu")->shownGroup(), 0);
}

// Plays one day for each possible result and follows it into the tables, the file, the store and
// the title.
TEST_F(WorldCupScreens, AMatchDayWritesTheUsersResultSimulatesTheRestAndSavesThem) {
    struct Case {
        Winner winner;
        int userWin, userDraw, userLose, userPoints;
    };
    const Case cases[] = {
        {Winner::PLAYER, 1, 0, 0, 2},
        {Winner::DRAW, 0, 1, 0, 1},
        {Winner::AI, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.winner));
        Forget();
        Enter();
        PlayDay(c.winner);
        EXPECT_EQ(GC::wcMatchNumber, 1);
        const tournamentTeam& me = Team("Pakistan");
        const tournamentTeam& them = Team("Saudi Arabia");
        EXPECT_EQ(me.win, c.userWin);
        EXPECT_EQ(me.draw, c.userDraw);
        EXPECT_EQ(me.lose, c.userLose);
        EXPECT_EQ(me.pointss, c.userPoints);
        EXPECT_EQ(them.win, c.userLose);
        EXPECT_EQ(them.lose, c.userWin);
        // A match shares out two points, so the opponent gets what the user does not: 2 leaves 0,
        // 1 leaves 1, 0 leaves 2.
        EXPECT_EQ(them.pointss, 2 - c.userPoints);
        ExpectTables(1);
        // Groups B to D: one of the two fixed patterns of day 1 each (coin 1, coin 0).
        for (int g = 1; g < 4; ++g) {
            // Points by place in the draw. Two matches a group give four points in all: 0 2 0 2 is
            // two decided matches, won by the second and the fourth, while 1 0 2 1 is a draw
            // between the first and the fourth and a win of the third over the second. The coin is
            // not fixed in the test, so either pattern passes.
            std::array<int, 4> points{};
            for (int p = 0; p < 4; ++p) {
                points[static_cast<size_t>(p)] =
                    GC::wcPlayingTeams[static_cast<size_t>(4 * g + p)].pointss;
            }
            EXPECT_TRUE((points == std::array<int, 4>{0, 2, 0, 2}) ||
                        (points == std::array<int, 4>{1, 0, 2, 1}))
                << g;
        }
        // Saved with its results: the file and the store say the same.
        std::vector<tournamentTeam> saved;
        ASSERT_EQ(GameStorage::ReadWorldCupFile(GameStorage::kWcTeamInfoFile, &saved),
                  GameStorage::LoadResult::Loaded);
        EXPECT_EQ(Prefs::GetInt(GC::kWcMatchNumberKey, -1), 1);
        EXPECT_EQ(saved.size(), 16u);
        // The size check above does not end the test, so the extra bound keeps a file with too
        // many teams from running past the 16 in memory.
        for (size_t i = 0; i < saved.size() && i < 16; ++i) {
            EXPECT_EQ(saved[i].pointss, GC::wcPlayingTeams[i].pointss);
            EXPECT_EQ(saved[i].win, GC::wcPlayingTeams[i].win);
        }
        EXPECT_EQ(TextOf(Live("WorldcupMenu"), "MatchTitle"), "Match # 1");
    }
}

// The end screen works in two steps: opening it counts the match in memory, and Next writes the
// results and saves them. The checks stand on both sides of that press, so saving must not move
// into the opening.
TEST_F(WorldCupScreens, TheEndScreenSavesTheMatchOnlyOnceItsResultsAreWritten) {
    Enter();
    ScheduleNext();
    SceneManager::LoadScene(kMatchScene);
    t.Frames(2);
    GC::winner = Winner::AI;
    TL_OPEN_SCREEN(WCMatchEndMenuManager);
    t.Frames(2);
    // Counted, not yet saved: a kill here leaves the World Cup as it was before the match.
    EXPECT_EQ(GC::wcMatchNumber, 1);
    // The default of -1 tells a key that was never written from a saved 0. The draw itself has
    // already stored 0 here, along with a file of 16 teams without points.
    EXPECT_EQ(Prefs::GetInt(GC::kWcMatchNumberKey, -1), 0);
    std::vector<tournamentTeam> saved;
    ASSERT_EQ(GameStorage::ReadWorldCupFile(GameStorage::kWcTeamInfoFile, &saved),
              GameStorage::LoadResult::Loaded);
    for (const tournamentTeam& team : saved) EXPECT_EQ(team.pointss, 0);
    Press("WCMatchEndMenuManager", "Next", 4);
    EXPECT_EQ(Prefs::GetInt(GC::kWcMatchNumberKey, -1), 1);
    ASSERT_EQ(GameStorage::ReadWorldCupFile(GameStorage::kWcTeamInfoFile, &saved),
              GameStorage::LoadResult::Loaded);
    // Place 1 of the list is the user's first opponent. Its 2 points come from the defeat, and the
    // mark of having met the user is saved with them.
    EXPECT_EQ(saved[1].name, "Saudi Arabia");
    EXPECT_EQ(saved[1].pointss, 2);
    EXPECT_TRUE(saved[1].alreadyPlayedWithHost);
}

// Three match days complete a group. The same path is walked with three wins and three defeats,
// and only the Next after the third day tells the two apart.
TEST_F(WorldCupScreens, AfterThreeDaysTheQualifiedGoToTheKnockoutsAndTheOthersAreOut) {
    for (bool qualifies : {true, false}) {
        SCOPED_TRACE(qualifies ? "three wins" : "three losses");
        Forget();
        Enter();
        for (int day = 1; day <= 3; ++day) {
            PlayDay(qualifies ? Winner::PLAYER : Winner::AI);
            ExpectTables(day);
        }
        // Three wins at 2 points each make 6. With 6 points the user leads the group, as no other
        // team can have more than 4 after losing to him.
        EXPECT_EQ(Team("Pakistan").pointss, qualifies ? 6 : 0);
        // Each group opponent met once.
        for (const char* team : {"Saudi Arabia", "Mexico", "Russia"}) {
            EXPECT_EQ(Team(team).win + Team(team).lose + Team(team).draw, 3);
        }
        // With all three days played, this press schedules nothing: it decides whether the user
        // goes on and shows the matching notice.
        Press("WorldcupMenu", "Next");
        auto* groups = Screen<G>("WorldcupMenu");
        ASSERT_NE(groups, nullptr) << "the group screen stays behind the notice";
        if (!qualifies) {
            EXPECT_NE(Live("wcLossMenu"), nullptr);
            EXPECT_EQ(groups->shownGroup(), 0);
            EXPECT_EQ(TextOf(Live("wcLossMenu"), "Description"),
                      "badluck, you couldn't make it to the next round. reset world cup ?");
            // Close declines the reset, so the World Cup stays in the save with the stage "out".
            // The dialog's OK would clear it.
            Press("wcLossMenu", "Close", 4);
            EXPECT_EQ(MenuManager::state, MenuState::CAREER_MENU);
            EXPECT_NE(Live("mainMenu"), nullptr);
            EXPECT_EQ(Prefs::GetInt(GC::kWcSaveKey, 0), 1);  // kept, unfinished
            EXPECT_EQ(WorldCupFlow::Stage(), "out");
            continue;
        }
        EXPECT_EQ(groups->shownGroup(), 3);  // A, B, C and D once more: D stays up
        EXPECT_EQ(TextOf(Live("alertMenu"), "Description"), G::kQualifiedText);
        EXPECT_EQ(G::a1, "Pakistan");
        Press("alertMenu", "OK");
        EXPECT_EQ(Live("WorldcupMenu"), nullptr);
        auto* bracket = Screen<wcKnockOutStage>("wcknockOuts");
        ASSERT_NE(bracket, nullptr);
        // The alert dialog is shared between screens. A handler left behind would run again at the
        // OK of some later, unrelated question.
        EXPECT_EQ(AlertDialogManager::AlertDialogConfirmButtonClicked.listenerCount(), 0u);
        EXPECT_EQ(GC::winningTeamName, "Pakistan");
        // The bracket lists the four group winners first and then the four runners-up, so a1 is at
        // 0, d1 at 3, a2 at 4 and d2 at 7.
        const Names shown = {G::a1, G::b1, G::c1, G::d1, G::a2, G::b2, G::c2, G::d2};
        for (size_t i = 0; i < 8; ++i) EXPECT_EQ(bracket->qualifiers[i].team, shown[i]);
        EXPECT_EQ(WorldCupFlow::Stage(), "quarterfinal");
        ScheduleNext("wcknockOuts");
        // Neighbours in that order meet in the quarter-final: a1, the user, at index 0 plays b1 at
        // index 1.
        EXPECT_EQ(ControllerScript::team2Name, G::b1);
        EXPECT_EQ(ControllerScript::team2, WorldCupFlow::TeamNumberOf(G::b1));
        EXPECT_EQ(GameModeManager::mode, GameMode::QUARTERFINAL);
    }
}

// Runs from the draw to the dialog after the final, once as champion and once as losing finalist,
// and then resets. Both cases share the path up to the final and differ only in who wins it.
TEST_F(WorldCupScreens, TheKnockoutPathEndsInTheVictorySceneWithThePrizePaidOnce) {
    struct Case {
        Winner final;
        int prize;
        const char* text;
        const char* stage;
    };
    const Case cases[] = {
        {Winner::PLAYER, GC::coinsToWinCup, "congratulations!!! you win the tournament.", "won"},
        {Winner::AI, GC::coinsToLooseCup,
         "you lost the tournament. Do you want to reset current tournament?", "out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        Forget();
        Enter();
        for (int day = 1; day <= 3; ++day) PlayDay(Winner::PLAYER);
        Press("WorldcupMenu", "Next");
        Press("alertMenu", "OK");
        // The other knockout matches have fixed winners, so the user's opponents are known
        // beforehand: b1, then d1, then c2. They are copied now, before any knockout match is
        // played.
        const std::string opponents[] = {G::b1, G::d1, G::c2};
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            ASSERT_NE(Live("wcknockOuts"), nullptr);
            ScheduleNext("wcknockOuts");
            EXPECT_EQ(ControllerScript::team2Name, opponents[round]);
            EXPECT_EQ(ControllerScript::team2, WorldCupFlow::TeamNumberOf(opponents[round]));
            // The first two rounds are won in both cases, as a defeat there would end the run
            // before the final.
            const Winner w = round == 2 ? c.final : Winner::PLAYER;
            if (round < 2) {
                FinishMatch(w);
                // The lists are set up once, however often the bracket is opened.
                OpenMenuScene(MenuState::WORLDCUP_MENU);
                // Winning the quarter-final fills the four semi-finalists, and winning the
                // semi-final the two finalists, hence 0 finalists after round 0 and 2 after round
                // 1. Opening the bracket once more must not add them a second time.
                EXPECT_EQ(GC::wcSFTeams.size(), 4u);
                EXPECT_EQ(GC::wcFinalTeams.size(), round == 1 ? 2u : 0u);
                continue;
            }
            // The final.
            SceneManager::LoadScene(kMatchScene);
            // FinishMatch is not used for the final, because the buttons have to be looked at
            // before Next is pressed, and Next leads to the victory scene instead of the bracket.
            t.Frames(2);
            GC::winner = w;
            TL_OPEN_SCREEN(WCMatchEndMenuManager);
            t.Frames(2);
            const bool won = w == Winner::PLAYER;
            // A won final leaves Next as the way on: the champion is not offered a restart or the
            // way out to the main menu.
            EXPECT_EQ(ButtonOf("WCMatchEndMenuManager", "Restart") != nullptr, !won);
            EXPECT_EQ(ButtonOf("WCMatchEndMenuManager", "MainMenu") != nullptr, !won);
            // Read after the end screen has opened, so that only what the victory scene pays
            // counts as the prize.
            const int coins = GC::getCoins();
            Press("WCMatchEndMenuManager", "Next", 4);
            EXPECT_EQ(SceneManager::GetActiveSceneName(), VictoryScene::kName);
            ASSERT_NE(Live("wcFinalDialog"), nullptr);
            EXPECT_EQ(TextOf(Live("wcFinalDialog"), "Description"), c.text);
            EXPECT_EQ(GC::getCoins(), coins + c.prize);
            EXPECT_EQ(WorldCupFlow::Stage(), c.stage);
            // Seen again (back through the scene), it pays nothing more.
            Press("wcFinalDialog", "OK");
            // Loads the scene again by hand to repeat the moment of payment. The dialog comes up
            // as before, but the balance must stay where the first visit left it.
            MenuManager::state = MenuState::WORLDCUP_MENU;
            ControllerScript::LoadVictoryMenuScene();
            t.Frames(3);
            ASSERT_NE(Live("wcFinalDialog"), nullptr);
            EXPECT_EQ(GC::getCoins(), coins + c.prize);
            Press("wcFinalDialog", "OK");
            Press(PlayerCelebrationMenuListener::kObjectName, "Back", 4);
            auto* bracket = Screen<wcKnockOutStage>("wcknockOuts");
            ASSERT_NE(bracket, nullptr);
            EXPECT_EQ(GC::wcSFTeams.size(), 4u);
            EXPECT_EQ(GC::wcFinalTeams.size(), 2u);
            // The fireworks and the winner's label tell whether the bracket knows who won: after a
            // lost final the label shows the other finalist, at index 1.
            EXPECT_EQ(bracket->fireworks->activeSelf(), won);
            EXPECT_EQ(bracket->WinnerLabel->text,
                      won ? "Pakistan" : bracket->Finalist[1].label->text);
        }
        // Next on the finished bracket: the champion is offered a new World Cup, the
        // runner-up the loss dialog.
        Press("wcknockOuts", "Next");
        // The two endings reset through different dialogs and land on different menu states,
        // MAIN_MENU for the champion and CAREER_MENU for the loser, but both empty the list of
        // teams.
        if (c.final == Winner::PLAYER) {
            EXPECT_EQ(TextOf(Live("alertMenu"), "Description"), wcKnockOutStage::kResetQuestion);
            Press("alertMenu", "OK", 4);
            EXPECT_EQ(MenuManager::state, MenuState::MAIN_MENU);
            EXPECT_NE(Live("mainMenu"), nullptr);
            EXPECT_TRUE(GC::wcPlayingTeams.empty());
            EXPECT_EQ(Prefs::GetInt(GC::kWcSaveKey, -1), 0);
        } else {
            EXPECT_NE(Live("wcLossMenu"), nullptr);
            Press("wcLossMenu", "OK", 4);
            EXPECT_EQ(MenuManager::state, MenuState::CAREER_MENU);
            EXPECT_TRUE(GC::wcPlayingTeams.empty());
        }
        // A new World Cup pays its own prize again.
        EXPECT_FALSE(GC::isItemUnlocked(GC::kWcPrizePaidKey));
        // The lock is shut again as well, so the next World Cup has to be paid for like the first.
        EXPECT_EQ(GC::isWC_Unlocked(), 0);
    }
}

// The eight qualifier names live in statics of the group screen. A bracket opened without that
// screen has to work them out again, or its boxes would stay empty.
TEST_F(WorldCupScreens, TheBracketOpenedStraightFromTheSaveFindsItsQualifiers) {
    Enter();
    for (int day = 1; day <= 3; ++day) PlayDay(Winner::PLAYER);
    Press("WorldcupMenu", "Next");
    Press("alertMenu", "OK");
    // Copied while the names are still there, to compare with what the bracket finds after they
    // are cleared.
    const Names shown = {G::a1, G::b1, G::c1, G::d1, G::a2, G::b2, G::c2, G::d2};
    ScheduleNext("wcknockOuts");
    FinishMatch(Winner::PLAYER);
    // As after a restart of the game: nothing of the group screen is left in memory.
    for (std::string* q : {&G::a1, &G::a2, &G::b1, &G::b2, &G::c1, &G::c2, &G::d1, &G::d2}) {
        q->clear();
    }
    // Goes through the menu state as the game does. With a knockout match already played this must
    // lead to the bracket, not to the group tables.
    OpenMenuScene(MenuState::WORLDCUP_MENU);
    auto* bracket = Screen<wcKnockOutStage>("wcknockOuts");
    ASSERT_NE(bracket, nullptr);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(bracket->qualifiers[i].team, shown[i]) << i;
    // The user came through the first pair, so the second semi-finalist comes from the pair c1 and
    // d1.
    EXPECT_EQ(bracket->semiFinalist[1].team, shown[3]);  // d1, the semi-final's opponent
    ScheduleNext("wcknockOuts");
    EXPECT_EQ(ControllerScript::team2Name, shown[3]);
}

// Leaving by MainMenu must write the day just as Next does; otherwise a player could escape a
// defeat by quitting.
TEST_F(WorldCupScreens, QuittingFromTheEndScreenKeepsTheMatchDay) {
    Enter();
    ScheduleNext();
    SceneManager::LoadScene(kMatchScene);
    t.Frames(2);
    GC::winner = Winner::AI;
    TL_OPEN_SCREEN(WCMatchEndMenuManager);
    t.Frames(2);
    Press("WCMatchEndMenuManager", "MainMenu", 4);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), MatchScreens::kMainMenuScene);
    EXPECT_NE(Live("welcomeMenu"), nullptr);
    EXPECT_EQ(Prefs::GetInt(GC::kWcMatchNumberKey, -1), 1);
    // The defeat gives the opponent its 2 points, and the full table check shows that the other
    // matches of the day were simulated too.
    EXPECT_EQ(Team("Saudi Arabia").pointss, 2);
    ExpectTables(1);
}

// Compares texts exactly, spaces included, as the win's "20" and the draw's " 20 " are written
// differently.
TEST_F(WorldCupScreens, TheEndScreenShowsTheResultAndItsBars) {
    struct Case {
        Winner winner;
        int own, other;
        const char* result;
        const char* coins2x;
        float possession;
    };
    // The expected marks fit 0.3 plus a tenth for each goal of lead, kept between 0.3 and 1: 3 - 0
    // gives 0.6, 10 - 0 would pass 1 and is held there, while a draw and a defeat by two both stay
    // at 0.3.
    const Case cases[] = {
        {Winner::PLAYER, 3, 0, " Winner ", "20", 0.6f},
        {Winner::PLAYER, 10, 0, " Winner ", "20", 1.0f},
        {Winner::DRAW, 1, 1, " Draw ", " 20 ", 0.3f},
        {Winner::AI, 0, 2, " Loss ", " 0 ", 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result + std::to_string(c.own));
        Forget();
        Enter();
        ScheduleNext();
        SceneManager::LoadScene(kMatchScene);
        t.Frames(2);
        GC::winner = c.winner;
        GameStatsScript::ownTempTeamGoals = GameStatsScript::ownTeamGoals = c.own;
        GameStatsScript::otherTempTeamGoals = GameStatsScript::otherTeamGoals = c.other;
        TL_OPEN_SCREEN(WCMatchEndMenuManager);
        t.Frames(2);
        auto* end = Screen<wcEndMatchSummary>("WCMatchEndMenuManager");
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(TextOf(Live("WCMatchEndMenuManager"), "Result"), c.result);
        EXPECT_EQ(TextOf(Live("WCMatchEndMenuManager"), "Coins2x"), c.coins2x);
        EXPECT_EQ(TextOf(Live("WCMatchEndMenuManager"), "Goals"),
                  std::to_string(c.own) + " - " + std::to_string(c.other));
        EXPECT_FLOAT_EQ(end->possValue, c.possession);
        // Anything but a win of the user names the opponent, so a draw does too.
        EXPECT_EQ(GC::winningTeamName, c.winner == Winner::PLAYER ? "Pakistan" : "Saudi Arabia");
        // The bar fills over time, so it is compared after three seconds. It may stop a little
        // beyond its mark, hence "at least".
        t.Seconds(3.0f);
        EXPECT_GE(end->poss->value(), c.possession);  // the bar has filled to its mark
        // The statistics are read once: the next match starts from nothing.
        EXPECT_EQ(GameStatsScript::ownTempTeamGoals, 0);
    }
}

// The coins belong to the end of the video, not to the press, and are paid once for each opening
// of the end screen.
TEST_F(WorldCupScreens, TheRewardVideoPaysOnceAScreenAtItsEnd) {
    AdConstants::Reset();
    Advertising::Ensure();
    t.Seconds(11.0f);  // the provider starts, and a reward video may be shown
    // An ad that opened during the wait would be mistaken for the reward video below, so whatever
    // is up is closed first.
    while (HouseAdScreen::Current()) {
        HouseAdScreen::Current()->Close();
        t.Frames(1);
    }
    Enter();
    ScheduleNext();
    SceneManager::LoadScene(kMatchScene);
    t.Frames(2);
    GC::winner = Winner::DRAW;
    TL_OPEN_SCREEN(WCMatchEndMenuManager);
    t.Frames(2);
    // Taken with the end screen already open, so that the coins of the match itself do not count
    // as the reward.
    const int coins = GC::getCoins();
    UiButton* video = ButtonOf("WCMatchEndMenuManager", "DoubleCoins");
    ASSERT_NE(video, nullptr);
    PressWithPointer(t, ui, *video, 2);
    ASSERT_NE(HouseAdScreen::Current(), nullptr);
    EXPECT_EQ(HouseAdScreen::Current()->kind, HouseAdScreen::Kind::Rewarded);
    EXPECT_EQ(GC::getCoins(), coins);  // nothing at the press
    // Lets the video run its full length, with half a second to spare for it to close and pay.
    t.Seconds(HouseAdScreen::kRewardLength + 0.5f);
    EXPECT_EQ(HouseAdScreen::Current(), nullptr);
    EXPECT_EQ(GC::getCoins(), coins + PluginCallBacksManager::kRewardCoins);
    EXPECT_EQ(GC::rewardCurrentState, AdRewardStates::HalfCoins);
    // The offer has gone; asked again all the same, the screen asks for no second video.
    t.Seconds(11.0f);
    // Called directly, as there is no button left to press. The wait before it is as long as the
    // first one, so a refusal comes from the screen itself and not from a video being asked for
    // too soon.
    Screen<wcEndMatchSummary>("WCMatchEndMenuManager")->ShowRewardVideo();
    t.Frames(2);
    EXPECT_EQ(HouseAdScreen::Current(), nullptr);
    // Waits a whole video length again, so that a late payment would still be caught.
    t.Seconds(HouseAdScreen::kRewardLength + 0.5f);
    EXPECT_EQ(GC::getCoins(), coins + PluginCallBacksManager::kRewardCoins);
    // The ad controller would outlive this test. It is destroyed, given a frame to go, and only
    // then are the ad settings reset, so that later tests start without it.
    if (AdController::instance) GameObject::Destroy(AdController::instance->gameObject());
    t.Frames(1);
    AdConstants::Reset();
}

// Restarting takes the fee and turns the count back, so the same match is due again. The cases
// cover both ends of the group stage, the knockouts, and a wallet one coin short.
TEST_F(WorldCupScreens, RestartCostsThirtyCoinsAndPlaysTheSameMatchAgain) {
    struct Case {
        const char* what;
        int coins;
        int matchNumber, knockout;  // before the match
        bool restarts;
    };
    // The first case holds exactly the fee and ends with nothing; 29 coins is the nearest amount
    // that must be refused.
    const Case cases[] = {
        {"first group match", 30, 0, 0, true},
        {"third group match", 100, 2, 0, true},
        {"the final", 45, 3, 2, true},
        {"short of coins", 29, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Forget();
        Enter();
        // The counters are set by hand to reach the wanted match without playing those before it.
        // QUARTERFINAL serves as the mode of any knockout match here, the final included.
        GC::wcMatchNumber = c.matchNumber;
        GC::wcknockoutMatch = c.knockout;
        GameModeManager::mode = c.knockout > 0 ? GameMode::QUARTERFINAL : GameMode::WORLDCUP;
        GC::updateCoins(c.coins);
        SceneManager::LoadScene(kMatchScene);
        t.Frames(2);
        // A defeat, because a won final would offer no Restart button.
        GC::winner = Winner::AI;
        TL_OPEN_SCREEN(WCMatchEndMenuManager);
        t.Frames(2);
        // Opening the end screen has already counted the match: the third group match gives 2 + 0
        // + 1 = 3, the final 3 + 2 + 1 = 6.
        const int counted = c.matchNumber + c.knockout + 1;
        EXPECT_EQ(GC::wcMatchNumber + GC::wcknockoutMatch, counted);
        Press("WCMatchEndMenuManager", "Restart");
        EXPECT_EQ(TextOf(Live("alertMenu"), "Description"), wcEndMatchSummary::kRestartQuestion);
        EXPECT_EQ(TextOf(Live("alertMenu"), "Price"), "30");
        Press("alertMenu", "OK", 3);
        EXPECT_EQ(AlertDialogManager::AlertDialogConfirmButtonClicked.listenerCount(), 0u);
        if (!c.restarts) {
            EXPECT_EQ(GC::getCoins(), c.coins);
            // The shortfall, 30 - 29, is kept in `neededCoins`. The refusal takes nothing, leaves
            // the end screen up and the match counted.
            EXPECT_EQ(GC::neededCoins, 1);
            EXPECT_NE(Live("WCMatchEndMenuManager"), nullptr);
            EXPECT_EQ(GC::wcMatchNumber + GC::wcknockoutMatch, counted);
            continue;
        }
        EXPECT_EQ(GC::getCoins(), c.coins - GC::coinsToRestartwcMatch);
        EXPECT_EQ(GC::wcMatchNumber, c.matchNumber);
        EXPECT_EQ(GC::wcknockoutMatch, c.knockout);
        // The saved count goes back too; otherwise a restart of the game would find the match
        // already played.
        EXPECT_EQ(Prefs::GetInt(GC::kWcMatchNumberKey, -1), c.matchNumber);
        EXPECT_EQ(SceneManager::GetActiveSceneName(), kMatchScene);
        EXPECT_EQ(Live("WCMatchEndMenuManager"), nullptr);
    }
}

// Each case writes a save that can be read but breaks one rule of a World Cup, then enters it. The
// screen must drop the save, draw anew and leave the fee paid.
TEST_F(WorldCupScreens, ABrokenSaveDrawsAFreshWorldCupAndKeepsTheFee) {
    struct Case {
        const char* what;
        int count;
        std::function<void(std::vector<tournamentTeam>&)> spoil;
    };
    // The rules broken are, in order: exactly 16 teams (missed on either side), no name twice, no
    // name missing, the user in the first group, and no more matches than the three of a group.
    const Case cases[] = {
        {"fifteen teams", 15, nullptr},
        {"seventeen teams", 17, nullptr},
        {"a team twice", 16, [](auto& teams) { teams[5].name = teams[6].name; }},
        {"a team without a name", 16, [](auto& teams) { teams[9].name.reset(); }},
        {"the user not in group A", 16, [](auto& teams) { teams[0].name = "Iran"; }},
        {"more matches than a group has", 16, [](auto& teams) { teams[3].win = 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Forget();
        // A World Cup two match days in, its fee paid, whose master file is not right.
        std::vector<tournamentTeam> teams;
        const auto lineUp = G::teamLineUp("Pakistan");
        for (int i = 0; i < c.count; ++i) {
            // Each record has 1 + 1 + 0 matches behind it, in step with the two match days stored
            // below, so nothing but the intended fault is wrong. The line-up holds 16 names, so a
            // seventeenth team needs one of its own.
            teams.emplace_back(i < 16 ? lineUp[static_cast<size_t>(i)] : "Iraq", "P", 2, i, false,
                               1, 1, 0, true);
        }
        // The first two cases have no function to call, as their count alone is the fault.
        if (c.spoil) c.spoil(teams);
        ASSERT_TRUE(GameStorage::wcSave(teams));
        // The file and both keys have to be in place before Enter, which reads them while the
        // group screen opens.
        Prefs::SetInt(GC::kWcSaveKey, 1);
        Prefs::SetInt(GC::kWcMatchNumberKey, 2);
        // Only the entry is captured, so the message is counted once for this case.
        Log::StartCapture();
        Enter();
        EXPECT_EQ(Log::CountOf("a new World Cup is drawn"), 1);
        Log::StopCapture();
        EXPECT_EQ(GroupOf(0), (Names{"Pakistan", "Saudi Arabia", "Mexico", "Russia"}));
        EXPECT_EQ(GC::wcMatchNumber, 0);
        ExpectTables(0);
        // The player has paid already, so the fresh draw must not ask again.
        EXPECT_EQ(GC::isWC_Unlocked(), 1);
        EXPECT_EQ(TextOf(Live("WorldcupMenu"), "MatchTitle"), "Match # 0");
        // And it plays on.
        ScheduleNext();
        EXPECT_EQ(ControllerScript::team2Name, "Saudi Arabia");
    }
}

// Covers two ways to throw a World Cup away, the Reset button and Back late in the knockouts.
// Neither may act on a single press.
TEST_F(WorldCupScreens, TheResetsAskFirstAndThenStartAfresh) {
    // The reset button: the first press asks for a second.
    Enter();
    PlayDay(Winner::PLAYER);
    Press("WorldcupMenu", "Reset");
    ASSERT_NE(Screen<G>("WorldcupMenu"), nullptr);
    EXPECT_EQ(Screen<G>("WorldcupMenu")->resetWC->text, "Tap Again");
    // The first press changes only the button's label; the tournament is still as it was.
    EXPECT_EQ(GC::wcMatchNumber, 1);
    Press("WorldcupMenu", "Reset");
    EXPECT_NE(Live("mainMenu"), nullptr);
    EXPECT_EQ(Live("WorldcupMenu"), nullptr);
    EXPECT_TRUE(GC::wcPlayingTeams.empty());
    EXPECT_EQ(Prefs::GetInt(GC::kWcSaveKey, -1), 0);
    EXPECT_EQ(GC::isWC_Unlocked(), 0);  // the next World Cup asks its fee

    // Back from the group screen between the semi-final and the final asks first.
    Forget();
    Enter();
    for (int day = 1; day <= 3; ++day) PlayDay(Winner::PLAYER);
    // Two knockout matches counted means that the semi-final is over and the final still to come.
    // The counter is set directly, without playing them.
    GC::wcknockoutMatch = 2;
    Press("WorldcupMenu", "Back");
    EXPECT_EQ(TextOf(Live("alertMenu"), "Description"), G::kResetQuestion);
    Press("alertMenu", "OK");
    EXPECT_NE(Live("mainMenu"), nullptr);
    EXPECT_EQ(GC::wcknockoutMatch, 0);
    EXPECT_TRUE(GC::wcPlayingTeams.empty());
    // The handler must be gone after its one use, or a later dialog's OK would reset the World Cup
    // again.
    EXPECT_EQ(AlertDialogManager::AlertDialogConfirmButtonClicked.listenerCount(), 0u);
}

}  // namespace
}  // namespace tl::test
