// The league's screens over the light menu scene, worked with the pointer: the table drawn
// for a new league, the next button that schedules the lowest-placed team not yet met (in the
// league's own team list), the end screen's pay and the match written into the table once
// when the screen is left, the simulated match day, the ninth match and the title, the
// replay for 20 coins, and tables the save leaves behind that the league must survive:
// repeated names, a user who changed national team, files missing, damaged or empty.
#include <algorithm>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "competitions/GameStorage.h"
#include "competitions/UILeaguaeLevelsMenuManager.h"
#include "competitions/UILeaguaeMatchEndMenuManager.h"
#include "economy/AchievementManager.h"
#include "match/GameStatsScript.h"
#include "menus/MatchEndFlow.h"
#include "menus/MenuFixture.h"
#include "platform/DataDir.h"
#include "platform/Random.h"

namespace tl::test {
namespace {

using GC = GameConstants;
using Table = UILeaguaeLevelsMenuManager;
using End = UILeaguaeMatchEndMenuManager;
using GameMode = GameModeManager::GameMode;

constexpr const char* kTable = "UILeaguaeLevelsMenu";
constexpr const char* kEnd = "UILeagueSummary";

int Games(const leaguaeTeam& t) {
    return t.win + t.draw + t.lose;
}

int TotalPoints(const std::vector<leaguaeTeam>& table) {
    return std::accumulate(table.begin(), table.end(), 0,
                           [](int sum, const leaguaeTeam& t) { return sum + t.pointss; });
}

const leaguaeTeam* ByNumber(const std::vector<leaguaeTeam>& table, int matchNumber) {
    for (const leaguaeTeam& t : table) {
        if (t.matchNumber == matchNumber) return &t;
    }
    return nullptr;
}

class LeagueScreens : public MenuFixture {
protected:
    LeagueScreens() {
        DataDir::Use(dir_.path() / "data");
        Forget();
        SceneManager::Register(MatchScreens::kMainMenuScene,
                               [] { GameObject::Create("MenuMarker"); });
    }
    ~LeagueScreens() override {
        Forget();
        DataDir::Use({});
    }

    static void Forget() {
        GC::leaguaePlayingTeams.clear();
        GC::leaguaeSave = GC::leaguaeMatchNumber = 0;
        GC::leaguaeOppenentTeam.clear();
        GC::OpponentTeamName.clear();
        GC::winner = Winner::PLAYER;
        GC::neededCoins = 0;
        Table::scheduledRow = -1;
        End::finishedTable.clear();
        End::champion.clear();
        GameStatsScript::resetStatsData();
    }

    // The table screen as the main menu's league button (or a return from a match) opens it.
    GameObject* OpenTable(const std::string& team = "Pakistan") {
        Prefs::SetString(GC::kMySelectedTeamKey, team);
        OpenMenuScene(MenuState::LEAGUAE_MENU);
        return GameObject::Find(kTable);
    }

    // Next on the table, then straight to the end of the match (the versus screen and the
    // match itself are other tests'), with the match's result and score.
    End* PlayScheduled(Winner result, int own = 1, int other = 0) {
        Press(kTable, "Next");
        if (GameObject* versus = GameObject::Find("versusMenu")) GameObject::Destroy(versus);
        GC::winner = result;
        GameStatsScript::ownTeamGoals = own;
        GameStatsScript::otherTeamGoals = other;
        if (!TL_OPEN_SCREEN(UILeagueSummary)) return nullptr;
        t.Frames(2);
        // The last match's screen may have gone on already (home or the trophy).
        GameObject* end = GameObject::Find(kEnd);
        return end ? end->GetComponent<End>() : nullptr;
    }

    // A saved league after `played` matches, every team on `played` games, the user's row
    // (matchNumber 10) with `userPoints`, every opponent but the last scheduled already.
    void SaveLeagueAfter(int played, int userPoints, const std::vector<int>& opponentPoints) {
        std::vector<leaguaeTeam> table;
        table.emplace_back("Pakistan", userPoints, 10, true, 0, 0, played, false);
        const auto names = ControllerScript::getArrayOfLeagueTeams();
        for (int i = 0; i < 9; ++i) {
            table.emplace_back(names[static_cast<size_t>(i)],
                               opponentPoints[static_cast<size_t>(i)], i, false, 0, 0, played,
                               i < played);
        }
        End::sortPlayerStatsSpeed(table);
        GC::leaguaePlayingTeams = table;
        GC::leaguaeMatchNumber = played;
        GC::SaveleaguaeStaticVariablesValue();
        GC::leaguaePlayingTeams.clear();
        GC::leaguaeMatchNumber = 0;
    }

