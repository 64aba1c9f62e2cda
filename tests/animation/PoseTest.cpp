// Poses of the humanoid through a real Animator: bone lookup and bone objects, skin
// matrices (bind pose identity, following the bones, handed to renderers only when the
// service computes skinning), joint overrides and two-bone IK goals.
#include <memory>

#include <gtest/gtest.h>

#include "content/FootballerAnimator.h"
#include "content/HumanoidModel.h"
#include "content/HumanoidSkeleton.h"
#include "platform/AnimationSystem.h"
#include "platform/Animator.h"
#include "platform/MeshRenderer.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

using test::TestRuntime;

// Plays the humanoid through an AnimationSystem and an Animator and compares bones, bone objects
// and skin matrices with the rest pose or with a requested goal. The fixture places the footballer
// off the origin and turned, so mixing up model and world space gives wrong numbers. Tests step
// the runtime to get an animated pose and then read it; joint overrides and IK goals are read back
// without another step. Skinned blends the matrices for one vertex on the CPU, which shows where
// the mesh would land.
Vec3 Skinned(const std::vector<glm::mat4>& m, const MeshData& mesh, size_t v) {
    glm::mat4 s(0.0f);
    for (int j = 0; j < 4; ++j) s += m[mesh.joints[v][j]] * mesh.weights[v][j];
    return Vec3(s * glm::vec4(mesh.positions[v], 1.0f));
}

// Still poses: a controller whose only state holds one clip of the humanoid at rest.
std::shared_ptr<AnimatorController> RestController() {
    // No keys are written into the clip, so these tests rely on a newly made clip standing for the
    // rest pose.
    auto c = std::make_shared<AnimatorController>("Rest");
    c->AddState("Rest", std::make_shared<AnimationClip>("rest", 1.0f, true, kHumanoidBoneCount, 2));
    return c;
}

// The object and its animator are held as plain pointers that the fixture does not delete.
class PoseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The service is registered before the object exists, so it is already in place when the
        // animator is added.
        t_.runtime().AddService(&anim_);
        go_ = GameObject::Create("Footballer");
        go_->transform().setPosition(Vec3(3.0f, 0.0f, -2.0f));
        // A quarter turn about y swaps the model's x and z axes in the world. Tests therefore
        // bring world positions back with InverseTransformPoint before judging sides and heights.
        go_->transform().setEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
        animator_ = FootballerAnimator::AddTo(*go_, RestController());
    }
    TestRuntime t_;
    AnimationSystem anim_;
    GameObject* go_ = nullptr;
    Animator* animator_ = nullptr;
};

TEST_F(PoseTest, BonesAreFoundByFullOrShortNameAndStandAboutHumanHeights) {
    t_.Frames(1);
    EXPECT_EQ(animator_->FindBone("RightHand"), animator_->FindBone("mixamorig:RightHand"));
    // The index found by name must equal the skeleton's constant, because the tests use both to
    // address the same bone.
    EXPECT_EQ(animator_->FindBone("mixamorig:Head"), kHead);
    const Vec3 head =
        go_->transform().InverseTransformPoint(animator_->GetBoneWorldPosition("mixamorig:Head"));
    EXPECT_NEAR(head.y, 1.6f, 0.05f);
    const Vec3 hand =
        go_->transform().InverseTransformPoint(animator_->GetBoneWorldPosition("RightHand"));
    EXPECT_GT(hand.x, 0.1f);  // the right hand is on the object's +x side
    EXPECT_NEAR(hand.y, 0.92f, 0.05f);
}

TEST_F(PoseTest, BindPoseSkinsToItselfAndMeshJointsAddressTheMatrices) {
    t_.Frames(1);
    const std::vector<glm::mat4>& m = animator_->skinMatrices();
    ASSERT_EQ(m.size(), static_cast<size_t>(kHumanoidBoneCount));
    const auto mesh = HumanoidModel::Body(KitColors{});
    // Samples vertices 0, 37, 74 and so on rather than the whole mesh.
    for (size_t v = 0; v < mesh->vertexCount(); v += 37) {
        for (int j = 0; j < 4; ++j) ASSERT_LT(mesh->joints[v][j], m.size());
        // At rest each bone's pose cancels its inverse bind matrix. The match also shows that the
        // matrices work in model space: with the object's placement included, vertices would be
        // off by its position and turn.
        EXPECT_NEAR(glm::length(Skinned(m, *mesh, v) - mesh->positions[v]), 0.0f, 1e-4f);
    }
}

