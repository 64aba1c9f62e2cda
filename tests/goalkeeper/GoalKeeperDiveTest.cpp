// Dives: where a fast shot goes picks the dive and its height; slow shots, shots at the
// other end and a dive that never starts; the dive itself through to the rebound rush.
#include <string>

#include "KeeperMatch.h"

namespace tl::test {
namespace {

struct DiveCase {
    const char* name;
    Vec3 aim;  // keeper frame, on its line
    KeeperMatch::KS state;
    const char* diveBool;
    float blend;
    bool lying;  // capsule along x
};

class KeeperDive : public KeeperMatch, public ::testing::WithParamInterface<DiveCase> {};

TEST_P(KeeperDive, FastShotPicksTheDiveByWhereItGoes) {
    const DiveCase& c = GetParam();
    Load();
    Shoot(own, Vec3(0.3f, 0.3f, 20.0f), c.aim, 25.0f);
    t.Frames(1);
    EXPECT_EQ(own->state, c.state);
    EXPECT_TRUE(Bool(own, c.diveBool));
    EXPECT_FLOAT_EQ(own->animator->GetFloat("Blend"), c.blend);
    EXPECT_FALSE(Bool(own, "walk"));
    EXPECT_EQ(own->capsuleCollider->direction() == CapsuleCollider::X_AXIS, c.lying);
    EXPECT_FALSE(core->hasShooted) << "a dive uses the shot up";
    // The other keeper saw nothing: the shot was not coming at it.
    EXPECT_EQ(opponent->state, KS::RESTING);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, KeeperDive,
    ::testing::Values(
        DiveCase{"LeftLow", {-2.0f, 0.5f, 0.0f}, KeeperMatch::KS::JUMP, "JumpLeft", 0.0f, true},
        DiveCase{"LeftHigh", {-2.5f, 1.8f, 0.0f}, KeeperMatch::KS::JUMP, "JumpLeft", 2.0f, true},
        DiveCase{"RightLow", {2.0f, 0.4f, 0.0f}, KeeperMatch::KS::JUMP, "JumpRight", 0.0f, true},
        DiveCase{"RightHigh", {2.2f, 2.0f, 0.0f}, KeeperMatch::KS::JUMP, "JumpRight", 2.0f, true},
        DiveCase{"CentreOverHead",
                 {0.3f, 3.3f, 0.0f},
                 KeeperMatch::KS::STRAIGHT,
                 "Straight",
                 0.0f,
                 false},
        DiveCase{
            "CentreHigh", {0.0f, 2.6f, 0.0f}, KeeperMatch::KS::STRAIGHT, "Straight", 1.0f, false},
        DiveCase{"CentreChest",
                 {-0.2f, 2.15f, 0.0f},
                 KeeperMatch::KS::STRAIGHT,
                 "Straight",
                 3.0f,
                 false},
        DiveCase{
            "CentreLow", {0.35f, 0.6f, 0.0f}, KeeperMatch::KS::STRAIGHT, "Straight", 2.0f, false}),
    [](const ::testing::TestParamInfo<DiveCase>& info) { return std::string(info.param.name); });

TEST_F(KeeperMatch, TheMeasuredPointIsWhereTheBallMeetsTheKeeperLessAMetre) {
    Load();
    Shoot(opponent, Vec3(-1.0f, 0.2f, 18.0f), Vec3(-2.0f, 1.0f, 0.0f), 30.0f);
    auto* jumper = opponent->gameObject()->GetComponentInChildren<GoalKeeperJumper>();
    ASSERT_NE(jumper, nullptr);
    t.Frames(1);
    // Measured from where the ball was when the frame's update ran.
    const Vec3 b = ball->transform().position();
    const float d = glm::distance(opponent->transform().position(), b);
    EXPECT_NEAR(jumper->distanceBallAndgoalkeeper, d, 1e-3f);
    const Vec3 p = b + glm::normalize(body->velocity()) * (d - 1.0f);
    const Vec3 expected = opponent->transform().InverseTransformPoint(p);
    EXPECT_NEAR(jumper->decideToJump.x, expected.x, 0.05f);
    EXPECT_NEAR(jumper->decideToJump.y, expected.y, 0.05f);
    EXPECT_NEAR(jumper->decideToJump.z, 1.0f, 0.25f);
    EXPECT_FLOAT_EQ(opponent->distanceToJump, jumper->decideToJump.x);
    EXPECT_EQ(opponent->state, KS::JUMP);
    EXPECT_EQ(own->state, KS::RESTING);
}

TEST_F(KeeperMatch, ShotsThatDoNotCountAreNeverDivedAt) {
    Load();
    // Slower than 15 m/s: the keeper waits and comes out for it instead.
    Shoot(own, Vec3(0.0f, 0.2f, 12.0f), Vec3(-2.0f, 0.5f, 0.0f), 14.0f);
    t.Frames(20);
    EXPECT_NE(own->state, KS::JUMP);
    EXPECT_NE(own->state, KS::STRAIGHT);
    Park();

    // No shot flag: a fast clearance is no shot.
    Shoot(own, Vec3(0.0f, 0.2f, 20.0f), Vec3(-2.0f, 0.5f, 0.0f), 25.0f);
    core->hasShooted = false;
    t.Frames(1);
    EXPECT_EQ(own->state, KS::RESTING);
    Park();

    // Across the pitch, at neither keeper.
    Shoot(own, Vec3(0.0f, 0.2f, 20.0f), Vec3(40.0f, 0.5f, 20.0f), 25.0f);
    t.Frames(1);
    EXPECT_EQ(own->state, KS::RESTING);
    EXPECT_TRUE(core->hasShooted) << "still there for the keeper it is coming at";
    Park();

    // The ball has an owner again.
    Shoot(own, Vec3(0.0f, 0.2f, 20.0f), Vec3(-2.0f, 0.5f, 0.0f), 25.0f);
    ball->owner = core->players.front();
    t.Frames(1);
    EXPECT_EQ(own->state, KS::RESTING);
    Park();

    // The keeper's own throw or kick is not a shot at itself.
    Shoot(own, Vec3(0.0f, 0.2f, 20.0f), Vec3(-2.0f, 0.5f, 0.0f), 25.0f);
    ball->lastBallOwner = own->gameObject();
    t.Frames(1);
    EXPECT_EQ(own->state, KS::RESTING);
    Park();

    // Match states in which nobody dives.
    for (InGameState s : {InGameState::GOAL, InGameState::CORNER, InGameState::GOAL_KICK}) {
        Shoot(own, Vec3(0.0f, 0.2f, 20.0f), Vec3(-2.0f, 0.5f, 0.0f), 25.0f);
        core->state = s;
        core->timeToChangeState = 100.0f;  // hold the controller in that state
        t.Frames(1);
        EXPECT_NE(own->state, KS::JUMP) << static_cast<int>(s);
        core->timeToChangeState = 0.0f;
        Park();
    }
}

TEST_F(KeeperMatch, ADiveRunsOnTheClipSavesAndThenTheKeeperRushesTheRebound) {
    Load();
    const Vec3 start = own->transform().position();
    const Vec3 outOfGoal = own->transform().forward();
    Shoot(own, Vec3(0.0f, 0.3f, 12.0f), Vec3(-2.0f, 0.5f, 0.0f), 24.0f);
    t.Frames(1);
    ASSERT_EQ(own->state, KS::JUMP);
    ASSERT_GE(RunUntil([&] { return own->jumpState; }, 0.5f), 0.0) << "the dive state began";
    EXPECT_TRUE(own->animator->applyRootMotion);
    EXPECT_EQ(own->timeInJumpState, 0.0f);
    t.Frames(20);
    EXPECT_GT(own->animator->GetFloat("SpeedM"), 1.0f) << "the dive speeds up";
    EXPECT_EQ(own->capsuleCollider->direction(), CapsuleCollider::X_AXIS);
    EXPECT_LT(own->capsuleCollider->center().y, 0.91f) << "the body collider went down with it";

    // The ball meets the outstretched keeper and is pushed back out towards endPoint.
    ASSERT_GE(RunUntil([&] { return glm::dot(body->velocity(), outOfGoal) > 0.0f; }, 1.0f), 0.0);
    const Vec3 towardsEndPoint = core->endPoint->position() - ball->transform().position();
    EXPECT_GT(body->velocity().x * towardsEndPoint.x, 0.0f);
    EXPECT_EQ(core->score_visiting, 0);

    ASSERT_GE(RunUntil([&] { return own->state != KS::JUMP; }, 3.0f), 0.0);
    EXPECT_EQ(own->state, KS::STOLE_BALL);
    EXPECT_FALSE(Bool(own, "JumpLeft"));
    EXPECT_FALSE(own->animator->applyRootMotion);
    EXPECT_EQ(own->capsuleCollider->direction(), CapsuleCollider::Y_AXIS);
    EXPECT_FLOAT_EQ(own->animator->GetFloat("SpeedM"), 1.0f);
    // The clip carried the keeper to its left, and it is still on its feet and level.
    const Vec3 moved = own->transform().position() - start;
    const Vec3 left = -own->transform().right();
    EXPECT_GT(glm::dot(moved, left), 0.8f);
    EXPECT_FLOAT_EQ(own->transform().position().y, own->altura);
    EXPECT_NEAR(own->transform().up().y, 1.0f, 1e-5f);
}

TEST_F(KeeperMatch, ADiveThatNeverStartsIsCalledOffAfterTwoSeconds) {
    Load();
    own->animator->speed = 0.0f;  // the animation stands still: no dive state is entered
    own->SetState(KS::JUMP);
    own->SetCapsuleLying();
    own->startNewAnimation("JumpRight", 0.0f);
    t.Seconds(1.9f);
    EXPECT_EQ(own->state, KS::JUMP);
    EXPECT_TRUE(Bool(own, "JumpRight"));
    EXPECT_GT(own->timeInJumpState, 1.8f);
    t.Seconds(0.2f);
    EXPECT_FALSE(Bool(own, "JumpRight"));
    EXPECT_EQ(own->capsuleCollider->direction(), CapsuleCollider::Y_AXIS);
    // Out of the dive the keeper looks for the ball, finds it far away and is back on its
    // spot at once.
    t.Frames(10);
    EXPECT_EQ(own->state, KS::RESTING);
}

}  // namespace
}  // namespace tl::test
