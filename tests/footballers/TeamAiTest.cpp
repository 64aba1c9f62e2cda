// The automatic footballers: roaming round home, marking, chasing and tackling, the
// attacking opponent's passes and shots, and the short states (pick-up lunge, waiting for
// a pass, the victory run). The controller is held in a state without selection, so each
// footballer keeps the state a test gives it.
#include <cmath>

#include "FootballerScene.h"

namespace tl::test {
namespace {

constexpr float kStep = Time::kFixedDeltaTime;

class TeamAi : public FootballerScene {
protected:
    void Steps(int n) { t.Frames(n, kStep); }
    Vec3 Pos(const Player* p) const { return p->transform().position(); }
    void PutBall(const Vec3& at) {
        ball->owner = nullptr;
        ball->transform().setPosition(Vec3(at.x, BallPhysics::kRadius, at.z));
        BallBody()->setVelocity(Vec3(0.0f));
    }
};

// ---- roaming -----------------------------------------------------------------------------

TEST_F(TeamAi, RoamerBeyondThreeMetresFromHomeWalksStraightBack) {
    Build({}, {{Vec3(3.1f, 0.0f, 0.0f), -90.0f}}, InGameState::CAMERA_SHOW);
    Player* p = theirs[0];
    p->initialPosition = Vec3(0.0f);
    PutBall(Vec3(20.0f, 0.0f, 0.0f));  // behind it, far away
    p->SetState(Player_State::MOVE_AUTOMATIC);
    Steps(5);
    EXPECT_LT(Pos(p).x, 3.1f);  // it heads home, away from the ball
    EXPECT_NEAR(Pos(p).z, 0.0f, 1e-3f);
    EXPECT_TRUE(p->animator->GetBool("moving"));
}

TEST_F(TeamAi, RoamerInsideItsCircleHeadsForThePointOnTheBallsSide) {
    Build({}, {{Vec3(-2.9f, 0.0f, 0.0f), 0.0f}}, InGameState::CAMERA_SHOW);
    Player* p = theirs[0];
    p->initialPosition = Vec3(0.0f);
    PutBall(Vec3(0.0f, 0.0f, 20.0f));
    p->SetState(Player_State::MOVE_AUTOMATIC);
    Steps(200);
    // T = home + (unit vector to the ball) x 3: it settles within 1.5 m of it.
    const Vec3 toBall = glm::normalize(ball->transform().position() - Pos(p));
    const Vec3 target = p->initialPosition + toBall * 3.0f;
    EXPECT_LT(glm::length(Pos(p) - target), 1.6f);
    EXPECT_GT(Pos(p).z, 1.0f);
}

TEST_F(TeamAi, RoamerWithTheBallTwoToFiveMetresAwayHoldsItsPlace) {
    Build({}, {{Vec3(0.0f), 0.0f}}, InGameState::CAMERA_SHOW);
    Player* p = theirs[0];
    p->initialPosition = Vec3(0.0f, 0.0f, 1.0f);
    PutBall(Vec3(3.0f, 0.0f, 1.0f));
    p->currentAcceleration = 0.5f;
    p->SetState(Player_State::MOVE_AUTOMATIC);
    const Vec3 facing = p->transform().forward();
    Steps(60);  // the factor decays within a second: it coasts and stops
    EXPECT_EQ(p->currentAcceleration, 0.0f);
    EXPECT_NEAR(glm::dot(p->transform().forward(), facing), 1.0f, 1e-5f);  // no turning
    const Vec3 settled = Pos(p);
    EXPECT_GT(settled.z, 0.2f);  // it drifted on along its facing first
    Steps(20);
    EXPECT_EQ(Pos(p), settled);
    EXPECT_FALSE(p->animator->GetBool("moving"));
}

// ---- marking and chasing -----------------------------------------------------------------

TEST_F(TeamAi, MarkerBacksOffOnlyFromACarrierWithinAboutOnePointSevenMetres) {
    struct Case {
        float gap;
        bool backsOff;
    };
    for (const Case c : {Case{1.6f, true}, Case{2.0f, false}}) {
        SCOPED_TRACE(c.gap);
        // Beside the carrier, clear of the ball in front of it.
        Build({{Vec3(0.0f), 0.0f}}, {{Vec3(c.gap, 0.0f, 0.0f), -90.0f}}, InGameState::CAMERA_SHOW);
        GiveBall(mine[0]);
        Player* marker = theirs[0];
        marker->SetState(Player_State::WAITING_TO_STOLE_BALL);
        Steps(10);
        const float gap = glm::length(Pos(marker) - Pos(mine[0]));
        if (c.backsOff) {
            // At 4 m/s, and only until it is out of reach.
            EXPECT_GT(gap, std::sqrt(3.0f));
            EXPECT_LT(gap, std::sqrt(3.0f) + 4.0f * kStep + 0.05f);
        } else {
            EXPECT_NEAR(gap, c.gap, 1e-3f);
        }
        EXPECT_FALSE(marker->animator->GetBool("moving"));
        TearDownScene();
    }
}

TEST_F(TeamAi, ChaserRunsOntoALooseBallAndAttacksWithIt) {
    Build({}, {{Vec3(0.0f), 0.0f}}, InGameState::CAMERA_SHOW);
    Player* p = theirs[0];
    PutBall(Vec3(4.0f, 0.0f, 8.0f));
    p->SetState(Player_State::STOLE_BALL);
    bool tackled = false;
    for (int i = 0; i < 200 && ball->owner != p->gameObject(); ++i) {
        Steps(1);
        tackled = tackled || p->state == Player_State::TACKLE;
    }
    EXPECT_EQ(ball->owner, p->gameObject());
    EXPECT_FALSE(tackled);  // a loose ball is run onto, not slid at
    Steps(1);
    EXPECT_EQ(p->state, Player_State::OPONENT_ATTACK);
}

TEST_F(TeamAi, OpponentsWinTheBallFromAUserWhoStandsOnIt) {
    // Real selection this time: the ball sends the nearest opponent.
    Build({{Vec3(0.0f), 0.0f}}, {{Vec3(0.0f, 0.0f, 8.0f), 180.0f}});
    Player* opponent = theirs[0];
    // The ball was loose a moment ago (the opponent went for it); now the user stands on it.
    PutBall(Vec3(0.0f, 0.0f, 1.4f));
    t.Frames(2);
    GiveBall(mine[0]);
    ASSERT_TRUE(
        RunUntil([&] { return opponent->state == Player_State::WAITING_TO_STOLE_BALL; }, 0.2f));
    // Left alone for 1.5 s, it goes for the ball and slides in.
    const double waitFrom = Time::time();
    ASSERT_TRUE(RunUntil([&] { return opponent->state == Player_State::STOLE_BALL; }, 2.0f));
    EXPECT_NEAR(Time::time() - waitFrom, 1.5, 0.05);
    ASSERT_TRUE(RunUntil([&] { return opponent->state == Player_State::TACKLE; }, 3.0f));
    EXPECT_EQ(opponent->animator->GetFloat("BlendAction"), 3.0f);
    EXPECT_EQ(opponent->timeToWaitStole, 3.0f);
    ASSERT_TRUE(RunUntil([&] { return ball->owner == opponent->gameObject(); }, 4.0f));
    ASSERT_TRUE(RunUntil([&] { return opponent->state == Player_State::OPONENT_ATTACK; }, 2.0f));
}

// ---- the attacking opponent --------------------------------------------------------------

TEST_F(TeamAi, AttackerShootsWithinItsAngleWhichWidensWithItsGoals) {
    struct Case {
        int goals;
        float angle;  // degrees between its facing and the goal
        bool shoots;
    };
    const Case cases[] = {{0, 15.0f, true}, {0, 40.0f, false}, {3, 40.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.goals << " goals, " << c.angle << " degrees");
        // 12 m out in front of the user's goal, turned away from it by `angle`.
        Build({}, {{Vec3(0.0f, 0.0f, kOwnGoalZ - 12.0f), c.angle}}, InGameState::PLAYING);
        Player* p = theirs[0];
        core->ai_kick = c.goals;
        p->randomDistanceToShoot = 18.0f;
        p->timeToPass = 10.0f;
        p->accelerationValue = 0.0f;  // stand, so the angle holds
        GiveBall(p);
        p->SetState(Player_State::OPONENT_ATTACK);
        Steps(1);
        EXPECT_FLOAT_EQ(core->ai_kick_distance,
                        c.goals <= 0 ? 30.0f : (c.goals > 2 ? 45.0f : 35.0f));
        EXPECT_EQ(p->state == Player_State::SHOOTING, c.shoots);
        if (c.shoots) {
            EXPECT_GE(p->randomDistanceToShoot, 10.0f);  // drawn again for the next shot
            EXPECT_LE(p->randomDistanceToShoot, 18.0f);
            EXPECT_EQ(GameStatsScript::otherTeamAttacks, 1);
        }
        TearDownScene();
    }
}

TEST_F(TeamAi, AttackersShotLeavesAtItsStrengthAndWarnsTheKeepers) {
    Build({}, {{Vec3(0.0f, 0.0f, kOwnGoalZ - 12.0f), 0.0f}}, InGameState::PLAYING);
    Player* p = theirs[0];
    p->randomDistanceToShoot = 18.0f;
    p->timeToPass = 10.0f;
    GiveBall(p);
    p->SetState(Player_State::OPONENT_ATTACK);
    ASSERT_TRUE(RunUntil([&] { return ball->owner == nullptr; }, 2.0f));
    const Vec3 v = BallVelocity();
    // c = ENEMY_ATTACK_VALUE / 7 x p / q with p in [60, 70) and q in [20, 30).
    const float lo = 60.0f / 7.0f * 60.0f / 29.0f / 1.1f;
    const float hi = 60.0f / 7.0f * 69.0f / 20.0f / 1.1f;
    EXPECT_GE(Horizontal(v), lo - 1e-3f);
    EXPECT_LE(Horizontal(v), hi + 1e-3f);
    EXPECT_GT(v.z, 0.0f);  // towards the user's goal
    EXPECT_TRUE(core->hasShooted);
    EXPECT_EQ(core->ballvelocity, v);
    EXPECT_FALSE(ball->hasShoot);  // only the user's shots mark the ball
}

TEST_F(TeamAi, AttackerAtTheGoalLinePassesInsteadOfShooting) {
    Build({}, {{Vec3(6.0f, 0.0f, kOwnGoalZ - 0.5f), -90.0f}}, InGameState::PLAYING);
    Player* p = theirs[0];
    p->randomDistanceToShoot = 18.0f;
    p->timeToPass = 10.0f;
    GiveBall(p);
    p->SetState(Player_State::OPONENT_ATTACK);
    const Player_State before = p->prevState;
    Steps(1);
    EXPECT_EQ(p->state, Player_State::PASSING);
    EXPECT_EQ(p->prevState, before);  // written without SetState
    EXPECT_GE(p->timeToPass, 2.0f);
    EXPECT_LE(p->timeToPass, 4.0f);
    EXPECT_EQ(p->animator->GetFloat("BlendAction"), 0.0f);
}

TEST_F(TeamAi, AttackerWithNobodyAheadKeepsTheBallAndRedrawsItsPassTimer) {
    // The only team-mate is behind; far from goal, so no shot either.
    Build({}, {{Vec3(0.0f), 0.0f}, {Vec3(0.0f, 0.0f, -10.0f), 0.0f}}, InGameState::PLAYING);
    Player* p = theirs[0];
    p->timeToPass = 0.01f;
    GiveBall(p);
    p->SetState(Player_State::OPONENT_ATTACK);
    Steps(1);
    EXPECT_EQ(p->state, Player_State::OPONENT_ATTACK);
    EXPECT_GE(p->timeToPass, 2.0f);
    EXPECT_LE(p->timeToPass, 4.0f);

    // A team-mate ahead of it: the next check passes.
    theirs[1]->transform().setPosition(Pos(p) + p->transform().forward() * 10.0f);
    p->timeToPass = 0.01f;
    Steps(1);
    EXPECT_EQ(p->state, Player_State::PASSING);
    EXPECT_EQ(GameStatsScript::otherTeamPasses, 1);
}

// ---- short states ------------------------------------------------------------------------

TEST_F(TeamAi, PickBallLungesForExactlyOneStep) {
    Build({{Vec3(0.0f, 0.0f, 10.0f), 0.0f}}, {{Vec3(0.0f), 0.0f}}, InGameState::CAMERA_SHOW);
    for (Player* p : {mine[0], theirs[0]}) {
        const Vec3 from = Pos(p);
        p->SetState(Player_State::PICK_BALL);
        Steps(1);
        EXPECT_NEAR(glm::length(Pos(p) - from), 12.0f * kStep, 1e-4f);
        EXPECT_EQ(p->state,
                  p == mine[0] ? Player_State::MOVE_AUTOMATIC : Player_State::OPONENT_ATTACK);
    }
}

TEST_F(TeamAi, ReceiverGivesUpWaitingAfterOneAndAHalfSecondsThenAfterThree) {
    Build({{Vec3(0.0f), 0.0f}}, {}, InGameState::CAMERA_SHOW);
    Player* p = mine[0];
    for (float wait : {1.5f, 3.0f}) {
        SCOPED_TRACE(wait);
        p->state = Player_State::WAITING_FOR_PASS;
        int steps = 0;
        while (p->state == Player_State::WAITING_FOR_PASS && steps < 1000) {
            Steps(1);
            ++steps;
        }
        EXPECT_NEAR(steps * kStep, wait, 1.5f * kStep);
        EXPECT_EQ(p->state, Player_State::MOVE_AUTOMATIC);
    }
}

TEST_F(TeamAi, ScorersRunToTheCentreAndCelebrateOnce) {
    Build({{Vec3(0.0f, 0.0f, 25.0f), 90.0f}}, {}, InGameState::CAMERA_SHOW);
    Player* p = mine[0];
    ball->lastBallOwner = p->gameObject();  // the user's team scored
    p->SetState(Player_State::VICTORY_RUN);
    ASSERT_TRUE(RunUntil([&] { return p->state != Player_State::VICTORY_RUN; }, 10.0f));
    EXPECT_LT(glm::length(Pos(p)), p->randomCelebrationPoint);
    EXPECT_GT(glm::length(Pos(p)), p->randomCelebrationPoint - 7.5f * kStep - 1e-3f);

    // Waiting and celebrating alternate; one celebration is started for the goal.
    ASSERT_TRUE(RunUntil([&] { return p->animator->GetBool("celebration"); }, 0.5f));
    EXPECT_TRUE(p->celebCompleted);
    const float which = p->animator->GetFloat("BlendVal");
    EXPECT_EQ(which, std::trunc(which));
    EXPECT_GE(which, 0.0f);
    EXPECT_LT(which, 7.0f);
    ASSERT_TRUE(RunUntil([&] { return !p->animator->GetBool("celebration"); }, 5.0f));
    t.Seconds(1.0f);
    EXPECT_FALSE(p->animator->GetBool("celebration"));  // not started again
}

}  // namespace
}  // namespace tl::test
