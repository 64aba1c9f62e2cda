// Goal kicks: what the controller sets up (GOAL_KICK, "walk", "Blend", "shoot"), the kick
// animation lining the keeper up, the kick on the animation event, and the rest after it.
#include "KeeperMatch.h"
#include "platform/Random.h"

namespace tl::test {
namespace {

class KeeperGoalKick : public KeeperMatch, public ::testing::WithParamInterface<int> {
protected:
    // The controller's goal-kick set-up for the own keeper (its GOAL_KICK and
    // GOAL_KICK_RUNNING steps), with the keeper `offsetX` to the side of the ball.
    void SetUpGoalKick(int randomShoot, float offsetX) {
        Transform* spot = core->goal_kick_own;
        ASSERT_NE(spot, nullptr);
        body->setIsKinematic(true);
        ball->transform().setPosition(spot->position() + Vec3(0.0f, 0.11f, 0.0f));
        Transform& k = own->transform();
        k.setRotation(spot->rotation());
        k.setPosition(Vec3(spot->position().x + offsetX, k.position().y, spot->position().z) +
                      k.forward() * 0.1f);
        own->SetState(KS::GOAL_KICK);
        ball->owner = own->gameObject();
        own->startNewAnimation("walk", 0.0f);
        own->animator->SetFloat("Blend", static_cast<float>(randomShoot));
        own->playAnimation("shoot");
        k.setPosition(k.position() - k.forward() * 1.5f);  // the step back
        body->setIsKinematic(false);                       // GOAL_KICK_KICKING
    }
};

TEST_P(KeeperGoalKick, TheKickComesOnTheAnimationEvent) {
    Load();
    SetUpGoalKick(GetParam(), 0.6f);
    const float ballX = ball->transform().position().x;
    const float gap = std::fabs(own->transform().position().x - ballX);
    t.Frames(2);
    EXPECT_EQ(own->state, KS::GOAL_KICK);
    EXPECT_FALSE(Bool(own, "walk")) << "the goal-kick state stops the walk";
    ASSERT_GE(
        RunUntil([&] { return own->animator->GetCurrentAnimatorStateInfo().IsName("GoalKick"); },
                 0.5f),
        0.0);
    // Before the kick the ball waits, the keeper's; the kick animation lines the keeper up.
    ASSERT_GE(RunUntil([&] { return own->kickState; }, 2.0f), 0.0) << "foot contact";
    EXPECT_LT(std::fabs(own->transform().position().x - ballX), 0.2f * gap);
    EXPECT_EQ(ball->owner, own->gameObject());
    EXPECT_LT(glm::length(body->velocity()), 0.5f);

    const Vec3 facing = own->transform().forward();
    t.Frames(2);  // the next physics step kicks
    EXPECT_FALSE(own->kickState);
    EXPECT_EQ(ball->owner, nullptr);
    const Vec3 impulse =
        facing * (own->kickspeed * Time::fixedDeltaTime()) + Vec3(0.0f, 50.0f, 0.0f);
    const Vec3 expected = impulse / body->mass();
    const Vec3 v = body->velocity();
    EXPECT_GT(glm::dot(glm::normalize(v), glm::normalize(expected)), 0.99f);
    EXPECT_NEAR(glm::length(v), glm::length(expected), 0.05f * glm::length(expected));
    EXPECT_GT(glm::length(body->angularVelocity()), 1.0f) << "and a spin";

    // "shoot" goes off near the end; then the keeper rests.
    ASSERT_GE(RunUntil([&] { return !Bool(own, "shoot"); }, 2.0f), 0.0);
    EXPECT_GT(own->animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.74f);
    ASSERT_GE(RunUntil([&] { return own->state == KS::RESTING; }, 2.0f), 0.0);
}

INSTANTIATE_TEST_SUITE_P(BothKicks, KeeperGoalKick, ::testing::Values(1, 2));

TEST_F(KeeperMatch, KickEventsSetTheKickForTheNextStep) {
    Load();
    for (const char* event : {"GoalKeeperKickEvent", "GoalKeeperKickEvent2"}) {
        own->kickState = false;
        own->OnAnimationEvent(event);
        EXPECT_TRUE(own->kickState) << event;
    }
    // A kick with the ball held still: it leaves along the facing, lifted.
    body->setIsKinematic(true);
    ball->owner = own->gameObject();
    t.Frames(2);
    EXPECT_FALSE(own->kickState);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(ball->owner, nullptr);
    EXPECT_GT(glm::dot(body->velocity(), own->transform().forward()), 0.0f);
    EXPECT_GT(body->velocity().y, 0.0f);
}

}  // namespace
}  // namespace tl::test
