// The match clock (only in play, at the speed of the match-length setting), the score bar,
// and the end of the match at minute 60.
#include <string>

#include "MatchScene.h"
#include "match/HudScript.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"

namespace tl::test {
namespace {

// Runs the match clock in the loaded match scene and checks what depends on it. The tests load the
// scene, bring play on with StartPlay, then either let frames pass or write timeMatch directly to
// jump to a chosen minute. ClockLabel and the checks go through ScorerTimeHUD::share, which is
// read afresh after each Load because the looped tests load the scene again for every case. The
// last tests set scores by hand, so no goal has to be shot to get a result.
class MatchClock : public MatchScene {
protected:
    const std::string& ClockLabel() { return ScorerTimeHUD::share->thisText->text; }
};

TEST_F(MatchClock, RunsOnlyWhileTheBallIsInPlay) {
    Load();
    t.Seconds(1.0f);
    ASSERT_EQ(core->state, InGameState::PREPARE_TO_KICK_OFF);
    EXPECT_FLOAT_EQ(ScorerTimeHUD::share->timeMatch, 0.0f);
    EXPECT_EQ(ClockLabel(), "00:00");
    StartPlay();
    const float start = ScorerTimeHUD::share->timeMatch;
    t.Frames(120);  // two seconds at the default setting 5: 15 clock seconds a second
    EXPECT_NEAR(ScorerTimeHUD::share->timeMatch - start, 30.0f, 0.3f);
    // The state is set directly, so the clock is held by the state alone, with no goal or stopped
    // ball involved.
    core->SetState(static_cast<int>(InGameState::GOAL_CELEBRATION_DELAY));
    const float held = ScorerTimeHUD::share->timeMatch;
    t.Frames(30);
    EXPECT_FLOAT_EQ(ScorerTimeHUD::share->timeMatch, held);
}

TEST_F(MatchClock, SpeedFollowsTheMatchLengthSetting) {
    struct Case {
        int setting;
        int timeFactor;
    };
    for (const Case& c : {Case{1, 11}, Case{3, 7}, Case{5, 3}, Case{6, 1}}) {
        SCOPED_TRACE(c.setting);
        // The setting comes before Load because the factor is checked as loading leaves it.
        // Setting 1 gives factor 11, so 60 frames (one second) should add 5 * 11 = 55 clock
        // seconds, give or take 1.1.
        ControllerScript::setGamePlayTimeFactor(c.setting);
        Load();
        EXPECT_EQ(ScorerTimeHUD::share->timeFactor, c.timeFactor);
        StartPlay();
        const float start = ScorerTimeHUD::share->timeMatch;
        t.Frames(60);
        EXPECT_NEAR(ScorerTimeHUD::share->timeMatch - start, 5.0f * c.timeFactor,
                    0.02f * 5.0f * c.timeFactor);
    }
}

TEST_F(MatchClock, LabelBarAndGameTimeShowTheWholeMinute) {
    Load();
    StartPlay();
    // This is 2707.5 s, or 45:07. The next frame adds under a second, so the label still starts
    // with "45:0", while the bar must use the whole minute: 45 / 90 = 0.5, not 45.125 / 90.
    ScorerTimeHUD::share->timeMatch = 45.0f * 60.0f + 7.5f;
    t.Frames(1);
    EXPECT_EQ(ClockLabel().substr(0, 4), "45:0");
    EXPECT_EQ(CoreGame::gameTime, 45);
    EXPECT_FLOAT_EQ(ScorerTimeHUD::share->timeSlider->fillAmount, 45.0f / 90.0f);
}

TEST_F(MatchClock, MinuteSixtyEndsTheMatchWithTheResult) {
    struct Case {
        int own, other;
        Winner winner;
    };
    for (const Case& c :
         {Case{2, 1, Winner::PLAYER}, Case{0, 1, Winner::AI}, Case{1, 1, Winner::DRAW}}) {
        SCOPED_TRACE(static_cast<int>(c.winner));
        // A run of 4 tells the three outcomes apart: a win makes 5, a defeat 0 and a draw keeps 4.
        Prefs::SetInt(GameConstants::kContinounsMatchedWonKey, 4);
        const int wonBefore = ControllerScript::totalNumberOfMatchesWon();
        Load();
        StartPlay();
        core->score_local = c.own;
        core->score_visiting = c.other;
        core->bFirstHalf = 5;  // the fourth period: the three breaks are behind
        // One clock second short of the end: at 15 clock seconds a second it passes in about four
        // frames, well inside the limit of one second.
        ScorerTimeHUD::share->timeMatch = 60.0f * 60.0f - 1.0f;
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::BREAK_TIME; }, 1.0f), 0.0);
        EXPECT_EQ(ClockLabel(), "60:00");
        EXPECT_EQ(GameConstants::winner, c.winner);
        EXPECT_EQ(GameStatsScript::ownTeamGoals, c.own);
        EXPECT_EQ(GameStatsScript::otherTeamGoals, c.other);
        // The default of -1 makes a key that was never written fail, even in the case where the
        // user's score is 0.
        EXPECT_EQ(Prefs::GetInt(GameConstants::kScoreLocalKey, -1), c.own);
        EXPECT_EQ(Prefs::GetInt(GameConstants::kScoreVisitKey, -1), c.other);
        EXPECT_EQ(ControllerScript::totalNumberOfMatchesWon(),
                  wonBefore + (c.winner == Winner::PLAYER ? 1 : 0));
        // A win extends the run, a defeat ends it, a draw leaves it.
        EXPECT_EQ(Prefs::GetInt(GameConstants::kContinounsMatchedWonKey, -1),
                  c.winner == Winner::AI ? 0 : c.winner == Winner::PLAYER ? 5 : 4);
        EXPECT_FALSE(core->shouldDisplaySummary);
        EXPECT_FALSE(core->goalKeeperOwn->activeSelf());
        EXPECT_EQ(ball->owner, nullptr);

