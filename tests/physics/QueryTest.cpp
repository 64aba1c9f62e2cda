// Scene queries: ray casts find the first collider (with trigger and layer filters),
// follow moved and resized shapes, and overlap queries list colliders in creation order.
#include <vector>

#include "PhysicsScene.h"
#include "platform/Log.h"
#include "platform/Physics.h"

namespace tl::test {
namespace {

// Builds boards along +z or a footballer capsule, sends ray casts and sphere overlaps at them, and
// compares the results with positions worked out from centres and sizes. The fixture inherits the
// registered physics world from PhysicsScene, and the static Physics calls look up colliders
// there. New colliders and changes to shape, layer or enabled state are queried without a step in
// between, while a moved transform gets one step first. The last test has a plain TestRuntime with
// no world added, to cover queries that have nothing to search.
class QueryTest : public PhysicsScene {
protected:
    // Three 1 m boards across the +z axis at z = 5, 10 and 15.
    void Boards() {
        // Half a metre of thickness on each side puts the near faces at z = 4.5, 9.5 and 14.5. The
        // height y = 1 matches origin_, so a ray along forward_ meets the boards squarely. The
        // pointers are null until this runs, and the overlap test relies on near being created
        // before middle.
        near_ = Box("Near", Vec3(0.0f, 1.0f, 5.0f), Vec3(2.0f, 2.0f, 1.0f), false);
        middle_ = Box("Middle", Vec3(0.0f, 1.0f, 10.0f), Vec3(2.0f, 2.0f, 1.0f), false);
        far_ = Box("Far", Vec3(0.0f, 1.0f, 15.0f), Vec3(2.0f, 2.0f, 1.0f), false);
    }
    GameObject* near_ = nullptr;
    GameObject* middle_ = nullptr;
    GameObject* far_ = nullptr;
    const Vec3 origin_{0.0f, 1.0f, 0.0f};
    const Vec3 forward_{0.0f, 0.0f, 1.0f};
};

TEST_F(QueryTest, RaycastReturnsTheFirstColliderAlongTheRay) {
    Boards();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin_, forward_ * 3.0f, hit));  // length of direction ignored
    EXPECT_EQ(hit.collider, &Shape(near_));
    EXPECT_EQ(hit.gameObject, near_);
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Centre 5 minus half thickness 0.5 gives 4.5 m. A distance counted in units of the passed
    // vector, which is 3 long, would read 1.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    // From the other side the far board comes first.
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f, 1.0f, 30.0f), -forward_, hit));
    EXPECT_EQ(hit.collider, &Shape(far_));

    // The limit of 4.0 m ends half a metre before the face at 4.5.
    EXPECT_FALSE(Physics::Raycast(origin_, forward_, hit, 4.0f)) << "short of the first board";
    // hit still held the far board from the cast above, so null here proves that a miss clears the
    // old result.
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_FALSE(Physics::Raycast(origin_, -forward_, hit));
    // A zero vector cannot be normalised, so it has to count as a miss.
    EXPECT_FALSE(Physics::Raycast(origin_, Vec3(0.0f), hit)) << "no direction";
}

TEST_F(QueryTest, RaycastFilters) {
    Boards();
    // The gate spans z = 1.75 to 2.25, ahead of the near board, so whichever is returned shows if
    // triggers were considered.
    GameObject* gate = Box("Gate", Vec3(0.0f, 1.0f, 2.0f), Vec3(2.0f, 2.0f, 0.5f), true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin_, forward_, hit));
    EXPECT_EQ(hit.collider, &Shape(near_)) << "triggers are skipped unless asked for";
    ASSERT_TRUE(Physics::Raycast(origin_, forward_, hit, Physics::kInfinity, Physics::kAllLayers,
                                 QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, &Shape(gate));

    Shape(near_).setLayer(3);
    // The mask has one bit per layer number: 1u << 3 selects layer 3 alone, and its complement
    // selects every other layer.
    ASSERT_TRUE(Physics::Raycast(origin_, forward_, hit, 100.0f, ~(1u << 3)));
    EXPECT_EQ(hit.collider, &Shape(middle_)) << "layer 3 masked out";
    ASSERT_TRUE(Physics::Raycast(origin_, forward_, hit, 100.0f, 1u << 3));
    EXPECT_EQ(hit.collider, &Shape(near_));

    // With the near board masked out and the middle one disabled, the far board is the only one
    // left to hit. Deactivating its object below then leaves nothing.
    Shape(middle_).setEnabled(false);
    ASSERT_TRUE(Physics::Raycast(origin_, forward_, hit, 100.0f, ~(1u << 3)));
    EXPECT_EQ(hit.collider, &Shape(far_)) << "a switched-off collider is not there";
    far_->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(origin_, forward_, hit, 100.0f, ~(1u << 3)));
}

