// The career in the real match scene: each level starts from its own clock and score; its
// objective, once met, decides the match and ends it early; goals count towards it only in
// a career match, and every attempt starts from nothing. And the whole career as a player
// plays it: `--autoplay career` through the menus, the map and three levels, then again in
// the same folder, carrying on.
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../match/MatchScene.h"
#include "competitions/CoreLevels.h"
#include "content/PitchGeometry.h"
#include "match/ScorerTimeHUD.h"
#include "platform/DataDir.h"
#include "platform/SettingsStore.h"
#include "support/IntroPlay.h"
#include "support/RunProcess.h"

namespace tl::test {
namespace {

using GameMode = GameModeManager::GameMode;
using G = PitchGeometry;

class CareerMatch : public MatchScene {
protected:
    CareerMatch() {
        CoreLevels::Ensure()->setEnabled(true);
        CoreLevels::SetLevelValues();
        CoreLevels::instance->resetValues();
        GameConstants::matchWin = false;
        GameConstants::selectedContinent = "America";
    }
    ~CareerMatch() override {
        GameConstants::matchWin = false;
        if (CoreLevels::instance) GameObject::Destroy(CoreLevels::instance->gameObject());
        t.Frames(1);
    }

    // Level n of America, as the map and the versus screen set it up.
    void LoadLevel(int n, GameMode mode = GameMode::WORLDMAP) {
        GameModeManager::mode = mode;
        GameConstants::TutorialOnHai = false;  // as the main menu leaves it
        ControllerScript::team2 = GameConstants::selectedCountry = n;
        Load();
        // A career level's intro shows the objective at the first Play; the second starts.
        if (mode == GameMode::WORLDMAP) PressIntroPlay(t);
    }

    // A goal for the user: the ball over the line of the goal they attack, then play on
    // again from the opponents' kick-off.
    void ScoreForUser() {
        const int before = core->score_local;
        core->lastTouched = core->lastFootballer = core->players.front();
        PutBall(Vec3(2.0f, 0.8f, G::kGoalLineMinZ + 0.4f), Vec3(0.0f, 0.0f, -12.0f));
        ASSERT_GE(RunUntil([&] { return core->score_local == before + 1; }, 1.0f), 0.0);
    }
    void BackToPlay() {
        // The celebration, then the kick-off set up: released at once.
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::PREPARE_TO_KICK_OFF; }, 12.0f),
                  0.0);
        t.Frames(2);
        StartPlay();
    }
};

TEST_F(CareerMatch, EachLevelStartsFromItsOwnClockAndScore) {
    struct Case {
        int level;
        float clock;
        int opponents;
        const char* statement;
    };
    const Case cases[] = {
        {1, 0.0f, 0, "Score 1 goal"},     {2, 10.0f, 1, "Score 2 goals"},
        {3, 100.0f, 2, "Score 3 goals"},  {6, 0.0f, 5, "Score 6 goal"},
        {9, 200.0f, 8, "Score 9 goals"},  {10, 0.0f, 9, "Score 10 goals"},
        // Asia and Europe have twelve levels: the last two go on as the others do.
        {11, 0.0f, 10, "Score 11 goals"}, {12, 0.0f, 11, "Score 12 goals"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LoadLevel(c.level);
        ASSERT_NE(ScorerTimeHUD::share, nullptr);
        EXPECT_FLOAT_EQ(ScorerTimeHUD::share->timeMatch, c.clock);
        EXPECT_EQ(core->score_local, 0);
        EXPECT_EQ(core->score_visiting, c.opponents);
        EXPECT_EQ(GameStatsScript::otherTempTeamGoals, c.opponents);
        EXPECT_EQ(core->bFirstHalf, 0);
        EXPECT_TRUE(core->isHalfTime);
        const CoreLevels::Level* level = CoreLevels::LevelAt(c.level);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->matchGoal, c.level);
        EXPECT_EQ(level->statement, c.statement);
        EXPECT_EQ(level->challengeType, "TimeLapse");
    }
    // Slot 0 repeats level 1; there is nothing past level 12.
    EXPECT_EQ(CoreLevels::LevelAt(0)->statement, "Score 1 goal");
    EXPECT_EQ(CoreLevels::LevelAt(13), nullptr);
    EXPECT_EQ(CoreLevels::LevelAt(-1), nullptr);
}