TEST_F(PoseTest, SkinMatricesCarryVerticesWithTheirBones) {
    animator_->setController(FootballerAnimator::Controller());
    // All parameters are set before time runs, so the first update sees them together.
    animator_->SetFloat("BlendAction", 1.0f);
    animator_->SetBool("action", true);
    animator_->SetTrigger("fiction");
    t_.Seconds(0.5f);  // mid-shot: the right leg is far from its rest place
    const auto mesh = HumanoidModel::Body(KitColors{});
    const std::vector<glm::mat4>& m = animator_->skinMatrices();
    const Skeleton& sk = *HumanoidSkeleton::Get();
    int checked = 0;
    for (size_t v = 0; v < mesh->vertexCount(); ++v) {
        // A vertex shared with the shin would not keep a fixed offset from the foot, so only those
        // practically fully weighted to the foot are compared.
        if (mesh->joints[v][0] != kRightFoot || mesh->weights[v][0] < 0.999f) continue;
        // Rigidly on the foot: same offset from the foot bone as at rest, in its axes.
        const Vec3 rest = mesh->positions[v] - sk.restModelPosition(kRightFoot);
        // The rest offset is turned by the bone's rotation and added to its position. No rest
        // rotation is undone first, so this holds only while the bone's axes at rest match the
        // model's.
        const Vec3 want = animator_->GetBoneModelPosition(kRightFoot) +
                          animator_->GetBoneModelRotation(kRightFoot) * rest;
        EXPECT_NEAR(glm::length(Skinned(m, *mesh, v) - want), 0.0f, 1e-4f);
        ++checked;
    }
    // The loop skips nearly all other vertices, so this makes sure that it compared something.
    EXPECT_GT(checked, 20);
    // If the foot had stayed at rest, the comparison above would pass without testing any motion.
    EXPECT_GT(
        glm::length(animator_->GetBoneModelPosition(kRightFoot) - sk.restModelPosition(kRightFoot)),
        0.1f);
}

TEST_F(PoseTest, BoneObjectsFollowTheirBonesAndCarryChildren) {
    // The bone object is requested before the first frame and must still follow the animation that
    // starts later.
    GameObject* hand = animator_->GetBoneObject("RightHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand, animator_->GetBoneObject("mixamorig:RightHand"));  // one object per bone
    EXPECT_EQ(hand->name(), "mixamorig:RightHand");
    // As a child of the bone object, the prop gets its place through the transform hierarchy; no
    // call moves it during the animation.
    GameObject* prop = GameObject::Create("HandBone", &hand->transform());
    prop->transform().setLocalPosition(Vec3(0.01f, 0.15f, 0.15f));
    animator_->setController(FootballerAnimator::Controller());
    animator_->SetFloat("BlendVal", 0.0f);  // holding the ball over the head for a throw-in
    t_.Seconds(0.6f);
    const Vec3 bone = animator_->GetBoneWorldPosition("RightHand");
    EXPECT_NEAR(glm::length(hand->transform().position() - bone), 0.0f, 1e-4f);
    // The prop hung where a throw-in ball goes sits between the raised hands, over the
    // back of the head.
    const Vec3 propLocal = go_->transform().InverseTransformPoint(prop->transform().position());
    const Vec3 right = go_->transform().InverseTransformPoint(bone);
    const Vec3 left =
        go_->transform().InverseTransformPoint(animator_->GetBoneWorldPosition("LeftHand"));
    EXPECT_GT(right.y, 1.75f);
    EXPECT_NEAR(propLocal.x, 0.0f, 0.06f);
    EXPECT_GT(propLocal.y, 1.8f);
    EXPECT_LT(propLocal.z, 0.0f);
    // Being near the middle is not enough, as one hand could be further away than the other; the
    // distances to both must agree.
    EXPECT_NEAR(glm::length(propLocal - right), glm::length(propLocal - left), 0.06f);
}

TEST_F(PoseTest, BoneOverridesReplaceTheAnimatedJoint) {
    t_.Frames(1);
    // Model space keeps the object's own position and turn out of the comparisons.
    const Vec3 before = animator_->GetBoneModelPosition(kRightHand);
    // Lift the right arm straight out to the side.
    animator_->SetBoneLocalRotation("RightArm", glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
    const Vec3 lifted = animator_->GetBoneModelPosition(kRightHand);
    // A quarter turn about z takes the hanging arm from (0, -1, 0) to (1, 0, 0), so the hand ends
    // level with the joint at the top of the arm.
    EXPECT_NEAR(lifted.y, HumanoidSkeleton::Get()->restModelPosition(kRightArm).y, 0.01f);
    EXPECT_GT(lifted.x, before.x + 0.4f);
    animator_->ClearBoneLocalRotations();
    // The override must leave the animated pose intact underneath, so that clearing it brings the
    // hand back without a new frame.
    EXPECT_NEAR(glm::length(animator_->GetBoneModelPosition(kRightHand) - before), 0.0f, 1e-5f);
}

TEST_F(PoseTest, HandIKReachesItsGoalWithWeight) {
    t_.Frames(1);
    // Taken before any goal is set: it is one end of the half-weight blend and the place to return
    // to at weight zero.
    const Vec3 start = animator_->GetBoneWorldPosition("RightHand");
    // Goals are given in world space, so the point chosen in model space is converted first.
    const Vec3 goal = go_->transform().TransformPoint(Vec3(0.35f, 1.25f, 0.35f));
    animator_->SetIKPosition(AvatarIKGoal::RightHand, goal);
    animator_->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    EXPECT_LT(glm::length(animator_->GetBoneWorldPosition("RightHand") - goal), 0.01f);
    // The arm keeps its lengths.
    const Vec3 shoulder = animator_->GetBoneModelPosition(kRightArm);
    const Vec3 elbow = animator_->GetBoneModelPosition(kRightForeArm);
    // A solver that simply moved the hand to the goal would stretch the arm; turning the joints
    // keeps the bone lengths.
    EXPECT_NEAR(glm::length(elbow - shoulder), HumanoidSkeleton::kUpperArm, 1e-3f);

    animator_->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.5f);
    const Vec3 half = animator_->GetBoneWorldPosition("RightHand");
    // At half weight the hand should lie midway between the animated place and the goal.
    EXPECT_LT(glm::length(half - glm::mix(start, goal, 0.5f)), 0.02f);

    // Out of reach: the arm straightens towards it.
    animator_->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    // Two units to the side is beyond the arm's length, and 1.45 is about shoulder height, so the
    // straightened arm should stay nearly level.
    const Vec3 far = go_->transform().TransformPoint(Vec3(2.0f, 1.45f, 0.0f));
    animator_->SetIKPosition(AvatarIKGoal::RightHand, far);
    const Vec3 hand = animator_->GetBoneModelPosition(kRightHand);
    EXPECT_NEAR(glm::length(hand - animator_->GetBoneModelPosition(kRightArm)),
                HumanoidSkeleton::kUpperArm + HumanoidSkeleton::kForeArm, 0.01f);
    EXPECT_NEAR(hand.y, 1.45f, 0.03f);

    // The goal position stays set; the weight alone switches the effect off.
    animator_->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.0f);
    EXPECT_LT(glm::length(animator_->GetBoneWorldPosition("RightHand") - start), 1e-4f);
}