        // Two seconds later the HUD goes and the referee leaves.
        t.Seconds(1.8f);
        // The two waits bracket the delay: at 1.8 s the HUD must still be there, at 1.8 + 0.3 =
        // 2.1 s it must be gone.
        EXPECT_NE(Tagged("HUD"), nullptr);
        t.Seconds(0.3f);
        EXPECT_EQ(Tagged("HUD"), nullptr);
        EXPECT_FALSE(core->referee->activeSelf());
        for (Player* p : core->playerComponents) {
            EXPECT_EQ(p->state, Player_State::WALK_OUT_GROUND);
        }
    }
}

TEST_F(MatchClock, ScoreBarShowsScoresAndTeamAbbreviations) {
    Prefs::SetString(GameConstants::kMySelectedTeamKey, "Argentina");
    Load();
    ControllerScript::team2Name = "USA";
    core->score_local = 3;
    core->score_visiting = 12;
    t.Frames(2);
    auto label = [](const char* name) {
        return GameObject::FindIncludingInactive(name)->GetComponent<UiText>()->text;
    };
    EXPECT_EQ(label("OwnScore"), "3");
    EXPECT_EQ(label("OpponentScore"), "12");
    EXPECT_EQ(label("Team1Name"), "ARG");

    struct Case {
        const char* name;
        const char* shown;
    };
    // The abbreviation is the first three letters in capitals; a shorter name such as "ab" is used
    // whole, without padding.
    for (const Case& c : {Case{"USA", "USA"}, Case{"Newzealand", "NEW"}, Case{"Fiji", "FIJ"},
                          Case{"PNG", "PNG"}, Case{"ab", "AB"}}) {
        EXPECT_EQ(HudScript::Abbreviation(c.name), c.shown);
    }
}

}  // namespace
}  // namespace tl::test