TEST_F(CareerMatch, MeetingTheObjectiveEndsTheMatchEarly) {
    LoadLevel(2);  // 0 : 1, two goals to score
    StartPlay();
    ScoreForUser();
    EXPECT_EQ(CoreLevels::instance->goals, 1);
    EXPECT_FALSE(core->gameOver);  // one short of the target
    BackToPlay();
    ScoreForUser();
    t.Frames(2);
    EXPECT_EQ(CoreLevels::instance->goals, 2);
    EXPECT_TRUE(core->gameOver);
    EXPECT_TRUE(GameConstants::matchWin);
    EXPECT_TRUE(CoreLevels::LevelAt(2)->levelUnlocked);
    EXPECT_EQ(CoreLevels::LevelAt(2)->isHalf, 2);
    EXPECT_TRUE(CoreLevels::lastAttempt.met);
    // Five seconds later the match is over, long before its clock would have ended it.
    EXPECT_TRUE(core->shouldDisplaySummary);
    ASSERT_GE(RunUntil([&] { return !core->shouldDisplaySummary; }, 6.0f), 4.9);
    EXPECT_EQ(core->state, InGameState::BREAK_TIME);
    EXPECT_EQ(GameConstants::winner, Winner::PLAYER);
    EXPECT_LT(ScorerTimeHUD::share->timeMatch, 3600.0f);
    EXPECT_EQ(CoreLevels::lastAttempt.level, 2);
    EXPECT_FLOAT_EQ(CoreLevels::lastAttempt.startClock, 10.0f);
    EXPECT_EQ(CoreLevels::lastAttempt.startScore[1], 1);
}

TEST_F(CareerMatch, GoalsCountOnlyInACareerMatchAndEachAttemptStartsAfresh) {
    // Left over from an attempt that never reached its end screen (levels past 9 are not
    // reset there): the next attempt must not inherit them.
    CoreLevels::instance->goals = 7;
    CoreLevels::LevelAt(10)->levelUnlocked = true;
    CoreLevels::LevelAt(10)->isHalf = 2;
    LoadLevel(10);
    t.Frames(2);
    EXPECT_EQ(CoreLevels::instance->goals, 0);
    EXPECT_FALSE(CoreLevels::LevelAt(10)->levelUnlocked);
    EXPECT_EQ(core->bFirstHalf, 0);  // the period the table gives, not the won attempt's
    EXPECT_TRUE(CoreLevels::instance->checkForChallangeComplete);
    EXPECT_FALSE(GameConstants::matchWin);

    // A quick match with the same level number: its goals are nobody's objective.
    GameConstants::matchWin = false;
    LoadLevel(1, GameMode::QUICK_MATCH);
    StartPlay();
    ScoreForUser();
    t.Frames(5);
    EXPECT_EQ(CoreLevels::instance->goals, 0);
    EXPECT_FALSE(core->gameOver);
    EXPECT_FALSE(GameConstants::matchWin);
    EXPECT_FALSE(CoreLevels::instance->checkForChallangeComplete);
}

TEST_F(CareerMatch, ARestartedLevelIsPlayedAgainFromItsStart) {
    LoadLevel(2);
    StartPlay();
    ScoreForUser();
    ASSERT_EQ(CoreLevels::instance->goals, 1);
    CoreLevels::instance->restartMatch();
    t.Frames(3);
    core = CoreGame::inGame;  // the new match's
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(GameModeManager::mode, GameMode::WORLDMAP);  // still the career's level
    EXPECT_EQ(CoreLevels::instance->goals, 0);
    EXPECT_EQ(core->score_local, 0);
    EXPECT_EQ(core->score_visiting, 1);
    EXPECT_FLOAT_EQ(ScorerTimeHUD::share->timeMatch, 10.0f);
    EXPECT_TRUE(CoreLevels::instance->checkForChallangeComplete);
}

TEST_F(CareerMatch, TheObjectiveIsCheckedOnlyInTheMatchScene) {
    LoadLevel(3);
    t.Frames(2);
    ASSERT_TRUE(CoreLevels::instance->checkForChallangeComplete);
    // Off to the menus with the match unfinished (quit from the pause menu, say): a goal
    // count that would meet the target decides nothing there.
    SceneManager::Register("Elsewhere", [] { GameObject::Create("Nothing"); });
    SceneManager::LoadScene("Elsewhere");
    t.Frames(2);
    CoreLevels::instance->goals = 5;
    t.Frames(10);
    EXPECT_FALSE(GameConstants::matchWin);
    EXPECT_FALSE(CoreLevels::LevelAt(3)->levelUnlocked);
    EXPECT_FALSE(CoreLevels::instance->checkForChallangeComplete);
}

