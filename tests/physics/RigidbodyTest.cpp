// Rigidbody semantics: the documented drag rate, force modes, spin limit, kinematic and
// gravity switches, and a body whose collider is switched off.
#include <cmath>
#include <string>

#include "PhysicsScene.h"
#include "platform/Physics.h"

namespace tl::test {
namespace {

// Checks how velocity, spin and position of a body change over an exact number of physics steps. A
// test makes its body with Floater or Ball, sets it up through the Rigidbody and advances it with
// Steps, each of which lasts kDt, so expected values can be calculated from kDt. ForceModeTest
// runs one test body over a table of force modes. The later tests switch parts of a body off, on
// or away and check what motion survives.
constexpr float kDt = Time::kFixedDeltaTime;

class RigidbodyTest : public PhysicsScene {
protected:
    // A 2 kg ball floating with no gravity.
    GameObject* Floater(const Vec3& at = Vec3(0.0f, 10.0f, 0.0f)) {
        // Gravity and angular drag are off and the spin limit is high, so that a test sees just
        // the effects it adds. A limit below 20 rad/s, for instance, would clip the spin used in
        // the drag test.
        GameObject* go = GameObject::Create("Floater");
        go->transform().setPosition(at);
        go->AddComponent<SphereCollider>()->setRadius(0.2f);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->setMass(2.0f);
        rb->setUseGravity(false);
        rb->setAngularDrag(0.0f);
        rb->setMaxAngularVelocity(1000.0f);
        return go;
    }
};

TEST_F(RigidbodyTest, DragFollowsTheDocumentedPerStepRate) {
    for (float drag : {0.0f, 0.5f, 3.0f, 50.0f}) {
        GameObject* go = Floater();
        Rigidbody& rb = Body(go);
        rb.setDrag(drag);
        rb.setAngularDrag(drag);
        rb.setVelocity(Vec3(10.0f, 0.0f, 0.0f));
        rb.setAngularVelocity(Vec3(0.0f, 20.0f, 0.0f));
        const int n = 40;
        Steps(n);
        // Each step multiplies the speed by 1 / (1 + drag * kDt), so n steps give the n-th power.
        // The factor stays above 0 for any drag, whereas 1 - drag * kDt would turn negative once
        // the product passes 1. Drag 0 gives k = 1, no loss at all.
        const float k = std::pow(1.0f / (1.0f + drag * kDt), static_cast<float>(n));
        EXPECT_NEAR(rb.velocity().x, 10.0f * k, 1e-4f) << "drag " << drag;
        EXPECT_NEAR(rb.angularVelocity().y, 20.0f * k, 2e-4f) << "drag " << drag;
        EXPECT_GT(rb.velocity().x, 0.0f) << "never reverses, however strong";
        // The next Floater starts at the same point, so the old one is destroyed and a step is run
        // before the loop goes on.
        GameObject::Destroy(go);
        Steps(1);
    }
}

// One row of the force table. The 2 kg mass separates the modes that divide by mass from those
// that do not.
struct ForceCase {
    const char* name;
    ForceMode mode;
    Vec3 expectedChange;  // for (0, 0, 4) on a 2 kg body, over one step
    bool atOnce;          // the velocity changes before the step
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, AddForceChangesVelocityAsDocumented) {
    const ForceCase& fc = GetParam();
    GameObject* go = Floater();
    Steps(1);
    Rigidbody& rb = Body(go);
    rb.AddForce(Vec3(0.0f, 0.0f, 4.0f), fc.mode);
    // Impulse-like modes show in the velocity straight away, while the others wait for the step
    // and must still read 0 here.
    EXPECT_NEAR(rb.velocity().z, fc.atOnce ? fc.expectedChange.z : 0.0f, 1e-6f);
    Steps(1);
    EXPECT_NEAR(rb.velocity().z, fc.expectedChange.z, 1e-5f);
    // A force that was not cleared would add the same change again in this second step.
    Steps(1);
    EXPECT_NEAR(rb.velocity().z, fc.expectedChange.z, 1e-5f) << "applied once, then cleared";
}

// For a value of 4 on 2 kg, Force gives 4 / 2 * kDt, Acceleration 4 * kDt, Impulse 4 / 2 = 2 and
// VelocityChange 4. The names become test name suffixes, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rigidbody, ForceModeTest,
    ::testing::Values(
        ForceCase{"Force", ForceMode::Force, Vec3(0, 0, 4.0f / 2.0f * kDt), false},
        ForceCase{"Acceleration", ForceMode::Acceleration, Vec3(0, 0, 4.0f * kDt), false},
        ForceCase{"Impulse", ForceMode::Impulse, Vec3(0, 0, 2.0f), true},
        ForceCase{"VelocityChange", ForceMode::VelocityChange, Vec3(0, 0, 4.0f), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, TorqueSpinsByInertiaAndIsCappedAtMaxAngularVelocity) {
    GameObject* ball = Ball(Vec3(0.0f, 10.0f, 0.0f));
    Rigidbody& rb = Body(ball);
    rb.setUseGravity(false);
    rb.setAngularDrag(0.0f);
    Steps(1);
    rb.AddTorque(Vec3(0.0f, 0.001f, 0.0f), ForceMode::Impulse);
    // An angular impulse changes the spin by torque / inertia at once, with no step needed.
    EXPECT_NEAR(rb.angularVelocity().y, 0.001f / BallPhysics::Inertia(), 1e-3f);

    // The random spin of a kick: each axis up to 1000 N m, far beyond what a ball keeps.
    rb.AddTorque(Vec3(1000.0f, -800.0f, 650.0f));
    Steps(1);
    // The limit applies to the length of the spin vector, not to each axis on its own.
    EXPECT_NEAR(glm::length(rb.angularVelocity()), BallPhysics::kMaxAngularVelocity, 1e-2f);
    EXPECT_GT(rb.angularVelocity().x, 0.0f);

    // The body is still spinning at the limit, so freezing has to remove that spin as well as
    // ignore the new torque.
    rb.setFreezeRotation(true);
    rb.AddTorque(Vec3(1000.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(rb.angularVelocity(), Vec3(0.0f));
}

TEST_F(RigidbodyTest, KinematicAndGravitySwitches) {
    Pitch();
    GameObject* ball = Ball(Vec3(0.0f, 3.0f, 0.0f));
    Rigidbody& rb = Body(ball);
    rb.setIsKinematic(true);  // held for a set piece
    rb.setVelocity(Vec3(0.0f, 0.0f, 9.0f));
    rb.AddForce(Vec3(0.0f, 100.0f, 0.0f));
    Steps(20);
    EXPECT_EQ(ball->transform().position(), Vec3(0.0f, 3.0f, 0.0f)) << "kinematic bodies stay put";

    rb.setIsKinematic(false);  // released: a free body at rest, falling
    // Neither the 9 m/s nor the force given while kinematic may carry over into the release.
    EXPECT_EQ(rb.velocity(), Vec3(0.0f));
    Steps(10);
    EXPECT_LT(rb.velocity().y, -1.5f);
    EXPECT_NEAR(rb.velocity().z, 0.0f, 1e-5f);

    rb.setUseGravity(false);
    // Turning gravity off does not stop a fall already under way, so the speed is cleared by hand.
    rb.setVelocity(Vec3(0.0f));
    const float y = ball->transform().position().y;
    Steps(10);
    EXPECT_NEAR(ball->transform().position().y, y, 1e-5f);
}

TEST_F(RigidbodyTest, BodyWithItsColliderOffIsNotSimulatedAndResumesWhenOn) {
    GameObject* go = Floater();
    Rigidbody& rb = Body(go);
    rb.setUseGravity(true);
    rb.setVelocity(Vec3(1.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_TRUE(rb.isSimulated());

    Shape(go).setEnabled(false);  // e.g. the ball during a power run: carried by the game
    EXPECT_FALSE(rb.isSimulated());
    // Taken after the switch-off: ten steps with gravity on must leave this velocity exactly as it
    // is.
    const Vec3 v = rb.velocity();
    go->transform().setPosition(Vec3(3.0f, 1.0f, 0.0f));
    Steps(10);
    EXPECT_EQ(go->transform().position(), Vec3(3.0f, 1.0f, 0.0f));
    EXPECT_EQ(rb.velocity(), v);

    Shape(go).setEnabled(true);
    // The body goes on from where the game put it with its kept velocity, so x grows past 3 and
    // gravity pulls y below 1.
    Steps(1);
    EXPECT_TRUE(rb.isSimulated());
    EXPECT_GT(go->transform().position().x, 3.0f);
    EXPECT_LT(go->transform().position().y, 1.0f);
}

TEST_F(RigidbodyTest, RemovingTheRigidbodyLeavesAStaticCollider) {
    GameObject* go = Floater();
    Body(go).setUseGravity(true);
    Steps(5);
    GameObject::Destroy(go->GetComponent<Rigidbody>());
    // This step lets the removal take effect before the resting position is recorded.
    Steps(1);
    const Vec3 p = go->transform().position();
    Steps(10);
    EXPECT_EQ(go->transform().position(), p);
    RaycastHit hit;
    // The collider must outlive its body: the ray still hits it, but finds no rigidbody.
    EXPECT_TRUE(Physics::Raycast(p + Vec3(0.0f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(RigidbodyTest, ChangingTheMassKeepsTheMotion) {
    GameObject* go = Floater();
    Body(go).setVelocity(Vec3(0.0f, 0.0f, 3.0f));
    Steps(1);
    Body(go).setMass(0.43f);
    EXPECT_NEAR(Body(go).velocity().z, 3.0f, 1e-6f);
    Body(go).AddForce(Vec3(0.0f, 0.0f, 0.43f), ForceMode::Impulse);
    // The impulse adds 0.43 / 0.43 = 1 m/s to the kept 3. With the old 2 kg it would add only
    // 0.215.
    EXPECT_NEAR(Body(go).velocity().z, 4.0f, 1e-5f);
}

}  // namespace
}  // namespace tl::test
