// Open play: guarding, the rush at a near ball, gathering and throwing it out, the walk
// back to the spot (also when the penalty area sends the keeper back), the corner phases,
// the ball bouncing off the keeper, and the defence shift of the spot.
#include "KeeperMatch.h"
#include "platform/Collider.h"

namespace tl::test {
namespace {

TEST_F(KeeperMatch, AFarBallIsGuardedFromTheLineANearOneIsRushed) {
    Load();
    const Vec3 spot = own->initial_Position;
    PutBall(InFrontOf(own, Vec3(3.0f, 0.11f, 5.5f)));
    t.Frames(10);
    EXPECT_EQ(own->state, KS::RESTING);
    EXPECT_FLOAT_EQ(own->stoleSpeed, 5.0f);
    EXPECT_EQ(own->transform().position(), spot);
    // It faces the ball, level.
    Vec3 to = ball->transform().position() - spot;
    to.y = 0.0f;
    EXPECT_GT(glm::dot(own->transform().forward(), glm::normalize(to)), 0.999f);

    // Within 5 m it comes out, faster the nearer the ball (it was 5 m at rest).
    PutBall(InFrontOf(own, Vec3(1.0f, 0.11f, 2.5f)));
    t.Frames(2);
    EXPECT_EQ(own->state, KS::STOLE_BALL);
    EXPECT_GT(own->stoleSpeed, 5.0f);
    ASSERT_GE(RunUntil([&] { return ball->owner == own->gameObject(); }, 2.0f), 0.0)
        << "it reaches the ball and gathers it";
    EXPECT_GT(glm::distance(own->transform().position(), spot), 0.5f);
    t.Frames(3);
    EXPECT_EQ(own->state, KS::GET_BALL);
    EXPECT_TRUE(body->isKinematic());
    // The ball sits in its hands, not on the grass.
    EXPECT_NEAR(glm::distance(ball->transform().position(), own->hand_bone->transform().position()),
                0.0f, 0.05f);
    EXPECT_GT(ball->transform().position().y, 0.5f);
}

TEST_F(KeeperMatch, ARollingBallIsCollectedHeldAndThrownToATeamMate) {
    Load();
    // A slow shot: no dive; the keeper comes for it.
    Shoot(own, Vec3(0.5f, 0.11f, 14.0f), Vec3(0.0f, 0.11f, 0.0f), 9.0f);
    ASSERT_GE(RunUntil([&] { return own->state == KS::GET_BALL; }, 3.0f), 0.0);
    EXPECT_EQ(ball->owner, own->gameObject());
    // Play waits while the keeper has it: every footballer falls back into shape.
    t.Frames(2);
    for (Player* p : core->playerComponents) EXPECT_EQ(p->state, Player_State::MOVE_AUTOMATIC);
    for (Player* p : core->opponentComponents) EXPECT_EQ(p->state, Player_State::MOVE_AUTOMATIC);

    // After a while it walks back towards its spot with the ball in its hands...
    const float gathered = glm::distance(own->transform().position(), own->initial_Position);
    t.Seconds(2.0f);
    EXPECT_LT(glm::distance(own->transform().position(), own->initial_Position), gathered - 0.5f);
    EXPECT_EQ(ball->owner, own->gameObject());
    // ...and throws it out to the nearest team-mate in front of it, never over its own line.
    int goalsBefore = core->score_visiting;
    ASSERT_GE(RunUntil([&] { return ball->owner == nullptr; }, 2.0f), 0.0);
    EXPECT_EQ(core->score_visiting, goalsBefore);
    EXPECT_FALSE(body->isKinematic());
    const Vec3 v = body->velocity();
    ASSERT_GT(glm::length(v), 1.0f);
    // Of the user's footballers more than 2 m in front, the one nearest the ball.
    GameObject* receiver = nullptr;
    float best = 1e9f;
    for (GameObject* p : core->players) {
        if (own->transform().InverseTransformPoint(p->transform().position()).z <= 2.0f) continue;
        const float d = glm::distance(p->transform().position(), ball->transform().position());
        if (d < best) best = d, receiver = p;
    }
    ASSERT_NE(receiver, nullptr);
    const Vec3 to = glm::normalize(receiver->transform().position() - ball->transform().position());
    EXPECT_GT(glm::dot(glm::normalize(v), to), 0.95f);
    // The distribution over, the keeper goes back to its spot and rests there.
    t.Frames(2);
    EXPECT_EQ(own->state, KS::GO_ORIGIN_GOALKEEPER);
    ASSERT_GE(RunUntil([&] { return own->state == KS::RESTING; }, 1.6f), 0.0);
    EXPECT_EQ(own->originTime, 0.0f);
}

TEST_F(KeeperMatch, TheWalkBackEndsOnTheSpotOrAfterOneAndAHalfSeconds) {
    Load();
    // Near: it turns round and walks back.
    const Vec3 spot = own->initial_Position;
    own->transform().setPosition(InFrontOf(own, Vec3(0.0f, 0.0f, 2.0f)));
    own->transform().setEulerAngles(Vec3(0.0f, 0.0f, 0.0f));
    own->SetState(KS::GO_ORIGIN_GOALKEEPER);
    const double took = RunUntil([&] { return own->state == KS::RESTING; }, 2.0f);
    ASSERT_GE(took, 0.0);
    EXPECT_LE(took, 1.55);
    EXPECT_LT(glm::distance(own->transform().position(), spot), 1.0f);
    EXPECT_TRUE(Bool(own, "walk") || own->currentAcceleration >= 0.0f);

    // Far: the walk is given up after 1.5 s wherever the keeper is.
    own->transform().setPosition(spot + Vec3(0.0f, 0.0f, -12.0f));
    own->SetState(KS::GO_ORIGIN_GOALKEEPER);
    const double far = RunUntil([&] { return own->state == KS::RESTING; }, 2.0f);
    EXPECT_NEAR(far, 1.5, 0.05);
    EXPECT_GT(glm::distance(own->transform().position(), spot), 5.0f);
    EXPECT_EQ(own->originTime, 0.0f);
}

TEST_F(KeeperMatch, LeavingThePenaltyAreaSendsTheKeeperBackToItsSpot) {
    Load();
    // The opponents' keeper wanders out of its area (which ends 16.5 m from its line).
    opponent->transform().setPosition(opponent->initial_Position + Vec3(0.0f, 0.0f, 17.5f));
    ASSERT_GE(RunUntil([&] { return opponent->state == KS::GO_ORIGIN_GOALKEEPER; }, 0.3f), 0.0);
    const float before =
        glm::distance(opponent->transform().position(), opponent->initial_Position);
    t.Seconds(1.0f);
    EXPECT_LT(glm::distance(opponent->transform().position(), opponent->initial_Position),
              before - 1.0f);
    EXPECT_TRUE(Bool(opponent, "walk"));
}

TEST_F(KeeperMatch, DuringCornersTheKeeperOnlyTurnsToTheBall) {
    Load();
    for (InGameState s :
         {InGameState::CORNER_CHASING, InGameState::CORNER_DOING, InGameState::CORNER_DOING_2}) {
        core->state = s;
        core->timeToChangeState = 100.0f;
        PutBall(InFrontOf(own, Vec3(-2.0f, 0.11f, 2.0f)));
        t.Frames(10);
        EXPECT_EQ(own->state, KS::RESTING) << static_cast<int>(s);
        EXPECT_EQ(own->transform().position(), own->initial_Position);
        Vec3 to = ball->transform().position() - own->transform().position();
        to.y = 0.0f;
        EXPECT_GT(glm::dot(own->transform().forward(), glm::normalize(to)), 0.999f);
        core->timeToChangeState = 0.0f;
        Park();
    }
    // Nor does a celebration bring it out.
    core->state = InGameState::GOAL_CELEBRATION_DELAY;
    core->timeToChangeState = 100.0f;
    PutBall(InFrontOf(own, Vec3(0.0f, 0.11f, 2.0f)));
    t.Frames(10);
    EXPECT_EQ(own->state, KS::RESTING);
    EXPECT_GT(own->stoleSpeed, 5.0f);
}

TEST_F(KeeperMatch, ABallOffTheKeeperIsPushedTowardsEndPointAndCountsAsItsTouch) {
    Load();
    core->state = InGameState::PLAYING;
    core->timeToChangeState = 100.0f;  // no handler: just the ball, the keeper and the touch
    own->SetState(KS::PICK_BALL);      // stands still
    core->lastTouched = core->players.front();
    PutBall(InFrontOf(own, Vec3(0.0f, 0.9f, 3.0f)), own->transform().forward() * -10.0f);
    ASSERT_GE(RunUntil([&] { return core->lastTouched == own->gameObject(); }, 1.0f), 0.0);
    // Someone claims the ball while it still touches the keeper: when it comes off the
    // keeper it is nobody's.
    ball->owner = core->opponents.front();
    t.Frames(3);
    const Vec3 v = body->velocity();
    const Vec3 e = core->endPoint->position() - ball->transform().position();
    EXPECT_GT(glm::dot(v, own->transform().forward()), 0.0f) << "bounced back out";
    EXPECT_GT(v.x * e.x, 0.0f) << "and across towards endPoint";
    const Collider* ballCollider = ball->GetComponent<Collider>();
    ASSERT_GE(RunUntil([&] { return !own->capsuleCollider->IsTouching(*ballCollider); }, 1.0f),
              0.0);
    t.Frames(2);
    EXPECT_EQ(ball->owner, nullptr);
}

struct ShiftCase {
    const char* tag;
    float playerDefence;
    float enemyDefence;
    float dz;  // along world z
};

class KeeperShift : public ::testing::TestWithParam<ShiftCase> {
protected:
    TestRuntime t;
};

TEST_P(KeeperShift, TheSpotMovesWithTheDefenceValue) {
    const ShiftCase& c = GetParam();
    GameConstants::PLAYER_DEFENCE_VALUE = c.playerDefence;
    GameConstants::ENEMY_DEFENCE_VALUE = c.enemyDefence;
    GameObject* go = GameObject::Create("Keeper");
    go->setTag(c.tag);
    go->transform().setPosition(Vec3(1.0f, 0.0f, 40.0f));
    auto* k = go->AddComponent<GoalKeeper>();
    t.Frames(1);
    EXPECT_NEAR(go->transform().position().z, 40.0f + c.dz, 1e-5f);
    EXPECT_EQ(k->initial_Position, go->transform().position());
    EXPECT_EQ(k->rest_Position, go->transform().position());
    EXPECT_EQ(k->state, GoalKeeper::GoalKeeper_State::RESTING);
    EXPECT_NE(go->GetComponentInChildren<GoalKeeperJumper>(), nullptr);
    GameConstants::PLAYER_DEFENCE_VALUE = 10.0f;
    GameConstants::ENEMY_DEFENCE_VALUE = 60.0f;
}

INSTANTIATE_TEST_SUITE_P(Defence, KeeperShift,
                         ::testing::Values(ShiftCase{"GoalKeeper", 50.0f, 60.0f, 0.0f},
                                           ShiftCase{"GoalKeeper", 30.0f, 60.0f, 0.2f},
                                           ShiftCase{"GoalKeeper", 70.0f, 0.0f, -0.2f},
                                           ShiftCase{"GoalKeeper_Opponent", 30.0f, 60.0f, 0.1f},
                                           ShiftCase{"GoalKeeper_Opponent", 30.0f, 40.0f, -0.1f},
                                           ShiftCase{"GoalKeeper_Opponent", 50.0f, 50.0f, 0.0f}));

}  // namespace
}  // namespace tl::test
