// Footballers as kinematic capsules moved by setting their position: they push a loose
// ball by the speed they move at, teleports and turns don't fling it, and kinematic
// bodies report touching each other and the scenery.
#include "PhysicsScene.h"
#include "platform/Physics.h"

namespace tl::test {
namespace {

constexpr float kR = BallPhysics::kRadius;

class KinematicTest : public PhysicsScene {
protected:
    void SetUp() override {
        Pitch();
        ball_ = Ball(Vec3(0.0f, kR, 0.0f));
        Steps(10);  // settled
        Probe(ball_).events.clear();
    }
    GameObject* ball_ = nullptr;
};

TEST_F(KinematicTest, CapsuleWalkingIntoRestingBallPushesItAway) {
    GameObject* player = Footballer("Player", Vec3(0.0f, 0.0f, -2.0f));
    player->GetComponent<Walker>()->velocity = Vec3(0.0f, 0.0f, 5.0f);
    Steps(25);  // 0.5 s: met the ball after about 0.3 s
    player->GetComponent<Walker>()->velocity = Vec3(0.0f);
    Steps(1);

    const float playerZ = player->transform().position().z;
    const Vec3 v = Body(ball_).velocity();
    EXPECT_GT(ball_->transform().position().z, playerZ + 0.3f) << "ahead of the player";
    EXPECT_GT(v.z, 4.0f) << "pushed at about the walking speed";
    EXPECT_LT(v.z, 8.0f);
    EXPECT_NEAR(v.x, 0.0f, 0.2f);
    EXPECT_LT(std::abs(v.y), 1.0f) << "not launched into the air";
    EXPECT_NEAR(Body(player).velocity().z, 0.0f, 1e-4f) << "standing now";

    ASSERT_EQ(Probe(ball_).Count("hit", &Shape(player)), 1);
    const Collision& onBall = *Probe(ball_).FirstHit(&Shape(player));
    EXPECT_EQ(onBall.rigidbody, &Body(player));
    EXPECT_NEAR(onBall.relativeVelocity.z, -5.0f, 0.05f) << "still ball minus walking player";
    // Out of the player towards the ball; the capsule's round bottom tilts it up a little.
    EXPECT_GT(onBall.normal.z, 0.8f);
    EXPECT_NEAR(glm::length(onBall.normal), 1.0f, 1e-4f);
    ASSERT_EQ(Probe(player).Count("hit", &Shape(ball_)), 1);
    EXPECT_NEAR(Probe(player).FirstHit(&Shape(ball_))->relativeVelocity.z, 5.0f, 0.05f);
}

TEST_F(KinematicTest, TeleportOntoTheBallDoesNotFlingIt) {
    GameObject* player = Footballer("Player", Vec3(30.0f, 0.0f, 0.0f));
    Steps(1);
    // Placed for a kick-off right next to (slightly into) the ball.
    player->transform().setPosition(Vec3(0.0f, 0.0f, -0.35f));
    Steps(1);
    EXPECT_NEAR(Body(player).velocity().x, 0.0f, 1e-4f) << "a jump is not a speed";
    Steps(20);
    EXPECT_LT(glm::length(Body(ball_).velocity()), 1.5f) << "only eased out of the overlap";
}

TEST_F(KinematicTest, TurningOnTheSpotDoesNotSwatTheBall) {
    GameObject* player = Footballer("Player", Vec3(0.0f, 0.0f, -0.41f));
    Steps(5);
    const Vec3 before = ball_->transform().position();
    player->transform().setEulerAngles(Vec3(0.0f, 180.0f, 0.0f));  // snaps round
    Steps(5);
    EXPECT_LT(glm::length(ball_->transform().position() - before), 0.01f);
}

TEST_F(KinematicTest, DynamicBodyMovedByTheGameIsTeleportedAndKeepsItsMotion) {
    Body(ball_).setUseGravity(false);
    ball_->transform().setPosition(Vec3(5.0f, 3.0f, 5.0f));
    Body(ball_).setVelocity(Vec3(1.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_NEAR(ball_->transform().position().x, 5.0f + 0.02f, 1e-4f);
    EXPECT_NEAR(ball_->transform().position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(Body(ball_).velocity().x, 1.0f, 0.01f);
}

TEST_F(KinematicTest, KinematicBodiesTouchingEachOtherAndScenery) {
    GameObject* a = Footballer("A", Vec3(0.0f, 0.0f, 10.0f));
    GameObject* b = Footballer("B", Vec3(2.0f, 0.0f, 10.0f));
    GameObject* board = Box("Board", Vec3(-2.0f, 1.0f, 10.0f), Vec3(0.2f, 1.0f, 4.0f), false);
    b->GetComponent<Walker>()->velocity = Vec3(-2.0f, 0.0f, 0.0f);
    Steps(50);
    // B walked into A (and neither pushed the other), A never touched the board.
    EXPECT_EQ(Probe(a).Count("hit", &Shape(b)), 1);
    EXPECT_EQ(Probe(b).Count("hit", &Shape(a)), 1);
    EXPECT_NEAR(Probe(b).FirstHit(&Shape(a))->relativeVelocity.x, -2.0f, 1e-3f);
    EXPECT_NEAR(a->transform().position().x, 0.0f, 1e-6f);
    EXPECT_EQ(Probe(a).Count("hit", &Shape(board)), 0);
    EXPECT_EQ(Probe(a).Count("hit", &Shape(ball_)), 0);
    EXPECT_EQ(Probe(a).Count("hit"), 1) << "standing on the pitch is not touching it";

    a->GetComponent<Walker>()->velocity = Vec3(-2.0f, 0.0f, 0.0f);
    Steps(50);
    EXPECT_EQ(Probe(a).Count("hit", &Shape(board)), 1);
    EXPECT_EQ(Probe(board).Count("hit", &Shape(a)), 1);

    // Switched off: kinematic bodies pass through without a word.
    world.setKinematicContacts(false);
    GameObject* c = Footballer("C", Vec3(-4.0f, 0.0f, 10.0f));
    Steps(2);
    EXPECT_EQ(Probe(c).events.size(), 0u);
}

TEST_F(KinematicTest, IgnoredLayersPassThrough) {
    GameObject* player = Footballer("Player", Vec3(0.0f, 0.0f, -2.0f));
    Shape(player).setLayer(8);
    Physics::IgnoreLayerCollision(8, 0);
    player->GetComponent<Walker>()->velocity = Vec3(0.0f, 0.0f, 5.0f);
    Steps(50);
    EXPECT_NEAR(ball_->transform().position().z, 0.0f, 1e-3f);
    for (const auto& e : Probe(ball_).events) EXPECT_NE(e.other, &Shape(player)) << e.what;
    EXPECT_TRUE(world.IsLayerCollisionIgnored(0, 8));
}

}  // namespace
}  // namespace tl::test