// ---- the whole career, as the game runs it ----------------------------------------------

nlohmann::json RunCareer(const std::filesystem::path& data, const std::filesystem::path& report,
                         int seed, int matches) {
    const ProcessResult r = RunShell(std::string(TOUCHLINE_BINARY) +
                                     " --headless --autoplay career --matches " +
                                     std::to_string(matches) + " --seed " + std::to_string(seed) +
                                     " --data-dir '" + data.string() + "' --report '" +
                                     report.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::optional<std::string> text = ReadWholeFile(report, 1 << 20);
    if (!text) {
        ADD_FAILURE() << "no report\n" << r.output;
        return {};
    }
    return nlohmann::json::parse(*text);
}

TEST(CareerAutoplay, PlaysTheFirstLevelsOfAmericaAndCarriesOnInTheSameFolder) {
    TempDir dir;
    const nlohmann::json first = RunCareer(dir / "data", dir / "first.json", 1, 3);
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["mode"], "WORLDMAP");
    EXPECT_EQ(first["matches_played"], 3);
    // A first run opens on the gym's team choice, whose way on is the welcome screen.
    ASSERT_GE(first["screens"].size(), 2u);
    EXPECT_EQ(first["screens"][0], "gymMenu");
    EXPECT_EQ(first["screens"][1], "welcomeMenu");
    EXPECT_EQ(first["screens"].back(), "mainMenu");
    const nlohmann::json& levels = first["career_levels"];
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(first["career"], levels.back());
    // Level n of the table: its clock, its opponents' lead, and what winning it opens.
    const float clocks[] = {0.0f, 0.0f, 10.0f, 100.0f};
    int expected = 1;  // the furthest open level: replayed until won
    for (const nlohmann::json& l : levels) {
        SCOPED_TRACE(l.dump());
        const int n = l["level"];
        EXPECT_EQ(l["region"], "America");
        EXPECT_EQ(n, expected);
        ASSERT_LE(n, 3);
        EXPECT_EQ(l["objective"], n == 1 ? "Score 1 goal" : "Score " + std::to_string(n) + " goals");
        EXPECT_EQ(l["start_clock"], clocks[n]);
        EXPECT_EQ(l["start_score"], nlohmann::json::array({0, n - 1}));
        if (l["met"]) {
            // Ended for the objective, well before the 60 minutes of a whole match.
            EXPECT_GT(l["end_clock"].get<float>(), l["start_clock"].get<float>());
            EXPECT_LT(l["end_clock"].get<float>(), 3600.0f);
            EXPECT_EQ(l["unlocked"], "America_" + std::to_string(n + 1));
            ++expected;
        } else {
            EXPECT_EQ(l["unlocked"], "");
        }
    }
    ASSERT_GT(expected, 1) << "no level won in three attempts";

    // Run again: it goes on from the furthest open level.
    const nlohmann::json again = RunCareer(dir / "data", dir / "again.json", 2, 1);
    ASSERT_TRUE(again.is_object());
    EXPECT_EQ(again["career"]["region"], "America");
    EXPECT_EQ(again["career"]["level"], expected);
    EXPECT_EQ(again["screens"].back(), "mainMenu");
}

TEST(CareerAutoplay, AfterTheLastLevelOfARegionTheNextRegionIsPlayed) {
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    {
        // America won to its end: Africa and its first level are open.
        SettingsStore store(dir / "data" / "settings.db");
        store.SetInt(GameConstants::kMatchesPlayedKey, 9);
        for (int i = 1; i <= 9; ++i) store.SetInt(GameConstants::regionLevelKey("America", i), 1);
        store.SetInt("America", 1);
        store.SetInt("Africa", 1);
        store.SetInt("Africa_1", 1);
        store.Flush();
    }
    const nlohmann::json r = RunCareer(dir / "data", dir / "report.json", 1, 1);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["career"]["region"], "Africa");
    EXPECT_EQ(r["career"]["level"], 1);
    EXPECT_EQ(r["career"]["start_score"], nlohmann::json::array({0, 0}));
    EXPECT_EQ(r["team2"], "Austrailia");  // level 1 of every region: number 1 of the top list
}

}  // namespace
}  // namespace tl::test