TEST_F(PoseTest, FootIKAndRotationGoal) {
    t_.Frames(1);
    const Vec3 goal = go_->transform().TransformPoint(Vec3(0.12f, 0.35f, 0.3f));
    // The tilt is multiplied on the right, so it turns about the object's own x axis and the
    // result is a world rotation.
    const Quat turn =
        go_->transform().rotation() * glm::angleAxis(glm::radians(30.0f), Vec3(1, 0, 0));
    // Position and rotation have separate weights, so each needs its own value and its own weight.
    animator_->SetIKPosition(AvatarIKGoal::LeftFoot, goal);
    animator_->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1.0f);
    animator_->SetIKRotation(AvatarIKGoal::LeftFoot, turn);
    animator_->SetIKRotationWeight(AvatarIKGoal::LeftFoot, 1.0f);
    EXPECT_LT(glm::length(animator_->GetBoneWorldPosition("LeftFoot") - goal), 0.01f);
    const Quat got = animator_->GetBoneWorldRotation("LeftFoot");
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // of 0.9999 allows a difference of about 1.6 degrees.
    EXPECT_GT(std::fabs(glm::dot(got, turn)), 0.9999f);
    // The knee bends forward, as knees do.
    const Vec3 knee = animator_->GetBoneModelPosition(kLeftLeg);
    EXPECT_GT(knee.z, 0.05f);
}

TEST(PoseSkinning, RenderersGetMatricesOnlyWhenTheServiceSkins) {
    for (bool skinning : {false, true}) {
        TestRuntime t;
        AnimationSystem anim(skinning);
        t.runtime().AddService(&anim);
        GameObject* go = GameObject::Create("Footballer");
        // Dressing comes first, so the body and the inactive hair already have renderers when the
        // animator is added.
        std::vector<GameObject*> hair = HumanoidModel::Dress(*go, KitColors{});
        FootballerAnimator::AddTo(*go);
        t.Frames(2);
        auto* body = go->GetComponent<SkinnedMeshRenderer>();
        ASSERT_NE(body, nullptr);
        ASSERT_EQ(hair.size(), 10u);
        auto* hairRenderer = hair[3]->GetComponent<SkinnedMeshRenderer>();
        if (!skinning) {
            EXPECT_EQ(body->skinMatrices, nullptr);
            EXPECT_EQ(hairRenderer->skinMatrices, nullptr);
        } else {
            ASSERT_NE(body->skinMatrices, nullptr);
            // The addresses are compared: a renderer points at the animator's own matrices instead
            // of holding a copy, so it may use them only while that animator exists.
            EXPECT_EQ(body->skinMatrices, &go->GetComponent<Animator>()->skinMatrices());
            EXPECT_EQ(hairRenderer->skinMatrices, body->skinMatrices);  // inactive hair too
            EXPECT_EQ(body->skinMatrices->size(), static_cast<size_t>(kHumanoidBoneCount));
        }
    }
}

}  // namespace
}  // namespace tl
