// Periods in the real match scene: the breaks at minutes 15, 30 and 45 with the side that
// kicks off after each, a clock already past several thresholds running through every
// remaining period in one step, and the change of ends at half-time (the same physical goal
// then credits the other side).
#include "MatchScene.h"
#include "content/PitchGeometry.h"
#include "match/Corner_Script.h"
#include "match/Goal.h"

namespace tl::test {
namespace {

using G = PitchGeometry;

class MatchPeriods : public MatchScene {
protected:
    void SetClockMinute(float minute) { ScorerTimeHUD::share->timeMatch = minute * 60.0f; }
    // A shot over the line of the -z goal (goal trigger 2) within a step, wide of the keeper.
    void ShootIntoMinusZGoal() {
        PutBall(Vec3(2.8f, 1.4f, G::kGoalLineMinZ + 0.4f), Vec3(0.0f, 0.0f, -12.0f));
    }
    // From a break to the next kick-off arrangement (the stand-in for the summary screen).
    void WaitForKickOffAfterBreak() {
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::PREPARE_TO_KICK_OFF; }, 8.0f),
                  0.0);
        t.Frames(2);  // the arrangement runs
    }
};

TEST_F(MatchPeriods, EachBreakStopsPlayAndTheRightSideKicksOffAfterIt) {
    Load();
    StartPlay();
    struct Step {
        float minute;
        int marker;
        bool opponentsKickOff;
    };
    for (const Step& s : {Step{15, 2, false}, Step{30, 4, true}, Step{45, 5, true}}) {
        SCOPED_TRACE(s.minute);
        SetClockMinute(s.minute);
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::BREAK_TIME; }, 1.0f), 0.0);
        EXPECT_EQ(core->bFirstHalf, s.marker);
        EXPECT_TRUE(GameConstants::isHalfTimeAnimationRunning);
        t.Seconds(1.0f);
        for (Player* p : core->playerComponents) {
            EXPECT_EQ(p->state, Player_State::WALK_OUT_GROUND);
        }
        EXPECT_EQ(ball->owner, nullptr);
        t.Seconds(1.1f);  // 2 s after the whistle the keepers leave and the summary opens
        EXPECT_FALSE(core->goalKeeperOwn->activeSelf());
        EXPECT_FALSE(GameConstants::isHalfTimeAnimationRunning);
        EXPECT_EQ(core->state, InGameState::BREAK_TIME);

        WaitForKickOffAfterBreak();
        EXPECT_TRUE(core->isHalfTime);
        EXPECT_TRUE(core->goalKeeperOwn->activeSelf());
        EXPECT_TRUE(core->goalKeeperOpponent->activeSelf());
        EXPECT_EQ(core->scoredbylocal, s.opponentsKickOff);
        EXPECT_EQ(core->scoredbyvisiting, !s.opponentsKickOff);
        Player* taker = s.opponentsKickOff ? core->passer_opponent : core->passer;
        ASSERT_NE(taker, nullptr);
        EXPECT_EQ(ball->owner, taker->gameObject());
        EXPECT_EQ(taker->state, Player_State::KICK_OFFER);
        if (s.opponentsKickOff) {
            // Their taker plays it himself after his wait.
            ASSERT_GE(RunUntil([&] { return core->state == InGameState::PLAYING; }, 4.0f), 0.0);
        } else {
            StartPlay();
        }
    }
    // The end at 60, and no more kick-offs.
    SetClockMinute(60);
    ASSERT_GE(RunUntil([&] { return core->state == InGameState::BREAK_TIME; }, 1.0f), 0.0);
    EXPECT_FALSE(core->shouldDisplaySummary);
    t.Seconds(7.0f);
    EXPECT_EQ(core->state, InGameState::BREAK_TIME);
}

