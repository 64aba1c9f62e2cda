// Trigger volumes: one enter and one leave per crossing, to both objects, leaves when a
// collider is switched off or destroyed inside, and a deterministic order of reports.
#include <functional>
#include <string>

#include "PhysicsScene.h"
#include "platform/Physics.h"

namespace tl::test {
namespace {

class TriggerTest : public PhysicsScene {
protected:
    // A goal-line-like volume across the z axis at z = 0.
    GameObject* LineTrigger() {
        return Box("Line", Vec3(0.0f, 1.0f, 0.0f), Vec3(20.0f, 2.0f, 1.0f), true);
    }
    // A pick-up sphere on a standing kinematic body at the origin.
    GameObject* PickUpTrigger() {
        GameObject* go = GameObject::Create("PickUp");
        go->transform().setPosition(Vec3(0.0f, 0.5f, 0.0f));
        go->AddComponent<Rigidbody>()->setIsKinematic(true);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->setRadius(0.6f);
        sphere->setIsTrigger(true);
        go->AddComponent<PhysicsProbe>();
        return go;
    }
};

struct Crossing {
    const char* name;
    bool footballer;       // a kinematic capsule walking through, else a rolling ball
    bool kinematicVolume;  // the volume sits on a kinematic body, else it is static
};

class TriggerCrossingTest : public TriggerTest, public ::testing::WithParamInterface<Crossing> {};

TEST_P(TriggerCrossingTest, CrossingReportsOneEnterAndOneLeaveToBothObjects) {
    const Crossing& c = GetParam();
    Pitch();
    GameObject* volume = c.kinematicVolume ? PickUpTrigger() : LineTrigger();
    GameObject* mover = nullptr;
    if (c.footballer) {
        mover = Footballer("Walker", Vec3(0.0f, 0.0f, -4.0f));
        mover->GetComponent<Walker>()->velocity = Vec3(0.0f, 0.0f, 4.0f);
    } else {
        mover = Ball(Vec3(0.0f, BallPhysics::kRadius, -4.0f));
        Body(mover).setVelocity(Vec3(0.0f, 0.0f, 5.0f));
        Body(mover).setAngularVelocity(Vec3(5.0f / BallPhysics::kRadius, 0.0f, 0.0f));
    }
    Steps(150);  // 3 s: well past the volume
    ASSERT_GT(mover->transform().position().z, 3.0f);

    Collider* moverShape = &Shape(mover);
    Collider* volumeShape = &Shape(volume);
    const PhysicsProbe& m = Probe(mover);
    const PhysicsProbe& v = Probe(volume);
    EXPECT_EQ(v.Count("enter", moverShape), 1);
    EXPECT_EQ(v.Count("exit", moverShape), 1);
    EXPECT_EQ(m.Count("enter", volumeShape), 1);
    EXPECT_EQ(m.Count("exit", volumeShape), 1);
    EXPECT_EQ(v.Count("hit"), 0) << "a trigger never reports contacts";
    // Enter comes first, on both sides.
    auto firstIs = [&](const PhysicsProbe& p, Collider* other, const std::string& what) {
        for (const auto& e : p.events) {
            if (e.other == other && (e.what == "enter" || e.what == "exit")) return e.what == what;
        }
        return false;
    };
    EXPECT_TRUE(firstIs(v, moverShape, "enter"));
    EXPECT_TRUE(firstIs(m, volumeShape, "enter"));
}

INSTANTIATE_TEST_SUITE_P(Trigger, TriggerCrossingTest,
                         ::testing::Values(Crossing{"BallThroughStaticVolume", false, false},
                                           Crossing{"FootballerThroughStaticVolume", true, false},
                                           Crossing{"BallThroughKinematicVolume", false, true},
                                           Crossing{"FootballerThroughKinematicVolume", true,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, TwoStaticCollidersNeverMeet) {
    GameObject* volume = LineTrigger();
    GameObject* board = Box("Board", Vec3(0.0f, 1.0f, 0.0f), Vec3(1.0f, 1.0f, 1.0f), false);
    Steps(5);
    EXPECT_TRUE(Probe(volume).events.empty());
    EXPECT_TRUE(Probe(board).events.empty());
}

struct SwitchOff {
    const char* name;
    bool ballSide;  // the ball is switched off, else the volume
    bool bothHear;  // the switched-off side's own components are still active
    std::function<void(GameObject*)> act;
};

class TriggerSwitchOffTest : public TriggerTest, public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(TriggerSwitchOffTest, SwitchingOffInsideReportsALeave) {
    const SwitchOff& s = GetParam();
    Pitch();
    GameObject* volume = LineTrigger();
    GameObject* ball = Ball(Vec3(0.0f, BallPhysics::kRadius, 0.0f));
    Steps(3);
    Collider* ballShape = &Shape(ball);
    Collider* volumeShape = &Shape(volume);
    ASSERT_EQ(Probe(volume).Count("enter", ballShape), 1);
    ASSERT_EQ(Probe(ball).Count("enter", volumeShape), 1);
    ASSERT_TRUE(ballShape->IsTouching(*volumeShape));

    GameObject* target = s.ballSide ? ball : volume;
    GameObject* other = s.ballSide ? volume : ball;
    PhysicsProbe* targetProbe = &Probe(target);
    PhysicsProbe* otherProbe = &Probe(other);
    Collider* otherShape = s.ballSide ? volumeShape : ballShape;
    Collider* targetShape = s.ballSide ? ballShape : volumeShape;
    s.act(target);
    Steps(3);
    EXPECT_EQ(otherProbe->Count("exit", targetShape), 1);
    EXPECT_EQ(otherProbe->Count("exit"), 1);
    if (s.bothHear) {
        EXPECT_EQ(targetProbe->Count("exit", otherShape), 1);
    }
    EXPECT_EQ(otherProbe->Count("enter"), 1) << "no new enter while switched off";
}

void DisableCollider(GameObject* go) {
    go->GetComponent<Collider>()->setEnabled(false);
}

INSTANTIATE_TEST_SUITE_P(
    Trigger, TriggerSwitchOffTest,
    ::testing::Values(
        SwitchOff{"BallColliderOff", true, true, DisableCollider},
        SwitchOff{"VolumeColliderOff", false, true, DisableCollider},
        SwitchOff{"BallDeactivated", true, false, [](GameObject* go) { go->SetActive(false); }},
        SwitchOff{"BallColliderDestroyed", true, true,
                  [](GameObject* go) { GameObject::Destroy(go->GetComponent<Collider>()); }},
        SwitchOff{"VolumeDestroyed", false, false,
                  [](GameObject* go) { GameObject::Destroy(go); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The probes of a switched-off or destroyed object are gone or deaf: check the live side
// and then switch back on.
TEST_F(TriggerTest, SwitchingBackOnInsideReportsANewEnter) {
    Pitch();
    GameObject* volume = LineTrigger();
    GameObject* ball = Ball(Vec3(0.0f, BallPhysics::kRadius, 0.0f));
    Steps(3);
    Collider& shape = Shape(ball);
    shape.setEnabled(false);
    shape.setEnabled(true);  // off and on within one frame: nothing happened
    Steps(3);
    EXPECT_EQ(Probe(volume).Count("exit"), 0);
    EXPECT_EQ(Probe(volume).Count("enter"), 1);
    shape.setEnabled(false);
    Steps(1);
    shape.setEnabled(true);
    Steps(1);
    EXPECT_EQ(Probe(volume).Count("exit", &shape), 1);
    EXPECT_EQ(Probe(volume).Count("enter", &shape), 2);
    EXPECT_EQ(Probe(ball).Count("enter", &Shape(volume)), 2);
}

TEST_F(TriggerTest, ReportsOfOneStepComeInCreationOrder) {
    // Created in an order unrelated to their positions; the ball appears inside all three.
    GameObject* b = Box("B", Vec3(0.0f, 5.0f, 0.2f), Vec3(1.0f), true);
    GameObject* c = Box("C", Vec3(0.0f, 5.0f, -0.2f), Vec3(1.0f), true);
    GameObject* a = Box("A", Vec3(0.2f, 5.0f, 0.0f), Vec3(1.0f), true);
    Steps(1);
    GameObject* ball = Ball(Vec3(0.0f, 5.0f, 0.0f));
    Body(ball).setUseGravity(false);
    Steps(1);
    const auto& events = Probe(ball).events;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].other, &Shape(b));
    EXPECT_EQ(events[1].other, &Shape(c));
    EXPECT_EQ(events[2].other, &Shape(a));
    // Leaving all three at once: the exits in the same order.
    ball->transform().setPosition(Vec3(0.0f, 20.0f, 0.0f));
    Steps(1);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[3].what, "exit");
    EXPECT_EQ(events[3].other, &Shape(b));
    EXPECT_EQ(events[4].other, &Shape(c));
    EXPECT_EQ(events[5].other, &Shape(a));
}

TEST_F(TriggerTest, TriggerOnAChildOfTheBallFollowsItAndReportsToBoth) {
    Pitch();
    GameObject* ball = Ball(Vec3(0.0f, BallPhysics::kRadius, 0.0f));
    GameObject* pickUp = GameObject::Create("PickUp", &ball->transform());
    auto* sphere = pickUp->AddComponent<SphereCollider>();
    sphere->setRadius(0.8f);
    sphere->setIsTrigger(true);
    pickUp->AddComponent<PhysicsProbe>();
    GameObject* player = Footballer("Player", Vec3(0.0f, 0.0f, 0.9f));  // inside 0.8 + 0.3
    Steps(3);

    // Part of the ball's body: it never meets the ball itself (nor the pitch: static).
    EXPECT_EQ(Probe(pickUp).Count("enter", &Shape(ball)), 0);
    EXPECT_EQ(Probe(pickUp).Count("enter", &Shape(player)), 1);
    EXPECT_EQ(Probe(ball).Count("enter", &Shape(player)), 1) << "the body's object hears it too";
    EXPECT_EQ(Probe(player).Count("enter", sphere), 1);
    EXPECT_EQ(Probe(ball).Count("hit", &Shape(player)), 0) << "the ball itself is not touched";

    // It goes where the ball goes.
    Body(ball).setVelocity(Vec3(0.0f, 0.0f, -6.0f));
    Steps(50);
    EXPECT_EQ(Probe(pickUp).Count("exit", &Shape(player)), 1);
    EXPECT_EQ(Probe(ball).Count("exit", &Shape(player)), 1);
    RaycastHit hit;
    const Vec3 at = pickUp->transform().position();
    ASSERT_TRUE(Physics::Raycast(at + Vec3(0.0f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), hit,
                                 Physics::kInfinity, Physics::kAllLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_EQ(hit.rigidbody, &Body(ball));
    EXPECT_EQ(sphere->attachedRigidbody(), &Body(ball));
}

}  // namespace
}  // namespace tl::test
