// The ball leaving the pitch: the line triggers freeze the controller for 2 s (the clock
// stands still), then the restart of the side that did not touch it last begins.
#include "MatchScene.h"
#include "content/PitchGeometry.h"
#include "match/Corner_Script.h"

namespace tl::test {
namespace {

using G = PitchGeometry;

class MatchLines : public MatchScene {};

TEST_F(MatchLines, BallOverALineFreezesTheControllerForTwoSeconds) {
    struct Case {
        const char* line;
        Vec3 from;
        Vec3 velocity;
        InGameState stops;
        bool opponentTouched;  // who played it out
        InGameState restart;   // what follows the freeze
    };
    const Case cases[] = {
        {"touch line", Vec3(G::kTouchLineMaxX - 0.4f, 0.11f, 10.0f), Vec3(8, 0, 0),
         InGameState::THROW_IN, true, InGameState::THROW_IN_CHASING},
        {"goal line", Vec3(10.0f, 0.11f, G::kGoalLineMinZ + 0.4f), Vec3(0, 0, -8),
         InGameState::CORNER, true, InGameState::CORNER_CHASING},
        {"own goal line", Vec3(-12.0f, 0.11f, G::kGoalLineMaxZ - 0.4f), Vec3(0, 0, 8),
         InGameState::CORNER, false, InGameState::CORNER_CHASING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Load();
        StartPlay();
        Player* toucher = c.opponentTouched ? OpponentPlayer(4) : OwnPlayer(4);
        ball->owner = toucher->gameObject();
        t.Frames(2);  // at least one physics step sees the owner
        PutBall(c.from, c.velocity);
        ASSERT_GE(RunUntil([&] { return core->state == c.stops; }, 1.0f), 0.0);
        EXPECT_NEAR(core->timeToChangeState, 2.0f, 0.05f);
        EXPECT_EQ(ball->owner, nullptr);
        const float clock = ScorerTimeHUD::share->timeMatch;

        // Frozen: the restart handler does not run for 2 s, and the clock stands still.
        t.Seconds(1.9f);
        EXPECT_EQ(core->state, c.stops);
        EXPECT_FLOAT_EQ(ScorerTimeHUD::share->timeMatch, clock);
        const double frozen = RunUntil([&] { return core->state != c.stops; }, 1.0f);
        EXPECT_NEAR(frozen, 0.1, 0.05);

        // Taken by the other side.
        EXPECT_EQ(core->state, c.restart);
        ASSERT_NE(core->candidateToThrowIn, nullptr);
        EXPECT_EQ(core->candidateToThrowIn->tag(),
                  c.opponentTouched ? "PlayerTeam1" : "OponentTeam");
    }
}

TEST_F(MatchLines, ThrowInRecordsWhereTheBallWentOutAndSendsEveryoneBack) {
    Load();
    StartPlay();
    PutBall(Vec3(G::kTouchLineMinX + 0.4f, 0.11f, -5.0f), Vec3(-6, 0, 0));
    ASSERT_GE(RunUntil([&] { return core->state == InGameState::THROW_IN; }, 1.0f), 0.0);
    EXPECT_TRUE(core->sideTrigger);
    EXPECT_LT(core->positionSide.x, G::kTouchLineMinX);
    EXPECT_NEAR(core->positionSide.z, -5.0f, 0.3f);
    for (Player* p : core->playerComponents) EXPECT_EQ(p->state, Player_State::GO_ORIGIN);
    for (Player* p : core->opponentComponents) EXPECT_EQ(p->state, Player_State::GO_ORIGIN);
}

TEST_F(MatchLines, GoalLineTakesTheNearerCornerSpotAndThisEndsLinks) {
    Load();
    StartPlay();
    auto* line = core->cornerTrigger2->GetComponent<Corner_Script>();
    for (float x : {15.0f, -15.0f}) {
        SCOPED_TRACE(x);
        core->SetState(static_cast<int>(InGameState::PLAYING));
        core->timeToChangeState = 0.0f;
        PutBall(Vec3(x, 0.11f, G::kGoalLineMinZ + 0.4f), Vec3(0, 0, -8));
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::CORNER; }, 1.0f), 0.0);
        EXPECT_EQ(core->cornerSource, x > 0 ? line->upPosition : line->downPosition);
        EXPECT_EQ(core->cornerTrigger, core->cornerTrigger2);
        EXPECT_EQ(core->goal_kick, line->point_goalkick);
        EXPECT_EQ(core->goalKeeper, core->goalKeeperOpponent);
        RunUntil([&] { return core->state == InGameState::PLAYING; }, 3.0f);
    }
}

}  // namespace
}  // namespace tl::test