TEST_F(MatchPeriods, AClockPastSeveralThresholdsRunsEveryRemainingPeriodInOneStep) {
    struct Case {
        int marker;  // at the start (a career level may start anywhere)
        float minute;
        int markerAfter;
        bool ended;
    };
    const Case cases[] = {
        {0, 20, 2, false}, {0, 35, 4, false}, {0, 50, 5, false},
        {0, 61, 5, true},  {2, 47, 5, false}, {4, 75, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.marker << " at " << c.minute);
        Load();
        StartPlay();
        core->score_local = 2;
        core->score_visiting = 3;
        core->bFirstHalf = c.marker;
        SetClockMinute(c.minute);
        // BREAK_TIME stops the checks: what is seen here is what one step did.
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::BREAK_TIME; }, 1.0f), 0.0);
        EXPECT_EQ(core->bFirstHalf, c.markerAfter);
        EXPECT_EQ(core->shouldDisplaySummary, !c.ended);
        if (c.ended) {
            EXPECT_EQ(GameConstants::winner, Winner::AI);
            EXPECT_EQ(Prefs::GetInt(GameConstants::kScoreLocalKey, -1), 2);
            EXPECT_EQ(Prefs::GetInt(GameConstants::kScoreVisitKey, -1), 3);
        }
        t.Seconds(6.0f);
        // Before minute 50 the summary is a break and play resumes; later it is the end.
        const bool resumes = !c.ended && c.minute < 50;
        EXPECT_EQ(core->state == InGameState::PREPARE_TO_KICK_OFF, resumes);
    }
}

TEST_F(MatchPeriods, AfterHalfTimeTheSamePhysicalGoalCreditsTheOtherSide) {
    Load();
    StartPlay();
    Goal* goal2 = core->goalTrigger2->GetComponent<Goal>();
    EXPECT_EQ(core->goalTrigger2->tag(), "Goal_Trigger_Opponent");
    ShootIntoMinusZGoal();
    ASSERT_GE(RunUntil([&] { return core->isGoalScored; }, 1.0f), 0.0);
    EXPECT_EQ(core->score_local, 1);
    EXPECT_EQ(core->score_visiting, 0);

    // The celebration, the kick-off, then straight to half-time (both breaks in one step).
    ASSERT_GE(RunUntil([&] { return core->state == InGameState::PREPARE_TO_KICK_OFF; }, 9.0f), 0.0);
    t.Frames(2);  // the arrangement shows the HUD (and its clock) again
    StartPlay();
    SetClockMinute(30);
    ASSERT_GE(RunUntil([&] { return core->state == InGameState::BREAK_TIME; }, 1.0f), 0.0);
    EXPECT_EQ(core->bFirstHalf, 4);
    WaitForKickOffAfterBreak();

    // The ends are changed: tags, keeper links, keeper homes.
    EXPECT_EQ(core->goalTrigger2->tag(), "Goal_Trigger_Own");
    EXPECT_EQ(goal2->goalKeeper, core->goalKeeperOwn);
    EXPECT_EQ(core->goalTrigger1->tag(), "Goal_Trigger_Opponent");
    EXPECT_EQ(core->cornerTrigger2->tag(), "Corner_own");
    EXPECT_EQ(core->cornerTrigger1->tag(), "Corner_opponent");
    EXPECT_EQ(core->cornerTrigger1->GetComponent<Corner_Script>()->goalKeeper,
              core->goalKeeperOpponent);
    EXPECT_FLOAT_EQ(core->goalKeeperOwnScript->initial_Position.z, -42.85f);
    EXPECT_FLOAT_EQ(core->goalKeeperOpponentScript->initial_Position.z, 45.76f);
    EXPECT_NEAR(core->goalKeeperOwn->transform().position().z, -42.85f, 0.01f);

    StartPlay();
    ShootIntoMinusZGoal();
    ASSERT_GE(RunUntil([&] { return core->isGoalScored; }, 1.0f), 0.0);
    EXPECT_EQ(core->score_local, 1);
    EXPECT_EQ(core->score_visiting, 1);
    EXPECT_TRUE(core->scoredbyvisiting);
}

}  // namespace
}  // namespace tl::test
