// The match ball on grass and against the goal frame: bounce, roll, rebound, impact speed.
#include <cmath>
#include <vector>

#include "PhysicsScene.h"

namespace tl::test {
namespace {

constexpr float kR = BallPhysics::kRadius;
constexpr float kG = 9.81f;

// Notes the ball's velocity at the start of every physics step.
class VelocityLog : public Component {
public:
    std::vector<Vec3> before;
    void FixedUpdate() override { before.push_back(GetComponent<Rigidbody>()->velocity()); }
};

class BallTest : public PhysicsScene {};

TEST_F(BallTest, DroppedBallBouncesLowerEachTimeAndComesToRest) {
    GameObject* pitch = Pitch();
    GameObject* ball = Ball(Vec3(0.0f, 2.0f, 0.0f));
    std::vector<float> apexes;  // heights of the ball's bottom at the top of each bounce
    float lastVy = 0.0f;
    for (int i = 0; i < 15 * 50; ++i) {
        Steps(1);
        const float vy = Body(ball).velocity().y;
        const float bottom = ball->transform().position().y - kR;
        if (lastVy > 0.0f && vy <= 0.0f && bottom > 0.01f) apexes.push_back(bottom);
        lastVy = vy;
    }
    ASSERT_GE(apexes.size(), 4u);
    float height = 2.0f - kR;
    for (size_t i = 0; i < apexes.size(); ++i) {
        EXPECT_LT(apexes[i], height) << "bounce " << i;
        if (i < 3) {
            // Height ratio = restitution squared; grass keeps 0.6 to 0.75 of the speed.
            const float e = std::sqrt(apexes[i] / height);
            EXPECT_GT(e, 0.6f) << "bounce " << i;
            EXPECT_LT(e, 0.75f) << "bounce " << i;
        }
        height = apexes[i];
    }
    EXPECT_LT(glm::length(Body(ball).velocity()), 0.01f);
    EXPECT_NEAR(ball->transform().position().y, kR, 0.003f);
    // Each bounce is a new contact, reported to both sides; resting is no new contact.
    const int hits = Probe(ball).Count("hit");
    EXPECT_GE(hits, static_cast<int>(apexes.size()));
    EXPECT_EQ(Probe(pitch).Count("hit"), hits);
    Steps(100);
    EXPECT_EQ(Probe(ball).Count("hit"), hits);
}

struct RollCase {
    const char* name;
    bool spinning;  // already rolling, or kicked flat and skidding first
    float minMetres, maxMetres;
};

class BallRollTest : public BallTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(BallRollTest, TenMetresPerSecondSlowsAndStopsOnGrass) {
    const RollCase& rc = GetParam();
    Pitch();
    GameObject* ball = Ball(Vec3(0.0f, kR, -55.0f));
    Steps(5);
    Body(ball).setVelocity(Vec3(0.0f, 0.0f, 10.0f));
    if (rc.spinning) Body(ball).setAngularVelocity(Vec3(10.0f / kR, 0.0f, 0.0f));
    float lastSpeed = 10.0f;
    int step = 0;
    for (; step < 30 * 50; ++step) {
        Steps(1);
        const float speed = glm::length(Body(ball).velocity());
        EXPECT_LE(speed, lastSpeed + 1e-3f) << "step " << step;
        lastSpeed = speed;
        if (speed < 0.005f) break;
    }
    EXPECT_LT(step, 30 * 50) << "still rolling after 30 s";
    const Vec3 p = ball->transform().position();
    EXPECT_GT(p.z + 55.0f, rc.minMetres);
    EXPECT_LT(p.z + 55.0f, rc.maxMetres);
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    EXPECT_NEAR(p.y, kR, 0.003f);
    // At rest it stays at rest.
    Steps(100);
    EXPECT_NEAR(ball->transform().position().z, p.z, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Ball, BallRollTest,
                         ::testing::Values(RollCase{"Rolling", true, 25.0f, 45.0f},
                                           RollCase{"KickedFlat", false, 15.0f, 30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class BallPostTest : public BallTest, public ::testing::WithParamInterface<float> {};

TEST_P(BallPostTest, ShotAtPostRebounds) {
    const float speed = GetParam();
    GameObject* post = Box("Post", Vec3(0.0f, 1.22f, 10.0f), Vec3(0.12f, 2.44f, 0.12f), false,
                           PhysicsMaterial::GoalFrame());
    GameObject* ball = Ball(Vec3(0.0f, 1.0f, 0.0f));
    Body(ball).setUseGravity(false);
    Body(ball).setVelocity(Vec3(0.0f, 0.0f, speed));
    auto* log = ball->AddComponent<VelocityLog>();
    int steps = 0;
    while (Probe(ball).Count("hit") == 0 && steps < 100) {
        Steps(1);
        ++steps;
    }
    const Vec3 before = log->before.back();  // air drag took a little on the way
    EXPECT_GT(before.z, 0.9f * speed);
    Steps(10);

    const Vec3 v = Body(ball).velocity();
    const float e = PhysicsMaterial::Ball().bounciness * PhysicsMaterial::GoalFrame().bounciness;
    EXPECT_LT(v.z, -0.9f * e * before.z) << "the ball should come back off the post";
    EXPECT_LT(ball->transform().position().z, 10.0f - 0.06f - kR) << "went through the post";

    ASSERT_EQ(Probe(ball).Count("hit", &Shape(post)), 1);
    const Collision& onBall = *Probe(ball).FirstHit();
    EXPECT_EQ(onBall.gameObject, post);
    EXPECT_EQ(onBall.rigidbody, nullptr);
    // The speed it struck at: what it had going into that step, less one step of drag.
    EXPECT_NEAR(onBall.relativeVelocity.z, before.z, 0.005f * speed);
    EXPECT_NEAR(onBall.normal.z, -1.0f, 0.01f);
    EXPECT_NEAR(onBall.point.z, 10.0f - 0.06f, 0.02f);

    ASSERT_EQ(Probe(post).Count("hit", &Shape(ball)), 1);
    const Collision& onPost = *Probe(post).FirstHit();
    EXPECT_EQ(onPost.rigidbody, &Body(ball));
    EXPECT_FLOAT_EQ(onPost.relativeVelocity.z, -onBall.relativeVelocity.z);
    EXPECT_NEAR(onPost.normal.z, 1.0f, 0.01f);
}

// A pass, a shot and a power shot: the fast ones cross the post's width in one step.
INSTANTIATE_TEST_SUITE_P(Ball, BallPostTest, ::testing::Values(10.0f, 25.0f, 40.0f));

TEST_F(BallTest, ContactRelativeVelocityMatchesImpactSpeed) {
    const float h = 3.0f;
    GameObject* pitch = Pitch();
    GameObject* ball = Ball(Vec3(0.0f, h, 0.0f));
    Body(ball).setDrag(0.0f);
    auto* log = ball->AddComponent<VelocityLog>();
    int steps = 0;
    while (Probe(ball).Count("hit") == 0 && steps < 200) {
        Steps(1);
        ++steps;
    }
    ASSERT_EQ(Probe(ball).Count("hit"), 1);
    const Collision& c = *Probe(ball).FirstHit();
    // The speed it fell at: free fall from h to touching. The contact is found up to one
    // step before the surface is reached, and the speed is the one going into that step:
    // up to two steps of gravity short.
    const float fall = std::sqrt(2.0f * kG * (h - kR));
    EXPECT_LT(c.relativeVelocity.y, -fall + 2.0f * kG * Time::kFixedDeltaTime);
    EXPECT_GE(c.relativeVelocity.y, -fall);
    EXPECT_NEAR(c.relativeVelocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(c.relativeVelocity.z, 0.0f, 1e-4f);
    // Exactly the velocity the ball had going into the step of the impact.
    EXPECT_NEAR(c.relativeVelocity.y, log->before.back().y, 1e-4f);
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(c.point.y, 0.0f, 0.01f);
    EXPECT_EQ(c.collider, &Shape(pitch));

    const Collision& onPitch = *Probe(pitch).FirstHit();
    EXPECT_NEAR(onPitch.relativeVelocity.y, -c.relativeVelocity.y, 1e-5f);
    EXPECT_NEAR(onPitch.normal.y, -1.0f, 1e-3f);
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

// A footballer standing on a resting ball's spot is told of the contact every step, and
// once when it walks away: the ball-at-the-feet rules need "while in contact".
TEST_F(PhysicsScene, ContactGoesOnEveryStepThenEndsOnce) {
    Pitch();
    GameObject* ball = Ball(Vec3(0.0f, 0.11f, 1.0f));
    Steps(20);  // settle
    GameObject* player = Footballer("Player", Vec3(0.0f, 0.0f, 0.0f));
    player->GetComponent<Walker>()->velocity = Vec3(0.0f, 0.0f, 2.0f);
    Steps(30);  // meets the ball after 0.3 s and keeps dribbling it
    const Collider* ballShape = &Shape(ball);
    const PhysicsProbe& probe = Probe(player);
    EXPECT_EQ(probe.Count("hit", ballShape), 1);
    const int stays = probe.Count("stay", ballShape);
    EXPECT_GT(stays, 0);
    // Walk away sideways, fast, and stand still: the contact ends exactly once.
    player->GetComponent<Walker>()->velocity = Vec3(0.0f, 0.0f, 0.0f);
    player->transform().setPosition(Vec3(5.0f, 0.0f, -5.0f));
    Steps(10);
    EXPECT_EQ(Probe(player).Count("part", ballShape), 1);
    EXPECT_EQ(Probe(player).Count("stay", ballShape) + Probe(player).Count("hit", ballShape),
              Probe(ball).Count("stay", &Shape(player)) + Probe(ball).Count("hit", &Shape(player)));
}

}  // namespace
}  // namespace tl::test