    std::vector<leaguaeTeam> SavedFile() const {
        std::vector<leaguaeTeam> teams;
        GameStorage::ReadLeagueFile(GameStorage::kSaveLeaguaeFile, &teams);
        return teams;
    }

    TempDir dir_;
};

TEST_F(LeagueScreens, ANewLeagueIsTheUserAndTheFirstNineOtherTeamsOfTheList) {
    struct Draw {
        const char* team;
        std::vector<std::string> names;  // in table order
    };
    const Draw draws[] = {
        {"Pakistan",
         {"Pakistan", "Russia", "Saudi Arabia", "Egypt", "Uruguay", "Portugal", "Spain", "Mexico",
          "Iran", "Argentina"}},
        {"Spain",
         {"Spain", "Russia", "Saudi Arabia", "Egypt", "Uruguay", "Portugal", "Mexico", "Iran",
          "Argentina", "France"}},
    };
    for (const Draw& d : draws) {
        SCOPED_TRACE(d.team);
        Forget();
        Prefs::DeleteAll();
        GameObject* screen = OpenTable(d.team);
        ASSERT_NE(screen, nullptr);
        std::vector<std::string> names;
        for (const leaguaeTeam& t : GC::leaguaePlayingTeams) names.push_back(t.name.value_or(""));
        EXPECT_EQ(names, d.names);
        EXPECT_EQ(GC::leaguaePlayingTeams[0].matchNumber, 10);
        for (int i = 1; i < 10; ++i)
            EXPECT_EQ(GC::leaguaePlayingTeams[static_cast<size_t>(i)].matchNumber, i - 1);
        EXPECT_EQ(TextOf(screen, "matchTitleLabel"), "0");
        // Everyone on 0 points: the screen reads the table from its end, so the user's row
        // (first in the table) is the last of the ten, with the club's name.
        EXPECT_EQ(TextOf(Child(screen, "Row9"), "Name"), "RMD");
        EXPECT_TRUE(Child(Child(screen, "Row9"), "Highlight")->activeSelf());
        EXPECT_FALSE(Child(Child(screen, "Row0"), "Highlight")->activeSelf());
        EXPECT_EQ(TextOf(screen, "NextOpponent"), "Next: Russia");
    }
}

TEST_F(LeagueScreens, NextSchedulesTheLowestPlacedTeamNotYetMetInTheLeaguesOwnList) {
    struct Schedule {
        int alreadyMet;        // opponents of the list already scheduled
        const char* opponent;  // then scheduled
        int team2;             // its number in the league list
    };
    for (const Schedule& c :
         {Schedule{0, "Russia", 0}, Schedule{2, "Egypt", 2}, Schedule{8, "Argentina", 8}}) {
        SCOPED_TRACE(c.opponent);
        Forget();
        Prefs::DeleteAll();
        ASSERT_NE(OpenTable(), nullptr);
        for (leaguaeTeam& t : GC::leaguaePlayingTeams) {
            t.alreadyPlayedWithHost = t.matchNumber < c.alreadyMet;
        }
        GameModeManager::mode = GameMode::QUICK_MATCH;  // what the menus may have left
        Press(kTable, "Next");
        EXPECT_NE(GameObject::Find("versusMenu"), nullptr);
        EXPECT_EQ(GameObject::Find(kTable), nullptr);
        EXPECT_EQ(GameModeManager::mode, GameMode::LEAGUE);
        EXPECT_EQ(GC::leaguaeOppenentTeam, c.opponent);
        EXPECT_EQ(GC::OpponentTeamName, c.opponent);
        EXPECT_EQ(ControllerScript::team2Name, c.opponent);
        EXPECT_EQ(ControllerScript::team2, c.team2);
        EXPECT_TRUE(GC::leaguaePlayingTeams[static_cast<size_t>(Table::scheduledRow)]
                        .alreadyPlayedWithHost);
        // Every later screen names the opponent by team2 in the mode's list.
        EXPECT_EQ(MatchEndFlow::OpponentName(), c.opponent);
        GameObject::Destroy(GameObject::Find("versusMenu"));
        GC::winner = Winner::DRAW;
        GameObject* end = TL_OPEN_SCREEN(UILeagueSummary);
        t.Frames(2);
        EXPECT_EQ(TextOf(end, "Team2"), ControllerScript::displayName(c.opponent));
    }
}

// The end screen pays the match when it opens and writes it into the table when it is left,
// by next (home) or by quit (back to the table), and the league is saved then.
TEST_F(LeagueScreens, TheEndScreenPaysAndTheMatchIsWrittenOnceWhenTheScreenIsLeft) {
    struct Result {
        Winner winner;
        int coins;
        int userWin, userDraw, userLose;
        int opponentPoints;
    };
    const Result results[] = {
        {Winner::PLAYER, 15, 1, 0, 0, 0},
        {Winner::DRAW, 5, 0, 1, 0, 1},
        {Winner::AI, 0, 0, 0, 1, 2},
    };
    for (const Result& r : results) {
        for (const char* leave : {"Next", "Quit"}) {
            SCOPED_TRACE(std::string(leave) + " after " +
                         std::to_string(static_cast<int>(r.winner)));
            Forget();
            Prefs::DeleteAll();
            ASSERT_NE(OpenTable(), nullptr);
            End* end = PlayScheduled(r.winner, 2, 1);
            ASSERT_NE(end, nullptr);
            EXPECT_EQ(GC::getCoins(), GC::kDefaultCoins + r.coins);
            EXPECT_EQ(TextOf(end->gameObject(), "coinsEarn"), std::to_string(r.coins));
            EXPECT_EQ(TextOf(end->gameObject(), "Score"), "2-1");
            // Nothing is written while the screen is up (a replay may follow).
            EXPECT_EQ(TotalPoints(GC::leaguaePlayingTeams), 0);
            EXPECT_EQ(GC::leaguaeMatchNumber, 1);

            Press(kEnd, leave, 0);
            EXPECT_EQ(MenuManager::state, std::string(leave) == "Next" ? MenuState::MAIN_MENU
                                                                       : MenuState::LEAGUAE_MENU);
            EXPECT_TRUE(SceneManager::IsLoadPending());
            const std::vector<leaguaeTeam>& table = GC::leaguaePlayingTeams;
            const leaguaeTeam* user = ByNumber(table, 10);
            const leaguaeTeam* russia = ByNumber(table, 0);
            ASSERT_TRUE(user && russia);
            EXPECT_EQ(user->win, r.userWin);
            EXPECT_EQ(user->draw, r.userDraw);
            EXPECT_EQ(user->lose, r.userLose);
            EXPECT_EQ(russia->pointss, r.opponentPoints);
            for (const leaguaeTeam& t : table) EXPECT_EQ(Games(t), 1) << t.name.value_or("");
            EXPECT_EQ(TotalPoints(table), 10);  // five matches of two points each
            EXPECT_TRUE(
                std::is_sorted(table.begin(), table.end(),
                               [](const auto& a, const auto& b) { return a.pointss < b.pointss; }));
            EXPECT_EQ(SavedFile(), table);
            EXPECT_EQ(Prefs::GetInt(GC::kLeaguaeMatchNumberKey, -1), 1);
            EXPECT_EQ(Prefs::GetInt(GC::kLeaguaeSaveKey, -1), 1);
            t.Frames(2);  // the menu scene: the screen has gone with the old one
        }
    }
}

TEST_F(LeagueScreens, TheSimulatedMatchDayNeverLetsTheLowerPlacedTeamOfAPairWin) {
    int draws = 0;
    int wins = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Random::InitState(seed);
        std::vector<leaguaeTeam> table;
        for (int i = 0; i < 9; ++i)
            table.emplace_back("Team" + std::to_string(i), i, i, false, 0, 0, 0, false);
        table.insert(table.begin() + 3, leaguaeTeam("User", 3, 10, true, 0, 0, 0, false));
        GC::leaguaePlayingTeams = table;
        GC::leaguaeOppenentTeam = "Team5";
        Table::scheduledRow = 6;  // Team5's row
        End::assignleaguaePointsToOtherTeams();
        const std::vector<leaguaeTeam>& after = GC::leaguaePlayingTeams;
        // The pairs: consecutive records of the old order, the user and the opponent left out.
        std::vector<int> others;
        for (const leaguaeTeam& t : table) {
            if (t.matchNumber != 10 && t.matchNumber != 5) others.push_back(t.matchNumber);
        }
        ASSERT_EQ(others.size(), 8u);
        for (size_t p = 0; p < others.size(); p += 2) {
            const leaguaeTeam* lower = ByNumber(after, others[p]);
            const leaguaeTeam* higher = ByNumber(after, others[p + 1]);
            const int gotLower = lower->pointss - others[p];
            const int gotHigher = higher->pointss - others[p + 1];
            EXPECT_TRUE((gotLower == 1 && gotHigher == 1) || (gotLower == 0 && gotHigher == 2))
                << "seed " << seed << " pair " << p / 2;
            (gotLower == 1 ? draws : wins) += 1;
        }
        EXPECT_EQ(Games(*ByNumber(after, 10)), 0);  // the user's match is not simulated
        EXPECT_EQ(Games(*ByNumber(after, 5)), 0);
        EXPECT_TRUE(std::is_sorted(after.begin(), after.end(), [](const auto& a, const auto& b) {
            return a.pointss < b.pointss;
        }));
    }
    EXPECT_GT(draws, 60);  // both outcomes, about evenly
    EXPECT_GT(wins, 60);
}

// The ninth match is written before the title is decided: the title goes to the team on the
// most points (shared first place included), pays 200 through the trophy's dialog and
// unlocks WINLEAGUAE once; every other outcome goes home.
TEST_F(LeagueScreens, TheNinthMatchIsWrittenAndDecidesTheTitle) {
    struct Finish {
        const char* name;
        int userPoints;              // before the ninth match
        std::vector<int> opponents;  // before it, by list number
        Winner result;
        bool title;
        bool alreadyUnlocked;
    };
    const std::vector<int> flat = {4, 6, 7, 8, 9, 10, 11, 12, 8};
    const Finish cases[] = {
        {"clear leader wins", 14, flat, Winner::PLAYER, true, false},
        {"clear leader loses, still top", 14, flat, Winner::AI, true, false},
        {"second place", 10, {4, 6, 7, 8, 9, 10, 11, 15, 8}, Winner::PLAYER, false, false},
        {"level on top after the last match",
         12,
         {4, 6, 7, 8, 9, 10, 11, 12, 14},
         Winner::PLAYER,
         true,
         false},
        {"a second title", 14, flat, Winner::PLAYER, true, true},
    };
    for (const Finish& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        Prefs::DeleteAll();
        if (c.alreadyUnlocked) GC::unlockItem("WINLEAGUAE");
        const int levelBefore = AchievementManager::getPlayerLevel();
        SaveLeagueAfter(8, c.userPoints, c.opponents);
        ASSERT_NE(OpenTable(), nullptr);
        ASSERT_EQ(GC::leaguaeMatchNumber, 8);
        const int coins = GC::getCoins();
        End* end = PlayScheduled(c.result);
        // Home straight away without a title; with one, the trophy's dialog over the screen.
        EXPECT_EQ(end != nullptr, c.title);
        EXPECT_EQ(GC::leaguaeOppenentTeam, "Argentina");  // the one left

        // Written and saved before the decision: every team on nine games.
        const std::vector<leaguaeTeam> saved = SavedFile();
        ASSERT_EQ(saved.size(), 10u);
        for (const leaguaeTeam& t : saved) EXPECT_EQ(Games(t), 9) << t.name.value_or("");
        EXPECT_EQ(End::finishedTable, saved);
        EXPECT_EQ(End::champion == "Pakistan", c.title);
        // The league is over: nothing left saved to carry on, and it stays so after a kill.
        EXPECT_EQ(Prefs::GetInt(GC::kLeaguaeSaveKey, -1), 0);
        EXPECT_TRUE(GC::leaguaePlayingTeams.empty());
        EXPECT_EQ(AchievementManager::IsAchievementUnlock(AchievementNames::WINLEAGUAE),
                  c.title || c.alreadyUnlocked);
        EXPECT_EQ(AchievementManager::getPlayerLevel(),
                  levelBefore + (c.title && !c.alreadyUnlocked ? 1 : 0));

        const int earned = c.result == Winner::PLAYER ? 15 : c.result == Winner::DRAW ? 5 : 0;
        if (c.title) {
            // No trophy scene in this build: its dialog opens over the end screen.
            GameObject* dialog = GameObject::Find("leaguaeFinalDialog");
            ASSERT_NE(dialog, nullptr);
            t.Frames(2);
            EXPECT_EQ(GC::getCoins(), coins + earned + GC::coinsToWinLeaguae);
            EXPECT_EQ(TextOf(dialog, "Description"), "congratulations!!! you win the tournament.");
            Press("leaguaeFinalDialog", "Ok", 0);
            EXPECT_EQ(MenuManager::state, MenuState::MAIN_MENU);
            EXPECT_TRUE(SceneManager::IsLoadPending());
        } else {
            EXPECT_EQ(GameObject::Find("leaguaeFinalDialog"), nullptr);
            EXPECT_EQ(GC::getCoins(), coins + earned);
            EXPECT_EQ(MenuManager::state, MenuState::MAIN_MENU);
            EXPECT_NE(GameObject::Find("MenuMarker"), nullptr);  // went home
        }
        t.Frames(2);
        // The next opening of the table starts a new league.
        ASSERT_NE(OpenTable(), nullptr);
        EXPECT_EQ(GC::leaguaeMatchNumber, 0);
        EXPECT_EQ(TotalPoints(GC::leaguaePlayingTeams), 0);
    }
}

TEST_F(LeagueScreens, ATitleWithTheTrophySceneGoesThereAndItsDialogPaysOnce) {
    SceneManager::Register("Victory Scene", [] { GameObject::Create("VictoryMarker"); });
    SaveLeagueAfter(8, 14, {4, 6, 7, 8, 9, 10, 11, 12, 8});
    ASSERT_NE(OpenTable(), nullptr);
    PlayScheduled(Winner::PLAYER);
    t.Frames(1);
    EXPECT_NE(GameObject::Find("VictoryMarker"), nullptr);
    EXPECT_EQ(GameObject::Find("leaguaeFinalDialog"), nullptr);  // the scene's to open
    // The trophy scene's celebration opens the dialog by its resource path.
    const int coins = GC::getCoins();
    ASSERT_NE(GameObject::Instantiate(End::kFinalDialogPath), nullptr);
    t.Frames(3);
    EXPECT_EQ(GC::getCoins(), coins + 200);
    Press("leaguaeFinalDialog", "Close", 0);
    EXPECT_EQ(GC::getCoins(), coins + 200);
    EXPECT_EQ(MenuManager::state, MenuState::MAIN_MENU);
}

TEST_F(LeagueScreens, AReplayCostsTwentyCoinsAndPlaysTheSameOpponentAgain) {
    for (int coins : {20, 19}) {
        SCOPED_TRACE(std::to_string(coins) + " coins");
        Forget();
        Prefs::DeleteAll();
        ASSERT_NE(OpenTable(), nullptr);
        End* end = PlayScheduled(Winner::AI);  // a loss pays nothing
        ASSERT_NE(end, nullptr);
        GC::updateCoins(coins);
        Press(kEnd, "Restart");
        ASSERT_NE(GameObject::Find("alertMenu"), nullptr);
        EXPECT_EQ(TextOf(GameObject::Find("alertMenu"), "Description"), "20 coins will be deduct ");
        Press("alertMenu", "OK", 0);
        if (coins >= 20) {
            EXPECT_EQ(GC::getCoins(), 0);
            EXPECT_EQ(GC::leaguaeMatchNumber, 0);  // the replay's end screen counts it
            EXPECT_TRUE(SceneManager::IsLoadPending());
            t.Frames(2);
            EXPECT_NE(GameObject::Find("MatchMarker"), nullptr);
            EXPECT_EQ(TotalPoints(GC::leaguaePlayingTeams), 0);
            EXPECT_EQ(GC::leaguaeOppenentTeam, "Russia");
            // The replay ends: its end screen writes that match, once.
            GC::winner = Winner::PLAYER;
            GameObject* again = TL_OPEN_SCREEN(UILeagueSummary);
            t.Frames(2);
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(GC::leaguaeMatchNumber, 1);
            Press(kEnd, "Next", 0);
            EXPECT_EQ(ByNumber(GC::leaguaePlayingTeams, 10)->win, 1);
            EXPECT_EQ(ByNumber(GC::leaguaePlayingTeams, 0)->lose, 1);
            for (const leaguaeTeam& t : GC::leaguaePlayingTeams) EXPECT_EQ(Games(t), 1);
        } else {
            t.Frames(1);
            EXPECT_EQ(GC::getCoins(), 19);
            EXPECT_NE(GameObject::Find("insufficientMenu"), nullptr);
            EXPECT_EQ(GC::neededCoins, 1);
            EXPECT_EQ(GC::leaguaeMatchNumber, 1);
            EXPECT_FALSE(SceneManager::IsLoadPending());
            EXPECT_NE(GameObject::Find(kEnd), nullptr);
        }
        EXPECT_EQ(AlertDialogManager::AlertDialogConfirmButtonClicked.listenerCount(), 0u);
    }
}

// Tables a save can hold that the league must still play right.
TEST_F(LeagueScreens, RepeatedNamesAndAChangedNationalTeamUpdateOnlyTheRightRecords) {
    struct Odd {
        const char* name;
        std::vector<const char*> opponents;  // list numbers 0..8
        int metAlready;                      // first opponents already met
        const char* userTeamNow;             // the national team played for today
        int scheduledNumber;                 // the record the next button must take
    };
    const Odd cases[] = {
        {"a name twice",
         {"Russia", "Egypt", "Egypt", "Iran", "Spain", "Mexico", "Peru", "Chile", "Oman"},
         2,
         "Pakistan",
         2},
        {"the user now plays for an opponent's team",
         {"Russia", "Egypt", "Iran", "Spain", "Mexico", "Peru", "Chile", "Oman", "Fiji"},
         0,
         "Russia",
         0},
    };
    for (const Odd& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        Prefs::DeleteAll();
        std::vector<leaguaeTeam> table;
        table.emplace_back("Pakistan", 0, 10, true, 0, 0, 0, false);
        for (int i = 0; i < 9; ++i)
            table.emplace_back(c.opponents[static_cast<size_t>(i)], 0, i, false, 0, 0, 0,
                               i < c.metAlready);
        GC::leaguaePlayingTeams = table;
        GC::leaguaeMatchNumber = 1;  // any saved league past its first match
        GC::SaveleaguaeStaticVariablesValue();
        GC::leaguaePlayingTeams.clear();
        ASSERT_NE(OpenTable(c.userTeamNow), nullptr);
        End* end = PlayScheduled(Winner::PLAYER);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(GC::leaguaePlayingTeams[static_cast<size_t>(Table::scheduledRow)].matchNumber,
                  c.scheduledNumber);
        Press(kEnd, "Next", 0);
        const std::vector<leaguaeTeam>& after = GC::leaguaePlayingTeams;
        EXPECT_EQ(ByNumber(after, 10)->win, 1);
        EXPECT_EQ(ByNumber(after, 10)->pointss, 2);
        EXPECT_EQ(ByNumber(after, c.scheduledNumber)->lose, 1);
        EXPECT_EQ(ByNumber(after, c.scheduledNumber)->pointss, 0);
        for (const leaguaeTeam& t : after) EXPECT_EQ(Games(t), 1) << t.name.value_or("");
        EXPECT_EQ(TotalPoints(after), 10);
    }
}

TEST_F(LeagueScreens, ALeagueFileMissingDamagedOrEmptyStartsANewLeague) {
    struct Stored {
        const char* name;
        std::string bytes;  // the file; "" for none
    };
    std::mt19937 noise(7);
    std::string random(4096, '\0');
    for (char& b : random) b = static_cast<char>(noise() & 0xFF);
    std::string empty;
    {
        GameStorage::SaveLeaguae({});
        std::ifstream in(DataDir::File(GameStorage::kSaveLeaguaeFile), std::ios::binary);
        empty.assign(std::istreambuf_iterator<char>(in), {});
        std::filesystem::remove(DataDir::File(GameStorage::kSaveLeaguaeFile));
    }
    ASSERT_FALSE(empty.empty());
    for (const Stored& s :
         {Stored{"missing", ""}, Stored{"random bytes", random}, Stored{"an empty list", empty}}) {
        SCOPED_TRACE(s.name);
        Forget();
        Prefs::DeleteAll();
        std::filesystem::remove(DataDir::File(GameStorage::kSaveLeaguaeFile));
        if (!s.bytes.empty()) {
            std::ofstream(DataDir::File(GameStorage::kSaveLeaguaeFile), std::ios::binary)
                << s.bytes;
        }
        Prefs::SetInt(GC::kLeaguaeSaveKey, 1);
        Prefs::SetInt(GC::kLeaguaeMatchNumberKey, 4);
        GameObject* screen = OpenTable();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(GC::leaguaeMatchNumber, 0);
        EXPECT_EQ(TextOf(screen, "matchTitleLabel"), "0");
        ASSERT_EQ(GC::leaguaePlayingTeams.size(), 10u);
        EXPECT_EQ(TotalPoints(GC::leaguaePlayingTeams), 0);
        EXPECT_EQ(Prefs::GetInt(GC::kLeaguaeSaveKey, -1), 0);
        Press(kTable, "Next");
        EXPECT_EQ(GC::leaguaeOppenentTeam, "Russia");  // and it plays
    }
}

}  // namespace
}  // namespace tl::test
