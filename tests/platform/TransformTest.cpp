// Transform: world/local poses through a hierarchy, facing, Euler angles.
#include <gtest/gtest.h>

#include "platform/Transform.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, ParentingKeepsOrResetsTheWorldPose) {
    test::TestRuntime t;
    GameObject* team = GameObject::Create("team");
    team->transform().setPosition({10, 0, 5});
    team->transform().setEulerAngles({0, 90, 0});  // facing +x
    GameObject* player = GameObject::Create("player");
    player->transform().setPosition({12, 0, 5});

    player->transform().SetParent(&team->transform(), true);
    ExpectNear(player->transform().position(), {12, 0, 5});
    ExpectNear(player->transform().localPosition(), {0, 0, 2});  // 2 m ahead of the team

    team->transform().setPosition({0, 0, 0});
    ExpectNear(player->transform().position(), {2, 0, 0});

    player->transform().SetParent(nullptr, false);  // local pose becomes the world pose
    ExpectNear(player->transform().position(), {0, 0, 2});

    // A cycle is refused.
    player->transform().SetParent(&team->transform());
    team->transform().SetParent(&player->transform());
    EXPECT_EQ(team->transform().parent(), nullptr);
    EXPECT_EQ(team->transform().Find("player"), &player->transform());
}

TEST(TransformTest, LookAtAndAxes) {
    test::TestRuntime t;
    Transform& tr = GameObject::Create("camera")->transform();
    tr.setPosition({0, 10, -20});
    tr.LookAt({0, 10, 0});
    ExpectNear(tr.forward(), {0, 0, 1});
    ExpectNear(tr.right(), {1, 0, 0});
    ExpectNear(tr.up(), {0, 1, 0});
    tr.LookAt({10, 10, -20});  // turn to +x: right becomes -z
    ExpectNear(tr.forward(), {1, 0, 0});
    ExpectNear(tr.right(), {0, 0, -1});
    tr.LookAt({0, 0, -20});  // straight down: no NaN
    ExpectNear(tr.forward(), {0, -1, 0});
}

TEST(TransformTest, EulerAnglesRoundTripAndYawTurnsForward) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {45, 300, 5}, {350, 90, 270}, {0, 180, 0}};
    for (const Vec3& e : cases) {
        const Quat q = Transform::EulerToQuat(e);
        const Quat back = Transform::EulerToQuat(Transform::QuatToEuler(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << " " << e.y << " " << e.z;
    }
    // Yaw of 90 degrees turns +z to +x; pitch of +30 tilts the forward vector downwards.
    ExpectNear(Transform::EulerToQuat({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
    EXPECT_LT((Transform::EulerToQuat({30, 0, 0}) * Vec3(0, 0, 1)).y, 0.0f);
}

}  // namespace
}  // namespace tl