TEST_F(QueryTest, RaycastSeesMovedAndResizedBodies) {
    GameObject* player = Footballer("Player", Vec3(0.0f, 0.0f, 0.0f));
    const Vec3 above(0.0f, 10.0f, 0.0f);
    const Vec3 down(0.0f, -1.0f, 0.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(above, down, hit));
    // The capsule's centre at 0.9 plus half its 1.8 height puts the top at 1.8.
    EXPECT_NEAR(hit.point.y, 1.8f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, &Body(player));

    // Crouched for a header that never comes: shorter capsule, same feet.
    auto& capsule = Shape<CapsuleCollider>(player);
    // The centre must drop to half the new height to keep the feet at y = 0. With the height alone
    // changed, the top would be at 0.9 + 0.6 = 1.5 and the feet 0.3 above the ground.
    capsule.setHeight(1.2f);
    capsule.setCenter(Vec3(0.0f, 0.6f, 0.0f));
    ASSERT_TRUE(Physics::Raycast(above, down, hit));
    EXPECT_NEAR(hit.point.y, 1.2f, 1e-3f);

    // A keeper's side dive: lying along x, the round end reaching to x = 0.6.
    capsule.setDirection(CapsuleCollider::X_AXIS);
    // Lying down, the straight part covers x = -0.3 to 0.3, so x = 0.25 meets the full radius
    // above the centre at 0.6. At x = 0.55 the ray is 0.25 into the round end, where the surface
    // is near 0.6 + 0.17 = 0.77.
    ASSERT_TRUE(Physics::Raycast(above + Vec3(0.25f, 0.0f, 0.0f), down, hit));
    EXPECT_NEAR(hit.point.y, 0.6f + 0.3f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(above + Vec3(0.55f, 0.0f, 0.0f), down, hit));
    EXPECT_LT(hit.point.y, 0.8f);

    // Moved by the game: the ray finds it where the last step put it.
    player->transform().setPosition(Vec3(5.0f, 0.0f, 0.0f));
    // The Walker's velocity is zero, so the step keeps x = 5. The capsule then covers x = 4.4 to
    // 5.6: a ray at 0.5 finds the old place empty and one at 5.5 hits.
    Steps(1);
    EXPECT_FALSE(Physics::Raycast(above + Vec3(0.5f, 0.0f, 0.0f), down, hit));
    EXPECT_TRUE(Physics::Raycast(above + Vec3(5.5f, 0.0f, 0.0f), down, hit));
}

TEST_F(QueryTest, RayStartingInsideAColliderDoesNotHitIt) {
    Boards();
    RaycastHit hit;
    // The ray starts at the centre of the near board and must pass out through its back face
    // without reporting it.
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f, 1.0f, 5.0f), forward_, hit));
    EXPECT_EQ(hit.collider, &Shape(middle_));
}

TEST_F(QueryTest, OverlapSphereListsTouchingCollidersInCreationOrder) {
    Boards();
    GameObject* gate = Box("Gate", Vec3(0.0f, 1.0f, 7.5f), Vec3(2.0f, 2.0f, 0.5f), true);
    std::vector<Collider*> found;
    // The sphere reaches from z = 4.5 to 10.5, so it touches the near and middle boards, whose
    // closest faces are 2 m away, but not the far one at 14.5.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0.0f, 1.0f, 7.5f), 3.0f, found), 2);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], &Shape(near_));
    EXPECT_EQ(found[1], &Shape(middle_));
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0.0f, 1.0f, 7.5f), 3.0f, found, Physics::kAllLayers,
                                     QueryTriggers::Collide),
              3);
    // The gate is closest to the centre yet comes last because it was created last. Index 2 also
    // shows that the list is refilled: had the call appended, near would be here.
    EXPECT_EQ(found[2], &Shape(gate));
    // A radius of 0.5 reaches the gate alone, and triggers are skipped by default.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0.0f, 1.0f, 7.5f), 0.5f, found), 0);
}

TEST(PhysicsWithoutWorld, QueriesFindNothingAndSaySoOnce) {
    TestRuntime t;
    // Capture starts before the collider exists, so that its message is counted as well.
    Log::StartCapture();
    GameObject* go = GameObject::Create("Board");
    go->AddComponent<BoxCollider>();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3(0.0f, 0.0f, -5.0f), Vec3(0.0f, 0.0f, 1.0f), hit));
    EXPECT_FALSE(Physics::Raycast(Vec3(0.0f, 0.0f, -5.0f), Vec3(0.0f, 0.0f, 1.0f), hit));
    t.Frames(3);
    // Two casts and three frames must not repeat either message.
    EXPECT_EQ(Log::CountOf("no physics world"), 2);  // once for queries, once for colliders
    Log::StopCapture();
}

}  // namespace
}  // namespace tl::test
